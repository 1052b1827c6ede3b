#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct GeneratedEquation;
class EquationSpace;
class RandomSource;

// A wrong answer that one slip in solving an equation gives, and what a quiz tells the student
// who chose it.
struct Mistake
{
    qint64 value = 0;
    QString feedback;
};

namespace CommonMistakes {

// The wrong answers the equation's own terms give: the sign slipped (-x), the constant undone the
// wrong way round, the x-term moved the wrong way round, the last division forgotten (or a
// multiplication in its place), the multiplier given to the first term in the parentheses only.
// Whole numbers only, none 0, none equal to the answer or to each other, in that order.
QList<Mistake> of(const GeneratedEquation &equation);

// Four choices for a multiple-choice problem in ascending order. The answer's place among them is
// drawn first, uniformly, and the mistakes that sit below and above it fill the others; near
// values stand in where too few mistakes do. All are whole numbers within the space's limits.
// With negative numbers allowed, the choices hold none, two or four of them, so that no choice's
// sign ever stands alone.
struct Choices
{
    QList<qint64> values;
    int right = 0;
    // What a quiz says of each choice; empty for the right one.
    QStringList feedback;
};
// `rank` is the answer's place, 0 (smallest) to 3 (largest), drawn by the caller before the
// equation, so that the caller can prefer an equation with mistakes around it (mistakesAround()).
Choices draw(RandomSource &random, const GeneratedEquation &equation, const EquationSpace &space, int rank);
// How many of the three wrong choices around an answer at `rank` the equation's mistakes can be.
int mistakesAround(const GeneratedEquation &equation, const EquationSpace &space, int rank);

namespace Text {
inline const char *const checkTheSign = "Check the sign.";
inline const char *const checkTheArithmetic = "Check your arithmetic.";
} // namespace Text

} // namespace CommonMistakes
