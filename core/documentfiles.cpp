#include "documentfiles.h"

#include "odtreader.h"
#include "odtwriter.h"
#include "printedpage.h"
#include "regularfile.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>
#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DocumentFiles {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString writeFailure(const QString &path, const QFileDevice &file, int errorNumber)
{
    if (file.error() == QFileDevice::ResourceError || errorNumber == ENOSPC
#ifdef EDQUOT
        || errorNumber == EDQUOT
#endif
    )
        return QStringLiteral("Cannot write %1: the disk is full.").arg(printablePath(path));
    return QStringLiteral("Cannot write %1: %2").arg(printablePath(path), file.errorString());
}

// A target that is there already must be a file this program may replace: saving "over" a
// device, pipe or folder would put a regular file in its place.
bool checkTarget(const QString &path, QString *error)
{
    const QString kind = RegularFile::specialKind(path);
    if (!kind.isEmpty()) {
        setError(error,
                 QStringLiteral("Cannot write %1: it is %2, not a file.").arg(printablePath(path), kind));
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        setError(error, QStringLiteral("Cannot write %1: the file is read-only.").arg(printablePath(path)));
        return false;
    }
    return true;
}

// Names of the files a save keeps beside its targets: ".~zephyra-new-PID-RANDOM" for a file
// waiting to be put in place, ".~zephyra-old-PID-RANDOM" for an old file kept until the whole save
// stands. The process id says whose they are.
QString temporaryName(const QString &folder, const char *kind)
{
    return QDir(folder).filePath(
        QStringLiteral(".~zephyra-%1-%2-%3")
            .arg(QLatin1String(kind))
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(nativeName(path).toStdString());
}

QString systemMessage(int code)
{
    return QString::fromLocal8Bit(std::generic_category().message(code).c_str());
}

bool processRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

// A save holds a shared lock on each of its files for as long as it needs them. A process id
// only tells about this machine; the lock also tells about another one writing into a shared
// folder, where the file system passes locks on.
void holdLock(const QFile &file)
{
#ifdef Q_OS_UNIX
    ::flock(file.handle(), LOCK_SH | LOCK_NB);
#else
    Q_UNUSED(file);
#endif
}

bool lockedByOthers(const QString &path)
{
#ifdef Q_OS_UNIX
    const int handle = ::open(nativeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool locked = ::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(handle);
    return locked;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// What a save killed half-way left in the folder: files of ours whose process has gone and that
// nobody holds. Earlier versions of the program named no process (".~zephyra-new-RANDOM"): such a
// file is taken for a leftover once it has not been written for longer than any save takes.
// Names of any other shape are not ours to judge and stay.
void removeLeftovers(const QString &folder)
{
    static const QRegularExpression owned(
        QStringLiteral("^\\.~zephyra-(?:new|old)-([0-9]{1,19})-[0-9a-f]{16}$"));
    static const QRegularExpression unowned(QStringLiteral("^\\.~zephyra-(?:new|old)-[0-9a-f]{16}$"));
    constexpr qint64 longestSave = 60 * 60; // seconds
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".~zephyra-*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QRegularExpressionMatch match = owned.match(name);
        if (match.hasMatch()) {
            if (processRuns(match.captured(1).toLongLong()))
                continue;
        } else if (!unowned.match(name).hasMatch() ||
                   QFileInfo(path).lastModified().secsTo(now) <= longestSave) {
            continue;
        }
        if (!lockedByOthers(path))
            QFile::remove(path);
    }
}

// A file without a name in `folder`, or nullptr where the file system has none to give (or /proc,
// through which it is given a name at the end, is missing).
std::unique_ptr<QFile> openAnonymous(const QString &folder)
{
#ifdef O_TMPFILE
    const int handle = ::open(nativeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (handle < 0)
        return nullptr;
    struct stat link = {};
    auto file = std::make_unique<QFile>();
    if (::lstat(("/proc/self/fd/" + QByteArray::number(handle)).constData(), &link) != 0 ||
        !file->open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    return file;
#else
    Q_UNUSED(folder);
    return nullptr;
#endif
}

// Gives an anonymous file the name `name`; 0 or the error number.
int nameAnonymous(const QFile &file, const QString &name)
{
#ifdef O_TMPFILE
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(file.handle());
    if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, nativeName(name).constData(), AT_SYMLINK_FOLLOW) ==
        0)
        return 0;
    const int code = errno;
    // Without /proc a privileged process can still link the handle itself.
    if (code != EEXIST &&
        ::linkat(file.handle(), "", AT_FDCWD, nativeName(name).constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return code;
#else
    Q_UNUSED(file);
    Q_UNUSED(name);
    return ENOSYS;
#endif
}

// A replaced file keeps who may read it.
void keepPermissions(QFile &file, const QString &target)
{
#ifdef Q_OS_UNIX
    struct stat old = {};
    if (::stat(nativeName(target).constData(), &old) == 0)
        ::fchmod(file.handle(), old.st_mode & 07777);
#else
    if (QFileInfo::exists(target))
        file.setPermissions(QFile::permissions(target));
#endif
}

// The files put in place while a DeferredSyncs lives, waiting for its finish(); nullptr when
// every save waits for its own files.
struct PendingSyncs
{
    QSet<QString> files;
    QSet<QString> folders;
};
thread_local PendingSyncs *pendingSyncs = nullptr;

QString syncFailure(const QString &path, int code)
{
    if (code == ENOSPC
#ifdef EDQUOT
        || code == EDQUOT
#endif
    )
        return QStringLiteral("Cannot write %1: the disk is full.").arg(printablePath(path));
    return QStringLiteral("Cannot write %1: %2").arg(printablePath(path), systemMessage(code));
}

// `sync`: wait for the bytes to reach the disk (a full disk can show only then on some file
// systems); a deferred save leaves that to DeferredSyncs::finish().
bool writeAll(QFile &file, const QByteArray &bytes, const QString &path, QString *error, bool sync = true)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            setError(error, writeFailure(path, file, errno));
            return false;
        }
        written += step;
    }
#ifdef Q_OS_UNIX
    // A full disk can show only when the data reaches it.
    if (sync && ::fsync(file.handle()) != 0 && errno != EINVAL) {
        const int code = errno;
        setError(error,
                 code == ENOSPC
                     ? writeFailure(path, file, code)
                     : QStringLiteral("Cannot write %1: %2").arg(printablePath(path), systemMessage(code)));
        return false;
    }
#else
    Q_UNUSED(sync);
#endif
    return true;
}

QString placeFailure(const QString &path, int code)
{
    if (code == ENOSPC)
        return QStringLiteral("Cannot write %1: the disk is full.").arg(printablePath(path));
    return QStringLiteral("Cannot write %1: %2").arg(printablePath(path), systemMessage(code));
}

QDateTime &fixedTimestamp()
{
    static QDateTime time;
    return time;
}

// QPdfWriter stamps the clock's time into the file; for reproducible output the stamp is
// overwritten with the fixed time. Same length, so the cross-reference offsets stay right.
void applyFixedTimestamp(QByteArray &pdf)
{
    const QDateTime &time = fixedTimestamp();
    if (!time.isValid())
        return;
    static const QByteArray key = QByteArrayLiteral("/CreationDate (D:");
    const qsizetype start = pdf.indexOf(key);
    if (start < 0)
        return;
    const qsizetype from = start + key.size();
    const qsizetype end = pdf.indexOf(')', from);
    const QByteArray stamp = time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    if (end - from == stamp.size())
        pdf.replace(from, stamp.size(), stamp);
}

// Whether a document may be laid out for its pages in place, when nothing shows or uses it
// after it is written.
enum class Layout
{
    InACopy,
    InPlace
};

QByteArray pdfBytes(const WorksheetDocument &document, Layout layout)
{
    // Printed into memory first, so that a failure never leaves half a PDF.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(document.pageLayout());
        writer.setResolution(300);
        std::unique_ptr<QTextDocument> copy;
        QTextDocument *text = document.textDocument();
        if (layout == Layout::InACopy) {
            copy.reset(text->clone());
            text = copy.get();
        }
        // Laid out as the viewer prints: pages of the document's paper.
        PrintedPage::fitToPage(*text, writer.pageLayout());
        PrintedPage::print(*text, writer);
    }
    applyFixedTimestamp(pdf);
    return pdf;
}

