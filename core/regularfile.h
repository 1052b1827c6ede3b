#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// Reading a whole file that the user chose or put in a data folder. Whatever stands at the path
// (a pipe that waits for a writer, a device that never ends, a file that grows while it is read)
// costs at most a bounded amount of time and memory: only regular files are read, also through
// links, and never more than the caller's limit.
namespace RegularFile {

// What stands at a path that is not a regular file, in a teacher's words: "a folder", "a pipe",
// "a device", "a socket", "a special file". Empty for a regular file and for nothing at all.
// Links count as what they lead to.
QString specialKind(const QString &path);

// Why read() gave nothing; each caller words it for its own message.
struct Failure
{
    enum class Kind
    {
        None,
        NotAFile,   // detail: specialKind()'s words
        CannotOpen, // detail: the system's reason ("No such file or directory")
        TooLarge,   // detail: the size, as RtfReadLimits::sizeText() or "more than ..."
        CannotRead, // detail: the system's reason
    };
    Kind kind = Kind::None;
    QString detail;
};

// The file's bytes, at most `maxBytes` of them. A pipe is refused without waiting for a
// writer, also when one takes a regular file's place between the check and the opening. A file
// larger than the limit is refused before reading; one that claims less than it holds (files
// under /proc, a file still growing) is read to one byte past the limit and then refused.
std::optional<QByteArray> read(const QString &path, qint64 maxBytes, Failure *failure = nullptr);

} // namespace RegularFile
