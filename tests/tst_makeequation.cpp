/*
 * Tests the equation generator MakeEquation in two ways: with scripted random draws whose expected
 * problem and answer texts are pinned row by row, and with seeded random sources, where each
 * generated text must state exactly its solution. The anonymous namespace holds the test's own
 * checker: EquationReader parses a text into two Linear sides, and solve turns those sides into
 * p·x = q and returns the whole root. The draw helpers invert the generator's whole-number
 * formulas so that a ScriptedRandomSource produces chosen values. The draw order matters, because
 * fixedDraws demands that every scripted draw is consumed and that reseedCount is 2.
 */
#include "activitysettings.h"
#include "makeequation.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"

#include <QtTest>
#include <optional>

namespace {

using Draws = std::vector<double>;

// Values that make the generator's draws come out as wanted: each is the middle of the interval
// of r that gives the whole number.
double coin(int side)
{
    // 0.25 and 0.75 lie in the middle of the lower and upper halves of [0,1). Any side other than
    // 1 gives 0.75.
    return side == 1 ? 0.25 : 0.75;
}
// x = M - Int(2·M·r + 1)
double solutionDraw(int maxValue, int x)
{
    // Inverts the formula above. For M=10 and x=4, r = 5.5/20 = 0.275, so 2·10·0.275 + 1 = 6.5,
    // Int gives 6, and 10 - 6 = 4. For x=-5, r = 0.725 gives 15.5, then 15, then -5.
    return (maxValue - x - 0.5) / (2.0 * maxValue);
}
// a = Int(M·r + 2)
double coefficientDraw(int maxValue, int a)
{
    // For M=10 and a=5, r = 0.35 and 10·0.35 + 2 = 5.5, which truncates to 5. a may reach M+1:
    // a=11 gives r = 0.95 and 11.5.
    return (a - 1.5) / maxValue;
}
// b = Int(M·r + 1)
double constantDraw(int maxValue, int b)
{
    // For M=10 and b=3, r = 0.25 and 2.5 + 1 = 3.5, which truncates to 3.
    return (b - 0.5) / maxValue;
}
// c = Int((a - 1)·r + 1), a being the left coefficient after its sign was settled
double rightCoefficientDraw(int a, int c)
{
    // a may be negative once its sign is settled. For a=-5 and c=0, r = 0.5/6 and -6·r + 1 = 0.5,
    // which truncates to 0. For a=5 and c=2, r = 0.375 gives 2.5, then 2.
    return (c - 0.5) / (a - 1);
}
// m = Int(M/2·r + 2) above 10, Int(M·r + 2) up to 10
double multiplierDraw(int maxValue, int m)
{
    // The half is taken in floating point. For M=25 and m=8, r = 6.5/12.5 = 0.52 and 12.5·0.52 + 2
    // = 8.5, which truncates to 8. Up to 10, M=10 and m=11 give r = 0.95 and 11.5.
    return maxValue > 10 ? (m - 1.5) / (maxValue / 2.0) : (m - 1.5) / maxValue;
}

// All three flags are assigned, so an empty string turns every skill off. Letter order and any
// other letters are ignored.
ActivitySettings::Skills skillsFrom(const QString &letters)
{
    ActivitySettings::Skills skills;
    skills.addSubtract = letters.contains(QLatin1Char('A'));
    skills.multiplyDivide = letters.contains(QLatin1Char('M'));
    skills.distributive = letters.contains(QLatin1Char('D'));
    return skills;
}

// A linear expression p·x + q.
struct Linear
{
    // x is p, the coefficient of x, and c is the constant q.
    qint64 x = 0;
    qint64 c = 0;
};

// Reads an equation text the way a student would, independently of how it was written, and
// refuses anything that is not plainly an equation: operators between single spaces, a minus
// sign glued to its number only where a value starts, parentheses only around a negative lone
// value or after a multiplier.
class EquationReader
{
public:
    // The reader keeps a position that only moves forward and is never reset, so each reader
    // serves a single read call.
    explicit EquationReader(const QString &text) : m_text(text) {}

