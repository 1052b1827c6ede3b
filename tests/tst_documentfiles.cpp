/*
 * Tests the program's document file layer: saving and loading RTF, OpenDocument text, plain text
 * and PDF, naming the answer key, the convert command with its answer-key check, and the batch
 * save that either writes every file or changes none. Most tests build a WorksheetDocument, or
 * generate a worksheet and its key through the generate command, write it into the object's shared
 * folder m_dir or a per-test QTemporaryDir, then read the bytes back or reopen them and compare
 * with firstDifference or openDocumentDifference. The helpers in the anonymous namespace build ZIP
 * packages by hand and patch their header fields, so that load can be fed damaged packages. They
 * also make FIFOs, symbolic links and a per-thread seccomp filter, to reach the file kinds and
 * file systems the save code meets. registerAllActivities has to run before any test generates a
 * worksheet.
 */
#include "activities.h"
#include "commands.h"
#include "documentfiles.h"
#include "filetestsupport.h"
#include "generatetestsupport.h"
#include "odtpackage.h"
#include "printedpage.h"
#include "rtftestsupport.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QtTest>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace RtfTestSupport;

using FileTestSupport::folderContents;
using FileTestSupport::readAll;

namespace {

// Returns false if the file cannot be opened or fewer bytes than asked were written; QFile's
// WriteOnly mode truncates a file that is already there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes a named pipe readable and writable by the owner only; fails when anything already stands
// at the path, since mkfifo does not replace it.
bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Uses lstat, so a symbolic link that leads to a pipe is not itself reported as a pipe; callers
// pass the pipe's own path to prove it was not replaced.
bool isFifo(const QString &path)
{
    // Zero-initialised; the mode is read only after lstat has succeeded, thanks to the
    // short-circuiting &&.
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A picture whose PNG data is damaged inside (the checksum of its pixel data is wrong): the
// image library can only give up on it.
QByteArray damagedPictureRtf()
{
    // An 8 x 8 sample picture encoded as PNG, so the image has a single small IDAT chunk to
    // damage.
    QByteArray png = encoded(samplePicture(8, 8, 3), "png");
    const qsizetype idat = png.indexOf("IDAT");
    // Six bytes past the start of the chunk type lies past the four type bytes and the two-byte
    // zlib header, so the XOR changes compressed pixel data while the chunk's stored CRC stays as
    // it was; the hex of the damaged PNG then sits between the words "before" and "after".
    png[idat + 6] = char(png[idat + 6] ^ 0x5A);
    return "{\\rtf1 before{\\pict\\pngblip " + png.toHex() + "}after}";
}

// The first page's MediaBox in whole points: "612x792".
QString mediaBox(const QByteArray &pdf)
{
    // Static so the pattern is compiled once; it accepts only a box whose origin is 0 0 and
    // captures its width and height, which may carry decimals.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    // Latin-1 turns every byte of the PDF into one character, so binary streams in the file cannot
    // make the search fail.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    // Each side is rounded to whole points, e.g. an A4 box of 595.28 by 841.89 gives "595x842"; no
    // match gives an empty string, which no test's expected box equals.
    return match.hasMatch() ? QStringLiteral("%1x%2")
                                  .arg(qRound(match.captured(1).toDouble()))
                                  .arg(qRound(match.captured(2).toDouble()))
                            : QString();
}

// A one-line worksheet laid out on the given page and written as RTF, used as convert input whose
// page the RTF names.
QByteArray rtfOnPage(const QPageLayout &page)
{
    WorksheetDocument document;
    document.setPageLayout(page);
    document.appendText(QStringLiteral("1) x + 2 = 5"));
    return RtfWriter::write(document);
}

// Lists names that start with a dot, including pipes and other system entries, but not "." and
// "..", so leftovers of a save in progress show up.
QStringList hiddenNames(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// On the heap so callers can hand over a fresh document in one expression; where a caller passes
// *documentWithText(...) straight to a call, the document is destroyed when that statement ends.
std::unique_ptr<WorksheetDocument> documentWithText(const QString &text)
{
    auto document = std::make_unique<WorksheetDocument>();
    document->setText(text);
    return document;
}

// From here on, in the calling thread only, opening a file with O_TMPFILE fails as it does on a
// file system that has no anonymous files (EOPNOTSUPP). The rest of the process is unaffected.
bool refuseAnonymousFilesInThisThread()
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The byte offset of the low 32 bits of a 64-bit syscall argument: the first four bytes on a
    // little-endian machine, the last four on a big-endian one.
    constexpr unsigned lowHalf = 0;
#else
    constexpr unsigned lowHalf = 4;
#endif
    // On Linux the O_TMPFILE value includes O_DIRECTORY, so testing the whole value would also
    // catch plain directory opens; only the bit O_TMPFILE adds is tested.
    constexpr unsigned tmpfileBit = unsigned(O_TMPFILE & ~O_DIRECTORY);
    // Byte offset in seccomp_data of an argument's low word: the flags are argument 2 of openat
    // (after the directory and the path) and argument 1 of open.
    const auto flagsOf = [](unsigned argument) {
        return unsigned(offsetof(seccomp_data, args) + argument * sizeof(__u64) + lowHalf);
    };
    // Trace of the jumps: after loading the syscall number, openat loads its flags and goes to the
    // refusal if the bit is set, else to the allow; open does the same; any other call falls
    // through to allow. Where there is no open syscall, the three placeholders keep the
    // instruction count, so the jump offsets counted from openat's test still land on the last two
    // returns.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2), // openat: look at its flags
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsOf(2)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 3, 4), // refuse or allow
#ifdef __NR_open
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 3), // open: look at its flags, or allow
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsOf(1)),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfileBit, 0, 1), // refuse or allow
#else
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#endif
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The instruction count comes from the array, so it stays right when the filter changes.
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // PR_SET_NO_NEW_PRIVS has to be set first, or an unprivileged process may not install a
    // filter; a filter set this way binds the calling thread and cannot be removed, which is why
    // the caller runs it in a thread of its own.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The CRC-32 of ZIP entries, for packages a test makes by hand.
quint32 zipCrc(const QByteArray &data)
{
    // The reflected CRC-32 ZIP uses: start with all bits set, polynomial 0xEDB88320, invert at the
    // end; the nine ASCII digits "123456789" give 0xCBF43926.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : data) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// Appends the lowest `size` bytes of value, least significant first: putLe(out, 0x0201, 2) appends
// 0x01 then 0x02.
void putLe(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Overwrites `size` bytes in place, least significant first, at offset `at`; at + size must lie
// inside bytes.
void setLe(QByteArray &bytes, qsizetype at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// One entry of a hand-made package: its bytes as packed, and what its headers claim.
struct PackedEntry
{
    // The file name as written into both the local header and the central directory record.
    QByteArray name;
    // The entry's data exactly as it sits in the archive, compressed or not.
    QByteArray packed;
    // ZIP compression method: 0 for stored, 8 for deflate.
    quint16 method = 0;
    // CRC-32 of the unpacked data, not of the packed bytes.
    quint32 crc = 0;
    // The unpacked size the headers claim, which a test may set apart from the real one.
    quint32 size = 0;
};

// A stored entry: packed bytes equal the data and the claimed size is true.
PackedEntry stored(const QByteArray &name, const QByteArray &data)
{
    return {name, data, 0, zipCrc(data), quint32(data.size())};
}

// Raw deflate, as ZIP keeps it: qCompress's zlib stream without its length, header and checksum.
PackedEntry deflated(const QByteArray &name, const QByteArray &data, quint32 claimedSize)
{
    // qCompress puts a 4-byte big-endian length before a zlib stream of a 2-byte header, raw
    // deflate and a 4-byte Adler-32; keeping size - 10 bytes from offset 6 leaves only the raw
    // deflate, while claimedSize lets a test lie about the unpacked size.
    const QByteArray zlib = qCompress(data, 9);
    return {name, zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4), 8, zipCrc(data), claimedSize};
}

// Writes each entry as a local header, its name and its packed bytes, gathers the matching central
// directory records on the side, then appends that directory and the end record; there are no
// extra fields, data descriptors or comment.
QByteArray zipOf(const std::vector<PackedEntry> &entries)
{
    QByteArray out;
    QByteArray directory;
    for (const PackedEntry &entry : entries) {
        // The fields both header kinds share, from "version needed" on; the central record puts
        // its own "version made by" before them.
        const auto common = [&](QByteArray &header) {
            // Version 2.0 needed; zero flags mean no data descriptor, no encryption and no UTF-8
            // mark on the name.
            putLe(header, 20, 2);
            putLe(header, 0, 2);
            putLe(header, entry.method, 2);
            putLe(header, 0, 4); // time and date
            putLe(header, entry.crc, 4);
            putLe(header, quint32(entry.packed.size()), 4);
            putLe(header, entry.size, 4);
            putLe(header, quint32(entry.name.size()), 2);
            putLe(header, 0, 2);
        };
        // Central directory record signature, then "version made by".
        putLe(directory, 0x02014b50, 4);
        putLe(directory, 20, 2);
        common(directory);
        putLe(directory, 0, 2 + 2 + 2 + 4);
        // out.size() is taken before this entry's local header is appended, so it is that header's
        // offset.
        putLe(directory, quint32(out.size()), 4);
        directory += entry.name;
        // Local file header signature; the name follows the fixed 30 bytes, then the data.
        putLe(out, 0x04034b50, 4);
        common(out);
        out += entry.name + entry.packed;
    }
    // Everything appended so far is local entries, so the directory starts here.
    const quint32 start = quint32(out.size());
    out += directory;
    // End of central directory: signature, the two disk numbers as one zero word, entry counts on
    // this disk and in all, directory size and offset, and a zero comment length.
    putLe(out, 0x06054b50, 4);
    putLe(out, 0, 4);
    putLe(out, quint32(entries.size()), 2);
    putLe(out, quint32(entries.size()), 2);
    putLe(out, quint32(directory.size()), 4);
    putLe(out, start, 4);
    putLe(out, 0, 2);
    return out;
}

// Where the central directory's record of `name` starts in a package.
qsizetype directoryRecord(const QByteArray &zip, const QByteArray &name)
{
    // Walks the central directory signatures; the name length is at offset 28 of a record (4
    // signature + 2 + 2 + 2 + 2 + 4 time and date + 4 CRC + 4 + 4 sizes) and the name at 46, after
    // the length fields, disk number and attributes; returns the first record whose name matches,
    // -1 if none.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const int length = uchar(zip[at + 28]) | (uchar(zip[at + 29]) << 8);
        if (zip.mid(at + 46, length) == name)
            return at;
    }
    return -1;
}

// The first difference an .odt made of `expected` and read back shows, or nothing: the text,
// every position's character attributes (a picture's: its size and pixels), and every
// paragraph's alignment, tab stops and keeping with the next.
QString openDocumentDifference(const WorksheetDocument &expected, const WorksheetDocument &actual)
{
    // The text is compared first so that every later position refers to the same character in both
    // documents.
    if (expected.text() != actual.text())
        return QStringLiteral("text differs:\n  expected %1\n  actual   %2")
            .arg(expected.text(), actual.text());
    // One pass over positions: a picture is judged by its presence, shown size and pixels, any
    // other character by its attributes and its paragraph's alignment, tab stops and keeping.
    for (int position = 0; position < expected.length(); ++position) {
        if (expected.isPictureAt(position) != actual.isPictureAt(position))
            return QStringLiteral("picture presence at %1").arg(position);
        if (expected.isPictureAt(position)) {
            const QSizeF a = expected.pictureShownTwipsAt(position);
            const QSizeF b = actual.pictureShownTwipsAt(position);
            // A difference of up to one twip in either side is accepted.
            if (std::abs(a.width() - b.width()) > 1 || std::abs(a.height() - b.height()) > 1)
                return QStringLiteral("picture size at %1: %2 x %3 != %4 x %5")
                    .arg(position)
                    .arg(a.width())
                    .arg(a.height())
                    .arg(b.width())
                    .arg(b.height());
            // Pixels are compared through RtfTestSupport's comparable form of each picture.
            if (comparable(expected.pictureAt(position)) != comparable(actual.pictureAt(position)))
                return QStringLiteral("picture pixels at %1").arg(position);
            // A picture's position skips the character and paragraph checks below.
            continue;
        }
        const CharAttributes a = expected.attributesAt(position);
        const CharAttributes b = actual.attributesAt(position);
        if (a != b)
            return QStringLiteral("attributes at %1: %2 != %3").arg(position).arg(describe(a), describe(b));
        if (expected.alignmentAt(position) != actual.alignmentAt(position))
            return QStringLiteral("alignment at %1").arg(position);
        if (expected.tabStopsAt(position) != actual.tabStopsAt(position))
            return QStringLiteral("tab stops at %1").arg(position);
        if (expected.keepsWithNextAt(position) != actual.keepsWithNextAt(position))
            return QStringLiteral("keeping with the next at %1").arg(position);
    }
    // An empty string is what callers take as "no difference".
    return QString();
}

} // namespace

