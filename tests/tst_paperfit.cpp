// Every worksheet reaches paper whole, on A4 and on Letter: our own PDF, and LibreOffice's PDF of
// the RTF we save, have the same pages; every row of pictures stands on one line of the page;
// every graph and table prints on the page of its label; a worked answer key keeps each block on
// one page, with its reasons in a column. Slow (LibreOffice converts every file once, in one
// call), so it carries the LibreOffice label; skipped only where soffice is not installed.

#include "activities.h"
#include "commands.h"
#include "documentfiles.h"
#include "generatetestsupport.h"
#include "libreofficetestsupport.h"
#include "printedpage.h"
#include "programpaths.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextStream>
#include <QtTest>
#include <algorithm>

namespace {

using LibreOfficeTestSupport::run;

// One picture as a PDF page places it, in points from the page's top left corner.
struct Placed
{
    // Left edge of the picture, from the x offset of its SVG transform.
    double x;
    // Top edge, from the transform's y offset; pdftocairo's SVG measures y downward from the
    // page's top.
    double y;
    // Drawn width: the transform's x scale times the width of the image it places.
    double width;
    double height;
};

// One page of a PDF: its size in points, its pictures in reading order, and its plain text.
struct PdfPage
{
    double width = 0;
    double height = 0;
    QList<Placed> pictures;
    QString text;
};

// The pages of a PDF: size, text, and where every picture is drawn (pdftocairo's SVG names
// each picture's placement as a matrix on a picture it defines once).
QList<PdfPage> readPdf(const QString &pdf, const QString &workDir)
{
    // Stays empty if the SVG cannot be opened, so a caller that requires pages fails instead of
    // passing on nothing.
    QList<PdfPage> pages;
    const QString svgPath =
        QDir(workDir).filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral(".svg"));
    // pdftocairo writes every page into one SVG file, named after the PDF inside workDir, so two
    // PDFs with the same base name need different work directories.
    run(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, svgPath});
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        return pages;
    const QString svg = QString::fromUtf8(file.readAll());

    // Intrinsic size of each image, by the id its placements refer to; one image may be placed
    // many times.
    QHash<QString, QSizeF> pictureSizes;
    static const QRegularExpression definition(
        QStringLiteral("<image id=\"([^\"]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    for (auto it = definition.globalMatch(svg); it.hasNext();) {
        const auto match = it.next();
        pictureSizes.insert(match.captured(1),
                            QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble()));
    }
    // Captures the id and the matrix's a, d, e and f (x scale, y scale, x offset, y offset); b and
    // c are matched but ignored, as no picture is expected to be rotated or skewed.
    static const QRegularExpression use(QStringLiteral(
        "<use xlink:href=\"#([^\"]+)\" "
        "transform=\"matrix\\(([-0-9.e]+),[-0-9.e]+,[-0-9.e]+,([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\\)\""));
    // Several pages come as a page set; a single page is the whole picture.
    QStringList pageTexts = svg.split(QStringLiteral("<page>")).mid(1);
    // Without any "<page>" element, the whole SVG is taken as the only page.
    if (pageTexts.isEmpty())
        pageTexts << svg;
    // The size pdfinfo prints is read once and given to every page below.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto sizeMatch = size.match(info);
    // Pages are numbered from 0 here and from 1 for pdftotext.
    for (int p = 0; p < pageTexts.size(); ++p) {
        PdfPage page;
        page.width = sizeMatch.captured(1).toDouble();
        page.height = sizeMatch.captured(2).toDouble();
        // Example: matrix(0.5,0,0,0.5,72,100) placing a 200 x 100 image gives a picture at (72,
        // 100), 100 pt wide and 50 pt high.
        for (auto it = use.globalMatch(pageTexts[p]); it.hasNext();) {
            const auto match = it.next();
            const auto found = pictureSizes.constFind(match.captured(1));
            // A placement whose id names no image is not a picture and is skipped.
            if (found == pictureSizes.constEnd())
                continue;
            page.pictures.append({match.captured(4).toDouble(), match.captured(5).toDouble(),
                                  match.captured(2).toDouble() * found->width(),
                                  match.captured(3).toDouble() * found->height()});
        }
        // Reading order: pictures whose tops are within 1 pt of each other count as one row and go
        // left to right; otherwise the higher one comes first.
        std::sort(page.pictures.begin(), page.pictures.end(), [](const Placed &a, const Placed &b) {
            return std::abs(a.y - b.y) > 1 ? a.y < b.y : a.x < b.x;
        });
        // "-f" and "-l" limit pdftotext to this one page, and "-" sends the text to standard
        // output.
        page.text = run(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                         QString::number(p + 1), pdf, QStringLiteral("-")});
        pages << page;
    }
    return pages;
}