    // Accepts expression, " = ", expression, then at most one space, and then requires the end of
    // the text. "x = 5  " fails because the second trailing space is left over.
    std::optional<std::pair<Linear, Linear>> read()
    {
        Linear left;
        Linear right;
        if (!expression(left) || !literal(QStringLiteral(" = ")) || !expression(right))
            return std::nullopt;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos; // a right side may end in one space
        if (m_pos != m_text.size())
            return std::nullopt;
        return std::make_pair(left, right);
    }

private:
    // Advances only on a match, so a failed try leaves the position untouched. This lets
    // expression try " + " and then " - " at the same place.
    bool literal(const QString &word)
    {
        if (!QStringView(m_text).mid(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }

    // Past the end it reports no match rather than reading out of range.
    bool at(char c) const { return m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(c); }

    // [-] digits [x] | [-] x
    bool atom(Linear &value, bool signAllowed, bool *hadX = nullptr, bool *negative = nullptr)
    {
        // An optional minus (only when signAllowed), then digits, then an optional x; at least one
        // of digits or x must be present. A missing number counts as 1, so "-x" gives {-1, 0},
        // "-3x" gives {-3, 0} and "7" gives {0, 7}. hadX and negative report the shape to term.
        bool minus = false;
        if (signAllowed && at('-')) {
            minus = true;
            ++m_pos;
        }
        const int start = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit())
            ++m_pos;
        const bool digits = m_pos > start;
        // A lone "0" is allowed, so "0x" reads, but "05" is refused.
        if (digits && m_text.at(start) == QLatin1Char('0') && m_pos - start > 1)
            return false; // no leading zeros
        const qint64 number = digits ? QStringView(m_text).mid(start, m_pos - start).toLongLong() : 1;
        const bool x = at('x');
        if (x)
            ++m_pos;
        if (!digits && !x)
            return false;
        if (x && digits && number == 1)
            return false; // 1x is written x
        const qint64 signedNumber = minus ? -number : number;
        // The signed number becomes either the x coefficient or the constant, never both.
        value = x ? Linear{signedNumber, 0} : Linear{0, signedNumber};
        if (hadX)
            *hadX = x;
        if (negative)
            *negative = minus;
        return true;
    }

    bool term(Linear &value, bool signAllowed)
    {
        // Parentheses opening a term may hold only one negative value, such as "(-624)" or "(-x)".
        // "(5)" is refused. This branch ignores signAllowed, so "x + (-5)" reads while "x + -5"
        // does not.
        if (at('(')) {
            ++m_pos;
            bool negative = false;
            if (!atom(value, true, nullptr, &negative) || !negative || !literal(QStringLiteral(")")))
                return false;
            return true;
        }
        bool hadX = false;
        bool negative = false;
        if (!atom(value, signAllowed, &hadX, &negative))
            return false;
        if (at('(')) {
            // A multiplier must be an unsigned constant of at least 2. "x(", "-2(", "0(" and "1("
            // are all refused. For an x atom, c is 0, so the c < 2 test would also catch it.
            if (hadX || negative || value.c < 2)
                return false;
            ++m_pos;
            Linear inner;
            if (!expression(inner) || !literal(QStringLiteral(")")))
                return false;
            // Distributes the multiplier. "8(10x - 8)" becomes {80, -64}.
            value = Linear{value.c * inner.x, value.c * inner.c};
        }
        return true;
    }

    // A sign may open an expression, never follow an operator.
    bool expression(Linear &value)
    {
        // Only the opening term may carry its own sign. Operators must be exactly one space, the
        // sign and one space, so in "x  + 5" neither literal matches and the loop stops after "x".
        // read then fails to find " = ".
        if (!term(value, true))
            return false;
        for (;;) {
            int sign = 0;
            if (literal(QStringLiteral(" + ")))
                sign = 1;
            else if (literal(QStringLiteral(" - ")))
                sign = -1;
            else
                return true;
            Linear next;
            if (!term(next, false))
                return false;
            // The operator's sign multiplies both parts of the next term, including a distributed
            // one.
            value.x += sign * next.x;
            value.c += sign * next.c;
        }
    }

    QString m_text;
    // The index of the next unread character. On success it ends at the text's length.
    int m_pos = 0;
};

// The one solution of the equation the text states, or nullopt when it has none, many, or no
// whole one, or cannot be read.
std::optional<qint64> solve(const QString &text)
{
    // Subtracting right from left gives p·x = q. For "7x + 3 = 2x + 23", p = 7 - 2 = 5 and q = 23
    // - 3 = 20, so x = 4. For "6 - 3x = (-x)", p = -3 - (-1) = -2 and q = 0 - 6 = -6, so x = 3.
    const auto sides = EquationReader(text).read();
    if (!sides)
        return std::nullopt;
    const qint64 p = sides->first.x - sides->second.x;
    const qint64 q = sides->second.c - sides->first.c;
    // p == 0 covers both no solution and every x being a solution. Because C++ division truncates,
    // q % p is 0 exactly when p divides q, whatever the signs, so "2x = 3" is rejected.
    if (p == 0 || q % p != 0)
        return std::nullopt;
    return q / p;
}

} // namespace

// QTest runs the private slots in order, and each _data slot supplies the rows of the slot with
// the same name without the suffix.
class MakeEquationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readerAgreesWithHandWork_data();
    void readerAgreesWithHandWork();
    void fixedDraws_data();
    void fixedDraws();
    void answerTextIsTheSolution();
    void everyEquationHasItsSolution();
    void solutionCoversWholeRange();
    void outOfRangeMaximumStillEnds();
};