// One paragraph with its TABs spaced out to `columns` (ascending). `reached` hears of each TAB:
// which TAB of its line it is, the column it starts at and whether text ends there. A line break
// inside the paragraph starts the columns again.
template<typename Reached> QString spacedOut(const QString &text, const QList<int> &columns, Reached reached)
{
    QString out;
    out.reserve(text.size() + 64);
    int column = 0;
    int tab = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            const bool afterText =
                !out.isEmpty() && !out.back().isSpace() && out.back() != QChar::LineSeparator;
            reached(tab++, column, afterText);
            const auto next = std::upper_bound(columns.cbegin(), columns.cend(), column);
            int spaces = next == columns.cend() ? spacesPastLastStop : *next - column;
            if (afterText)
                spaces = std::max(spaces, minimumGap);
            out += QString(spaces, QLatin1Char(' '));
            column += spaces;
            continue;
        }
        out += c;
        if (c == QChar::LineSeparator)
            column = tab = 0;
        else if (!c.isLowSurrogate()) // a character outside the BMP takes one column
            ++column;
    }
    return out;
}

// Paragraphs in a row with the same stops (a worked answer's block) are spaced out as one
// table, the first TAB of a line meant for the first stop, the second for the second...: a stop
// that the text before its TAB comes within `minimumGap` of, or passes, moves right for all of
// them, so that their columns stay columns. Stops are settled from the left, each once the ones
// before it (and so where the text before its TABs ends) are.
QStringList spacedOut(const QStringList &lines, const QList<int> &stops)
{
    QList<int> columns;
    for (const int stop : stops) {
        const int column = (stop + twipsPerColumn / 2) / twipsPerColumn;
        if (columns.isEmpty() || column > columns.last())
            columns << column;
    }
    for (qsizetype k = 0; k < columns.size(); ++k) {
        for (const QString &line : lines) {
            spacedOut(line, columns, [&](int tab, int column, bool afterText) {
                if (tab == k && afterText)
                    columns[k] = std::max(columns[k], column + minimumGap);
            });
        }
        for (qsizetype later = k + 1; later < columns.size(); ++later)
            columns[later] = std::max(columns[later], columns[later - 1] + 1);
    }
    QStringList out;
    for (const QString &line : lines)
        out << spacedOut(line, columns, [](int, int, bool) {});
    return out;
}

