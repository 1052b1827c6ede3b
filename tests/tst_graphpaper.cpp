/*
 * Checks the geometry GraphPaper builds for its sheets: the grid lines and thick axes of
 * full-page, quadrant, four-graph and six-graph sheets, and where the header blanks go. It also
 * checks the same sheets painted into an image and written to PDF. The PDF's word positions are
 * read back with pdftotext and compared with the printable area. The last tests cover
 * WizardChecks' copy count parsing and the copies prompt. Most geometry tests use the fixed page
 * metrics defined here, and expected coordinates are worked out from them.
 */
#include "activitysettings.h"
#include "graphingactivities.h"
#include "graphpaper.h"
#include "prompts.h"
#include "scriptedprompts.h"
#include "wizardchecks.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace GraphPaper;

namespace {

// A letter page's printable area at 600 dots per inch, rounded for easy sums.
const PageMetrics page{4800, 6000, 600};

// Axes are told apart from grid lines by pen width alone: grid lines are 1 dot wide and anything
// wider counts as an axis.
QList<Line> thick(const Sheet &sheet)
{
    QList<Line> lines;
    for (const Line &line : sheet.lines) {
        if (line.penWidth > 1)
            lines << line;
    }
    return lines;
}

// A line counts as vertical when both ends share an x coordinate. Every other line is treated as
// horizontal.
bool isVertical(const Line &line)
{
    return line.line.x1() == line.line.x2();
}

// Looks for a line with exactly these end points and returns whether its pen width matches. Only
// the first line with those ends is checked, and the result is false when none has them.
bool hasLine(const Sheet &sheet, const QLineF &where, int width)
{
    for (const Line &line : sheet.lines) {
        // Adding 1 to both sides keeps qFuzzyCompare usable near zero, where it cannot match a
        // value against 0 directly.
        if (qFuzzyCompare(line.line.x1() + 1, where.x1() + 1) &&
            qFuzzyCompare(line.line.y1() + 1, where.y1() + 1) &&
            qFuzzyCompare(line.line.x2() + 1, where.x2() + 1) &&
            qFuzzyCompare(line.line.y2() + 1, where.y2() + 1))
            return line.penWidth == width;
    }
    return false;
}

// One word as pdftotext reports it, with its bounding box in points.
struct Word
{
    QString text;
    QRectF box; // points, from the top-left corner of the page
};

// The first page's size and every word read from it, in the order pdftotext lists them.
struct PdfPage
{
    QSizeF size; // points
    QList<Word> words;
};

// The words of the first page and where they stand, as pdftotext reads them (poppler-utils,
// which tools/install-deps installs for the tests).
std::optional<PdfPage> pdfWords(const QString &pdf)
{
    // An empty result, a non-zero exit, a run past 30 seconds or output without a page element all
    // give std::nullopt. The caller then fails with its own message.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    // -bbox writes word boxes as HTML, -l 1 stops after the first page and "-" sends the output to
    // standard output.
    process.start(
        tool, {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    PdfPage page;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(html);
    if (!size.hasMatch())
        return std::nullopt;
    page.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    // Word coordinates may be negative and fractional. The text is taken as it stands between the
    // tags.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        page.words << Word{m.captured(5), QRectF(topLeft, bottomRight)};
    }
    return page;
}

} // namespace

// initTestCase registers the graphing activities once before any test, so sheetFor and writePdf
// can build the graph sheets.
class TestGraphPaper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerGraphingActivities(); }
    void fullPageGridHasNoAxes();
    void quadrantAxesAreTheFirstLinesPastTheCentre();
    void fourGraphSheet();
    void sixGraphSheet();
    void graphsStayInsideTheirOwnBox_data();
    void graphsStayInsideTheirOwnBox();
    void headerBlanksTakeTheFreePlaces_data();
    void headerBlanksTakeTheFreePlaces();
    void paintedAxesAreThickOnTheDevice();
    void eachCopyIsAPageOfItsOwn();
    void headerBlanksPrintWholeInsideThePrintableArea_data();
    void headerBlanksPrintWholeInsideThePrintableArea();
    void copiesAnswerIsRoundedDownOrRefused_data();
    void copiesAnswerIsRoundedDownOrRefused();
    void copiesQuestionNamesPagesOrWorksheets();
};

