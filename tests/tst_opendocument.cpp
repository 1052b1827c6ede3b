// The OpenDocument text we save, as LibreOffice opens it: for worksheets and answer keys of
// several activities on A4 and Letter, LibreOffice's PDF of our .odt has the pages of our own PDF
// (as many, of the same size and orientation) and shows as many pictures, and its plain text is
// our own .txt of the same version. Slow (LibreOffice converts every file once per format, in one
// call each), so it carries the LibreOffice label; skipped only where soffice is not installed.

#include "activities.h"
#include "commands.h"
#include "documentfiles.h"
#include "generatetestsupport.h"
#include "libreofficetestsupport.h"
#include "programpaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

using LibreOfficeTestSupport::run;

struct PdfFacts
{
    int pages = 0;
    QString pageSize; // "612 x 792", in whole points
    int pictures = 0;
};

PdfFacts pdfFacts(const QString &pdf)
{
    PdfFacts facts;
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    facts.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    facts.pageSize = QStringLiteral("%1 x %2")
                         .arg(qRound(size.captured(1).toDouble()))
                         .arg(qRound(size.captured(2).toDouble()));
    // One line per picture drawn, after two lines of headings.
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    facts.pictures = std::max(0, int(lines.size()) - 2);
    return facts;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines of a plain text as LibreOffice's and ours have them in common. LibreOffice starts its
// file with a byte order mark and ends it with a line end; ours has neither. It leaves pictures out
// where ours names each ("[graph]"): they are taken out of ours and counted. It writes a TAB as a
// TAB where ours spaces it out to the stop's column: in a line where LibreOffice has a TAB, a TAB
// with the blanks around it and a run of two or more spaces are one gap on both sides.
QStringList commonLines(QString text, bool ours, int *standIns = nullptr)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (ours) {
        static const QRegularExpression standIn(QStringLiteral("\\[[a-z][a-z ]*\\]"));
        *standIns = int(text.count(standIn));
        text.remove(standIn);
    }
    return text.split(QLatin1Char('\n'));
}

QString gapped(QString line)
{
    static const QRegularExpression gap(QStringLiteral("[ \\t]*\\t[ \\t]*| {2,}"));
    return line.replace(gap, QStringLiteral("\t"));
}

struct Sheet
{
    const char *name;
    QStringList arguments;
};

const QList<Sheet> &sheets()
{
    static const QList<Sheet> list = {
        {"equations",
         {QStringLiteral("practice-sheet"), QStringLiteral("--skills"),
          QStringLiteral("add-subtract,multiply-divide,distributive"), QStringLiteral("--both-sides"),
          QStringLiteral("--count"), QStringLiteral("60")}},
        {"equations worked",
         {QStringLiteral("fill-in-quiz"), QStringLiteral("--skills"), QStringLiteral("add-subtract"),
          QStringLiteral("--count"), QStringLiteral("15"), QStringLiteral("--steps")}},
        {"graphing points",
         {QStringLiteral("graphing-points"), QStringLiteral("--values"), QStringLiteral("25"),
          QStringLiteral("--labels")}},
        {"function tables",
         {QStringLiteral("function-tables"), QStringLiteral("--skills"), QStringLiteral("add-subtract"),
          QStringLiteral("--rows"), QStringLiteral("7"), QStringLiteral("--count"), QStringLiteral("11")}},
        // A title in large print fills its line: set as our print sets it, in kerned pairs, or it
        // takes two.
        {"function tables large print",
         {QStringLiteral("function-tables"), QStringLiteral("--skills"), QStringLiteral("add-subtract"),
          QStringLiteral("--rows"), QStringLiteral("7"), QStringLiteral("--count"), QStringLiteral("11"),
          QStringLiteral("--large-print"), QStringLiteral("2")}},
        {"statistics",
         {QStringLiteral("statistics"), QStringLiteral("--stats"), QStringLiteral("mean,median,mode")}},
    };
    return list;
}

const QStringList papers = {QStringLiteral("a4"), QStringLiteral("letter")};

QString fileBase(const Sheet &sheet, const QString &paper)
{
    return QString::fromLatin1(sheet.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('-') +
           paper;
}

} // namespace

class OpenDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void libreOfficeShowsOurPages_data();
    void libreOfficeShowsOurPages();

private:
    QTemporaryDir m_dir;
    QString m_pdfs;
    QString m_texts;
};

