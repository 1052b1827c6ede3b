// The real client: LibreOffice Writer opens what this program saves (text, pictures), and a
// file LibreOffice saved again opens here with its text, formatting and pictures, and a worksheet
// and key it saved again are still read against each other. Slow (each
// soffice call starts an office), so it carries its own label; skipped only when soffice is
// not installed.

#include "activities.h"
#include "activitysettings.h"
#include "answerkeycheck.h"
#include "documentfiles.h"
#include "generation.h"
#include "libreofficetestsupport.h"
#include "prompts.h"
#include "randomsource.h"
#include "rtftestsupport.h"
#include "scriptedprompts.h"
#include "worksheetdocument.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace RtfTestSupport;

namespace {

// LibreOffice 7.4 imports each space of a run of spaces in a proportional font as U+2006 SIX-PER-EM
// SPACE followed by a space (Courier New runs, which line up worksheet columns, stay as they
// are). That is its own rendering choice, undone here before comparing.
const QString sixPerEmSpace = QStringLiteral("\u2006 ");

void undoSpaceExpansion(WorksheetDocument &document)
{
    for (;;) {
        const int at = int(document.textDocument()->toRawText().indexOf(sixPerEmSpace));
        if (at < 0)
            break;
        document.select(at, 1);
        document.appendText(QString());
    }
}

// A worksheet as the generators write one: header blank, centred bold heading, problems in
// Courier New, a right-aligned styled line with text outside Latin-1, and two pictures.
void writeWorksheet(WorksheetDocument &document)
{
    document.setFontName(QStringLiteral("Courier New"));
    document.setFontSize(12);
    document.appendText(QStringLiteral("Name: ____________   Date: ________\n"));
    document.setAlignment(ParagraphAlignment::Centre);
    document.setFontName(QStringLiteral("Times New Roman"));
    document.setFontSize(20);
    document.setBold(true);
    document.appendText(QStringLiteral("Solving Equations Practice\n"));
    document.setAlignment(ParagraphAlignment::Left);
    document.setBold(false);
    document.setFontName(QStringLiteral("Courier New"));
    document.setFontSize(10);
    document.appendText(QStringLiteral("1) 3x + 4 = 19          2) 2(x − 5) = 8\n\n"));
    document.setFontName(QStringLiteral("Times New Roman"));
    document.setFontSize(12);
    document.setBold(true);
    document.appendText(QStringLiteral("1)   5\n"));
    document.setBold(false);
    document.setAlignment(ParagraphAlignment::Right);
    document.setFontName(QStringLiteral("Times New Roman"));
    document.setFontSize(14);
    document.setItalic(true);
    document.setUnderline(true);
    document.setColor(Qt::red);
    document.appendText(QStringLiteral("Crédit: ≤ ≥ √ π ½ 中文 😀\n"));
    document.setAlignment(ParagraphAlignment::Centre);
    document.setItalic(false);
    document.setUnderline(false);
    document.setColor(Qt::black);
    document.insertPicture(samplePicture(120, 90, 1));
    document.appendText(QStringLiteral("  "));
    document.insertPicture(samplePicture(64, 48, 9));
    document.appendText(QStringLiteral("\n"));
    // A graph as the worksheets insert it: drawn four times finer than it is shown.
    document.insertPicture(samplePicture(1068, 1068, 5), QSize(4005, 4005), QStringLiteral("[graph]"));
    document.appendText(QStringLiteral("\n"));
}

// pdfimages -list: the printed width x height of every image in inches, from its pixels and
// its resolution (a PDF writer may resample a picture, never change its printed size).
QStringList pdfImageSizes(const QString &pdf)
{
    QProcess pdfimages;
    pdfimages.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!pdfimages.waitForFinished(30000))
        return {};
    const QStringList rows = QString::fromUtf8(pdfimages.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList sizes;
    for (const QString &row : rows) {
        const QStringList columns = row.simplified().split(QLatin1Char(' '));
        if (columns.size() > 13 && columns[2] == QLatin1String("image")) {
            sizes << QString::number(columns[3].toDouble() / columns[12].toDouble(), 'f', 2) +
                         QLatin1Char('x') +
                         QString::number(columns[4].toDouble() / columns[13].toDouble(), 'f', 2);
        }
    }
    sizes.sort();
    return sizes;
}

} // namespace

class LibreOfficeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textComesThroughUnchanged();
    void picturesArriveInOdtAndPdf();
    void fileResavedByLibreOfficeOpensHere();
    void keysResavedByLibreOfficeAreStillChecked();

