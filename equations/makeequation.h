#pragma once

#include "equationterms.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>

struct ActivitySettings;
class RandomSource;

// One equation as MakeEquation made it: its text on the worksheet, its text in the answer key,
// and the solution as a number for callers that compare solutions (quizzes, riddles). The terms
// and the both-sides setting are what the text was written from, for callers that work the
// equation through (the worked steps).
struct GeneratedEquation
{
    QString problemText;
    QString answerText;
    qint64 solution = 0;
    EquationTerms terms;
    bool variablesBothSides = false;
};

// One random linear equation in x with a whole, non-zero solution between -M and M-1, where M
// is maxValue (a fraction is dropped; M is held to 1 ... 10^6). Its shape follows skills and
// variablesBothSides.
//
// The random source is reseeded twice per call and then drawn in a fixed order, so a scripted
// source reproduces one exact equation.
GeneratedEquation MakeEquation(RandomSource &random, const ActivitySettings &settings);

// K = m(a·x ± b), the right-hand constant that makes the terms' solution solve their equation.
qint64 rightConstantOf(const EquationTerms &terms);

// The equation the terms describe, written as MakeEquation writes it.
GeneratedEquation equationFromTerms(const EquationTerms &terms, bool variablesBothSides);

// MakeEquation, called again until the solution is none of those in [takenBegin, takenEnd).
// The caller makes sure enough solutions remain (the wizard's limits do).
template<class Iterator>
GeneratedEquation MakeEquationWithNewSolution(RandomSource &random, const ActivitySettings &settings,
                                              Iterator takenBegin, Iterator takenEnd)
{
    GeneratedEquation equation = MakeEquation(random, settings);
    while (std::find(takenBegin, takenEnd, equation.solution) != takenEnd)
        equation = MakeEquation(random, settings);
    return equation;
}
