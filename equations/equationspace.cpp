/*
 * Describes, enumerates and randomly draws the linear equations a sheet's difficulty allows, and
 * hands them to a sheet one at a time. EquationSpace's constructor lists the Shapes whose smallest
 * values fit the cap; low, high, fits and largestFitting then bound each of x, a, m, b and c given
 * the others, and draw, forEach and forEachSolution build their values through those bounds before
 * equation turns them into signed terms and text. SheetEquations sits on top, choosing once
 * between the space and MakeEquation and remembering the texts and solutions it has handed out so
 * repeats can be avoided. refusal builds throwaway spaces to tell the teacher which promise a
 * sheet size cannot keep.
 */
#include "equationspace.h"

#include "activitysettings.h"
#include "randomsource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// A few draws again before a repeat is replaced by the first unused equation in order.
constexpr int redraws = 16;
// Far above any number a sheet prints, and far from overflowing the products below.
constexpr qint64 noCap = std::numeric_limits<qint64>::max() / 4;

// Floors and clamps the settings' maximum; the negated test also sends NaN to 1, since every
// comparison with NaN is false. Example: 20.7 becomes 20, 0.5 becomes 1, 3e6 becomes 10^6.
qint64 maximumOf(const ActivitySettings &settings)
{
    // As MakeEquation holds it: whole, 1 ... 10^6.
    double maxValue = std::floor(settings.maxValue);
    if (!(maxValue >= 1))
        maxValue = 1;
    return static_cast<qint64>(std::min(maxValue, 1e6));
}

} // namespace

// The same test drawTerms uses to set usesCoefficient.
bool EquationSpace::skillsGiveCoefficients(const ActivitySettings &settings)
{
    return settings.skills.multiplyDivide || settings.variablesBothSides;
}

EquationSpace::EquationSpace(const ActivitySettings &settings, bool forChoices)
{
    const Difficulty &difficulty = settings.difficulty;
    const ActivitySettings::Skills &skills = settings.skills;
    m_maximum = maximumOf(settings);
    m_bothSides = settings.variablesBothSides;
    m_noNegatives = difficulty.negatives == Difficulty::Negatives::None;
    m_positiveOnly = difficulty.answersPositive();
    m_noUnits = difficulty.noUnitCoefficients;
    m_forChoices = forChoices;
    m_cap = difficulty.largestNumber(noCap);
    // The lower of the maximum and the cap, so multiple-choice answers respect both; high keeps x
    // three below it.
    m_choiceLimit = std::min(m_maximum, m_cap);
    m_addSubtract = skills.addSubtract;
    m_coinShape = !skills.any();

    // The kinds of left side: with no skill a coin gives a constant or a coefficient.
    std::vector<std::pair<bool, bool>> kinds; // uses a coefficient, uses a constant
    // With no skill two kinds are tried, a constant term (with a coefficient only when both sides
    // carry x) or a bare coefficient; otherwise one kind follows the skills as drawTerms does.
    if (m_coinShape)
        kinds = {{m_bothSides, true}, {true, false}};
    else
        kinds = {{skills.multiplyDivide || m_bothSides, skills.addSubtract || skills.distributive}};
    const std::vector<TermOrder> leftOrders =
        m_addSubtract ? std::vector<TermOrder>{TermOrder::TermFirst, TermOrder::ConstantFirst}
                      : std::vector<TermOrder>{TermOrder::TermFirst};
    // The right side gets a choice of order and sign only with both sides and Add/Subtract;
    // otherwise it stays TermFirst with the same sign, as in drawTerms.
    const bool rightChoices = m_bothSides && m_addSubtract;
    const std::vector<TermOrder> rightOrders =
        rightChoices ? std::vector<TermOrder>{TermOrder::TermFirst, TermOrder::ConstantFirst}
                     : std::vector<TermOrder>{TermOrder::TermFirst};
    const std::vector<bool> rightSigns =
        rightChoices ? std::vector<bool>{false, true} : std::vector<bool>{false};

    // Every combination of kind, left order, left sign, right order and right sign is normalised
    // and then filtered; this nesting fixes the order of m_shapes, which forEach and
    // forEachSolution follow.
    for (const auto &[usesCoefficient, usesConstant] : kinds) {
        const std::vector<bool> leftSigns =
            usesConstant ? std::vector<bool>{false, true} : std::vector<bool>{false};
        for (const TermOrder leftOrder : leftOrders) {
            for (const bool leftMinus : leftSigns) {
                for (const TermOrder rightOrder : rightOrders) {
                    for (const bool rightMinus : rightSigns) {
                        Shape shape;
                        shape.usesCoefficient = usesCoefficient;
                        shape.usesConstant = usesConstant;
                        shape.usesDistributive = skills.distributive;
                        // Without a constant the order cannot be seen, so both orders collapse to
                        // TermFirst and the second copy is dropped as a duplicate below.
                        shape.leftOrder = usesConstant ? leftOrder : TermOrder::TermFirst;
                        shape.rightOrder = rightOrder;
                        shape.leftMinus = leftMinus;
                        shape.rightMinus = rightMinus;
                        if (shape.leftOrder == TermOrder::ConstantFirst && shape.leftMinus) {
                            // "b - a·x" subtracts a·x, whose working passes through negative
                            // numbers; a sheet without them writes "b + a·x".
                            shape.leftMinus = false;
                            // With no negatives allowed this shape becomes identical to the plain
                            // "b + a·x" one and is dropped as a duplicate.
                            shape.negativeA = !m_noNegatives;
                        }
                        if (m_noNegatives)
                            shape.rightMinus = false; // "-2x" on the right
                        // With coefficients of 1 forbidden, a shape whose x-term has no
                        // coefficient could only show a bare x, so it is left out.
                        if (m_noUnits && !shape.usesCoefficient)
                            continue;
                        // Normalisation can make different combinations equal; keeping one copy
                        // keeps drawShape's choice spread over distinct shapes and stops forEach
                        // from listing the same equations twice.
                        if (std::find(m_shapes.begin(), m_shapes.end(), shape) != m_shapes.end())
                            continue;
                        // A shape is kept only if its smallest values fit under the cap and x has
                        // room from its low up to the negative sign's high, which is never below
                        // the positive one's; so isEmpty() tells whether anything can be drawn and
                        // draw may start every value at its lowest.
                        const Values lowestValues = lowest(shape);
                        if (fits(shape, lowestValues) &&
                            high(shape, Value::X, -1, lowestValues) >= lowestValues.x)
                            m_shapes.push_back(shape);
                    }
                }
            }
        }
    }
}

