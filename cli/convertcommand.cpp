#include "commandrun.h"
#include "commands.h"
#include "documentfiles.h"
#include "options.h"
#include "printedpage.h"
#include "worksheetdocument.h"

#include <QTextStream>
#include <optional>

namespace {

constexpr const char *convertName = "zephyra convert";

void printUsage(QTextStream &stream)
{
    stream << "Usage: zephyra convert [--paper a4|letter] IN.rtf OUT.rtf|OUT.pdf|OUT.txt\n";
}

void printHelp(QTextStream &out)
{
    printUsage(out);
    out << "\nReads the worksheet IN (RTF, as the program or a word processor saves it) and writes it\n"
           "to OUT in the format its extension names: .rtf, .pdf (the pages as they would print) or\n"
           ".txt (the plain text, UTF-8). An existing OUT is replaced only once the new file is\n"
           "complete. Pictures that cannot be shown are left out with a warning.\n"
           "The pages are those IN names (paper, margins, orientation), or the paper of the\n"
           "system's locale (here "
        << Cli::localePaperText()
        << ") when it names none. --paper a4 or --paper letter puts\n"
           "them on that paper instead, upright or on their side as IN has them.\n"
           "Exit status: 0 done, 1 a file could not be read or written, 2 refused arguments.\n";
}

// The document's pages on another paper: orientation and margins as they were, unless those
// margins would leave no room for text on it.
QPageLayout onPaper(const QPageLayout &page, PrintedPage::Paper paper)
{
    const QPageLayout moved(PrintedPage::pageSize(paper), page.orientation(), page.margins(), page.units());
    const QSizeF text = moved.paintRect(QPageLayout::Inch).size();
    if (moved.isValid() && text.width() >= 1 && text.height() >= 1)
        return moved;
    return PrintedPage::layout(PrintedPage::pageSize(paper), page.orientation());
}

} // namespace

int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        printHelp(out);
        return 0;
    }
    // "--" ends the options, for file names that begin with a dash.
    QStringList files;
    std::optional<PrintedPage::Paper> paper;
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
                if (paper) {
                    throw Cli::Refusal(QStringLiteral("%1: --paper is given more than once.")
                                           .arg(QLatin1String(convertName)));
                }
                QString value;
                if (argument.contains(QLatin1Char('='))) {
                    value = argument.section(QLatin1Char('='), 1);
                } else if (i + 1 < arguments.size()) {
                    value = arguments.at(++i);
                } else {
                    throw Cli::Refusal(QStringLiteral("%1: --paper needs a value (a4 or letter).")
                                           .arg(QLatin1String(convertName)));
                }
                paper = Cli::paperValue(convertName, value);
                continue;
            }
            if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
                throw Cli::Refusal(QStringLiteral("%1: unknown option %2 (see zephyra convert --help)")
                                       .arg(QLatin1String(convertName), argument));
            }
            files << argument;
        }
    } catch (const Cli::Refusal &refusal) {
        err << refusal.text() << '\n';
        return Cli::statusRefused;
    }
    if (files.size() != 2) {
        printUsage(err);
        return 2;
    }
    const QString &in = files[0];
    const QString &target = files[1];
    if (DocumentFiles::formatForPath(target) == DocumentFiles::Format::Unknown) {
        err << "zephyra convert: " << DocumentFiles::printablePath(target)
            << ": unknown output type (use .rtf, .pdf or .txt)\n";
        return 2;
    }
    WorksheetDocument document;
    QString error;
    int picturesLost = 0;
    if (!DocumentFiles::loadRtf(document, in, &error, &picturesLost)) {
        err << "zephyra convert: " << error << '\n';
        return 1;
    }
    if (picturesLost > 0) {
        err << "zephyra convert: warning: " << picturesLost << (picturesLost == 1 ? " picture" : " pictures")
            << " in " << DocumentFiles::printablePath(in) << " could not be read and "
            << (picturesLost == 1 ? "was" : "were") << " left out.\n";
    }
    if (paper)
        document.setPageLayout(onPaper(document.pageLayout(), *paper));
    if (!DocumentFiles::save(document, target, &error)) {
        err << "zephyra convert: " << error << '\n';
        return 1;
    }
    return 0;
}
