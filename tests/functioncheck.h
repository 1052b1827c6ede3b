#pragma once

// Reads linear functions as the worksheets print them, independently of the generator: a
// problem "3(6x - 9) = 21 + 6y" as two sides a*x + b*y + c, and an answer "y = 6 - 5x " as
// slope and intercept. The reader is strict about the printed form, so a test that reads a
// text also checks how it is written:
// - terms are separated by " + " or " - ", sides by " = ";
// - a minus sign is glued only to the first term of a side (or of a bracket);
// - a written coefficient or multiplier is at least 2 in magnitude, no leading zeros;
// - a side may be a multiplier followed by a bracket, which closes right after its last term.

#include <QString>
#include <QtGlobal>
#include <numeric>
#include <optional>

namespace FunctionCheck {

// a*x + b*y + c
struct Linear
{
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
};

// p / q, reduced, q > 0.
struct Fraction
{
    qint64 p = 0;
    qint64 q = 1;

    static Fraction of(qint64 p, qint64 q)
    {
        if (q < 0) {
            p = -p;
            q = -q;
        }
        const qint64 g = std::gcd(p, q);
        if (g > 1) {
            p /= g;
            q /= g;
        }
        return {p, p == 0 ? 1 : q};
    }
    bool operator==(const Fraction &o) const { return p == o.p && q == o.q; }
    bool whole() const { return q == 1; }
    QString toString() const { return q == 1 ? QString::number(p) : QStringLiteral("%1/%2").arg(p).arg(q); }
};

struct Line
{
    Fraction slope;
    Fraction intercept;
};

namespace Detail {

class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    bool at(const char *word) const { return QStringView(m_text).mid(m_pos).startsWith(QLatin1String(word)); }
    bool take(const char *word)
    {
        if (!at(word))
            return false;
        m_pos += int(qstrlen(word));
        return true;
    }
    bool atEnd() const { return m_pos == m_text.size(); }
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    std::optional<qint64> number()
    {
        const int start = m_pos;
        while (peek().isDigit())
            ++m_pos;
        if (m_pos == start)
            return std::nullopt;
        if (m_text.at(start) == QLatin1Char('0') && m_pos - start > 1)
            return std::nullopt;
        return QStringView(m_text).mid(start, m_pos - start).toLongLong();
    }

    // [-]N, [-]Nx, [-]Ny, x, y, -x, -y (sign only where allowed).
    bool term(Linear &value, bool signAllowed)
    {
        const bool minus = signAllowed && take("-");
        const std::optional<qint64> n = number();
        char letter = 0;
        if (take("x"))
            letter = 'x';
        else if (take("y"))
            letter = 'y';
        if (!n && !letter)
            return false;
        if (n && letter && *n < 2)
            return false;
        const qint64 magnitude = n ? *n : 1;
        const qint64 signedValue = minus ? -magnitude : magnitude;
        value = Linear();
        if (letter == 'x')
            value.a = signedValue;
        else if (letter == 'y')
            value.b = signedValue;
        else
            value.c = signedValue;
        return true;
    }

    // term (" + " | " - " term)*
    bool terms(Linear &sum)
    {
        Linear value;
        if (!term(value, true))
            return false;
        sum = value;
        for (;;) {
            int sign = 0;
            if (take(" + "))
                sign = 1;
            else if (take(" - "))
                sign = -1;
            else
                return true;
            if (!term(value, false))
                return false;
            sum.a += sign * value.a;
            sum.b += sign * value.b;
            sum.c += sign * value.c;
        }
    }

    // terms, or N(terms)
    bool side(Linear &value)
    {
        const int start = m_pos;
        if (const std::optional<qint64> multiplier = number()) {
            if (take("(")) {
                if (*multiplier < 2 || !terms(value) || !take(")"))
                    return false;
                value.a *= *multiplier;
                value.b *= *multiplier;
                value.c *= *multiplier;
                return true;
            }
        }
        m_pos = start;
        return terms(value);
    }

private:
    QString m_text;
    int m_pos = 0;
};

inline Line lineOf(const Linear &left, const Linear &right)
{
    const qint64 b = right.b - left.b;
    return {Fraction::of(left.a - right.a, b), Fraction::of(left.c - right.c, b)};
}

} // namespace Detail

// The two sides of a problem text; nullopt when it is not written as the worksheets write it.
// One space may end the text.
inline std::optional<std::pair<Linear, Linear>> readProblem(const QString &text)
{
    Detail::Reader reader(text);
    Linear left;
    Linear right;
    if (!reader.side(left) || !reader.take(" = ") || !reader.side(right))
        return std::nullopt;
    reader.take(" ");
    if (!reader.atEnd())
        return std::nullopt;
    // y stands on one side only, x on the other or beside it.
    if (left.b != 0 && right.b != 0)
        return std::nullopt;
    if (left.b == right.b)
        return std::nullopt;
    return std::make_pair(left, right);
}

// The line a problem describes.
inline std::optional<Line> problemLine(const QString &text)
{
    const auto sides = readProblem(text);
    if (!sides)
        return std::nullopt;
    return Detail::lineOf(sides->first, sides->second);
}

// An answer "y = ..." ending with one space: terms of x and constants, where an x term may be
// "(-x)"; a coefficient may be -1 ("-1x") when it opens the answer. Gives the line.
inline std::optional<Line> answerLine(const QString &text)
{
    if (!text.startsWith(QLatin1String("y = ")) || !text.endsWith(QLatin1Char(' ')))
        return std::nullopt;
    QString body = text.mid(4);
    body.chop(1);
    Detail::Reader reader(body.replace(QLatin1String("(-x)"), QLatin1String("-x"))
                              .replace(QLatin1String("-1x"), QLatin1String("-x")));
    Linear value;
    if (!reader.terms(value) || !reader.atEnd() || value.b != 0)
        return std::nullopt;
    return Line{Fraction::of(value.a, 1), Fraction::of(value.c, 1)};
}

} // namespace FunctionCheck
