#include "graphrenderer.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor black(0, 0, 0);
const QColor red(255, 0, 0);
constexpr int circleRadiusTwips = 25;

} // namespace

GraphRenderer::GraphRenderer(int squareSize, bool showNumberLabels, int scale)
    : m_canvas(QSize(canvasTwips, canvasTwips), scale), m_squareSize(std::clamp(squareSize, 1, 2000)),
      m_showNumberLabels(showNumberLabels)
{}

void GraphRenderer::clear()
{
    m_canvas.clear();
    m_answerDots.clear();
    m_plotted.clear();
    m_answerLine.reset();
}

void GraphRenderer::drawGrid(const QColor &lineColor)
{
    const int s = m_squareSize;
    const int u = 2 * s;
    // The lines stop short of the far edges by the remainder of 2000 / S (not 2000 / u).
    const int end = 4000 - (originTwips % s);
    const QFont labelFont = TwipCanvas::font(QStringLiteral("Courier New"), 8.25, true);
    int n = 0;
    for (int i = u; i <= originTwips; i += u) {
        m_canvas.verticalLine(originTwips - i, 0, end, 1, lineColor);
        m_canvas.verticalLine(originTwips + i, 0, end, 1, lineColor);
        m_canvas.horizontalLine(originTwips - i, 0, end, 1, lineColor);
        m_canvas.horizontalLine(originTwips + i, 0, end, 1, lineColor);
        ++n;
        if (!m_showNumberLabels || n % 5 != 0)
            continue;
        const QString t = QString::number(n);
        const QString minus = QLatin1Char('-') + t;
        const double l = t.size();
        m_canvas.text(originTwips + i - l * 95 / 2, 1960, t, labelFont, black);
        m_canvas.text(originTwips - i - l * 110, 1960, minus, labelFont, black);
        m_canvas.text(originTwips - l * 95, originTwips - i - 120, t, labelFont, black);
        m_canvas.text(originTwips - (l + 1) * 95, originTwips + i - 120, minus, labelFont, black);
    }
}

void GraphRenderer::plotPoints(const GraphPoints &points, int graphIndex, int count)
{
    drawGrid();
    if (graphIndex < 1 || graphIndex > GraphPoints::graphCount)
        return;
    const int u = 2 * m_squareSize;
    for (int j = 1; j <= std::min(count, int(GraphPoints::pointsPerGraph)); ++j) {
        const GraphPoints::Point p = points.at(graphIndex, j);
        m_canvas.circle(originTwips + u * p.x, originTwips - u * p.y, circleRadiusTwips, 2, black);
        m_plotted.append(QPoint(p.x, p.y));
    }
}

void GraphRenderer::drawAnswerLine(double slope, double intercept)
{
    const int s = m_squareSize;
    const double first = std::floor(-1000.0 / s);
    const double last = std::floor(1000.0 / s);
    m_answerLine = AnswerLine{slope, intercept};
    // Tenths added up in double precision drift a little; the loop ends where the sum passes
    // the last whole coordinate, whichever side of it the drift puts the final tenth.
    for (double x = first; x <= last; x += 0.1) {
        const double y = slope * x + intercept;
        const double cx = std::floor(2 * s * x + originTwips);
        const double cy = std::floor(originTwips - 2 * s * y);
        // Far outside the canvas: nothing to draw, and no integer overflow on the way.
        if (std::abs(cx) > 1e6 || std::abs(cy) > 1e6)
            continue;
        m_answerDots.append(QPointF(cx, cy));
    }
}

void GraphRenderer::drawOnTop(TwipCanvas &canvas) const
{
    // They run past the canvas edge, as on the window they come from.
    canvas.verticalLine(originTwips, 0, 4020, 2, black);
    canvas.horizontalLine(originTwips, 0, 4020, 2, black);
    for (const QPointF &dot : m_answerDots)
        canvas.dot(dot.x(), dot.y(), 2, red);
}

QImage GraphRenderer::capture() const
{
    TwipCanvas withAxes = m_canvas;
    drawOnTop(withAxes);
    return withAxes.image();
}

QImage GraphRenderer::finish()
{
    drawOnTop(m_canvas);
    // The picture is the caller's now: handed over, not copied (a graph is 4.5 MB).
    return m_canvas.takeImage();
}

QImage GraphRenderer::blankGraph(const QColor &lineColor)
{
    clear();
    drawGrid(lineColor);
    return finish();
}

QImage GraphRenderer::pointsGraph(const GraphPoints &points, int graphIndex, int count)
{
    clear();
    plotPoints(points, graphIndex, count);
    return finish();
}

QImage GraphRenderer::lineGraph(double slope, double intercept)
{
    clear();
    drawGrid();
    drawAnswerLine(slope, intercept);
    return finish();
}
