#pragma once

// A disk that fills up, for a test program: include in one source file of it only (it defines
// the program's write()).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A disk that fills up, for the files of one folder: while a FullDisk lives, writes into them
// succeed until its bytes are spent, then fail as on a full disk (a short write, then ENOSPC).
// It needs no privileges and no file system of its own: the write() below stands in for the C
// library's in this program, Qt's file writes included (the program's own definition comes
// before the libraries' it loads), and hands every other write straight to the kernel.
std::atomic<bool> diskFills{false};
std::atomic<qint64> diskBytesLeft{0};
QByteArray diskFolder; // set only while diskFills is false

bool onTheFullDisk(int handle)
{
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(handle);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 && QByteArray(target, int(length)).startsWith(diskFolder);
}

class FullDisk
{
public:
    FullDisk(const QString &folder, qint64 bytes)
    {
        diskFolder = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
        diskBytesLeft = bytes;
        diskFills = true;
    }
    ~FullDisk() { diskFills = false; }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
};

} // namespace

extern "C" ssize_t write(int handle, const void *data, size_t size)
{
    if (diskFills && size > 0 && onTheFullDisk(handle)) {
        const qint64 left = diskBytesLeft;
        if (left <= 0) {
            errno = ENOSPC;
            return -1;
        }
        size = std::min(size, size_t(left));
        diskBytesLeft -= qint64(size);
    }
    return ::syscall(SYS_write, handle, data, size);
}