void OpenDocumentTest::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice (libreoffice-writer-nogui) is not installed");
    QVERIFY(m_dir.isValid());
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));

    QStringList odts;
    for (const Sheet &sheet : sheets()) {
        for (const QString &paper : papers) {
            const QString base = m_dir.filePath(fileBase(sheet, paper));
            for (const QString &extension :
                 {QStringLiteral(".odt"), QStringLiteral(".pdf"), QStringLiteral(".txt")}) {
                const GenerateTestSupport::Outcome made = GenerateTestSupport::generate(
                    sheet.arguments + QStringList{QStringLiteral("--paper"), paper, QStringLiteral("--seed"),
                                                  QStringLiteral("2026"), QStringLiteral("--out"),
                                                  base + extension});
                QVERIFY2(made.status == 0, qPrintable(made.err));
            }
            odts << base + QStringLiteral(".odt")
                 << DocumentFiles::answerKeyFileName(base + QStringLiteral(".odt"));
        }
    }
    m_pdfs = m_dir.filePath(QStringLiteral("pdf"));
    m_texts = m_dir.filePath(QStringLiteral("txt"));
    QVERIFY(LibreOfficeTestSupport::convert(soffice, m_dir.path(), QStringLiteral("pdf"), m_pdfs, odts));
    QVERIFY(LibreOfficeTestSupport::convert(soffice, m_dir.path(), QStringLiteral("txt:Text (encoded):UTF8"),
                                            m_texts, odts));
}

void OpenDocumentTest::libreOfficeShowsOurPages_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("answerKey");
    for (const Sheet &sheet : sheets()) {
        for (const QString &paper : papers) {
            const QString base = fileBase(sheet, paper);
            QTest::newRow(qPrintable(base)) << base << false;
            QTest::newRow(qPrintable(base + QStringLiteral(", answer key"))) << base << true;
        }
    }
}

void OpenDocumentTest::libreOfficeShowsOurPages()
{
    QFETCH(QString, base);
    QFETCH(bool, answerKey);
    QString odt = m_dir.filePath(base + QStringLiteral(".odt"));
    if (answerKey)
        odt = DocumentFiles::answerKeyFileName(odt);
    const QString name = QFileInfo(odt).completeBaseName();
    const QString ourPdf = m_dir.filePath(name + QStringLiteral(".pdf"));
    const QString ourText = m_dir.filePath(name + QStringLiteral(".txt"));
    const QString theirPdf = QDir(m_pdfs).filePath(name + QStringLiteral(".pdf"));
    const QString theirText = QDir(m_texts).filePath(name + QStringLiteral(".txt"));
    QVERIFY2(QFileInfo::exists(theirPdf) && QFileInfo::exists(theirText),
             "LibreOffice did not convert the file");

    const PdfFacts ours = pdfFacts(ourPdf);
    const PdfFacts theirs = pdfFacts(theirPdf);
    QVERIFY(ours.pages > 0);
    QCOMPARE(theirs.pages, ours.pages);
    QCOMPARE(theirs.pageSize, ours.pageSize);
    const QStringList sides = ours.pageSize.split(QStringLiteral(" x "));
    QCOMPARE(sides[0].toInt() > sides[1].toInt(), answerKey); // keys print on their side
    QCOMPARE(theirs.pictures, ours.pictures);

    int standIns = 0;
    QStringList ourLines = commonLines(QString::fromUtf8(readAll(ourText)), true, &standIns);
    QStringList theirLines = commonLines(QString::fromUtf8(readAll(theirText)), false);
    QCOMPARE(standIns, ours.pictures);
    QCOMPARE(theirLines.size(), ourLines.size());
    for (qsizetype i = 0; i < ourLines.size(); ++i) {
        if (theirLines[i].contains(QLatin1Char('\t'))) {
            theirLines[i] = gapped(theirLines[i]);
            ourLines[i] = gapped(ourLines[i]);
        }
        QVERIFY2(theirLines[i] == ourLines[i],
                 qPrintable(QStringLiteral("line %1:\n  LibreOffice: \"%2\"\n  ours:        \"%3\"")
                                .arg(i + 1)
                                .arg(theirLines[i], ourLines[i])));
    }
}

QTEST_MAIN(OpenDocumentTest)
#include "tst_opendocument.moc"
