/*
 * Prints the help for `generate` and writes the messages that report written files or a failed
 * write. `printHelp` builds its option list from the option table in options.cpp and its activity
 * lists from the activity catalogue. It uses `findMenuStep` from pagesteps.cpp to decide how to
 * describe an activity and how to name its first page. `worksheetFiles` gives the paths written
 * for one worksheet, and `wroteLine` turns such paths into the success line. `fileFailure` prints
 * the failure message and returns the exit status for a file error.
 */
#include "output.h"

#include "commandrun.h"
#include "documentfiles.h"
#include "generation.h"
#include "options.h"
#include "pagesteps.h"
#include "worksheetdocument.h"

#include <QFileInfo>
#include <QTextStream>

namespace Cli {

void printHelp(QTextStream &out, const ActivityInfo *activity)
{
    // Without an activity the code is `None`, which the default functions answer with general
    // text. With one, they give that activity's own defaults.
    const ActivityCode code = activity ? activity->code : ActivityType::None;
    out << "Usage: zephyra generate ACTIVITY [options] --out FILE\n\n"
           "Makes a worksheet and its answer key without opening a window. The answer key is\n"
           "written beside FILE as NAME(Answer Key).EXT. The extension chooses the format: .rtf,\n"
           ".odt (OpenDocument text), .pdf (the pages as they would print) or .txt (the plain\n"
           "text, UTF-8).\n"
           "Entries are checked as the wizard checks them; a refused entry prints the wizard's\n"
           "message and exits with status 2 without writing anything. A file that cannot be\n"
           "written gives status 1, and then no file is replaced (with --versions, none of\n"
           "them): every file is written beside its target first, and all are put in place\n"
           "together.\n\n"
           "Every worksheet has a version number, printed after the files and on the answer\n"
           "key's last line: --seed N makes version N again, byte for byte, as the viewer's\n"
           "File > Version... does. --versions N writes NAME A.EXT, NAME B.EXT ... with their\n"
           "keys, each version with its own number (with --seed S: S, S+1 ...).\n"
           "The answer key is then read back against the worksheet (\"Answer key checked: 20\n"
           "of 20\"). When they do not agree, the problems at fault are printed and the status\n"
           "is 3; the files are written all the same, so that they can be looked at.\n"
           "Worksheets are laid out for the paper of --paper (a4 or letter; without it, the\n"
           "paper of the system's locale, as the viewer prints), and RTF, ODT and PDF files carry\n"
           "that page, the answer key's on its side. Graph paper is printed on it too.\n"
           "Exit status: 0 done, 1 a file could not be written, 2 refused, 3 written but an\n"
           "answer key does not agree with its worksheet.\n\n"
           "Questions for a learning-management system's quiz: --out NAME.gift (GIFT) or\n"
           "NAME.xml (Moodle XML) writes the worksheet's problems as questions instead of the\n"
           "worksheet, each named by the heading, the version and the problem, with the answer\n"
           "key's answers marked right. Multiple-choice and matching quizzes give those kinds\n"
           "of question; the practice sheet, the fill-in quiz and statistics give questions\n"
           "answered by a number (a rounded mean or median accepts any answer that rounds to\n"
           "it); the riddle gives its equations and a short-answer question for the punchline.\n"
           "Activities whose answers are graphs, tables or equations are refused. With\n"
           "--versions N, problem k of every version goes into one category, \"HEADING/Problem\n"
           "k\": a quiz that draws one random question from each category gives every student\n"
           "a version of their own. Questions are written only when every version's answer key\n"
           "agrees with its worksheet (status 3 otherwise, and nothing is written).\n\n";
    if (!activity) {
        out << "Activities (name or code):\n";
        for (const ActivityInfo &info : activityCatalogue()) {
            // Only generated activities are listed here; printed graph paper comes next, in a
            // separate list.
            if (!ActivityType::isGenerated(info.code))
                continue;
            // The code is right-justified to 2 columns and the command name padded to 28, so the
            // descriptions line up. A longer name pushes its own description to the right.
            out << "  " << QString::number(info.code).rightJustified(2) << "  "
                << QString::fromLatin1(info.commandName).leftJustified(28)
                // A category menu's button only says "Create Worksheet"; the heading says more.
                << (findMenuStep(info.code) ? defaultHeading(info.code)
                                            : QString::fromUtf8(info.buttonCaption));
            // Activities without a generator are still listed, so every generated code can be
            // seen, but they carry a mark.
            if (!Generation::hasGenerator(info.code))
                out << " (not available yet)";
            out << '\n';
        }
        out << "\nPrinted graph paper, written as a PDF file only (--out FILE.pdf):\n";
        for (const ActivityInfo &info : activityCatalogue()) {
            if (!ActivityType::isPrintedMaterial(info.code))
                continue;
            out << "  " << QString::number(info.code).rightJustified(2) << "  "
                << QString::fromLatin1(info.commandName).leftJustified(28)
                << QString::fromUtf8(info.buttonCaption) << '\n';
        }
        out << "\nOptions (default in brackets):\n";
    } else {
        out << "Activity " << activity->code << ", " << activity->commandName << ": "
            << activity->buttonCaption << "\nPages: ";
        QStringList pages;
        // A category menu comes before the wizard's pages, so its name leads the "Pages:" line.
        if (const MenuStep *menu = findMenuStep(code))
            pages << QString::fromLatin1(menu->name);
        for (const WizardPage page : WizardFlow::pages(code))
            pages << WizardFlow::pageName(page);
        out << pages.join(QStringLiteral(", ")) << "\n\nOptions of this activity (default in brackets):\n";
    }
    for (const CommandOption &option : options()) {
        // The general help lists every option; an activity's help lists only those its pages read.
        if (activity && !option.appliesTo(code))
            continue;
        // Builds the left column, "--name VALUE" for options that take a value and "--name" for
        // switches, padded to 18 characters.
        QString left = QStringLiteral("--") + QLatin1String(option.name);
        if (option.valueName)
            left += QLatin1Char(' ') + QLatin1String(option.valueName);
        out << "  " << left.leftJustified(18) << ' ' << option.help;
        // `defaultText` is null for the `help` row, so it is tested before the call. An empty
        // result prints no brackets.
        const QString fallback = option.defaultText ? option.defaultText(code) : QString();
        if (!fallback.isEmpty())
            out << " [" << fallback << ']';
        out << '\n';
    }
}

QStringList worksheetFiles(ActivityCode code, const QString &path)
{
    // An activity without an answer key writes one file; otherwise the key's name is derived from
    // `path`.
    if (!hasAnswerKey(code))
        return {path};
    return {path, DocumentFiles::answerKeyFileName(path)};
}

QString wroteLine(const QStringList &files)
{
    QStringList shown;
    // Each path is made absolute first, so the message does not depend on the working directory.
    for (const QString &file : files)
        shown << DocumentFiles::printablePath(QFileInfo(file).absoluteFilePath());
    return QStringLiteral("Wrote ") + shown.join(QStringLiteral(" and "));
}

int fileFailure(QTextStream &err, const QString &error, int versions, bool untouched)
{
    // The underlying error comes first, then a line prefixed with the command's name. If
    // `untouched` is false, restoring the old files failed and that message takes precedence over
    // the version count. For example, versions 3 with untouched gives "none of the 3 versions was
    // written; no file was replaced."
    err << error << '\n' << commandName << ": ";
    if (!untouched)
        err << "not every file could be put back as it was (see above).\n";
    else if (versions > 1)
        err << "none of the " << versions << " versions was written; no file was replaced.\n";
    else
        err << "nothing was written; no file was replaced.\n";
    return statusFileError;
}

} // namespace Cli
