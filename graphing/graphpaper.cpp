#include "graphpaper.h"

#include "documentfiles.h"

#include <QBuffer>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <cmath>

namespace GraphPaper {

namespace {

constexpr int twipsPerInch = 1440;
// A character cell of the header blanks: 1/12 by 1/6 inch.
constexpr int cellTwips = twipsPerInch / 12;
constexpr int cellHeightTwips = twipsPerInch / 6;

// Whole numbers as the printing routines round them: halves to the even neighbour.
double roundEven(double value)
{
    return std::nearbyint(value);
}

// a mod b with both sides first rounded to whole numbers, as the routines take remainders.
double wholeMod(double a, int b)
{
    return std::fmod(roundEven(a), double(b));
}

// Lines drawn "from a step s to b": a, a + s, ... while the value is at most b.
template<typename Draw> void stepping(double from, double to, int step, Draw draw)
{
    for (double v = from; v <= to; v += step)
        draw(v);
}

double cellWidth(const PageMetrics &page)
{
    return page.dpi * double(cellTwips) / twipsPerInch;
}

double cellHeight(const PageMetrics &page)
{
    return page.dpi * double(cellHeightTwips) / twipsPerInch;
}

// One quadrant graph: its vertical lines, then its horizontal lines; the axes are the last grid
// lines before the graph's centre (cx, cy).
struct GraphBox
{
    double xFrom, xTo;          // where vertical lines stand
    double lineTop, lineBottom; // how far each vertical line runs
    double yFrom, yTo;          // where horizontal lines stand
    double lineLeft, lineRight; // how far each horizontal line runs
    double cx, cy;
};

void drawGraph(Sheet &sheet, const GraphBox &box, int s)
{
    constexpr int axisWidth = 10;
    stepping(box.xFrom, box.xTo, s, [&](double x) {
        const bool axis = x >= box.cx - s && x < box.cx;
        sheet.lines << Line{QLineF(x, box.lineTop, x, box.lineBottom), axis ? axisWidth : 1};
    });
    stepping(box.yFrom, box.yTo, s, [&](double y) {
        const bool axis = y >= box.cy - s && y < box.cy;
        sheet.lines << Line{QLineF(box.lineLeft, y, box.lineRight, y), axis ? axisWidth : 1};
    });
}

// 10-pitch: Courier New at 10 points is one character cell (1/12 inch) a character. Without
// hinting, so the glyphs keep their design shapes and widths at every resolution.
QFont headerBlankFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10 * twipsPerInch / 72);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintTexts(QPainter &painter, const QList<Text> &texts, const PageMetrics &page)
{
    if (texts.isEmpty())
        return;
    painter.save();
    // Twips from here on, whatever the dots of the device.
    const double dotsPerTwip = double(page.dpi) / twipsPerInch;
    painter.scale(dotsPerTwip, dotsPerTwip);
    painter.setFont(headerBlankFont());
    painter.setPen(Qt::black);
    const QSizeF room(page.width / dotsPerTwip, 2 * cellHeightTwips);
    for (const Text &text : texts) {
        // Character by character, each with its top-left corner at its own cell: the font's own
        // advance (1229/2048 of an em, 120.02 twips) is a hair over the cell, and added up over
        // a blank it would push the date blank past the right edge of the printable area.
        QPointF cell = text.topLeft / dotsPerTwip;
        for (const QChar character : text.text) {
            painter.drawText(QRectF(cell, room), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             QString(character));
            cell.rx() += cellTwips;
        }
    }
    painter.restore();
}

} // namespace

PageMetrics PageMetrics::of(const QPaintDevice &device)
{
    return {device.width(), device.height(), device.logicalDpiY()};
}

Sheet fullPageSheet(const PageMetrics &page, int s)
{
    Sheet sheet;
    const int W = page.width;
    const int H = page.height;
    stepping(1, W, s, [&](double x) { sheet.lines << Line{QLineF(x, 1, x, H - 1), 1}; });
    stepping(1, H, s, [&](double y) { sheet.lines << Line{QLineF(1, y, W - 1, y), 1}; });
    return sheet;
}

Sheet quadrantSheet(const PageMetrics &page, int s)
{
    constexpr int axisWidth = 20;
    Sheet sheet;
    const int W = page.width;
    const int H = page.height;
    const double cx = W / 2.0;
    const double cy = roundEven(H / 2.0);
    stepping(1, W, s, [&](double x) {
        const bool axis = cx <= x && x < cx + s;
        sheet.lines << Line{QLineF(x, 1, x, H - 1), axis ? axisWidth : 1};
    });
    stepping(1, H, s, [&](double y) {
        const bool axis = cy <= y && y < cy + s;
        sheet.lines << Line{QLineF(1, y, W - 1, y), axis ? axisWidth : 1};
    });
    return sheet;
}

QList<Text> headerBlanks(const PageMetrics &page, const Blanks &blanks)
{
    // Positions in character cells from the printable area's top-left corner; Wc is the
    // printable width in cells, and the date text (27 cells) ends at the right edge.
    const double cw = cellWidth(page);
    const double ch = cellHeight(page);
    const double Wc = page.width / cw;
    const double right = Wc - 27;
    QList<Text> texts;
    auto at = [&](double x, double y, const char *text) {
        texts << Text{QPointF(x * cw, y * ch), QString::fromLatin1(text)};
    };
    if (blanks.name)
        at(1, 1, nameBlank);
    if (blanks.date)
        at(right, 1, dateBlank);
    if (blanks.classBlank)
        at(1, blanks.name ? 3 : 1, classBlank);
    if (blanks.period)
        at(right, blanks.date ? 3 : 1, periodBlank);
    return texts;
}

