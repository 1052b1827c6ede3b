/*
 * Reads and writes the ZIP packages that hold OpenDocument text. directory() walks the end record
 * and the table of contents, checking every entry against the bounds of the bytes before any is
 * unpacked; unpacked() then gives one entry's bytes, checked against its stated size and CRC-32,
 * and readAll() does both for every entry with no size limit. write() goes the other way: each
 * entry stored uncompressed behind a local header, then the table of contents, then the end
 * record. Only packages without ZIP64 records or encryption, and with stored or deflated entries,
 * are read.
 */
#include "odtpackage.h"

#include "rtfreader.h"

#include <QDate>
#include <QTime>
#include <limits>
#include <zlib.h>

namespace OdtPackage {

namespace {

// The ZIP record signatures, and the fixed sizes of the end record, a table-of-contents entry and
// a local header before their variable-length names and extra fields.
constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 directorySignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr qsizetype endSize = 22;
constexpr qsizetype directoryEntrySize = 46;
constexpr qsizetype localHeaderSize = 30;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The caller has checked that `size` bytes stand at `at`.
quint32 readLe(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | uchar(bytes.at(at + i));
    return value;
}

// The reverse of readLe(): lowest byte first, and only the low `size` bytes of the value are
// written.
void appendLe(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

quint32 crcOf(const QByteArray &data)
{
    // crc32 with a null buffer returns zlib's initial value, which empty data keeps as its CRC.
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes at most 4 GB at a time.
    for (qsizetype at = 0; at < data.size();) {
        const qsizetype step = std::min<qsizetype>(data.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data.constData() + at), uInt(step));
        at += step;
    }
    return quint32(crc);
}

QString damaged(const QString &why)
{
    return QStringLiteral("The file is damaged: %1").arg(why);
}

// Exactly `size` bytes or nothing: a stream that would give more (a deflate bomb that claims a
// small size) stops at the claim.
std::optional<QByteArray> inflated(const char *raw, qsizetype rawSize, qsizetype size)
{
    // Both lengths must fit zlib's uInt counters, since a single inflate() call is made.
    if (rawSize > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max())
        return std::nullopt;
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream = {};
    // Negative window bits select raw deflate with no zlib header, as ZIP entries store it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw));
    stream.avail_in = uInt(rawSize);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // One Z_FINISH call into a buffer of exactly `size` bytes: a stream that needs more output
    // stops short of Z_STREAM_END, and one that ends early leaves total_out below `size`; either
    // is refused.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == uLong(size);
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::vector<Location>> directory(const QByteArray &zip, QString *error)
{
    const qsizetype total = zip.size();
    // The end record stands in the last 64 KB (its comment is at most that long).
    const qsizetype searchFrom = std::max<qsizetype>(0, total - endSize - 0xFFFF);
    qsizetype end = total - endSize;
    while (end >= searchFrom && readLe(zip, end, 4) != endSignature)
        --end;
    if (end < searchFrom) {
        setError(error, QStringLiteral("The file is not an OpenDocument text: it is not a ZIP package, or it "
                                       "was cut short."));
        return std::nullopt;
    }
    // 0xFFFF as the entry count or 0xFFFFFFFF as the table's offset means the real values are kept
    // in a ZIP64 record.
    const qsizetype count = readLe(zip, end + 10, 2);
    const qint64 directorySize = readLe(zip, end + 12, 4);
    const qint64 directoryStart = readLe(zip, end + 16, 4);
    if (directoryStart == 0xFFFFFFFF || count == 0xFFFF) {
        setError(error,
                 QStringLiteral("The file is packed as a ZIP64 package, which this program cannot read."));
        return std::nullopt;
    }
    // The table must end before the end record, which keeps every later read of it inside the
    // bytes.
    if (directoryStart + directorySize > end) {
        setError(error, damaged(QStringLiteral("its table of contents points outside the file (it may have "
                                               "been cut short).")));
        return std::nullopt;
    }
    const qsizetype directoryEnd = qsizetype(directoryStart + directorySize);
    std::vector<Location> entries;
    entries.reserve(std::size_t(count));
    qsizetype at = qsizetype(directoryStart);
    for (qsizetype i = 0; i < count; ++i) {
        // Each entry must fit in the table before its fixed fields are read, and again with its
        // name, extra field and comment before the name is read.
        if (at + directoryEntrySize > directoryEnd || readLe(zip, at, 4) != directorySignature) {
            setError(error, damaged(QStringLiteral("its table of contents is broken.")));
            return std::nullopt;
        }
        const quint32 flags = readLe(zip, at + 8, 2);
        Location entry;
        entry.method = quint16(readLe(zip, at + 10, 2));
        entry.crc = readLe(zip, at + 16, 4);
        entry.packedSize = readLe(zip, at + 20, 4);
        entry.size = readLe(zip, at + 24, 4);
        const qsizetype nameLength = readLe(zip, at + 28, 2);
        const qsizetype next =
            at + directoryEntrySize + nameLength + readLe(zip, at + 30, 2) + readLe(zip, at + 32, 2);
        const qsizetype local = readLe(zip, at + 42, 4);
        if (next > directoryEnd) {
            setError(error, damaged(QStringLiteral("its table of contents is broken.")));
            return std::nullopt;
        }
        entry.name = QString::fromUtf8(zip.constData() + at + directoryEntrySize, nameLength);
        at = next;
        // Bit 0 of the flags marks an encrypted entry.
        if (flags & 0x1) {
            setError(error, QStringLiteral("The file is protected by a password."));
            return std::nullopt;
        }
        if (entry.method != 0 && entry.method != 8) {
            setError(error,
                     QStringLiteral("The file is packed in a way this program cannot read (compression "
                                    "method %1 for \"%2\").")
                         .arg(entry.method)
                         .arg(entry.name));
            return std::nullopt;
        }
        // Every entry's data stands before the table of contents.
        if (local + localHeaderSize > qsizetype(directoryStart) || readLe(zip, local, 4) != localSignature) {
            setError(error,
                     damaged(QStringLiteral("the entry \"%1\" is not where its table of contents says.")
                                 .arg(entry.name)));
            return std::nullopt;
        }
        // Data starts after the local header's own name and extra field, whose lengths can differ
        // from the table's, so they are read from the local header itself.
        entry.start = local + localHeaderSize + readLe(zip, local + 26, 2) + readLe(zip, local + 28, 2);
        // Only the packed size is bounded here; the unpacked size is checked by unpacked() against
        // its limit and by inflated() against the stream.
        if (entry.start + entry.packedSize > qsizetype(directoryStart)) {
            setError(error, damaged(QStringLiteral("the entry \"%1\" runs past the end of its data (the file "
                                                   "may have been cut short).")
                                        .arg(entry.name)));
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<QByteArray> unpacked(const QByteArray &zip, const Location &entry, qint64 maxBytes,
                                   QString *error)
{
    // Checked before any byte is unpacked, so an entry that claims too much costs no inflation.
    if (entry.size > maxBytes) {
        setError(error, QStringLiteral("The file's part \"%1\" is too large to open (%2 unpacked; the limit "
                                       "is %3).")
                            .arg(entry.name, RtfReadLimits::sizeText(entry.size),
                                 RtfReadLimits::sizeText(maxBytes)));
        return std::nullopt;
    }
    // Bounds are checked again against the whole package, so negative or oversized fields in any
    // Location passed in are refused.
    if (entry.start < 0 || entry.packedSize < 0 || entry.start + entry.packedSize > zip.size()) {
        setError(error,
                 damaged(QStringLiteral("the entry \"%1\" runs past the end of the file.").arg(entry.name)));
        return std::nullopt;
    }
    std::optional<QByteArray> data;
    if (entry.method == 0) {
        // A stored entry must have equal packed and unpacked sizes; otherwise `data` stays empty
        // and the entry is reported damaged, as a wrong CRC is.
        if (entry.packedSize == entry.size)
            data = zip.mid(entry.start, entry.packedSize);
    } else if (entry.method == 8) {
        data = inflated(zip.constData() + entry.start, entry.packedSize, qsizetype(entry.size));
    }
    if (!data || crcOf(*data) != entry.crc) {
        setError(
            error,
            damaged(QStringLiteral("the entry \"%1\" does not unpack to what it claims.").arg(entry.name)));
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<Entry>> readAll(const QByteArray &zip)
{
    // No error text is asked for: a caller of readAll() learns only that the package could not be
    // read.
    const std::optional<std::vector<Location>> locations = directory(zip);
    if (!locations)
        return std::nullopt;
    std::vector<Entry> entries;
    for (const Location &location : *locations) {
        std::optional<QByteArray> data = unpacked(zip, location, std::numeric_limits<qint64>::max());
        if (!data)
            return std::nullopt;
        entries.push_back({location.name, std::move(*data)});
    }
    return entries;
}

// Every entry stored as it is: the pictures are PNG already, and "mimetype", which must come
// first, must be stored for readers that look for the type at a fixed place in the file.
QByteArray write(const std::vector<Entry> &entries, const QDateTime &written)
{
    // An invalid time means the clock now; a valid one is written in local time, as the DOS fields
    // carry no zone.
    const QDateTime local = written.isValid() ? written.toLocalTime() : QDateTime::currentDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    // Year minus 1980 goes in bits 9 and up, month in bits 5 to 8, day in bits 0 to 4; a year
    // before 1980, which the field cannot hold, becomes year offset 0, month 1, day 1.
    const quint32 dosDate =
        date.year() < 1980 ? (1 << 5) | 1 : ((date.year() - 1980) << 9) | (date.month() << 5) | date.day();
    // Two-second resolution: 14:30:59 packs hour 14 at bit 11, minute 30 at bit 5 and 59 / 2 = 29.
    const quint32 dosTime = (time.hour() << 11) | (time.minute() << 5) | (time.second() / 2);
    QByteArray out;
    QByteArray contents;
    for (const Entry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const quint32 crc = crcOf(entry.data);
        // Shared by both headers so an entry's table record and local header always agree; the
        // size is written twice because stored data has equal packed and unpacked sizes.
        const auto common = [&](QByteArray &header) {
            appendLe(header, 20, 2);     // version needed: 2.0
            appendLe(header, 0x0800, 2); // names in UTF-8
            appendLe(header, 0, 2);      // stored
            appendLe(header, dosTime, 2);
            appendLe(header, dosDate, 2);
            appendLe(header, crc, 4);
            appendLe(header, quint32(entry.data.size()), 4);
            appendLe(header, quint32(entry.data.size()), 4);
            appendLe(header, quint32(name.size()), 2);
            appendLe(header, 0, 2); // extra
        };
        appendLe(contents, 0x02014b50, 4);
        appendLe(contents, 20, 2); // made by
        common(contents);
        appendLe(contents, 0, 2); // comment
        appendLe(contents, 0, 2); // disk
        appendLe(contents, 0, 2); // internal attributes
        appendLe(contents, 0, 4); // external attributes
        // The offset of the entry's local header is out.size() before that header is appended,
        // which is why the table record is built first.
        appendLe(contents, quint32(out.size()), 4);
        contents += name;
        appendLe(out, 0x04034b50, 4);
        common(out);
        out += name;
        out += entry.data;
    }
    // The table of contents follows the last entry's data, where directory() requires it when the
    // package is read back.
    const quint32 directoryStart = quint32(out.size());
    out += contents;
    // End record: disk numbers 0, the entry count twice, the table's size and offset, then an
    // empty comment.
    appendLe(out, 0x06054b50, 4);
    appendLe(out, 0, 2);
    appendLe(out, 0, 2);
    appendLe(out, quint32(entries.size()), 2);
    appendLe(out, quint32(entries.size()), 2);
    appendLe(out, quint32(contents.size()), 4);
    appendLe(out, directoryStart, 4);
    appendLe(out, 0, 2);
    return out;
}

} // namespace OdtPackage