// The checker of the property test must itself be right, or the property proves nothing.
void MakeEquationTest::readerAgreesWithHandWork_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    // The solution column is compared only when readable is true, so unreadable rows carry 0.
    QTest::addColumn<qlonglong>("solution");

    QTest::newRow("plain") << "7x + 3 = 2x + 23" << true << 4LL;
    QTest::newRow("distributive") << "8(10x - 8) = (-624)" << true << -7LL;
    QTest::newRow("lone minus x") << "6 - 3x = (-x)" << true << 3LL;
    QTest::newRow("trailing space") << "12 - 5x = 102 " << true << -18LL;
    // Left {0, 10} and right {3, 4} give p = -3 and q = -6, so x = 2. A zero coefficient is still
    // readable.
    QTest::newRow("zero coefficient") << "10 + 0x = 3x + 4" << true << 2LL;
    QTest::newRow("no solution") << "x + 1 = x + 2" << false << 0LL;
    QTest::newRow("fraction") << "2x = 3" << false << 0LL;
    QTest::newRow("sign after operator") << "x + -5 = 3" << false << 0LL;
    // "2" ends as a complete term with no '(' after it, so " 10x" matches neither operator nor " =
    // ".
    QTest::newRow("unparenthesised after multiplier") << "2 10x = 4" << false << 0LL;
    QTest::newRow("double space") << "x  + 5 = 3" << false << 0LL;
    QTest::newRow("positive in parentheses") << "x = (5)" << false << 0LL;
    QTest::newRow("one x") << "1x = 5" << false << 0LL;
    QTest::newRow("two trailing spaces") << "x = 5  " << false << 0LL;
}

// The value is dereferenced only after has_value has been checked against readable.
void MakeEquationTest::readerAgreesWithHandWork()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(qlonglong, solution);
    const std::optional<qint64> x = solve(text);
    QCOMPARE(x.has_value(), readable);
    if (readable)
        QCOMPARE(*x, solution);
}