qint64 EquationSpace::low(const Shape &shape, Value which) const
{
    // Without a multiplier a right coefficient of 1 would be written as a bare x.
    const qint64 lowestC = m_noUnits && !shape.usesDistributive ? 2 : 1;
    switch (which) {
    case Value::X:
        // Three different whole numbers must fit below the answer as well as above it; with
        // negative numbers, two of them of the other sign (see CommonMistakes).
        return m_forChoices ? (m_positiveOnly ? 4 : 2) : 1;
    // Example: coefficients of 1 forbidden, no multiplier, opposite right sign: lowestC is 2, so a
    // starts at 4, c may then only be 2 and A = a - c is 2.
    case Value::A:
        if (!shape.usesCoefficient)
            return 1;
        // c runs from lowestC to a - 1, one less when its sign is the opposite (A = a - c must
        // stay above 1).
        return m_bothSides ? lowestC + 1 + (m_noUnits && shape.rightMinus ? 1 : 0) : 2;
    case Value::M:
        // Without the distributive skill m stays 1 (high also gives 1), so it drops out of every
        // product in fits.
        return shape.usesDistributive ? 2 : 1;
    case Value::B:
        return shape.usesConstant ? 1 : 0;
    case Value::C:
        return m_bothSides ? lowestC : 0;
    }
    return 0;
}