// With squares of 150 dots, lines sit at 1 + 150k. Verticals run from y 1 to 5999 and horizontals
// from x 1 to 4799, one dot inside each page edge.
void TestGraphPaper::fullPageGridHasNoAxes()
{
    const Sheet sheet = fullPageSheet(page, 150);
    QVERIFY(thick(sheet).isEmpty());
    QList<double> xs;
    for (const Line &line : sheet.lines) {
        if (isVertical(line)) {
            xs << line.line.x1();
            QCOMPARE(line.line.y1(), 1.0);
            QCOMPARE(line.line.y2(), 5999.0);
        } else {
            QCOMPARE(line.line.x1(), 1.0);
            QCOMPARE(line.line.x2(), 4799.0);
        }
    }
    // The list holds vertical lines only, in the order the sheet stores them, starting 1, 151,
    // 301.
    QCOMPARE(xs.mid(0, 3), (QList<double>{1, 151, 301}));
    QCOMPARE(xs.last(), 4651.0); // 4801 would be past the page
    // 32 verticals at x = 1 to 4651, and 40 horizontals at y = 1 to 5851, since 6001 would pass
    // the 6000-dot height.
    QCOMPARE(sheet.lines.size(), 32 + 40);
}

// Squares of 60 dots put lines at 1 + 60k. Each axis is the first line at or past the page centre:
// 2401 = 1 + 40·60 for x and 3001 = 1 + 50·60 for y.
void TestGraphPaper::quadrantAxesAreTheFirstLinesPastTheCentre()
{
    const Sheet sheet = quadrantSheet(page, 60);
    const QList<Line> axes = thick(sheet);
    // Exactly two lines are thick, 20 dots wide, the vertical first.
    QCOMPARE(axes.size(), 2);
    // cx = 2400: lines at 1, 61, ..., 2401, ...
    QCOMPARE(axes.at(0).line, QLineF(2401, 1, 2401, 5999));
    QCOMPARE(axes.at(0).penWidth, 20);
    // cy = 3000: 3001 is the first line at or past it.
    QCOMPARE(axes.at(1).line, QLineF(1, 3001, 4799, 3001));
    // The grid line just before the axis, 2401 − 60 = 2341, stays 1 dot wide.
    QVERIFY(hasLine(sheet, QLineF(2341, 1, 2341, 5999), 1));
}

// Four graphs in two columns either side of the centre m = 2400, with 300 dots clear on each side.
// Each graph has one vertical and one horizontal axis 10 dots wide, 8 in all.
void TestGraphPaper::fourGraphSheet()
{
    // Wg 2100, Hg 2450, m 2400, T 2950, B 3550, cxL 1050, cxR 3750, cyT 1725, cyB 4775, rW 0, rH 50.
    const Sheet sheet = GraphPaper::fourGraphSheet(page, 60, {});
    const QList<Line> axes = thick(sheet);
    QCOMPARE(axes.size(), 8);
    // Top left: verticals from 500 to T - rH, horizontals from 1 to m - 300 - rW.
    QVERIFY(hasLine(sheet, QLineF(1021, 500, 1021, 2900), 10));
    QVERIFY(hasLine(sheet, QLineF(1, 1700, 2100, 1700), 10));
    QVERIFY(hasLine(sheet, QLineF(2101, 500, 2101, 2900), 1)); // the last at m - 299
    QVERIFY(hasLine(sheet, QLineF(1, 2900, 2100, 2900), 1));   // the last before T
    // Top right starts at m + 299.
    QVERIFY(hasLine(sheet, QLineF(2699, 500, 2699, 2900), 1));
    // The right column's grid starts at 2699 = m + 299, so its vertical axis is 2699 + 17·60 =
    // 3719 and its horizontals run 2700 to 4800.
    QVERIFY(hasLine(sheet, QLineF(3719, 500, 3719, 2900), 10));
    QVERIFY(hasLine(sheet, QLineF(2700, 1700, 4800, 1700), 10));
    // Bottom row from B to H - rH.
    QVERIFY(hasLine(sheet, QLineF(1021, 3550, 1021, 5950), 10));
    // The bottom row starts at B = 3550. Its horizontal axis at 4750 = 3550 + 20·60 and its
    // verticals end at H − rH = 5950.
    QVERIFY(hasLine(sheet, QLineF(1, 4750, 2100, 4750), 10));
    QVERIFY(hasLine(sheet, QLineF(3719, 3550, 3719, 5950), 10));
    QVERIFY(hasLine(sheet, QLineF(2700, 4750, 4800, 4750), 10));
}

