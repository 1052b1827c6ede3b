/*
 * Rewrites a generated linear function into its slope-intercept answer text, and builds the
 * simplifying-functions worksheet from such functions. writeSimplifiedFunction works on a copy of
 * the record. It moves the y term right, folds constants into the x side, divides by y's
 * coefficient, and then settles signs and term order before printing "y = ...".
 * generateSimplifyingFunctions checks the difficulty's refusal first and draws every problem
 * through one SheetFunctions. It decides from all of them whether problems stand two to a row, and
 * only then writes each problem to the quiz and its answer (worked steps or the simplified text)
 * to the key.
 */
#include "simplifyingfunctions.h"

#include "activitysettings.h"
#include "functionsteps.h"
#include "functionworksheet.h"
#include "generation.h"
#include "layoutfacts.h"
#include "linearfunction.h"
#include "randomsource.h"
#include "textpadding.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <vector>

namespace {

using Op = LinearFunction::Operator;

constexpr int secondColumn = LayoutFacts::simplifyingSecondColumn; // an odd problem is padded to it

// Flips Minus to Plus and anything else, None included, to Minus; callers use it to carry a
// negation of the term that follows the operator.
int toggled(int op)
{
    return op == Op::Minus ? Op::Plus : Op::Minus;
}

} // namespace