// How many pictures each paragraph holds that holds any: the rows the document asks for.
QList<int> pictureRows(const WorksheetDocument &document)
{
    QList<int> rows;
    // Walks every paragraph of the document in order, so rows come out in the order the document
    // lays them out.
    for (QTextBlock block = document.textDocument()->begin(); block.isValid(); block = block.next()) {
        int pictures = 0;
        // Each picture is one character of an image format; a fragment holding several adjacent
        // pictures with the same format has one character for each, so its length counts them all.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures += it.fragment().length();
        }
        // Paragraphs without pictures add nothing, so the result lines up with printedRows, which
        // sees only pictures.
        if (pictures > 0)
            rows << pictures;
    }
    return rows;
}

// The rows a PDF shows: pictures whose tops are level stand on one line.
QList<int> printedRows(const QList<PdfPage> &pages)
{
    QList<int> rows;
    for (const PdfPage &page : pages) {
        // Starting at -1, the first picture on each new page opens a row of its own instead of
        // joining the last row of the page before, because no picture sits within the top margin.
        double top = -1;
        for (const Placed &picture : page.pictures) {
            // Example: tops at 100, 100.4 and 300 on one page give rows [2, 1]; a row wrapped onto
            // two lines would show as [3, 1] where the document asks for [4].
            if (rows.isEmpty() || std::abs(picture.y - top) > 1) {
                rows << 0;
                top = picture.y;
            }
            ++rows.last();
        }
    }
    return rows;
}

// A worked answer key as a PDF shows it (pdftotext -layout): each block by its problem number,
// the page it starts on, the steps it shows and where their reasons start; and the lines that
// are steps of no block (a block split by a page's end leaves its last steps at the top of the
// next page).
struct ShownBlock
{
    // The page the block's numbered line is on, counted from 0; -1 where the block was never
    // shown.
    int page = -1;
    int steps = 0;
    // Columns where the reasons of its steps start; exactly one means they line up.
    QSet<int> reasonColumns;
};

struct ShownKey
{
    // By problem number; QMap keeps the numbers in order for comparison with workedSteps.
    QMap<int, ShownBlock> blocks;
    QStringList strays;
};

ShownKey shownKey(const QString &pdf)
{
    // A numbered line: optional indent, digits, ")", blanks, then text, e.g. "  12)  3x + 4 = 10".
    static const QRegularExpression numberLine(QStringLiteral("^\\s*(\\d+)\\)\\s+\\S"));
    // Indented, the equation (single spaces), a wider gap, the reason.
    static const QRegularExpression stepLine(QStringLiteral("^\\s+\\S.*?\\S\\s{2,}(\\S)"));
    ShownKey key;
    // pdftotext puts a form feed after each page, so splitting on it gives one string per page.
    const QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    for (int p = 0; p < pages.size(); ++p) {
        // Reset on each page: a step at the top of a page belongs to no block, which is how a
        // split block shows up.
        int current = -1;
        for (const QString &line : pages[p].split(QLatin1Char('\n'))) {
            if (const auto number = numberLine.match(line); number.hasMatch()) {
                current = number.captured(1).toInt();
                // A number shown twice keeps the page of the last line that shows it.
                key.blocks[current].page = p;
            } else if (line.trimmed().isEmpty()) {
                // A blank line ends the block, so steps after it count as strays.
                current = -1;
            } else if (const auto step = stepLine.match(line); step.hasMatch()) {
                if (current < 0) {
                    key.strays << QStringLiteral("page %1: %2").arg(p + 1).arg(line.trimmed());
                    continue;
                }
                ++key.blocks[current].steps;
                // Example: in "      2x = 6          Subtract 4", the reason's first letter stands
                // at column 22, and that column is recorded.
                key.blocks[current].reasonColumns.insert(int(step.capturedStart(1)));
            }
        }
    }
    return key;
}

