#include "linearfunction.h"

#include "activitysettings.h"
#include "functiontablerules.h"
#include "randomsource.h"
#include "simplifyingfunctions.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

using Op = LinearFunction::Operator;

// Rational -------------------------------------------------------------------------------------

Rational Rational::of(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const qint64 divisor = std::gcd(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    if (numerator == 0)
        denominator = 1;
    return {numerator, denominator};
}

QString Rational::toString() const
{
    if (denominator == 1)
        return QString::number(numerator);
    return QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
}

// Rules by activity ----------------------------------------------------------------------------

namespace LinearFunctions {

// completesYSide, wholeSlopeAndIntercept, wholeXIntercept, answerWriter
const ActivityRules functionTableRules = {false, true, false, &FunctionTables::writeFunctionTableAnswers};
const ActivityRules simplifyingRules = {true, true, false, &writeSimplifiedFunctionAnswer};
const ActivityRules linearGraphRules = {false, false, false, nullptr};
const ActivityRules slopeRules = {false, true, true, nullptr};
const ActivityRules plainRules = {false, true, false, nullptr};

} // namespace LinearFunctions

namespace {

constexpr int attemptsPerConstantDraw = 10000;
constexpr double largestMaximum = 1e6;

// The whole numbers the draws can give, from the settings' limits (which may hold fractions).
struct DrawLimits
{
    double maxValue = 0;
    qint64 smallestValue = 1;    // a value draw repeats until v >= minValue
    qint64 largestValue = 1;     // Int(maxValue * u) + 1 reaches the next whole number up
    qint64 lowestMultiplier = 1; // minValue < m <= minValue + maxValue / 4
    qint64 highestMultiplier = 0;
};

std::optional<DrawLimits> drawLimits(const ActivitySettings &settings)
{
    const double minValue = settings.minValue;
    const double maxValue = settings.maxValue;
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || maxValue < 1 || maxValue > largestMaximum ||
        minValue > maxValue)
        return std::nullopt;
    DrawLimits limits;
    limits.maxValue = maxValue;
    limits.largestValue = static_cast<qint64>(std::ceil(maxValue));
    limits.smallestValue = std::max<qint64>(1, static_cast<qint64>(std::ceil(minValue)));
    if (limits.smallestValue > limits.largestValue)
        return std::nullopt;
    limits.lowestMultiplier = std::max<qint64>(1, static_cast<qint64>(std::floor(minValue)) + 1);
    limits.highestMultiplier =
        std::min(limits.largestValue, static_cast<qint64>(std::floor(minValue + maxValue / 4)));
    if (settings.skills.distributive && limits.lowestMultiplier > limits.highestMultiplier)
        return std::nullopt;
    return limits;
}

// The draws, each exactly as the worksheets have always made them. u is in [0, 1) and every
// scaled value is non-negative, so truncation is rounding down. Source is the random source's
// own type where it is known, so that the search's many draws are inlined.
template<class Source> class Draws
{
public:
    Draws(Source &random, const DrawLimits &limits) : m_random(random), m_limits(limits) {}

    // Int(n * u) + 1: 1 to n.
    int nWay(int n) { return static_cast<int>(n * m_random.next()) + 1; }
    // Int(4 * u): 0 to 3.
    int quarter() { return static_cast<int>(4 * m_random.next()); }

    qint64 value()
    {
        qint64 v;
        do {
            v = static_cast<qint64>(m_limits.maxValue * m_random.next()) + 1;
        } while (v < m_limits.smallestValue);
        return v;
    }

    qint64 multiplier()
    {
        qint64 m;
        do {
            m = static_cast<qint64>(m_limits.maxValue * m_random.next()) + 1;
        } while (m < m_limits.lowestMultiplier || m > m_limits.highestMultiplier);
        return m;
    }

    Source &random() { return m_random; }

private:
    Source &m_random;
    const DrawLimits &m_limits;
};

// Steps 1 to 5: which terms the function has and where they stand.
template<class Source>
void drawForm(LinearFunction &f, Draws<Source> &draw, const ActivitySettings::Skills &skills,
              const LinearFunctions::ActivityRules &rules)
{
    const bool addSubtract = skills.addSubtract;
    const bool multiplyDivide = skills.multiplyDivide;

    // 1. Everything from scratch: nothing of an earlier function carries over.
    f = LinearFunction();
    f.hasXCoefficient = true;
    f.hasYCoefficient = true;
    f.hasLeftConstant = false;
    f.hasRightConstant = false;

    // 2. Coefficients.
    if (multiplyDivide) {
        f.hasXCoefficient = draw.nWay(4) >= 2;
        f.hasYCoefficient = draw.nWay(10) >= 5;
    } else {
        f.hasXCoefficient = false;
        f.hasYCoefficient = false;
    }
    if (multiplyDivide && !addSubtract && !f.hasXCoefficient && !f.hasYCoefficient) {
        if (draw.nWay(4) > 2)
            f.hasYCoefficient = true;
        else
            f.hasXCoefficient = true;
    }

    // 3. Positions. The draws are made in any case; without adding and subtracting the
    // positions are then fixed.
    f.xPosition = draw.nWay(2);
    do {
        f.yPosition = draw.nWay(4);
    } while (f.yPosition == f.xPosition);
    if (!addSubtract) {
        f.yPosition = 3;
        f.xPosition = 1;
    }

    // 4. Constants.
    if (addSubtract) {
        f.hasLeftConstant = draw.nWay(4) >= 3;
        f.hasRightConstant = draw.nWay(4) >= 3;
    }
    if (skills.distributive) {
        if (draw.nWay(4) >= 3)
            f.hasLeftConstant = true;
        else
            f.hasRightConstant = true;
    }
    if (addSubtract && !multiplyDivide && !f.hasLeftConstant && !f.hasRightConstant) {
        if (draw.quarter() == 3)
            f.hasLeftConstant = true;
        else
            f.hasRightConstant = true;
    }
    if ((addSubtract || multiplyDivide) && !f.hasLeftConstant && !f.hasRightConstant && !f.hasXCoefficient &&
        !f.hasYCoefficient) {
        switch (draw.nWay(4)) {
        case 1:
            f.hasLeftConstant = true;
            break;
        case 2:
            f.hasRightConstant = true;
            break;
        case 3:
            f.hasXCoefficient = true;
            break;
        default:
            f.hasYCoefficient = true;
            break;
        }
    }

    // 5. Tidy.
    if (!f.hasLeftConstant) {
        f.leftOperator = Op::None;
        f.leftConstant = 0;
        f.xPosition = 1;
    }
    if (!f.hasRightConstant) {
        f.rightOperator = Op::None;
        if (f.yPosition == 4)
            f.yPosition = 3;
    }
    if (f.yOnLeft()) {
        f.hasLeftConstant = true;
        f.leftOperator = draw.nWay(2);
    }
    if (f.hasYCoefficient)
        f.hasXCoefficient = true;
    while (f.xPosition == f.yPosition)
        f.yPosition = draw.nWay(4);
    if (rules.completesYSide && !f.yOnLeft()) {
        if (addSubtract && !f.hasRightConstant) {
            f.hasRightConstant = true;
            f.rightOperator = draw.nWay(2);
        } else if (multiplyDivide && !f.hasYCoefficient) {
            f.hasYCoefficient = true;
        }
    }
    if (f.yPosition == 4 && !f.hasRightConstant)
        f.yPosition = 3;
}

// Step 8's P: the constant that stands beside the x term once y is isolated (its sign does not
// matter, only what divides it).
qint64 constantBesideX(const LinearFunction &f)
{
    if (f.yOnLeft())
        return f.rightConstant;
    const bool left = f.hasLeftConstant;
    const bool right = f.hasRightConstant;
    const qint64 sum = f.leftConstant + f.rightConstant;
    const qint64 difference = f.leftConstant - f.rightConstant;
    if (!left && !right)
        return 0;
    if (!right)
        return f.leftConstant;
    if (!left)
        return f.rightConstant;
    const bool xFirst = f.xPosition == 1;
    if (f.yPosition == 3) {
        if (xFirst)
            return f.leftOperator == f.rightOperator ? difference : sum;
        return f.rightOperator == Op::Minus ? sum : difference;
    }
    if (xFirst)
        return f.leftOperator == Op::Minus ? sum : difference;
    return difference;
}

// Steps 6 to 8 for one form: constants, then coefficients until they divide as required.
// Inside the loops only numbers are drawn and integers compared. False when the coefficient
// search of a constant draw ran out and the form is to be given up.
template<class Source>
bool searchValues(LinearFunction &f, Draws<Source> &draw, const LinearFunctions::ActivityRules &rules,
                  LinearFunctionSearchCounts &counts)
{
    const bool wholeSolution = rules.wholeSlopeAndIntercept;
    const bool hasX = f.hasXCoefficient;
    const bool hasY = f.hasYCoefficient;
    for (;;) {
        // 6. Constants.
        ++counts.constantDraws;
        if (f.hasLeftConstant) {
            f.leftOperator = draw.nWay(2);
            if (!f.yOnLeft())
                f.leftConstant = draw.value();
        } else {
            f.leftConstant = 0;
        }
        if (f.hasRightConstant) {
            f.rightOperator = draw.nWay(2);
            f.rightConstant = draw.value();
        } else {
            f.rightConstant = 0;
        }
        if (f.yOnLeft()) {
            f.hasRightConstant = false;
            f.hasLeftConstant = true;
            f.leftConstant = 0;
            f.rightConstant = draw.value();
        }

        // 7. Coefficients.
        const bool noConstants = !f.hasLeftConstant && !f.hasRightConstant;
        qint64 x = 1;
        qint64 y = 1;
        int failed = 0;
        for (;;) {
            if (failed == attemptsPerConstantDraw) {
                counts.attempts += quint64(failed);
                return false;
            }
            y = hasY ? draw.value() : 1;
            x = hasX ? draw.value() : 1;
            if (!wholeSolution || !hasY || (x % y == 0 && !(x == y && noConstants)))
                break;
            ++failed;
        }
        counts.attempts += quint64(failed) + 1;
        f.yCoefficient = y;
        f.xCoefficient = x;

        // 8. Acceptance.
        if (!wholeSolution)
            return true;
        const qint64 p = constantBesideX(f);
        if (!hasY) {
            // A whole x-intercept needs the x coefficient to divide P even without a y
            // coefficient.
            if (!rules.wholeXIntercept || p % x == 0)
                return true;
            continue;
        }
        if (hasX && p % y == 0 && (!(rules.wholeXIntercept || f.yOnLeft()) || p % x == 0))
            return true;
    }
}

// Steps 9 and 10.
template<class Source>
void signAndDistribute(LinearFunction &f, Draws<Source> &draw, const ActivitySettings::Skills &skills)
{
    if (f.hasXCoefficient && f.xPosition == 1 && f.xCoefficient > 1 && draw.nWay(2) == 2)
        f.xCoefficient = -f.xCoefficient;
    if (f.hasYCoefficient && (f.yPosition == 1 || f.yPosition == 3) && draw.nWay(2) == 2)
        f.yCoefficient = -f.yCoefficient;

    f.leftDistributed = false;
    f.rightDistributed = false;
    if (!skills.distributive)
        return;
    if (f.hasLeftConstant) {
        f.leftDistributed = true;
        f.leftMultiplier = draw.multiplier();
        if (f.yOnLeft()) {
            f.rightConstant *= f.leftMultiplier;
        } else {
            if (f.hasYCoefficient) {
                f.yCoefficient *= f.leftMultiplier;
            } else {
                f.hasYCoefficient = true;
                f.yCoefficient = f.leftMultiplier;
            }
            if (f.hasRightConstant)
                f.rightConstant *= f.leftMultiplier;
        }
    } else if (f.hasRightConstant) {
        f.rightDistributed = true;
        f.rightMultiplier = draw.multiplier();
        if (f.hasXCoefficient) {
            f.xCoefficient *= f.rightMultiplier;
        } else {
            f.hasXCoefficient = true;
            f.xCoefficient = f.rightMultiplier;
        }
        if (f.hasLeftConstant)
            f.leftConstant *= f.rightMultiplier;
    }
}

QString term(bool hasCoefficient, qint64 coefficient, QChar letter)
{
    return hasCoefficient ? QString::number(coefficient) + letter : QString(letter);
}

QString operatorText(int op)
{
    if (op == Op::Minus)
        return QStringLiteral("- ");
    if (op == Op::Plus)
        return QStringLiteral("+ ");
    return QString();
}

// Coefficient and constant of a side read as a*x + b*y + c.
struct Side
{
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
};

qint64 signOf(int op)
{
    return op == Op::Minus ? -1 : 1;
}

} // namespace

