// Damaged and hostile files: each one loads or is refused with a reason, and a refused file
// leaves the open document exactly as it was. The fuzzer's seed corpus runs through the same
// check (and an accepted one through the round trip), so a minimised fuzzer finding dropped into
// tests/fuzz/corpus becomes a regression test.

#include "rtfreader.h"
#include "rtftestsupport.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

using namespace RtfTestSupport;

namespace {

// Standard CRC-32 as PNG uses it for chunks, worked bit by bit. The register starts all ones and
// is inverted at the end. `0u - (crc & 1u)` is all ones when the low bit is set and zero
// otherwise, so the polynomial is folded in without a branch.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// RTF prologue with a font table and an outer group left open. Every row's tail closes it with its
// own brace, and the truncated rows are the ones that never do.
const QByteArray header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}";

// A PNG whose header claims `width` x `height` but carries almost no data: the reader must
// judge it by its claim before anything is allocated.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // Builds one PNG chunk: a big-endian four-byte length that counts only the data, then type and
    // data, then the CRC of type plus data. The chunks are well formed and only the claimed size
    // is out of place.
    const auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray out;
        const quint32 length = quint32(data.size());
        out.append(char(length >> 24))
            .append(char(length >> 16))
            .append(char(length >> 8))
            .append(char(length));
        const QByteArray body = type + data;
        out.append(body);
        const quint32 crc = crc32Of(body);
        out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return out;
    };
    QByteArray ihdr;
    for (quint32 v : {width, height})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    // Width and height take eight bytes, and these five complete the 13-byte header body.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    // The eight-byte PNG signature, the header chunk, an eight-byte data chunk far too small for
    // the claimed size, and an empty end chunk.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

// Puts a fresh document into a state far from the defaults: font, bold, centred alignment, text, a
// picture and a selection. It keeps a copy through replaceContent, so that after a refused read
// the document can be compared with what it held before.
struct Snapshot
{
    explicit Snapshot(WorksheetDocument &document)
    {
        document.setFontName(QStringLiteral("Courier New"));
        document.setBold(true);
        document.setAlignment(ParagraphAlignment::Centre);
        document.appendText(QStringLiteral("The worksheet that was open\n"));
        document.insertPicture(samplePicture(6, 4, 2));
        // loadsOrRefusesCleanly expects caret 3 and selection length 2 after a refusal, so this
        // selection has to survive a refused read.
        document.select(3, 2);
        copy.replaceContent(document);
    }
    WorksheetDocument copy;
};

} // namespace

class RtfHostileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsOrRefusesCleanly_data();
    void loadsOrRefusesCleanly();
    void corpusFilesLoadOrFailCleanly_data();
    void corpusFilesLoadOrFailCleanly();
};

