#pragma once

#include "workedblock.h"

#include <QList>

struct GeneratedEquation;

// The steps that solve a generated equation in x, after its problem line (the problem as the
// worksheet prints it is not a step). The moves come in one fixed order: distribute, gather the
// x-terms on the side with the larger coefficient (x stays where it is when only one side has
// it), gather the numbers on the other side, divide by the coefficient unless it is 1. A move
// that changes nothing is left out. Each step is written as the worksheet writes equations; the
// last one reads "x = v" or "v = x", v the solution as the answer key writes it. No random draws:
// the same equation always gives the same steps.
QList<WorkedStep> workedSteps(const GeneratedEquation &equation);
