#include "functiontabledrawing.h"
#include "graphrenderer.h"
#include "rtfreader.h"
#include "rtftestsupport.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <set>
#include <utility>

namespace {

// The PNG data of every picture in an RTF file, in order.
QList<QByteArray> pngsIn(const QByteArray &rtf)
{
    QList<QByteArray> pngs;
    for (qsizetype at = rtf.indexOf("{\\pict"); at >= 0; at = rtf.indexOf("{\\pict", at + 1)) {
        const qsizetype start = rtf.indexOf('\n', at) + 1;
        const qsizetype end = rtf.indexOf('}', start);
        pngs << QByteArray::fromHex(rtf.mid(start, end - start));
    }
    return pngs;
}

// Twip t falls on pixel round(t * scale / 15).
int px(double twips, int scale)
{
    return static_cast<int>(std::floor(twips * scale / 15.0 + 0.5));
}

bool isBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The pixel columns (or rows) a grid line or axis of the picture covers, with the pen widths
// of scale 1 (grid 1 pixel, axes 2) made `scale` times wider.
std::set<int> lineSpans(int squareSize, int scale)
{
    std::set<int> covered;
    const auto add = [&](double twips, int width) {
        for (int k = 0; k < width; ++k)
            covered.insert(px(twips, scale) - width / 2 + k);
    };
    const int u = 2 * squareSize;
    for (int i = u; i <= 2000; i += u) {
        add(2000 - i, scale);
        add(2000 + i, scale);
    }
    add(2000, 2 * scale);
    return covered;
}

// Runs of black pixels along a row, left of the vertical axis and right of it; the axis itself
// (2 pixels of scale 1) counts as white, so that a grid line touching it still counts.
std::pair<int, int> blackRunsBesideAxis(const QImage &image, int row, int scale)
{
    const int axis = px(2000, scale);
    int left = 0;
    int right = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool black = isBlack(image, x, row) && (x < axis - scale || x >= axis + scale);
        if (black && !inRun)
            ++(x < axis ? left : right);
        inRun = black;
    }
    return {left, right};
}

struct LabelCell
{
    QString text;
    QPointF cornerTwips;
};

} // namespace

Q_DECLARE_METATYPE(LabelCell)

class TestGraphRenderer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void canvasSize_data();
    void canvasSize();
    void grid_data();
    void grid();
    void labels_data();
    void labels();
    void greyGridOfPictureGraphs();
    void circlesOfOneGraphOnly_data();
    void circlesOfOneGraphOnly();
    void answerLine_data();
    void answerLine();
    void answerLineDetails();
    void functionTable_data();
    void functionTable();
    void fewColoursAreWrittenAsPalettePngs_data();
    void fewColoursAreWrittenAsPalettePngs();
};

void TestGraphRenderer::canvasSize_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("pixels");
    QTest::newRow("screen") << 1 << 267;
    QTest::newRow("worksheet") << 4 << 1068;
}

void TestGraphRenderer::canvasSize()
{
    QFETCH(int, scale);
    QFETCH(int, pixels);
    GraphRenderer renderer(60, true, scale);
    const QImage picture = renderer.blankGraph();
    QCOMPARE(picture.size(), QSize(pixels, pixels));
    QCOMPARE(GraphRenderer::displaySizeTwips(), QSize(4005, 4005));
    // The axes stay after clearing, and belong to every picture.
    renderer.clear();
    const QImage cleared = renderer.capture();
    const int axis = px(2000, scale);
    for (int k = 0; k < pixels; k += 7) {
        QVERIFY(isBlack(cleared, axis, k));
        QVERIFY(isBlack(cleared, k, axis));
    }
    QVERIFY(isWhite(cleared, axis + 3 * scale, axis + 3 * scale));
}