// One test object; Qt Test calls the private slots in the order declared, each *_data slot filling
// the rows of the test of the same name.
class DocumentFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerKeyFileName_data();
    void answerKeyFileName();
    void savesAndOpensRtf();
    void savesOpenDocumentPackages_data();
    void savesOpenDocumentPackages();
    void opensTheOpenDocumentItSaves_data();
    void opensTheOpenDocumentItSaves();
    void refusedOpenDocumentLeavesDocumentAsItWas_data();
    void refusedOpenDocumentLeavesDocumentAsItWas();
    void convertChecksAnOpenDocumentPair_data();
    void convertChecksAnOpenDocumentPair();
    void textFilesSpaceTabsToTheStops_data();
    void textFilesSpaceTabsToTheStops();
    void textFilesKeepTheColumnsOfABlock();
    void saveReplacesExistingFile();
    void failedSaveReportsAndKeepsOldFile();
    void refusedFileLeavesDocumentAsItWas_data();
    void refusedFileLeavesDocumentAsItWas();
    void convertCommand_data();
    void convertCommand();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void savesNeverReplaceWhatIsNotAFile_data();
    void savesNeverReplaceWhatIsNotAFile();
    void fullDiskIsNamed();
    void sizesInMessagesAreTrue();
    void sheetAndKeyAreSavedTogether_data();
    void sheetAndKeyAreSavedTogether();
    void convertWarnsOfLostPictures();
    void convertKeepsOrChangesThePaper_data();
    void convertKeepsOrChangesThePaper();
    void convertChecksTheKeyBeside_data();
    void convertChecksTheKeyBeside();
    void convertChecksAWorkedKeyStepByStep();
    void printablePath_data();
    void printablePath();
    void batchIsAllOrNothing_data();
    void batchIsAllOrNothing();
    void filesWaitingForTheCommitHaveNoName();
    void savesWhereAnonymousFilesAreRefused();
    void leftoversOfGoneProcessesAreRemoved();

private:
    // Lives as long as the test object, so files written by one test or _data slot stay for later
    // ones; file names differ per test or per data tag to keep rows apart.
    QTemporaryDir m_dir;
};

// "(Answer Key)" goes before the extension, whose case and kind are kept; a name without an
// extension gets ".rtf" added after the marker.
void DocumentFilesTest::answerKeyFileName_data()
{
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<QString>("answerKey");
    QTest::newRow("rtf") << "Unit 3.rtf"
                         << "Unit 3(Answer Key).rtf";
    QTest::newRow("rtf with folder") << "/home/t/My Files/Quiz1.rtf"
                                     << "/home/t/My Files/Quiz1(Answer Key).rtf";
    QTest::newRow("upper-case extension") << "QUIZ.RTF"
                                          << "QUIZ(Answer Key).RTF";
    QTest::newRow("pdf keeps its extension") << "out/X.pdf"
                                             << "out/X(Answer Key).pdf";
    QTest::newRow("txt keeps its extension") << "X.txt"
                                             << "X(Answer Key).txt";
    QTest::newRow("odt keeps its extension") << "Unit 3.odt"
                                             << "Unit 3(Answer Key).odt";
    // Cutting four characters off a name without an extension would eat the name (or the
    // folder); the whole name stays instead.
    QTest::newRow("no extension") << "/tmp/my.dir/Quiz"
                                  << "/tmp/my.dir/Quiz(Answer Key).rtf";
}

// QTEST compares the result with the row's "answerKey" column.
void DocumentFilesTest::answerKeyFileName()
{
    QFETCH(QString, worksheet);
    QTEST(DocumentFiles::answerKeyFileName(worksheet), "answerKey");
}

// Round trip through RTF with a chosen font, bold, a character outside ASCII and a picture,
// checked by firstDifference.
void DocumentFilesTest::savesAndOpensRtf()
{
    WorksheetDocument original;
    original.setFontName(QStringLiteral("Courier New"));
    original.setBold(true);
    original.appendText(QStringLiteral("1) x + 2 = 5 ≤\n"));
    original.insertPicture(samplePicture(30, 20, 5));
    const QString path = m_dir.filePath(QStringLiteral("Unit 3.rtf"));
    QString error;
    QVERIFY2(DocumentFiles::save(original, path, &error), qPrintable(error));
    // The .rtf extension has to pick the RTF writer, whose output begins with the RTF header.
    QVERIFY(readAll(path).startsWith("{\\rtf1"));

    WorksheetDocument reopened;
    // Marked modified before loading, so the last check proves loading clears the flag.
    reopened.textDocument()->setModified(true);
    QVERIFY2(DocumentFiles::loadRtf(reopened, path, &error), qPrintable(error));
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(!reopened.textDocument()->isModified());
}

// The page sizes are written as styles.xml writes them, in points with two decimals; the key's
// expected size is the same pair swapped.
void DocumentFilesTest::savesOpenDocumentPackages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("pageSize"); // the worksheet's, upright; the key's is on its side
    QTest::newRow("graphing points, A4")
        << QStringList{"graphing-points", "--values", "6", "--labels", "--count", "3"} << "a4"
        << "595.28pt x 841.89pt";
    QTest::newRow("equations, Letter")
        << QStringList{"practice-sheet", "--skills", "add-subtract", "--steps"} << "letter"
        << "612.00pt x 792.00pt";
}

