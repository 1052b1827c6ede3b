#include "pointsworksheets.h"

#include "activitysettings.h"
#include "randomsource.h"
#include "worksheetdocument.h"

#include <algorithm>

namespace PointsWorksheets {

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString courierNew = QStringLiteral("courier new");

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString pairText(const GraphPoints::Point &point)
{
    return QStringLiteral("(%1,%2)").arg(point.x).arg(point.y);
}

// The wizard allows up to four graphs of 2 to 25 pairs; the table holds no more than that.
int graphCount(const ActivitySettings &settings)
{
    return std::clamp(int(settings.problemCount), 0, int(GraphPoints::graphCount));
}

int pairCount(const ActivitySettings &settings)
{
    return std::clamp(int(settings.valuesPerItem), 0, int(GraphPoints::pointsPerGraph));
}

GraphRenderer rendererFor(const ActivitySettings &settings)
{
    return GraphRenderer(settings.graphSquareSize, settings.showNumberLabels, GraphRenderer::worksheetScale);
}

// "Graph 1:" (and "Graph 2:" when the pair has a second member), size 14 and underlined, with
// `gap` spaces after the first; then a line break and size 12.
void writePairHeader(WorksheetDocument &document, int first, int count, int gap)
{
    for (int k = first; k <= std::min(first + 1, count); ++k) {
        document.setUnderline(true);
        document.setFontSize(14);
        document.appendText(QStringLiteral("Graph %1:").arg(k));
        document.setUnderline(false);
        if (k == first)
            document.appendText(spaces(gap));
    }
    document.appendText(QStringLiteral("\n"));
    document.setFontSize(12);
}

void writeAnswerLine(WorksheetDocument &document, int graph, int underscores)
{
    document.setBold(true);
    document.setUnderline(false);
    document.setFontSize(12);
    document.setFontName(timesNewRoman);
    document.appendText(QStringLiteral("Points for graph %1: ").arg(graph) +
                        QString(underscores, QLatin1Char('_')));
    document.appendText(QStringLiteral("\n\n"));
}

} // namespace

GraphPoints::Point drawPair(RandomSource &random, int largest)
{
    int x = random.drawInt(largest, 1);
    int y = random.drawInt(largest, 1);
    if (random.drawInt(2, 1) == 1)
        x = -x;
    if (random.drawInt(2, 1) == 1)
        y = -y;
    return {qint16(x), qint16(y)};
}

void insertGraph(WorksheetDocument &document, const QImage &graph)
{
    document.insertPicture(graph, GraphRenderer::displaySizeTwips(), QStringLiteral("[graph]"));
}

void writeGraphingPointsSheet(GenerationContext &context, const QImage &blankGraph, GraphPoints &points)
{
    WorksheetDocument &quiz = context.quiz;
    const int count = graphCount(context.settings);
    const int pairs = pairCount(context.settings);
    const int largest = 1000 / std::max<int>(1, context.settings.graphSquareSize);
    points.reset();
    context.random.reseed();

    for (int g = 1; g <= count; g += 2) {
        const int last = std::min(g + 1, count);
        quiz.setAlignment(ParagraphAlignment::Left);
        quiz.setFontName(timesNewRoman);
        quiz.setFontSize(12);
        quiz.setBold(true);
        writePairHeader(quiz, g, count, 50);

        for (int k = g; k <= last; ++k) {
            insertGraph(quiz, blankGraph);
            if (k == g)
                quiz.appendText(spaces(13));
        }
        quiz.appendText(QStringLiteral("\n\n"));

        for (int k = g; k <= last; ++k) {
            quiz.setUnderline(true);
            quiz.setBold(true);
            quiz.setFontName(timesNewRoman);
            quiz.appendText(QStringLiteral("Points for Graph %1:").arg(k));
            quiz.setUnderline(false);
            quiz.setBold(false);
            for (int j = 1; j <= pairs; ++j) {
                points.at(k, j) = drawPair(context.random, largest);
                quiz.appendText(QStringLiteral("  ") + pairText(points.at(k, j)) + QStringLiteral("  "));
            }
            quiz.setFontName(courierNew);
            quiz.appendText(QStringLiteral("\n\n"));
        }
        if (g < count - 1)
            quiz.appendText(QStringLiteral("\n\n\n"));
    }
}

