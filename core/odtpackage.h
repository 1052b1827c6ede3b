#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The ZIP package of an OpenDocument file, as far as .odt files need it: reading the entries of a
// package (ours, Qt's or a word processor's) and writing one with every entry stored. A package
// read from disk is outside input: every offset and size is checked against the bytes at hand,
// and no entry is unpacked to more than the caller allows.
namespace OdtPackage {

struct Entry
{
    QString name;
    QByteArray data;
};

// Where an entry's bytes stand in the package, as its directory and local header say.
struct Location
{
    QString name;
    quint16 method = 0; // 0 stored, 8 deflated
    quint32 crc = 0;
    qsizetype start = 0; // of the packed bytes
    qsizetype packedSize = 0;
    qint64 size = 0; // unpacked, as the directory claims
};

// The entries a package's central directory lists, in its order; nothing (and `error` says why)
// when the directory or a local header is damaged, points outside the package, or names an
// entry packed in a way this reader cannot unpack (encrypted, or neither stored nor deflated).
std::optional<std::vector<Location>> directory(const QByteArray &zip, QString *error = nullptr);

// One entry's bytes, unpacked and checked against its CRC. An entry that claims more than
// `maxBytes` is refused before anything is unpacked, one that unpacks to more or less than it
// claims (a deflate bomb, damaged data) when its claimed size is reached.
std::optional<QByteArray> unpacked(const QByteArray &zip, const Location &entry, qint64 maxBytes,
                                   QString *error = nullptr);

// Every entry, unpacked; for packages this program made itself.
std::optional<std::vector<Entry>> readAll(const QByteArray &zip);

// A package of `entries`, in their order, every one stored, dated `written`.
QByteArray write(const std::vector<Entry> &entries, const QDateTime &written);

} // namespace OdtPackage
