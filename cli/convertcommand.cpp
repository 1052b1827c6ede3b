#include "commands.h"
#include "documentfiles.h"
#include "worksheetdocument.h"

#include <QTextStream>

namespace {

void printUsage(QTextStream &stream)
{
    stream << "Usage: zephyra convert IN.rtf OUT.rtf|OUT.pdf|OUT.txt\n";
}

void printHelp(QTextStream &out)
{
    printUsage(out);
    out << "\nReads the worksheet IN (RTF, as the program or a word processor saves it) and writes it\n"
           "to OUT in the format its extension names: .rtf, .pdf (the pages as they would print) or\n"
           ".txt (the plain text, UTF-8). An existing OUT is replaced only once the new file is\n"
           "complete. Pictures that cannot be shown are left out with a warning.\n"
           "Exit status: 0 done, 1 a file could not be read or written, 2 refused arguments.\n";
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
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            err << "zephyra convert: unknown option " << argument << " (see zephyra convert --help)\n";
            return 2;
        }
        files << argument;
    }
    if (files.size() != 2) {
        printUsage(err);
        return 2;
    }
    const QString &in = files[0];
    const QString &target = files[1];
    if (DocumentFiles::formatForPath(target) == DocumentFiles::Format::Unknown) {
        err << "zephyra convert: " << target << ": unknown output type (use .rtf, .pdf or .txt)\n";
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
            << " in " << in << " could not be read and " << (picturesLost == 1 ? "was" : "were")
            << " left out.\n";
    }
    if (!DocumentFiles::save(document, target, &error)) {
        err << "zephyra convert: " << error << '\n';
        return 1;
    }
    return 0;
}
