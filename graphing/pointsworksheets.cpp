#include "pointsworksheets.h"

#include "accommodations.h"
#include "activitysettings.h"
#include "layoutfacts.h"
#include "printedpage.h"
#include "randomsource.h"
#include "worksheetdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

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
    return std::clamp(settings.problemCount, 0, int(GraphPoints::graphCount));
}

int pairCount(const ActivitySettings &settings)
{
    return std::clamp(int(settings.valuesPerItem), 0, int(GraphPoints::pointsPerGraph));
}

GraphRenderer rendererFor(const ActivitySettings &settings)
{
    return GraphRenderer(settings.graphSquareSize, settings.showNumberLabels, GraphRenderer::worksheetScale);
}

// The spaces between the two graphs of a row, and between their headers above them. The
// described numbers stand where the page's line holds them; on a narrower line the graphs come
// closer (still apart), and the second header moves left by as much, so it stays over its graph.
struct PairSpacing
{
    int graphs;
    int headers;
};

PairSpacing pairSpacing(const WorksheetDocument &document, int graphGap, int headerGap)
{
    CharAttributes graphFont = WorksheetDocument::defaultAttributes();
    graphFont.fontName = timesNewRoman;
    graphFont.bold = true;
    CharAttributes headerFont = graphFont;
    headerFont.fontSize = 14;
    const double graphsWide = 2.0 * GraphRenderer::displaySizeTwips().width();
    const int graphs = PrintedPage::spacesThatFit(document.pageLayout(), graphsWide, graphFont, graphGap);
    if (graphs == graphGap)
        return {graphGap, headerGap};
    const double closer = PrintedPage::textWidthTwips(spaces(graphGap - graphs), graphFont);
    const double headerSpace = PrintedPage::textWidthTwips(QStringLiteral(" "), headerFont);
    return {graphs, std::max(1, headerGap - int(std::ceil(closer / headerSpace)))};
}

// "Graph 1:" and the headers of the other graphs of its row up to `last`, size 14 and
// underlined, `gap` spaces after each but the one in the row's last place (of `perRow`); then a
// line break and size 12.
void writeRowHeader(WorksheetDocument &document, int first, int last, int perRow, int gap)
{
    for (int k = first; k <= last; ++k) {
        document.setUnderline(true);
        document.setFontSize(14);
        document.appendText(QStringLiteral("Graph %1:").arg(k));
        document.setUnderline(false);
        if (k < first + perRow - 1)
            document.appendText(spaces(gap));
    }
    document.appendText(QStringLiteral("\n"));
    document.setFontSize(12);
}

CharAttributes graphRowFont()
{
    CharAttributes font = WorksheetDocument::defaultAttributes();
    font.fontName = timesNewRoman;
    font.bold = true;
    return font;
}

// Two graphs a row where the page's line holds them, else one (the header moving with its graph).
int graphsPerRow(const WorksheetDocument &document, int problemsPerPage)
{
    return picturesPerRow(document, GraphRenderer::displaySizeTwips().width(), graphRowFont(), 2,
                          problemsPerPage);
}

// The rule a student writes a graph's points on: `wanted` underscores where the line holds
// them after `label`, fewer where it does not.
QString ruleAfter(const WorksheetDocument &document, const QString &label, int wanted)
{
    const CharAttributes font = graphRowFont();
    const double used = PrintedPage::textWidthTwips(label, font);
    const double underscore = PrintedPage::textWidthTwips(QStringLiteral("_"), font);
    // The same room to spare as spacesThatFit leaves.
    const double room = PrintedPage::textWidthTwips(document.pageLayout()) - used - 30;
    return QString(std::clamp(int(room / underscore), 1, wanted), QLatin1Char('_'));
}

// `endsRow`: the last answer line of a row of graphs, which the row is kept on one page with.
void writeAnswerLine(WorksheetDocument &document, int graph, int underscores, bool endsRow)
{
    document.setBold(true);
    document.setUnderline(false);
    document.setFontSize(12);
    document.setFontName(timesNewRoman);
    const QString label = QStringLiteral("Points for graph %1: ").arg(graph);
    document.appendText(label + ruleAfter(document, label, underscores));
    if (endsRow)
        document.setKeepWithNext(false);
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
    document.insertPicture(graph, GraphRenderer::displaySizeTwips(),
                           QLatin1String(LayoutFacts::graphStandIn));
}