// A generated worksheet and its key saved as .odt: a package whose "mimetype" comes first and
// stored, whose pages are the document's (the key's on its side, 0.75 in margins), which holds
// every picture, and whose paragraphs keep with the next one where the document's do.
void DocumentFilesTest::savesOpenDocumentPackages()
{
    // Generate a worksheet and its key, open each as RTF, save it as .odt and inspect the package
    // with the unzip tool, which has to be on the PATH.
    QFETCH(QStringList, arguments);
    QFETCH(QString, paper);
    QFETCH(QString, pageSize);
    // The generate command finds activities through the registry, which has to be filled first.
    registerAllActivities();
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("sheet.rtf"));
    // A fixed seed makes the generated pair the same on every run; --out names the sheet and the
    // key is written beside it.
    QCOMPARE(
        GenerateTestSupport::generate(arguments + QStringList{"--paper", paper, "--seed", "5", "--out", rtf})
            .status,
        0);
    // First the worksheet, then the key named by answerKeyFileName.
    for (const bool answerKey : {false, true}) {
        WorksheetDocument document;
        QVERIFY(DocumentFiles::loadRtf(document, answerKey ? DocumentFiles::answerKeyFileName(rtf) : rtf));
        int pictures = 0;
        bool keeps = false;
        // Counts pictures and notes whether any paragraph keeps with the next, to compare later
        // with the package's Pictures/ entries and its keep-with-next properties.
        for (int position = 0; position < document.textDocument()->characterCount(); ++position) {
            pictures += document.isPictureAt(position);
            keeps = keeps || document.keepsWithNextAt(position);
        }
        const QString odt = dir.filePath(answerKey ? QStringLiteral("key.odt") : QStringLiteral("sheet.odt"));
        QString error;
        QVERIFY2(DocumentFiles::save(document, odt, &error), qPrintable(error));

        const QByteArray package = readAll(odt);
        // The package has to start with a ZIP local header.
        QCOMPARE(package.left(4), QByteArray("PK\x03\x04"));
        // Bytes 8 and 9 of the first local header hold the compression method; zero means stored.
        QCOMPARE(package.mid(8, 2), QByteArray(2, 0)); // stored
        // The name starts after the 30 fixed header bytes, so the 8 bytes of "mimetype" must be
        // followed at once by the 39 bytes of the media type, which needs an empty extra field.
        QCOMPARE(package.mid(30, 8 + 39), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
        QProcess unzip;
        // -Z1 lists member names one per line in archive order.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), odt});
        QVERIFY(unzip.waitForFinished());
        const QStringList names =
            QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // At least the four required members, with mimetype listed first.
        QVERIFY2(names.size() >= 4 && names.first() == QLatin1String("mimetype") &&
                     names.contains(QLatin1String("content.xml")) &&
                     names.contains(QLatin1String("styles.xml")) &&
                     names.contains(QLatin1String("META-INF/manifest.xml")),
                 qPrintable(names.join(' ')));
        // One Pictures/ member per picture in the document; the dot in the pattern keeps a bare
        // "Pictures/" folder entry from counting.
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^Pictures/."))).size(), pictures);
        // Graphing worksheets must hold pictures, so that the count above tests something.
        QVERIFY(answerKey || pictures > 0 || arguments.first() != QLatin1String("graphing-points"));
        // Extracts one member to standard output with unzip -p and reads it as UTF-8.
        const auto entry = [&odt](const char *name) {
            QProcess process;
            process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QLatin1String(name)});
            process.waitForFinished();
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        // `unzip -t` checks every entry's checksum.
        QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), odt}), 0);

        const QString styles = entry("styles.xml");
        // The three attributes must appear in this order, separated by single spaces.
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("fo:page-width=\"([^\"]+)\" fo:page-height=\"([^\"]+)\" "
                                              "style:print-orientation=\"([a-z]+)\""))
                .match(styles);
        QVERIFY2(page.hasMatch(), qPrintable(styles));
        const QStringList sides = pageSize.split(QStringLiteral(" x "));
        // The worksheet's width is the first side and the key's the second: an A4 key has width
        // 841.89pt, height 595.28pt and landscape.
        QCOMPARE(page.captured(1), sides[answerKey ? 1 : 0]);
        QCOMPARE(page.captured(2), sides[answerKey ? 0 : 1]);
        QCOMPARE(page.captured(3), answerKey ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        // 54 points is 0.75 inch at 72 points per inch.
        for (const char *side : {"left", "right", "top", "bottom"})
            QVERIFY(styles.contains(QStringLiteral("fo:margin-%1=\"54.00pt\"").arg(QLatin1String(side))));
        QVERIFY(styles.contains(QLatin1String("style:master-page style:name=\"Standard\"")));
        QVERIFY(entry("META-INF/manifest.xml").contains(QLatin1String("manifest:full-path=\"styles.xml\"")));

        const QString content = entry("content.xml");
        // The keep-with-next property appears in content.xml exactly when some paragraph of the
        // document keeps with the next.
        QCOMPARE(content.contains(QLatin1String("fo:keep-with-next=\"always\"")), keeps);
        QVERIFY(content.contains(QLatin1String("style:line-height-at-least=")));
        QVERIFY(!content.contains(QLatin1String("keep-together=\"true\"")));
        // Every run names its font, size, weight and slant: a run that named none would take its
        // paragraph's (an empty line's font), or Qt's "Sans".
        static const QRegularExpression runStyle(
            QStringLiteral("style:name=\"(c\\d+)\" style:family=\"text\"><style:text-properties ([^>]*)>"));
        QHash<QString, QString> runStyles;
        for (auto it = runStyle.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            runStyles.insert(match.captured(1), match.captured(2));
        }
        static const QRegularExpression run(QStringLiteral("<text:span text:style-name=\"(c\\d+)\""));
        int runs = 0;
        // A span whose style name is missing from the map looks up an empty string and fails the
        // check; the counter grows in the loop's increment step.
        for (auto it = run.globalMatch(content); it.hasNext(); ++runs) {
            const QString properties = runStyles.value(it.next().captured(1));
            QVERIFY2(properties.contains(QLatin1String("fo:font-weight=")) &&
                         properties.contains(QLatin1String("fo:font-style=")) &&
                         properties.contains(QLatin1String("fo:font-size=")) &&
                         !properties.contains(QLatin1String("fo:font-family=\"Sans\"")),
                     qPrintable(properties));
        }
        // At least one span has to exist, or the loop above proved nothing.
        QVERIFY(runs > 0);
    }
}

// Rows reach tab stops, pictures, tables, statistics and large print on both papers.
void DocumentFilesTest::opensTheOpenDocumentItSaves_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("paper");
    QTest::newRow("equations, Letter")
        << QStringList{"practice-sheet", "--skills", "add-subtract,multiply-divide",
                       "--both-sides",   "--count",  "30"}
        << "letter";
    QTest::newRow("worked key with tab stops, A4")
        << QStringList{"fill-in-quiz", "--skills", "add-subtract", "--count", "12", "--steps"} << "a4";
    QTest::newRow("graphing sheet with pictures, A4")
        << QStringList{"graphing-points", "--values", "8", "--labels", "--count", "3"} << "a4";
    QTest::newRow("function tables, Letter")
        << QStringList{"function-tables", "--skills", "add-subtract", "--rows", "6", "--count", "5"}
        << "letter";
    QTest::newRow("statistics, A4") << QStringList{"statistics", "--stats", "mean,median,mode"} << "a4";
    QTest::newRow("large print, Letter")
        << QStringList{"practice-sheet", "--skills", "add-subtract", "--large-print", "2"} << "letter";
}

// A generated worksheet and its key saved as .odt and opened again: the same text, attributes,
// paragraphs, pictures (of the same size) and page.
void DocumentFilesTest::opensTheOpenDocumentItSaves()
{
    // Save each of the pair as .odt, open it again with the general load, and compare content and
    // page with the RTF original.
    QFETCH(QStringList, arguments);
    QFETCH(QString, paper);
    registerAllActivities();
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("sheet.rtf"));
    QCOMPARE(
        GenerateTestSupport::generate(arguments + QStringList{"--paper", paper, "--seed", "7", "--out", rtf})
            .status,
        0);
    for (const bool answerKey : {false, true}) {
        WorksheetDocument original;
        QVERIFY(DocumentFiles::loadRtf(original, answerKey ? DocumentFiles::answerKeyFileName(rtf) : rtf));
        const QString odt = dir.filePath(answerKey ? QStringLiteral("key.odt") : QStringLiteral("sheet.odt"));
        QString error;
        QVERIFY2(DocumentFiles::save(original, odt, &error), qPrintable(error));
        WorksheetDocument reopened;
        reopened.textDocument()->setModified(true);
        // Starting from a modified document, a successful load has to clear the flag.
        QVERIFY2(DocumentFiles::load(reopened, odt, &error), qPrintable(error));
        QVERIFY(!reopened.textDocument()->isModified());
        const QString difference = openDocumentDifference(original, reopened);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // pictureCount from RtfTestSupport has to agree, and graphing rows must have pictures to
        // compare.
        QCOMPARE(pictureCount(reopened), pictureCount(original));
        QVERIFY(pictureCount(original) > 0 || arguments.first() != QLatin1String("graphing-points"));

        const QPageLayout expected = original.pageLayout();
        const QPageLayout page = reopened.pageLayout();
        // paperOf yields an optional; it must also hold a value, so two unknown papers cannot pass
        // as equal.
        QCOMPARE(PrintedPage::paperOf(page), PrintedPage::paperOf(expected));
        QVERIFY(PrintedPage::paperOf(page).has_value());
        QCOMPARE(page.orientation(), expected.orientation());
        const QMarginsF margins = page.margins(QPageLayout::Millimeter);
        const QMarginsF expectedMargins = expected.margins(QPageLayout::Millimeter);
        // Margins are compared in millimetres with a tolerance of 0.01 on each side.
        QVERIFY2(std::abs(margins.left() - expectedMargins.left()) < 0.01 &&
                     std::abs(margins.right() - expectedMargins.right()) < 0.01 &&
                     std::abs(margins.top() - expectedMargins.top()) < 0.01 &&
                     std::abs(margins.bottom() - expectedMargins.bottom()) < 0.01,
                 "margins differ");
    }
}

// Saves one small document as a real package, then builds each damaged case from it or by hand
// with zipOf.
void DocumentFilesTest::refusedOpenDocumentLeavesDocumentAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    WorksheetDocument document;
    document.appendText(QStringLiteral("1) x + 2 = 5\n"));
    const QString good = m_dir.filePath(QStringLiteral("good.odt"));
    QVERIFY(DocumentFiles::save(document, good));
    const QByteArray package = readAll(good);
    // The end record and the content.xml directory record locate the fields patched below.
    const qsizetype end = package.lastIndexOf("PK\x05\x06");
    const qsizetype content = directoryRecord(package, "content.xml");
    QVERIFY(end > 0 && content > 0);
    const QByteArray type = "application/vnd.oasis.opendocument.text";

    QTest::newRow("not a package") << QByteArray("Dear teacher,\n") << "not a ZIP package";
    QTest::newRow("truncated") << package.left(package.size() / 2)
                               << "not a ZIP package, or it was cut short";
    QByteArray outside = package;
    // Offset 16 of the end record holds the central directory's offset, set here far past the end
    // of the file.
    setLe(outside, end + 16, 0x7FFFFFF0, 4);
    QTest::newRow("directory outside the file") << outside << "its table of contents points outside the file";
    QByteArray huge = package;
    // Offset 24 of a central record is the unpacked size; 0xFFFFFFF0 is 4,294,967,280, the figure
    // the message shows.
    setLe(huge, content + 24, 0xFFFFFFF0, 4);
    QTest::newRow("entry claiming a huge size") << huge
                                                << "\"content.xml\" is too large to open (4,294,967,280 "
                                                   "bytes unpacked; the limit is 256 MB)";
    QByteArray method = package;
    // Offset 10 of a central record is the compression method, set to 12.
    setLe(method, content + 10, 12, 2);
    QTest::newRow("unknown compression") << method << "compression method 12 for \"content.xml\"";
    // 64 MB of zeros that claim to be 1 KB, and 300 MB that say so.
    const QByteArray zeros(64 << 20, '\0');
    // The header claims 1024 bytes while the data unpacks to 64 MB, so the reader must notice the
    // entry gives more than it claims.
    QTest::newRow("deflate bomb") << zipOf({stored("mimetype", type), deflated("content.xml", zeros, 1024)})
                                  << "the entry \"content.xml\" does not unpack to what it claims";
    // Here the claim, 300u << 20 = 314,572,800 bytes, is itself above the 256 MB limit, so the
    // message gives the size from the header.
    QTest::newRow("deflate bomb that says its size")
        << zipOf({stored("mimetype", type), deflated("content.xml", zeros, 300u << 20)})
        << "\"content.xml\" is too large to open (300 MB unpacked; the limit is 256 MB)";
    QTest::newRow("no content.xml") << zipOf({stored("mimetype", type), stored("styles.xml", "<x/>")})
                                    << "it has no content.xml";
    QTest::newRow("content.xml not XML")
        << zipOf({stored("mimetype", type), stored("content.xml", "<office:document-content><p>1) x")})
        << "its part \"content.xml\" is not well-formed XML";
    QTest::newRow("another kind of package")
        << zipOf({stored("mimetype", "application/vnd.oasis.opendocument.spreadsheet")})
        << "an OpenDocument file of another kind (application/vnd.oasis.opendocument.spreadsheet)";
}

