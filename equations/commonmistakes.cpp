#include "commonmistakes.h"

#include "equationspace.h"
#include "makeequation.h"
#include "randomsource.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace CommonMistakes {

namespace {

// numerator / denominator when it is a whole number.
std::optional<qint64> wholeQuotient(qint64 numerator, qint64 denominator)
{
    if (denominator == 0 || numerator % denominator != 0)
        return std::nullopt;
    return numerator / denominator;
}

QString takeFromBoth(qint64 amount, const QString &term)
{
    return amount > 0 ? QStringLiteral("Subtract %1 from both sides.").arg(term)
                      : QStringLiteral("Add %1 to both sides.").arg(term);
}

QString xTerm(qint64 magnitude)
{
    return magnitude == 1 ? QStringLiteral("x") : QString::number(magnitude) + QLatin1Char('x');
}

qint64 largestNumber(const QString &text)
{
    qint64 largest = 0;
    qint64 number = 0;
    for (const QChar c : text + QLatin1Char(' ')) {
        if (c.isDigit()) {
            number = number * 10 + c.digitValue();
        } else {
            largest = std::max(largest, number);
            number = 0;
        }
    }
    return largest;
}

// A uniform whole number in [0, count).
qsizetype drawIndex(RandomSource &random, qsizetype count)
{
    return std::clamp<qsizetype>(qsizetype(double(count) * random.next()), 0, count - 1);
}

} // namespace

QList<Mistake> of(const GeneratedEquation &equation)
{
    const EquationTerms &t = equation.terms;
    const qint64 x = equation.solution;
    const qint64 m = t.multiplier;
    const qint64 c = equation.variablesBothSides ? t.rightCoefficient : 0;
    const qint64 shownLeft = t.leftCoefficient + c;
    const qint64 shownRight = m * c;
    const qint64 k = t.rightConstant;
    // The left side's constant with its sign: m(A·x + b) = C·x + K.
    const qint64 b = !t.usesConstant                                      ? 0
                     : t.leftOrder == TermOrder::TermFirst && t.leftMinus ? -t.leftConstant
                                                                          : t.leftConstant;
    // Solved: m·a·x = K - m·b, then x on the side where its coefficient is positive.
    const qint64 divisor = std::llabs(m * t.leftCoefficient);

    QList<Mistake> found;
    const auto add = [&](std::optional<qint64> value, const QString &feedback) {
        if (!value || *value == x || *value == 0)
            return;
        if (std::any_of(found.cbegin(), found.cend(), [&](const Mistake &m) { return m.value == *value; }))
            return;
        found << Mistake{*value, feedback};
    };

    add(-x, QString::fromUtf8(Text::checkTheSign));
    if (b != 0)
        add(wholeQuotient(k + m * b, m * t.leftCoefficient),
            takeFromBoth(m * b, QString::number(std::llabs(m * b))));
    if (equation.variablesBothSides && shownRight != 0)
        add(wholeQuotient(k - m * b, m * shownLeft + shownRight),
            takeFromBoth(shownRight, xTerm(std::llabs(shownRight))));
    if (divisor != 1) {
        const QString divide = QStringLiteral("Divide both sides by %1.").arg(divisor);
        add(divisor * x, divide);
        add(divisor * divisor * x, divide);
    }
    if (t.usesDistributive && b != 0)
        add(wholeQuotient(k - b, m * t.leftCoefficient),
            QStringLiteral("Multiply each term in the parentheses by %1.").arg(m));
    return found;
}

namespace {

// The mistakes the choices of the equation may hold, below and above its solution: whole numbers
// within the sheet's limits. Within the cap, a choice is as large as a slip on the equation's
// own numbers makes it (a student who forgets to divide 3x = 36 writes 36): up to twice the
// equation's largest number.
struct Sides
{
    qint64 lowest = 0;
    qint64 limit = 0;
    QList<Mistake> below;
    QList<Mistake> above;
};

Sides sidesOf(const GeneratedEquation &equation, const EquationSpace &space)
{
    Sides sides;
    const qint64 x = equation.solution;
    sides.limit =
        std::min(space.cap(), std::max(space.choiceLimit(), 2 * largestNumber(equation.problemText)));
    sides.lowest = space.positiveOnly() ? 1 : -sides.limit;
    for (const Mistake &mistake : of(equation)) {
        if (mistake.value != 0 && mistake.value >= sides.lowest && mistake.value <= sides.limit)
            (mistake.value < x ? sides.below : sides.above) << mistake;
    }
    return sides;
}

} // namespace

