#pragma once

// The checkers of the activities, one function each, listed in answerkeycheck.cpp's table.
// Each reads the problems from the worksheet text and the answers from the key text with its
// own reading and exact arithmetic; none of them calls a generator's code.

#include "answerkeycheck.h"

namespace AnswerKeyCheck {

// Equation worksheets: each equation solved exactly against the key's solution, letter or
// value (and the riddle's punchline against the letters its numbers spell).
AnswerKeyReport checkPracticeSheet(const Input &input);
AnswerKeyReport checkFillInQuiz(const Input &input);
AnswerKeyReport checkMultipleChoiceQuiz(const Input &input);
AnswerKeyReport checkMatchingQuiz(const Input &input);
AnswerKeyReport checkRiddleWorksheet(const Input &input);

// Linear functions whose keys are text: each equation solved for y.
AnswerKeyReport checkSimplifyingFunctions(const Input &input);
AnswerKeyReport checkSlopeAndIntercepts(const Input &input);

// Statistics (5): mean, median, mode and range of each group.
AnswerKeyReport checkStatistics(const Input &input);
// Graphing points (8): the worksheet's pairs against the points plotted in the key.
AnswerKeyReport checkGraphingPoints(const Input &input);
// Reading graphed points (9): the key's pairs against the points plotted on the worksheet.
AnswerKeyReport checkReadingGraphedPoints(const Input &input);
// Function tables (6): each table's Y values in the key from the worksheet's equation.
AnswerKeyReport checkFunctionTables(const Input &input);
// Graphing linear functions (10): the line drawn in each key graph against the equation.
AnswerKeyReport checkLinearGraphs(const Input &input);

} // namespace AnswerKeyCheck
