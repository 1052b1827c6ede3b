#pragma once

// Exact reading and solving of the linear equations the worksheets print, for checking answer
// keys. It reads the printed text ("8(10x - 8) = (-624)", "5(-17x - y) = 30", "y = (-x) - 2")
// and solves it with its own rational arithmetic; it knows nothing of how the problems were
// made. Whatever cannot be read, or would overflow, gives no result rather than a wrong one.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace KeyAlgebra {

// An exact rational number, always reduced with a positive denominator. A result that does not
// fit in 64 bits, or a division by zero, gives an invalid fraction; every operation on an
// invalid fraction stays invalid, and an invalid fraction equals nothing, itself included.
// The generators have their own exact fraction (Rational) on purpose: were this one theirs too, a
// fault in it could make a wrong key and pass it as right.
class Fraction
{
public:
    Fraction() = default;
    Fraction(qint64 whole); // NOLINT: whole numbers are fractions
    // numerator / denominator, reduced; invalid for a zero denominator.
    static Fraction of(qint64 numerator, qint64 denominator);
    static Fraction invalid();

    qint64 numerator() const { return m_numerator; }
    qint64 denominator() const { return m_denominator; }
    bool isValid() const { return m_valid; }
    bool isWhole() const { return m_valid && m_denominator == 1; }
    bool isZero() const { return m_valid && m_numerator == 0; }

    // "3", "-8", "2/3", "-1/4"; "invalid" for an invalid fraction.
    QString toString() const;

    Fraction operator-() const;
    friend Fraction operator+(const Fraction &a, const Fraction &b);
    friend Fraction operator-(const Fraction &a, const Fraction &b);
    friend Fraction operator*(const Fraction &a, const Fraction &b);
    friend Fraction operator/(const Fraction &a, const Fraction &b);
    friend bool operator==(const Fraction &a, const Fraction &b);
    friend bool operator!=(const Fraction &a, const Fraction &b) { return !(a == b); }
    // Both must be valid; an invalid operand compares false.
    friend bool operator<(const Fraction &a, const Fraction &b);

private:
    static Fraction fromWide(__int128 numerator, __int128 denominator);

    qint64 m_numerator = 0;
    qint64 m_denominator = 1;
    bool m_valid = true;
};

// x * X + y * Y + constant.
struct Linear
{
    Fraction x;
    Fraction y;
    Fraction constant;

    bool isValid() const { return x.isValid() && y.isValid() && constant.isValid(); }
    bool isConstant() const { return x.isZero() && y.isZero(); }

    friend Linear operator+(const Linear &a, const Linear &b);
    friend Linear operator-(const Linear &a, const Linear &b);
    friend Linear operator*(const Linear &a, const Fraction &factor);
    friend bool operator==(const Linear &a, const Linear &b);
};

struct LinearEquation
{
    Linear left;
    Linear right;

    // left - right: the equation reads difference = 0.
    Linear difference() const { return left - right; }
};

// y = slope * x + intercept.
struct SlopeIntercept
{
    Fraction slope;
    Fraction intercept;

    // Where the line meets the x-axis: -intercept / slope; none for a level line.
    std::optional<Fraction> xIntercept() const;
};

// Reads a number as the keys print it: "12", "-7", "2/3", "-1/4" (spaces around it allowed).
std::optional<Fraction> readNumber(QStringView text);

// Reads one side of an equation: whole numbers, x and y in either case (or `xName` in either
// case read as x, for sheets that name the unknown by a letter), implied products "3x", "-x",
// "3(x + 2)", brackets "(-60)", "(-x)", sums and differences. Spaces are free except inside a
// number and within an implied product. Products of two unknowns give no result.
std::optional<Linear> readExpression(QStringView text, QChar xName = QLatin1Char('x'));
// Two expressions joined by one "=".
std::optional<LinearEquation> readEquation(QStringView text, QChar xName = QLatin1Char('x'));

// A side written back as the worksheets write it, x before y before the number, a coefficient of
// one left out: "3x + 6", "x - 6", "-x", "15", "-15", "0". A coefficient that is not whole is
// bracketed, "(2/3)x", so it cannot read as a fraction with x below the line.
QString toText(const Linear &side);
// "left = right", with the sheets' one rule for the right: a lone negative number there is
// bracketed, "3x = (-15)", while the same number on the left is "-15".
QString toText(const LinearEquation &equation);

// The one solution of an equation in x alone; none when y occurs, or when every x (or no x)
// solves it.
std::optional<Fraction> solveForX(const LinearEquation &equation);
// The equation solved for y; none when y drops out.
std::optional<SlopeIntercept> solveForY(const LinearEquation &equation);

} // namespace KeyAlgebra