int mistakesAround(const GeneratedEquation &equation, const EquationSpace &space, int rank)
{
    const Sides sides = sidesOf(equation, space);
    return int(std::min<qsizetype>(sides.below.size(), rank) +
               std::min<qsizetype>(sides.above.size(), 3 - rank));
}

Choices draw(RandomSource &random, const GeneratedEquation &equation, const EquationSpace &space, int rank)
{
    const qint64 x = equation.solution;
    Sides sides = sidesOf(equation, space);
    const qint64 limit = sides.limit;
    const qint64 lowest = sides.lowest;
    const bool pairNegatives = !space.positiveOnly();
    const auto allowed = [&](qint64 value) {
        return value != 0 && value != x && value >= lowest && value <= limit;
    };
    QList<Mistake> &below = sides.below;
    QList<Mistake> &above = sides.above;
    rank = std::clamp(rank, 0, 3);
    QList<Mistake> chosen;
    QList<bool> near; // whether chosen[k] is a near value
    const auto used = [&](qint64 value) {
        return value == x || std::any_of(chosen.cbegin(), chosen.cend(),
                                         [&](const Mistake &m) { return m.value == value; });
    };
    // A value on the side of x, not used yet, of the sign asked for (0: either), near x where
    // there are such, else anywhere on that side within the limits.
    const auto nearValue = [&](bool belowX, int sign) -> std::optional<qint64> {
        const qint64 window = std::max<qint64>(5, std::llabs(x) / 2);
        for (const qint64 reach : {window, limit * 2}) {
            const qint64 from = belowX ? std::max(lowest, x - reach) : x + 1;
            const qint64 to = belowX ? x - 1 : std::min(limit, x + reach);
            QList<qint64> candidates;
            for (qint64 v = from; v <= to; ++v) {
                if (allowed(v) && !used(v) && (sign == 0 || (v < 0) == (sign < 0)))
                    candidates << v;
            }
            if (!candidates.isEmpty())
                return candidates.at(drawIndex(random, candidates.size()));
        }
        return std::nullopt;
    };
    const auto fill = [&](QList<Mistake> &side, int count, bool belowX) {
        for (int k = 0; k < count; ++k) {
            if (!side.isEmpty()) {
                chosen << side.takeAt(drawIndex(random, side.size()));
                near << false;
            } else if (const std::optional<qint64> value = nearValue(belowX, 0)) {
                chosen << Mistake{*value, QString::fromUtf8(Text::checkTheArithmetic)};
                near << true;
            }
        }
    };
    fill(below, rank, true);
    fill(above, 3 - rank, false);

    // A lone negative (or a lone positive) choice would give itself away, or the answer; the
    // negatives go in pairs. Some choice on the side of x that holds both signs is given the
    // other sign: a near value first, a mistake only where no near value can.
    const auto negatives = [&] {
        qsizetype count = x < 0 ? 1 : 0;
        for (const Mistake &m : std::as_const(chosen))
            count += m.value < 0 ? 1 : 0;
        return count;
    };
    if (pairNegatives && negatives() % 2 == 1) {
        bool mended = false;
        for (const bool tryNear : {true, false}) {
            for (qsizetype k = 0; k < chosen.size() && !mended; ++k) {
                if (near.at(k) != tryNear)
                    continue;
                const bool belowX = chosen.at(k).value < x;
                const int sign = chosen.at(k).value < 0 ? 1 : -1;
                const Mistake before = chosen.at(k);
                chosen[k].value = 0; // not in the way of its own replacement
                if (const std::optional<qint64> value = nearValue(belowX, sign)) {
                    chosen[k] = Mistake{*value, QString::fromUtf8(Text::checkTheArithmetic)};
                    near[k] = true;
                    mended = true;
                } else {
                    chosen[k] = before;
                }
            }
            if (mended)
                break;
        }
    }

    QList<Mistake> all = chosen;
    all << Mistake{x, QString()};
    std::sort(all.begin(), all.end(), [](const Mistake &l, const Mistake &r) { return l.value < r.value; });
    Choices choices;
    for (qsizetype k = 0; k < all.size(); ++k) {
        choices.values << all.at(k).value;
        choices.feedback << all.at(k).feedback;
        if (all.at(k).value == x)
            choices.right = int(k);
    }
    return choices;
}

} // namespace CommonMistakes
