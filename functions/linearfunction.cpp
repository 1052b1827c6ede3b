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

// completesYSide, wholeSlopeAndIntercept, wholeXIntercept, answerWriter, tableAnswers,
// xInterceptAnswers
const ActivityRules functionTableRules = {false, true, false, &FunctionTables::writeFunctionTableAnswers,
                                          true,  false};
const ActivityRules simplifyingRules = {true, true, false, &writeSimplifiedFunctionAnswer, false, false};
const ActivityRules linearGraphRules = {false, false, false, nullptr, false, false};
const ActivityRules slopeRules = {false, true, true, nullptr, false, true};
const ActivityRules plainRules = {false, true, false, nullptr, false, false};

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
    // A digit cap keeps every drawn value within it, and a multiplier small enough that the
    // smallest value multiplied by it is too.
    const Difficulty &difficulty = settings.difficulty;
    if (difficulty.shapesProblems() && difficulty.digits > 0) {
        const qint64 cap = difficulty.largestNumber(limits.largestValue);
        limits.maxValue = std::min(limits.maxValue, double(cap));
        limits.largestValue = std::min(limits.largestValue, cap);
        limits.highestMultiplier = std::min(limits.highestMultiplier, cap / limits.smallestValue);
        if (limits.smallestValue > limits.largestValue)
            return std::nullopt;
    }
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

    // A value no larger than `highest` (none above 0: any), drawn the same way; 0 when no value
    // is that small.
    qint64 value(qint64 highest)
    {
        if (highest <= 0)
            return value();
        const double top = std::min(m_limits.maxValue, double(highest));
        if (top < double(m_limits.smallestValue))
            return 0;
        qint64 v;
        do {
            v = static_cast<qint64>(top * m_random.next()) + 1;
        } while (v < m_limits.smallestValue);
        return v;
    }

    // Under a cap, a multiplier no larger than `highest` (at least 1), uniform over what is
    // left; 0 when nothing is.
    qint64 multiplier(qint64 highest)
    {
        const qint64 top = std::min(m_limits.highestMultiplier, highest);
        const qint64 bottom = m_limits.lowestMultiplier;
        if (top < bottom)
            return 0;
        return bottom +
               std::min(top - bottom, static_cast<qint64>(double(top - bottom + 1) * m_random.next()));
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

// What a sheet's difficulty asks of each finished function, and how long the search for one may
// run: a form gets a few constant draws before it is given up, a function a few thousand forms.
struct Promises
{
    bool active = false;
    bool noNegatives = false;
    bool positiveAnswers = false;
    bool noUnitSlopes = false;
    qint64 cap = 0; // 0: no cap
    // With a cap and the distributive skill: the largest value a multiplier may multiply, so that
    // the smallest multiplier keeps the product within the cap (0: no such limit).
    qint64 multipliedCap = 0;
    QList<int> tableX;
    bool xIntercept = false;

    static constexpr int constantDrawsPerForm = 16;
    static constexpr int formsPerFunction = 4000;

    static Promises of(const ActivitySettings &settings, const LinearFunctions::ActivityRules &rules)
    {
        Promises promises;
        const Difficulty &difficulty = settings.difficulty;
        promises.active = difficulty.shapesProblems();
        promises.noNegatives = difficulty.negatives == Difficulty::Negatives::None;
        promises.positiveAnswers = difficulty.answersPositive();
        promises.noUnitSlopes = difficulty.noUnitCoefficients;
        promises.cap = difficulty.digits > 0 ? difficulty.largestNumber(0) : 0;
        if (rules.tableAnswers)
            promises.tableX = FunctionTables::xValues(settings);
        promises.xIntercept = rules.xInterceptAnswers;
        return promises;
    }

    bool within(qint64 value) const { return cap == 0 || (value <= cap && -value <= cap); }
    bool within(const Rational &value) const { return within(value.numerator) && within(value.denominator); }

    bool keptBy(const LinearFunction &f) const
    {
        if (noNegatives &&
            (f.xCoefficient < 0 || f.yCoefficient < 0 || f.leftConstant < 0 || f.rightConstant < 0 ||
             f.leftOperator == LinearFunction::Minus || f.rightOperator == LinearFunction::Minus))
            return false;
        if ((f.hasXCoefficient && !within(f.xCoefficient)) ||
            (f.hasYCoefficient && !within(f.yCoefficient)) || !within(f.leftConstant) ||
            !within(f.rightConstant) || (f.leftDistributed && !within(f.leftMultiplier)) ||
            (f.rightDistributed && !within(f.rightMultiplier)))
            return false;
        const SolvedFunction solved = solveForY(f);
        const Rational &slope = solved.slope;
        const Rational &intercept = solved.intercept;
        if (noUnitSlopes && slope.isWhole() && slope.numerator >= -1 && slope.numerator <= 1)
            return false;
        if (positiveAnswers && (slope.numerator <= 0 || intercept.numerator < 0))
            return false;
        if (!within(slope) || !within(intercept))
            return false;
        for (const int x : tableX) {
            const Rational y = Rational::of(slope.numerator * x * intercept.denominator +
                                                intercept.numerator * slope.denominator,
                                            slope.denominator * intercept.denominator);
            if ((positiveAnswers && y.numerator < 0) || !within(y))
                return false;
        }
        if (xIntercept && slope.numerator != 0 &&
            !within(Rational::of(-intercept.numerator * slope.denominator,
                                 intercept.denominator * slope.numerator)))
            return false;
        return true;
    }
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
                  LinearFunctionSearchCounts &counts, const Promises &promises)
{
    const bool wholeSolution = rules.wholeSlopeAndIntercept;
    const bool hasX = f.hasXCoefficient;
    const bool hasY = f.hasYCoefficient;
    // Bare x and bare y give a slope of 1 or -1 whatever is drawn.
    if (promises.noUnitSlopes && !hasX && !hasY)
        return false;
    // The values the distributive skill will multiply (see signAndDistribute): y's and the right
    // constant where the left side is distributed, x's where the right side is.
    const bool leftMultiplied = f.hasLeftConstant || f.yOnLeft();
    const bool rightMultiplied = !leftMultiplied && f.hasRightConstant;
    const qint64 yLimit = leftMultiplied ? promises.multipliedCap : 0;
    const qint64 xLimit = rightMultiplied ? promises.multipliedCap : 0;
    for (int drawn = 0;; ++drawn) {
        // Under promises a form that keeps failing is given up for another.
        if (promises.active && drawn == Promises::constantDrawsPerForm)
            return false;
        // 6. Constants.
        ++counts.constantDraws;
        if (f.hasLeftConstant) {
            f.leftOperator = draw.nWay(2);
            if (!f.yOnLeft())
                f.leftConstant = draw.value(xLimit);
        } else {
            f.leftConstant = 0;
        }
        if (f.hasRightConstant) {
            f.rightOperator = draw.nWay(2);
            f.rightConstant = draw.value(yLimit);
        } else {
            f.rightConstant = 0;
        }
        if (f.yOnLeft()) {
            f.hasRightConstant = false;
            f.hasLeftConstant = true;
            f.leftConstant = 0;
            f.rightConstant = draw.value(yLimit);
        }
        if ((f.hasLeftConstant && !f.yOnLeft() && f.leftConstant == 0) ||
            (f.hasRightConstant && f.rightConstant == 0) || (f.yOnLeft() && f.rightConstant == 0))
            return false; // nothing small enough for the cap
        // Where no negative number may stand, terms are added, never taken away: solving such a
        // function for y never passes through a negative number.
        if (promises.noNegatives) {
            if (f.leftOperator != Op::None)
                f.leftOperator = Op::Plus;
            if (f.rightOperator != Op::None)
                f.rightOperator = Op::Plus;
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
            y = hasY ? draw.value(yLimit) : 1;
            x = hasX ? draw.value(xLimit) : 1;
            if (x == 0 || y == 0)
                return false; // nothing small enough for the cap
            // The slope is x/y or -x/y: equal coefficients give 1 or -1.
            const bool unitSlope = promises.noUnitSlopes && x == y;
            if (!unitSlope && (!wholeSolution || !hasY || (x % y == 0 && !(x == y && noConstants))))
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
// Under a cap (`cap` above 0), the multiplier is drawn small enough for the values it multiplies
// to stay within it; false when no multiplier is.
template<class Source>
bool signAndDistribute(LinearFunction &f, Draws<Source> &draw, const ActivitySettings::Skills &skills,
                       bool mayNegate = true, qint64 cap = 0, bool positive = false)
{
    const bool xMayTurn = f.hasXCoefficient && f.xPosition == 1 && f.xCoefficient > 1;
    const bool yMayTurn = f.hasYCoefficient && (f.yPosition == 1 || f.yPosition == 3);
    if (xMayTurn && draw.nWay(2) == 2 && mayNegate)
        f.xCoefficient = -f.xCoefficient;
    if (yMayTurn && draw.nWay(2) == 2 && mayNegate)
        f.yCoefficient = -f.yCoefficient;
    // Where answers must not be negative, the signs drawn are turned, as far as they may be, to
    // a slope above 0 and an intercept not below it (turning y turns both, turning x the slope).
    if (positive && mayNegate) {
        const auto kept = [&f] {
            const SolvedFunction solved = solveForY(f);
            return solved.slope.numerator > 0 && solved.intercept.numerator >= 0;
        };
        for (int turn = 0; turn < 3 && !kept(); ++turn) {
            if (turn % 2 == 0 && yMayTurn)
                f.yCoefficient = -f.yCoefficient;
            else if (xMayTurn)
                f.xCoefficient = -f.xCoefficient;
        }
    }

    f.leftDistributed = false;
    f.rightDistributed = false;
    if (!skills.distributive)
        return true;
    const auto multiplier = [&](std::initializer_list<qint64> multiplied) {
        if (cap <= 0)
            return draw.multiplier();
        qint64 largest = 1;
        for (const qint64 value : multiplied)
            largest = std::max(largest, value < 0 ? -value : value);
        return draw.multiplier(cap / largest);
    };
    if (f.hasLeftConstant) {
        f.leftDistributed = true;
        f.leftMultiplier = f.yOnLeft() ? multiplier({f.rightConstant})
                                       : multiplier({f.hasYCoefficient ? f.yCoefficient : 1,
                                                     f.hasRightConstant ? f.rightConstant : 1});
        if (f.leftMultiplier == 0)
            return false;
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
        f.rightMultiplier =
            multiplier({f.hasXCoefficient ? f.xCoefficient : 1, f.hasLeftConstant ? f.leftConstant : 1});
        if (f.rightMultiplier == 0)
            return false;
        if (f.hasXCoefficient) {
            f.xCoefficient *= f.rightMultiplier;
        } else {
            f.hasXCoefficient = true;
            f.xCoefficient = f.rightMultiplier;
        }
        if (f.hasLeftConstant)
            f.leftConstant *= f.rightMultiplier;
    }
    return true;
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
std::optional<LinearFunction> searchFunction(Source &random, const ActivitySettings &settings,
                                             const LinearFunctions::ActivityRules &rules,
                                             LinearFunctionSearchCounts &tally)
{
    const DrawLimits limits = *drawLimits(settings);
    Promises promises = Promises::of(settings, rules);
    if (promises.cap > 0 && settings.skills.distributive)
        promises.multipliedCap = promises.cap / std::max<qint64>(1, limits.lowestMultiplier);
    Draws<Source> draw(random, limits);
    LinearFunction f;
    if (!promises.active) {
        do {
            random.reseed();
            ++tally.forms;
            drawForm(f, draw, settings.skills, rules);
        } while (!searchValues(f, draw, rules, tally, promises));
        signAndDistribute(f, draw, settings.skills);
        return f;
    }
    for (int forms = 0; forms < Promises::formsPerFunction; ++forms) {
        random.reseed();
        ++tally.forms;
        drawForm(f, draw, settings.skills, rules);
        if (!searchValues(f, draw, rules, tally, promises))
            continue;
        if (signAndDistribute(f, draw, settings.skills, !promises.noNegatives, promises.cap,
                              promises.positiveAnswers) &&
            promises.keptBy(f))
            return f;
    }
    return std::nullopt;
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
    const std::optional<LinearFunction> found = ownSource ? searchFunction(*ownSource, settings, rules, tally)
                                                          : searchFunction(random, settings, rules, tally);
    if (counts) {
        counts->attempts += tally.attempts;
        counts->constantDraws += tally.constantDraws;
        counts->forms += tally.forms;
    }
    if (!found)
        return std::nullopt;
    made.function = *found;
    made.problemText = linearFunctionText(made.function);
    if (rules.answerWriter)
        made.answerText = rules.answerWriter(made.function, settings);
    return made;
}

// A sheet's functions --------------------------------------------------------------------------

namespace {

// The trial's functions and seed: enough to meet a search that cannot end, few enough to cost
// nothing beside the sheet. A sheet of no repeats is tried in full, and with far fewer draws
// again for a repeat than the sheet itself may make, so that what the trial lets through the
// sheet can all but surely make.
constexpr int trialFunctions = 8;
constexpr int trialRedraws = 16;
constexpr quint64 trialSeed = 20261218;

bool trialKeeps(const ActivitySettings &settings, const LinearFunctions::ActivityRules &rules, int problems)
{
    if (!LinearFunctions::settingsAdmitFunctions(settings, rules))
        return false;
    DefaultRandomSource random;
    random.setSeed(trialSeed);
    SheetFunctions sheet(random, settings, rules, trialRedraws);
    const int tried = settings.difficulty.noRepeats ? std::max(problems, 1)
                                                    : std::min(std::max(problems, 1), trialFunctions);
    for (int k = 0; k < tried; ++k) {
        if (!sheet.next())
            return false;
    }
    return true;
}

QString digitsText(int digits)
{
    return digits == 1 ? QStringLiteral("1 digit") : QStringLiteral("%1 digits").arg(digits);
}

} // namespace

namespace LinearFunctions {

QString difficultyRefusal(const ActivitySettings &settings, const ActivityRules &rules, int problems)
{
    const Difficulty &difficulty = settings.difficulty;
    if (!difficulty.shapesProblems())
        return {};
    // Settings that admit no function at all are refused as they always were, by the generator.
    ActivitySettings described = settings;
    described.difficulty = Difficulty();
    if (!settingsAdmitFunctions(described, rules))
        return {};
    if (difficulty.noUnitCoefficients && !settings.skills.multiplyDivide)
        return QString::fromUtf8(Text::needsCoefficients);
    if (trialKeeps(settings, rules, problems))
        return {};
    if (difficulty.digits > 0) {
        for (int digits = difficulty.digits + 1; digits <= Difficulty::mostDigits; ++digits) {
            ActivitySettings wider = settings;
            wider.difficulty.digits = digits;
            if (trialKeeps(wider, rules, problems)) {
                return QStringLiteral("Numbers of at most %1 leave too few functions with these skills and "
                                      "this range. The smallest cap that works is %2.")
                    .arg(digitsText(difficulty.digits), digitsText(digits));
            }
        }
    }
    return QStringLiteral("These settings leave too few functions that keep every promise. Choose a wider "
                          "range, other skills, or fewer promises.");
}

int problemCountOf(const ActivitySettings &settings)
{
    return std::clamp(settings.problemCount, 0, 32767);
}

bool skillsAvoidUnitSlopes(const ActivitySettings &settings)
{
    return settings.skills.multiplyDivide;
}

QString difficultyCaveat(const ActivitySettings &settings, const ActivityRules &rules)
{
    const Difficulty &difficulty = settings.difficulty;
    QStringList notes;
    if (difficulty.negatives == Difficulty::Negatives::None && rules.tableAnswers)
        notes << QStringLiteral("With no negative numbers, each table's X values run from 0 up.");
    if (difficulty.answersPositive() && rules.xInterceptAnswers && settings.findXIntercept)
        notes << QStringLiteral(
            "A line with a positive slope and y-intercept crosses the x-axis at or left of "
            "0, so the x-intercepts in the key are negative numbers (or 0).");
    return notes.join(QLatin1Char(' '));
}

} // namespace LinearFunctions

SheetFunctions::SheetFunctions(RandomSource &random, const ActivitySettings &settings,
                               const LinearFunctions::ActivityRules &rules, int redraws)
    : m_random(random), m_settings(settings), m_rules(rules), m_redraws(redraws)
{}

std::optional<GeneratedFunction> SheetFunctions::next()
{
    const bool noRepeats = m_settings.difficulty.shapesProblems() && m_settings.difficulty.noRepeats;
    for (int k = 0; k <= m_redraws; ++k) {
        std::optional<GeneratedFunction> made = generateLinearFunction(m_random, m_settings, m_rules);
        if (!made)
            return std::nullopt;
        if (!noRepeats || !m_texts.contains(made->problemText)) {
            m_texts << made->problemText;
            return made;
        }
    }
    return std::nullopt;
}

QString SheetFunctions::refused() const
{
    if (!m_settings.difficulty.shapesProblems())
        return {};
    const QString why = LinearFunctions::difficultyRefusal(m_settings, m_rules, int(m_texts.size()) + 1);
    return why.isEmpty()
               ? QStringLiteral("These settings leave too few different functions for this sheet. "
                                "Choose a wider range, fewer problems, or allow problems to repeat.")
               : why;
}
