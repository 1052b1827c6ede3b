/*
 * Builds the slope-and-intercepts worksheet. generateSlopeAndIntercepts draws every function
 * through SheetFunctions. It then asks FunctionWorksheet whether the numbered problems and a label
 * line both fit in two columns, and writes each problem into the quiz with its label lines. For
 * each problem the answer document gets either worked steps or the values from
 * computeSlopeAndIntercepts, which takes the slope and y-intercept from solveForY and derives the
 * x-intercept from them. The label helpers write into whatever character state the document holds,
 * so each sets italic and underline before its labels, and appendLabelPair leaves bold Courier set
 * for the next problem text.
 */
#include "slopeandintercepts.h"

#include "activitysettings.h"
#include "functionsteps.h"
#include "functionworksheet.h"
#include "generation.h"
#include "layoutfacts.h"
#include "randomsource.h"
#include "textpadding.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <vector>

namespace {

// Also passed to twoColumns, which decides whether the problems and the label line fit with a
// second column starting here.
constexpr int secondColumn = LayoutFacts::slopeSecondColumn; // an odd problem is padded to it

const QString courierNew = QStringLiteral("Courier New");
const QString timesNewRoman = QStringLiteral("Times New Roman");
// The two indents make both labels end at the same column: 8 + 6 characters of "Slope:" and 2 + 12
// of "X-Intercept:" both come to 14.
const QString indentSlope(8, QLatin1Char(' '));     // L8
const QString indentIntercept(2, QLatin1Char(' ')); // L2
// Between the two label columns: 50 less the 14 characters of "        Slope:" (and of
// "  X-Intercept:").
const QString columnGap(36, QLatin1Char(' '));

// Underline is switched on for the label text only, so the indent and gap spaces written around it
// stay plain.
void underlined(WorksheetDocument &quiz, const QString &label)
{
    quiz.setUnderline(true);
    quiz.appendText(label);
    quiz.setUnderline(false);
}

// The label lines under a pair of problems, both columns (`both`), or under one problem of a
// single column.
void appendLabelPair(WorksheetDocument &quiz, const ActivitySettings &settings, bool both = true)
{
    // The slope line has no leading newline and follows the caller's "\n\n" directly; each later
    // label line writes its own newline first, so with the slope unchosen the first label line
    // starts one line lower.
    if (settings.findSlope) {
        quiz.setFontName(courierNew);
        quiz.setItalic(true);
        quiz.appendText(indentSlope);
        underlined(quiz, QStringLiteral("Slope:"));
        if (both) {
            // The right-hand label block starts 14 + 36 = 50 characters in, matching the 50 of the
            // gap's own comment.
            quiz.appendText(columnGap + indentSlope);
            underlined(quiz, QStringLiteral("Slope:"));
        }
        quiz.setUnderline(false);
    }
    if (settings.findXIntercept) {
        quiz.appendText(QStringLiteral("\n"));
        quiz.setFontName(courierNew);
        quiz.setItalic(true);
        quiz.setUnderline(false);
        quiz.appendText(indentIntercept);
        underlined(quiz, QStringLiteral("X-Intercept:"));
        if (both) {
            quiz.appendText(columnGap + indentIntercept);
            underlined(quiz, QStringLiteral("X-Intercept:"));
        }
    }
    if (settings.findYIntercept) {
        quiz.appendText(QStringLiteral("\n"));
        quiz.setFontName(courierNew);
        quiz.setUnderline(false);
        quiz.setItalic(true);
        quiz.appendText(indentIntercept);
        underlined(quiz, QStringLiteral("Y-Intercept:"));
        if (both) {
            quiz.appendText(columnGap + indentIntercept);
            underlined(quiz, QStringLiteral("Y-Intercept:"));
        }
    }
    // Three newlines leave room for the answers under the labels, and the style is put back to
    // bold Courier without underline or italic for the problem text that follows.
    quiz.appendText(QStringLiteral("\n\n\n"));
    quiz.setFontName(courierNew);
    quiz.setUnderline(false);
    quiz.setItalic(false);
    quiz.setBold(true);
}

// The label lines of a last problem that has no partner: the left column only.
void appendLabelSingle(WorksheetDocument &quiz, const ActivitySettings &settings)
{
    quiz.setBold(false);
    quiz.appendText(QStringLiteral("\n\n"));
    if (settings.findSlope) {
        quiz.setItalic(true);
        quiz.appendText(indentSlope);
        underlined(quiz, QStringLiteral("Slope:"));
    }
    if (settings.findXIntercept) {
        quiz.appendText(QStringLiteral("\n"));
        quiz.setItalic(true);
        quiz.setUnderline(false);
        quiz.appendText(indentIntercept);
        underlined(quiz, QStringLiteral("X-Intercept:"));
    }
    if (settings.findYIntercept) {
        quiz.appendText(QStringLiteral("\n"));
        quiz.setUnderline(false);
        quiz.setItalic(true);
        quiz.appendText(indentIntercept);
        underlined(quiz, QStringLiteral("Y-Intercept:"));
        quiz.appendText(QStringLiteral("\n"));
    }
}

// Re-applied before every answer line because the answer document keeps whatever style the
// previous writer left.
void plainAnswerStyle(WorksheetDocument &answer)
{
    answer.setBold(false);
    answer.setFontName(timesNewRoman);
    answer.setFontSize(12);
}

// The first chosen value shares the line of "n)   " and each later one is indented six spaces. For
// example, with slope and y-intercept chosen it writes "3)   Slope:   2" and then "
// Y-Intercept:   6". A blank line follows each problem's values.
void appendAnswers(WorksheetDocument &answer, int n, const ActivitySettings &settings,
                   const SlopeAndIntercepts &values)
{
    plainAnswerStyle(answer);
    answer.appendText(QString::number(n) + QStringLiteral(")   "));
    if (settings.findSlope) {
        plainAnswerStyle(answer);
        answer.appendText(QStringLiteral("Slope:   ") + values.slope.toString() + QLatin1Char('\n'));
    }
    if (settings.findXIntercept) {
        plainAnswerStyle(answer);
        // The x-intercept is empty only for a slope of zero (see computeSlopeAndIntercepts), and
        // then the key reads "none".
        const QString xIntercept = values.xIntercept ? values.xIntercept->toString() : QStringLiteral("none");
        answer.appendText(QStringLiteral("      X-Intercept:   ") + xIntercept + QLatin1Char('\n'));
    }
    if (settings.findYIntercept) {
        plainAnswerStyle(answer);
        answer.appendText(QStringLiteral("      Y-Intercept:   ") + values.yIntercept.toString() +
                          QLatin1Char('\n'));
    }
    plainAnswerStyle(answer);
    answer.appendText(QStringLiteral("\n"));
}

} // namespace