void MakeEquationTest::fixedDraws_data()
{
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");

    // Draw order: [left-term coin] [left-order coin], x, [a], [right order, right minus], [b, left
    // minus], [c], [m] - each only where the settings use it.
    QTest::newRow("worked example") << 10.0 << "AM" << true << Draws{coin(1),
                                                                     solutionDraw(10, 4),
                                                                     coefficientDraw(10, 5),
                                                                     coin(1),
                                                                     coin(2),
                                                                     constantDraw(10, 3),
                                                                     coin(2),
                                                                     rightCoefficientDraw(5, 2)}
                                    << "7x + 3 = 2x + 23"
                                    << "4";
    // With only multiply/divide there is no constant draw. The negative lone right side -50 must
    // appear in parentheses.
    QTest::newRow("multiply only, negative right side parenthesised")
        << 10.0 << "M" << false << Draws{solutionDraw(10, -5), coefficientDraw(10, 10)} << "10x = (-50)"
        << "-5";
    // a=11 with M=10 shows that a reaches M+1. Check: 11·(-9) - 4 = -103.
    QTest::newRow("term first, minus")
        << 10.0 << "AM" << false
        << Draws{coin(1), solutionDraw(10, -9), coefficientDraw(10, 11), constantDraw(10, 4), coin(1)}
        << "11x - 4 = (-103)"
        << "-9";
    // Constant first, and the minus coin negates the shown coefficient: 7 - 4·4 = -9.
    QTest::newRow("constant first, minus negates a")
        << 10.0 << "AM" << false
        << Draws{coin(2), solutionDraw(10, 4), coefficientDraw(10, 4), constantDraw(10, 7), coin(1)}
        << "7 - 4x = (-9)"
        << "4";
    // A zero right side is written as a bare 0 without parentheses: 9 - 9 = 0.
    QTest::newRow("zero right side") << 10.0 << "A" << false
                                     << Draws{coin(1), solutionDraw(10, 9), constantDraw(10, 9), coin(1)}
                                     << "x - 9 = 0"
                                     << "9";
    // With add/subtract alone there is no coefficient draw, and the x term is written "x". Check:
    // -7 - 8 = -15.
    QTest::newRow("add only, coefficient 1")
        << 10.0 << "A" << false << Draws{coin(1), solutionDraw(10, -7), constantDraw(10, 8), coin(1)}
        << "x - 8 = (-15)"
        << "-7";
    // Check: 6 - 1 = 5. The lone x keeps its minus through the operator.
    QTest::newRow("add only, constant first, minus")
        << 10.0 << "A" << false << Draws{coin(2), solutionDraw(10, 1), constantDraw(10, 6), coin(1)}
        << "6 - x = 5"
        << "1";
    // Check: 8·(10·(-7) - 8) = 8·(-78) = -624, with the closing parenthesis as the text's last
    // character.
    QTest::newRow("distributive closes parenthesis on last character")
        << 25.0 << "AMD" << false
        << Draws{coin(1), solutionDraw(25, -7), coefficientDraw(25, 10), constantDraw(25, 8),
                 coin(1), multiplierDraw(25, 8)}
        << "8(10x - 8) = (-624)"
        << "-7";
    // Check: 9·(8 - 4·2) = 0.
    QTest::newRow("distributive, constant first, zero right side")
        << 25.0 << "AMD" << false
        << Draws{coin(2), solutionDraw(25, 2),  coefficientDraw(25, 4), constantDraw(25, 8),
                 coin(1), multiplierDraw(25, 9)}
        << "9(8 - 4x) = 0"
        << "2";
    // With M=10 the multiplier formula Int(M·r + 2) reaches 11. Check: 11·(2·2 + 1) = 55.
    QTest::newRow("distributive, M up to 10 gives multiplier up to M+1")
        << 10.0 << "AMD" << false
        << Draws{coin(1), solutionDraw(10, 2),   coefficientDraw(10, 2), constantDraw(10, 1),
                 coin(2), multiplierDraw(10, 11)}
        << "11(2x + 1) = 55"
        << "2";
    // With M=11 the half is 5.5, so 5.5·0.999 + 2 = 7.49 truncates to 7. An integer half of 5
    // would give 6.995 and a multiplier of 6.
    QTest::newRow("distributive, M = 11 uses the exact half")
        << 11.0 << "AMD" << false
        << Draws{coin(1), solutionDraw(11, 2), coefficientDraw(11, 2), constantDraw(11, 1), coin(2), 0.999}
        << "7(2x + 1) = 35"
        << "2";
    // Check: 4·4 + 5 = 21 = -2·4 + 29.
    QTest::newRow("both sides, negative right coefficient first")
        << 10.0 << "A" << true << Draws{coin(1),
                                        solutionDraw(10, 4),
                                        coefficientDraw(10, 6),
                                        coin(1),
                                        coin(1),
                                        constantDraw(10, 5),
                                        coin(2),
                                        rightCoefficientDraw(6, 2)}
        << "4x + 5 = -2x + 29"
        << "4";
    // Check: 2 + 6·4 = 26 = 4 + 22. A right coefficient of 1 is written "x".
    QTest::newRow("both sides, right coefficient 1 first")
        << 10.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(10, 4),
                                        coefficientDraw(10, 5),
                                        coin(1),
                                        coin(2),
                                        constantDraw(10, 2),
                                        coin(2),
                                        rightCoefficientDraw(5, 1)}
        << "2 + 6x = x + 22"
        << "4";
    // Check: 5 + 5·(-7) = -30 = -51 - 3·(-7).
    QTest::newRow("both sides, constant first on the right")
        << 10.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(10, -7),
                                        coefficientDraw(10, 8),
                                        coin(2),
                                        coin(1),
                                        constantDraw(10, 5),
                                        coin(2),
                                        rightCoefficientDraw(8, 3)}
        << "5 + 5x = -51 - 3x"
        << "-7";
    // Check: 9·(8 + 4·2) = 144 = 126 + 9·2.
    QTest::newRow("both sides, distributive") << 20.0 << "AMD" << true << Draws{coin(2),
                                                                                solutionDraw(20, 2),
                                                                                coefficientDraw(20, 3),
                                                                                coin(2),
                                                                                coin(2),
                                                                                constantDraw(20, 8),
                                                                                coin(2),
                                                                                rightCoefficientDraw(3, 1),
                                                                                multiplierDraw(20, 9)}
                                              << "9(8 + 4x) = 126 + 9x"
                                              << "2";
    // The right coefficient is drawn against a=-5, the left coefficient after its minus. Check: 12
    // - 5·(-18) = 102. The expected text ends in a space, which read accepts.
    QTest::newRow("both sides, c = 0 keeps the trailing space")
        << 20.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(20, -18),
                                        coefficientDraw(20, 5),
                                        coin(2),
                                        coin(1),
                                        constantDraw(20, 12),
                                        coin(1),
                                        rightCoefficientDraw(-5, 0)}
        << "12 - 5x = 102 "
        << "-18";
    // Check: 2 - 5·3 = -13, with the negative value parenthesised.
    QTest::newRow("both sides, c = 0, term first, negative K parenthesised")
        << 10.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(10, 3),
                                        coefficientDraw(10, 5),
                                        coin(1),
                                        coin(2),
                                        constantDraw(10, 2),
                                        coin(1),
                                        rightCoefficientDraw(-5, 0)}
        << "2 - 5x = (-13)"
        << "3";
    // Check: 10 + 0·2 = 10 = 3·2 + 4.
    QTest::newRow("both sides, shown left coefficient 0")
        << 10.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(10, 2),
                                        coefficientDraw(10, 3),
                                        coin(1),
                                        coin(1),
                                        constantDraw(10, 10),
                                        coin(1),
                                        rightCoefficientDraw(-3, -3)}
        << "10 + 0x = 3x + 4"
        << "2";
    // Check: 6 - 9 = -3, the value of (-x) at x = 3.
    QTest::newRow("both sides, K = 0, lone -x") << 10.0 << "A" << true << Draws{coin(2),
                                                                                solutionDraw(10, 3),
                                                                                coefficientDraw(10, 2),
                                                                                coin(2),
                                                                                coin(2),
                                                                                constantDraw(10, 6),
                                                                                coin(1),
                                                                                rightCoefficientDraw(-2, -1)}
                                                << "6 - 3x = (-x)"
                                                << "3";
    // The same draws with the other right-order coin give a plain x. Check: 6 - 3 = 3.
    QTest::newRow("both sides, K = 0, lone x") << 10.0 << "A" << true << Draws{coin(2),
                                                                               solutionDraw(10, 3),
                                                                               coefficientDraw(10, 2),
                                                                               coin(2),
                                                                               coin(1),
                                                                               constantDraw(10, 6),
                                                                               coin(1),
                                                                               rightCoefficientDraw(-2, -1)}
                                               << "6 - x = x"
                                               << "3";
    // Check: 12 - 22 = -10 = -5·2.
    QTest::newRow("both sides, K = 0, lone coefficient")
        << 20.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(20, 2),
                                        coefficientDraw(20, 6),
                                        coin(2),
                                        coin(2),
                                        constantDraw(20, 12),
                                        coin(1),
                                        rightCoefficientDraw(-6, -5)}
        << "12 - 11x = -5x"
        << "2";
    // Check: 6 - 2·3 = 0.
    QTest::newRow("both sides, K = 0 and C = 0") << 10.0 << "A" << true << Draws{coin(2),
                                                                                 solutionDraw(10, 3),
                                                                                 coefficientDraw(10, 2),
                                                                                 coin(2),
                                                                                 coin(2),
                                                                                 constantDraw(10, 6),
                                                                                 coin(1),
                                                                                 rightCoefficientDraw(-2, 0)}
                                                 << "6 - 2x = 0"
                                                 << "3";
    // Check: 10 - 9 = 1 = -3 + 4. Here the leading minus sits on the right side's first term.
    QTest::newRow("both sides, -x leading the right side")
        << 10.0 << "A" << true << Draws{coin(2),
                                        solutionDraw(10, 3),
                                        coefficientDraw(10, 2),
                                        coin(1),
                                        coin(2),
                                        constantDraw(10, 10),
                                        coin(1),
                                        rightCoefficientDraw(-2, -1)}
        << "10 - 3x = -x + 4"
        << "3";
    // The right-order coin is still drawn without add/subtract; the order is then forced.
    QTest::newRow("both sides, multiply only: term first, positive")
        << 10.0 << "M" << true
        << Draws{solutionDraw(10, 4), coefficientDraw(10, 4), coin(2), rightCoefficientDraw(4, 3)}
        << "7x = 3x + 16"
        << "4";
    // Even with no skill an equation is built, and the coin chooses its shape. Check: 3 + 5 = 8.
    QTest::newRow("no skill, coin picks the constant")
        << 10.0 << "" << false << Draws{coin(1), solutionDraw(10, 3), constantDraw(10, 5), coin(2)}
        << "x + 5 = 8"
        << "3";
    // This coin side draws a coefficient instead of a constant. Check: 4·3 = 12.
    QTest::newRow("no skill, coin picks the coefficient")
        << 10.0 << "" << false << Draws{coin(2), solutionDraw(10, 3), coefficientDraw(10, 4)} << "4x = 12"
        << "3";
    // The first draw gives x = 0, which is drawn again. 0.999 gives 10 - Int(20.98) = -10, the
    // lowest value, -M.
    QTest::newRow("zero solution is drawn again, -M occurs")
        << 10.0 << "A" << false << Draws{coin(1), solutionDraw(10, 0), 0.999, constantDraw(10, 1), coin(2)}
        << "x + 1 = (-9)"
        << "-10";
    // 0.999 yields -10 only if M is taken as 10. With 10.9 the formula would give 10.9 - 22 =
    // -11.1.
    QTest::newRow("fraction of the maximum dropped")
        << 10.9 << "A" << false << Draws{coin(1), 0.999, constantDraw(10, 10), coin(2)} << "x + 10 = 0"
        << "-10";
}

