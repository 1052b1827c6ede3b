#pragma once

#include <QByteArray>
#include <QDateTime>

class WorksheetDocument;

// Document -> OpenDocument text (.odt) bytes. Qt's own ODF writer writes the text, its fonts and
// the pictures; this adds what a word processor needs to lay the pages out as our print does: the
// page (paper, orientation, margins), each line's height, the paragraphs kept with the next one,
// and the page breaks our print starts before runs kept together (as the RTF writer does).
class OdtWriter
{
public:
    // `written` dates the package's entries; files written at one time are the same bytes.
    static QByteArray write(const WorksheetDocument &document,
                            const QDateTime &written = QDateTime::currentDateTime());
};
