#include "riddlefile.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using Riddles = QVector<Riddle>;

class RiddleFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void missingFile();
    void folderInsteadOfFile();
    void readsFromDisk();
    void shippedCollection();
};

void RiddleFileTest::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Riddles>("riddles");
    QTest::addColumn<int>("warnings");

    const Riddles two{{"Why?", "Because."}, {"What?", "That."}};
    QTest::newRow("CR LF pairs") << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.\r\n") << two << 0;
    QTest::newRow("LF only") << QByteArray("Why?\nBecause.\nWhat?\nThat.\n") << two << 0;
    QTest::newRow("CR only") << QByteArray("Why?\rBecause.\rWhat?\rThat.\r") << two << 0;
    QTest::newRow("no line end at the end") << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.") << two << 0;
    QTest::newRow("empty file") << QByteArray() << Riddles{} << 0;
    QTest::newRow("odd last line left out")
        << QByteArray("Why?\r\nBecause.\r\nWhat?\r\nThat.\r\nWho?\r\n") << two << 1;
    QTest::newRow("one lone line") << QByteArray("Who?\r\n") << Riddles{} << 1;
    QTest::newRow("blank lines do not shift pairs")
        << QByteArray("\r\nWhy?\r\n\r\nBecause.\r\n   \r\n\r\nWhat?\r\nThat.\r\n\r\n\r\n") << two << 0;
    QTest::newRow("spaces trimmed, tabs become spaces")
        << QByteArray("  Why?\t\r\n\tBecause\tso. \r\n") << Riddles{{"Why?", "Because so."}} << 0;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFWhy?\r\nBecause.\r\n")
                                     << Riddles{{"Why?", "Because."}} << 0;
    QTest::newRow("UTF-8 accents") << QByteArray("O\xC3\xB9 est le caf\xC3\xA9?\r\nAu coin.\r\n")
                                   << Riddles{{QString::fromUtf8("Où est le café?"), "Au coin."}} << 0;
    QTest::newRow("Windows-1252 quotes and accents")
        << QByteArray("What did the \x93"
                      "caf\xE9\x94 say?\r\nIt\x92s late.\r\n")
        << Riddles{{QString::fromUtf8("What did the “café” say?"), QString::fromUtf8("It’s late.")}} << 0;
    QTest::newRow("undefined Windows-1252 byte")
        << QByteArray("Why\x81?\r\nBecause.\r\n")
        << Riddles{{QString::fromUtf8("Why\xEF\xBF\xBD?"), "Because."}} << 1;
}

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

void RiddleFileTest::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Riddles.dat"));
    const RiddleCollection collection = RiddleFile::read(path);
    QVERIFY(!collection.readable());
    QVERIFY(collection.riddles.isEmpty());
    QVERIFY(collection.error.contains(QDir::toNativeSeparators(path)));
}

void RiddleFileTest::folderInsteadOfFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Riddles.dat")));
    const RiddleCollection collection = RiddleFile::read(dir.filePath(QStringLiteral("Riddles.dat")));
    QVERIFY(!collection.readable());
    QVERIFY(collection.riddles.isEmpty());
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
    QFile file(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/Riddles.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char c : bytes)
        QVERIFY2(static_cast<unsigned char>(c) < 128, "the shipped riddles are plain ASCII");
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));

    const RiddleCollection collection = RiddleFile::read(file.fileName());
    QVERIFY(collection.readable());
    QVERIFY(collection.warnings.isEmpty());
    QVERIFY(collection.riddles.size() >= 40);
    QCOMPARE(bytes.count("\r\n"), qsizetype(collection.riddles.size() * 2));

    QSet<QString> seen;
    for (const Riddle &r : collection.riddles) {
        QVERIFY2(r.riddle.endsWith(QLatin1Char('?')), qPrintable(r.riddle));
        QVERIFY2(!seen.contains(r.riddle.toLower()), qPrintable(r.riddle));
        seen.insert(r.riddle.toLower());
        // Short enough to decode in one sitting.
        QVERIFY2(r.punchline.size() <= 40, qPrintable(r.punchline));
        QVERIFY2(r.punchline.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(r.punchline));
    }
}

QTEST_GUILESS_MAIN(RiddleFileTest)
#include "tst_riddlefile.moc"