void MakeEquationTest::fixedDraws()
{
    QFETCH(double, maxValue);
    QFETCH(QString, skills);
    QFETCH(bool, bothSides);
    QFETCH(Draws, draws);
    QFETCH(QString, text);
    QFETCH(QString, answer);

    ActivitySettings settings;
    settings.maxValue = maxValue;
    settings.skills = skillsFrom(skills);
    settings.variablesBothSides = bothSides;
    // The scripted source hands out the listed draws in order.
    ScriptedRandomSource random(draws);

    const GeneratedEquation equation = MakeEquation(random, settings);

    QCOMPARE(equation.problemText, text);
    QCOMPARE(equation.answerText, answer);
    QCOMPARE(equation.solution, answer.toLongLong());
    // Exactly the scripted draws, in that order, and the two reseeds.
    QVERIFY(!random.exhausted());
    QCOMPARE(random.consumed(), draws.size());
    QCOMPARE(random.reseedCount(), 2);
    // The reader checks the text independently of the generator's own answer.
    QCOMPARE(solve(text), std::optional<qint64>(answer.toLongLong()));
}

// A single seeded equation with every skill, checking that answerText is the decimal form of
// solution.
void MakeEquationTest::answerTextIsTheSolution()
{
    ActivitySettings settings;
    settings.maxValue = 25;
    settings.skills = skillsFrom(QStringLiteral("AMD"));
    settings.variablesBothSides = true;
    DefaultRandomSource random;
    random.setSeed(7);
    const GeneratedEquation equation = MakeEquation(random, settings);
    QCOMPARE(equation.answerText, QString::number(equation.solution));
    QCOMPARE(solve(equation.problemText), std::optional<qint64>(equation.solution));
}