namespace LinearFunctions {

bool settingsAdmitFunctions(const ActivitySettings &settings, const ActivityRules &rules)
{
    const std::optional<DrawLimits> limits = drawLimits(settings);
    if (!limits)
        return false;
    const ActivitySettings::Skills &skills = settings.skills;
    const bool onlyMultiplyDivide = skills.multiplyDivide && !skills.addSubtract && !skills.distributive;
    // Every form then has both coefficients and no constant, so y's coefficient must divide a
    // different x coefficient: at least twice the smallest value.
    if (rules.completesYSide && onlyMultiplyDivide && 2 * limits->smallestValue > limits->largestValue)
        return false;
    return true;
}

} // namespace LinearFunctions

SolvedFunction solveForY(const LinearFunction &f)
{
    Side left;
    Side right;
    const qint64 x = f.xCoefficient;
    const qint64 y = f.yCoefficient;
    if (f.yOnLeft()) {
        if (f.xPosition == 1) {
            left.a = x;
            left.b = signOf(f.leftOperator) * y;
        } else {
            left.b = y;
            left.a = signOf(f.leftOperator) * x;
        }
        right.c = f.rightConstant;
    } else {
        if (f.xPosition == 1) {
            left.a = x;
            left.c = f.hasLeftConstant ? signOf(f.leftOperator) * f.leftConstant : 0;
        } else {
            left.c = f.leftConstant;
            left.a = signOf(f.leftOperator) * x;
        }
        if (f.yPosition == 3) {
            right.b = y;
            right.c = f.hasRightConstant ? signOf(f.rightOperator) * f.rightConstant : 0;
        } else {
            right.c = f.rightConstant;
            right.b = signOf(f.rightOperator) * y;
        }
    }
    if (f.leftDistributed) {
        left.a *= f.leftMultiplier;
        left.b *= f.leftMultiplier;
        left.c *= f.leftMultiplier;
    } else if (f.rightDistributed) {
        right.a *= f.rightMultiplier;
        right.b *= f.rightMultiplier;
        right.c *= f.rightMultiplier;
    }
    const qint64 denominator = right.b - left.b;
    return {Rational::of(left.a - right.a, denominator), Rational::of(left.c - right.c, denominator)};
}

