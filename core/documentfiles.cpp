#include "documentfiles.h"

#include "printedpage.h"
#include "regularfile.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>
#ifdef Q_OS_UNIX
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
        return QStringLiteral("Cannot write %1: the disk is full.").arg(path);
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
}

// A target that is there already must be a file this program may replace: saving "over" a
// device, pipe or folder would put a regular file in its place.
bool checkTarget(const QString &path, QString *error)
{
    const QString kind = RegularFile::specialKind(path);
    if (!kind.isEmpty()) {
        setError(error, QStringLiteral("Cannot write %1: it is %2, not a file.").arg(path, kind));
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        setError(error, QStringLiteral("Cannot write %1: the file is read-only.").arg(path));
        return false;
    }
    return true;
}

// One file of a save: written beside its target under a temporary name, then renamed over it.
struct StagedFile
{
    QString target; // a link's own target: saving through a link replaces the file, not the link
    QString temporary;
    QString backup; // the old file, while a later file of the same save may still fail
};

QString siblingName(const QString &target, const char *kind)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(
        QStringLiteral(".~zephyra-%1-%2")
            .arg(QLatin1String(kind))
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

bool writeAll(QFile &file, const QByteArray &bytes, const QString &path, QString *error)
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
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        const int code = errno;
        setError(error, code == ENOSPC
                            ? writeFailure(path, file, code)
                            : QStringLiteral("Cannot write %1: %2").arg(path, qt_error_string(code)));
        return false;
    }
#endif
    return true;
}

bool stage(StagedFile &staged, const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    staged.target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    QFile file;
    for (int attempt = 0; attempt < 16; ++attempt) {
        file.setFileName(siblingName(staged.target, "new"));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(file.fileName())) {
            setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
            return false;
        }
    }
    if (!file.isOpen()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    staged.temporary = file.fileName();
    // A replaced file keeps who may read it.
    if (QFileInfo::exists(staged.target))
        file.setPermissions(QFile::permissions(staged.target));
    if (!writeAll(file, bytes, path, error)) {
        file.remove();
        staged.temporary.clear();
        return false;
    }
    file.close();
    return true;
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Puts staged files in place, all or none: a file whose successor cannot be put in place is put
// back as it was (the old file, or no file where there was none).
bool commit(std::vector<StagedFile> &files, const QStringList &paths, QString *error)
{
    std::size_t placed = 0;
    QString failure;
    for (; placed < files.size(); ++placed) {
        StagedFile &file = files[placed];
        std::error_code code;
        const bool last = placed + 1 == files.size();
        if (!last && QFileInfo::exists(file.target)) {
            // A second name for the old file keeps it whole until the whole save stands.
            file.backup = siblingName(file.target, "old");
            std::filesystem::create_hard_link(nativePath(file.target), nativePath(file.backup), code);
            if (code) {
                code.clear();
                std::filesystem::copy_file(nativePath(file.target), nativePath(file.backup), code);
            }
            if (code) {
                failure = QStringLiteral("Cannot write %1: %2")
                              .arg(paths[int(placed)], QString::fromLocal8Bit(code.message().c_str()));
                file.backup.clear();
                break;
            }
        }
        std::filesystem::rename(nativePath(file.temporary), nativePath(file.target), code);
        if (code) {
            failure = code.value() == ENOSPC
                          ? QStringLiteral("Cannot write %1: the disk is full.").arg(paths[int(placed)])
                          : QStringLiteral("Cannot write %1: %2")
                                .arg(paths[int(placed)], QString::fromLocal8Bit(code.message().c_str()));
            break;
        }
        file.temporary.clear();
    }
    if (placed == files.size()) {
        for (const StagedFile &file : files) {
            if (!file.backup.isEmpty())
                QFile::remove(file.backup);
        }
        return true;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        StagedFile &file = files[i];
        std::error_code code;
        if (i < placed) {
            if (file.backup.isEmpty())
                QFile::remove(file.target);
            else
                std::filesystem::rename(nativePath(file.backup), nativePath(file.target), code);
        } else if (!file.backup.isEmpty()) {
            QFile::remove(file.backup);
        }
        if (!file.temporary.isEmpty())
            QFile::remove(file.temporary);
    }
    setError(error, failure);
    return false;
}

bool writeFiles(const QStringList &paths, const QList<QByteArray> &contents, QString *error)
{
    for (const QString &path : paths) {
        if (!checkTarget(path, error))
            return false;
    }
    std::vector<StagedFile> files(std::size_t(paths.size()));
    for (int i = 0; i < paths.size(); ++i) {
        if (!stage(files[std::size_t(i)], paths[i], contents[i], error)) {
            for (const StagedFile &file : files) {
                if (!file.temporary.isEmpty())
                    QFile::remove(file.temporary);
            }
            return false;
        }
    }
    return commit(files, paths, error);
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFiles({path}, {bytes}, error);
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

QByteArray pdfBytes(const WorksheetDocument &document)
{
    // Printed into memory first, so that a failure never leaves half a PDF.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(document.pageLayout());
        writer.setResolution(300);
        std::unique_ptr<QTextDocument> copy(document.textDocument()->clone());
        // Laid out as the viewer prints: pages of the document's paper.
        PrintedPage::fitToPage(*copy, writer.pageLayout());
        PrintedPage::print(*copy, writer);
    }
    applyFixedTimestamp(pdf);
    return pdf;
}

QByteArray bytesFor(const WorksheetDocument &document, Format format)
{
    switch (format) {
    case Format::Text:
        return document.readableText().toUtf8();
    case Format::Pdf:
        return pdfBytes(document);
    case Format::Rtf:
        return RtfWriter::write(document);
    case Format::Unknown:
        break;
    }
    return QByteArray();
}

bool knownFormat(const QString &path, QString *error)
{
    if (formatForPath(path) != Format::Unknown)
        return true;
    setError(error, QStringLiteral("Unknown file type for %1 (use .rtf, .pdf or .txt).").arg(path));
    return false;
}
} // namespace