// The steps of each worked block of a key, by problem number: the lines after a numbered line
// that begin with a TAB.
QMap<int, int> workedSteps(const WorksheetDocument &key)
{
    // In the document's own text a numbered line has a TAB right after the ")", e.g. "3)\t2x + 4 =
    // 10".
    static const QRegularExpression numberLine(QStringLiteral("^(\\d+)\\)\\t"));
    QMap<int, int> steps;
    int current = -1;
    for (const QString &line : key.readableText().split(QLatin1Char('\n'))) {
        if (const auto number = numberLine.match(line); number.hasMatch()) {
            current = number.captured(1).toInt();
            // Set to 0 here so a block with no steps still appears among the keys.
            steps[current] = 0;
        } else if (current >= 0 && line.startsWith(QLatin1Char('\t'))) {
            ++steps[current];
        } else {
            // Any other line ends the block, so later TAB lines are not counted against it.
            current = -1;
        }
    }
    return steps;
}

} // namespace

// Qt Test runs initTestCase once, then fills the rows of each _data slot and runs its test once
// per row.
class PaperFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sheetsReachPaperWhole_data();
    void sheetsReachPaperWhole();
    void workedBlocksStayWholeInAColumn_data();
    void workedBlocksStayWholeInAColumn();

private:
    struct Made
    {
        QString rtf;
        QString pdf;
    };
    QHash<QString, Made> m_made;
    // Holds the generated files; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Subfolder of m_dir that receives LibreOffice's PDFs, under the same base names as ours.
    QString m_converted;
};