// The upper bound of a value before the cap is applied; sign matters only for x, and values
// supplies a and x for the bounds of b and c, so those two must be set last.
qint64 EquationSpace::high(const Shape &shape, Value which, int sign, const Values &values) const
{
    const qint64 maximum = m_maximum;
    switch (which) {
    case Value::X: {
        // The solution runs over -M ... M-1 as the sheet always drew it.
        const qint64 largest = sign < 0 ? maximum : maximum - 1;
        // Example: maximum 20 with no tighter cap gives a choice limit of 20, so a positive answer
        // reaches 17 and a negative one's magnitude 17 as well.
        return m_forChoices ? std::min(largest, m_choiceLimit - 3) : largest;
    }
    case Value::A:
        return shape.usesCoefficient ? maximum + 1 : 1;
    case Value::M:
        if (!shape.usesDistributive)
            return 1;
        // Int(M/2·r + 2) above 10, Int(M·r + 2) up to it.
        return maximum > 10 ? (maximum % 2 == 0 ? maximum / 2 + 1 : (maximum + 3) / 2) : maximum + 1;
    case Value::B:
        if (!shape.usesConstant)
            return 0;
        // "a·x - b = K" keeps K at 0 or above.
        if (m_noNegatives && shape.leftOrder == TermOrder::TermFirst && shape.leftMinus)
            return std::min(maximum, values.a * values.x);
        return maximum;
    case Value::C:
        // c stays below a, one further below for an opposite sign with units forbidden, so A = a -
        // c stays at least 1, or at least 2 in that case.
        return m_bothSides ? values.a - 1 - (m_noUnits && shape.rightMinus ? 1 : 0) : 0;
    }
    return 0;
}

// The floor every search and draw starts from; the constructor keeps only shapes where these
// values fit.
EquationSpace::Values EquationSpace::lowest(const Shape &shape) const
{
    Values values;
    values.x = low(shape, Value::X);
    values.a = low(shape, Value::A);
    values.m = low(shape, Value::M);
    values.b = low(shape, Value::B);
    values.c = low(shape, Value::C);
    return values;
}

// Every number the sheet and its key print, as magnitudes: x, the shown coefficients A = a ± c and
// C = m·c, b, m, the right-hand constant K = m(a·x ± b), and the worked steps' m·A, m·b, m·a and
// m·a·x. Each grows with each value (with A = a - c falling as c grows, but no higher than at the
// smallest c, which the draw has made fit before c is drawn).
bool EquationSpace::fits(const Shape &shape, const Values &v) const
{
    // A is a + c, or a - c when the right coefficient has the opposite sign; without both sides c
    // plays no part.
    const qint64 shownLeft = !m_bothSides ? v.a : (shape.rightMinus ? v.a - v.c : v.a + v.c);
    const qint64 largest =
        std::max({v.x, shownLeft, v.b, v.m, v.m * v.c, v.m * (v.a * v.x + v.b), v.m * shownLeft});
    // Example: cap 99, one side only, no multiplier: a = 3 and x = 33 give 99 and fit; x = 34
    // gives 102 and does not.
    return largest <= m_cap;
}

// values is a copy, so the search moves one field without touching the caller's; the binary search
// relies on fits being monotone in each value, as argued above fits.
qint64 EquationSpace::largestFitting(const Shape &shape, Value which, int sign, Values values) const
{
    qint64 *value = nullptr;
    switch (which) {
    case Value::X:
        value = &values.x;
        break;
    case Value::A:
        value = &values.a;
        break;
    case Value::M:
        value = &values.m;
        break;
    case Value::B:
        value = &values.b;
        break;
    case Value::C:
        value = &values.c;
        break;
    }
    qint64 lo = low(shape, which);
    qint64 hi = high(shape, which, sign, values);
    *value = lo;
    // lo - 1 means no value fits: forEach's loop for this value then runs zero times, and draw
    // falls back to lo through std::max.
    if (hi < lo || !fits(shape, values))
        return lo - 1;
    while (lo < hi) {
        // Rounding the midpoint up guarantees progress when hi = lo + 1; rounding down would
        // retest lo forever after a success.
        const qint64 middle = lo + (hi - lo + 1) / 2;
        *value = middle;
        if (fits(shape, values))
            lo = middle;
        else
            hi = middle - 1;
    }
    return lo;
}

std::vector<int> EquationSpace::signs() const
{
    // Positive-only answers allow sign 1 alone; otherwise x may be used as it is or negated.
    return m_positiveOnly ? std::vector<int>{1} : std::vector<int>{1, -1};
}

