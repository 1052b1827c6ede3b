#include "practicesheet.h"

#include "activitysettings.h"
#include "generation.h"
#include "layoutfacts.h"
#include "makeequation.h"
#include "randomsource.h"
#include "textpadding.h"
#include "workedsteps.h"
#include "worksheetdocument.h"

#include <algorithm>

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

} // namespace

GenerationResult generatePracticeSheet(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    const int total = problemTotal(context.settings);
    context.random.reseed();
    for (int i = 1; i <= total; ++i) {
        styleProblem(quiz);
        const GeneratedEquation equation = MakeEquation(context.random, context.settings);
        const QString item = itemText(i, equation.problemText);
        quiz.appendText(item);
        if (i % 2 == 0 && i != total)
            quiz.appendText(QString(5, QLatin1Char('\n')));
        else
            quiz.appendText(TextPadding::spacesAfter(item, practiceColumn));
        appendAnswer(context.answer, i, equation, context.settings.showSteps);
    }
    return GenerationResult::success();
}

GenerationResult generateFillInQuiz(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    const int total = problemTotal(context.settings);
    context.random.reseed();
    const QString barRow = QLatin1Char('\n') + QString(fillInColumn, QLatin1Char(' ')) + QLatin1Char('|');
    const QString rule = QLatin1Char('\n') + QString(ruleLength, QLatin1Char('_')) + QLatin1Char('\n');
    for (int i = 1; i <= total; ++i) {
        styleProblem(quiz);
        const GeneratedEquation equation = MakeEquation(context.random, context.settings);
        const QString item = itemText(i, equation.problemText);
        quiz.appendText(item);
        if (i % 2 == 1) {
            quiz.appendText(TextPadding::spacesAfter(item, fillInColumn) + QLatin1Char('|'));
        } else {
            quiz.appendText(barRow.repeated(solveAreaRows) + rule);
        }
        appendAnswer(context.answer, i, equation, context.settings.showSteps);
    }
    return GenerationResult::success();
}