// A damaged or hostile .odt is refused with its reason, and the document keeps what it held.
void DocumentFilesTest::refusedOpenDocumentLeavesDocumentAsItWas()
{
    // Writes the row's bytes to an .odt named after the data tag, then checks that load refuses it
    // with the row's reason and leaves the document alone.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("refused-%1.odt").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(path, bytes));
    WorksheetDocument document;
    document.setBold(true);
    document.appendText(QStringLiteral("keep me\n"));
    document.insertPicture(samplePicture(8, 8, 1));
    // A copy of the content taken before the load, for firstDifference to compare with afterwards.
    WorksheetDocument copy;
    copy.replaceContent(document);
    // Still modified afterwards shows the refused load did not reset the document.
    document.textDocument()->setModified(true);
    QString error;
    QVERIFY(!DocumentFiles::load(document, path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The message begins with "Cannot open", the path and a colon, then the reason.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open %1: ").arg(path)), qPrintable(error));
    const QString difference = firstDifference(copy, document);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(document.textDocument()->isModified());
}

void DocumentFilesTest::convertChecksAnOpenDocumentPair_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("printed");
    QTest::newRow("practice sheet") << QStringList{"practice-sheet", "--skills", "add-subtract"}
                                    << "Answer key checked: 20 of 20\n";
    QTest::newRow("statistics") << QStringList{"statistics", "--stats", "mean,median,mode", "--count", "6"}
                                << "Answer key checked: 6 of 6\n";
}

// A pair generated as .odt, opened again: the key beside the worksheet agrees with it.
void DocumentFilesTest::convertChecksAnOpenDocumentPair()
{
    // Generating with an .odt name writes both the sheet and its key as .odt; convert --check then
    // reads the pair back and compares them.
    QFETCH(QStringList, arguments);
    QFETCH(QString, printed);
    registerAllActivities();
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("Quiz1.odt"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(
        runGenerateCommand(arguments + QStringList{"--seed", "11", "--out", sheet}, outStream, errStream), 0);
    // The key has to be written beside the sheet under the answer-key name.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Quiz1(Answer Key).odt"))));
    // The buffers are cleared so the comparison below sees only what convert printed.
    out.clear();
    err.clear();
    QCOMPARE(runConvertCommand({"--check", sheet}, outStream, errStream), 0);
    outStream.flush();
    errStream.flush();
    QCOMPARE(out, printed);
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

// Stops are in twips and a column is 120 twips: 720 is column 6, 5040 column 42, and 700 rounds to
// 6. A TAB pads with spaces to its stop, but at least three spaces are left, moving the stop if
// need be: "3)" gets 4 spaces, "100)" gets 3 (column 7), "abcdef" gets 3, and text ending at
// column 41 gets 3 instead of 1.
void DocumentFilesTest::textFilesSpaceTabsToTheStops_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<QString>("written");

    const QList<int> worked{720, 5040}; // columns 6 and 42
    const auto spaces = [](int count) { return QString(count, QLatin1Char(' ')); };
    QTest::newRow("no stops: tabs kept")
        << QStringLiteral("a\tb\t") << QList<int>() << QStringLiteral("a\tb\t");
    // "3)" ends at column 2, so four spaces reach column 6.
    QTest::newRow("number line") << QStringLiteral("3)\t3(x + 2) = 21") << worked
                                 << QStringLiteral("3)") + spaces(4) + QStringLiteral("3(x + 2) = 21");
    // Six spaces reach column 6; the 11 characters end at column 17, and 25 spaces reach column
    // 42.
    QTest::newRow("step line") << QStringLiteral("\t3x + 6 = 21\tdistribute 3") << worked
                               << spaces(6) + QStringLiteral("3x + 6 = 21") + spaces(25) +
                                      QStringLiteral("distribute 3");
    // The first TAB is meant for the first stop, which moves to leave a gap.
    QTest::newRow("at the first stop's column") << QStringLiteral("abcdef\tx") << worked
                                                << QStringLiteral("abcdef") + spaces(3) + QStringLiteral("x");
    // 6 + 40 = 46 is past column 42, so the TAB becomes the three-space gap.
    QTest::newRow("past the last stop: three spaces")
        << QStringLiteral("\t") + QString(40, QLatin1Char('y')) + QStringLiteral("\treason") << worked
        << spaces(6) + QString(40, QLatin1Char('y')) + spaces(3) + QStringLiteral("reason");
    QTest::newRow("just short of a stop: still three spaces")
        << QStringLiteral("\t") + QString(35, QLatin1Char('y')) + QStringLiteral("\treason") << worked
        << spaces(6) + QString(35, QLatin1Char('y')) + spaces(3) + QStringLiteral("reason");
    QTest::newRow("number of three digits") << QStringLiteral("100)\tx = 5") << worked
                                            << QStringLiteral("100)") + spaces(3) + QStringLiteral("x = 5");
    // The two spaces count as columns, so the TAB adds four more to reach column 6.
    QTest::newRow("a tab after spaces reaches the stop")
        << QStringLiteral("  \tx") << worked << spaces(6) + QStringLiteral("x");
    QTest::newRow("a stop between columns: the nearest")
        << QStringLiteral("\tx") << QList<int>{700} << spaces(6) + QStringLiteral("x");
    // U+2028 starts a new line, so counting begins again at column 0 after it.
    QTest::newRow("a line break starts the columns again")
        << QStringLiteral("abc\u2028\tx") << worked
        << QStringLiteral("abc\u2028") + spaces(6) + QStringLiteral("x");
    // The emoji is a surrogate pair of two UTF-16 units but counts as one column, so five spaces
    // reach column 6.
    QTest::newRow("a character outside the BMP is one column")
        << QStringLiteral("\U0001F600\tx") << worked
        << QStringLiteral("\U0001F600") + spaces(5) + QStringLiteral("x");
}

// The row's line sits between two paragraphs without stops, whose TABs have to stay as they are.
void DocumentFilesTest::textFilesSpaceTabsToTheStops()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, stops);
    QFETCH(QString, written);
    // The line between two without stops, which keep their tabs.
    WorksheetDocument document;
    document.appendText(QStringLiteral("Name:\t____\n"));
    document.setTabStops(stops);
    document.appendText(line + QLatin1Char('\n'));
    document.setTabStops({});
    document.appendText(QStringLiteral("\tend"));
    const QString expected = QStringLiteral("Name:\t____\n") + written + QStringLiteral("\n\tend");
    // plainText and the saved .txt file have to give the same text, the file in UTF-8.
    QCOMPARE(DocumentFiles::plainText(document), expected);
    const QString path = m_dir.filePath(QStringLiteral("tabs.txt"));
    QVERIFY(DocumentFiles::save(document, path));
    QCOMPARE(QString::fromUtf8(readAll(path)), expected);
    // The text the checker reads is the document's own, TABs and all.
    QCOMPARE(document.readableText(), QStringLiteral("Name:\t____\n") + line + QStringLiteral("\n\tend"));
}

// Paragraphs in a row with the same stops keep their columns together: a stop that one line's
// text comes too close to moves right for all of them; the next block has its own columns.
void DocumentFilesTest::textFilesKeepTheColumnsOfABlock()
{
    WorksheetDocument document;
    document.setTabStops({720, 5040});
    document.appendText(QStringLiteral("100)\t3(x + 2) = 21\n\t3x + 6 = 21\tdistribute 3\n\t") +
                        QString(36, QLatin1Char('y')) + QStringLiteral("\treason\n"));
    document.setTabStops({});
    document.appendText(QStringLiteral("\n"));
    document.setTabStops({720, 5040});
    document.appendText(QStringLiteral("2)\tx = 1\n\tx = 1\tdone"));
    const auto spaces = [](int count) { return QString(count, QLatin1Char(' ')); };
    // Equations at column 7 (a number of three digits and its gap), reasons at 7 + 36 + 3 = 46.
    const QStringList expected{
        QStringLiteral("100)") + spaces(3) + QStringLiteral("3(x + 2) = 21"),
        spaces(7) + QStringLiteral("3x + 6 = 21") + spaces(28) + QStringLiteral("distribute 3"),
        spaces(7) + QString(36, QLatin1Char('y')) + spaces(3) + QStringLiteral("reason"),
        QString(),
        QStringLiteral("2)") + spaces(4) + QStringLiteral("x = 1"),
        spaces(6) + QStringLiteral("x = 1") + spaces(31) + QStringLiteral("done")};
    QCOMPARE(DocumentFiles::plainText(document).split(QLatin1Char('\n')), expected);
}

// Saving over an existing file leaves only the new content under the old name.
void DocumentFilesTest::saveReplacesExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replace.rtf"));
    QVERIFY(writeFile(path, "old content"));
    WorksheetDocument document;
    document.setText(QStringLiteral("new"));
    QVERIFY(DocumentFiles::save(document, path));
    QVERIFY(readAll(path).contains("new"));
    // Nothing is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("replace*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("replace.rtf")});
}

// Three failures: a folder that does not exist, a folder standing in the file's place, and an
// extension no writer knows.
void DocumentFilesTest::failedSaveReportsAndKeepsOldFile()
{
    WorksheetDocument document;
    document.setText(QStringLiteral("new"));
    QString error;
    QVERIFY(!DocumentFiles::save(document, m_dir.filePath(QStringLiteral("no/such/folder/x.rtf")), &error));
    QVERIFY(!error.isEmpty());

    // A folder standing where the file should go cannot be replaced; it stays as it was.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked.rtf"));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    QVERIFY(!DocumentFiles::save(document, blocked, &error));
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());

    // The message for an unknown extension names .rtf among the ones that can be written.
    QVERIFY(!DocumentFiles::save(document, m_dir.filePath(QStringLiteral("x.doc")), &error));
    QVERIFY(error.contains(QLatin1String(".rtf")));
}