// Uses qint64 division throughout, so a divided value comes out exact only when it is a multiple
// of the divisor. Traced: 3(6x - 9) = 21 + 6y becomes 6x - 9 = 7 + 2y in step 1, 6x - 16 = 2y in
// step 4 and 3x - 8 = y in step 5, written "y = 3x - 8 " with a trailing space.
QString writeSimplifiedFunction(const LinearFunction &function)
{
    LinearFunction f = function;
    // The x term stands with a minus sign that has not yet gone into a coefficient or an
    // operator.
    bool xNegated = false;

    // 1. Undo the distribution: the values it multiplied are divided back.
    if (f.leftDistributed) {
        // The bracketed values are stored without the multiplier, so dividing each value of the
        // other side by it removes the bracket; with y on the left that side is the single right
        // constant.
        if (f.yOnLeft()) {
            f.rightConstant /= f.leftMultiplier;
        } else {
            if (f.hasRightConstant)
                f.rightConstant /= f.leftMultiplier;
            if (f.hasYCoefficient)
                f.yCoefficient /= f.leftMultiplier;
        }
        f.leftDistributed = false;
    } else if (f.rightDistributed) {
        // Right side bracketed: the x side's values are divided instead.
        if (f.hasXCoefficient)
            f.xCoefficient /= f.rightMultiplier;
        if (f.hasLeftConstant)
            f.leftConstant /= f.rightMultiplier;
        f.rightDistributed = false;
    }

    // 2. y to the right side.
    if (f.yPosition == 1) {
        // c*y op x = K  ->  x = K - c*y
        if (f.leftOperator == Op::Minus)
            xNegated = true;
        // c*y op x = K is rewritten with x alone on the left and K - c*y on the right; a minus
        // before x becomes the pending xNegated rather than a coefficient sign, since x may have
        // no coefficient.
        f.xPosition = 1;
        f.hasLeftConstant = false;
        f.leftOperator = Op::None;
        f.leftConstant = 0;
        f.hasRightConstant = true;
        f.rightOperator = Op::Minus;
        f.yPosition = 4;
    } else if (f.yPosition == 2) {
        // x - c*y = K  ->  x = c*y + K;  x + c*y = K  ->  x = K - c*y
        f.hasRightConstant = true;
        // Subtracting c*y on the left adds it on the right, so y stands first with a plus; adding
        // it puts y second, after K, with a minus.
        if (f.leftOperator == Op::Minus) {
            f.yPosition = 3;
            f.rightOperator = Op::Plus;
        } else {
            f.yPosition = 4;
            f.rightOperator = Op::Minus;
        }
        f.hasLeftConstant = false;
        f.leftOperator = Op::None;
        f.leftConstant = 0;
    }

    // 3. y first on the right with a constant: the constant moves to the x side.
    if (f.yPosition == 3 && f.hasRightConstant) {
        if (f.hasLeftConstant && f.xPosition == 1) {
            // x op L = c*y op2 K gives x op (L - op2 K): with equal operators the constants
            // subtract, e.g. x + 5 = 2y + 3 to x + 2 = 2y, and with different ones they add.
            f.leftConstant = f.leftOperator == f.rightOperator ? f.leftConstant - f.rightConstant
                                                               : f.leftConstant + f.rightConstant;
        } else if (f.hasLeftConstant) {
            // Constant first, L op x: K is taken from L directly, or added back when it was
            // subtracted on the right.
            f.leftConstant = f.rightOperator == Op::Minus ? f.leftConstant + f.rightConstant
                                                          : f.leftConstant - f.rightConstant;
        } else {
            // With no x-side constant, K becomes one, behind the opposite of its right operator.
            f.leftConstant = f.rightConstant;
            f.leftOperator = f.rightOperator == Op::Minus ? Op::Plus : Op::Minus;
            f.hasLeftConstant = true;
        }
        f.hasRightConstant = false;
        f.rightOperator = Op::None;
        f.rightConstant = 0;
    }

    // 4. y second on the right with a constant (x side = K op c*y).
    if (f.yPosition == 4 && f.hasRightConstant) {
        // x side = K op c*y: K is taken from the x side, and when y was subtracted the whole x
        // side is negated so that c*y stands positive.
        const bool rightMinus = f.rightOperator == Op::Minus;
        if (f.hasLeftConstant && f.xPosition == 1) {
            f.leftConstant = f.leftOperator == Op::Minus ? f.leftConstant + f.rightConstant
                                                         : f.leftConstant - f.rightConstant;
            if (rightMinus) {
                // Negating x op L' flips the operator and leaves a pending minus on x.
                f.leftOperator = toggled(f.leftOperator);
                xNegated = !xNegated;
            }
        } else if (f.hasLeftConstant) {
            if (rightMinus) {
                // With x second, negating L op x needs only K - L and a flipped operator; x takes
                // no pending minus.
                f.leftConstant = f.rightConstant - f.leftConstant;
                f.leftOperator = toggled(f.leftOperator);
            } else {
                f.leftConstant = f.leftConstant - f.rightConstant;
            }
        } else {
            // x = K - c*y becomes -x + K = c*y; x = K + c*y becomes x - K = c*y.
            f.leftConstant = f.rightConstant;
            f.xPosition = 1;
            f.hasLeftConstant = true;
            if (rightMinus) {
                f.leftOperator = Op::Plus;
                xNegated = !xNegated;
            } else {
                f.leftOperator = Op::Minus;
            }
        }
        f.yPosition = 3;
        f.hasRightConstant = false;
        f.rightOperator = Op::None;
        f.rightConstant = 0;
    }

    // 5. Divide by y's coefficient: the record now reads x side = y.
    if (f.hasYCoefficient) {
        f.xCoefficient /= f.yCoefficient;
        f.leftConstant /= f.yCoefficient;
        f.hasYCoefficient = false;
        f.yCoefficient = 1;
    }

    // 6. The pending minus goes into the coefficient.
    if (f.hasXCoefficient && xNegated) {
        // With no coefficient the minus stays pending, to be printed as (-x) or moved into the
        // operator in step 8.
        f.xCoefficient = -f.xCoefficient;
        xNegated = false;
    }

    // Counts x as negative whether the minus sits in the coefficient or is still pending on a bare
    // x.
    const bool xNegative = f.xCoefficient < 0 || (xNegated && !f.hasXCoefficient);

    // 7. Term order: "4 - 3x" rather than "-3x + 4", "5x - 2" rather than "-2 + 5x".
    if (f.hasLeftConstant && f.leftOperator == Op::Plus) {
        // Only with a plus can the terms swap without changing value: -3x + 4 moves x second, and
        // step 8 makes it 4 - 3x; -2 + 5x moves x first, and step 8 makes it 5x - 2.
        if (f.xPosition == 1 && f.leftConstant > 0 && xNegative)
            f.xPosition = 2;
        else if (f.xPosition == 2 && f.leftConstant < 0 && f.xCoefficient >= 0 && !xNegated)
            f.xPosition = 1;
    }

    // 8. Signs into operators.
    if (f.xPosition == 2) {
        // With x second its sign is carried by the operator, so a pending minus or a negative
        // coefficient flips the operator and x is printed unsigned.
        if (xNegated) {
            f.leftOperator = toggled(f.leftOperator);
            xNegated = false;
        }
        if (f.hasXCoefficient && f.xCoefficient < 0) {
            f.xCoefficient = -f.xCoefficient;
            f.leftOperator = toggled(f.leftOperator);
        }
        // A zero constant would print as "0 + x", so x moves first and a minus operator goes back
        // into the coefficient or the pending minus.
        if (f.leftConstant == 0) {
            f.xPosition = 1;
            if (f.leftOperator == Op::Minus) {
                if (f.hasXCoefficient)
                    f.xCoefficient = -f.xCoefficient;
                else
                    xNegated = true;
            }
        }
    } else if (f.hasLeftConstant && f.leftConstant < 0) {
        // With x first, a negative constant is printed positive after a flipped operator, e.g. 3x
        // + -8 becomes 3x - 8.
        f.leftConstant = -f.leftConstant;
        f.leftOperator = toggled(f.leftOperator);
    }

    // 9. The text.
    const QString operatorText = f.leftOperator == Op::Minus ? QStringLiteral("- ") : QStringLiteral("+ ");
    QString text = QStringLiteral("y = ");
    // Each term is followed by a space, so the text ends with one; a coefficient of 1, or none,
    // prints a bare x.
    if (f.xPosition == 1) {
        if (f.hasXCoefficient && f.xCoefficient != 1)
            text += QString::number(f.xCoefficient) + QStringLiteral("x ");
        else
            text += xNegated ? QStringLiteral("(-x) ") : QStringLiteral("x ");
        if (f.hasLeftConstant && f.leftConstant != 0)
            text += operatorText + QString::number(f.leftConstant) + QLatin1Char(' ');
    } else {
        // Constant first: the coefficient is printed only above 1, since step 8 moved any sign
        // into the operator.
        text += QString::number(f.leftConstant) + QLatin1Char(' ') + operatorText;
        text += f.hasXCoefficient && f.xCoefficient > 1
                    ? QString::number(f.xCoefficient) + QStringLiteral("x ")
                    : QStringLiteral("x ");
    }
    return text;
}