double shownWidthTwips(const QString &text, CharAttributes font, const Accommodations &accommodations)
{
    if (!accommodations.dyslexiaFont)
        return PrintedPage::textWidthTwips(text, font);
    return PrintedPage::textWidthTwips(text, Accommodation::readableAttributes(font)) *
           accommodations.printScale / Accommodation::widthFactor(accommodations);
}

void fitRunsToPages(WorksheetDocument &document, int from, const Accommodations &accommodations)
{
    if (!accommodations.any())
        return;
    Accommodations font = accommodations;
    font.printScale = 1;
    font.problemsPerPage = 0;
    WorksheetDocument printed;
    printed.replaceContent(document);
    if (font.any())
        Accommodation::apply(printed, font, document.pageLayout());
    // Laid out as printed, for the lines of each paragraph.
    PrintedPage::fitToPage(*printed.textDocument(), document.pageLayout());
    const WorksheetDocument *measured = &printed;
    const auto heightOf = [](const QTextBlock &block) {
        const int lines = block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
        return lines * PrintedPage::lineHeightTwips(block);
    };
    struct Run
    {
        double height = 0;
        double spacers = 0;
        int spacersFrom = -1; // the first empty paragraph after the run
        int spacersTo = -1;   // where the paragraph after them starts (or the document ends)
    };
    QList<Run> runs;
    QList<int> tooTall;
    const double page = PrintedPage::textHeightTwips(document.pageLayout());
    const auto isSpacer = [](const QTextBlock &block) {
        return block.text().trimmed().isEmpty() && !PrintedPage::keepsWithNext(block);
    };
    QTextBlock block = measured->textDocument()->findBlock(from);
    while (block.isValid()) {
        if (!PrintedPage::keepsWithNext(block)) {
            block = block.next();
            continue;
        }
        Run run;
        int lastKept = -1; // the paragraph that holds the run's part that fits a page
        for (bool kept = true; block.isValid() && kept; block = block.next()) {
            kept = PrintedPage::keepsWithNext(block);
            if (run.height + heightOf(block) > page && lastKept < 0)
                lastKept = block.previous().position();
            run.height += heightOf(block);
        }
        if (lastKept >= 0) {
            // Taller than a page: the rest of it (a long list of points in large print) follows
            // what fits, the graph staying with its header.
            tooTall << lastKept;
            run.height = page;
        }
        for (; block.isValid() && isSpacer(block); block = block.next()) {
            if (run.spacersFrom < 0)
                run.spacersFrom = block.position();
            run.spacers += heightOf(block);
            run.spacersTo = block.position() + block.length();
        }
        runs << run;
    }
    for (const int position : std::as_const(tooTall)) {
        document.select(position, 0);
        document.setKeepWithNext(false);
    }
    const int end = measured->textDocument()->characterCount();
    QTextCursor cursor(document.textDocument());
    // From the end, so that the positions before stay right.
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        const Run &run = runs.at(i);
        if (run.spacersFrom <= 0)
            continue;
        const bool last = run.spacersTo >= end;
        const bool full =
            last ? run.height + run.spacers > page
                 : i + 1 < runs.size() && run.height + run.spacers + runs.at(i + 1).height > page;
        if (!full)
            continue;
        // The line ends before each empty paragraph: the run's last paragraph keeps its format,
        // the next run its own.
        cursor.setPosition(run.spacersFrom - 1);
        cursor.setPosition(run.spacersTo - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    document.moveToEnd();
}

int picturesPerRow(const WorksheetDocument &document, double pictureTwips, const CharAttributes &gapFont,
                   int most, int problemsPerPage, double besideTwips)
{
    // The room to spare spacesThatFit leaves: word processors round positions to whole twips.
    constexpr double slackTwips = 30;
    const double line = PrintedPage::textWidthTwips(document.pageLayout()) - besideTwips - slackTwips;
    const double space = PrintedPage::textWidthTwips(QStringLiteral(" "), gapFont);
    int count = std::max(1, most);
    while (count > 1 && count * pictureTwips + (count - 1) * space > line)
        --count;
    // Rows that fill each page with exactly its share of problems.
    while (problemsPerPage > 0 && problemsPerPage % count != 0)
        --count;
    return count;
}

void writeGraphingPointsSheet(GenerationContext &context, const QImage &blankGraph, GraphPoints &points)
{
    WorksheetDocument &quiz = context.quiz;
    const int count = graphCount(context.settings);
    const int pairs = pairCount(context.settings);
    const int largest = 1000 / std::max<int>(1, context.settings.graphSquareSize);
    points.reset();
    context.random.reseed();

    const PairSpacing spacing = pairSpacing(quiz, 13, 50);
    const int perRow = graphsPerRow(quiz, context.settings.accommodations.problemsPerPage);
    const int start = quiz.caretPosition();
    for (int g = 1; g <= count; g += perRow) {
        const int last = std::min(g + perRow - 1, count);
        quiz.setAlignment(ParagraphAlignment::Left);
        quiz.setFontName(timesNewRoman);
        quiz.setFontSize(12);
        quiz.setBold(true);
        // Headers, graphs and their lists of points print on one page.
        quiz.setKeepWithNext(true);
        quiz.markProblems(last - g + 1);
        writeRowHeader(quiz, g, last, perRow, spacing.headers);

        for (int k = g; k <= last; ++k) {
            insertGraph(quiz, blankGraph);
            if (k < g + perRow - 1)
                quiz.appendText(spaces(spacing.graphs));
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
            if (k == last)
                quiz.setKeepWithNext(false);
            quiz.appendText(QStringLiteral("\n\n"));
        }
        if (last < count)
            quiz.appendText(QStringLiteral("\n\n\n"));
    }
    fitRunsToPages(quiz, start, context.settings.accommodations);
}

void writeGraphingPointsKey(GenerationContext &context, GraphRenderer &renderer, const GraphPoints &points)
{
    WorksheetDocument &answer = context.answer;
    const int count = graphCount(context.settings);
    const PairSpacing spacing = pairSpacing(answer, 45, 72);
    const int perRow = graphsPerRow(answer, 0);
    for (int graph = 1; graph <= count; ++graph) {
        const QImage plotted = renderer.pointsGraph(points, graph, pairCount(context.settings));
        context.drawn.graphs.append({graph, renderer.plottedPoints()});
        answer.setFontName(timesNewRoman);
        answer.setBold(true);
        if ((graph - 1) % perRow == 0) {
            // The headers print on the page of their graphs.
            answer.setKeepWithNext(true);
            writeRowHeader(answer, graph, std::min(graph + perRow - 1, count), perRow, spacing.headers);
            answer.setKeepWithNext(false);
        }
        insertGraph(answer, plotted);
        answer.appendText(graph % perRow != 0 ? spaces(spacing.graphs) : QStringLiteral("\n\n"));
    }
}

GenerationResult generateGraphingPoints(GenerationContext &context)
{
    GraphRenderer renderer = rendererFor(context.settings);
    GraphPoints points;
    writeGraphingPointsSheet(context, renderer.blankGraph(), points);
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
    const PairSpacing spacing = pairSpacing(quiz, 13, 50);
    const int perRow = graphsPerRow(quiz, context.settings.accommodations.problemsPerPage);
    const int start = quiz.caretPosition();
    for (int graph = 1; graph <= count; ++graph) {
        const QImage plotted = renderer.pointsGraph(points, graph, pairCount(context.settings));
        context.drawn.graphs.append({graph, renderer.plottedPoints()});
        quiz.setFontName(timesNewRoman);
        quiz.setBold(true);
        if ((graph - 1) % perRow == 0) {
            // Headers, graphs and their answer lines print on one page.
            const int last = std::min(graph + perRow - 1, count);
            quiz.setKeepWithNext(true);
            quiz.markProblems(last - graph + 1);
            writeRowHeader(quiz, graph, last, perRow, spacing.headers);
            quiz.setFontName(timesNewRoman);
        }
        insertGraph(quiz, plotted);
        if (graph % perRow != 0) {
            quiz.appendText(spaces(spacing.graphs));
            continue;
        }
        // A row is complete: its answer lines.
        quiz.appendText(QStringLiteral("\n\n"));
        for (int k = graph - perRow + 1; k <= graph; ++k)
            writeAnswerLine(quiz, k, 56, k == graph);
    }
    if (count % perRow != 0) {
        // An unfinished last row.
        quiz.appendText(QStringLiteral("\n\n"));
        for (int k = count - count % perRow + 1; k <= count; ++k)
            writeAnswerLine(quiz, k, 49, k == count);
    }
    fitRunsToPages(quiz, start, context.settings.accommodations);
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