// The "missing" row has empty bytes, which the test takes as a signal to write no file at all.
void DocumentFilesTest::refusedFileLeavesDocumentAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not rtf") << QByteArray("Dear teacher,\n") << "not an RTF document";
    QTest::newRow("truncated") << QByteArray("{\\rtf1\\ansi {\\b bold") << "incomplete";
    QTest::newRow("missing") << QByteArray() << "Cannot open";
}

// Like the OpenDocument case: a refused RTF leaves the document's content and modified flag
// unchanged, and the message names the path.
void DocumentFilesTest::refusedFileLeavesDocumentAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("refused-%1.rtf").arg(QTest::currentDataTag()));
    // An empty row writes nothing, so loadRtf meets a path where no file exists.
    if (!bytes.isEmpty())
        QVERIFY(writeFile(path, bytes));
    WorksheetDocument document;
    document.setBold(true);
    document.appendText(QStringLiteral("keep me\n"));
    document.insertPicture(samplePicture(8, 8, 1));
    WorksheetDocument copy;
    copy.replaceContent(document);
    document.textDocument()->setModified(true);
    QString error;
    QVERIFY(!DocumentFiles::loadRtf(document, path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(error.contains(path));
    const QString difference = firstDifference(copy, document);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(document.textDocument()->isModified());
}

void DocumentFilesTest::convertCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString good = m_dir.filePath(QStringLiteral("convert-in.rtf"));
    const QString bad = m_dir.filePath(QStringLiteral("convert-bad.rtf"));
    QTest::newRow("to txt") << QStringList{good, m_dir.filePath(QStringLiteral("out.txt"))} << 0 << QString();
    QTest::newRow("to rtf") << QStringList{good, m_dir.filePath(QStringLiteral("out.rtf"))} << 0 << QString();
    QTest::newRow("to pdf") << QStringList{good, m_dir.filePath(QStringLiteral("out.pdf"))} << 0 << QString();
    QTest::newRow("refused input") << QStringList{bad, m_dir.filePath(QStringLiteral("bad.txt"))} << 1
                                   << "not an RTF document";
    QTest::newRow("missing input") << QStringList{m_dir.filePath(QStringLiteral("none.rtf")),
                                                  m_dir.filePath(QStringLiteral("none.txt"))}
                                   << 1 << "Cannot open";
    QTest::newRow("unknown output type")
        << QStringList{good, m_dir.filePath(QStringLiteral("out.doc"))} << 2 << "unknown output type";
    QTest::newRow("one argument") << QStringList{good} << 2 << "Usage";
    QTest::newRow("unknown option") << QStringList{"--fast", good, m_dir.filePath(QStringLiteral("o.txt"))}
                                    << 2 << "unknown option --fast";
    QTest::newRow("unknown paper") << QStringList{"--paper", "a5", good,
                                                  m_dir.filePath(QStringLiteral("o.txt"))}
                                   << 2
                                   << "zephyra convert: --paper does not know \"a5\" (use a4 or letter).";
    QTest::newRow("paper without a value")
        << QStringList{good, m_dir.filePath(QStringLiteral("o.txt")), "--paper"} << 2
        << "zephyra convert: --paper needs a value (a4 or letter).";
    QTest::newRow("paper twice") << QStringList{"--paper", "a4", "--paper=letter", good,
                                                m_dir.filePath(QStringLiteral("o.txt"))}
                                 << 2 << "zephyra convert: --paper is given more than once.";
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString();
    // --help among file names still prints the usage, exits 0 and converts nothing.
    QTest::newRow("help among files") << QStringList{good, "--help"} << 0 << QString();
}

void DocumentFilesTest::convertCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    WorksheetDocument source;
    // A non-ASCII first character checks the text output's UTF-8.
    source.appendText(QStringLiteral("Équations\n1) x = 2"));
    QVERIFY(DocumentFiles::save(source, m_dir.filePath(QStringLiteral("convert-in.rtf"))));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("convert-bad.rtf")), "PK\x03\x04 zip"));

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    QCOMPARE(runConvertCommand(arguments, out, err), status);
    err.flush();
    out.flush();
    // Help goes to standard output, standard error stays empty, and no "<first argument>.txt"
    // appears.
    if (arguments.contains(QLatin1String("--help"))) {
        QVERIFY2(outText.startsWith(QLatin1String("Usage: zephyra convert")), qPrintable(outText));
        QVERIFY(errText.isEmpty());
        QVERIFY(!QFileInfo::exists(arguments[0] + QStringLiteral(".txt")));
        return;
    }
    // On failure the message goes to standard error; with exactly two arguments the output path
    // must not have been created.
    if (status != 0) {
        QVERIFY2(errText.contains(message), qPrintable(errText));
        if (arguments.size() == 2)
            QVERIFY(!QFileInfo::exists(arguments[1]));
        return;
    }
    QVERIFY(errText.isEmpty());
    const QString target = arguments[1];
    const QByteArray written = readAll(target);
    // The output's kind follows its extension: .txt holds the plain text with no trailing newline,
    // .pdf starts with the PDF header, and RTF to RTF reproduces the input bytes exactly.
    if (target.endsWith(QLatin1String(".txt")))
        QCOMPARE(QString::fromUtf8(written), QStringLiteral("Équations\n1) x = 2"));
    else if (target.endsWith(QLatin1String(".pdf")))
        QVERIFY(written.startsWith("%PDF"));
    else
        QCOMPARE(written, readAll(arguments[0]));
}

// /dev/zero is absolute and used as it is; the other rows name things the test creates in m_dir.
void DocumentFilesTest::refusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("path"); // relative: made inside the test's folder
    QTest::addColumn<QString>("reason");
    // A device reports size 0 and never ends; a pipe would keep the program waiting for a writer.
    QTest::newRow("endless device") << "/dev/zero"
                                    << "it is a device, not a file";
    QTest::newRow("pipe") << "pipe.rtf"
                          << "it is a pipe, not a file";
    QTest::newRow("link to a pipe") << "link-to-pipe.rtf"
                                    << "it is a pipe, not a file";
    QTest::newRow("folder") << "folder.rtf"
                            << "it is a folder, not a file";
}

// For each kind of non-file, loadRtf and convert refuse at once and name the kind and the path.
void DocumentFilesTest::refusesWhatIsNotAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // The suffix of the relative name picks what to create: a folder, a symbolic link to a pipe,
    // or a pipe.
    if (QFileInfo(path).isRelative()) {
        path = m_dir.filePath(path);
        if (path.endsWith(QLatin1String("folder.rtf")))
            QVERIFY(QDir().mkpath(path));
        else if (path.endsWith(QLatin1String("link-to-pipe.rtf")))
            QVERIFY(makeFifo(m_dir.filePath(QStringLiteral("target-pipe"))) &&
                    QFile::link(m_dir.filePath(QStringLiteral("target-pipe")), path));
        else
            QVERIFY(makeFifo(path));
    }
    WorksheetDocument document;
    document.appendText(QStringLiteral("kept"));
    QString error;
    QVERIFY(!DocumentFiles::loadRtf(document, path, &error));
    QVERIFY2(error.contains(reason) && error.contains(path), qPrintable(error));
    QCOMPARE(document.text(), QStringLiteral("kept"));

    // The same through the command line, which says so and writes nothing.
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const QString target = m_dir.filePath(QStringLiteral("from-special.txt"));
    // Convert exits 1 and creates no output file.
    QCOMPARE(runConvertCommand({path, target}, out, err), 1);
    err.flush();
    QVERIFY2(errText.contains(reason), qPrintable(errText));
    QVERIFY(!QFileInfo::exists(target));
}

// The link row is a .txt and the last row a .pdf, so the check covers more than one writer.
void DocumentFilesTest::savesNeverReplaceWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "out-pipe.rtf"
                          << "it is a pipe, not a file";
    QTest::newRow("link to a pipe") << "out-link.txt"
                                    << "it is a pipe, not a file";
    QTest::newRow("pdf over a pipe") << "out-pipe.pdf"
                                     << "it is a pipe, not a file";
}

// Saving onto a pipe, or a link to one, is refused; the pipe and the link must still be there
// afterwards.
void DocumentFilesTest::savesNeverReplaceWhatIsNotAFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    // For a link row the pipe lives at name + ".pipe" and the row's own name becomes a symbolic
    // link to it.
    const QString pipe =
        name.contains(QLatin1String("link")) ? m_dir.filePath(name + QStringLiteral(".pipe")) : path;
    QVERIFY(makeFifo(pipe));
    if (pipe != path)
        QVERIFY(QFile::link(pipe, path));
    WorksheetDocument document;
    document.setText(QStringLiteral("new"));
    QString error;
    QVERIFY(!DocumentFiles::save(document, path, &error));
    QVERIFY2(error.contains(reason) && error.contains(path), qPrintable(error));
    // A save that renamed a new file into place would have left a regular file here instead of the
    // pipe.
    QVERIFY(isFifo(pipe));
    if (pipe != path)
        QVERIFY(QFileInfo(path).isSymLink());

    // Also as the answer key of a pair: neither file is written.
    const QString sheet = m_dir.filePath(QStringLiteral("pair-%1.rtf").arg(QTest::currentDataTag()));
    // The refused path is given as the key of a pair; the sheet path is new per data tag and must
    // not be created either.
    QVERIFY(!DocumentFiles::savePair(document, sheet, document, path, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!QFileInfo::exists(sheet));
    QVERIFY(isFifo(pipe));
}

// writeBytes has to report ENOSPC as a full disk, with the device path in the message.
void DocumentFilesTest::fullDiskIsNamed()
{
    // /dev/full fails every write the way a full disk does (ENOSPC).
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered so every write reaches the device and fails there, instead of being held in
    // QFile's buffer.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("/dev/full is not available here");
    QString error;
    QVERIFY(!DocumentFiles::writeBytes(full, QByteArray(100000, 'x'), &error));
    QCOMPARE(error, QStringLiteral("Cannot write /dev/full: the disk is full."));
}