void RtfHostileTest::loadsOrRefusesCleanly_data()
{
    // Each row gives the file's bytes and, for a refusal, text the error message must contain. A
    // full sentence in that column pins the wording as well as the reason.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: must load

    const QByteArray png = pngHex(samplePicture(4, 4, 1));
    QTest::newRow("not rtf: plain text") << QByteArray("Name: ______\n1) x + 2 = 5") << "not an RTF document";
    QTest::newRow("not rtf: empty") << QByteArray() << "not an RTF document";
    // The length argument keeps the embedded zero byte, where a plain literal would stop.
    QTest::newRow("not rtf: zip") << QByteArray("PK\x03\x04\x14\x00", 6) << "not an RTF document";
    // An RTF marker inside other markup is still refused as not RTF.
    QTest::newRow("not rtf: html") << QByteArray("<html><body>{\\rtf1}</body></html>")
                                   << "not an RTF document";
    // The truncated rows stop the file at different points: inside text, a control word, a hex
    // escape, right after a backslash, inside picture data and inside a skipped group. Each must
    // be reported as incomplete.
    QTest::newRow("truncated in text") << header + "\\pard Hello"
                                       << "incomplete";
    QTest::newRow("truncated in control word") << header + "Hello\\pa"
                                               << "incomplete";
    QTest::newRow("truncated in hex escape") << header + "caf\\'e"
                                             << "incomplete";
    QTest::newRow("truncated after backslash") << header + "x\\"
                                               << "incomplete";
    QTest::newRow("truncated in picture") << header + "{\\pict\\pngblip " + png.left(40) << "incomplete";
    QTest::newRow("truncated in skipped group") << header + "{\\*\\themedata 0101"
                                                << "incomplete";
    // 200000 nested groups are refused while 300 load, so the nesting limit lies between the two.
    // The skipped-group row checks that the limit still holds while a destination is being
    // skipped.
    QTest::newRow("deep nesting") << "{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') +
                                         "}"
                                  << "nests groups";
    QTest::newRow("deep nesting inside skipped group")
        << "{\\rtf1 {\\*\\foo " + QByteArray(200000, '{') + QByteArray(200000, '}') + "}}"
        << "nests groups";
    QTest::newRow("deep but allowed nesting")
        << "{\\rtf1 " + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "}" << QString();
    // 2147483647 is the largest 32-bit signed value. The 20-digit count exceeds even a 64-bit
    // unsigned integer, so no integer type can hold it, yet it must still be refused as binary
    // data.
    QTest::newRow("huge bin") << header + "{\\pict\\pngblip\\bin2147483647 x}}"
                              << "binary data";
    QTest::newRow("huge bin outside picture") << header + "\\bin99999999999999999999 x}"
                                              << "binary data";
    QTest::newRow("negative bin") << header + "{\\pict\\bin-5 xxxxx}}"
                                  << "binary data";
    QTest::newRow("negative bin says so") << header + "{\\pict\\bin-5 xxxxx}}"
                                          << "a block of binary data claims a negative length (-5 bytes).";
    // The message repeats the count as written. After the space that ends the control word only
    // `x}` remains, hence 2 bytes.
    QTest::newRow("20-digit bin as written")
        << header + "\\bin99999999999999999999 x}"
        << "claims 99999999999999999999 bytes, but only 2 are left in the file.";
    QTest::newRow("bin in skipped group") << header + "{\\*\\objdata\\bin1000000 x}}"
                                          << "binary data";
    QTest::newRow("absurd picw") << header + "{\\pict\\pngblip\\picw99999999\\pich1 " + png + "}}"
                                 << "absurd size";
    QTest::newRow("negative pich") << header + "{\\pict\\pngblip\\picw4\\pich-4 " + png + "}}"
                                   << "absurd size";
    QTest::newRow("absurd picwgoal") << header + "{\\pict\\pngblip\\picwgoal2147483647 " + png + "}}"
                                     << "absurd size";
    // Goal and scale together describe the absurd size, as do picwgoal290000 and picscalex1000 two
    // rows below.
    QTest::newRow("absurd picscale") << header + "{\\pict\\pngblip\\picwgoal60\\picscalex99999999 " + png +
                                            "}}"
                                     << "absurd size";
    QTest::newRow("absurd shown size")
        << header + "{\\pict\\pngblip\\picwgoal290000\\picscalex1000 " + png + "}}"
        << "absurd size";
    // Claims of 100000 x 100000 and 8000 x 8000 (64 million pixels) are refused, while 4000 x 4000
    // (16 million) loads below. The limit for one picture therefore lies between those two counts.
    QTest::newRow("png claims 100000 x 100000")
        << header + "{\\pict\\pngblip " + pngClaiming(100000, 100000).toHex() + "}}"
        << "absurd size";
    QTest::newRow("png claims 8000 x 8000")
        << header + "{\\pict\\pngblip " + pngClaiming(8000, 8000).toHex() + "}}"
        << "absurd size";
    QTest::newRow("wbitmap claims too much")
        << header + "{\\pict\\wbitmap0\\picw20000\\pich20000\\wbmbitspixel1 00}}"
        << QString(); // not enough data: the picture is dropped
    // A letter that is not a hex digit inside picture data refuses the file, and so does a
    // punctuation mark.
    QTest::newRow("broken hex") << header + "{\\pict\\pngblip 89504e47zz0d0a}}"
                                << "not hexadecimal";
    QTest::newRow("broken hex: punctuation")
        << header + "{\\pict\\pngblip " + png.left(20) + ";" + png.mid(20) + "}}"
        << "not hexadecimal";
    // An odd trailing hex digit and an unreadable \' escape in text are tolerated; both files must
    // load.
    QTest::newRow("odd hex digit count") << header + "{\\pict\\pngblip " + png + "f}}" << QString();
    QTest::newRow("bad hex escape in text") << header + "a\\'zzb\\'4}" << QString();
    // Out-of-range numbers on ordinary control words must not stop the file from loading.
    QTest::newRow("huge font size and numbers")
        << header + "\\fs2147483647\\f99999999999\\cf-7\\uc-3\\u999999999 x}" << QString();
    QTest::newRow("structure characters in text")
        << header + "a\\u-4?\\u8233?\\u-560?\\u-559?\\u10?\\u0?b}" << QString();
    QTest::newRow("lone surrogates") << header + "\\u-10179?x\\u-8704?}" << QString();
    // The size argument keeps both zero bytes in the text.
    QTest::newRow("nul bytes") << header + QByteArray("a\0b\0", 4) + "}" << QString();
    // Braces past the end of the outer group do not refuse the file.
    QTest::newRow("extra closing braces") << header + "a}}}}}" << QString();
    // A picture group nested inside another picture must load.
    QTest::newRow("picture inside picture")
        << header + "{\\pict\\pngblip {\\pict " + png + "}" + png + "}}" << QString();
    // Heights 4000 to 4019 make all twenty pictures different, so none can be shared, and together
    // they pass the total limit.
    QTest::newRow("many pictures too large together")
        << header +
               [] {
                   QByteArray many;
                   for (int i = 0; i < 20; ++i) // 16 M pixels each, each a picture of its own
                       many += "{\\pict\\pngblip " + pngClaiming(4000, 4000 + i).toHex() + "}";
                   return many;
               }() +
               "}"
        << "too large together";
    // The same picture many times is decoded once and shared: it takes its pixels once.
    QTest::newRow("one large picture many times")
        << header +
               [] {
                   QByteArray many;
                   const QByteArray big = pngClaiming(4000, 4000).toHex();
                   for (int i = 0; i < 20; ++i)
                       many += "{\\pict\\pngblip " + big + "}";
                   return many;
               }() +
               "}"
        << QString();
    // Tab positions at both ends of the 32-bit range and beyond it must load.
    QTest::newRow("tab stops negative and off any page")
        << header + "\\pard\\tx-2147483648\\tx99999999999999999999\\tqr\\tb-5\\tx2147483647 a\\tab b}" << QString();
    // Each paragraph carries 20000 copies of three \tx and one \tqr, 60000 tab stops. With 50
    // paragraphs that is 3 million in all, which the 20-second bound in loadsOrRefusesCleanly
    // stresses.
    QTest::newRow("thousands of tab stops")
        << header + ("\\pard" + QByteArray("\\tx720\\tx5040\\tqr\\tx1").repeated(20000) + " a\\tab b\\par ").repeated(50) +
               "}"
        << QString();
    // A control word of 5000 letters followed by a 5000-digit parameter must load.
    QTest::newRow("long control word and parameter")
        << header + "\\" + QByteArray(5000, 'a') + QByteArray(5000, '9') + " x}" << QString();
}

