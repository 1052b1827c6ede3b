/*
 * Runs `zephyra convert`: loads one RTF worksheet and saves it again in the format picked by the
 * output name's extension. A wrong argument count or an unknown output extension returns 2 before
 * anything is read. A load or save failure prints its error and returns 1, and success returns 0.
 */
#include "commands.h"
#include "documentfiles.h"
#include "worksheetdocument.h"

#include <QTextStream>

int runConvertCommand(const QStringList &arguments, QTextStream &, QTextStream &err)
{
    if (arguments.size() != 2) {
        err << "Usage: zephyra convert IN.rtf OUT.rtf|OUT.pdf|OUT.txt\n";
        return 2;
    }
    const QString &in = arguments[0];
    const QString &out = arguments[1];
    if (DocumentFiles::formatForPath(out) == DocumentFiles::Format::Unknown) {
        err << "zephyra convert: " << out << ": unknown output type (use .rtf, .pdf or .txt)\n";
        return 2;
    }
    WorksheetDocument document;
    QString error;
    if (!DocumentFiles::loadRtf(document, in, &error)) {
        err << "zephyra convert: " << error << '\n';
        return 1;
    }
    if (!DocumentFiles::save(document, out, &error)) {
        err << "zephyra convert: " << error << '\n';
        return 1;
    }
    return 0;
}