void TestGraphRenderer::grid_data()
{
    QTest::addColumn<int>("squareSize");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("linesPerSide");
    QTest::addColumn<int>("outermost");
    QTest::addColumn<int>("lineEnd");
    // At scale 1 the lines of 10-twip squares are 1.33 pixels apart: no white between them,
    // so the lines can be counted only at the finer scale.
    QTest::addColumn<bool>("countable");
    QTest::newRow("S=10 scale 1") << 10 << 1 << 100 << 2000 << 4000 << false;
    QTest::newRow("S=60 scale 1") << 60 << 1 << 16 << 1920 << 3980 << true;
    QTest::newRow("S=150 scale 1") << 150 << 1 << 6 << 1800 << 3950 << true;
    QTest::newRow("S=10 scale 4") << 10 << 4 << 100 << 2000 << 4000 << true;
    QTest::newRow("S=60 scale 4") << 60 << 4 << 16 << 1920 << 3980 << true;
    QTest::newRow("S=150 scale 4") << 150 << 4 << 6 << 1800 << 3950 << true;
}

void TestGraphRenderer::grid()
{
    QFETCH(int, squareSize);
    QFETCH(int, scale);
    QFETCH(int, linesPerSide);
    QFETCH(int, outermost);
    QFETCH(int, lineEnd);
    QFETCH(bool, countable);

    GraphRenderer renderer(squareSize, false, scale);
    const QImage picture = renderer.blankGraph();
    const int u = 2 * squareSize;
    const int last = picture.width() - 1;
    // A row between two horizontal lines below the origin, where there is room between them.
    const int row = px(2000 + 1.5 * u, scale);

    for (int i = 1; i <= linesPerSide; ++i) {
        QVERIFY2(isBlack(picture, px(2000 - u * i, scale), row), qPrintable(QString::number(i)));
        QVERIFY2(isBlack(picture, std::min(last, px(2000 + u * i, scale)), row),
                 qPrintable(QString::number(i)));
        QVERIFY(isBlack(picture, row, px(2000 - u * i, scale)));
        QVERIFY(isBlack(picture, row, std::min(last, px(2000 + u * i, scale))));
    }
    if (countable) {
        QVERIFY(isWhite(picture, px(2000 + 1.5 * u, scale), row));
        const auto runs = blackRunsBesideAxis(picture, row, scale);
        // The rightmost line of 10-twip squares lies at 4000, on the last pixel; the leftmost at 0.
        QCOMPARE(runs.first, linesPerSide);
        QCOMPARE(runs.second, linesPerSide);
    }
    // Nothing past the outermost line.
    const int beyond = px(2000 + outermost, scale) - scale / 2 + scale;
    for (int x = beyond; x <= last; ++x)
        QVERIFY2(isWhite(picture, x, row), qPrintable(QString::number(x)));
    for (int x = 0; x < px(2000 - outermost, scale) - scale / 2; ++x)
        QVERIFY2(isWhite(picture, x, row), qPrintable(QString::number(x)));

    // Every line ends at lineEnd (or runs off the picture): the column of the first vertical
    // line right of the axis, and the row of the first horizontal line below it.
    const int lastInk = std::min(last, px(lineEnd, scale) - scale / 2 + scale - 1);
    const int firstLine = px(2000 + u, scale);
    int bottom = last;
    while (bottom > 0 && !isBlack(picture, firstLine, bottom))
        --bottom;
    QCOMPARE(bottom, lastInk);
    int right = last;
    while (right > 0 && !isBlack(picture, right, firstLine))
        --right;
    QCOMPARE(right, lastInk);
    // Lines start at the top and left edges.
    QVERIFY(isBlack(picture, firstLine, 0));
    QVERIFY(isBlack(picture, 0, firstLine));

    // Without labels, nothing but the grid and the axes: no text at all.
    const std::set<int> spans = lineSpans(squareSize, scale);
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            if (!isWhite(picture, x, y))
                QVERIFY2(spans.count(x) || spans.count(y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestGraphRenderer::labels_data()
{
    QTest::addColumn<int>("squareSize");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<LabelCell>>("cells");

    // Corners from the geometry: value n at distance i = 2 S n from the origin.
    const auto cellsFor = [](int squareSize) {
        QList<LabelCell> cells;
        for (int n = 5; 2 * squareSize * n <= 2000; n += 5) {
            const int i = 2 * squareSize * n;
            const QString t = QString::number(n);
            const double l = t.size();
            cells << LabelCell{t, {2000 + i - l * 95 / 2, 1960}}
                  << LabelCell{QLatin1Char('-') + t, {2000 - i - l * 110, 1960}}
                  << LabelCell{t, {2000 - l * 95, 2000.0 - i - 120}}
                  << LabelCell{QLatin1Char('-') + t, {2000 - (l + 1) * 95, 2000.0 + i - 120}};
        }
        return cells;
    };
    QTest::newRow("S=60 scale 1") << 60 << 1 << cellsFor(60);
    QTest::newRow("S=60 scale 4") << 60 << 4 << cellsFor(60);
    QTest::newRow("S=150 scale 1") << 150 << 1 << cellsFor(150);
    QTest::newRow("S=150 scale 4") << 150 << 4 << cellsFor(150);
}

void TestGraphRenderer::labels()
{
    QFETCH(int, squareSize);
    QFETCH(int, scale);
    QFETCH(QList<LabelCell>, cells);

    if (squareSize == 60) {
        // The four labels of 10 where they are known to stand.
        const QList<QPointF> tens = {{3105, 1960}, {580, 1960}, {1810, 680}, {1715, 3080}};
        int found = 0;
        for (const LabelCell &cell : cells)
            found += cell.text.endsWith(QLatin1String("10")) && tens.contains(cell.cornerTwips);
        QCOMPARE(found, 4);
        QCOMPARE(cells.size(), 12); // 5, 10 and 15 on each half axis
    } else {
        QCOMPARE(cells.size(), 4); // only 5
    }

    GraphRenderer renderer(squareSize, true, scale);
    const QImage picture = renderer.blankGraph();
    const std::set<int> spans = lineSpans(squareSize, scale);
    // A cell: up to 100 twips per character (the label font's advance is 95 to 110) and a line
    // of 8.25-point text, with a pixel of slack.
    const auto cellRect = [&](const LabelCell &cell) {
        const int left = px(cell.cornerTwips.x(), scale);
        const int top = px(cell.cornerTwips.y(), scale);
        return QRect(left, top, px(cell.text.size() * 100 + 15, scale), px(240, scale));
    };
    QList<QRect> inked(cells.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isWhite(picture, x, y) || spans.count(x) || spans.count(y))
                continue;
            int owner = -1;
            for (int c = 0; c < cells.size(); ++c) {
                if (cellRect(cells[c]).contains(x, y))
                    owner = c;
            }
            QVERIFY2(owner >= 0,
                     qPrintable(QStringLiteral("ink outside every label at %1,%2").arg(x).arg(y)));
            inked[owner] |= QRect(x, y, 1, 1);
        }
    }
    for (int c = 0; c < cells.size(); ++c) {
        const QString name =
            cells[c].text +
            QStringLiteral(" at %1,%2").arg(cells[c].cornerTwips.x()).arg(cells[c].cornerTwips.y());
        QVERIFY2(!inked[c].isEmpty(), qPrintable(name));
        // The text starts at the corner: its first ink within a narrow margin right of it.
        const QRect cell = cellRect(cells[c]);
        QVERIFY2(inked[c].left() - cell.left() <= 2 * scale, qPrintable(name));
        QVERIFY2(inked[c].top() - cell.top() <= 5 * scale, qPrintable(name));
    }
}

void TestGraphRenderer::greyGridOfPictureGraphs()
{
    // Picture graphs: grey lines, black numbers, black axes, and no other colour.
    const QRgb grey = qRgb(128, 128, 128);
    GraphRenderer renderer(60, true, 1);
    const QImage picture = renderer.blankGraph(QColor(128, 128, 128));
    QCOMPARE(picture.pixel(px(2120, 1), px(2180, 1)), grey);         // a vertical line below the axis
    QCOMPARE(picture.pixel(px(2180, 1), px(1880, 1)), grey);         // a horizontal line
    QCOMPARE(picture.pixel(px(2000, 1), px(300, 1)), qRgb(0, 0, 0)); // the vertical axis
    int black = 0;
    const std::set<int> spans = lineSpans(60, 1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            QVERIFY(colour == grey || colour == qRgb(0, 0, 0) || colour == qRgb(255, 255, 255));
            // Black off the axes is label ink.
            const bool onAxis = std::abs(x - px(2000, 1)) <= 1 || std::abs(y - px(2000, 1)) <= 1;
            black += colour == qRgb(0, 0, 0) && !onAxis && !spans.count(x) && !spans.count(y);
        }
    }
    QVERIFY(black > 0);
}

