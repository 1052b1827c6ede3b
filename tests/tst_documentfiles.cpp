#include "commands.h"
#include "documentfiles.h"
#include "rtftestsupport.h"
#include "worksheetdocument.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QtTest>

using namespace RtfTestSupport;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class DocumentFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerKeyFileName_data();
    void answerKeyFileName();
    void savesAndOpensRtf();
    void saveReplacesExistingFile();
    void failedSaveReportsAndKeepsOldFile();
    void refusedFileLeavesDocumentAsItWas_data();
    void refusedFileLeavesDocumentAsItWas();
    void convertCommand_data();
    void convertCommand();

private:
    QTemporaryDir m_dir;
};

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
    // Cutting four characters off a name without an extension would eat the name (or the
    // folder); the whole name stays instead.
    QTest::newRow("no extension") << "/tmp/my.dir/Quiz"
                                  << "/tmp/my.dir/Quiz(Answer Key).rtf";
}

void DocumentFilesTest::answerKeyFileName()
{
    QFETCH(QString, worksheet);
    QTEST(DocumentFiles::answerKeyFileName(worksheet), "answerKey");
}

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
    QVERIFY(readAll(path).startsWith("{\\rtf1"));

    WorksheetDocument reopened;
    reopened.textDocument()->setModified(true);
    QVERIFY2(DocumentFiles::loadRtf(reopened, path, &error), qPrintable(error));
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(!reopened.textDocument()->isModified());
}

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

    QVERIFY(!DocumentFiles::save(document, m_dir.filePath(QStringLiteral("x.doc")), &error));
    QVERIFY(error.contains(QLatin1String(".rtf")));
}

void DocumentFilesTest::refusedFileLeavesDocumentAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not rtf") << QByteArray("Dear teacher,\n") << "not an RTF document";
    QTest::newRow("truncated") << QByteArray("{\\rtf1\\ansi {\\b bold") << "incomplete";
    QTest::newRow("missing") << QByteArray() << "Cannot open";
}

void DocumentFilesTest::refusedFileLeavesDocumentAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("refused-%1.rtf").arg(QTest::currentDataTag()));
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
}

void DocumentFilesTest::convertCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    WorksheetDocument source;
    source.appendText(QStringLiteral("Équations\n1) x = 2"));
    QVERIFY(DocumentFiles::save(source, m_dir.filePath(QStringLiteral("convert-in.rtf"))));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("convert-bad.rtf")), "PK\x03\x04 zip"));

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    QCOMPARE(runConvertCommand(arguments, out, err), status);
    err.flush();
    if (status != 0) {
        QVERIFY2(errText.contains(message), qPrintable(errText));
        if (arguments.size() == 2)
            QVERIFY(!QFileInfo::exists(arguments[1]));
        return;
    }
    QVERIFY(errText.isEmpty());
    const QString target = arguments[1];
    const QByteArray written = readAll(target);
    if (target.endsWith(QLatin1String(".txt")))
        QCOMPARE(QString::fromUtf8(written), QStringLiteral("Équations\n1) x = 2"));
    else if (target.endsWith(QLatin1String(".pdf")))
        QVERIFY(written.startsWith("%PDF"));
    else
        QCOMPARE(written, readAll(arguments[0]));
}

QTEST_MAIN(DocumentFilesTest)
#include "tst_documentfiles.moc"