// For y = 2x + 6 the slope is 2/1 and the y-intercept 6/1, so the x-intercept is Rational::of(-6 *
// 1, 1 * 2), that is -b/m = -3.
SlopeAndIntercepts computeSlopeAndIntercepts(const LinearFunction &function)
{
    const SolvedFunction solved = solveForY(function);
    SlopeAndIntercepts values;
    values.slope = solved.slope;
    values.yIntercept = solved.intercept;
    // A zero slope would make the division by m.p impossible, so a horizontal line keeps its
    // x-intercept empty.
    if (solved.slope.numerator != 0) {
        // -b/m = (-b.p * m.q) / (b.q * m.p); a zero numerator comes out as plain 0.
        values.xIntercept = Rational::of(-solved.intercept.numerator * solved.slope.denominator,
                                         solved.intercept.denominator * solved.slope.numerator);
    }
    return values;
}

GenerationResult generateSlopeAndIntercepts(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    const ActivitySettings &settings = context.settings;
    const int total = FunctionWorksheet::problemTotal(settings);
    // Settings that no function under slopeRules can satisfy are refused before anything is drawn
    // or written.
    if (const auto refused =
            FunctionWorksheet::difficultyRefusal(settings, LinearFunctions::slopeRules, total))
        return *refused;
    SheetFunctions sheet(context.random, settings, LinearFunctions::slopeRules);
    context.random.reseed();
    // Every problem is drawn before any is written: whether they stand two to a row depends on
    // them all.
    std::vector<GeneratedFunction> problems;
    QStringList items;
    for (int n = 1; n <= total; ++n) {
        std::optional<GeneratedFunction> made = sheet.next();
        if (!made)
            return FunctionWorksheet::noAcceptableFunction(sheet);
        // These numbered strings are both what twoColumns measures and what is written, so the
        // layout check and the printed text agree.
        items << QString::number(n) + QLatin1String(LayoutFacts::problemLabelSuffix) + made->problemText;
        problems.push_back(std::move(*made));
    }
    quiz.setFontSize(10);
    quiz.setBold(true);
    quiz.setFontName(courierNew);
    CharAttributes labelFont = quiz.currentAttributes();
    labelFont.bold = false;
    labelFont.italic = true;
    // Pairs are used only when the problems fit at secondColumn and the "  X-Intercept:" line, in
    // the italic non-bold label font, fits there too. That label is checked whichever labels are
    // chosen.
    const bool pairs =
        FunctionWorksheet::twoColumns(quiz, settings, items, secondColumn, quiz.currentAttributes()) &&
        FunctionWorksheet::twoColumns(quiz, settings, {}, secondColumn, labelFont,
                                      {indentIntercept + QStringLiteral("X-Intercept:")});

    for (int n = 1; n <= total; ++n) {
        quiz.setFontSize(10);
        quiz.setBold(true);
        quiz.setFontName(courierNew);
        const GeneratedFunction *made = &problems.at(n - 1);
        const SlopeAndIntercepts values = computeSlopeAndIntercepts(made->function);
        const QString &item = items.at(n - 1);
        // A row is marked at its first problem: 2 for a full pair, 1 for a single-column problem
        // or an unpaired last one. With total 5 in pairs, n = 1 and 3 mark 2 and n = 5 marks 1.
        if (!pairs || n % 2 == 1)
            quiz.markProblems(pairs && n < total ? 2 : 1);
        quiz.appendText(item);
        if (!pairs) {
            quiz.setBold(false);
            quiz.appendText(QStringLiteral("\n\n"));
            appendLabelPair(quiz, settings, false);
        } else if (n % 2 == 1) {
            // The left problem of a pair is padded out so its partner starts at secondColumn; its
            // labels wait until the partner is written.
            quiz.appendText(TextPadding::spacesAfter(item, secondColumn));
        } else {
            quiz.setBold(false);
            quiz.appendText(QStringLiteral("\n\n"));
            appendLabelPair(quiz, settings);
        }
        // The answer key gets either worked steps from FunctionSteps or just the chosen values,
        // never both.
        if (settings.showSteps) {
            plainAnswerStyle(context.answer);
            WorkedBlock::append(context.answer, QString::number(n) + QLatin1Char(')'),
                                made->problemText.trimmed(),
                                FunctionSteps::slopeAndInterceptSteps(made->function, settings));
        } else {
            appendAnswers(context.answer, n, settings, values);
        }
    }
    // With an odd total in pairs, the last problem was padded as a left item and got no labels in
    // the loop; they are added here in the left column only.
    if (pairs && total % 2 == 1)
        appendLabelSingle(quiz, settings);
    return GenerationResult::success();
}