void RtfHostileTest::loadsOrRefusesCleanly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    WorksheetDocument document;
    Snapshot before(document);
    // The pointer is kept to check that reading fills this same QTextDocument rather than
    // replacing it, whether the file loads or not.
    QTextDocument *shown = document.textDocument();

    QElapsedTimer timer;
    timer.start();
    QString error;
    const bool loaded = RtfReader::read(bytes, document, &error);
    // Generous: the point is "no spinning", not speed (a debug build under load is slow).
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(document.textDocument(), shown);
    // A row with no refusal must load and leave no message. The earlier state is not compared,
    // since its content was meant to be replaced.
    if (refusal.isEmpty()) {
        QVERIFY2(loaded, qPrintable(error));
        QVERIFY(error.isEmpty());
        return;
    }
    QVERIFY(!loaded);
    QVERIFY2(error.contains(refusal), qPrintable(error));
    // An empty result means the documents agree; otherwise the text describes the first difference
    // and becomes the failure message.
    const QString difference = firstDifference(before.copy, document);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Caret and selection are checked on their own, beside the content comparison.
    QCOMPARE(document.caretPosition(), 3);
    QCOMPARE(document.selectionLength(), 2);
}

void RtfHostileTest::corpusFilesLoadOrFailCleanly_data()
{
    QTest::addColumn<QString>("path");
    // Entries are sorted by name so rows keep a stable order. An empty corpus fails here instead
    // of passing with no rows.
    const QDir corpus(QStringLiteral(ZEPHYRA_FUZZ_CORPUS_DIR));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << corpus.filePath(file);
}

void RtfHostileTest::corpusFilesLoadOrFailCleanly()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    WorksheetDocument document;
    Snapshot before(document);
    QString error;
    // There is no timing bound here, unlike the table rows. An accepted file goes through the
    // round trip, and a refused one must give a reason and leave the snapshot unchanged.
    if (RtfReader::read(file.readAll(), document, &error)) {
        QVERIFY(error.isEmpty());
        // Whatever was accepted is saved the same way every time from the first save on.
        const QByteArray written = RtfWriter::write(document);
        // A fresh document, so nothing from the snapshot can reach the second write.
        WorksheetDocument reopened;
        QVERIFY(RtfReader::read(written, reopened, &error));
        QCOMPARE(RtfWriter::write(reopened), written);
        return;
    }
    QVERIFY(!error.isEmpty());
    const QString difference = firstDifference(before.copy, document);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_GUILESS_MAIN(RtfHostileTest)
#include "tst_rtfhostile.moc"