namespace {

struct Sheet
{
    const char *name;
    QStringList arguments;
    // What labels a picture on the worksheet ("" where none do); one picture a label.
    const char *worksheetLabel;
    // Same as worksheetLabel, for the answer key; "" skips the label count for keys.
    const char *answerKeyLabel;
};

// Built once and shared by initTestCase and both data slots, so file names and rows always agree.
const QList<Sheet> &sheets()
{
    static const QList<Sheet> list = {
        {"function tables",
         {QStringLiteral("function-tables"), QStringLiteral("--skills"), QStringLiteral("add-subtract"),
          QStringLiteral("--rows"), QStringLiteral("7"), QStringLiteral("--count"), QStringLiteral("11")},
         "(?:^|\\s)\\d+\\)\\s",
         ""},
        {"graphing points",
         {QStringLiteral("graphing-points"), QStringLiteral("--values"), QStringLiteral("25"),
          QStringLiteral("--labels")},
         "Points for Graph \\d+:",
         "(?<!for )Graph \\d+:"},
        {"reading graphed points",
         {QStringLiteral("reading-graphed-points"), QStringLiteral("--count"), QStringLiteral("3")},
         "Points for graph \\d+:",
         ""},
        {"graphing linear functions",
         {QStringLiteral("graphing-linear-functions"), QStringLiteral("--skills"),
          QStringLiteral("add-subtract"), QStringLiteral("--labels")},
         "(?:^|\\s)\\d+\\)\\s",
         ""},
        {"picture graphs",
         {QStringLiteral("picture-graphs"), QStringLiteral("--pictures"), QStringLiteral("all")},
         "\\d+\\)\\s+Shape 1 ",
         ""},
        // Large print: rows of pictures re-flowed to the page, fewer a row.
        {"function tables large print",
         {QStringLiteral("function-tables"), QStringLiteral("--skills"), QStringLiteral("add-subtract"),
          QStringLiteral("--rows"), QStringLiteral("7"), QStringLiteral("--count"), QStringLiteral("11"),
          QStringLiteral("--large-print"), QStringLiteral("2")},
         "(?:^|\\s)\\d+\\)\\s",
         ""},
        {"graphing points large print",
         {QStringLiteral("graphing-points"), QStringLiteral("--values"), QStringLiteral("25"),
          QStringLiteral("--labels"), QStringLiteral("--large-print"), QStringLiteral("2")},
         "Points for Graph \\d+:",
         "(?<!for )Graph \\d+:"},
        // The pictures whose instructions fit a page with their graph at twice the size (the
        // others keep only their last lines with it).
        {"picture graphs large print",
         {QStringLiteral("picture-graphs"), QStringLiteral("--pictures"),
          QStringLiteral("Heart,Letter A,Letter Z"), QStringLiteral("--large-print"), QStringLiteral("2")},
         "\\d+\\)\\s+Shape 1 ",
         ""},
        {"practice sheet at its largest",
         {QStringLiteral("practice-sheet"), QStringLiteral("--skills"),
          QStringLiteral("add-subtract,multiply-divide,distributive"), QStringLiteral("--both-sides"),
          QStringLiteral("--max"), QStringLiteral("999"), QStringLiteral("--count"), QStringLiteral("999")},
         "",
         ""},
        // Keys that show every step: blocks kept on one page, reasons at a tab stop.
        {"practice sheet worked",
         {QStringLiteral("practice-sheet"), QStringLiteral("--skills"),
          QStringLiteral("add-subtract,multiply-divide,distributive"), QStringLiteral("--both-sides"),
          QStringLiteral("--max"), QStringLiteral("999"), QStringLiteral("--count"), QStringLiteral("60"),
          QStringLiteral("--steps")},
         "",
         ""},
        {"fill-in quiz worked",
         {QStringLiteral("fill-in-quiz"), QStringLiteral("--skills"),
          QStringLiteral("add-subtract,multiply-divide,distributive"), QStringLiteral("--both-sides"),
          QStringLiteral("--max"), QStringLiteral("999"), QStringLiteral("--count"), QStringLiteral("15"),
          QStringLiteral("--steps")},
         "",
         ""},
    };
    return list;
}

const QStringList papers = {QStringLiteral("a4"), QStringLiteral("letter")};

// Example: "graphing points" on "a4" gives "graphing-points-a4".
QString fileBase(const Sheet &sheet, const QString &paper)
{
    return QString::fromLatin1(sheet.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('-') +
           paper;
}

} // namespace

void PaperFitTest::initTestCase()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Both tests need LibreOffice's PDFs, so without soffice the whole test is skipped rather than
    // failed.
    if (soffice.isEmpty())
        QSKIP("soffice (libreoffice-writer-nogui) is not installed");
    QVERIFY(m_dir.isValid());
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));

    QStringList rtfs;
    for (const Sheet &sheet : sheets()) {
        for (const QString &paper : papers) {
            const QString base = m_dir.filePath(fileBase(sheet, paper));
            // Each file is generated with the same arguments and seed 2026, so the RTF and our PDF
            // hold the same problems.
            for (const QString &extension : {QStringLiteral(".rtf"), QStringLiteral(".pdf")}) {
                const GenerateTestSupport::Outcome made = GenerateTestSupport::generate(
                    sheet.arguments + QStringList{QStringLiteral("--paper"), paper, QStringLiteral("--seed"),
                                                  QStringLiteral("2026"), QStringLiteral("--out"),
                                                  base + extension});
                QVERIFY2(made.status == 0, qPrintable(made.err));
            }
            rtfs << base + QStringLiteral(".rtf");
            // An answer key is converted only where the generator wrote one.
            if (QFileInfo::exists(DocumentFiles::answerKeyFileName(base + QStringLiteral(".rtf"))))
                rtfs << DocumentFiles::answerKeyFileName(base + QStringLiteral(".rtf"));
        }
    }
    m_converted = m_dir.filePath(QStringLiteral("libreoffice"));
    // One call converts every RTF, worksheets and keys, into m_converted.
    QVERIFY(LibreOfficeTestSupport::convert(soffice, m_dir.path(), QStringLiteral("pdf"), m_converted, rtfs));
}