void TestGraphRenderer::circlesOfOneGraphOnly_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 4") << 4;
}

void TestGraphRenderer::circlesOfOneGraphOnly()
{
    QFETCH(int, scale);
    const int squareSize = 60;
    // Four graphs of 25 different points each, every graph's points apart from the others'.
    GraphPoints points;
    for (int g = 1; g <= 4; ++g) {
        for (int j = 1; j <= 25; ++j) {
            const int k = (g - 1) * 25 + j - 1; // 0..99
            const qint16 x = qint16((k % 10 + 1) * (k % 2 ? -1 : 1));
            const qint16 y = qint16((k / 10 + 1) * (k % 3 ? 1 : -1));
            points.at(g, j) = {x, y};
        }
    }
    // Without labels, whose ink could pass for a circle next to the axes.
    GraphRenderer renderer(squareSize, false, scale);
    const QImage picture = renderer.pointsGraph(points, 2, 25);

    std::set<std::pair<int, int>> expected;
    for (int j = 1; j <= 25; ++j)
        expected.insert({points.at(2, j).x, points.at(2, j).y});
    QCOMPARE(expected.size(), std::size_t(25));

    // A circle of radius 25 twips drawn 2 pixels wide inks the pixel diagonally next to its
    // centre's; a bare grid crossing leaves that pixel white.
    std::set<std::pair<int, int>> circled;
    for (int x = -16; x <= 16; ++x) {
        for (int y = -16; y <= 16; ++y) {
            if (x == 0 || y == 0)
                continue;
            const int cx = px(2000 + 120 * x, scale) + scale;
            const int cy = px(2000 - 120 * y, scale) + scale;
            if (isBlack(picture, cx, cy))
                circled.insert({x, y});
        }
    }
    QCOMPARE(circled, expected);
    // The renderer's own account of the picture, which the answer-key check reads, is what
    // the pixels show, in the order of the list.
    QCOMPARE(renderer.plottedPoints().size(), 25);
    for (int j = 1; j <= 25; ++j)
        QCOMPARE(renderer.plottedPoints().at(j - 1), QPoint(points.at(2, j).x, points.at(2, j).y));
    QVERIFY(!renderer.answerLine());

    // Fewer points than the graph holds: only those.
    const QImage three = renderer.pointsGraph(points, 2, 3);
    int count = 0;
    for (const auto &[x, y] : expected)
        count += isBlack(three, px(2000 + 120 * x, scale) + scale, px(2000 - 120 * y, scale) + scale);
    QCOMPARE(count, 3);
    QCOMPARE(renderer.plottedPoints().size(), 3);

    // A fresh picture forgets what the last one showed.
    renderer.blankGraph();
    QVERIFY(renderer.plottedPoints().isEmpty());
}

