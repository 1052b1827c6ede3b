// Every file the program writes, it opens again: the largest worksheet of every activity that
// makes an RTF file (5 to 17; graph paper, 1 to 4, is printed as PDF only), and its answer key,
// written as `generate` writes them and read back with the program's own reader and its
// limits. The 999 function tables (36 MB, one table picture 999 times) were once refused.

#include "activities.h"
#include "commands.h"
#include "documentfiles.h"
#include "programpaths.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextStream>
#include <QUrl>
#include <QtTest>

namespace {

// Generates each sheet in the table through the generate command, with a fixed seed and A4 paper,
// into a temporary directory, then reopens every file it wrote and checks it. The data function
// turns the table into rows, and each row's tag is also its output file name. For each file,
// loading must lose nothing, the pictures in the text document must match the "{\pict" groups in
// the bytes, paragraphs with tab stops must match half the "\tx" words, and writing the loaded
// document again must give the same bytes. initTestCase must run first, because it registers the
// activities and sets the data directory the generator reads.
const QString allSkills = QStringLiteral("add-subtract,multiply-divide,distributive");

struct Sheet
{
    const char *activity;
    QStringList options; // the largest the wizard's pages allow
    bool answerKey;
};

const QList<Sheet> &largestSheets()
{
    // A function-local static, built on the first call and returned by reference, so each call
    // sees the same list.
    static const QList<Sheet> sheets = {
        {"statistics",
         {"--max", "999", "--values", "25", "--count", "999", "--stats", "mean,median,mode,range"},
         true},
        {"function-tables", {"--count", "999", "--rows", "7", "--max", "999", "--skills", allSkills}, true},
        {"simplifying-functions", {"--count", "999", "--max", "999", "--skills", allSkills}, true},
        {"graphing-points", {"--count", "4", "--values", "25", "--square", "10", "--labels"}, true},
        {"reading-graphed-points", {"--count", "4", "--values", "25", "--square", "10", "--labels"}, true},
        {"graphing-linear-functions",
         {"--count", "4", "--max", "999", "--skills", allSkills, "--square", "10", "--labels"},
         true},
        {"slope-and-intercepts", {"--count", "999", "--max", "999", "--skills", allSkills}, true},
        {"practice-sheet", {"--count", "999", "--max", "999", "--skills", allSkills, "--both-sides"}, true},
        {"multiple-choice-quiz",
         {"--count", "999", "--max", "999", "--skills", allSkills, "--both-sides"},
         true},
        {"matching-quiz", {"--count", "26", "--max", "999", "--skills", allSkills, "--both-sides"}, true},
        {"fill-in-quiz", {"--count", "999", "--max", "999", "--skills", allSkills, "--both-sides"}, true},
        // Keys that show every step: five or six paragraphs a problem, each with its tab stops.
        {"practice-sheet",
         {"--count", "999", "--max", "999", "--skills", allSkills, "--both-sides", "--steps"},
         true},
        {"fill-in-quiz",
         {"--count", "999", "--max", "999", "--skills", allSkills, "--both-sides", "--steps"},
         true},
        {"picture-graphs", {"--pictures", "all", "--labels"}, false},
        {"riddle-worksheet", {"--max", "999", "--skills", allSkills, "--both-sides"}, true},
    };
    return sheets;
}

// The pictures a file holds: each "{\pict" group that is not inside another.
int picturesIn(const QByteArray &rtf)
{
    return int(rtf.count("{\\pict"));
}

} // namespace

class ReadBackTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void largestSheetsOpenAgain_data();
    void largestSheetsOpenAgain();

private:
    QTemporaryDir m_dir;
};

void ReadBackTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
}

void ReadBackTest::largestSheetsOpenAgain_data()
{
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("answerKey");
    for (const Sheet &sheet : largestSheets()) {
        // Two activities appear twice, once with --steps; the " worked" suffix keeps their row
        // tags, and so their file names, distinct.
        const bool worked = sheet.options.contains(QStringLiteral("--steps"));
        const QString name =
            QString::fromLatin1(sheet.activity) + (worked ? QStringLiteral(" worked") : QString());
        QTest::newRow(qPrintable(name))
            << QString::fromLatin1(sheet.activity) << sheet.options << sheet.answerKey;
    }
}