Sheet fourGraphSheet(const PageMetrics &page, int s, const Blanks &blanks)
{
    Sheet sheet;
    sheet.texts = headerBlanks(page, blanks);
    const double W = page.width;
    const double H = page.height;
    const double Wg = (W - 600) / 2;
    const double Hg = roundEven((H - 1100) / 2);
    const double m = W / 2;
    const double f = roundEven((H - 500) / 2 + 500);
    const double T = f - 300;
    const double B = f + 300;
    const double cxL = Wg / 2;
    const double cxR = roundEven(m + 300 + (m - 300) / 2);
    const double cyT = ((H - 500) / 2 - 300) / 2 + 500;
    const double cyB = B + cyT - 500;
    const double rW = wholeMod(Wg, s);
    const double rH = wholeMod(Hg, s);

    // Top left, top right, bottom left, bottom right.
    drawGraph(sheet, {1, m - 299, 500, T - rH, 500, T, 1, m - 300 - rW, cxL, cyT}, s);
    drawGraph(sheet, {m + 299, W, 500, T - rH, 500, T, m + 300, W - rW, cxR, cyT}, s);
    drawGraph(sheet, {1, m - 299, B, H - rH, B, H, 1, m - 300 - rW, cxL, cyB}, s);
    drawGraph(sheet, {m + 299, W, B, H - rH, B, H, m + 300, W - rW, cxR, cyB}, s);
    return sheet;
}

Sheet sixGraphSheet(const PageMetrics &page, int s, const Blanks &blanks)
{
    Sheet sheet;
    sheet.texts = headerBlanks(page, blanks);
    const double W = page.width;
    const double H = page.height;
    const double Wg = (W - 400) / 2;
    const double q = (H - 1100) / 3;
    const double Hg = roundEven(q);
    const double m = W / 2;
    const double e = roundEven(2 * q + 950);
    const double cxL = (W - 400) / 4;
    const double cxR = m + 200 + cxL;
    const double rW = wholeMod(Wg, s);
    const double rH = wholeMod(Hg, s);

    const double tops[] = {500, q + 800, e + 150};
    const double bottoms[] = {q + 500, e - 150, H};
    const double centres[] = {q / 2 + 500, q + 800 + q / 2, q / 2 + e + 150};
    for (int row = 0; row < 3; ++row) {
        const double top = tops[row];
        const double bottom = bottoms[row];
        drawGraph(sheet, {1, m - 199, top, bottom - rH, top, bottom, 1, m - 200 - rW, cxL, centres[row]}, s);
        drawGraph(sheet, {m + 199, W, top, bottom - rH, top, bottom, m + 200, W - rW, cxR, centres[row]}, s);
    }
    return sheet;
}

Sheet sheetFor(ActivityCode code, const PageMetrics &page, int square, const Blanks &blanks)
{
    struct Kind
    {
        ActivityCode code;
        Sheet (*make)(const PageMetrics &, int, const Blanks &);
    };
    static const Kind kinds[] = {
        {ActivityType::FullPageGraphPaper,
         [](const PageMetrics &p, int s, const Blanks &) { return fullPageSheet(p, s); }},
        {ActivityType::QuadrantGraphPaper,
         [](const PageMetrics &p, int s, const Blanks &) { return quadrantSheet(p, s); }},
        {ActivityType::FourGraphSheet, &fourGraphSheet},
        {ActivityType::SixGraphSheet, &sixGraphSheet},
    };
    // A square below 1 dot would never end a loop.
    if (square < 1)
        return {};
    for (const Kind &kind : kinds) {
        if (kind.code == code)
            return kind.make(page, square, blanks);
    }
    return {};
}

void paintSheet(QPainter &painter, const Sheet &sheet, const PageMetrics &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintTexts(painter, sheet.texts, page);
    for (const Line &line : sheet.lines) {
        painter.setPen(QPen(Qt::black, line.penWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line.line);
    }
    painter.restore();
}

bool paintCopies(QPagedPaintDevice &device, ActivityCode code, int square, const Blanks &blanks, int copies)
{
    if (copies <= 0)
        return true;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const PageMetrics page = PageMetrics::of(device);
    const Sheet sheet = sheetFor(code, page, square, blanks);
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !device.newPage())
            return false;
        paintSheet(painter, sheet, page);
    }
    return painter.end();
}

QPageLayout pdfPage(PrintedPage::Paper paper)
{
    return QPageLayout(PrintedPage::pageSize(paper), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}

bool writePdf(const QString &path, PrintedPage::Paper paper, ActivityCode code, int square,
              const Blanks &blanks, int copies, int dpi, QString *error)
{
    if (copies <= 0)
        return true;
    // Printed into memory and saved as a worksheet is: a failure never leaves half a PDF, nor
    // harms a file that was there.
    QByteArray pdf;
    bool painted = false;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(pdfPage(paper));
        writer.setCreator(QStringLiteral("Pre-Algebra Zephyra"));
        writer.setTitle(QStringLiteral("Graph paper"));
        painted = paintCopies(writer, code, square, blanks, copies);
    }
    if (!painted) {
        if (error)
            *error = QStringLiteral("Could not write %1.").arg(DocumentFiles::printablePath(path));
        return false;
    }
    return DocumentFiles::saveBytes(pdf, path, error);
}

} // namespace GraphPaper