void TestGraphPaper::sixGraphSheet()
{
    // Wg 2200, q 1633.3, Hg 1633, e 4217, cxL 1100, cxR 3700, rW 40, rH 13.
    const double q = 4900.0 / 3;
    // Six graphs, two per row in three rows of height q = 4900/3. The columns stop 200 dots short
    // of the centre on each side, and 12 axes are 10 dots wide.
    const Sheet sheet = GraphPaper::sixGraphSheet(page, 60, {});
    QCOMPARE(thick(sheet).size(), 12);
    // Row 1: 500 to q + 500, centre q / 2 + 500.
    QVERIFY(hasLine(sheet, QLineF(1081, 500, 1081, q + 500 - 13), 10));
    // Row 1's horizontal axis at 500 + 13·60 = 1280 spans 1 to Wg − rW = 2160. The right column
    // runs 2600 to 4760.
    QVERIFY(hasLine(sheet, QLineF(1, 1280, 2160, 1280), 10));
    QVERIFY(hasLine(sheet, QLineF(3679, 500, 3679, q + 500 - 13), 10));
    QVERIFY(hasLine(sheet, QLineF(2600, 1280, 4760, 1280), 10));
    // Row 2: q + 800 to e - 150.
    QVERIFY(hasLine(sheet, QLineF(1081, q + 800, 1081, 4067 - 13), 10));
    QVERIFY(hasLine(sheet, QLineF(1, q + 800 + 13 * 60, 2160, q + 800 + 13 * 60), 10));
    // Row 3: e + 150 to H.
    QVERIFY(hasLine(sheet, QLineF(1081, 4367, 1081, 5987), 10));
    QVERIFY(hasLine(sheet, QLineF(2600, 5147, 4760, 5147), 10));
    // The right column's first grid line at 2599 in row 3 is thin, so it is not mistaken for an
    // axis.
    QVERIFY(hasLine(sheet, QLineF(2599, 4367, 2599, 5987), 1));
}

// Rows cover both multi-graph codes at several square sizes and page sizes, including an A4 size
// and a 300-dots-per-inch page.
void TestGraphPaper::graphsStayInsideTheirOwnBox_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("square");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("four, 600 dpi letter, s 60") << 3 << 60 << 4800 << 6300;
    QTest::newRow("four, s 150") << 3 << 150 << 4800 << 6300;
    QTest::newRow("four, 300 dpi, s 10") << 3 << 10 << 2400 << 3150;
    QTest::newRow("six, 600 dpi letter, s 60") << 4 << 60 << 4800 << 6300;
    QTest::newRow("six, A4, s 37") << 4 << 37 << 4660 << 6716;
    QTest::newRow("six, s 150") << 4 << 150 << 4800 << 6300;
}

// For each row, every line must stay on the page, below 500, and clear of the gap between the
// columns. Each graph must have one thick line each way.
void TestGraphPaper::graphsStayInsideTheirOwnBox()
{
    QFETCH(int, code);
    QFETCH(int, square);
    QFETCH(int, width);
    QFETCH(int, height);
    const PageMetrics metrics{width, height, 600};
    const Sheet sheet = sheetFor(ActivityCode(code), metrics, square, {});
    // Half the column gap: 300 dots for four graphs and 200 for six, matching the sheets above.
    const int gap = code == ActivityType::FourGraphSheet ? 300 : 200;
    const double m = width / 2.0;
    // No line crosses the gap between the columns, none leaves the page, none starts above 500.
    for (const Line &line : sheet.lines) {
        // The normalised rectangle between a line's ends gives its extent whichever end comes
        // first. The 2-dot slack lets the first grid line stand at m ± (gap − 1).
        const QRectF box = QRectF(line.line.p1(), line.line.p2()).normalized();
        QVERIFY2(box.right() < m - gap + 2 || box.left() > m + gap - 2,
                 qPrintable(QString::number(box.left())));
        QVERIFY(box.left() >= 1 && box.right() <= width);
        QVERIFY(box.top() >= 500 && box.bottom() <= height);
    }
    // Every graph has exactly one thick line each way.
    const int graphs = code == ActivityType::FourGraphSheet ? 4 : 6;
    int vertical = 0;
    for (const Line &line : thick(sheet))
        vertical += isVertical(line);
    // Counting thick verticals and the thick total separately shows each graph has one axis each
    // way, not two in one direction.
    QCOMPARE(vertical, graphs);
    QCOMPARE(thick(sheet).size(), 2 * graphs);
}