void setFixedTimestamp(const QDateTime &time)
{
    fixedTimestamp() = time;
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

bool save(const WorksheetDocument &document, const QString &path, QString *error)
{
    if (!knownFormat(path, error) || !checkTarget(path, error))
        return false;
    return writeAtomically(path, bytesFor(document, formatForPath(path)), error);
}

bool savePair(const WorksheetDocument &worksheet, const QString &path, const WorksheetDocument &answerKey,
              const QString &answerKeyPath, QString *error)
{
    if (!knownFormat(path, error) || !knownFormat(answerKeyPath, error) || !checkTarget(path, error) ||
        !checkTarget(answerKeyPath, error))
        return false;
    return writeFiles(
        {path, answerKeyPath},
        {bytesFor(worksheet, formatForPath(path)), bytesFor(answerKey, formatForPath(answerKeyPath))}, error);
}

bool writeBytes(QFile &file, const QByteArray &bytes, QString *error)
{
    return writeAll(file, bytes, file.fileName(), error);
}

bool loadRtf(WorksheetDocument &document, const QString &path, QString *error, int *picturesLost)
{
    const RtfReadLimits limits;
    RegularFile::Failure failure;
    const std::optional<QByteArray> bytes = RegularFile::read(path, limits.maxFileBytes, &failure);
    if (!bytes) {
        switch (failure.kind) {
        case RegularFile::Failure::Kind::NotAFile:
            setError(error,
                     QStringLiteral("Cannot open %1: it is %2, not a file.").arg(path, failure.detail));
            break;
        case RegularFile::Failure::Kind::TooLarge:
            setError(error,
                     QStringLiteral("Cannot open %1: the file is too large to open (%2; the limit is %3).")
                         .arg(path, failure.detail, RtfReadLimits::sizeText(limits.maxFileBytes)));
            break;
        default:
            setError(error, QStringLiteral("Cannot open %1: %2").arg(path, failure.detail));
            break;
        }
        return false;
    }
    QString reason;
    RtfReadNotes notes;
    if (!RtfReader::read(*bytes, document, &reason, limits, &notes)) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(path, reason));
        return false;
    }
    document.textDocument()->setModified(false);
    if (picturesLost)
        *picturesLost = notes.picturesLost;
    return true;
}

} // namespace DocumentFiles