QByteArray bytesFor(const WorksheetDocument &document, Format format, Layout layout = Layout::InACopy)
{
    switch (format) {
    case Format::Text:
        return plainText(document).toUtf8();
    case Format::Pdf:
        return pdfBytes(document, layout);
    case Format::Rtf:
        return RtfWriter::write(document);
    case Format::Odt:
        return OdtWriter::write(document,
                                fixedTimestamp().isValid() ? fixedTimestamp() : QDateTime::currentDateTime());
    case Format::Unknown:
        break;
    }
    return QByteArray();
}

bool knownFormat(const QString &path, QString *error)
{
    if (formatForPath(path) != Format::Unknown)
        return true;
    setError(
        error,
        QStringLiteral("Unknown file type for %1 (use .rtf, .odt, .pdf or .txt).").arg(printablePath(path)));
    return false;
}
} // namespace

namespace {

// One file of a batch: written beside its target, then renamed over it.
struct StagedFile
{
    QString path;   // as the caller named it, for messages
    QString target; // a link's own target: saving through a link replaces the file, not the link
    // Open until the file is in place: an anonymous file lives only as long as its handle, and
    // the handle holds the lock that says the file is in use.
    std::unique_ptr<QFile> file;
    bool anonymous = false;
    QString temporary; // its name beside the target; none for an anonymous file before the commit
    QString backup;    // the old file, while a later file of the same save may still fail
    std::unique_ptr<QFile> backupLock;

    // Everything but the target goes.
    void discard()
    {
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        temporary.clear();
        file.reset();
        if (!backup.isEmpty())
            QFile::remove(backup);
        backup.clear();
        backupLock.reset();
    }
};

} // namespace

struct SaveBatch::Private
{
    std::vector<StagedFile> files;
    QStringList sweptFolders;
    bool failed = false;
    bool committed = false;
    bool untouched = true;

    bool stage(const QString &path, const QByteArray &bytes, QString *error);
    bool addDocument(const WorksheetDocument &document, const QString &path, QString *error, Layout layout);
    bool keepOldFile(StagedFile &file, QString *failure);
    bool place(StagedFile &file, QString *failure);
    void rollBack(std::size_t placed, QString *failure);
};

