#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One riddle of the riddle file: the question and the punchline the student decodes.
struct Riddle
{
    QString riddle;
    QString punchline;

    bool operator==(const Riddle &other) const
    {
        return riddle == other.riddle && punchline == other.punchline;
    }
};

// What reading the riddle file gave. The riddles are always usable as they are: when the
// file cannot be read they are empty (the teacher can still type a riddle of their own), and
// a damaged file gives every complete pair it holds.
struct RiddleCollection
{
    QVector<Riddle> riddles;
    // Why the file could not be read at all; empty when it could.
    QString error;
    // Things the reader repaired or left out, for the teacher or a log: one sentence each.
    QStringList warnings;

    bool readable() const { return error.isEmpty(); }
};

// The riddle file "Riddles.dat": plain text, a riddle line followed by its punchline line, pair
// after pair, in browsing order. Line ends may be CR LF, LF or CR.
//
// Text is read as UTF-8 when it is valid UTF-8, otherwise as the Windows single-byte code page
// (Windows-1252), in which such files are usually written. A byte-order mark is skipped.
// Lines are trimmed; blank lines are skipped, so a stray empty line never shifts every later
// punchline onto the wrong riddle. Tabs and other control characters become spaces. A riddle
// line left without a punchline at the end of the file is left out, with a warning.
namespace RiddleFile {

RiddleCollection read(const QString &path);
// The same rules applied to the file's bytes; name is used in the messages.
RiddleCollection parse(const QByteArray &bytes, const QString &name = QStringLiteral("Riddles.dat"));

// Bytes to text by the rule above.
QString decode(const QByteArray &bytes);

} // namespace RiddleFile
