#pragma once

#include <QString>
#include <QtGlobal>

class QByteArray;
class WorksheetDocument;

// Bounds that keep a damaged or hostile file from costing unbounded time or memory. A file
// that exceeds one is refused as a whole rather than shown in part.
struct RtfReadLimits
{
    qint64 maxFileBytes = qint64(256) << 20;
    int maxGroupDepth = 512;
    // Encoded bytes of one picture (hex-decoded or \bin).
    qint64 maxPictureBytes = qint64(64) << 20;
    // Width or height of one picture, in pixels, as stored and as displayed.
    int maxPictureSide = 20000;
    qint64 maxPicturePixels = qint64(32) << 20;
    // All decoded pictures together: a small compressed picture can claim a huge canvas.
    qint64 maxTotalPicturePixels = qint64(256) << 20;
};

// RTF bytes -> document. Reads what this program writes and what word processors write when a
// teacher re-saves a worksheet there (style sheets, fields, shape pictures, code pages).
class RtfReader
{
public:
    // Replaces the document's content with the file's. The file is read into a separate
    // document first, so a refused file leaves `document` exactly as it was; `error` then
    // says why in words a teacher can act on.
    static bool read(const QByteArray &rtf, WorksheetDocument &document, QString *error = nullptr,
                     const RtfReadLimits &limits = RtfReadLimits());
};