bool SaveBatch::Private::stage(const QString &path, const QByteArray &bytes, QString *error)
{
    StagedFile staged;
    staged.path = path;
    const QFileInfo info(path);
    staged.target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QString folder = QFileInfo(staged.target).absolutePath();
    if (!sweptFolders.contains(folder)) {
        removeLeftovers(folder);
        sweptFolders << folder;
    }
    staged.file = openAnonymous(folder);
    staged.anonymous = bool(staged.file);
    if (!staged.anonymous) {
        auto file = std::make_unique<QFile>();
        for (int attempt = 0; attempt < 16; ++attempt) {
            file->setFileName(temporaryName(folder, "new"));
            if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                break;
            if (file->error() != QFileDevice::OpenError || !QFileInfo::exists(file->fileName()))
                break;
        }
        if (!file->isOpen()) {
            setError(error,
                     QStringLiteral("Cannot write %1: %2").arg(printablePath(path), file->errorString()));
            return false;
        }
        staged.temporary = file->fileName();
        staged.file = std::move(file);
    }
    holdLock(*staged.file);
    keepPermissions(*staged.file, staged.target);
    if (!writeAll(*staged.file, bytes, path, error, !pendingSyncs)) {
        staged.discard();
        return false;
    }
    files.push_back(std::move(staged));
    return true;
}

// A second name for the old file keeps it whole until the whole save stands.
bool SaveBatch::Private::keepOldFile(StagedFile &file, QString *failure)
{
    const QString folder = QFileInfo(file.target).absolutePath();
    file.backup = temporaryName(folder, "old");
    std::error_code code;
    std::filesystem::create_hard_link(nativePath(file.target), nativePath(file.backup), code);
    if (code) {
        code.clear();
        std::filesystem::copy_file(nativePath(file.target), nativePath(file.backup), code);
    }
    if (code) {
        *failure = placeFailure(file.path, code.value());
        QFile::remove(file.backup);
        file.backup.clear();
        return false;
    }
    auto lock = std::make_unique<QFile>(file.backup);
    if (lock->open(QIODevice::ReadOnly)) {
        holdLock(*lock);
        file.backupLock = std::move(lock);
    }
    return true;
}

bool SaveBatch::Private::place(StagedFile &file, QString *failure)
{
    if (file.anonymous) {
        const QString folder = QFileInfo(file.target).absolutePath();
        int code = EEXIST;
        for (int attempt = 0; attempt < 16 && code == EEXIST; ++attempt) {
            file.temporary = temporaryName(folder, "new");
            code = nameAnonymous(*file.file, file.temporary);
        }
        if (code != 0) {
            file.temporary.clear();
            *failure = placeFailure(file.path, code);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(nativePath(file.temporary), nativePath(file.target), code);
    if (code) {
        *failure = placeFailure(file.path, code.value());
        return false;
    }
    file.temporary.clear();
    file.file.reset();
    return true;
}

// Puts back what the first `placed` files replaced, the last first: two names of one batch may
// lead to one file, whose oldest content is the one to restore.
void SaveBatch::Private::rollBack(std::size_t placed, QString *failure)
{
    for (std::size_t i = files.size(); i-- > 0;) {
        StagedFile &file = files[i];
        if (i < placed) {
            bool restored = true;
            if (file.backup.isEmpty()) {
                restored = QFile::remove(file.target);
            } else {
                std::error_code code;
                std::filesystem::rename(nativePath(file.backup), nativePath(file.target), code);
                restored = !code;
                if (restored) {
                    file.backup.clear();
                } else {
                    *failure += QStringLiteral(" The old %1 could not be put back: it is kept as %2.")
                                    .arg(printablePath(file.path), printablePath(file.backup));
                    file.backup.clear(); // kept, not removed
                }
            }
            if (!restored)
                untouched = false;
        }
        file.discard();
    }
}

SaveBatch::SaveBatch() : d(std::make_unique<Private>()) {}

SaveBatch::~SaveBatch()
{
    if (!d->committed) {
        for (StagedFile &file : d->files)
            file.discard();
    }
}

bool SaveBatch::Private::addDocument(const WorksheetDocument &document, const QString &path, QString *error,
                                     Layout layout)
{
    if (failed || committed || !canSaveTo(path, error)) {
        failed = true;
        return false;
    }
    const Format format = formatForPath(path);
    const QByteArray bytes = bytesFor(document, format, layout);
    // Every package holds at least its type; an empty one is a package that could not be made.
    if (format == Format::Odt && bytes.isEmpty()) {
        setError(error,
                 QStringLiteral("Cannot write %1: the document could not be packed as OpenDocument text.")
                     .arg(printablePath(path)));
        failed = true;
        return false;
    }
    if (!stage(path, bytes, error)) {
        failed = true;
        return false;
    }
    return true;
}

bool SaveBatch::add(const WorksheetDocument &document, const QString &path, QString *error)
{
    return d->addDocument(document, path, error, Layout::InACopy);
}

bool SaveBatch::addUsingUp(WorksheetDocument &document, const QString &path, QString *error)
{
    return d->addDocument(document, path, error, Layout::InPlace);
}

bool SaveBatch::addBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    if (d->failed || d->committed || !checkTarget(path, error) || !d->stage(path, bytes, error)) {
        d->failed = true;
        return false;
    }
    return true;
}

bool SaveBatch::commit(QString *error)
{
    if (d->failed || d->committed) {
        setError(error, QStringLiteral("Nothing to save."));
        return false;
    }
    d->committed = true;
    std::vector<StagedFile> &files = d->files;
    std::size_t placed = 0;
    QString failure;
    for (; placed < files.size(); ++placed) {
        StagedFile &file = files[placed];
        // The last file has nothing after it that could fail: its old content need not be kept.
        const bool last = placed + 1 == files.size();
        if (!last && QFileInfo::exists(file.target) && !d->keepOldFile(file, &failure))
            break;
        if (!d->place(file, &failure))
            break;
    }
    if (placed == files.size()) {
        for (StagedFile &file : files) {
            if (pendingSyncs) {
                pendingSyncs->files.insert(file.target);
                pendingSyncs->folders.insert(QFileInfo(file.target).absolutePath());
            }
            file.discard();
        }
        return true;
    }
    d->rollBack(placed, &failure);
    d->failed = true;
    setError(error, failure);
    return false;
}

bool SaveBatch::untouched() const
{
    return d->untouched;
}

namespace {

// Waits for a file or folder to reach the disk; 0 or the error number. A file gone since (a
// later save replaced or someone removed it) has nothing left to wait for.
int syncPath(const QString &path, bool folder)
{
#ifdef Q_OS_UNIX
    const int handle =
        ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : 0));
    if (handle < 0)
        return errno == ENOENT ? 0 : errno;
    int code = 0;
    // EINVAL: a file system (or a special file) that has nothing to sync.
    if (::fsync(handle) != 0 && errno != EINVAL)
        code = errno;
    ::close(handle);
    return code;
#else
    Q_UNUSED(path);
    Q_UNUSED(folder);
    return 0;
#endif
}

} // namespace

