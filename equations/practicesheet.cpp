#include "practicesheet.h"

#include "activitysettings.h"
#include "equationspace.h"
#include "generation.h"
#include "layoutfacts.h"
#include "makeequation.h"
#include "randomsource.h"
#include "rowfit.h"
#include "textpadding.h"
#include "workedsteps.h"
#include "worksheetdocument.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

constexpr int practiceColumn = LayoutFacts::practiceSecondColumn; // an odd problem is padded to it
constexpr int fillInColumn = 35; // the fill-in quiz's bar stands in the column after this
constexpr int solveAreaRows = 7;
constexpr int ruleLength = 70;

int problemTotal(const ActivitySettings &settings)
{
    return std::clamp(settings.problemCount, 0, 32767);
}

// Problem lines: Courier New 10 bold, so runs of spaces line up columns.
void styleProblem(WorksheetDocument &quiz)
{
    quiz.setFontSize(10);
    quiz.setBold(true);
    quiz.setFontName(QStringLiteral("courier new"));
}

// The same, to measure rows with.
CharAttributes problemFont()
{
    CharAttributes font = WorksheetDocument::defaultAttributes();
    font.fontName = QStringLiteral("Courier New");
    font.fontSize = 10;
    font.bold = true;
    return font;
}

QString itemText(int number, const QString &problem)
{
    return QString::number(number) + QLatin1String(LayoutFacts::problemLabelSuffix) + problem;
}

// "7)   -3", or with steps asked for the problem worked as a block that ends in "x = -3".
void appendAnswer(WorksheetDocument &answer, int number, const GeneratedEquation &equation, bool steps)
{
    answer.setFontName(QStringLiteral("Times New Roman"));
    answer.setFontSize(12);
    answer.setBold(true);
    const QString label = QString::number(number) + QLatin1Char(')');
    if (steps)
        WorkedBlock::append(answer, label, equation.problemText, workedSteps(equation));
    else
        answer.appendText(label + QStringLiteral("   ") + equation.answerText + QLatin1Char('\n'));
}

// The problems of a sheet, drawn as the plain sheet draws them, before any is laid out.
QList<GeneratedEquation> drawEquations(GenerationContext &context, int total)
{
    QList<GeneratedEquation> equations;
    equations.reserve(total);
    SheetEquations sheet(context.random, context.settings);
    for (int i = 1; i <= total; ++i)
        equations << sheet.next();
    return equations;
}

// The difficulty's promises that a sheet of `total` problems cannot keep, as a refusal.
std::optional<GenerationResult> refusal(const GenerationContext &context, int total)
{
    const QString why = EquationDifficulty::refusal(context.settings, total, false, false);
    if (why.isEmpty())
        return std::nullopt;
    return GenerationResult::refusal(why, WizardPage::ChooseDifficulty);
}

// Each problem as a question that takes a number: its equation, and the solution.
void recordQuestions(GenerationContext &context, const QList<GeneratedEquation> &equations)
{
    for (qsizetype k = 0; k < equations.size(); ++k) {
        const GeneratedEquation &equation = equations.at(k);
        context.questions << QuizQuestion::numerical(QStringLiteral("Problem %1").arg(k + 1),
                                                     equation.problemText, equation.answerText);
    }
}

// Whether the sheet's rows of two problems, the first padded to `column`, stand on its page
// (and `alsoFits`, the rest of a row's lines); on a narrower page every problem then gets a row
// of its own, so the sheet reads the same way from top to bottom.
bool twoARow(const WorksheetDocument &quiz, const QList<GeneratedEquation> &equations, int column,
             const QString &between, const QStringList &alsoFits = {})
{
    const QPageLayout page = quiz.pageLayout();
    if (!RowFit::narrowerThanWorksheet(page))
        return true;
    const CharAttributes font = problemFont();
    for (const QString &line : alsoFits) {
        if (!RowFit::fits(page, line, font))
            return false;
    }
    for (int i = 1; i < equations.size(); i += 2) {
        const QString first = itemText(i, equations.at(i - 1).problemText);
        const QString row = first + TextPadding::spacesAfter(first, column) + between +
                            itemText(i + 1, equations.at(i).problemText);
        if (!RowFit::fits(page, row, font))
            return false;
    }
    return true;
}

} // namespace

GenerationResult generatePracticeSheet(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    const int total = problemTotal(context.settings);
    if (const std::optional<GenerationResult> refused = refusal(context, total))
        return *refused;
    context.random.reseed();
    const QList<GeneratedEquation> equations = drawEquations(context, total);
    recordQuestions(context, equations);
    const bool pairs = twoARow(quiz, equations, practiceColumn, QString());
    for (int i = 1; i <= total; ++i) {
        styleProblem(quiz);
        const GeneratedEquation &equation = equations.at(i - 1);
        const QString item = itemText(i, equation.problemText);
        const bool rowEnds = !pairs || i % 2 == 0;
        if (!pairs)
            quiz.markProblems(1);
        else if (i % 2 == 1)
            quiz.markProblems(i < total ? 2 : 1);
        quiz.appendText(item);
        if (rowEnds && i != total)
            quiz.appendText(QString(5, QLatin1Char('\n')));
        else if (pairs)
            quiz.appendText(TextPadding::spacesAfter(item, practiceColumn));
        appendAnswer(context.answer, i, equation, context.settings.showSteps);
    }
    return GenerationResult::success();
}

GenerationResult generateFillInQuiz(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    const int total = problemTotal(context.settings);
    if (const std::optional<GenerationResult> refused = refusal(context, total))
        return *refused;
    context.random.reseed();
    const QList<GeneratedEquation> equations = drawEquations(context, total);
    recordQuestions(context, equations);
    const QString bars = QString(fillInColumn, QLatin1Char(' ')) + QLatin1Char('|');
    const QString barRow = QLatin1Char('\n') + bars;
    const bool pairs = twoARow(quiz, equations, fillInColumn, QStringLiteral("|"),
                               {bars, QString(ruleLength, QLatin1Char('_'))});
    // A problem on a row of its own has the whole width to solve in, under a rule that fits.
    const QString rule = QLatin1Char('\n') +
                         QString(pairs ? ruleLength
                                       : RowFit::repeatsThatFit(quiz.pageLayout(), QLatin1Char('_'),
                                                                ruleLength, problemFont()),
                                 QLatin1Char('_')) +
                         QLatin1Char('\n');
    for (int i = 1; i <= total; ++i) {
        styleProblem(quiz);
        const GeneratedEquation &equation = equations.at(i - 1);
        const QString item = itemText(i, equation.problemText);
        if (!pairs)
            quiz.markProblems(1);
        else if (i % 2 == 1)
            quiz.markProblems(i < total ? 2 : 1);
        quiz.appendText(item);
        if (!pairs)
            quiz.appendText(QString(solveAreaRows, QLatin1Char('\n')) + rule);
        else if (i % 2 == 1)
            quiz.appendText(TextPadding::spacesAfter(item, fillInColumn) + QLatin1Char('|'));
        else
            quiz.appendText(barRow.repeated(solveAreaRows) + rule);
        appendAnswer(context.answer, i, equation, context.settings.showSteps);
    }
    return GenerationResult::success();
}