void TestGraphRenderer::answerLine_data()
{
    QTest::addColumn<int>("squareSize");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    // y + 3x = 7, 3x + y = 7 and 3x = 7 - y all solve to y = -3x + 7.
    QTest::newRow("y=-3x+7 S=60 scale 1") << 60 << 1 << -3.0 << 7.0;
    QTest::newRow("y=-3x+7 S=60 scale 4") << 60 << 4 << -3.0 << 7.0;
    QTest::newRow("y=-3x+7 S=10 scale 4") << 10 << 4 << -3.0 << 7.0;
    QTest::newRow("y=-3x+7 S=150 scale 1") << 150 << 1 << -3.0 << 7.0;
    QTest::newRow("y=2x+1 S=60 scale 1") << 60 << 1 << 2.0 << 1.0;
    QTest::newRow("y=x/2-3 S=60 scale 4") << 60 << 4 << 0.5 << -3.0;
    QTest::newRow("y=-4 S=60 scale 1") << 60 << 1 << 0.0 << -4.0;
}

void TestGraphRenderer::answerLine()
{
    QFETCH(int, squareSize);
    QFETCH(int, scale);
    QFETCH(double, slope);
    QFETCH(double, intercept);

    GraphRenderer renderer(squareSize, false, scale);
    const QImage picture = renderer.lineGraph(slope, intercept);
    QVERIFY(renderer.answerLine());
    QCOMPARE(renderer.answerLine()->slope, slope);
    QCOMPARE(renderer.answerLine()->intercept, intercept);
    QVERIFY(renderer.plottedPoints().isEmpty());
    const double s = squareSize;
    // A dot is 2 pixels of scale 1 (30 twips) wide, on the nearest pixel to a whole twip.
    const double tolerance = std::sqrt(2.0) * (15 + 7.5 / scale) + 1;
    const double norm = std::sqrt(1 + slope * slope);
    double lowestX = 1e9;
    double highestX = -1e9;
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 0, 0))
                continue;
            ++red;
            // The pixel's centre in graph units, and its distance from the line in twips.
            const double gx = ((x + 0.5) * 15.0 / scale - 2000) / (2 * s);
            const double gy = (2000 - (y + 0.5) * 15.0 / scale) / (2 * s);
            const double off = std::abs(gy - (slope * gx + intercept)) / norm * 2 * s;
            QVERIFY2(off <= tolerance,
                     qPrintable(QStringLiteral("red at %1,%2 is %3 twips off").arg(x).arg(y).arg(off)));
            lowestX = std::min(lowestX, gx);
            highestX = std::max(highestX, gx);
        }
    }
    QVERIFY(red > 0);
    // The dots reach from one edge of the picture to the other: x where the line enters and
    // leaves the visible square (|x|, |y| <= 2000 / 2S).
    const double edge = 1000.0 / s;
    double enter = -std::floor(1000.0 / s);
    double leave = std::floor(1000.0 / s);
    if (slope != 0) {
        const double a = (edge - intercept) / slope;
        const double b = (-edge - intercept) / slope;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    QVERIFY2(lowestX <= enter + 0.2, qPrintable(QStringLiteral("%1 > %2").arg(lowestX).arg(enter)));
    QVERIFY2(highestX >= leave - 0.2, qPrintable(QStringLiteral("%1 < %2").arg(highestX).arg(leave)));
}

