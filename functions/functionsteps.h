#pragma once

#include "workedblock.h"

#include <QList>

struct ActivitySettings;
struct LinearFunction;

// Worked steps for the linear-function keys, after the problem line (the problem as the worksheet
// prints it is not a step). No random draws: the same function always gives the same steps.
namespace FunctionSteps {

// The function solved for y in one fixed order of moves: distribute; gather y's side (the x-term
// leaves it); gather the numbers on the other side; divide by y's coefficient unless it is 1. A
// move that changes nothing is left out, and each side holds at most one term of each kind, so
// there are never like terms to combine. Each step is written as the worksheets write equations
// ("-4y = 16 - 16x"); the last one is `solved` ("y = 4x - 4"), the form the key ends with, which
// may stand the other way round from the line before it. None when the problem is already solved
// for y, y alone on one side ("3x + 4 = y").
QList<WorkedStep> solvingForY(const LinearFunction &function, const QString &solved);

// The simplifying-functions block: solved for y, ending in the key's usual answer (its `answer`
// text, as "y = 9x - 15 ").
QList<WorkedStep> simplifyingSteps(const LinearFunction &function, const QString &answer);

// The slope-and-intercepts block, for the exercises the settings ask: solved for y into
// "y = mx + b"; then, for the x-intercept, "0 = mx + b" (set y = 0) solved for x; for the
// y-intercept "y = b" (set x = 0); and last the key's usual answer lines, each with the reason it
// is read so:
//   "Slope:   4"          the slope is the coefficient of x
//   "X-Intercept:   1"    x when y = 0
//   "Y-Intercept:   -4"   y when x = 0
// The generator makes slope, intercept and x-intercept whole for this activity.
QList<WorkedStep> slopeAndInterceptSteps(const LinearFunction &function, const ActivitySettings &settings);

} // namespace FunctionSteps
