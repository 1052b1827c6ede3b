/*
 * Turns the program's arguments into one CommandLine. The headless commands, --help and --version
 * decide the result by themselves. Anything else is gathered as either an unknown-option problem
 * or a list of files. An unknown option outranks the files, giving Usage. Otherwise the first file
 * becomes the worksheet to open and the rest are kept, as absolute cleaned paths, in notOpened.
 */
#include "commandline.h"

#include <QDir>
#include <QUrl>

namespace {

// A file manager may hand over a URL ("file:///home/...") where a path was expected.
QString localPath(const QString &argument, const QString &currentDir)
{
    QString path = argument;
    // Only an argument that starts with "file:" is read as a URL. Any other argument is joined to
    // currentDir and cleaned, so "../a.rtf" from /home/t/w becomes /home/t/a.rtf.
    if (argument.startsWith(QLatin1String("file:")))
        path = QUrl(argument).toLocalFile();
    return QDir::cleanPath(QDir(currentDir).absoluteFilePath(path));
}

// The result keeps only the action, so files or a problem gathered before --help or --version are
// dropped.
CommandLine only(CommandLine::Action action)
{
    CommandLine line;
    line.action = action;
    return line;
}

} // namespace

CommandLine CommandLine::read(const QStringList &arguments, const QString &currentDir)
{
    CommandLine line;
    if (arguments.isEmpty())
        return line;
    const QString &first = arguments.front();
    // These words count only as the first argument. The headless command reads the rest of the
    // arguments itself, so nothing else is stored here.
    if (first == QLatin1String("generate") || first == QLatin1String("convert") ||
        first == QLatin1String("batch")) {
        line.action = Action::Headless;
        return line;
    }

    QStringList files;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
                return only(Action::Help);
            if (argument == QLatin1String("--version"))
                return only(Action::Version);
            // Noted but not acted on yet: --help or --version later on still wins.
            if (line.problem.isEmpty())
                line.problem = QStringLiteral("unknown option %1").arg(argument);
        } else if (!argument.isEmpty()) {
            files << argument;
        }
    }
    if (!line.problem.isEmpty()) {
        line.action = Action::Usage;
        return line;
    }
    if (files.isEmpty())
        return line;
    line.action = Action::OpenWorksheet;
    // Only the first file is opened.
    line.worksheet = localPath(files.takeFirst(), currentDir);
    for (const QString &file : files)
        line.notOpened << localPath(file, currentDir);
    return line;
}
