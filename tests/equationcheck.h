#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Reads an equation as the worksheets print it ("8(10x - 8) = (-624)", "5 + 5A = -51 - 3A")
// and evaluates it, so tests can check a printed answer against the printed equation instead
// of trusting the generator's own numbers.
namespace EquationCheck {
namespace Detail {

struct Reader
{
    QString text;
    int pos = 0;
    QChar variable;
    qint64 value = 0;
    bool failed = false;

    QChar peek() const { return pos < text.size() ? text.at(pos) : QChar(); }

    qint64 expression()
    {
        qint64 result = term();
        while (peek() == QLatin1Char('+') || peek() == QLatin1Char('-')) {
            const bool minus = peek() == QLatin1Char('-');
            ++pos;
            const qint64 next = term();
            result = minus ? result - next : result + next;
        }
        return result;
    }

    qint64 term()
    {
        bool negative = false;
        if (peek() == QLatin1Char('-')) {
            negative = true;
            ++pos;
        }
        const qint64 result = primary();
        return negative ? -result : result;
    }

    qint64 primary()
    {
        if (peek().isDigit()) {
            qint64 number = 0;
            while (peek().isDigit())
                number = number * 10 + peek().digitValue(), ++pos;
            if (peek() == variable) {
                ++pos;
                return number * value;
            }
            if (peek() == QLatin1Char('(')) {
                ++pos;
                const qint64 inner = expression();
                expect(QLatin1Char(')'));
                return number * inner;
            }
            return number;
        }
        if (peek() == variable) {
            ++pos;
            return value;
        }
        if (peek() == QLatin1Char('(')) {
            ++pos;
            const qint64 inner = expression();
            expect(QLatin1Char(')'));
            return inner;
        }
        failed = true;
        return 0;
    }

    void expect(QChar c)
    {
        if (peek() != c)
            failed = true;
        else
            ++pos;
    }
};

} // namespace Detail

// Left side minus right side at variable = value; nullopt when the text does not parse.
inline std::optional<qint64> difference(const QString &equation, QChar variable, qint64 value)
{
    QString compact = equation;
    compact.remove(QLatin1Char(' '));
    const QStringList sides = compact.split(QLatin1Char('='));
    if (sides.size() != 2)
        return std::nullopt;
    qint64 result[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        Detail::Reader reader{sides.at(s), 0, variable, value};
        result[s] = reader.expression();
        if (reader.failed || reader.pos != sides.at(s).size())
            return std::nullopt;
    }
    return result[0] - result[1];
}

// value solves the equation and is its only solution (the two sides are not parallel).
inline bool solvesUniquely(const QString &equation, QChar variable, qint64 value)
{
    const std::optional<qint64> at = difference(equation, variable, value);
    const std::optional<qint64> next = difference(equation, variable, value + 1);
    return at && next && *at == 0 && *next != 0;
}

} // namespace EquationCheck
