#pragma once

#include <QString>

class QByteArray;
class QDateTime;
class QFile;
class WorksheetDocument;

// Reading and writing documents as files. The formats themselves live apart from this
// (rtf*.h); this layer picks the format by extension and makes saves atomic.
namespace DocumentFiles {

enum class Format
{
    Unknown,
    Rtf,
    Pdf,
    Text
};

Format formatForPath(const QString &path);

// "Unit 3.rtf" -> "Unit 3(Answer Key).rtf": the worksheet's name without its last four
// characters, then "(Answer Key).rtf". Other extensions keep theirs ("X.pdf" ->
// "X(Answer Key).pdf"); a name without one gets "(Answer Key).rtf" added whole.
QString answerKeyFileName(const QString &worksheetPath);

// Writes the document in the format its extension names. A failed save leaves any file that
// was there before untouched. A target that exists must be a regular file (a device, pipe or
// folder is refused, also through a link); a full disk is named as such.
bool save(const WorksheetDocument &document, const QString &path, QString *error = nullptr);

// Saves a worksheet and its answer key together: both or neither. Both are written beside their
// targets first and put in place only when both are written; if the second cannot be put in
// place, the first target is put back as it was.
bool savePair(const WorksheetDocument &worksheet, const QString &path, const WorksheetDocument &answerKey,
              const QString &answerKeyPath, QString *error = nullptr);

// Writes all of `bytes` to an open file, saying "the disk is full" when that is why it failed.
bool writeBytes(QFile &file, const QByteArray &bytes, QString *error = nullptr);

// Where a format records when it was written (a PDF's creation date), files saved from now on
// carry this time instead of the clock's, so that equal documents give equal bytes. An invalid
// time (the default) means the clock.
void setFixedTimestamp(const QDateTime &time);

// Replaces the document's content with an RTF file's. On failure the document is unchanged.
// Only regular files are read (a device or pipe never ends). `picturesLost` counts the pictures
// of an opened file that could not be shown.
bool loadRtf(WorksheetDocument &document, const QString &path, QString *error = nullptr,
             int *picturesLost = nullptr);

} // namespace DocumentFiles
