#include "lineargraphs.h"

#include "activitysettings.h"
#include "functionworksheet.h"
#include "graphrenderer.h"
#include "layoutfacts.h"
#include "linearfunction.h"
#include "pointsworksheets.h"
#include "printedpage.h"
#include "randomsource.h"
#include "textpadding.h"
#include "worksheetdocument.h"

#include <algorithm>

namespace LinearGraphs {

namespace {

// The second equation of a pair starts LayoutFacts::linearGraphsSecondColumn characters after the
// first: "1) " and the rest for the equation, which a longer equation overruns.
constexpr int equationWidth = LayoutFacts::linearGraphsSecondColumn - 3;

// The spaces after every answer graph, and between the two empty graphs of a worksheet row.
constexpr int answerGap = 20;
constexpr int graphGap = 13;

QString spaces(int count)
{
    return QString(std::max(0, count), QLatin1Char(' '));
}

double graphWidth()
{
    return GraphRenderer::displaySizeTwips().width();
}

// How many answer graphs stand on one line of the key, `answerGap` spaces apart. The key breaks
// its rows itself, with a line between them: graphs a line's width wraps stand directly on top
// of each other and read as one tall graph.
int answerGraphsPerRow(const WorksheetDocument &answer)
{
    const CharAttributes font = answer.currentAttributes();
    const double gap = PrintedPage::textWidthTwips(spaces(answerGap), font);
    const double line = PrintedPage::textWidthTwips(answer.pageLayout());
    return std::max(1, int((line + gap) / (graphWidth() + gap)));
}

double toDouble(const Rational &value)
{
    return double(value.numerator) / double(value.denominator);
}

} // namespace

std::optional<DrawnPictures::AnswerLine> writeAnswerGraph(WorksheetDocument &answer, GraphRenderer &renderer,
                                                          const LinearFunction &function)
{
    const SolvedFunction solved = solveForY(function);
    PointsWorksheets::insertGraph(answer,
                                  renderer.lineGraph(toDouble(solved.slope), toDouble(solved.intercept)));
    answer.appendText(spaces(answerGap));
    const auto &line = renderer.answerLine();
    if (!line)
        return std::nullopt;
    return DrawnPictures::AnswerLine{0, line->slope, line->intercept};
}

GenerationResult generateLinearGraphs(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    // The wizard allows four graphs a worksheet.
    const int count = std::min(FunctionWorksheet::problemTotal(settings), int(GraphPoints::graphCount));
    GraphRenderer renderer(settings.graphSquareSize, settings.showNumberLabels,
                           GraphRenderer::worksheetScale);
    const QImage emptyGraph = renderer.blankGraph();
    const int keyPerRow = answerGraphsPerRow(context.answer);
    // Two graphs a row, each under its equation, where the line holds them; else one.
    CharAttributes rowFont = WorksheetDocument::defaultAttributes();
    rowFont.fontName = QStringLiteral("courier new");
    rowFont.bold = true;
    const int perRow = PointsWorksheets::picturesPerRow(quiz, graphWidth(), rowFont, 2,
                                                        settings.accommodations.problemsPerPage);
    if (const auto refused =
            FunctionWorksheet::difficultyRefusal(settings, LinearFunctions::linearGraphRules, count))
        return *refused;
    SheetFunctions sheet(context.random, settings, LinearFunctions::linearGraphRules);
    context.random.reseed();
    const int start = quiz.caretPosition();

    for (int g = 1; g <= count; g += perRow) {
        const int last = std::min(g + perRow - 1, count);
        quiz.setFontName(QStringLiteral("courier new"));
        quiz.setFontSize(12);
        quiz.setBold(true);
        // The equations print on the page of their graphs.
        quiz.setKeepWithNext(true);
        quiz.markProblems(last - g + 1);
        for (int k = g; k <= last; ++k) {
            const std::optional<GeneratedFunction> made = sheet.next();
            if (!made)
                return FunctionWorksheet::noAcceptableFunction(sheet);
            // Drawn right after the equation is made, so the key follows the equations' order.
            if (auto drawn = writeAnswerGraph(context.answer, renderer, made->function)) {
                drawn->problem = k;
                context.drawn.lines.append(*drawn);
            }
            if (k % keyPerRow == 0 && k < count)
                context.answer.appendText(QStringLiteral("\n\n"));
            quiz.appendText(QString::number(k) + QLatin1String(LayoutFacts::problemLabelSuffix) +
                            made->problemText);
            if (k < g + perRow - 1)
                quiz.appendText(TextPadding::spacesAfter(made->problemText, equationWidth));
        }
        quiz.appendText(QStringLiteral("\n\n"));
        quiz.setKeepWithNext(false);
        // The graphs and the spaces between them fit the line: fewer spaces where the described
        // ones would push the second graph under the first.
        const int gap = PrintedPage::spacesThatFit(quiz.pageLayout(), perRow * graphWidth(),
                                                   quiz.currentAttributes(), graphGap);
        for (int k = g; k <= last; ++k) {
            PointsWorksheets::insertGraph(quiz, emptyGraph);
            if (k < g + perRow - 1)
                quiz.appendText(spaces(gap));
        }
        if (last < count)
            quiz.appendText(QString(8, QLatin1Char('\n')));
    }
    PointsWorksheets::fitRunsToPages(quiz, start, settings.accommodations);
    return GenerationResult::success();
}

} // namespace LinearGraphs