void ReadBackTest::largestSheetsOpenAgain()
{
    QFETCH(QString, activity);
    QFETCH(QStringList, options);
    QFETCH(bool, answerKey);
    // The file is named from the row tag, so every tag must be unique and usable as a file name.
    const QString path =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".rtf"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // Seed 2026 makes each run generate the same content; the two streams capture output so a
    // failure can show the error text.
    const int status = runGenerateCommand(QStringList{activity} + options +
                                              QStringList{QStringLiteral("--seed"), QStringLiteral("2026"),
                                                          QStringLiteral("--paper"), QStringLiteral("a4"),
                                                          QStringLiteral("--out"), path},
                                          outStream, errStream);
    // QTextStream buffers, so err may still be empty until the stream is flushed.
    errStream.flush();
    QVERIFY2(status == 0, qPrintable(err));

    QStringList files{path};
    const QString key = DocumentFiles::answerKeyFileName(path);
    // The key file must exist exactly when the row expects one; picture-graphs expects none.
    QCOMPARE(QFileInfo::exists(key), answerKey);
    if (answerKey)
        files << key;
    for (const QString &file : files) {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray rtf = saved.readAll();
        QElapsedTimer timer;
        // The timer starts after the bytes are read, so readMs measures only loadRtf.
        timer.start();
        WorksheetDocument document;
        QString error;
        // Starting at -1 makes a loader that never sets the count fail the comparison with 0.
        int lost = -1;
        QVERIFY2(DocumentFiles::loadRtf(document, file, &error, &lost),
                 qPrintable(QFileInfo(file).fileName() + QStringLiteral(": ") + error));
        const qint64 readMs = timer.elapsed();
        QCOMPARE(lost, 0);
        QVERIFY(!document.text().trimmed().isEmpty());
        // Every picture came back, and identical ones share one image.
        int pictures = 0;
        QSet<qint64> images;
        const QTextDocument *shown = document.textDocument();
        for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                // Adjacent identical image characters can merge into one fragment, so its length,
                // not 1, is the number of pictures.
                pictures += it.fragment().length();
                const QImage image =
                    shown->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
                QVERIFY(!image.isNull());
                // Images that share data share a cache key; this is how 999 identical table
                // pictures count as one below.
                images.insert(image.cacheKey());
            }
        }
        QCOMPARE(pictures, picturesIn(rtf));
        // Every paragraph's tab stops came back.
        int withStops = 0;
        for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
            withStops += document.tabStopsAt(block.position()).isEmpty() ? 0 : 1;
        // Comparing with half the count holds only if each paragraph with stops has two \tx words;
        // for example, 1000 such paragraphs would need 2000.
        QCOMPARE(withStops, int(rtf.count("\\tx")) / 2);
        if (options.contains(QStringLiteral("--steps")) && file == key)
            QVERIFY(withStops > 999 * 3);
        if (activity == QLatin1String("function-tables") && file == path)
            QCOMPARE(images.size(), 1);
        // Saved again, it is the same file.
        QVERIFY(RtfWriter::write(document) == rtf);
        RtfContents contents;
        // A second parse with the default limits checks that the file fits them and gives the
        // paragraph, run and character counts for the log.
        QVERIFY(RtfReader::parse(rtf, RtfReadLimits(), &contents, &error));
        qInfo("%s: %lld bytes, %lld paragraphs, %lld runs, %lld characters, %d pictures (%lld distinct), "
              "read in %lld ms",
              qPrintable(QFileInfo(file).fileName()), qint64(rtf.size()), contents.paragraphs, contents.runs,
              contents.characters, pictures, qint64(images.size()), readMs);
    }
}

// QTEST_MAIN supplies main and runs the private slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ReadBackTest)
#include "tst_readback.moc"