struct DeferredSyncs::Private
{
    PendingSyncs pending;
    PendingSyncs *outer = nullptr;
};

DeferredSyncs::DeferredSyncs() : d(std::make_unique<Private>())
{
    d->outer = pendingSyncs;
    pendingSyncs = &d->pending;
}

DeferredSyncs::~DeferredSyncs()
{
    finish();
    pendingSyncs = d->outer;
}

bool DeferredSyncs::finish(QString *error)
{
    QString failure;
    const auto wait = [&](const QSet<QString> &paths, bool folders) {
        QStringList sorted(paths.cbegin(), paths.cend());
        sorted.sort(); // the first failure named is the same from run to run
        for (const QString &path : sorted) {
            const int code = syncPath(path, folders);
            if (code != 0 && failure.isEmpty())
                failure = syncFailure(path, code);
        }
    };
    // The files first, then the names that lead to them.
    wait(d->pending.files, false);
    wait(d->pending.folders, true);
    d->pending = PendingSyncs();
    if (failure.isEmpty())
        return true;
    setError(error, failure);
    return false;
}

int DeferredSyncs::waiting() const
{
    return int(d->pending.files.size());
}

void setFixedTimestamp(const QDateTime &time)
{
    fixedTimestamp() = time;
}

QString plainText(const WorksheetDocument &document)
{
    QStringList lines;
    const QTextDocument *text = document.textDocument();
    QTextBlock block = text->begin();
    while (block.isValid()) {
        const QList<int> stops = WorksheetDocument::tabStopsTwips(block.blockFormat());
        if (stops.isEmpty()) {
            lines << WorksheetDocument::readableText(block);
            block = block.next();
            continue;
        }
        QStringList table;
        for (; block.isValid() && WorksheetDocument::tabStopsTwips(block.blockFormat()) == stops;
             block = block.next())
            table << WorksheetDocument::readableText(block);
        lines << spacedOut(table, stops);
    }
    return lines.join(QLatin1Char('\n'));
}

Format formatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf"))
        return Format::Rtf;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    if (suffix == QLatin1String("txt"))
        return Format::Text;
    if (suffix == QLatin1String("odt"))
        return Format::Odt;
    return Format::Unknown;
}