private:
    // Converts `input` to `format` into the output folder; returns the output path, or empty.
    QString convert(const QString &input, const QString &format, const QString &extension);
    // The same for several files in one office; the output paths, or empty when one is missing.
    QStringList convert(const QStringList &inputs, const QString &format, const QString &extension);

    QString m_soffice;
    QTemporaryDir m_dir;
    QString m_saved;
    WorksheetDocument m_worksheet;
};

void LibreOfficeTest::initTestCase()
{
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("soffice (libreoffice-writer-nogui) is not installed");
    QVERIFY(m_dir.isValid());
    writeWorksheet(m_worksheet);
    m_saved = m_dir.filePath(QStringLiteral("Unit 3.rtf"));
    QString error;
    QVERIFY2(DocumentFiles::save(m_worksheet, m_saved, &error), qPrintable(error));
}

QString LibreOfficeTest::convert(const QString &input, const QString &format, const QString &extension)
{
    const QStringList outputs = convert(QStringList{input}, format, extension);
    return outputs.isEmpty() ? QString() : outputs.first();
}

QStringList LibreOfficeTest::convert(const QStringList &inputs, const QString &format,
                                     const QString &extension)
{
    const QString outDir = m_dir.filePath(QStringLiteral("out-") + extension);
    if (!LibreOfficeTestSupport::convert(m_soffice, m_dir.path(), format, outDir, inputs, 120000)) {
        qWarning() << "soffice did not finish";
        return {};
    }
    // soffice reports success even when it could not load the file: the output must exist.
    QStringList outputs;
    for (const QString &input : inputs) {
        const QString output =
            QDir(outDir).filePath(QFileInfo(input).completeBaseName() + QLatin1Char('.') + extension);
        if (!QFileInfo::exists(output)) {
            qWarning() << "no output from soffice for" << input;
            return {};
        }
        outputs << output;
    }
    return outputs;
}

void LibreOfficeTest::textComesThroughUnchanged()
{
    const QString txt = convert(m_saved, QStringLiteral("txt:Text"), QStringLiteral("txt"));
    QVERIFY(!txt.isEmpty());
    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // LibreOffice ends every paragraph with a line feed, the last one included.
    QCOMPARE(QString::fromUtf8(bytes).replace(sixPerEmSpace, QStringLiteral(" ")),
             m_worksheet.text() + QLatin1Char('\n'));
}