QString linearFunctionText(const LinearFunction &f)
{
    const bool xFirst = f.xPosition == 1;
    const bool yRight = !f.yOnLeft();
    const QString xTerm = term(f.hasXCoefficient, f.xCoefficient, QLatin1Char('x'));
    const QString yTerm = term(f.hasYCoefficient, f.yCoefficient, QLatin1Char('y'));
    const QString space = QStringLiteral(" ");
    QString text;

    if (f.leftDistributed)
        text += QString::number(f.leftMultiplier) + QLatin1Char('(');
    if (xFirst)
        text += xTerm + space;
    if (yRight && !xFirst)
        text += QString::number(f.leftConstant) + space;
    if (f.yPosition == 1)
        text += yTerm + space;
    if (f.hasLeftConstant)
        text += operatorText(f.leftOperator);
    if (!xFirst)
        text += xTerm + space;
    if (yRight && xFirst && f.hasLeftConstant)
        text += QString::number(f.leftConstant) + space;
    if (f.yPosition == 2)
        text += yTerm + space;
    if (f.leftDistributed) {
        text.chop(1);
        text += QStringLiteral(") ");
    }
    text += QStringLiteral("= ");
    if (f.rightDistributed)
        text += QString::number(f.rightMultiplier) + QLatin1Char('(');
    if (f.yPosition == 3)
        text += yTerm + space;
    if (!yRight)
        text += QString::number(f.rightConstant) + space;
    if (f.yPosition == 4)
        text += QString::number(f.rightConstant) + space + operatorText(f.rightOperator) + yTerm + space;
    if (f.yPosition == 3 && f.hasRightConstant)
        text += operatorText(f.rightOperator) + QString::number(f.rightConstant);
    if (f.rightDistributed) {
        // "6(10 - 2y)": the bracket closes right after the y term.
        if (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        text += QLatin1Char(')');
    }
    return text;
}

namespace {

template<class Source>
LinearFunction searchFunction(Source &random, const ActivitySettings &settings,
                              const LinearFunctions::ActivityRules &rules, LinearFunctionSearchCounts &tally)
{
    const DrawLimits limits = *drawLimits(settings);
    Draws<Source> draw(random, limits);
    LinearFunction f;
    do {
        random.reseed();
        ++tally.forms;
        drawForm(f, draw, settings.skills, rules);
    } while (!searchValues(f, draw, rules, tally));
    signAndDistribute(f, draw, settings.skills);
    return f;
}

} // namespace

std::optional<GeneratedFunction> generateLinearFunction(RandomSource &random,
                                                        const ActivitySettings &settings,
                                                        const LinearFunctions::ActivityRules &rules,
                                                        LinearFunctionSearchCounts *counts)
{
    if (!LinearFunctions::settingsAdmitFunctions(settings, rules))
        return std::nullopt;
    LinearFunctionSearchCounts tally;
    // The program's own source, called directly; any other (a test's script) through its interface.
    auto *ownSource = dynamic_cast<DefaultRandomSource *>(&random);
    GeneratedFunction made;
    made.function = ownSource ? searchFunction(*ownSource, settings, rules, tally)
                              : searchFunction(random, settings, rules, tally);
    made.problemText = linearFunctionText(made.function);
    if (rules.answerWriter)
        made.answerText = rules.answerWriter(made.function, settings);
    if (counts) {
        counts->attempts += tally.attempts;
        counts->constantDraws += tally.constantDraws;
        counts->forms += tally.forms;
    }
    return made;
}
