#pragma once

// Checks one worked block of an answer key: an equation in x solved step by step, each step
// with the reason for it in a column of its own:
//
//   3)   3(x + 2) = 21
//        3x + 6 = 21<TAB>distribute 3
//        3x = 15<TAB>subtract 6 from both sides
//        x = 5<TAB>divide both sides by 3
//
// Every step is checked against the line before it as the key writes it, or against what a line
// at fault should have been, so one wrong step is one fault and not also one on the step after.

#include "keyalgebra.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace AnswerKeyCheck::WorkedSteps {

// One step line split at its separator: the first TAB, or else the first run of three or more
// spaces (hand-edited files lose their tabs), after the indentation (spaces or a tab). Both
// parts are trimmed. None when the line has no separator, or nothing on one side of it.
struct StepLine
{
    QString equation;
    QString reason;
};
std::optional<StepLine> readStepLine(QStringView line);

// A reason, in its exact words:
//   "distribute N", "combine like terms", "add T to both sides", "subtract T from both sides",
//   "divide both sides by N"
// N a whole number as the worksheets write them ("3", "-3"), T such a number or an x-term
// ("5x", "x", "-x"). None for any other words, and for a division by 0.
struct Move
{
    enum class Kind
    {
        Distribute,
        Combine,
        Add,
        Subtract,
        Divide
    };
    Kind kind = Kind::Combine;
    // The number of "distribute N" and "divide both sides by N".
    KeyAlgebra::Fraction number;
    // The T of "add T ..." and "subtract T ...".
    KeyAlgebra::Linear term;
};
std::optional<Move> readReason(QStringView reason);

// What `move` makes of `before`, exactly; none where the arithmetic would overflow. Distributing
// and combining keep both sides as they are.
std::optional<KeyAlgebra::LinearEquation> expectedAfter(const Move &move,
                                                        const KeyAlgebra::LinearEquation &before);
// Distributing and combining keep each side's value; what shows the move was made is the form: a
// bracket multiplied by N gone from a side, or a side with fewer terms (and none with more).
// `before` and `after` are equations as the key writes them.
bool formChangedAsNamed(const Move &move, QStringView before, QStringView after);

struct BlockResult
{
    // Every step line of the block, faulty or not.
    int steps = 0;
    // Of those, the ones at fault (the last one too when it does not give the answer).
    int faultySteps = 0;
    // "step 3: subtract 6 from both sides gives 3x = 15, not 3x = 27"; the caller names the
    // problem. At most one fault for each line of the block.
    QStringList faults;
};

// `problem` is the equation as the worksheet prints it, `firstLine` the block's first line after
// its number ("3(x + 2) = 21"), `stepLines` the lines after it as the key shows them, `answer` the
// key's answer to the problem.
BlockResult checkBlock(QStringView problem, QStringView firstLine, const QStringList &stepLines,
                       const KeyAlgebra::Fraction &answer);

} // namespace AnswerKeyCheck::WorkedSteps
