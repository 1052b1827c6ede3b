#pragma once

// The checkers' table: every activity's checker and reader of saved documents, one function
// each, as answerkeycheck.cpp's table lists them. Each reads the problems from the worksheet text
// and the answers from the key text with its own reading and exact arithmetic; none of them calls
// a generator's code. The files that define them hold one activity family each.

#include "activitysettings.h"
#include "checkerinterface.h"

#include <optional>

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

// Readers of saved documents, where the directions line alone does not give the settings.
// The quizzes share their directions; the lines under them tell one from the other.
std::optional<ActivitySettings> readMultipleChoiceQuiz(const QString &worksheetText,
                                                       const QString &answerKeyText);
std::optional<ActivitySettings> readMatchingQuiz(const QString &worksheetText, const QString &answerKeyText);
// The exercises asked are the labels under the problems.
std::optional<ActivitySettings> readSlopeAndIntercepts(const QString &worksheetText,
                                                       const QString &answerKeyText);
// The statistics asked are named in the directions.
std::optional<ActivitySettings> readStatistics(const QString &worksheetText, const QString &answerKeyText);
// Whether the X values are given changes the directions.
std::optional<ActivitySettings> readFunctionTables(const QString &worksheetText,
                                                   const QString &answerKeyText);

} // namespace AnswerKeyCheck