// Turns magnitudes and a sign into signed terms: the sign goes on x alone, negativeA negates a,
// and c takes a's sign unless rightMinus, so |A| is a + c or a - c exactly as fits assumed; K is
// computed from the terms, not drawn.
GeneratedEquation EquationSpace::equation(const Shape &shape, int sign, const Values &values) const
{
    EquationTerms t;
    t.usesCoefficient = shape.usesCoefficient;
    t.usesConstant = shape.usesConstant;
    t.usesDistributive = shape.usesDistributive;
    t.leftOrder = shape.leftOrder;
    t.rightOrder = m_bothSides ? shape.rightOrder : TermOrder::TermFirst;
    t.leftMinus = shape.leftMinus;
    t.rightMinus = m_bothSides && shape.rightMinus;
    t.solution = sign * values.x;
    t.leftCoefficient = shape.negativeA ? -values.a : values.a;
    t.leftConstant = values.b;
    if (m_bothSides) {
        const qint64 leftSign = shape.negativeA ? -1 : 1;
        t.rightCoefficient = (shape.rightMinus ? -leftSign : leftSign) * values.c;
    }
    t.multiplier = values.m;
    t.rightConstant = rightConstantOf(t);
    return equationFromTerms(t, m_bothSides);
}

const EquationSpace::Shape &EquationSpace::drawShape(RandomSource &random) const
{
    // The drawn index is clamped into range so at() cannot throw whatever drawInt returns.
    return m_shapes.at(
        std::clamp<qsizetype>(random.drawInt(double(m_shapes.size())), 0, qsizetype(m_shapes.size()) - 1));
}

GeneratedEquation EquationSpace::draw(RandomSource &random) const
{
    if (m_shapes.empty())
        return {};
    random.reseed();
    const Shape &shape = drawShape(random);
    const std::vector<int> allowed = signs();
    const int sign =
        allowed.at(std::clamp<int>(random.drawInt(double(allowed.size())), 0, int(allowed.size()) - 1));
    // The order in which x, a and m take their share of the cap.
    static constexpr std::array<std::array<Value, 3>, 6> orders = {{
        {Value::X, Value::A, Value::M},
        {Value::X, Value::M, Value::A},
        {Value::A, Value::X, Value::M},
        {Value::A, Value::M, Value::X},
        {Value::M, Value::X, Value::A},
        {Value::M, Value::A, Value::X},
    }};
    // The order's index is clamped the same way.
    const auto &order = orders.at(std::clamp(random.drawInt(6), 0, 5));
    // Values start at their lowest, so the first value drawn leaves room for the smallest of the
    // others, and each later one sees the earlier ones as drawn.
    Values values = lowest(shape);
    const auto drawValue = [&](Value which, qint64 &value) {
        const qint64 lo = low(shape, which);
        const qint64 hi = std::max(lo, largestFitting(shape, which, sign, values));
        // Scales next() onto hi - lo + 1 equal steps; the clamp holds the result at hi should the
        // product reach the step count. Example: lo 2, hi 8 and a draw of 0.5 give 2 + floor(3.5)
        // = 5.
        value = lo + std::clamp<qint64>(qint64(std::floor(double(hi - lo + 1) * random.next())), 0, hi - lo);
    };
    for (const Value which : order) {
        switch (which) {
        case Value::X:
            drawValue(which, values.x);
            break;
        case Value::A:
            drawValue(which, values.a);
            break;
        default:
            drawValue(which, values.m);
            break;
        }
    }
    // b and c come last because their highs depend on a and x (b's through a·x, c's through a),
    // which are final by now.
    drawValue(Value::B, values.b);
    drawValue(Value::C, values.c);
    return equation(shape, sign, values);
}