// A file 8 bytes over 256 MB is refused, and the message gives its exact size.
void DocumentFilesTest::sizesInMessagesAreTrue()
{
    // 256 MB and 8 bytes, sparse: nothing of it is read.
    const QString path = m_dir.filePath(QStringLiteral("huge.rtf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing an empty file makes it sparse: (256 << 20) + 8 = 268,435,464 bytes, which take
        // little disk space.
        QVERIFY(file.resize((qint64(256) << 20) + 8));
    }
    WorksheetDocument document;
    QString error;
    QVERIFY(!DocumentFiles::loadRtf(document, path, &error));
    QVERIFY2(error.contains(QLatin1String("(268,435,464 bytes; the limit is 256 MB)")), qPrintable(error));
    // The huge file is removed so later tests sharing m_dir do not trip over it.
    QVERIFY(QFile::remove(path));
}

// keyBlocker "folder" puts a folder at the key's path; an empty reason means both files must be
// saved.
void DocumentFilesTest::sheetAndKeyAreSavedTogether_data()
{
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<bool>("sheetExisted");
    QTest::addColumn<QString>("keyBlocker"); // what stands in the key's way
    QTest::addColumn<QString>("reason");
    // 250 characters fit a file name; with "(Answer Key)" the key's name does not.
    const QString longName = QString(246, QLatin1Char('w')) + QStringLiteral(".rtf");
    QTest::newRow("key name too long, old sheet put back") << longName << true << QString() << "too long";
    QTest::newRow("key name too long, no sheet before") << longName << false << QString() << "too long";
    QTest::newRow("folder named as the key") << "Unit 4.rtf" << true << "folder"
                                             << "it is a folder, not a file";
    QTest::newRow("both saved") << "Unit 5.rtf" << true << QString() << QString();
}

// savePair saves both files or leaves the sheet as it was before the call: restored if it existed,
// absent if not.
void DocumentFilesTest::sheetAndKeyAreSavedTogether()
{
    QFETCH(QString, sheetName);
    QFETCH(bool, sheetExisted);
    QFETCH(QString, keyBlocker);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString sheetPath = dir.filePath(sheetName);
    const QString keyPath = DocumentFiles::answerKeyFileName(sheetPath);
    if (sheetExisted)
        QVERIFY(writeFile(sheetPath, "{\\rtf1 old sheet}"));
    // For the long-name rows writing the old key fails, which is allowed by the || when the row
    // expects a failure.
    if (keyBlocker == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(keyPath));
    else
        QVERIFY(writeFile(keyPath, "{\\rtf1 old key}") || !reason.isEmpty());

    WorksheetDocument sheet;
    sheet.setText(QStringLiteral("new sheet"));
    WorksheetDocument key;
    key.setText(QStringLiteral("new key"));
    QString error;
    const bool saved = DocumentFiles::savePair(sheet, sheetPath, key, keyPath, &error);
    // Nothing is left behind under a temporary name.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    if (reason.isEmpty()) {
        QVERIFY2(saved, qPrintable(error));
        QVERIFY(readAll(sheetPath).contains("new sheet"));
        QVERIFY(readAll(keyPath).contains("new key"));
        return;
    }
    QVERIFY(!saved);
    // The message names the key's path, since the key is what could not be written.
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive) && error.contains(keyPath), qPrintable(error));
    if (sheetExisted)
        QCOMPARE(readAll(sheetPath), QByteArray("{\\rtf1 old sheet}"));
    else
        QVERIFY(!QFileInfo::exists(sheetPath));
}

// A picture that cannot be decoded is left out with a warning, and convert still exits 0.
void DocumentFilesTest::convertWarnsOfLostPictures()
{
    const QString in = m_dir.filePath(QStringLiteral("damaged-picture.rtf"));
    QVERIFY(writeFile(in, damagedPictureRtf()));
    const QString target = m_dir.filePath(QStringLiteral("damaged-picture.txt"));
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    QCOMPARE(runConvertCommand({in, target}, out, err), 0);
    err.flush();
    QCOMPARE(errText,
             QStringLiteral("zephyra convert: warning: 1 picture in %1 could not be read and was left out.\n")
                 .arg(in));
    // The text output holds the words around the picture with nothing in between and no trailing
    // newline.
    QCOMPARE(readAll(target), QByteArray("beforeafter"));
}

// box is the PDF MediaBox in whole points, width then height; page is the RTF page control words
// expected in the converted RTF.
void DocumentFilesTest::convertKeepsOrChangesThePaper_data()
{
    using PrintedPage::Paper;
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("box"); // empty: the locale's paper, upright
    QTest::addColumn<QByteArray>("page");

    const QByteArray letterKey = rtfOnPage(PrintedPage::answerKeyPage(Paper::Letter));
    // 15840 twips is 11 inches and 12240 is 8.5, so a Letter page on its side gives 792 by 612
    // points; 1080 twips is a 0.75-inch margin.
    QTest::newRow("the page the file names")
        << letterKey << QStringList{} << "792x612"
        << QByteArray("\\paperw15840\\paperh12240\\margl1080\\margr1080\\margt1080\\margb1080\\landscape");
    // Asking for A4 keeps the orientation: 16838 by 11906 twips rounds to 842 by 595 points.
    QTest::newRow("on A4, on its side as it was")
        << letterKey << QStringList{"--paper", "a4"} << "842x595"
        << QByteArray("\\paperw16838\\paperh11906\\margl1080\\margr1080\\margt1080\\margb1080\\landscape");
    // The trailing newline means \landscape does not follow, so the Letter page is upright like
    // the A4 source.
    QTest::newRow("on Letter, upright as it was")
        << rtfOnPage(PrintedPage::worksheetPage(Paper::A4)) << QStringList{"--paper=letter"} << "612x792"
        << QByteArray("\\paperw12240\\paperh15840\\margl1080\\margr1080\\margt1080\\margb1080\n");
    // A fixture of an RTF saved again by a word processor, with Letter paper and 1-inch
    // (1440-twip) margins.
    QFile libreOffice(QFINDTESTDATA("fixtures/rtf/libreoffice-resaved.rtf"));
    QVERIFY(libreOffice.open(QIODevice::ReadOnly));
    const QByteArray resaved = libreOffice.readAll();
    QTest::newRow("a word processor's page and margins")
        << resaved << QStringList{} << "612x792"
        << QByteArray("\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n");
    // The paper changes to A4 while the file's 1-inch margins stay; the upper-case "A4" is
    // accepted.
    QTest::newRow("its margins on another paper")
        << resaved << QStringList{"--paper", "A4"} << "595x842"
        << QByteArray("\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440\\margb1440\n");
    // With no page in the source the box is left empty and filled in the test from the locale's
    // paper; only the default margins are expected.
    QTest::newRow("no page named") << QByteArray("{\\rtf1 1) x + 2 = 5}") << QStringList{} << QString()
                                   << QByteArray("\\margl1080\\margr1080\\margt1080\\margb1080\n");
}

// Each row converts the same input to PDF and to RTF and checks the page of both, then reopens the
// RTF.
void DocumentFilesTest::convertKeepsOrChangesThePaper()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, options);
    QFETCH(QString, box);
    QFETCH(QByteArray, page);
    // An empty box means the locale's paper, upright, rounded the same way as mediaBox.
    if (box.isEmpty()) {
        const QSizeF points = PrintedPage::pageSize(PrintedPage::localePaper()).size(QPageSize::Point);
        box = QStringLiteral("%1x%2").arg(qRound(points.width())).arg(qRound(points.height()));
    }
    const QString in = m_dir.filePath(QStringLiteral("paper-in.rtf"));
    QVERIFY(writeFile(in, source));
    for (const QString &extension : {QStringLiteral("pdf"), QStringLiteral("rtf")}) {
        const QString target = m_dir.filePath(QStringLiteral("paper-out.") + extension);
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        QCOMPARE(runConvertCommand(options + QStringList{in, target}, out, err), 0);
        err.flush();
        QVERIFY2(errText.isEmpty(), qPrintable(errText));
        const QByteArray written = readAll(target);
        if (extension == QLatin1String("pdf")) {
            QCOMPARE(mediaBox(written), box);
            continue;
        }
        // On failure the message shows the first 300 bytes of what was written.
        QVERIFY2(written.contains(page), written.left(300).constData());
        // What convert wrote opens on that page.
        WorksheetDocument reopened;
        QVERIFY(DocumentFiles::loadRtf(reopened, target));
        // Reopening the converted RTF has to give a page of the same size as the PDF's box.
        const QSizeF points = reopened.pageLayout().fullRect(QPageLayout::Point).size();
        QCOMPARE(QStringLiteral("%1x%2").arg(qRound(points.width())).arg(qRound(points.height())), box);
    }
}

// Status 3 means the key disagrees with its sheet, 1 a file that could not be read, 2 a usage
// error; SHEET, OUT and KEY in the columns are replaced by real paths before use, and the "edit"
// column names what is done to the pair first.
void DocumentFilesTest::convertChecksTheKeyBeside_data()
{
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("arguments"); // SHEET and OUT stand for the files
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("said"); // what standard error starts with

    const QString sheet = QStringLiteral("practice-sheet");
    const QStringList check{"--check", "SHEET"};
    const QString agrees = QStringLiteral("Answer key checked: 20 of 20\n");
    const QString disagrees = QStringLiteral("Answer key checked: 19 of 20\n");
    const QString fault =
        QStringLiteral("zephyra convert: the answer key KEY does not agree with its worksheet:\n"
                       "  Problem 2: the key gives x = -13; the equation gives x = -12.\n");
    // The practice sheet has 20 problems by default, so an agreeing key reports 20 of 20.
    QTest::newRow("key as saved") << sheet << "" << check << 0 << agrees << "";
    QTest::newRow("answer edited by hand") << sheet << "-12 to -13" << check << 3 << disagrees << fault;
    QTest::newRow("edited, and converted all the same")
        << sheet << "-12 to -13" << QStringList{"--check", "SHEET", "OUT"} << 3 << disagrees << fault;
    QTest::newRow("converted and checked")
        << sheet << "" << QStringList{"SHEET", "--check", "OUT"} << 0 << agrees << "";
    QTest::newRow("on other paper") << sheet << "" << QStringList{"--paper", "a4", "SHEET", "OUT", "--check"}
                                    << 0 << agrees << "";
    // A sheet replaced by a letter cannot be checked; that is reported on standard output with
    // status 0, not as a failure.
    QTest::newRow("worksheet of an unknown layout")
        << sheet << "letter" << check << 0
        << "Answer key not checked: the layout of this worksheet cannot be read\n"
        << "";
    QTest::newRow("checked against pictures") << "graphing-points"
                                              << "" << check << 0
                                              << "Answer key not checked: this kind of worksheet is checked "
                                                 "against its pictures as they were drawn, "
                                                 "and a saved file keeps only their images\n"
                                              << "";
    QTest::newRow("no key beside") << sheet << "no key" << check << 1 << ""
                                   << "zephyra convert: there is no answer key beside SHEET (no file KEY)\n";
    QTest::newRow("key that cannot be read")
        << sheet << "damaged key" << QStringList{"--check", "SHEET", "OUT"} << 1 << ""
        << "zephyra convert: ";
    // --paper without an output file is a usage error even together with --check.
    QTest::newRow("paper without a file to write")
        << sheet << "" << QStringList{"--check", "--paper", "a4", "SHEET"} << 2 << ""
        << "zephyra convert: --paper needs a file to write (OUT.rtf, OUT.pdf or OUT.txt).\n";
    QTest::newRow("three files") << sheet << "" << QStringList{"--check", "SHEET", "OUT", "OUT"} << 2 << ""
                                 << "Usage: zephyra convert";
}