void PaperFitTest::sheetsReachPaperWhole_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("answerKey");
    QTest::addColumn<QString>("label");
    for (const Sheet &sheet : sheets()) {
        for (const QString &paper : papers) {
            const QString base = fileBase(sheet, paper);
            QTest::newRow(qPrintable(base)) << base << false << QString::fromLatin1(sheet.worksheetLabel);
            // Picture-graph sheets get no answer-key row.
            if (sheet.arguments.first() != QLatin1String("picture-graphs"))
                QTest::newRow(qPrintable(base + QStringLiteral(", answer key")))
                    << base << true << QString::fromLatin1(sheet.answerKeyLabel);
        }
    }
}

void PaperFitTest::sheetsReachPaperWhole()
{
    QFETCH(QString, base);
    QFETCH(bool, answerKey);
    QFETCH(QString, label);
    QString rtf = m_dir.filePath(base + QStringLiteral(".rtf"));
    if (answerKey)
        rtf = DocumentFiles::answerKeyFileName(rtf);
    // Drops the four characters of ".rtf" and puts ".pdf" in their place.
    const QString ours = rtf.left(rtf.size() - 4) + QStringLiteral(".pdf");
    const QString theirs =
        QDir(m_converted).filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
    QVERIFY2(QFileInfo::exists(theirs), "LibreOffice did not convert the file");

    WorksheetDocument document;
    QString error;
    // The rows to expect come from the saved RTF itself, not from either PDF.
    QVERIFY2(DocumentFiles::loadRtf(document, rtf, &error), qPrintable(error));
    const QList<int> expectedRows = pictureRows(document);
    // 72 points to the inch; a half-inch margin, for example, would be 36 pt.
    const double margin = PrintedPage::marginInches * 72;

    const QList<PdfPage> ourPages = readPdf(ours, m_dir.path());
    const QList<PdfPage> theirPages = readPdf(theirs, m_converted);
    QVERIFY(!ourPages.isEmpty());
    QCOMPARE(theirPages.size(), ourPages.size());
    // The same checks run on both PDFs; who names the one that failed.
    for (const QList<PdfPage> *pages : {&ourPages, &theirPages}) {
        const char *who = pages == &ourPages ? "our PDF" : "LibreOffice's PDF";
        // Both PDFs must break the pictures into exactly the rows the document asks for, in the
        // same order.
        QVERIFY2(printedRows(*pages) == expectedRows, who);
        for (int p = 0; p < pages->size(); ++p) {
            const PdfPage &page = pages->at(p);
            // Portrait worksheets, landscape keys.
            QCOMPARE(page.width > page.height, answerKey);
            for (const Placed &picture : page.pictures) {
                // Every picture must stay inside the margins, with 1 pt of slack on each side.
                QVERIFY2(picture.x >= margin - 1 && picture.x + picture.width <= page.width - margin + 1,
                         qPrintable(QStringLiteral("%1, page %2: a picture from %3 to %4 pt")
                                        .arg(QLatin1String(who))
                                        .arg(p + 1)
                                        .arg(picture.x)
                                        .arg(picture.x + picture.width)));
                QVERIFY(picture.y >= margin - 1 && picture.y + picture.height <= page.height - margin + 1);
            }
            if (label.isEmpty())
                continue;
            int labels = 0;
            // MultilineOption lets "^" in a label match at the start of any line of the page's
            // text; "(?<!for )Graph" counts "Graph 2:" but not "Points for Graph 2:".
            for (auto it =
                     QRegularExpression(label, QRegularExpression::MultilineOption).globalMatch(page.text);
                 it.hasNext(); it.next())
                ++labels;
            // With one label for each picture, equal counts on every page mean each picture prints
            // on the page of its label.
            QVERIFY2(labels == page.pictures.size(),
                     qPrintable(QStringLiteral("%1, page %2: %3 labels, %4 pictures")
                                    .arg(QLatin1String(who))
                                    .arg(p + 1)
                                    .arg(labels)
                                    .arg(page.pictures.size())));
        }
    }
}

