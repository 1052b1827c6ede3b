#pragma once

#include "rtfreader.h"

#include <QString>
#include <QtGlobal>

class WorksheetDocument;

// How much a worksheet holds, in the measures the RTF reader limits (RtfReadLimits). Content
// that comes from a data file is measured before it is written, so that no worksheet is saved
// that the program itself would refuse to open again. Runs are not measured: what is measured
// this way writes a few runs a paragraph, far inside the reader's limits once the paragraphs
// are.
struct WorksheetSize
{
    qint64 paragraphs = 0;
    qint64 characters = 0;
    qint64 picturePixels = 0;

    // All that one worksheet may hold.
    static WorksheetSize capacity(const RtfReadLimits &limits = RtfReadLimits());
    // What one file's content (a picture, a riddle) may take: the capacity less room for the
    // top of the sheet, the heading, blanks and directions. Measured when the file is read, so
    // that a file that cannot fit is refused where it is offered, not when the sheet is made.
    static WorksheetSize roomForContent(const RtfReadLimits &limits = RtfReadLimits());

    // What the document holds now. Every paragraph counts, the last one too, and every
    // character but the pictures' places.
    static WorksheetSize of(const WorksheetDocument &document);
    // What appending `text` adds: each line feed (and each other character a text cursor
    // takes for a block's end) starts a paragraph.
    static WorksheetSize ofText(const QString &text);

    WorksheetSize &operator+=(const WorksheetSize &other);
    friend WorksheetSize operator+(WorksheetSize a, const WorksheetSize &b) { return a += b; }

    // Empty when this fits in `room`; otherwise the measure it passes, in words that finish a
    // sentence: "a worksheet has room for 20,000 paragraphs". The numbers said are those of
    // `shown` (the whole capacity, when the room is what one file's content may take).
    QString excess(const WorksheetSize &room) const { return excess(room, room); }
    QString excess(const WorksheetSize &room, const WorksheetSize &shown) const;
};