// Rows give the expected top-left corner of each blank in the order written. The left column's
// blanks are at x 50 and the right column's at 3450, on rows y 100 and 300.
void TestGraphPaper::headerBlanksTakeTheFreePlaces_data()
{
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("classBlank");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QList<QPointF>>("places");
    // Cells of 50 x 100 dots at 600 dpi; Wc = 96, so the right-hand texts start at cell 69.
    QTest::newRow("all four") << true << true << true << true
                              << QList<QPointF>{{50, 100}, {3450, 100}, {50, 300}, {3450, 300}};
    // With no name, the date keeps the right-hand first-row place and the period goes under it at
    // y 300.
    QTest::newRow("date and period") << false << true << false << true
                                     << QList<QPointF>{{3450, 100}, {3450, 300}};
    // With neither name nor date, class moves up to the first row's left place and period to its
    // right place.
    QTest::newRow("class and period")
        << false << false << true << true << QList<QPointF>{{50, 100}, {3450, 100}};
    QTest::newRow("none") << false << false << false << false << QList<QPointF>{};
}

// Checks the corners of the blank texts for one page and that the six-graph sheet carries the same
// number of texts.
void TestGraphPaper::headerBlanksTakeTheFreePlaces()
{
    QFETCH(bool, name);
    QFETCH(bool, date);
    QFETCH(bool, classBlank);
    QFETCH(bool, period);
    QFETCH(QList<QPointF>, places);
    // The flags go in the order name, date, class, period, as in the data columns.
    const QList<Text> texts = headerBlanks(page, {name, date, classBlank, period});
    QList<QPointF> got;
    for (const Text &text : texts)
        got << text.topLeft;
    // QList comparison checks order as well as places, so the written order of the blanks matters.
    QCOMPARE(got, places);
    if (period)
        QCOMPARE(texts.last().text, QStringLiteral("Period________"));
    // The same blanks head both kinds of sheet.
    QCOMPARE(GraphPaper::sixGraphSheet(page, 60, {name, date, classBlank, period}).texts.size(),
             places.size());
}

void TestGraphPaper::paintedAxesAreThickOnTheDevice()
{
    // A 4800 × 6000 greyscale image at 600 dots per inch, given as dots per metre through 0.0254
    // metres per inch, so PageMetrics::of reads 600.
    QImage image(4800, 6000, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(600 / 0.0254));
    image.setDotsPerMeterY(qRound(600 / 0.0254));
    QCOMPARE(PageMetrics::of(image).dpi, 600);
    {
        QPainter painter(&image);
        // Painting happens in its own scope so the QPainter ends before pixels are read.
        paintSheet(painter,
                   GraphPaper::fourGraphSheet(PageMetrics::of(image), 60, {true, true, false, false}), page);
    }
    // A pixel counts as dark below grey level 128.
    auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The top-left graph's vertical axis at 1021 is 10 dots wide, a grid line 1.
    QVERIFY(dark(1018, 1000) && dark(1024, 1000));
    QVERIFY(!dark(1030, 1000) && !dark(1010, 1000));
    // The grid line at 961 = 1021 − 60 is dark only on its own column, 959 and 963 stay light.
    QVERIFY(dark(961, 1001) && !dark(963, 1001) && !dark(959, 1001));
    // Lines end where the sheet says: nothing below T - rH = 2900 in the gap rows.
    QVERIFY(!dark(1021, 2920));
    // Header text somewhere in the top band, none in the column gap below it.
    bool text = false;
    // Scans row 150 from x 50 up to the centre for any dark pixel, since the name blank is printed
    // there.
    for (int x = 50; x < 2400 && !text; ++x)
        text = dark(x, 150);
    QVERIFY(text);
    // The centre column x = 2400 lies in the gap between graphs and must stay light from 500 down,
    // sampled every 7 dots.
    for (int y = 500; y < 6000; y += 7)
        QVERIFY(!dark(2400, y));
}