// A pair written by zephyra generate, perhaps changed by hand, then checked.
void DocumentFilesTest::convertChecksTheKeyBeside()
{
    // Each row generates its own pair in a folder named after the data tag, so rows do not share
    // files.
    QFETCH(QString, activity);
    QFETCH(QString, edit);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, printed);
    QFETCH(QString, said);
    registerAllActivities();
    const QDir folder(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString sheetPath = folder.filePath(QStringLiteral("Quiz1.rtf"));
    const QString keyPath = folder.filePath(QStringLiteral("Quiz1(Answer Key).rtf"));
    const QString outPath = folder.filePath(QStringLiteral("Quiz1.txt"));
    {
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        QCOMPARE(runGenerateCommand({activity, "--skills", "add-subtract,multiply-divide", "--seed", "3",
                                     "--out", sheetPath},
                                    out, err),
                 0);
    }
    QByteArray key = readAll(keyPath);
    // The answer line has to occur exactly once, so a change in the RTF layout fails here instead
    // of editing the wrong place.
    if (edit == QLatin1String("-12 to -13")) {
        // What a teacher does in a text editor: problem 2's answer of this version is -12.
        const QByteArray answer("\\par\n\\pard\\ql\\sl276\\slmult0\\nowidctlpar 2) { }{ }-12\\par");
        QCOMPARE(key.count(answer), 1);
        key.replace(answer, QByteArray(answer).replace("-12", "-13"));
        QVERIFY(writeFile(keyPath, key));
    } else if (edit == QLatin1String("letter")) {
        // The sheet is replaced by text that does not follow the generated layout.
        QVERIFY(
            writeFile(sheetPath, "{\\rtf1 Dear parents,\\par 1) 2x = 4\\par The trip is on Friday.\\par}"));
    } else if (edit == QLatin1String("no key")) {
        QVERIFY(QFile::remove(keyPath));
    } else if (edit == QLatin1String("damaged key")) {
        // Half of the key is cut off, so it cannot be read.
        QVERIFY(writeFile(keyPath, key.left(key.size() / 2)));
    }
    // Puts the real paths in place of the placeholders, keeping the argument order, which the rows
    // vary.
    QStringList typed;
    for (const QString &argument : std::as_const(arguments))
        typed << (argument == QLatin1String("SHEET") ? sheetPath
                  : argument == QLatin1String("OUT") ? outPath
                                                     : argument);

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    QCOMPARE(runConvertCommand(typed, out, err), status);
    out.flush();
    err.flush();
    QCOMPARE(outText, printed);
    // KEY stands for the key's absolute path, which is how the messages name it.
    said.replace(QLatin1String("SHEET"), sheetPath)
        .replace(QLatin1String("KEY"), QFileInfo(keyPath).absoluteFilePath());
    // An empty "said" means standard error must be empty; otherwise it only has to start with it.
    if (said.isEmpty())
        QCOMPARE(errText, said);
    else
        QVERIFY2(errText.startsWith(said), qPrintable(errText));
    // OUT is written whatever the key says, and not when a file could not be read.
    QCOMPARE(QFileInfo::exists(outPath),
             arguments.contains(QLatin1String("OUT")) && status != 1 && status != 2);
}

// A worked key saved beside its worksheet and changed by hand in one step: the check names the
// problem and the step, counts the steps, and the status says the key does not agree.
void DocumentFilesTest::convertChecksAWorkedKeyStepByStep()
{
    registerAllActivities();
    const QString sheetPath = m_dir.filePath(QStringLiteral("Worked.rtf"));
    const QString keyPath = m_dir.filePath(QStringLiteral("Worked(Answer Key).rtf"));
    // Runs convert --check on the worked pair and returns what it printed to standard output and
    // standard error.
    const auto convert = [&](int status) {
        QString outText;
        QString errText;
        QTextStream out(&outText);
        QTextStream err(&errText);
        const int ran = runConvertCommand({"--check", sheetPath}, out, err);
        out.flush();
        err.flush();
        // QCOMPARE returns from its function on failure, which has to return void, so it runs in
        // an immediately invoked lambda instead of this one, which returns a pair.
        [&] { QCOMPARE(ran, status); }();
        return std::pair{outText, errText};
    };
    {
        QString ignored;
        QTextStream out(&ignored);
        // Six problems with steps and a fixed seed; the same stream takes both outputs, which are
        // not looked at.
        QCOMPARE(runGenerateCommand({"fill-in-quiz", "--skills", "add-subtract,multiply-divide", "--count",
                                     "6", "--seed", "4", "--steps", "--out", sheetPath},
                                    out, out),
                 0);
    }
    const auto [agrees, nothing] = convert(0);
    // The back-reference demands the same number on both sides of "of", so every step agrees.
    const QRegularExpressionMatch counted =
        QRegularExpression(QStringLiteral("^Answer key checked: 6 of 6, steps (\\d+) of \\1\n$"))
            .match(agrees);
    QVERIFY2(counted.hasMatch(), qPrintable(agrees));
    QVERIFY(nothing.isEmpty());
    const int steps = counted.captured(1).toInt();

    // The first subtraction of a number gets a digit more, as a slip of the pen would.
    QByteArray key = readAll(keyPath);
    // The first "subtract N from both sides" in the key; a 1 put before its digits turns, say,
    // "subtract 5" into "subtract 15".
    const QRegularExpressionMatch move =
        QRegularExpression(QStringLiteral("subtract (\\d+) from both sides")).match(QString::fromLatin1(key));
    QVERIFY(move.hasMatch());
    key.insert(move.capturedStart(1), '1');
    QVERIFY(writeFile(keyPath, key));
    const auto [disagrees, faults] = convert(3);
    // One problem and one step fewer now agree, counted against the same totals.
    QCOMPARE(disagrees,
             QStringLiteral("Answer key checked: 5 of 6, steps %1 of %2\n").arg(steps - 1).arg(steps));
    QVERIFY2(faults.contains(QRegularExpression(
                 QStringLiteral("\n  Problem \\d, step \\d: subtract 1%1 from both sides gives ")
                     .arg(move.captured(1)))),
             qPrintable(faults));
}

void DocumentFilesTest::printablePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("printed");
    QTest::newRow("plain") << "/home/t/Unit 3.rtf"
                           << "/home/t/Unit 3.rtf";
    QTest::newRow("accents") << "/home/é/Übung.rtf"
                             << "/home/é/Übung.rtf";
    QTest::newRow("quotes and backslashes alone") << "/home/t/Unit \"3\"\\x.rtf"
                                                  << "/home/t/Unit \"3\"\\x.rtf";
    QTest::newRow("line feed") << "/tmp/a\nb.rtf"
                               << "\"/tmp/a\\nb.rtf\"";
    QTest::newRow("carriage return and tab") << "a\r\tb.rtf"
                                             << "\"a\\r\\tb.rtf\"";
    QTest::newRow("terminal escape") << "a\x1b[2Jb.rtf"
                                     << "\"a\\u001b[2Jb.rtf\"";
    QTest::newRow("quote and backslash beside a line feed") << "a\"\\\nb.rtf"
                                                            << "\"a\\\"\\\\\\nb.rtf\"";
    QTest::newRow("line separator") << QStringLiteral("a\u2028b.rtf") << "\"a\\u2028b.rtf\"";
    QTest::newRow("text turned right to left") << QStringLiteral("a\u202Efdp.rtf") << "\"a\\u202efdp.rtf\"";
}

void DocumentFilesTest::printablePath()
{
    QFETCH(QString, path);
    QTEST(DocumentFiles::printablePath(path), "printed");
}

// faulty is the index of the failing file, -1 for none; blocker says what makes it fail;
// secondLinksToFirst turns the second path into a symbolic link to the first.
void DocumentFilesTest::batchIsAllOrNothing_data()
{
    QTest::addColumn<int>("faulty"); // which of the six files fails; -1: none
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("secondLinksToFirst");
    QTest::addColumn<QString>("reason");
    QTest::newRow("all six saved") << -1 << QString() << false << QString();
    // Found as the file is added: nothing has been put in place yet.
    QTest::newRow("a folder in the third's way") << 2 << "folder" << false << "it is a folder, not a file";
    // Found only as the file is put in place, when the four before it are in place already.
    QTest::newRow("fifth name too long") << 4 << "long name" << false << "too long";
    QTest::newRow("last name too long") << 5 << "long name" << false << "too long";
    // Two names of the batch lead to one file: it goes back to what it was before the batch, not
    // to what the first of them made of it.
    QTest::newRow("two names for one file, fifth name too long") << 4 << "long name" << true << "too long";
}