void LibreOfficeTest::picturesArriveInOdtAndPdf()
{
    const QString odt = convert(m_saved, QStringLiteral("odt"), QStringLiteral("odt"));
    QVERIFY(!odt.isEmpty());
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), odt});
    QVERIFY(unzip.waitForFinished(30000));
    const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
    QCOMPARE(listing.count(QStringLiteral("Pictures/")), 3);

    // Pictures at 96 pixels to the inch; the graph's 1068 pixels in 4005 twips, 2.78 inches, in
    // LibreOffice's PDF and in ours alike.
    const QStringList expected = {QStringLiteral("0.67x0.50"), QStringLiteral("1.25x0.94"),
                                  QStringLiteral("2.78x2.78")};
    const QString pdf = convert(m_saved, QStringLiteral("pdf"), QStringLiteral("pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList theirs = pdfImageSizes(pdf);
    QVERIFY2(theirs == expected, qPrintable(theirs.join(QLatin1Char(' '))));
    const QString ours = m_dir.filePath(QStringLiteral("ours.pdf"));
    QVERIFY(DocumentFiles::save(m_worksheet, ours));
    const QStringList mine = pdfImageSizes(ours);
    QVERIFY2(mine == expected, qPrintable(mine.join(QLatin1Char(' '))));
}

void LibreOfficeTest::fileResavedByLibreOfficeOpensHere()
{
    const QString resaved = convert(m_saved, QStringLiteral("rtf"), QStringLiteral("rtf"));
    QVERIFY(!resaved.isEmpty());
    QVERIFY(QFileInfo(resaved).size() > 0);
    WorksheetDocument reopened;
    QString error;
    QVERIFY2(DocumentFiles::loadRtf(reopened, resaved, &error), qPrintable(error));
    undoSpaceExpansion(reopened);
    QCOMPARE(reopened.text(), m_worksheet.text());
    QCOMPARE(reopened.length(), m_worksheet.length());

    // What LibreOffice keeps of every run: font, size, bold, italic, underline, colour and the
    // paragraph's alignment. (It drops the formatting of empty paragraphs' marks, which show
    // nothing, so positions are compared where there is text or a picture.)
    const QString text = m_worksheet.textDocument()->toRawText();
    for (int position = 0; position < m_worksheet.length(); ++position) {
        if (text.at(position).isSpace() || text.at(position) == QChar::ParagraphSeparator)
            continue;
        QCOMPARE(reopened.isPictureAt(position), m_worksheet.isPictureAt(position));
        if (m_worksheet.isPictureAt(position)) {
            // A picture comes back as a picture with its pixels; LibreOffice keeps no font for it.
            QCOMPARE(comparable(reopened.pictureAt(position)), comparable(m_worksheet.pictureAt(position)));
            // Shown at the size it was saved with, whatever its pixels (within a twip: LibreOffice
            // keeps sizes in hundredths of a millimetre).
            const QSizeF shown = reopened.pictureShownTwipsAt(position);
            const QSizeF saved = m_worksheet.pictureShownTwipsAt(position);
            QVERIFY2(std::abs(shown.width() - saved.width()) <= 1 &&
                         std::abs(shown.height() - saved.height()) <= 1,
                     qPrintable(QStringLiteral("%1 x %2 twips, saved at %3 x %4")
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(saved.width())
                                    .arg(saved.height())));
            continue;
        }
        const CharAttributes expected = m_worksheet.attributesAt(position);
        const CharAttributes actual = reopened.attributesAt(position);
        QVERIFY2(expected == actual,
                 qPrintable(QStringLiteral("at %1: %2 != %3 (U+%4)")
                                .arg(position)
                                .arg(describe(expected), describe(actual))
                                .arg(text.at(position).unicode(), 4, 16, QLatin1Char('0'))));
        QCOMPARE(reopened.alignmentAt(position), m_worksheet.alignmentAt(position));
    }
    QCOMPARE(pictureCount(reopened), 3);
}

// A teacher opens the worksheet and its key in LibreOffice and saves them again as RTF: the
// pair still reads as the activity wrote it, and is checked as it was when it was made.
void LibreOfficeTest::keysResavedByLibreOfficeAreStillChecked()
{
    registerAllActivities();
    const ActivityCode activities[] = {ActivityType::PracticeSheet, ActivityType::MultipleChoiceQuiz,
                                       ActivityType::RiddleWorksheet, ActivityType::Statistics,
                                       ActivityType::SlopeAndIntercepts};
    QStringList files;
    QList<AnswerKeyReport> made;
    for (const ActivityCode code : activities) {
        ActivitySettings settings;
        settings.activityType = code;
        settings.heading = QStringLiteral("Unit 3 Review");
        settings.blankName = settings.blankDate = true;
        settings.skills.addSubtract = settings.skills.multiplyDivide = true;
        settings.minValue = 2;
        settings.maxValue = 30;
        settings.problemCount = 12;
        settings.statMean = settings.statMode = true;
        settings.valuesPerItem = 8;
        settings.findSlope = settings.findYIntercept = true;
        settings.riddleText = QStringLiteral("Why did the number line never get lost?");
        settings.punchlineText = QStringLiteral("It always knew its place.");
        DefaultRandomSource random;
        random.setSeed(11);
        WorksheetDocument quiz;
        WorksheetDocument answer;
        ScriptedPrompts prompts;
        GenerationContext context{settings, random, quiz, answer, prompts};
        context.version = 11;
        const GenerationResult result = Generation::run(context);
        QVERIFY2(result.ok && result.keyCheck.applies && result.keyCheck.ok(), qPrintable(result.message));
        const QString sheet = m_dir.filePath(QStringLiteral("pair-%1.rtf").arg(code));
        const QString key = DocumentFiles::answerKeyFileName(sheet);
        QString error;
        QVERIFY2(DocumentFiles::savePair(quiz, sheet, answer, key, &error), qPrintable(error));
        files << sheet << key;
        made << result.keyCheck;
    }
    const QStringList resaved = convert(files, QStringLiteral("rtf"), QStringLiteral("rtf"));
    QCOMPARE(resaved.size(), files.size());
    for (int i = 0; i < made.size(); ++i) {
        WorksheetDocument sheet;
        WorksheetDocument key;
        QString error;
        QVERIFY2(DocumentFiles::loadRtf(sheet, resaved.at(2 * i), &error), qPrintable(error));
        QVERIFY2(DocumentFiles::loadRtf(key, resaved.at(2 * i + 1), &error), qPrintable(error));
        const AnswerKeyReport report = AnswerKeyCheck::checkSaved(sheet, key);
        QVERIFY2(report.applies && report.ok(),
                 qPrintable(resaved.at(2 * i) + QStringLiteral(": ") + report.summary() + QLatin1Char('\n') +
                            report.faults.join(QLatin1Char('\n'))));
        QCOMPARE(report.summary(), made.at(i).summary());
    }
}

QTEST_MAIN(LibreOfficeTest)
#include "tst_libreoffice.moc"