void TestGraphRenderer::answerLineDetails()
{
    // y = 2x + 1 at S = 60: the dot of x = 0 at (2000, 1880) lies on the vertical axis and
    // shows over it; the one of x = 1 at (2120, 1640), 2 pixels square.
    GraphRenderer renderer(60, false, 1);
    QImage picture = renderer.lineGraph(2, 1);
    for (const QPoint corner : {QPoint(-1, -1), QPoint(0, -1), QPoint(-1, 0), QPoint(0, 0)})
        QCOMPARE(picture.pixel(QPoint(px(2000, 1), px(1880, 1)) + corner), qRgb(255, 0, 0));
    // Away from the line the axis is black as ever.
    QCOMPARE(picture.pixel(px(2000, 1), px(300, 1)), qRgb(0, 0, 0));
    for (const QPoint corner : {QPoint(-1, -1), QPoint(0, -1), QPoint(-1, 0), QPoint(0, 0)})
        QCOMPARE(picture.pixel(QPoint(px(2120, 1), px(1640, 1)) + corner), qRgb(255, 0, 0));

    // A steep line (m = 5) is separate dots, 60 twips (4 pixels) apart, not a stroke.
    picture = renderer.lineGraph(5, 0);
    const int column = px(2000 + 120 * 1.0, 1); // x = 1, y = 5
    int runs = 0;
    int run = 0;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(column, y) == qRgb(255, 0, 0)) {
            runs += run == 0;
            ++run;
            QVERIFY2(run <= 2, qPrintable(QString::number(y)));
        } else {
            run = 0;
        }
    }
    QVERIFY(runs >= 2);
    // And the grid under it stays as it was: the line leaves no black behind where it passes.
    const QImage blank = renderer.blankGraph();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 0, 0))
                QCOMPARE(picture.pixel(x, y), blank.pixel(x, y));
        }
    }
}