QString answerKeyFileName(const QString &worksheetPath)
{
    static const QString answerKey = QStringLiteral("(Answer Key)");
    // "QUIZ.RTF" keeps the spelling its user gave the extension: "QUIZ(Answer Key).RTF".
    if (worksheetPath.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        return worksheetPath.left(worksheetPath.size() - 4) + answerKey + worksheetPath.right(4);
    // Only the file's own name loses its extension: "my.files/Quiz" has none to lose, and cutting
    // four characters blindly could reach into the folder's name.
    const QFileInfo info(worksheetPath);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || info.completeBaseName().isEmpty())
        return worksheetPath + answerKey + QStringLiteral(".rtf");
    return worksheetPath.left(worksheetPath.size() - suffix.size() - 1) + answerKey + QLatin1Char('.') +
           suffix;
}

QString printablePath(const QString &path)
{
    const auto unprintable = [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
        // Marks that turn the text's direction would make the rest of the line read backwards.
        const char16_t code = c.unicode();
        return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
               (code >= 0x2066 && code <= 0x2069);
    };
    if (std::none_of(path.begin(), path.end(), unprintable))
        return path;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        switch (c.unicode()) {
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        case u'\t':
            quoted += QStringLiteral("\\t");
            break;
        case u'"':
        case u'\\':
            quoted += QLatin1Char('\\') + c;
            break;
        default:
            if (unprintable(c))
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

bool canSaveTo(const QString &path, QString *error)
{
    return knownFormat(path, error) && checkTarget(path, error);
}

bool save(const WorksheetDocument &document, const QString &path, QString *error)
{
    SaveBatch batch;
    return batch.add(document, path, error) && batch.commit(error);
}

bool saveBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    SaveBatch batch;
    return batch.addBytes(bytes, path, error) && batch.commit(error);
}

bool savePair(const WorksheetDocument &worksheet, const QString &path, const WorksheetDocument &answerKey,
              const QString &answerKeyPath, QString *error)
{
    // Both targets are looked at before either file is made.
    if (!canSaveTo(path, error) || !canSaveTo(answerKeyPath, error))
        return false;
    SaveBatch batch;
    return batch.add(worksheet, path, error) && batch.add(answerKey, answerKeyPath, error) &&
           batch.commit(error);
}

bool writeBytes(QFile &file, const QByteArray &bytes, QString *error)
{
    return writeAll(file, bytes, file.fileName(), error);
}

namespace {

bool loadAs(Format format, WorksheetDocument &document, const QString &path, QString *error,
            int *picturesLost)
{
    const RtfReadLimits limits;
    RegularFile::Failure failure;
    const std::optional<QByteArray> bytes = RegularFile::read(path, limits.maxFileBytes, &failure);
    if (!bytes) {
        switch (failure.kind) {
        case RegularFile::Failure::Kind::NotAFile:
            setError(error, QStringLiteral("Cannot open %1: it is %2, not a file.")
                                .arg(printablePath(path), failure.detail));
            break;
        case RegularFile::Failure::Kind::TooLarge:
            setError(
                error,
                QStringLiteral("Cannot open %1: the file is too large to open (%2; the limit is %3).")
                    .arg(printablePath(path), failure.detail, RtfReadLimits::sizeText(limits.maxFileBytes)));
            break;
        default:
            setError(error, QStringLiteral("Cannot open %1: %2").arg(printablePath(path), failure.detail));
            break;
        }
        return false;
    }
    QString reason;
    RtfReadNotes notes;
    const bool read = format == Format::Odt ? OdtReader::read(*bytes, document, &reason, limits, &notes)
                                            : RtfReader::read(*bytes, document, &reason, limits, &notes);
    if (!read) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(printablePath(path), reason));
        return false;
    }
    document.textDocument()->setModified(false);
    if (picturesLost)
        *picturesLost = notes.picturesLost;
    return true;
}

} // namespace

bool loadRtf(WorksheetDocument &document, const QString &path, QString *error, int *picturesLost)
{
    return loadAs(Format::Rtf, document, path, error, picturesLost);
}

bool load(WorksheetDocument &document, const QString &path, QString *error, int *picturesLost)
{
    return loadAs(formatForPath(path) == Format::Odt ? Format::Odt : Format::Rtf, document, path, error,
                  picturesLost);
}

} // namespace DocumentFiles
