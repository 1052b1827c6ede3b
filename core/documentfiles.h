#pragma once

#include <QString>
#include <memory>

class QByteArray;
class QDateTime;
class QFile;
class WorksheetDocument;

// Reading and writing documents as files. The formats themselves live apart from this
// (rtf*.h, odt*.h); this layer picks the format by extension and makes saves atomic.
// The program opens RTF and OpenDocument text (.odt).
namespace DocumentFiles {

enum class Format
{
    Unknown,
    Rtf,
    Pdf,
    Text,
    Odt
};

Format formatForPath(const QString &path);

// What a .txt file holds: the document's readable text, UTF-8 when written. In a paragraph with
// tab stops each TAB becomes spaces up to the next stop's column in a fixed-width view (a column
// is `twipsPerColumn`: 12-point Courier), so that columns such as a worked answer's reasons stay
// columns. Past the last stop it becomes `spacesPastLastStop` spaces. After text it is never
// fewer than `minimumGap`, a gap a reader (the answer-key check) tells from the single spaces
// inside the text: where the text before a line's n-th TAB comes closer to the n-th stop, or
// passes it, that stop moves right for every paragraph in a row with the same stops. Other
// paragraphs keep their TABs.
QString plainText(const WorksheetDocument &document);
constexpr int twipsPerColumn = 120;
constexpr int spacesPastLastStop = 3;
constexpr int minimumGap = 3;

// "Unit 3.rtf" -> "Unit 3(Answer Key).rtf": the worksheet's name without its last four
// characters, then "(Answer Key).rtf". Other extensions keep theirs ("X.pdf" ->
// "X(Answer Key).pdf"); a name without one gets "(Answer Key).rtf" added whole.
QString answerKeyFileName(const QString &worksheetPath);

// Writes the document in the format its extension names. A failed save leaves any file that
// was there before untouched. A target that exists must be a regular file (a device, pipe or
// folder is refused, also through a link); a full disk is named as such.
bool save(const WorksheetDocument &document, const QString &path, QString *error = nullptr);

// Saves a worksheet and its answer key together: both or neither (a SaveBatch of two).
bool savePair(const WorksheetDocument &worksheet, const QString &path, const WorksheetDocument &answerKey,
              const QString &answerKeyPath, QString *error = nullptr);

// Writes bytes made elsewhere to `path` as save() writes a document: all or nothing.
bool saveBytes(const QByteArray &bytes, const QString &path, QString *error = nullptr);

// Whether a save to `path` could replace what stands there: a format the extension names, and a
// regular file or nothing (the same checks a save makes first). Saves of many files ask before
// they make the files, so that a folder in the way of the last one costs no work.
bool canSaveTo(const QString &path, QString *error = nullptr);

// Files saved as one: each is written out beside its target as it is added, and commit() puts
// them all in place, or none. Until the commit every target stays as it was; a batch that is
// thrown away uncommitted leaves nothing behind.
//
// The files waiting for the commit have no name where the file system allows it (an anonymous
// file dies with the process that writes it); elsewhere they are hidden files named after the
// process that writes them, ".~zephyra-new-PID-...", and the first save into a folder removes
// those whose process has gone.
class SaveBatch
{
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch &) = delete;
    SaveBatch &operator=(const SaveBatch &) = delete;

    // Writes the document, in the format its extension names, beside `path`. On failure (with
    // the reason, naming `path`) the batch can only be thrown away.
    bool add(const WorksheetDocument &document, const QString &path, QString *error = nullptr);
    // The same for a document that nothing uses after it is written: a PDF is laid out for its
    // pages in the document itself, not in a copy, which leaves the document fit to print only.
    bool addUsingUp(WorksheetDocument &document, const QString &path, QString *error = nullptr);
    // The same for bytes made elsewhere (a PDF of printed sheets), whatever the extension.
    bool addBytes(const QByteArray &bytes, const QString &path, QString *error = nullptr);
    // Puts every file in place in the order they were added. If one cannot be, those already
    // placed are put back as they were and no target is changed, unless `untouched()` then says
    // otherwise (the error names the file that could not be put back, and where its old content
    // is).
    bool commit(QString *error = nullptr);
    bool untouched() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// While one lives, saves don't wait for each file to reach the disk: every save still writes
// its files beside their targets and puts them in place all or nothing, but the wait for the
// disk (fsync) is made once, by finish(), for every file put in place since, and for their
// folders. A batch of many saves waits once instead of once per file.
//
// A full disk is still found while a file is written on the file systems that reserve the
// space then (ext4, XFS, Btrfs, tmpfs ...); one that reports it only when the data reaches the
// disk (some network file systems) is found by finish(), after the file was put in place.
// One at a time, on the thread that saves; saves on other threads are not deferred.
class DeferredSyncs
{
public:
    DeferredSyncs();
    // Finishes, if finish() was not called, dropping its error.
    ~DeferredSyncs();
    DeferredSyncs(const DeferredSyncs &) = delete;
    DeferredSyncs &operator=(const DeferredSyncs &) = delete;

    // Waits for every file put in place since the start (or the last finish()) and for their
    // folders to reach the disk. On failure `error` names the first file that could not be
    // synced; the others are synced all the same.
    bool finish(QString *error = nullptr);
    // How many files are waiting for finish().
    int waiting() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A path as messages print it: as it is, or, when it holds a line break or another control
// character that would change how the message reads, in double quotes with those characters
// escaped ("/tmp/Unit\n3.rtf" for a name with a line feed in it).
QString printablePath(const QString &path);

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
// The same for the two formats the program opens: OpenDocument text for a path ending in ".odt"
// (in any case), RTF for any other.
bool load(WorksheetDocument &document, const QString &path, QString *error = nullptr,
          int *picturesLost = nullptr);

} // namespace DocumentFiles
