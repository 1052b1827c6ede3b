#pragma once

#include <QByteArray>

class WorksheetDocument;

// Document -> RTF bytes: fonts, sizes, bold, italic, underline, colour per run, alignment per
// paragraph, pictures as PNG at the size they show. Plain 7-bit output that word processors
// and RtfReader both read back unchanged.
class RtfWriter
{
public:
    static QByteArray write(const WorksheetDocument &document);
};