void TestGraphRenderer::functionTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("provideXValues");
    QTest::addColumn<QList<int>>("xValues");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("heightTwips");
    const QList<int> two = {-2, 2};
    const QList<int> seven = {-3, -2, -1, 0, 1, 2, 3};
    QTest::newRow("2 rows, X values, scale 1") << 2 << true << two << 1 << 1130;
    QTest::newRow("2 rows, no X values, scale 1") << 2 << false << two << 1 << 1130;
    QTest::newRow("7 rows, X values, scale 1") << 7 << true << seven << 1 << 2930;
    QTest::newRow("7 rows, no X values, scale 1") << 7 << false << seven << 1 << 2930;
    QTest::newRow("2 rows, X values, scale 4") << 2 << true << two << 4 << 1130;
    QTest::newRow("7 rows, no X values, scale 4") << 7 << false << seven << 4 << 2930;
}

void TestGraphRenderer::functionTable()
{
    QFETCH(int, rows);
    QFETCH(bool, provideXValues);
    QFETCH(QList<int>, xValues);
    QFETCH(int, scale);
    QFETCH(int, heightTwips);

    QCOMPARE(FunctionTablePicture::heightTwips(rows), heightTwips);
    QCOMPARE(FunctionTablePicture::displaySizeTwips(rows), QSize(1590, heightTwips));
    FunctionTablePicture::Contents shown;
    const QImage table = FunctionTablePicture::draw(rows, provideXValues, xValues, scale, &shown);
    QCOMPARE(table.size(), QSize(px(1590, scale), px(heightTwips, scale)));
    QCOMPARE(shown.rows, rows);
    QCOMPARE(shown.xValues, provideXValues ? xValues.mid(0, rows) : QList<int>());
    QCOMPARE(FunctionTablePicture::draw(rows, provideXValues, xValues, scale), table);

    // The thick rule between the columns runs from the top edge to the last row line.
    const int lastLine = 720 + 360 * (rows - 1);
    const int rule = px(810, scale);
    for (int y = 0; y <= px(lastLine, scale); ++y)
        QVERIFY2(isBlack(table, rule, y), qPrintable(QString::number(y)));
    for (int y = px(lastLine, scale) + scale; y < table.height(); ++y)
        QVERIFY2(isWhite(table, rule, y), qPrintable(QString::number(y)));

    // Down the Y column: the thick rule under the headings, then one line per row, nothing else.
    const int column = px(1500, scale);
    int runs = 0;
    bool inRun = false;
    for (int y = px(405, scale) - scale; y < table.height(); ++y) {
        const bool black = isBlack(table, column, y);
        runs += black && !inRun;
        inRun = black;
    }
    QCOMPARE(runs, 1 + rows);
    QVERIFY(isBlack(table, column, px(405, scale)));
    QVERIFY(isBlack(table, column, px(lastLine, scale)));
    QVERIFY(isBlack(table, 0, px(lastLine, scale)));
    QVERIFY(isBlack(table, table.width() - 1, px(lastLine, scale)));

    // Blue X values exactly when provided, one in every row's X cell and nowhere else.
    int blueRows = 0;
    for (int i = 0; i < rows; ++i) {
        bool blue = false;
        for (int y = px(450 + 360 * i, scale); y < px(720 + 360 * i, scale); ++y) {
            for (int x = 0; x < rule; ++x)
                blue = blue || table.pixel(x, y) == qRgb(0, 0, 255);
        }
        blueRows += blue;
    }
    QCOMPARE(blueRows, provideXValues ? rows : 0);
    for (int y = 0; y < table.height(); ++y) {
        for (int x = rule; x < table.width(); ++x)
            QVERIFY(table.pixel(x, y) != qRgb(0, 0, 255));
    }
}

