#pragma once

#include "rtfreader.h"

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
// after pair, in browsing order. It is read by the rules of the program's data files (see
// datafile.h): any line ends, a regular file only, a bounded amount, text only, UTF-8 or the
// Windows single-byte code page; a file that breaks them cannot be read at all.
//
// Lines are trimmed; blank lines are skipped, so a stray empty line never shifts every later
// punchline onto the wrong riddle. Tabs and other control characters become spaces. A riddle
// line left without a punchline at the end of the file is left out, with a warning; so is a
// riddle too long for one worksheet (with room for the sheet's top), with a warning that names
// its line.
namespace RiddleFile {

RiddleCollection read(const QString &path);
// The same rules applied to the file's bytes; name is used in the messages, the limits are the
// worksheet's (the RTF reader's own by default).
RiddleCollection parse(const QByteArray &bytes, const QString &name = QStringLiteral("Riddles.dat"),
                       const RtfReadLimits &limits = RtfReadLimits());

} // namespace RiddleFile
