/*
 * Checks how RiddleFile turns a riddle file's bytes into a RiddleCollection. parse works on bytes
 * already in memory, while read opens a path first and can refuse the whole file. Riddles come
 * from consecutive non-blank lines taken in pairs, riddle then punchline, once line ends,
 * byte-order marks, encodings and whitespace are settled. A left-over or undecodable line becomes
 * a warning naming Riddles.dat, while an unusable file gives an error and no riddles. Each *_data
 * slot fills QTest columns that the slot of the same name fetches row by row, and DataFileShapes
 * builds the odd entries on disk that read must turn away.
 */
#include "datafiletestsupport.h"
#include "riddlefile.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using Riddles = QVector<Riddle>;

// Each private slot is run by QtTest as one test; a slot ending in _data runs first and supplies
// the rows for the slot without that suffix.
class RiddleFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void missingFile();
    void folderInsteadOfFile();
    void unusableFiles_data();
    void unusableFiles();
    void riddleTooLongForAWorksheetIsLeftOut();
    void readsFromDisk();
    void shippedCollection();
};

// The columns are the raw bytes, the riddles expected from them and the number of warnings. Rows
// below expect one warning for an unpaired last line and one for an undecodable byte.
void RiddleFileTest::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Riddles>("riddles");
    QTest::addColumn<int>("warnings");

    // This is the result most rows must reach: whatever ends the lines, the same four lines give
    // these two riddles.
    const Riddles two{{"Why?", "Because."}, {"What?", "That."}};
    QTest::newRow("CR LF pairs") << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.\r\n") << two << 0;
    QTest::newRow("LF only") << QByteArray("Why?\nBecause.\nWhat?\nThat.\n") << two << 0;
    QTest::newRow("CR only") << QByteArray("Why?\rBecause.\rWhat?\rThat.\r") << two << 0;
    QTest::newRow("CR LF, LF and CR mixed") << QByteArray("Why?\r\nBecause.\nWhat?\rThat.\r\n") << two << 0;
    QTest::newRow("no line end at the end") << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.") << two << 0;
    QTest::newRow("empty file") << QByteArray() << Riddles{} << 0;
    // Five lines make two pairs; the fifth, "Who?", has no punchline, so it is dropped with one
    // warning instead of the file failing.
    QTest::newRow("odd last line left out")
        << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.\r\nWho?\r\n") << two << 1;
    QTest::newRow("one lone line") << QByteArray("Who?\r\n") << Riddles{} << 1;
    // Pairing counts only lines with text. Blank lines and the line of three spaces are skipped
    // first, so "Why?" still meets "Because." across the empty line between them.
    QTest::newRow("blank lines do not shift pairs")
        << QByteArray("\r\nWhy?\r\n\r\nBecause.\r\n   \r\n\r\nWhat?\r\nThat.\r\n\r\n\r\n") << two << 0;
    // Ends are trimmed and a tab inside a line becomes a space: "\tBecause\tso. " gives "Because
    // so.".
    QTest::newRow("spaces trimmed, tabs become spaces")
        << QByteArray("  Why?\t\r\n\tBecause\tso. \r\n") << Riddles{{"Why?", "Because so."}} << 0;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFWhy?\r\nBecause.\r\n")
                                     << Riddles{{"Why?", "Because."}} << 0;
    // A second mark is text, as it is in the middle of a line: written again behind one mark,
    // the riddle reads the same.
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFWhy?\r\nBecause.\r\n")
                                          << Riddles{{QString(QChar(0xFEFF)) + "Why?", "Because."}} << 0;
    // The explicit length of 30 is needed because UTF-16 bytes hold zeros, where a char*
    // constructor would stop: 4 bytes of two little-endian marks plus 13 characters of two bytes
    // each. As in the UTF-8 row, the first mark picks the encoding and the second stays in the
    // riddle as U+FEFF.
    QTest::newRow("UTF-16 with two byte-order marks")
        << QByteArray("\xFF\xFE\xFF\xFEW\0h\0y\0?\0\n\0B\0e\0c\0a\0u\0s\0e\0.\0", 30)
        << Riddles{{QString(QChar(0xFEFF)) + "Why?", "Because."}} << 0;
    QTest::newRow("UTF-8 accents") << QByteArray("O\xC3\xB9 est le caf\xC3\xA9?\r\nAu coin.\r\n")
                                   << Riddles{{QString::fromUtf8("Où est le café?"), "Au coin."}} << 0;
    // Bytes that are not valid UTF-8 are read as Windows-1252. The literal is split after \x93
    // because a hex escape takes every hex digit after it, and "caf" would otherwise join it.
    QTest::newRow("Windows-1252 quotes and accents")
        << QByteArray("What did the \x93"
                      "caf\xE9\x94 say?\r\nIt\x92s late.\r\n")
        << Riddles{{QString::fromUtf8("What did the “café” say?"), QString::fromUtf8("It’s late.")}} << 0;
    // 0x81 has no character in Windows-1252, so it becomes U+FFFD (the UTF-8 bytes in the expected
    // string) and adds one warning, while the riddle is kept.
    QTest::newRow("undefined Windows-1252 byte")
        << QByteArray("Why\x81?\r\nBecause.\r\n")
        << Riddles{{QString::fromUtf8("Why\xEF\xBF\xBD?"), "Because."}} << 1;
}