// Visits every shape, sign and value tuple, nested as x, a, m, b, c; each bound is found with the
// outer values set and the inner ones at their lowest, so by the monotonicity of fits each tuple
// visited fits.
void EquationSpace::forEach(const std::function<bool(const GeneratedEquation &)> &take) const
{
    for (const Shape &shape : m_shapes) {
        for (const int sign : signs()) {
            Values v = lowest(shape);
            const qint64 xHigh = largestFitting(shape, Value::X, sign, v);
            for (v.x = low(shape, Value::X); v.x <= xHigh; ++v.x) {
                v.a = low(shape, Value::A);
                const qint64 aHigh = largestFitting(shape, Value::A, sign, v);
                for (; v.a <= aHigh; ++v.a) {
                    v.m = low(shape, Value::M);
                    const qint64 mHigh = largestFitting(shape, Value::M, sign, v);
                    for (; v.m <= mHigh; ++v.m) {
                        v.b = low(shape, Value::B);
                        const qint64 bHigh = largestFitting(shape, Value::B, sign, v);
                        for (; v.b <= bHigh; ++v.b) {
                            v.c = low(shape, Value::C);
                            const qint64 cHigh = largestFitting(shape, Value::C, sign, v);
                            for (; v.c <= cHigh; ++v.c) {
                                if (!take(equation(shape, sign, v)))
                                    return;
                            }
                            // Each inner value is reset after its loop, which leaves it one past
                            // its high; the next bound up is then found with it at its lowest, as
                            // draw does.
                            v.c = low(shape, Value::C);
                        }
                        v.b = low(shape, Value::B);
                    }
                    v.m = low(shape, Value::M);
                }
                v.a = low(shape, Value::A);
            }
        }
    }
}

// For each x from the common low to the largest any shape allows, the first shape in m_shapes that
// fits with that x and the others lowest gives the equation, and the break moves on, so each
// solution sign·x is given once.
void EquationSpace::forEachSolution(const std::function<bool(const GeneratedEquation &)> &take) const
{
    if (m_shapes.empty())
        return;
    for (const int sign : signs()) {
        // The low of x does not depend on the shape, so the front shape's serves for all.
        const qint64 first = low(m_shapes.front(), Value::X);
        qint64 last = first - 1;
        for (const Shape &shape : m_shapes)
            last = std::max(last, largestFitting(shape, Value::X, sign, lowest(shape)));
        for (qint64 x = first; x <= last; ++x) {
            for (const Shape &shape : m_shapes) {
                Values v = lowest(shape);
                v.x = x;
                // An x above this shape's high for the sign, or one whose products break the cap
                // even with everything else lowest, cannot come from this shape.
                if (!fits(shape, v) || x > high(shape, Value::X, sign, v))
                    continue;
                if (!take(equation(shape, sign, v)))
                    return;
                break;
            }
        }
    }
}

qint64 EquationSpace::solutionCount(qint64 enough) const
{
    qint64 count = 0;
    // Counting stops when count reaches enough; with enough at 0 or below one equation is still
    // counted if any exists.
    forEachSolution([&](const GeneratedEquation &) { return ++count < enough; });
    return count;
}

qint64 EquationSpace::equationCount(qint64 enough) const
{
    // Distinct problem texts are counted, the same test noRepeats applies to a sheet.
    QSet<QString> texts;
    forEach([&](const GeneratedEquation &equation) {
        texts.insert(equation.problemText);
        return texts.size() < enough;
    });
    return texts.size();
}

// SheetEquations -------------------------------------------------------------------------------

SheetEquations::SheetEquations(RandomSource &random, const ActivitySettings &settings, bool forChoices)
    : m_random(random), m_settings(settings), m_space(settings, forChoices),
      m_drawn(settings.difficulty.shapesProblems() || forChoices), m_noRepeats(settings.difficulty.noRepeats)
{}

GeneratedEquation SheetEquations::draw()
{
    return m_drawn ? m_space.draw(m_random) : MakeEquation(m_random, m_settings);
}

GeneratedEquation SheetEquations::remember(const GeneratedEquation &equation)
{
    // Both sets grow with every equation handed out, so later calls test against the whole sheet
    // so far.
    m_texts.insert(equation.problemText);
    m_solutions << equation.solution;
    return equation;
}

GeneratedEquation SheetEquations::next(const std::function<bool(const GeneratedEquation &)> &preferred,
                                       int tries)
{
    // k starts at 1, so tries - 1 candidates are tested and next() supplies the last, which
    // preferred does not judge; tries of 1 or less go straight to next(). A preferred candidate
    // that repeats is skipped.
    for (int k = 1; k < tries; ++k) {
        const GeneratedEquation candidate = draw();
        if (preferred(candidate) && !(m_noRepeats && m_texts.contains(candidate.problemText)))
            return remember(candidate);
    }
    return next();
}

