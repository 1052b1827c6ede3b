#include "multiplechoice.h"

#include "activitysettings.h"
#include "commonmistakes.h"
#include "equationspace.h"
#include "makeequation.h"
#include "printedpage.h"
#include "randomsource.h"
#include "rowfit.h"
#include "wizardchecks.h"
#include "worksheetdocument.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr int choices = 4;
// Equations drawn for one problem at most, looking for one whose mistakes fill the answer's place.
constexpr int preferredDraws = 6;
const QString choiceIndent(15, QLatin1Char(' '));
const QString choiceGap(10, QLatin1Char(' '));
// Between the blank and the problem's number, and between the number and the equation.
constexpr int blankGap = 5;
constexpr int numberGap = 11;

CharAttributes fontOf(const char *name, bool bold)
{
    CharAttributes font = WorksheetDocument::defaultAttributes();
    font.fontName = QLatin1String(name);
    font.fontSize = 10;
    font.bold = bold;
    return font;
}

// The lines the choices stand on: all four on one, as the sheet has always had them, where that
// fits the page; else two a line, or one, without the spaces the row ends in.
QStringList choiceLines(const QPageLayout &page, const QStringList &shown)
{
    const CharAttributes font = fontOf("Courier New", false);
    const QString row = choiceIndent + shown.join(choiceGap) + choiceGap;
    if (!RowFit::narrowerThanWorksheet(page) || RowFit::fits(page, row, font))
        return {row};
    for (const int each : {2, 1}) {
        // Each choice padded to the widest of its column, so the letters stand in line.
        QList<qsizetype> widths(each, 0);
        for (qsizetype k = 0; k < shown.size(); ++k)
            widths[k % each] = std::max(widths[k % each], shown.at(k).size());
        QStringList lines;
        for (qsizetype first = 0; first < shown.size(); first += each) {
            QString line = choiceIndent;
            for (qsizetype k = first; k < std::min(first + each, shown.size()); ++k)
                line += k + 1 < first + each ? shown.at(k).leftJustified(widths[k % each]) + choiceGap
                                             : shown.at(k);
            lines << line;
        }
        if (std::all_of(lines.cbegin(), lines.cend(),
                        [&](const QString &line) { return RowFit::fits(page, line, font); }))
            return lines;
    }
    // A choice too wide even after the usual indent loses as much of the indent as it must.
    QStringList lines;
    for (const QString &choice : shown) {
        const double width = PrintedPage::textWidthTwips(choice, font);
        lines << QString(
                     RowFit::repeatsThatFit(page, QLatin1Char(' '), int(choiceIndent.size()), font, width),
                     QLatin1Char(' ')) +
                     choice;
    }
    return lines;
}

// The spaces after the blank and after the number: as many as the problem's line has always
// had, fewer on a page too narrow for them.
std::pair<int, int> problemLineGaps(const QPageLayout &page, int number, const QString &problem)
{
    const CharAttributes plain = fontOf("Times New Roman", false);
    const QString label = QStringLiteral("_____") + QString(blankGap, QLatin1Char(' ')) +
                          QString::number(number) + QLatin1Char(')') + QString(numberGap, QLatin1Char(' '));
    const double problemWidth = PrintedPage::textWidthTwips(problem, fontOf("Times New Roman", true));
    if (!RowFit::narrowerThanWorksheet(page) ||
        PrintedPage::textWidthTwips(label, plain) + problemWidth <= PrintedPage::textWidthTwips(page))
        return {blankGap, numberGap};
    const double used =
        PrintedPage::textWidthTwips(QStringLiteral("_____") + QString::number(number) + ')', plain) +
        problemWidth;
    const int gaps = RowFit::repeatsThatFit(page, QLatin1Char(' '), blankGap + numberGap, plain, used);
    const int before = std::clamp(gaps / 2, 1, blankGap);
    return {before, std::max(1, gaps - before)};
}

} // namespace