void TestGraphRenderer::fewColoursAreWrittenAsPalettePngs_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("palette");
    GraphRenderer renderer(10, true, GraphRenderer::worksheetScale);
    QTest::newRow("graph with labels, points and a red line") << [&] {
        renderer.clear();
        renderer.drawGrid();
        GraphPoints points;
        for (int j = 1; j <= GraphPoints::pointsPerGraph; ++j)
            points.at(1, j) = {qint16(j * 3 - 40), qint16(40 - j * 2)};
        renderer.plotPoints(points, 1, GraphPoints::pointsPerGraph);
        renderer.drawAnswerLine(0.5, 3);
        return renderer.capture();
    }() << true;
    QTest::newRow("grey picture graph") << renderer.blankGraph(QColor(160, 160, 160)) << true;
    QTest::newRow("few colours, some transparent") << [] {
        QImage image(30, 20, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba(x % 5 * 50, y % 3 * 100, 7, (x + y) % 4 == 0 ? 0 : 255));
        }
        return image;
    }() << true;
    QTest::newRow("exactly 256 colours") << [] {
        QImage image(16, 16, QImage::Format_RGB32);
        for (int i = 0; i < 256; ++i)
            image.setPixel(i % 16, i / 16, qRgb(i, 255 - i, i / 2));
        return image;
    }() << true;
    QTest::newRow("257 colours") << [] {
        QImage image(257, 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int i = 0; i < 256; ++i)
            image.setPixel(i, 1, qRgb(i, 0, 0));
        return image;
    }() << false;
    QTest::newRow("photograph-like, thousands of colours") << [] {
        QImage image(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        }
        return image;
    }() << false;
    QTest::newRow("many colours with transparency") << RtfTestSupport::samplePicture(60, 40, 3) << false;
}

// Pictures of at most 256 colours go into the file as palette PNGs, the rest as they were; either
// way the decoded pixels are exactly the document's. The document keeps its own picture.
void TestGraphRenderer::fewColoursAreWrittenAsPalettePngs()
{
    QFETCH(QImage, picture);
    QFETCH(bool, palette);
    WorksheetDocument document;
    document.appendText(QStringLiteral("Graph:\n"));
    document.insertPicture(picture, picture.size() * 15, QStringLiteral("[graph]"));
    const QByteArray rtf = RtfWriter::write(document);
    const QList<QByteArray> pngs = pngsIn(rtf);
    QCOMPARE(pngs.size(), 1);
    const QByteArray &png = pngs.first();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // Byte 25 is the IHDR's colour type: 3 for a palette, 2 or 6 for truecolour.
    QCOMPARE(png.at(25) == 3, palette);
    QImage decoded;
    QVERIFY(decoded.loadFromData(png, "PNG"));
    QCOMPARE(decoded.size(), picture.size());
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(decoded.dotsPerMeterX(), picture.dotsPerMeterX());
    // The document itself still holds the very picture it was given.
    QCOMPARE(document.pictureAt(7).cacheKey(), picture.cacheKey());
    // And the program's own reader gets the same pixels back.
    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error), qPrintable(error));
    QCOMPARE(reopened.pictureAt(7).convertToFormat(QImage::Format_ARGB32),
             picture.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(TestGraphRenderer)
#include "tst_graphrenderer.moc"