GeneratedEquation SheetEquations::next()
{
    if (!m_noRepeats)
        return remember(draw());
    // With no repeats wanted, a text already on the sheet counts as taken.
    return untaken([this](const GeneratedEquation &e) { return m_texts.contains(e.problemText); }, false);
}

GeneratedEquation SheetEquations::nextWithNewSolution()
{
    const auto taken = [this](const GeneratedEquation &e) { return m_solutions.contains(e.solution); };
    if (!m_drawn) {
        // Drawn again until new, as the sheets always have: the wizard's limits leave enough.
        GeneratedEquation equation = draw();
        while (taken(equation))
            equation = draw();
        return remember(equation);
    }
    return untaken(taken, true);
}

GeneratedEquation SheetEquations::untaken(const std::function<bool(const GeneratedEquation &)> &taken,
                                          bool bySolution)
{
    GeneratedEquation equation = draw();
    for (int k = 0; k < redraws && taken(equation); ++k)
        equation = draw();
    // If the whole order is taken too, equation stays the last repeat drawn.
    if (taken(equation)) {
        // Returns true to keep walking past taken equations and false to stop once an untaken one
        // has been stored in equation.
        const auto first = [&](const GeneratedEquation &candidate) {
            if (taken(candidate))
                return true;
            equation = candidate;
            return false;
        };
        if (bySolution)
            m_space.forEachSolution(first);
        else
            m_space.forEach(first);
    }
    return remember(equation);
}

// Refusal --------------------------------------------------------------------------------------

namespace EquationDifficulty {

namespace {

// An empty space keeps no promise; a distinct-solution sheet needs as many solutions as problems,
// a no-repeat sheet as many distinct texts, and otherwise any nonempty space will do; each count
// stops at problems.
bool keepsPromises(const ActivitySettings &settings, int problems, bool distinctSolutions, bool forChoices)
{
    const EquationSpace space(settings, forChoices);
    if (space.isEmpty())
        return false;
    if (distinctSolutions)
        return space.solutionCount(problems) >= problems;
    if (settings.difficulty.noRepeats)
        return space.equationCount(problems) >= problems;
    return true;
}

QString digitsText(int digits)
{
    return digits == 1 ? QStringLiteral("1 digit") : QStringLiteral("%1 digits").arg(digits);
}

} // namespace

QString refusal(const ActivitySettings &settings, int problems, bool distinctSolutions, bool forChoices)
{
    const Difficulty &difficulty = settings.difficulty;
    // With no difficulty asked and no choices, the sheet comes from MakeEquation, which this check
    // holds to no promise, so nothing is refused.
    if (!difficulty.shapesProblems() && !forChoices)
        return {};
    // Checked before any space is built, so this case gets its own message rather than the general
    // one.
    if (difficulty.noUnitCoefficients && !EquationSpace::skillsGiveCoefficients(settings))
        return QString::fromUtf8(Text::needsCoefficients);
    // A negative problem count is treated as 0, which any nonempty space satisfies.
    problems = std::max(problems, 0);
    if (keepsPromises(settings, problems, distinctSolutions, forChoices))
        return {};
    const QString what = distinctSolutions
                             ? QStringLiteral("%1 problems with different solutions").arg(problems)
                         : difficulty.noRepeats ? QStringLiteral("%1 different problems").arg(problems)
                                                : QStringLiteral("these problems");
    // Widens the digit cap one digit at a time up to mostDigits and names the first width that
    // keeps the promise; each try builds a fresh space.
    if (difficulty.digits > 0) {
        for (int digits = difficulty.digits + 1; digits <= Difficulty::mostDigits; ++digits) {
            ActivitySettings wider = settings;
            wider.difficulty.digits = digits;
            if (keepsPromises(wider, problems, distinctSolutions, forChoices)) {
                return QStringLiteral(
                           "Numbers of at most %1 leave too few equations for %2 with these skills "
                           "and this maximum. The smallest cap that works is %3.")
                    .arg(digitsText(difficulty.digits), what, digitsText(digits));
            }
        }
    }
    // Reached when no wider cap helps or no digit cap is set.
    return QStringLiteral("These settings leave too few equations for %1. Choose a larger maximum, "
                          "fewer problems, or fewer promises.")
        .arg(what);
}

} // namespace EquationDifficulty
