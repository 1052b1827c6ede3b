#pragma once

#include <QString>
#include <QStringList>

// What the words after "zephyra" ask for. Desktops start the program with the file a teacher
// chose ("Open with ..."), so a plain word is a worksheet to open; the headless commands are
// recognised only as the first word.
struct CommandLine
{
    enum class Action {
        StartProgram,  // the splash, then the main menu
        OpenWorksheet, // straight to the viewer with `worksheet`
        Headless,      // zephyra generate / convert / batch, with their own options
        Help,
        Version,
        Usage, // a mistake: `problem` says which, then the usage on standard error
    };

    Action action = Action::StartProgram;
    QString worksheet;  // absolute path
    QStringList notOpened; // further files: one worksheet is opened at a time
    QString problem;

    // `arguments` without the program's name. Relative paths are taken from `currentDir`.
    static CommandLine read(const QStringList &arguments, const QString &currentDir);
};
