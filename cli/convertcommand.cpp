/*
 * Reads a worksheet in RTF or OpenDocument text and writes it to the format OUT's extension names,
 * checking the answer key saved beside it when --check is given. runConvertCommand first splits
 * the arguments into file names, an optional paper and the check flag. A Cli::Refusal thrown while
 * parsing becomes exit status 2. IN is then loaded, the key is loaded and compared before anything
 * is written, and OUT is saved, moved onto the requested paper if one was named. The key's result
 * is reported last and settles whether the status is 0 or 3.
 */
#include "answerkeycheck.h"
#include "commandrun.h"
#include "commands.h"
#include "documentfiles.h"
#include "options.h"
#include "printedpage.h"
#include "worksheetdocument.h"

#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

constexpr const char *convertName = "zephyra convert";

void printUsage(QTextStream &stream)
{
    stream << "Usage: zephyra convert [--paper a4|letter] IN.rtf|IN.odt OUT.rtf|OUT.odt|OUT.pdf|OUT.txt\n"
              "       zephyra convert --check IN.rtf|IN.odt [OUT.rtf|OUT.odt|OUT.pdf|OUT.txt]\n";
}

// The locale's paper is named in the text, so the help differs from system to system.
void printHelp(QTextStream &out)
{
    printUsage(out);
    out << "\nReads the worksheet IN (RTF, or OpenDocument text for a name ending in .odt, as the\n"
           "program or a word processor saves it) and writes it to OUT in the format its extension\n"
           "names: .rtf, .odt, .pdf (the pages as they would print) or .txt (the plain text,\n"
           "UTF-8). An existing OUT is replaced only once the new file is complete. Pictures that\n"
           "cannot be shown are left out with a warning.\n"
           "The pages are those IN names (paper, margins, orientation), or the paper of the\n"
           "system's locale (here "
        << Cli::localePaperText()
        << ") when it names none. --paper a4 or --paper letter puts\n"
           "them on that paper instead, upright or on their side as IN has them.\n"
           "\n"
           "--check reads the answer key saved beside IN (for Quiz1.rtf, Quiz1(Answer Key).rtf; for\n"
           "Quiz1.odt, Quiz1(Answer Key).odt) against IN, as the program does when it makes a\n"
           "worksheet, and prints \"Answer key checked: 19 of 20\", then each problem at fault on\n"
           "standard error. The kind of worksheet is told from IN's own lines (the directions,\n"
           "the layout of the problems). A worksheet laid out in a way the check cannot read, or\n"
           "whose check needs its pictures as they were drawn (graphs, function tables), is\n"
           "reported as \"Answer key not checked\" with the reason, never as wrong. OUT is then\n"
           "optional: with it, IN is also converted, --paper as above.\n"
           "\n"
           "Exit status: 0 done (with --check: the key agrees, or it could not be checked), 1 a\n"
           "file (IN, OUT or the answer key) could not be read or written, 2 refused arguments,\n"
           "3 the answer key does not agree with IN (OUT is written all the same).\n";
}

// The document's pages on another paper: orientation and margins as they were, unless those
// margins would leave no room for text on it.
QPageLayout onPaper(const QPageLayout &page, PrintedPage::Paper paper)
{
    // Orientation, margins and units are kept from the document; only the page size changes.
    const QPageLayout moved(PrintedPage::pageSize(paper), page.orientation(), page.margins(), page.units());
    // The usable area is measured in inches. For example, margins of 4 in on each side of an
    // upright A4 sheet (8.27 in wide) leave 0.27 in, so the fallback is taken.
    const QSizeF text = moved.paintRect(QPageLayout::Inch).size();
    if (moved.isValid() && text.width() >= 1 && text.height() >= 1)
        return moved;
    // The fallback is PrintedPage::layout's own layout for that size and orientation, which drops
    // the document's margins.
    return PrintedPage::layout(PrintedPage::pageSize(paper), page.orientation());
}

} // namespace

