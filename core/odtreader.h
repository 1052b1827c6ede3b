#pragma once

#include "rtfreader.h"

class QByteArray;
class WorksheetDocument;

// OpenDocument text (.odt) bytes -> document. Reads what our writer writes (Qt's ODF text with
// our page, keep-with-next and paragraph marks) and the common part of what word processors
// write: paragraphs and headings, spans, spaces, tabs and line breaks, pictures in frames, the
// character attributes a worksheet uses (font, size, bold, italic, underline, colour, letter
// spacing), alignment, tab stops, keep-with-next, page breaks before paragraphs, and the page of
// the first master page. Styles come from content.xml's automatic styles and from styles.xml,
// with their parents and the default paragraph style.
class OdtReader
{
public:
    // Replaces the document's content with the file's. As RtfReader::read: the package is read
    // and checked whole before the document is touched, so a refused file leaves `document` as
    // it was and `error` says why; the same limits bound paragraphs, runs, characters and
    // pictures, and every part of the package is unpacked to at most `limits.maxFileBytes`
    // (a picture to `limits.maxPictureBytes`).
    static bool read(const QByteArray &odt, WorksheetDocument &document, QString *error = nullptr,
                     const RtfReadLimits &limits = RtfReadLimits(), RtfReadNotes *notes = nullptr);
};