// parse reads no file, so every row must be readable; its warnings are still expected to name
// Riddles.dat.
void RiddleFileTest::parse()
{
    QFETCH(QByteArray, bytes);
    const RiddleCollection collection = RiddleFile::parse(bytes);
    QVERIFY(collection.readable());
    QTEST(collection.riddles, "riddles");
    QTEST(int(collection.warnings.size()), "warnings");
    for (const QString &warning : collection.warnings)
        QVERIFY(warning.contains(QStringLiteral("Riddles.dat")));
}

// The temporary directory starts empty, so the path names nothing; the error must quote it with
// the platform's separators.
void RiddleFileTest::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Riddles.dat"));
    const RiddleCollection collection = RiddleFile::read(path);
    QVERIFY(!collection.readable());
    QVERIFY(collection.riddles.isEmpty());
    QVERIFY(collection.error.contains(QDir::toNativeSeparators(path)));
}

// A directory with the file's name is refused rather than read as an empty collection.
void RiddleFileTest::folderInsteadOfFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Riddles.dat")));
    const RiddleCollection collection = RiddleFile::read(dir.filePath(QStringLiteral("Riddles.dat")));
    QVERIFY(!collection.readable());
    QVERIFY(collection.riddles.isEmpty());
}

// Files no riddle can come from: refused as a whole, with the file's name, the line where it
// matters and the reason, and quickly: a pipe or a link to /dev/zero is never read.
void RiddleFileTest::unusableFiles_data()
{
    using DataFileShapes::Made;
    // The kind of entry travels as an int and is cast back to DataFileShapes::Made before make is
    // called.
    QTest::addColumn<int>("made");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("binary garbage") << int(Made::Bytes)
                                    << QByteArray("Why?\r\n\x7f"
                                                  "ELF\x02\x01\x01\x00\x00\x00\r\n",
                                                  16)
                                    << QStringLiteral(
                                           "line 2: it holds the character U+007F, which plain text does "
                                           "not have; the file is not a text file");
    QTest::newRow("NUL in a riddle") << int(Made::Bytes) << QByteArray("Why?\r\nBecause.\r\nWh\0at?\r\n", 22)
                                     << QStringLiteral(
                                            "line 3: it holds the character U+0000, which plain text "
                                            "does not have; the file is not a text file");
    // The limit is 100,000 lines, and the refusal names the first line past it, 100,001, though
    // the file holds twice as many.
    QTest::newRow("200,000 lines") << int(Made::Bytes) << DataFileShapes::repeated("Why?\r\n", 200'000)
                                   << QStringLiteral(
                                          "line 100,001: the file has more than 100,000 lines, more "
                                          "than any data file of the program");
    // For this shape the bytes column carries a size, 100 << 20 = 104,857,600, as decimal text
    // rather than file content; the reason gives it as 100 MB against a 4 MB limit.
    QTest::newRow("100 MB") << int(Made::SparseOfSize) << QByteArray::number(qint64(100) << 20)
                            << QStringLiteral("it is too large for a data file (100 MB; the limit is 4 MB)");
    // This row and the three below carry no bytes; only the kind of entry matters, and the
    // dangling link's reason quotes its target.
    QTest::newRow("pipe") << int(Made::Pipe) << QByteArray() << QStringLiteral("it is a pipe, not a file");
    QTest::newRow("link to /dev/zero")
        << int(Made::LinkToDevice) << QByteArray() << QStringLiteral("it is a device, not a file");
    QTest::newRow("link to nothing") << int(Made::LinkToNothing) << QByteArray()
                                     << QStringLiteral("it is a link to \"nowhere.dat\", which is not there");
    QTest::newRow("folder") << int(Made::Folder) << QByteArray()
                            << QStringLiteral("it is a folder, not a file");
}

// Every refusal has the same frame: the native path in quotes, then the reason from the row.
void RiddleFileTest::unusableFiles()
{
    QFETCH(int, made);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Riddles.dat"));
    DataFileShapes::make(DataFileShapes::Made(made), path, bytes);
    const RiddleCollection collection = RiddleFile::read(path);
    QVERIFY(!collection.readable());
    QVERIFY(collection.riddles.isEmpty());
    QCOMPARE(collection.error, QStringLiteral("The riddle file \"%1\" could not be read: %2")
                                   .arg(QDir::toNativeSeparators(path), reason));
}

// A riddle whose worksheet the program could not open again is left out, with its line named;
// the riddles around it stay.
void RiddleFileTest::riddleTooLongForAWorksheetIsLeftOut()
{
    // Every word of more than ten letters starts a block of five rows of the punchline grid.
    const QByteArray longPunchline = DataFileShapes::repeated("abcdefghijkl ", 4'000);
    // 4,200,000 characters is past the 4,194,304 the warning gives as a worksheet's room. The
    // punchline above has 4,000 twelve-letter words, each starting five rows, so 4,000 × 5 =
    // 20,000 paragraphs before any heading.
    const QByteArray longRiddle(4'200'000, 'x');
    const RiddleCollection collection =
        RiddleFile::parse("Why?\r\nBecause.\r\nWhat?\r\n" + longPunchline + "\r\n" + longRiddle +
                          "?\r\nNo.\r\nWho?\r\nMe.\r\n");
    QVERIFY(collection.readable());
    QCOMPARE(collection.riddles, (Riddles{{"Why?", "Because."}, {"Who?", "Me."}}));
    QCOMPARE(
        collection.warnings,
        (QStringList{QStringLiteral("Riddles.dat, line 4: the punchline is too long for one worksheet with a "
                                    "heading and directions (a worksheet has room for 20,000 paragraphs); "
                                    "that riddle was left out."),
                     QStringLiteral("Riddles.dat, line 5: the riddle is too long for one worksheet with a "
                                    "heading and directions (a worksheet has room for 4,194,304 characters "
                                    "of text); that riddle was left out.")}));
}

void RiddleFileTest::readsFromDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Riddles.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Why?\r\nBecause.\r\nWho?\r\n");
    file.close();
    const RiddleCollection collection = RiddleFile::read(path);
    QVERIFY(collection.readable());
    QCOMPARE(collection.riddles, (Riddles{{"Why?", "Because."}}));
    QCOMPARE(collection.warnings.size(), 1);
    QVERIFY(collection.warnings.at(0).contains(QStringLiteral("line 3")));
}

// The collection that ships with the program: plain ASCII pairs with CR LF line ends, as the
// single-byte code page expects, and every riddle one a student can decode.
void RiddleFileTest::shippedCollection()
{
    // The directory macro and the file name join into one path at compile time by literal
    // concatenation.
    QFile file(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/Riddles.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char c : bytes)
        QVERIFY2(static_cast<unsigned char>(c) < 128, "the shipped riddles are plain ASCII");
    // Equal counts of CR LF, LF and CR mean every line end is a full CR LF pair.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));

    const RiddleCollection collection = RiddleFile::read(file.fileName());
    QVERIFY(collection.readable());
    QVERIFY(collection.warnings.isEmpty());
    QVERIFY(collection.riddles.size() >= 40);
    // Two CR LF per riddle means the shipped file has no blank lines and no unpaired line.
    QCOMPARE(bytes.count("\r\n"), qsizetype(collection.riddles.size() * 2));

    QSet<QString> seen;
    for (const Riddle &r : collection.riddles) {
        QVERIFY2(r.riddle.endsWith(QLatin1Char('?')), qPrintable(r.riddle));
        // Riddles are compared in lower case, so two that differ only in capitals count as
        // duplicates.
        QVERIFY2(!seen.contains(r.riddle.toLower()), qPrintable(r.riddle));
        seen.insert(r.riddle.toLower());
        // Short enough to decode in one sitting.
        QVERIFY2(r.punchline.size() <= 40, qPrintable(r.punchline));
        // Each punchline needs at least one ASCII letter.
        QVERIFY2(r.punchline.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(r.punchline));
    }
}

QTEST_GUILESS_MAIN(RiddleFileTest)
#include "tst_riddlefile.moc"
