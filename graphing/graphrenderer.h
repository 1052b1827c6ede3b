#pragma once

#include "twipcanvas.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QtGlobal>
#include <array>
#include <optional>

// The points of up to four graphs, 25 each, numbered from 1 as the worksheets number them.
class GraphPoints
{
public:
    static constexpr int graphCount = 4;
    static constexpr int pointsPerGraph = 25;

    struct Point
    {
        qint16 x = 0;
        qint16 y = 0;
        bool operator==(const Point &other) const { return x == other.x && y == other.y; }
    };

    void reset() { m_points = {}; }
    Point &at(int graph, int point) { return m_points.at(graph - 1).at(point - 1); }
    const Point &at(int graph, int point) const { return m_points.at(graph - 1).at(point - 1); }

private:
    std::array<std::array<Point, pointsPerGraph>, graphCount> m_points{};
};

// One coordinate plane at a time on a square canvas of 4005 x 4005 twips: grid, number labels
// and plotted points under the two thick axes that every picture shows, and a red answer line
// over them. A graph point (X, Y) lies at canvas (2000 + u X, 2000 - u Y), u = 2 x the square size.
class GraphRenderer
{
public:
    static constexpr int canvasTwips = 4005;
    static constexpr int originTwips = 2000;
    // Worksheets draw four times finer than the screen, so graphs print sharp.
    static constexpr int worksheetScale = 4;

    GraphRenderer(int squareSize, bool showNumberLabels, int scale = 1);

    int squareSize() const { return m_squareSize; }
    // The largest coordinate a graph shows: 1000 / square size, rounded down.
    int largestCoordinate() const { return largestCoordinateAt(m_squareSize); }
    static constexpr int largestCoordinateAt(int squareSize) { return 1000 / squareSize; }
    // The size a picture of this canvas is shown and printed at, whatever its pixel count.
    static QSize displaySizeTwips() { return {canvasTwips, canvasTwips}; }

    // Erases every drawing; the axes stay, since they belong to the canvas.
    void clear();
    // Grid lines in the given colour (black, or grey for picture graphs) and, when asked for,
    // number labels every fifth line, always black.
    void drawGrid(const QColor &lineColor = Qt::black);
    // The grid and the first `count` points of graph `graphIndex`, as unfilled circles.
    void plotPoints(const GraphPoints &points, int graphIndex, int count);
    // The line y = slope x + intercept as red dots, x from -1000/S to 1000/S by tenths. They lie
    // over everything else, the axes included: a student reads the intercepts exactly where the
    // line crosses the axes.
    void drawAnswerLine(double slope, double intercept);

    // What the canvas shows beyond grid and labels since it was last cleared, for reading the
    // answer key back against the text beside the picture.
    struct AnswerLine
    {
        double slope = 0;
        double intercept = 0;
    };
    // The graph points circled, in the order plotted.
    const QList<QPoint> &plottedPoints() const { return m_plotted; }
    // The line drawn in red, if one was.
    const std::optional<AnswerLine> &answerLine() const { return m_answerLine; }

    // The finished picture: what was drawn, the two axes over it, and the answer line on top.
    QImage capture() const;

    // Whole pictures, as the activities insert them. Each hands its canvas over rather than
    // copying it: the canvas is then blank (no grid, no axes) until drawn on again, while what
    // was plotted and the answer line stay readable.
    QImage blankGraph(const QColor &lineColor = Qt::black);
    QImage pointsGraph(const GraphPoints &points, int graphIndex, int count);
    QImage lineGraph(double slope, double intercept);

private:
    // The two axes and the answer line, over what the canvas shows.
    void drawOnTop(TwipCanvas &canvas) const;
    // capture() for the whole pictures: the axes are drawn on the canvas itself, which is then
    // handed over.
    QImage finish();

    TwipCanvas m_canvas;
    // The answer line's dots (canvas twips), kept apart from the canvas until the capture so
    // that the axes do not cover them.
    QList<QPointF> m_answerDots;
    int m_squareSize;
    bool m_showNumberLabels;
    QList<QPoint> m_plotted;
    std::optional<AnswerLine> m_answerLine;
};