GenerationResult generateMultipleChoiceQuiz(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    RandomSource &random = context.random;

    const int problems = settings.problemCount;
    const double maximum = settings.maxValue;
    // Wrong choices come from 1 … M-1 without the solution: four of them must exist or the
    // drawing below would never end. The wizard keeps M at 10 or more.
    if (problems > 0 && !(std::ceil(maximum) - 1 >= 5))
        return GenerationResult::failure(QString::fromUtf8(WizardChecks::Text::equationMax));
    const bool fromMistakes = settings.difficulty.wrongChoices == Difficulty::WrongChoices::CommonMistakes;
    if (const QString why = EquationDifficulty::refusal(settings, problems, false, fromMistakes);
        !why.isEmpty())
        return GenerationResult::refusal(why, WizardPage::ChooseDifficulty);
    // Drawn at random, wrong choices stay within a digit cap too.
    const double wrongValues =
        std::min(maximum, double(settings.difficulty.largestNumber(qint64(maximum)) + 1));

    const QString letters = QStringLiteral("ABCD");

    SheetEquations sheet(random, settings, fromMistakes);
    random.reseed();
    for (int i = 1; i <= problems; ++i) {
        quiz.setFontSize(10);
        quiz.setBold(false);
        // From common mistakes, the answer's place among the choices is drawn first, and an
        // equation with mistakes for two of the places around it is preferred: for all three,
        // the small coefficients whose slips stay small would crowd out the others.
        const int rank = fromMistakes ? random.drawInt(choices) : 0;
        const GeneratedEquation equation =
            fromMistakes
                ? sheet.next(
                      [&](const GeneratedEquation &candidate) {
                          return CommonMistakes::mistakesAround(candidate, *sheet.space(), rank) >= 2;
                      },
                      preferredDraws)
                : sheet.next();

        int correct = 0;
        QStringList values;
        QStringList feedback;
        if (fromMistakes) {
            const CommonMistakes::Choices choices =
                CommonMistakes::draw(random, equation, *sheet.space(), rank);
            correct = choices.right + 1;
            for (const qint64 value : choices.values)
                values << QString::number(value);
            feedback = choices.feedback;
        } else {
            std::array<qint64, choices> slots{0, 0, 0, 0};
            correct = random.drawInt(choices, 1);
            for (int j = 1; j <= choices; ++j) {
                // Unfilled slots hold 0, so 0 is never drawn; filled ones keep the choices apart.
                qint64 value = 0;
                do {
                    value = random.drawInt(wrongValues);
                } while (value == equation.solution ||
                         std::find(slots.begin(), slots.end(), value) != slots.end());
                slots[j - 1] = value;
                values << (j == correct ? equation.answerText : QString::number(value));
            }
        }
        QStringList shown;
        for (int j = 1; j <= choices; ++j)
            shown << letters.at(j - 1) + QStringLiteral(") ") + values.at(j - 1);
        const QStringList lines = choiceLines(quiz.pageLayout(), shown);
        QuizQuestion question;
        question.type = QuizQuestion::Type::MultipleChoice;
        question.place = QStringLiteral("Problem %1").arg(i);
        question.text = equation.problemText;
        question.answers = values;
        question.right = correct - 1;
        question.feedback = feedback;
        context.questions << question;

        const auto [beforeNumber, afterNumber] = problemLineGaps(quiz.pageLayout(), i, equation.problemText);
        quiz.setFontName(QStringLiteral("times new roman"));
        quiz.markProblems();
        quiz.appendText(QStringLiteral("_____") + QString(beforeNumber, QLatin1Char(' ')) +
                        QString::number(i) + QLatin1Char(')') + QString(afterNumber, QLatin1Char(' ')));
        quiz.setBold(true);
        quiz.appendText(equation.problemText + QLatin1Char('\n'));
        quiz.setFontSize(10);
        quiz.setFontName(QStringLiteral("courier new"));
        quiz.setBold(false);
        quiz.appendText(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n"));

        answer.setBold(true);
        answer.setFontName(QStringLiteral("Times New Roman"));
        answer.setFontSize(12);
        answer.appendText(QString::number(i) + QStringLiteral(")   ") + letters.at(correct - 1) +
                          QLatin1Char('\n'));
    }
    return GenerationResult::success();
}