int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Both spellings are searched for in every argument, even after "--", and help wins before any
    // parsing or file access.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        printHelp(out);
        return 0;
    }
    // "--" ends the options, for file names that begin with a dash.
    QStringList files;
    std::optional<PrintedPage::Paper> paper;
    bool check = false;
    bool optionsEnded = false;
    try {
        for (int i = 0; i < arguments.size(); ++i) {
            const QString &argument = arguments.at(i);
            if (!optionsEnded && argument == QLatin1String("--")) {
                optionsEnded = true;
                continue;
            }
            if (!optionsEnded &&
                (argument == QLatin1String("--paper") || argument.startsWith(QLatin1String("--paper=")))) {
                // A second --paper is refused even when it repeats the same value.
                if (paper) {
                    throw Cli::Refusal(QStringLiteral("%1: --paper is given more than once.")
                                           .arg(QLatin1String(convertName)));
                }
                QString value;
                if (argument.contains(QLatin1Char('='))) {
                    // Everything after the first '=' is the value, so "--paper=a4" gives "a4".
                    value = argument.section(QLatin1Char('='), 1);
                } else if (i + 1 < arguments.size()) {
                    // The next argument is taken as the value whatever it looks like.
                    value = arguments.at(++i);
                } else {
                    throw Cli::Refusal(QStringLiteral("%1: --paper needs a value (a4 or letter).")
                                           .arg(QLatin1String(convertName)));
                }
                paper = Cli::paperValue(convertName, value);
                continue;
            }
            if (!optionsEnded && argument == QLatin1String("--check")) {
                check = true;
                continue;
            }
            // A lone "-" has size 1, so it falls through and is taken as a file name.
            if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
                throw Cli::Refusal(QStringLiteral("%1: unknown option %2 (see zephyra convert --help)")
                                       .arg(QLatin1String(convertName), argument));
            }
            // After "--", everything is a file, including "--check" and "--paper".
            files << argument;
        }
    } catch (const Cli::Refusal &refusal) {
        err << refusal.text() << '\n';
        return Cli::statusRefused;
    }
    // The only shapes accepted are IN OUT, or IN alone with --check; zero or three names print the
    // usage.
    if (files.size() != 2 && !(check && files.size() == 1)) {
        printUsage(err);
        return Cli::statusRefused;
    }
    // A single file can only mean a check, so there is nothing for --paper to apply to.
    if (files.size() == 1 && paper) {
        err << convertName << ": --paper needs a file to write (OUT.rtf, OUT.pdf or OUT.txt).\n";
        return Cli::statusRefused;
    }
    const QString &in = files[0];
    const QString target = files.size() == 2 ? files[1] : QString();
    // OUT's extension is judged before IN is read, so a bad name is refused (2) rather than
    // reported as a file error.
    if (!target.isEmpty() && DocumentFiles::formatForPath(target) == DocumentFiles::Format::Unknown) {
        err << "zephyra convert: " << DocumentFiles::printablePath(target)
            << ": unknown output type (use .rtf, .odt, .pdf or .txt)\n";
        return Cli::statusRefused;
    }
    WorksheetDocument document;
    QString error;
    int picturesLost = 0;
    if (!DocumentFiles::load(document, in, &error, &picturesLost)) {
        err << "zephyra convert: " << error << '\n';
        return Cli::statusFileError;
    }
    // A dropped picture is only warned about; the conversion still goes ahead.
    if (picturesLost > 0) {
        err << "zephyra convert: warning: " << picturesLost << (picturesLost == 1 ? " picture" : " pictures")
            << " in " << DocumentFiles::printablePath(in) << " could not be read and "
            << (picturesLost == 1 ? "was" : "were") << " left out.\n";
    }
    // The key is read before anything is written: a key that cannot be read writes nothing.
    std::optional<AnswerKeyReport> keyCheck;
    // The path is worked out even without --check, but it is only used when checking.
    const QString keyPath = DocumentFiles::answerKeyFileName(in);
    if (check) {
        // A missing key is a file error (1), and nothing has been written yet.
        if (!QFileInfo::exists(keyPath)) {
            err << convertName << ": there is no answer key beside " << DocumentFiles::printablePath(in)
                << " (no file " << DocumentFiles::printablePath(QFileInfo(keyPath).absoluteFilePath())
                << ")\n";
            return Cli::statusFileError;
        }
        WorksheetDocument key;
        if (!DocumentFiles::load(key, keyPath, &error)) {
            err << convertName << ": " << error << '\n';
            return Cli::statusFileError;
        }
        // The comparison uses the document as read, before any --paper change below.
        keyCheck = AnswerKeyCheck::checkSaved(document, key);
    }
    if (!target.isEmpty()) {
        // The new paper is applied only to what is saved, after the check has used the original
        // layout.
        if (paper)
            document.setPageLayout(onPaper(document.pageLayout(), *paper));
        if (!DocumentFiles::save(document, target, &error)) {
            err << "zephyra convert: " << error << '\n';
            return Cli::statusFileError;
        }
    }
    // Without --check, a successful save is the whole result.
    if (!keyCheck)
        return Cli::statusDone;
    out << keyCheck->summary() << '\n';
    if (keyCheck->ok())
        return Cli::statusDone;
    err << convertName << ": the answer key "
        << DocumentFiles::printablePath(QFileInfo(keyPath).absoluteFilePath())
        << " does not agree with its worksheet:\n";
    // When the report lists no individual faults, its summary is printed as the one fault line.
    const QStringList faults =
        keyCheck->faults.isEmpty() ? QStringList{keyCheck->summary()} : keyCheck->faults;
    for (const QString &fault : faults)
        err << "  " << fault << '\n';
    // OUT, if named, has already been saved by this point; status 3 reports only the key.
    return Cli::statusKeyFault;
}