// Writes PDFs and checks the page count, that nothing is written for zero copies, and the error
// for an unwritable path.
void TestGraphPaper::eachCopyIsAPageOfItsOwn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("four.pdf"));
    QString error;
    // Three copies of a four-graph sheet at 600 dots per inch with name and date blanks.
    QVERIFY(writePdf(path, PrintedPage::Paper::Letter, ActivityType::FourGraphSheet, 60,
                     {true, true, false, false}, 3, 600, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    int pages = 0;
    // Counts page objects by "/Type /Page" followed by anything but "s", so the "/Pages" tree node
    // is not counted.
    for (auto it =
             QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
         it.hasNext(); it.next())
        ++pages;
    QCOMPARE(pages, 3);

    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    // Zero copies still reports success but leaves no file behind.
    QVERIFY(writePdf(none, PrintedPage::Paper::A4, ActivityType::FullPageGraphPaper, 60, {}, 0, 600, &error));
    QVERIFY(!QFile::exists(none));
    // A path in a folder that does not exist fails, and the error names the file.
    QVERIFY(!writePdf(dir.filePath(QStringLiteral("no/such/folder.pdf")), PrintedPage::Paper::A4,
                      ActivityType::FullPageGraphPaper, 60, {}, 1, 600, &error));
    QVERIFY(error.contains(QStringLiteral("folder.pdf")));
}

void TestGraphPaper::headerBlanksPrintWholeInsideThePrintableArea_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<PrintedPage::Paper>("paper");
    QTest::addColumn<int>("dpi");
    // 2 codes × 2 paper sizes × 4 resolutions give 16 rows, each named after its three values.
    for (const ActivityCode code : {ActivityType::FourGraphSheet, ActivityType::SixGraphSheet}) {
        for (const PrintedPage::Paper paper : {PrintedPage::Paper::Letter, PrintedPage::Paper::A4}) {
            for (const int dpi : {150, 300, 600, 1200}) {
                QTest::addRow("%s, %s, %d dpi",
                              code == ActivityType::FourGraphSheet ? "four graphs" : "six graphs",
                              qPrintable(PrintedPage::paperName(paper)), dpi)
                    << code << paper << dpi;
            }
        }
    }
}

void TestGraphPaper::headerBlanksPrintWholeInsideThePrintableArea()
{
    // The blanks stand in character cells of 1/12 inch (6 points); the date and period blanks
    // start 27 cells before the right edge of the printable area, so the date blank ends on it.
    QFETCH(ActivityCode, code);
    QFETCH(PrintedPage::Paper, paper);
    QFETCH(int, dpi);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    // One copy with all four blanks. The error text is printed if writing fails.
    QVERIFY2(writePdf(path, paper, code, 60, {true, true, true, true}, 1, dpi, &error), qPrintable(error));
    const std::optional<PdfPage> page = pdfWords(path);
    QVERIFY2(page, "pdftotext (poppler-utils) could not read the sheet");

    // The page size is checked against the full rect in points. The blanks are checked against the
    // printable rect from the same paper's layout.
    const QRectF printable = pdfPage(paper).paintRect(QPageLayout::Point);
    QCOMPARE(page->size, pdfPage(paper).fullRect(QPageLayout::Point).size());
    // The device measures its printable area in whole dots.
    const double dot = 72.0 / dpi;
    // One character cell is 6 points wide, so a blank's width must be 6 points per character.
    constexpr double cell = 6;
    const QStringList expected{QString::fromLatin1(nameBlank), QString::fromLatin1(dateBlank),
                               QString::fromLatin1(classBlank), QString::fromLatin1(periodBlank)};
    // Nothing else on the sheet is text.
    const QList<Word> &blanks = page->words;
    // The page must hold exactly the four blanks, in the order name, date, class, period, and no
    // other words.
    QCOMPARE(blanks.size(), expected.size());
    for (int k = 0; k < blanks.size(); ++k) {
        const Word &word = blanks.at(k);
        QCOMPARE(word.text, expected.at(k));
        const QString where = QStringLiteral("%1 from %2 to %3 of %4")
                                  .arg(word.text.left(6))
                                  .arg(word.box.left())
                                  .arg(word.box.right())
                                  .arg(printable.right());
        // The right edge may pass the printable area by one device dot, e.g. 72/150 = 0.48 points
        // at 150 dots per inch.
        QVERIFY2(word.box.left() >= printable.left() && word.box.right() <= printable.right() + dot &&
                     word.box.top() >= printable.top() && word.box.bottom() <= printable.bottom(),
                 qPrintable(where));
        // One cell a character.
        QVERIFY2(qAbs(word.box.width() - cell * word.text.size()) < 0.01, qPrintable(where));
    }
    // Name and class one cell in, date and period one above the other, the date to the edge.
    QVERIFY(qAbs(blanks[0].box.left() - printable.left() - cell) <= dot);
    QCOMPARE(blanks[2].box.left(), blanks[0].box.left());
    QCOMPARE(blanks[3].box.left(), blanks[1].box.left());
    QVERIFY(qAbs(blanks[1].box.right() - printable.right()) <= dot);
    // Two cell rows apart, the first a cell row down.
    QVERIFY(qAbs(blanks[0].box.top() - printable.top() - 2 * cell) <= dot);
    QVERIFY(qAbs(blanks[2].box.top() - blanks[0].box.top() - 4 * cell) < 0.01);
    QCOMPARE(blanks[1].box.top(), blanks[0].box.top());
}

