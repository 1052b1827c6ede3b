#include "matchingquiz.h"

#include "activitysettings.h"
#include "equationspace.h"
#include "equationwords.h"
#include "makeequation.h"
#include "printedpage.h"
#include "randomsource.h"
#include "rowfit.h"
#include "worksheetdocument.h"

#include <QVector>
#include <algorithm>
#include <cmath>

namespace {

// The answer column starts at this column of the row (Courier New, so characters are columns).
constexpr int answerColumn = 58;
// What a row holds besides its equation and number: "_____     " before the number, ")  " after.
constexpr int rowLabelWidth = 13;

// Between the blank to write a letter in and the problem's number.
constexpr int blankGap = 5;

CharAttributes rowFont()
{
    CharAttributes font = WorksheetDocument::defaultAttributes();
    font.fontName = QStringLiteral("Courier New");
    font.fontSize = 10;
    return font;
}

CharAttributes boldFont(CharAttributes font)
{
    font.bold = true;
    return font;
}

// The letter of answer-column row 1 … 26.
QChar rowLetter(int row)
{
    return QChar(QLatin1Char('A').unicode() + row - 1);
}

} // namespace

GenerationResult generateMatchingQuiz(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    RandomSource &random = context.random;

    const int n = std::max(0, settings.problemCount);
    if (n > 26)
        return GenerationResult::failure(QString::fromUtf8(EquationWords::matchingLimit));
    // Solutions are distinct whole numbers in -M … M-1 without 0; with fewer of those than
    // problems the drawing would never end. The wizard's maximum of 20 leaves 39.
    const double possibleSolutions = 2 * std::max(1.0, std::floor(settings.maxValue)) - 1;
    if (n > possibleSolutions)
        return GenerationResult::failure(QString::fromUtf8(EquationWords::matchingMax));

    // Index 0 unused, so that equation i and row i read as they are numbered on the sheet.
    QVector<qint64> solutions(n + 1, 0);
    QVector<QString> equations(n + 1);
    QVector<bool> free(n + 1, false);
    QVector<int> rowOf(n + 1, 0);

    if (const QString why = EquationDifficulty::refusal(settings, n, true, false); !why.isEmpty())
        return GenerationResult::refusal(why, WizardPage::ChooseDifficulty);

    SheetEquations sheet(random, settings);
    random.reseed();
    for (int i = 1; i <= n; ++i) {
        const GeneratedEquation equation = sheet.nextWithNewSolution();
        solutions[i] = equation.solution;
        equations[i] = equation.problemText;
        free[i] = true;
    }

    for (int i = 1; i <= n; ++i) {
        random.reseed();
        int k = 0;
        do {
            k = random.drawInt(n, 1);
        } while (k < 1 || k > n || !free[k]);
        free[k] = false;
        rowOf[i] = k;
    }

    // A row holds an equation and, in the answer column, a row of that column. Where rows that
    // long do not fit the page, the equations stand alone and the column below them.
    const QPageLayout page = quiz.pageLayout();
    const CharAttributes font = rowFont();
    QVector<QString> columnRows(n + 1);
    bool besideEachOther = true;
    for (int i = 1; i <= n; ++i) {
        const int k = int(std::find(rowOf.begin() + 1, rowOf.end(), i) - rowOf.begin());
        columnRows[i] = rowLetter(i) + QStringLiteral(".    ") + QString::number(solutions[k]);
        const QString number = QString::number(i);
        const int filling = answerColumn - (int(equations[i].size()) + rowLabelWidth + int(number.size()));
        const QString row = QStringLiteral("_____     ") + number + QStringLiteral(")  ") + equations[i] +
                            QString(std::max(0, filling), QLatin1Char(' ')) + columnRows[i];
        besideEachOther =
            besideEachOther && (!RowFit::narrowerThanWorksheet(page) || RowFit::fits(page, row, font));
    }

    for (int i = 1; i <= n; ++i) {
        quiz.setFontName(QStringLiteral("courier new"));
        quiz.setFontSize(10);
        quiz.setBold(false);
        const QString number = QString::number(i);
        quiz.markProblems();
        if (besideEachOther) {
            quiz.appendText(QStringLiteral("_____     ") + number + QStringLiteral(")  "));
        } else {
            // The spaces after the blank give way first on a page too narrow for the equation.
            const double used = PrintedPage::textWidthTwips(
                QStringLiteral("_____") + number + QStringLiteral(")  ") + equations[i], boldFont(font));
            quiz.appendText(QStringLiteral("_____") +
                            QString(RowFit::repeatsThatFit(page, QLatin1Char(' '), blankGap, font, used),
                                    QLatin1Char(' ')) +
                            number + QStringLiteral(")  "));
        }
        quiz.setBold(true);
        quiz.appendText(equations[i]);
        quiz.setBold(false);
        if (besideEachOther) {
            const int filling =
                answerColumn - (int(equations[i].size()) + rowLabelWidth + int(number.size()));
            if (filling > 0)
                quiz.appendText(QString(filling, QLatin1Char(' ')));
            quiz.appendText(columnRows[i]);
        }
        quiz.appendText(QStringLiteral("\n\n"));

        answer.setFontName(QStringLiteral("times new roman"));
        answer.setFontSize(12);
        answer.setBold(true);
        answer.appendText(number + QStringLiteral(")   ") + rowLetter(rowOf[i]) + QLatin1Char('\n'));
    }
    if (!besideEachOther) {
        for (int i = 1; i <= n; ++i)
            quiz.appendText(columnRows[i] + QStringLiteral("\n\n"));
    }
    if (n > 0) {
        QuizQuestion question;
        question.type = QuizQuestion::Type::Matching;
        question.place = QStringLiteral("Matching");
        question.text = QStringLiteral("Match each equation with its solution.");
        for (int i = 1; i <= n; ++i)
            question.pairs.append({equations[i], QString::number(solutions[i])});
        context.questions << question;
    }
    return GenerationResult::success();
}