// Matches the rules' answer-writer signature; the settings are not used.
QString writeSimplifiedFunctionAnswer(const LinearFunction &function, const ActivitySettings &)
{
    return writeSimplifiedFunction(function);
}

GenerationResult generateSimplifyingFunctions(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    const ActivitySettings &settings = context.settings;
    const int total = FunctionWorksheet::problemTotal(settings);
    // A refusal is returned as the result before anything is drawn.
    if (const auto refused =
            FunctionWorksheet::difficultyRefusal(settings, LinearFunctions::simplifyingRules, total))
        return *refused;
    SheetFunctions sheet(context.random, settings, LinearFunctions::simplifyingRules);
    context.random.reseed();
    // Every problem is drawn before any is written: whether they stand two to a row depends on
    // them all.
    std::vector<GeneratedFunction> problems;
    QStringList items;
    for (int n = 1; n <= total; ++n) {
        std::optional<GeneratedFunction> made = sheet.next();
        // One failed draw abandons the whole sheet, including the problems already made.
        if (!made)
            return FunctionWorksheet::noAcceptableFunction(sheet);
        items << QString::number(n) + QLatin1String(LayoutFacts::problemLabelSuffix) + made->problemText;
        problems.push_back(std::move(*made));
    }
    // The quiz font is set before the layout check, which measures the items in the quiz's current
    // attributes.
    quiz.setFontSize(12);
    quiz.setBold(true);
    quiz.setFontName(QStringLiteral("Courier New"));
    const bool pairs =
        FunctionWorksheet::twoColumns(quiz, settings, items, secondColumn, quiz.currentAttributes());

    for (int n = 1; n <= total; ++n) {
        quiz.setFontSize(12);
        quiz.setBold(true);
        quiz.setFontName(QStringLiteral("Courier New"));
        const GeneratedFunction *made = &problems.at(n - 1);
        const QString &item = items.at(n - 1);
        // In pairs, each odd problem marks the pair it starts, or only itself when it is last:
        // with 5 problems, 1 and 3 mark two and 5 marks one.
        if (!pairs || n % 2 == 1)
            quiz.markProblems(pairs && n < total ? 2 : 1);
        quiz.appendText(item);
        // The odd problem of a pair is padded to secondColumn so its partner follows on the same
        // line; every other problem ends with four line breaks.
        if (pairs && n % 2 == 1)
            quiz.appendText(TextPadding::spacesAfter(item, secondColumn));
        else
            quiz.appendText(QString(4, QLatin1Char('\n')));

        answer.setFontName(QStringLiteral("Times New Roman"));
        answer.setFontSize(12);
        answer.setBold(true);
        const QString label = QString::number(n) + QLatin1Char(')');
        // The problem text is trimmed because it may end with a space.
        if (settings.showSteps)
            WorkedBlock::append(answer, label, made->problemText.trimmed(),
                                FunctionSteps::simplifyingSteps(made->function, made->answerText));
        else
            answer.appendText(label + QStringLiteral("   ") + made->answerText + QLatin1Char('\n'));
    }
    return GenerationResult::success();
}
