/*
 * Reads a user-chosen file whole, within a byte limit and only when it is a regular file.
 * specialKind asks std::filesystem::status, which follows links, and names any other kind in a
 * teacher's words. read runs that check first. On Unix it then opens without blocking and checks
 * again with fstat on the opened descriptor, before handing the descriptor to QFile. It then
 * refuses a file whose reported size is over the limit, and reads in chunks to at most one byte
 * past the limit, so a file that reports a false size is still caught.
 */
#include "regularfile.h"

#include "rtfreader.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

// The error goes into `code` instead of being thrown. A missing path reports not_found and falls
// to the default, so it gives the same empty string as a regular file.
QString specialKind(const QString &path)
{
    std::error_code code;
    const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), code);
    switch (status.type()) {
    case std::filesystem::file_type::directory:
        return QStringLiteral("a folder");
    case std::filesystem::file_type::fifo:
        return QStringLiteral("a pipe");
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
        return QStringLiteral("a device");
    case std::filesystem::file_type::socket:
        return QStringLiteral("a socket");
    case std::filesystem::file_type::unknown:
        return QStringLiteral("a special file");
    default:
        return QString();
    }
}

std::optional<QByteArray> read(const QString &path, qint64 maxBytes, Failure *failure)
{
    // Fills `failure` only when the caller passed one, and always yields nullopt, so each failure
    // below is a single return.
    const auto fail = [failure](Failure::Kind kind, const QString &detail) -> std::optional<QByteArray> {
        if (failure)
            *failure = Failure{kind, detail};
        return std::nullopt;
    };
    // Checked before opening: opening a pipe would wait for a writer, and a device never ends.
    if (const QString kind = specialKind(path); !kind.isEmpty())
        return fail(Failure::Kind::NotAFile, kind);

    QFile file(path);
#ifdef Q_OS_UNIX
    // Something else may stand at the path by the time it is opened: opened without waiting,
    // and checked again on what was opened.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // errno is read straight after the failed open, before any other call can change it.
    if (descriptor < 0)
        return fail(Failure::Kind::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat opened = {};
    // If fstat itself fails, `opened` stays zeroed. S_ISREG is then false and none of the other
    // tests match, so the answer is "a special file".
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        return fail(Failure::Kind::NotAFile, S_ISFIFO(opened.st_mode)  ? QStringLiteral("a pipe")
                                             : S_ISDIR(opened.st_mode) ? QStringLiteral("a folder")
                                             : S_ISCHR(opened.st_mode) || S_ISBLK(opened.st_mode)
                                                 ? QStringLiteral("a device")
                                                 : QStringLiteral("a special file"));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns the descriptor once opened and closes it with itself.
    // Only a failed open leaves the descriptor to be closed by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return fail(Failure::Kind::CannotOpen, file.errorString());
    }
#else
    // Without the descriptor re-check, this branch relies only on the specialKind test above.
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failure::Kind::CannotOpen, file.errorString());
#endif
    // Refused before reading, so a huge file costs no memory.
    if (file.size() > maxBytes)
        return fail(Failure::Kind::TooLarge, RtfReadLimits::sizeText(file.size()));
    // The size a file reports is no promise: never more than one byte beyond the limit is read.
    QByteArray bytes;
    // One byte beyond the smaller of the size and the limit, so the usual case needs no growth. A
    // file that reports size 0 still reserves 1 byte, and the loop grows the buffer as needed.
    bytes.reserve(qsizetype(std::min<qint64>(file.size(), maxBytes) + 1));
    constexpr qint64 chunk = qint64(1) << 20;
    // Each pass asks for at most 1 MiB and never past maxBytes + 1. With maxBytes 3 MiB and a file
    // still growing, three passes read 1 MiB each. The fourth then wants 1 byte; if that byte
    // arrives, the size is 3 MiB + 1 and the loop stops.
    while (bytes.size() <= maxBytes) {
        const qsizetype before = bytes.size();
        const qint64 wanted = std::min<qint64>(chunk, maxBytes + 1 - before);
        bytes.resize(before + qsizetype(wanted));
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0)
            return fail(Failure::Kind::CannotRead, file.errorString());
        // Trims the buffer back to what was actually read. Zero bytes means end of file.
        bytes.resize(before + qsizetype(got));
        if (got == 0)
            break;
    }
    // Only the extra byte past the limit can make this true.
    if (bytes.size() > maxBytes)
        return fail(Failure::Kind::TooLarge,
                    QStringLiteral("more than %1").arg(RtfReadLimits::sizeText(maxBytes)));
    return bytes;
}

} // namespace RegularFile