// Six files, every other one there before: saved all, or not one changed and nothing left over.
void DocumentFilesTest::batchIsAllOrNothing()
{
    QFETCH(int, faulty);
    QFETCH(QString, blocker);
    QFETCH(bool, secondLinksToFirst);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QStringList paths;
    // Even-numbered files exist beforehand with "old k"; the faulty one instead becomes a folder
    // or gets a 304-character name.
    for (int k = 0; k < 6; ++k) {
        const bool fails = k == faulty;
        paths << dir.filePath(fails && blocker == QLatin1String("long name")
                                  ? QString(300, QLatin1Char('w')) + QStringLiteral(".txt")
                                  : QStringLiteral("File %1.txt").arg(k));
        if (fails && blocker == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(paths.last()));
        else if (k == 1 && secondLinksToFirst)
            QVERIFY(QFile::link(paths.first(), paths.last()));
        else if (!fails && k % 2 == 0)
            QVERIFY(writeFile(paths.last(), "old " + QByteArray::number(k)));
    }
    // A snapshot of names and contents, for comparison after a failed batch.
    const QMap<QString, QByteArray> before = folderContents(dir.path());

    QString error;
    bool saved = true;
    {
        // The batch lives in this block, so it is destroyed before the folder is checked.
        DocumentFiles::SaveBatch batch;
        // Adding stops at the first refusal, and commit runs only when every add succeeded.
        for (int k = 0; k < 6 && saved; ++k)
            saved = batch.add(*documentWithText(QStringLiteral("new %1").arg(k)), paths[k], &error);
        saved = saved && batch.commit(&error);
        // A batch that failed must report untouched() before it is destroyed.
        QVERIFY(saved || batch.untouched());
    }
    if (faulty < 0) {
        QVERIFY2(saved, qPrintable(error));
        for (int k = 0; k < 6; ++k)
            QCOMPARE(readAll(paths[k]), "new " + QByteArray::number(k));
        // After a full save no hidden temporary files remain.
        QCOMPARE(hiddenNames(dir.path()), QStringList());
        return;
    }
    QVERIFY(!saved);
    // The whole folder is as before, including the first file when the second path leads to it.
    QCOMPARE(folderContents(dir.path()), before);
    if (secondLinksToFirst)
        QVERIFY(QFileInfo(paths.at(1)).isSymLink());
    // The message gives the reason and names the failing path.
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive) && error.contains(paths[faulty]), qPrintable(error));
}

// Until the commit the new files have no name: a save killed before it leaves nothing behind.
void DocumentFilesTest::filesWaitingForTheCommitHaveNoName()
{
    // A tmpfs: it has anonymous files on every kernel the program runs on.
    QTemporaryDir dir(QStringLiteral("/dev/shm/zephyra-test-XXXXXX"));
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString sheet = dir.filePath(QStringLiteral("Quiz.txt"));
    const QString key = DocumentFiles::answerKeyFileName(sheet);
    QVERIFY(writeFile(sheet, "old sheet"));
    // The first pass drops the batch without committing; the second commits. Both times, after the
    // adds, only the old sheet is visible.
    for (const bool commit : {false, true}) {
        DocumentFiles::SaveBatch batch;
        QVERIFY(batch.add(*documentWithText(QStringLiteral("new sheet")), sheet));
        QVERIFY(batch.add(*documentWithText(QStringLiteral("new key")), key));
        // The new files exist but have no name in the folder until the commit.
        QCOMPARE(folderContents(dir.path()), (QMap<QString, QByteArray>{{"Quiz.txt", "old sheet"}}));
        if (!commit)
            continue;
        QVERIFY(batch.commit());
        QCOMPARE(folderContents(dir.path()),
                 (QMap<QString, QByteArray>{{"Quiz.txt", "new sheet"}, {"Quiz(Answer Key).txt", "new key"}}));
    }
}

// Where the file system has no anonymous files, the files waiting for the commit are hidden files
// named after this process; another save into the folder meanwhile leaves them be.
void DocumentFilesTest::savesWhereAnonymousFilesAreRefused()
{
    // Runs a batch in a thread whose O_TMPFILE opens are refused, and checks the hidden named
    // files it falls back to, both while waiting and after commit.
    QTemporaryDir dir(QStringLiteral("/dev/shm/zephyra-test-XXXXXX"));
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString sheet = dir.filePath(QStringLiteral("Quiz.txt"));
    const QString key = DocumentFiles::answerKeyFileName(sheet);
    const QString other = dir.filePath(QStringLiteral("Other.txt"));
    QVERIFY(writeFile(sheet, "old sheet"));
    const auto newSheet = documentWithText(QStringLiteral("new sheet"));
    const auto newKey = documentWithText(QStringLiteral("new key"));
    const auto otherSheet = documentWithText(QStringLiteral("other"));
    // Filled inside the thread and read only after join, so no locking is needed.
    struct
    {
        bool refusing = false;
        int anonymousError = 0;
        QStringList waiting;
        bool saved = false;
        QString error;
    } seen;
    // The refusal is for this thread alone, and ends with it.
    std::thread([&] {
        seen.refusing = refuseAnonymousFilesInThisThread();
        if (!seen.refusing)
            return;
        // A probe open proves the filter refuses with EOPNOTSUPP before the batch is tried.
        const int probe = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
        seen.anonymousError = probe < 0 ? errno : 0;
        if (probe >= 0)
            ::close(probe);
        DocumentFiles::SaveBatch batch;
        seen.saved = batch.add(*newSheet, sheet, &seen.error) && batch.add(*newKey, key, &seen.error);
        // Listed between the adds and the commit, while the two waiting files exist under hidden
        // names.
        seen.waiting = hiddenNames(dir.path());
        // Another save into the same folder runs while the batch waits; its cleanup must leave the
        // batch's files alone for the commit to succeed.
        seen.saved =
            seen.saved && DocumentFiles::save(*otherSheet, other, &seen.error) && batch.commit(&seen.error);
    }).join();
    QVERIFY2(seen.refusing, "a seccomp filter could not be set up in the test's thread");
    QCOMPARE(seen.anonymousError, EOPNOTSUPP);
    QVERIFY2(seen.saved, qPrintable(seen.error));
    QCOMPARE(seen.waiting.size(), 2);
    // Each waiting name carries this process's id and 16 lower-case hex digits.
    const QRegularExpression ours(
        QStringLiteral("^\\.~zephyra-new-%1-[0-9a-f]{16}$").arg(QCoreApplication::applicationPid()));
    for (const QString &name : seen.waiting)
        QVERIFY2(ours.match(name).hasMatch(), qPrintable(name));
    QCOMPARE(folderContents(dir.path()),
             (QMap<QString, QByteArray>{
                 {"Quiz.txt", "new sheet"}, {"Quiz(Answer Key).txt", "new key"}, {"Other.txt", "other"}}));
}

// What a killed save left is removed by the next save into the folder, once no running process
// owns it: by its process id here, or by the lock a process elsewhere holds on it; one left by an
// earlier version, once nothing has written it for an hour.
void DocumentFilesTest::leftoversOfGoneProcessesAreRemoved()
{
    // Two process ids: one of a process that has finished, one of a process still running.
    QTemporaryDir dir;
    // A process that exits at once, so its id names no running process afterwards.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 gonePid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // A process that keeps running until killed below.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(running.waitForStarted());
    const qint64 runningPid = running.processId();

    struct Leftover
    {
        QString name;
        bool keptWhileOwned;
        bool keptForGood;
        qint64 age = 0; // seconds since it was last written
    };
    // Builds a leftover name from its kind, a process id and a random part.
    const auto ours = [](const char *kind, qint64 pid, const char *random) {
        return QStringLiteral(".~zephyra-%1-%2-%3")
            .arg(QLatin1String(kind))
            .arg(pid)
            .arg(QLatin1String(random));
    };
    // Named after the finished process, but locked below, so it counts as owned.
    const QString locked = ours("new", gonePid, "00000000000000ff");
    // keptWhileOwned is the state expected after the first save, keptForGood after the second,
    // once the sleeping process is killed and the lock dropped.
    const std::vector<Leftover> leftovers = {
        {ours("new", gonePid, "0123456789abcdef"), false, false},
        {ours("old", gonePid, "fedcba9876543210"), false, false},
        {ours("new", runningPid, "0123456789abcdef"), true, false},
        {locked, true, false},
        // Made by an earlier version, which named no process: a leftover once nothing has
        // written it for longer than a save takes.
        {QStringLiteral(".~zephyra-new-0123456789abcdef"), false, false, 2 * 60 * 60},
        {QStringLiteral(".~zephyra-old-0123456789abcdef"), false, false, 2 * 60 * 60},
        {QStringLiteral(".~zephyra-new-fedcba9876543210"), true, true, 10 * 60},
        // Not of our shape: whose they are cannot be told, so they stay.
        {QStringLiteral(".~zephyra-notes"), true, true},
        {ours("new", gonePid, "not-hex-at-all!!"), true, true},
    };
    for (const Leftover &leftover : leftovers) {
        // Each leftover gets content, then its modification time is moved back by its age.
        QVERIFY(writeFile(dir.filePath(leftover.name), "left"));
        QFile file(dir.filePath(leftover.name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-leftover.age),
                                 QFileDevice::FileModificationTime));
    }
    // A shared flock on the file by this process stands for a process elsewhere holding the lock.
    QFile lock(dir.filePath(locked));
    QVERIFY(lock.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(lock.handle(), LOCK_SH), 0);

    const QString sheet = dir.filePath(QStringLiteral("Unit 1.txt"));
    // The first save removes leftovers of finished processes and old-style ones untouched for two
    // hours, and keeps those of the running process, the locked one, the ten-minute one and the
    // names of another shape.
    QVERIFY(DocumentFiles::save(*documentWithText(QStringLiteral("first")), sheet));
    for (const Leftover &leftover : leftovers)
        QVERIFY2(QFileInfo::exists(dir.filePath(leftover.name)) == leftover.keptWhileOwned,
                 qPrintable(leftover.name));

    // With the sleeping process gone and the lock released, the second save also removes those
    // two.
    running.kill();
    QVERIFY(running.waitForFinished());
    lock.close();
    QVERIFY(DocumentFiles::save(*documentWithText(QStringLiteral("second")), sheet));
    for (const Leftover &leftover : leftovers)
        QVERIFY2(QFileInfo::exists(dir.filePath(leftover.name)) == leftover.keptForGood,
                 qPrintable(leftover.name));
    // The saves themselves still write the sheet, with the content of the last one.
    QCOMPARE(readAll(sheet), QByteArray("second"));
}

// Creates the application object, runs the test object's slots and returns the number of failures
// as the exit status.
QTEST_MAIN(DocumentFilesTest)
#include "tst_documentfiles.moc"
