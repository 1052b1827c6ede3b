#pragma once

#include <QPageLayout>
#include <QString>
#include <QtGlobal>
#include <optional>

class QByteArray;
class WorksheetDocument;

// Bounds that keep a damaged or hostile file from costing unbounded time or memory. A file
// that exceeds one is refused as a whole rather than shown in part.
struct RtfReadLimits
{
    qint64 maxFileBytes = qint64(256) << 20;
    int maxGroupDepth = 512;
    // What the editor still lays out, scrolls and edits without stalling (measured with the
    // viewer's QTextEdit: a paragraph of 2,000 runs takes about 70 ms per keystroke, of 6,000
    // runs 0.23 s, of 24,000 runs 4 s; 20,000 paragraphs open in under 2 s). A 1,000-problem
    // worksheet with 300 graphs has about 1,300 paragraphs of a few runs each.
    qint64 maxParagraphs = 20'000;
    // Runs of text and pictures (every change of format starts a run).
    qint64 maxRunsPerParagraph = 2'000;
    qint64 maxRuns = 200'000;
    qint64 maxCharacters = qint64(4) << 20;
    // Encoded bytes of one picture (hex-decoded or \bin).
    qint64 maxPictureBytes = qint64(64) << 20;
    // Width or height of one picture, in pixels, as stored and as displayed.
    int maxPictureSide = 20000;
    qint64 maxPicturePixels = qint64(32) << 20;
    // All decoded pictures together: a small compressed picture can claim a huge canvas. A
    // picture that appears again with the same data is decoded once and shared, so it counts
    // once: the largest sheet `generate` and the wizard make, 999 function tables, repeats one
    // table picture of 424 x 781 pixels (331 M pixels counted per copy, 0.3 M once). The largest
    // sheets of all activities (at most 36 MB, 4,500 paragraphs, 6,500 runs, 230,000 characters)
    // stay well inside every limit here (tests/tst_readback.cpp reads each one back).
    qint64 maxTotalPicturePixels = qint64(256) << 20;

    // "256 MB" for whole megabytes, else the exact count of bytes ("268,435,464 bytes"): a
    // refusal must never round a size down to the limit it exceeds.
    static QString sizeText(qint64 bytes);

    // The refusals of a file past a limit, in the same words whatever its format.
    QString tooManyParagraphs() const;
    QString tooManyRunsInAParagraph() const;
    QString tooManyRuns() const;
    QString tooManyCharacters() const;
};

// Text read from a file as the editor may hold it: the characters the editor uses for its own
// structure and broken surrogate pairs become U+FFFD, control characters but TAB spaces.
void cleanReadText(QString &text);

// What an accepted file could not bring along.
struct RtfReadNotes
{
    // Pictures in a format that cannot be shown (metafiles) or whose data cannot be decoded.
    int picturesLost = 0;
};

// What a file holds, as the reader finds it before any document is built: the document built
// from the same bytes has exactly these paragraphs, characters, pictures and page.
struct RtfContents
{
    qint64 paragraphs = 0;
    // Runs of differently formatted text, and pictures (each counts as one run).
    qint64 runs = 0;
    qint64 characters = 0; // of text, tabs and line breaks included
    qint64 pictures = 0;   // that are shown
    int picturesLost = 0;  // as in RtfReadNotes
    int fonts = 0;         // entries of the font table
    // The page the file names; nothing when it names none, or none that can be printed on.
    std::optional<QPageLayout> page;
};

// RTF bytes -> document. Reads what this program writes and what word processors write when a
// teacher re-saves a worksheet there (style sheets, fields, shape pictures, code pages).
class RtfReader
{
public:
    // Replaces the document's content with the file's. The whole file is read and checked
    // before the document is touched, so a refused file leaves `document` exactly as it was;
    // `error` then says why in words a teacher can act on. The document is then built in one
    // edit: nothing is laid out while reading, and within the limits the cost grows linearly
    // with the runs and paragraphs of the file.
    static bool read(const QByteArray &rtf, WorksheetDocument &document, QString *error = nullptr,
                     const RtfReadLimits &limits = RtfReadLimits(), RtfReadNotes *notes = nullptr);

    // Everything `read` checks, and the same answer, without building a document: whether the
    // file is accepted, what it holds, or why it is refused. Pictures are decoded (a picture
    // that cannot be is counted as lost, as `read` does); nothing is laid out.
    static bool parse(const QByteArray &rtf, const RtfReadLimits &limits, RtfContents *contents = nullptr,
                      QString *error = nullptr);
};
