/*
 * Reads, solves and writes back the worksheets' linear equations exactly. Fraction arithmetic
 * multiplies qint64 parts into __int128, then fromWide fixes the sign, reduces and rejects
 * anything that no longer fits, so an overflow becomes an invalid value that spreads through
 * Linear and ends as no result. Reader parses one side into a Linear by recursive descent, and
 * readEquation splits the text at its single "=". toText writes sides back in the sheets' style.
 * solveForX and solveForY work on the difference left - right, read as difference = 0.
 */
#include "keyalgebra.h"

#include <limits>

namespace KeyAlgebra {

namespace {

using Wide = __int128;

// The bound for both parts of a stored fraction; the smallest qint64 lies below -largest, so it is
// never stored.
constexpr qint64 largest = std::numeric_limits<qint64>::max();

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

// Euclid's algorithm on magnitudes, e.g. (-12, 18): (12, 18) → (18, 12) → (12, 6) → (6, 0) gives
// 6; a zero argument returns the other's magnitude.
Wide greatestCommonDivisor(Wide a, Wide b)
{
    a = magnitude(a);
    b = magnitude(b);
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

} // namespace

// Fraction -------------------------------------------------------------------------------------

Fraction::Fraction(qint64 whole) : m_numerator(whole)
{
    // The smallest qint64 has no negative; keeping it out makes negation always exact.
    if (whole == std::numeric_limits<qint64>::min())
        *this = invalid();
}

// Goes through fromWide, so the result is already reduced: of(4, -6) gives -2/3.
Fraction Fraction::of(qint64 numerator, qint64 denominator)
{
    return fromWide(numerator, denominator);
}

Fraction Fraction::invalid()
{
    Fraction f;
    f.m_valid = false;
    return f;
}

Fraction Fraction::fromWide(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        return invalid();
    // The sign moves to the numerator, keeping the denominator positive; this is safe in __int128
    // even for the smallest qint64.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Reduces to lowest terms, e.g. 6/-4 → -6/4 → divisor 2 → -3/2, so equal values have equal
    // fields and operator== can compare fields.
    const Wide divisor = greatestCommonDivisor(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    // Zero is always stored as 0/1, so it compares equal to Fraction(0).
    if (numerator == 0)
        denominator = 1;
    // Checked only after reducing, so a large product that reduces back into range stays valid; a
    // magnitude above largest also keeps the smallest qint64 out, matching the constructor.
    if (magnitude(numerator) > largest || denominator > largest)
        return invalid();
    Fraction f;
    f.m_numerator = static_cast<qint64>(numerator);
    f.m_denominator = static_cast<qint64>(denominator);
    return f;
}

QString Fraction::toString() const
{
    if (!m_valid)
        return QStringLiteral("invalid");
    if (m_denominator == 1)
        return QString::number(m_numerator);
    return QString::number(m_numerator) + QLatin1Char('/') + QString::number(m_denominator);
}

// Valid numerators never hold the smallest qint64, so this negation never leaves the range.
Fraction Fraction::operator-() const
{
    if (!m_valid)
        return invalid();
    return fromWide(-Wide(m_numerator), m_denominator);
}

// Every product of two qint64 values fits in 127 bits, and so does the sum of two of them.
Fraction operator+(const Fraction &a, const Fraction &b)
{
    if (!a.m_valid || !b.m_valid)
        return Fraction::invalid();
    // Cross-multiplied sum reduced by fromWide: 1/2 + 1/3 → (1·3 + 1·2)/(2·3) = 5/6.
    return Fraction::fromWide(Wide(a.m_numerator) * b.m_denominator + Wide(b.m_numerator) * a.m_denominator,
                              Wide(a.m_denominator) * b.m_denominator);
}

Fraction operator-(const Fraction &a, const Fraction &b)
{
    // An invalid b negates to invalid, and that propagates through the addition.
    return a + (-b);
}

Fraction operator*(const Fraction &a, const Fraction &b)
{
    if (!a.m_valid || !b.m_valid)
        return Fraction::invalid();
    return Fraction::fromWide(Wide(a.m_numerator) * b.m_numerator, Wide(a.m_denominator) * b.m_denominator);
}

Fraction operator/(const Fraction &a, const Fraction &b)
{
    if (!a.m_valid || !b.m_valid)
        return Fraction::invalid();
    // Dividing by a zero fraction makes the wide denominator zero, which fromWide turns invalid; a
    // negative divisor's sign moves up, so 1 / -2 gives -1/2.
    return Fraction::fromWide(Wide(a.m_numerator) * b.m_denominator, Wide(a.m_denominator) * b.m_numerator);
}

bool operator==(const Fraction &a, const Fraction &b)
{
    // Fields compare directly because both operands are reduced with positive denominators.
    return a.m_valid && b.m_valid && a.m_numerator == b.m_numerator && a.m_denominator == b.m_denominator;
}

bool operator<(const Fraction &a, const Fraction &b)
{
    // Cross-multiplying keeps the order only because both denominators are positive.
    return a.m_valid && b.m_valid &&
           Wide(a.m_numerator) * b.m_denominator < Wide(b.m_numerator) * a.m_denominator;
}

// Linear ---------------------------------------------------------------------------------------

Linear operator+(const Linear &a, const Linear &b)
{
    // Linear arithmetic works term by term; an invalid coefficient stays invalid and is caught by
    // Linear::isValid.
    return {a.x + b.x, a.y + b.y, a.constant + b.constant};
}

Linear operator-(const Linear &a, const Linear &b)
{
    return {a.x - b.x, a.y - b.y, a.constant - b.constant};
}

Linear operator*(const Linear &a, const Fraction &factor)
{
    return {a.x * factor, a.y * factor, a.constant * factor};
}

bool operator==(const Linear &a, const Linear &b)
{
    return a.x == b.x && a.y == b.y && a.constant == b.constant;
}

std::optional<Fraction> SlopeIntercept::xIntercept() const
{
    // For y = 4x - 4, this gives -(-4)/4 = 1.
    if (slope.isZero())
        return std::nullopt;
    return -intercept / slope;
}

// Reading --------------------------------------------------------------------------------------

namespace {

// A recursive-descent reader of one expression:
//   expression := [sign] product { sign [sign] product }
//   product    := [number] factor*  (no spaces inside), each factor optionally "/" number
//   factor     := letter | "(" expression ")"
class Reader
{
public:
    // The name is lowered once here, so factor() can compare it against a lowered character.
    Reader(QStringView text, QChar xName) : m_text(text), m_xName(xName.toLower()) {}

    // The whole text must be consumed, so a trailing ")" or a stray "x2" gives no result, as does
    // an overflowed coefficient.
    std::optional<Linear> whole()
    {
        const Linear value = expression();
        skipSpaces();
        if (m_failed || m_pos != m_text.size() || !value.isValid())
            return std::nullopt;
        return value;
    }

private:
    // Past the end this returns a null QChar, which matches no digit, sign, letter or bracket.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    // Once the first term is read, the loop stops at the first character that is not "+" or "-",
    // leaving it for the caller: ")" for a bracket, anything else for whole() to reject. "5 - -3"
    // reads 5, then the operator gives sign -1, the term's own "-" flips it back to 1, and the
    // result is 8.
    Linear expression()
    {
        Linear sum;
        bool first = true;
        for (;;) {
            skipSpaces();
            Fraction sign = 1;
            if (!first) {
                if (peek() != QLatin1Char('+') && peek() != QLatin1Char('-'))
                    return sum;
                if (peek() == QLatin1Char('-'))
                    sign = -1;
                ++m_pos;
                skipSpaces();
            }
            // A sign of the term itself: the first term's "-x", or "5 - -3" after an operator.
            if (peek() == QLatin1Char('-') || (first && peek() == QLatin1Char('+'))) {
                if (peek() == QLatin1Char('-'))
                    sign = -sign;
                ++m_pos;
            }
            const std::optional<Linear> term = product();
            // Marks the failure so that enclosing brackets and whole() give up too.
            if (!term) {
                m_failed = true;
                return sum;
            }
            sum = sum + *term * sign;
            first = false;
        }
    }

    std::optional<Fraction> number()
    {
        Wide value = 0;
        const int start = int(m_pos);
        // ASCII digits only, since isDigit also accepts other scripts' digits. The accumulator
        // saturates, so a long digit string cannot overflow __int128.
        while (peek().isDigit() && peek().unicode() < 128) {
            value = value * 10 + peek().digitValue();
            // Far past any qint64, and far below any __int128 limit: the fraction turns invalid.
            if (value > Wide(largest) * 10)
                value = Wide(largest) * 10;
            ++m_pos;
        }
        // No digits here is not an error: a product may start with a letter or bracket instead.
        if (m_pos == start)
            return std::nullopt;
        // Too large for qint64: the number is still consumed, but as an invalid fraction that
        // poisons the result.
        if (value > largest)
            return Fraction::invalid();
        return Fraction(static_cast<qint64>(value));
    }

    // x, y or a bracket; nothing when the next character starts none of them.
    std::optional<Linear> factor()
    {
        // A lowered comparison reads "X" and "Y" too. If the unknown is named y, this first test
        // wins and y reads as x.
        const QChar c = peek().toLower();
        if (c == m_xName) {
            ++m_pos;
            return Linear{1, 0, 0};
        }
        if (c == QLatin1Char('y')) {
            ++m_pos;
            return Linear{0, 1, 0};
        }
        if (c == QLatin1Char('(')) {
            ++m_pos;
            const Linear inner = expression();
            skipSpaces();
            // A bracket without its closing ")" fails the whole read.
            if (m_failed || peek() != QLatin1Char(')')) {
                m_failed = true;
                return std::nullopt;
            }
            ++m_pos;
            return inner;
        }
        return std::nullopt;
    }

    // "/ 3" after a factor: only a whole number may divide.
    bool divideIfAsked(Linear &value)
    {
        if (peek() != QLatin1Char('/'))
            return true;
        ++m_pos;
        // The divisor must be a bare whole number, so "x/y", "x/(2)" and "x/0" fail.
        const std::optional<Fraction> divisor = number();
        if (!divisor || divisor->isZero())
            return false;
        // For "3x/4": 3, then x gives 3x, then "/4" gives (3/4)x.
        value = value * (Fraction(1) / *divisor);
        return true;
    }

    std::optional<Linear> product()
    {
        // Starting from the constant 1 gives a bare factor coefficient one: "x" → x·1. `any`
        // rejects an empty term such as "3 + ".
        Linear value{0, 0, 1};
        bool any = false;
        if (const std::optional<Fraction> n = number()) {
            value = Linear{0, 0, *n};
            any = true;
            if (!divideIfAsked(value))
                return std::nullopt;
        }
        for (;;) {
            // "3(x + 2)" reads 3, then the bracket x + 2 multiplied by 3, giving 3x + 6; "(x)(y)"
            // has two unknown factors and gives nothing.
            const std::optional<Linear> next = factor();
            // A broken bracket must abort, unlike an ordinary absence of a factor.
            if (m_failed)
                return std::nullopt;
            if (!next)
                break;
            // A product of two unknowns is not linear.
            if (value.isConstant())
                value = *next * value.constant;
            else if (next->isConstant())
                value = value * next->constant;
            else
                return std::nullopt;
            any = true;
            if (!divideIfAsked(value))
                return std::nullopt;
        }
        if (!any)
            return std::nullopt;
        return value;
    }

    // A view only: the Reader lives just inside readExpression, while the caller's text is alive.
    QStringView m_text;
    QChar m_xName;
    qsizetype m_pos = 0;
    // Sticky: once set, every level returns at once.
    bool m_failed = false;
};

} // namespace

// One leading "-", digits, and an optional "/" with digits; "+", inner spaces and "3/0" give
// nothing. "-6/4" reads as -3/2.
std::optional<Fraction> readNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QStringView top = slash < 0 ? text : text.left(slash);
    const QStringView bottom = slash < 0 ? QStringView() : text.mid(slash + 1);
    const auto digitsOnly = [](QStringView digits) {
        if (digits.isEmpty())
            return false;
        for (const QChar c : digits) {
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
        }
        return true;
    };
    // Both sides of a slash need digits, so "3/" and "/4" fail.
    if (!digitsOnly(top) || (slash >= 0 && !digitsOnly(bottom)))
        return std::nullopt;
    bool ok = false;
    const qint64 numerator = top.toLongLong(&ok);
    // toLongLong fails on too many digits, which gives no result.
    if (!ok)
        return std::nullopt;
    qint64 denominator = 1;
    if (slash >= 0) {
        denominator = bottom.toLongLong(&ok);
        if (!ok || denominator == 0)
            return std::nullopt;
    }
    const Fraction value = Fraction::of(negative ? -numerator : numerator, denominator);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

std::optional<Linear> readExpression(QStringView text, QChar xName)
{
    const QChar name = xName.toLower();
    // The unknown's name must be a letter, and y stays y unless it is the unknown.
    if (!(name >= QLatin1Char('a') && name <= QLatin1Char('z')))
        return std::nullopt;
    return Reader(text, name).whole();
}

std::optional<LinearEquation> readEquation(QStringView text, QChar xName)
{
    // Exactly one "=": "x = y = 2" and "3x + 4" give nothing.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0 || text.indexOf(QLatin1Char('='), equals + 1) >= 0)
        return std::nullopt;
    const std::optional<Linear> left = readExpression(text.left(equals), xName);
    const std::optional<Linear> right = readExpression(text.mid(equals + 1), xName);
    if (!left || !right)
        return std::nullopt;
    return LinearEquation{*left, *right};
}

namespace {

// One term after the first: " + 3x", " - x"; the first: "3x", "-x". Nothing for a zero term.
void appendTerm(QString &text, const Fraction &coefficient, QLatin1String unknown)
{
    // An invalid coefficient is not zero and not negative, so it prints as "invalid".
    if (coefficient.isZero())
        return;
    const bool negative = coefficient < Fraction(0);
    const Fraction size = negative ? -coefficient : coefficient;
    if (text.isEmpty())
        text += negative ? QStringLiteral("-") : QString();
    else
        text += negative ? QStringLiteral(" - ") : QStringLiteral(" + ");
    // A coefficient of one is dropped only before an unknown, so a constant 1 still prints: "x +
    // 1". The fraction -2/3 on x as the first term prints "-(2/3)x".
    if (unknown.size() == 0 || size != Fraction(1))
        text += size.isWhole() || unknown.size() == 0 ? size.toString()
                                                      : QLatin1Char('(') + size.toString() + QLatin1Char(')');
    text += unknown;
}

} // namespace

QString toText(const Linear &side)
{
    QString text;
    appendTerm(text, side.x, QLatin1String("x"));
    appendTerm(text, side.y, QLatin1String("y"));
    appendTerm(text, side.constant, QLatin1String());
    // A side whose terms are all zero prints "0".
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString toText(const LinearEquation &equation)
{
    QString right = toText(equation.right);
    // "3x = -15" prints as "3x = (-15)"; a negative number beside an unknown on the right is not
    // bracketed.
    if (equation.right.isConstant() && equation.right.constant < Fraction(0))
        right = QLatin1Char('(') + right + QLatin1Char(')');
    return toText(equation.left) + QStringLiteral(" = ") + right;
}

std::optional<Fraction> solveForX(const LinearEquation &equation)
{
    // For "3x = (-15)", d is 3x + 15, so x = -15/3 = -5.
    const Linear d = equation.difference();
    // Gives none when y is present, or when x drops out, which also covers every x solving it.
    if (!d.isValid() || !d.y.isZero() || d.x.isZero())
        return std::nullopt;
    const Fraction x = -d.constant / d.x;
    if (!x.isValid())
        return std::nullopt;
    return x;
}

std::optional<SlopeIntercept> solveForY(const LinearEquation &equation)
{
    // For "16x - 4y = 16", d is 16x - 4y - 16, so slope = -16/-4 = 4 and intercept = 16/-4 = -4,
    // giving y = 4x - 4.
    const Linear d = equation.difference();
    if (!d.isValid() || d.y.isZero())
        return std::nullopt;
    const SlopeIntercept line{-d.x / d.y, -d.constant / d.y};
    // Overflow in either division shows up as an invalid fraction and gives no result.
    if (!line.slope.isValid() || !line.intercept.isValid())
        return std::nullopt;
    return line;
}

} // namespace KeyAlgebra
