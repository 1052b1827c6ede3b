#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The plain text files the program reads its own data from: the picture files of the graphs
// folder and the riddle file. Teachers edit them with whatever editor is at hand and copy them
// between systems, so the reader takes every usual line end and encoding; and since a file of
// the data folder can be anything (a link to a device, a pipe, a huge file, a program's
// output), it reads only regular files, and only a bounded amount of them.
namespace DataFile {

// The shipped files are a few kilobytes. Far above that, and far below what would stall the
// program or fill its memory.
constexpr qint64 maxBytes = qint64(4) << 20;
constexpr qsizetype maxLines = 100'000;

// Why a file, or one of its lines, cannot be used.
struct Problem
{
    // Counted from 1 as an editor counts; 0 when it concerns the file as a whole.
    qsizetype line = 0;
    // In a teacher's words, without the file's name: "it is a pipe, not a file".
    QString reason;

    bool isNull() const { return reason.isEmpty(); }
    // "line 4: the point (20,3) lies off the grid, which runs from -16 to 16"; the reason
    // alone for the whole file.
    QString text() const;
};

// "Cat.dat, line 4: the point ..." or "Cat.dat: it is a pipe, not a file".
QString describe(const QString &name, const Problem &problem);

// A file's text, split into lines, or why it could not be read.
struct Text
{
    QStringList lines;
    Problem problem;

    bool ok() const { return problem.isNull(); }
};

// The file's bytes. Only a regular file is opened, also through a link; a pipe (which would
// wait for a writer), a device (which may never end), a folder or a link to nothing is refused
// before opening. More than maxBytes is refused without being read, also when the file grows
// while it is read or claims a size it does not have.
std::optional<QByteArray> readBytes(const QString &path, Problem *problem);

// readBytes(), then parse().
Text read(const QString &path);

// Plain text to lines. Line ends may be CR LF, LF or CR, mixed in one file (Unicode's line
// and paragraph separators end a line too); the line end after the last line does not start
// another, and a last line without one still counts. Vertical tabs and form feeds become
// spaces. A file with characters that plain text never has (NUL and the other control
// characters but tab, line ends, vertical tab and form feed; noncharacters; a DOS end-of-file
// mark is allowed at the very end) is refused as not a text file, as is one of more than
// maxLines lines.
Text parse(const QByteArray &bytes);

// Text is read as UTF-16 when it starts with a UTF-16 byte-order mark, as UTF-8 when it is
// valid UTF-8, otherwise as the Windows single-byte code page (Windows-1252), in which such
// files are usually written. One byte-order mark is skipped; a second is
// text (U+FEFF).
QString decode(const QByteArray &bytes);

// Lines by the rule of parse(), without its checks.
QStringList splitLines(const QString &text);

} // namespace DataFile
