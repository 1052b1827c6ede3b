// Long worksheets printed to PDF show every line whole, on its own page. A paragraph whose line
// reached a little above the top of its page was once drawn at the foot of the page before as
// well: the top half of a row of values, cut off by the margin, and the row twice in the PDF's
// text. The pages are read with pdftotext (poppler-utils), as a teacher's PDF reader shows them.

#include "activities.h"
#include "commands.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

class PrintedLinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noLineIsCutOffAtTheFootOfAPage_data();
    void noLineIsCutOffAtTheFootOfAPage();

private:
    QTemporaryDir m_dir;
};

void PrintedLinesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: tools/install-deps --tests installs poppler-utils");
    registerAllActivities();
}

void PrintedLinesTest::noLineIsCutOffAtTheFootOfAPage_data()
{
    const QString allSkills = QStringLiteral("add-subtract,multiply-divide,distributive");
    QTest::addColumn<QStringList>("arguments");
    // Versions whose pages showed it, on both papers.
    QTest::newRow("statistics, A4") << QStringList{QStringLiteral("statistics"),
                                                   QStringLiteral("--max"),
                                                   QStringLiteral("999"),
                                                   QStringLiteral("--values"),
                                                   QStringLiteral("25"),
                                                   QStringLiteral("--stats"),
                                                   QStringLiteral("mean,median,mode,range"),
                                                   QStringLiteral("--count"),
                                                   QStringLiteral("999"),
                                                   QStringLiteral("--seed"),
                                                   QStringLiteral("11"),
                                                   QStringLiteral("--paper"),
                                                   QStringLiteral("a4")};
    QTest::newRow("simplifying functions, Letter") << QStringList{QStringLiteral("simplifying-functions"),
                                                                  QStringLiteral("--max"),
                                                                  QStringLiteral("999"),
                                                                  QStringLiteral("--skills"),
                                                                  allSkills,
                                                                  QStringLiteral("--count"),
                                                                  QStringLiteral("999"),
                                                                  QStringLiteral("--seed"),
                                                                  QStringLiteral("11"),
                                                                  QStringLiteral("--paper"),
                                                                  QStringLiteral("letter")};
}

void PrintedLinesTest::noLineIsCutOffAtTheFootOfAPage()
{
    QFETCH(QStringList, arguments);
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status =
        runGenerateCommand(arguments + QStringList{QStringLiteral("--out"), pdf}, outStream, errStream);
    errStream.flush();
    QVERIFY2(status == 0, qPrintable(err));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString pages = QString::fromUtf8(pdftotext.readAllStandardOutput());

    // The worksheet's margins are three quarters of an inch: 54 points. A word that starts above
    // the foot of the text and ends below it is cut off by the margin.
    constexpr double margin = 54;
    const QRegularExpression page(QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\">"));
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pageNumber = 0;
    double foot = 0;
    int words = 0;
    const QStringList lines = pages.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QRegularExpressionMatch newPage = page.match(line);
        if (newPage.hasMatch()) {
            ++pageNumber;
            foot = newPage.captured(1).toDouble() - margin;
            continue;
        }
        const QRegularExpressionMatch placed = word.match(line);
        if (!placed.hasMatch())
            continue;
        ++words;
        const double top = placed.captured(1).toDouble();
        const double bottom = placed.captured(2).toDouble();
        QVERIFY2(
            !(top < foot && bottom > foot + 0.5),
            qPrintable(QStringLiteral("page %1: \"%2\" is cut off at the foot of the page (%3 to %4 points)")
                           .arg(pageNumber)
                           .arg(placed.captured(3))
                           .arg(top)
                           .arg(bottom)));
    }
    QVERIFY(pageNumber > 10);
    QVERIFY(words > 5000);
}

QTEST_MAIN(PrintedLinesTest)
#include "tst_printedlines.moc"