// Every skill combination (also the ones the wizard never lets through), with and without both
// sides, every M from 10 to 999: each text, read independently, states exactly its solution.
void MakeEquationTest::everyEquationHasItsSolution()
{
    DefaultRandomSource random;
    // A fixed seed makes every run draw the same equations, so a failure can be repeated.
    random.setSeed(20240611);
    int checked = 0;
    for (int maxValue = 10; maxValue <= 999; ++maxValue) {
        // Bit 1 is add/subtract, bit 2 is multiply/divide and bit 4 is distributive, so 0 through
        // 7 cover all eight skill sets.
        for (int combination = 0; combination < 8; ++combination) {
            for (const bool bothSides : {false, true}) {
                ActivitySettings settings;
                settings.maxValue = maxValue;
                settings.skills.addSubtract = combination & 1;
                settings.skills.multiplyDivide = combination & 2;
                settings.skills.distributive = combination & 4;
                settings.variablesBothSides = bothSides;
                // M from 10 to 30 gives 21·16·40 = 13440 equations, and M from 31 to 999 gives
                // 969·16·3 = 46512, concentrating repeats on small maximums.
                const int repeats = maxValue <= 30 ? 40 : 3;
                for (int n = 0; n < repeats; ++n) {
                    const GeneratedEquation equation = MakeEquation(random, settings);
                    const QString where = QStringLiteral("M=%1 skills=%2 both=%3: \"%4\" answer %5")
                                              .arg(maxValue)
                                              .arg(combination)
                                              .arg(bothSides)
                                              .arg(equation.problemText, equation.answerText);
                    const std::optional<qint64> solved = solve(equation.problemText);
                    if (!solved || *solved != equation.solution)
                        QFAIL(qPrintable(where));
                    // x = M - Int(2·M·r + 1) with r in [0,1) spans M-1 down to -M, and 0 is drawn
                    // again. Anything else is out of range.
                    if (equation.solution == 0 || equation.solution == maxValue ||
                        equation.solution < -maxValue || equation.solution > maxValue - 1)
                        QFAIL(qPrintable(QStringLiteral("out of range: ") + where));
                    if (equation.answerText != QString::number(equation.solution))
                        QFAIL(qPrintable(QStringLiteral("answer text: ") + where));
                    ++checked;
                }
            }
        }
    }
    // Checks that the loops ran at all. About 60,000 equations are expected.
    QVERIFY(checked > 10000);
}