// Rows pair a typed answer with the copy count expected. -100000 marks answers that must be
// refused.
void TestGraphPaper::copiesAnswerIsRoundedDownOrRefused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("copies"); // -100000: refused
    QTest::newRow("2.9 prints 2") << "2.9" << 2;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("spaces around") << " 4 " << 4;
    QTest::newRow("zero prints nothing") << "0" << 0;
    // Negative counts are accepted as numbers; the row names say such a count prints nothing.
    QTest::newRow("negative prints nothing") << "-3" << -3;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("too many") << "32768" << -100000;
    // Rounding down happens before the range check: -32768.5 becomes -32769, below the qint16
    // range, so it is refused. 32768 is refused as too large.
    QTest::newRow("too negative once rounded down") << "-32768.5" << -100000;
    QTest::newRow("empty") << "" << -100000;
    QTest::newRow("words") << "two" << -100000;
    QTest::newRow("number then words") << "2 pages" << -100000;
}

// readCopyCount must refuse exactly the marked rows and return the row's count for the others.
void TestGraphPaper::copiesAnswerIsRoundedDownOrRefused()
{
    QFETCH(QString, answer);
    QFETCH(int, copies);
    const std::optional<qint16> read = WizardChecks::readCopyCount(answer);
    QCOMPARE(read.has_value(), copies != -100000);
    if (read)
        QCOMPARE(int(*read), copies);
}

// Checks the copies question asked through WizardChecks::copiesForward, using scripted answers.
// The question's wording follows the activity: pages for graph paper, worksheets for the six-graph
// sheet.
void TestGraphPaper::copiesQuestionNamesPagesOrWorksheets()
{
    ActivitySettings settings;
    ScriptedPrompts prompts;
    settings.activityType = ActivityType::QuadrantGraphPaper;
    prompts.textAnswers = {QStringLiteral("2.9")};
    // The answer 2.9 is accepted and rounded down, storing 2 as the copy count.
    QVERIFY(WizardChecks::copiesForward(settings, prompts));
    QCOMPARE(settings.copyCount, qint16(2));
    QCOMPARE(prompts.shown.back().text, QStringLiteral("Print how many pages of graph paper?"));
    QCOMPARE(prompts.shown.back().title, QStringLiteral("Number of copies"));

    settings.activityType = ActivityType::SixGraphSheet;
    prompts.reset();
    prompts.textAnswers = {std::nullopt}; // Cancel
    // A cancelled answer makes copiesForward return false and leaves the stored count at 2.
    QVERIFY(!WizardChecks::copiesForward(settings, prompts));
    QCOMPARE(settings.copyCount, qint16(2));
    QCOMPARE(prompts.shown.front().text, QStringLiteral("Print how many worksheets?"));
    // The only message shown is the request for a valid number of copies.
    QCOMPARE(prompts.texts(),
             QStringList{QStringLiteral("Error: Please enter a valid number of copies to print.")});
}

// QTEST_MAIN creates the application object here, which the image and PDF tests use for painting.
QTEST_MAIN(TestGraphPaper)
#include "tst_graphpaper.moc"