void PaperFitTest::workedBlocksStayWholeInAColumn_data()
{
    QTest::addColumn<QString>("base");
    for (const Sheet &sheet : sheets()) {
        // Only sheets run with "--steps" have worked answer keys.
        if (!sheet.arguments.contains(QStringLiteral("--steps")))
            continue;
        for (const QString &paper : papers)
            QTest::newRow(qPrintable(fileBase(sheet, paper))) << fileBase(sheet, paper);
    }
}

void PaperFitTest::workedBlocksStayWholeInAColumn()
{
    QFETCH(QString, base);
    const QString rtf = DocumentFiles::answerKeyFileName(m_dir.filePath(base + QStringLiteral(".rtf")));
    const QString ours = rtf.left(rtf.size() - 4) + QStringLiteral(".pdf");
    const QString theirs =
        QDir(m_converted).filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
    QVERIFY2(QFileInfo::exists(theirs), "LibreOffice did not convert the file");
    WorksheetDocument key;
    QString error;
    QVERIFY2(DocumentFiles::loadRtf(key, rtf, &error), qPrintable(error));
    const QMap<int, int> steps = workedSteps(key);
    // At least two worked blocks must be found in the key.
    QVERIFY(steps.size() > 1);

    const ShownKey ourKey = shownKey(ours);
    const ShownKey theirKey = shownKey(theirs);
    for (const ShownKey *shown : {&ourKey, &theirKey}) {
        const char *who = shown == &ourKey ? "our PDF" : "LibreOffice's PDF";
        // Any stray step means some block was split across a page's end.
        QVERIFY2(shown->strays.isEmpty(),
                 qPrintable(QLatin1String(who) + QStringLiteral(": a block split, ") +
                            shown->strays.join(QStringLiteral("; "))));
        // Both PDFs must show every problem of the key, and nothing more.
        QCOMPARE(shown->blocks.keys(), steps.keys());
        for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
            // value() would give a default block (page -1, no steps) for a missing number; the
            // keys were compared just above.
            const ShownBlock &block = shown->blocks.value(it.key());
            const QString where = QStringLiteral("%1, problem %2").arg(QLatin1String(who)).arg(it.key());
            QVERIFY2(block.steps == it.value(),
                     qPrintable(where + QStringLiteral(": %1 of %2 steps").arg(block.steps).arg(it.value())));
            // All reasons of a block must start in one column of the layout text.
            QVERIFY2(block.reasonColumns.size() == 1,
                     qPrintable(where + QStringLiteral(": reasons not in a column")));
        }
    }
    // The same page breaks: each block starts the same page in both.
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        QVERIFY2(ourKey.blocks.value(it.key()).page == theirKey.blocks.value(it.key()).page,
                 qPrintable(QStringLiteral("problem %1: page %2 in ours, %3 in LibreOffice's")
                                .arg(it.key())
                                .arg(ourKey.blocks.value(it.key()).page + 1)
                                .arg(theirKey.blocks.value(it.key()).page + 1)));
}

// QTEST_MAIN supplies main(), running every private slot of PaperFitTest.
QTEST_MAIN(PaperFitTest)
#include "tst_paperfit.moc"