void writeGraphingPointsKey(GenerationContext &context, GraphRenderer &renderer, const GraphPoints &points)
{
    WorksheetDocument &answer = context.answer;
    const int count = graphCount(context.settings);
    for (int graph = 1; graph <= count; ++graph) {
        const QImage plotted = renderer.pointsGraph(points, graph, pairCount(context.settings));
        context.drawn.graphs.append({graph, renderer.plottedPoints()});
        answer.setFontName(timesNewRoman);
        answer.setBold(true);
        if (graph % 2 == 1)
            writePairHeader(answer, graph, count, 72);
        insertGraph(answer, plotted);
        answer.appendText(graph % 2 == 1 ? spaces(45) : QStringLiteral("\n\n"));
    }
}

GenerationResult generateGraphingPoints(GenerationContext &context)
{
    GraphRenderer renderer = rendererFor(context.settings);
    GraphPoints points;
    writeGraphingPointsSheet(context, renderer.blankGraph(), points);
    context.settings.answerGraphsPending = true;
    writeGraphingPointsKey(context, renderer, points);
    return GenerationResult::success();
}

void writeReadingPointsKey(GenerationContext &context, GraphPoints &points)
{
    WorksheetDocument &answer = context.answer;
    const int count = graphCount(context.settings);
    const int pairs = pairCount(context.settings);
    const int largest = 1000 / std::max<int>(1, context.settings.graphSquareSize);
    points.reset();
    context.random.reseed();

    for (int g = 1; g <= count; ++g) {
        answer.setFontName(timesNewRoman);
        answer.setFontSize(12);
        answer.setBold(true);
        answer.setUnderline(true);
        answer.appendText(QStringLiteral("Graph %1:").arg(g));
        answer.setUnderline(false);
        answer.setBold(false);
        answer.setFontSize(10);
        for (int j = 1; j <= pairs; ++j) {
            points.at(g, j) = drawPair(context.random, largest);
            answer.appendText(QStringLiteral(" ") + pairText(points.at(g, j)) + QStringLiteral(" "));
        }
        answer.appendText(QStringLiteral("\n\n\n"));
    }
}

void writeReadingPointsSheet(GenerationContext &context, GraphRenderer &renderer, const GraphPoints &points)
{
    WorksheetDocument &quiz = context.quiz;
    const int count = graphCount(context.settings);
    for (int graph = 1; graph <= count; ++graph) {
        const QImage plotted = renderer.pointsGraph(points, graph, pairCount(context.settings));
        context.drawn.graphs.append({graph, renderer.plottedPoints()});
        quiz.setFontName(timesNewRoman);
        quiz.setBold(true);
        if (graph % 2 == 1) {
            writePairHeader(quiz, graph, count, 50);
            quiz.setFontName(timesNewRoman);
        }
        insertGraph(quiz, plotted);
        if (graph % 2 == 1) {
            quiz.appendText(spaces(13));
            continue;
        }
        // A pair is complete: its two answer lines.
        quiz.appendText(QStringLiteral("\n\n"));
        writeAnswerLine(quiz, graph - 1, 56);
        writeAnswerLine(quiz, graph, 56);
    }
    if (count % 2 == 1) {
        quiz.appendText(QStringLiteral("\n\n"));
        writeAnswerLine(quiz, count, 49);
    }
}

GenerationResult generateReadingPoints(GenerationContext &context)
{
    GraphPoints points;
    writeReadingPointsKey(context, points);
    GraphRenderer renderer = rendererFor(context.settings);
    writeReadingPointsSheet(context, renderer, points);
    return GenerationResult::success();
}

} // namespace PointsWorksheets
