#pragma once

// Checks one worked block of a linear-function key: an equation in x and y solved for y step by
// step, and for the slope-and-intercepts key the intercepts worked from the solved form and the
// usual answer lines, each with its reason:
//
//   1)   16x - 4y = 16
//        -4y = 16 - 16x<TAB>subtract 16x from both sides
//        y = 4x - 4<TAB>divide both sides by -4
//        0 = 4x - 4<TAB>set y = 0
//        4 = 4x<TAB>add 4 to both sides
//        x = 1<TAB>divide both sides by 4
//        y = -4<TAB>set x = 0
//        Slope:   4<TAB>the slope is the coefficient of x
//        X-Intercept:   1<TAB>x when y = 0
//        Y-Intercept:   -4<TAB>y when x = 0
//
// Solving, every line has the same line (the same solutions in x and y) as the one before it and
// follows from it by the move its reason names; "set y = 0" and "set x = 0" start again from the
// last line solved for y. A line may stand the other way round ("y = x + 8" after "x + 8 = y"
// would be): that is the same equation.

#include "keyalgebra.h"
#include "workedstepscheck.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <map>
#include <optional>

namespace AnswerKeyCheck::FunctionSteps {

// A reason, in its exact words: those of the equations' steps, with terms in x or y
// ("subtract 16x from both sides", "add 2y to both sides"), and "set y = 0", "set x = 0".
struct Move
{
    enum class Kind
    {
        Algebra, // distribute, combine, add, subtract, divide
        SetYToZero,
        SetXToZero
    };
    Kind kind = Kind::Algebra;
    WorkedSteps::Move algebra;
};
std::optional<Move> readReason(QStringView reason);

// An answer line of the slope-and-intercepts key, as a step line or as the usual key writes it:
// "Slope:   4<TAB>the slope is the coefficient of x", "      X-Intercept:   1". The value is one
// word; the reason, which may be missing, is what follows it.
struct ExerciseLine
{
    QString label; // "Slope", "X-Intercept", "Y-Intercept"
    QString value;
    QString reason;
};
std::optional<ExerciseLine> readExerciseLine(QStringView line);

// The reason each answer line is given with.
QString exerciseReason(const QString &label);

// How a block ends: in the equation solved for y ("y = 4x - 4"), or in answer lines.
enum class Ending
{
    SolvedForY,
    Exercises
};

struct BlockResult
{
    int steps = 0;
    int faultySteps = 0;
    // "step 3: ..."; the caller names the problem.
    QStringList faults;
    // Ending in answer lines: their values by label, and the labels given more than once.
    std::map<QString, QString> exercises;
    QStringList repeated;
};

// `problem` is the equation as the worksheet prints it, `firstLine` the block's first line after
// its number, `stepLines` the lines under it as the key shows them, `line` the problem solved
// for y.
BlockResult checkBlock(QStringView problem, QStringView firstLine, const QStringList &stepLines,
                       const KeyAlgebra::SlopeIntercept &line, Ending ending);

} // namespace AnswerKeyCheck::FunctionSteps
