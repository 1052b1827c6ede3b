#pragma once

#include <QString>

class QDateTime;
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
// was there before untouched.
bool save(const WorksheetDocument &document, const QString &path, QString *error = nullptr);

// Where a format records when it was written (a PDF's creation date), files saved from now on
// carry this time instead of the clock's, so that equal documents give equal bytes. An invalid
// time (the default) means the clock.
void setFixedTimestamp(const QDateTime &time);

// Replaces the document's content with an RTF file's. On failure the document is unchanged.
bool loadRtf(WorksheetDocument &document, const QString &path, QString *error = nullptr);

} // namespace DocumentFiles