void MakeEquationTest::solutionCoversWholeRange()
{
    DefaultRandomSource random;
    random.setSeed(99);
    ActivitySettings settings;
    settings.maxValue = 10;
    settings.skills = skillsFrom(QStringLiteral("AM"));
    // Collects the distinct solutions over 2000 equations.
    QSet<qint64> seen;
    for (int n = 0; n < 2000; ++n)
        seen.insert(MakeEquation(random, settings).solution);
    // -10 ... 9 without 0: -M occurs, M and 0 never do.
    QCOMPARE(seen.size(), 19);
    // Size alone could match a different set, so both ends and zero are checked explicitly.
    QVERIFY(seen.contains(-10));
    QVERIFY(!seen.contains(0));
    QVERIFY(!seen.contains(10));
}

// A maximum the wizard would never pass (0, negative, huge) must neither hang nor overflow.
void MakeEquationTest::outOfRangeMaximumStillEnds()
{
    // For M of 0, -5 and 1 the test expects the solution -1 every time. 1e9 checks that the reader
    // still agrees at large magnitudes.
    DefaultRandomSource random;
    random.setSeed(3);
    for (const double maxValue : {0.0, -5.0, 1.0, 1e9}) {
        ActivitySettings settings;
        settings.maxValue = maxValue;
        settings.skills = skillsFrom(QStringLiteral("AMD"));
        settings.variablesBothSides = true;
        for (int n = 0; n < 200; ++n) {
            const GeneratedEquation equation = MakeEquation(random, settings);
            QCOMPARE(solve(equation.problemText), std::optional<qint64>(equation.solution));
            if (maxValue <= 1)
                QCOMPARE(equation.solution, qint64(-1));
        }
    }
}

// Generates main without a GUI application. The moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(MakeEquationTest)
#include "tst_makeequation.moc"
