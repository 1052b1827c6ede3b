#pragma once

// What the equation activities tell the teacher of their own limits, from the wizard's pages,
// the command line and the generators alike.
namespace EquationWords {
inline const char *const matchingLimit = "There is a limit of 26 questions on a matching quiz.";
inline const char *const matchingMax =
    "Please choose a number higher than 19 to create an effective matching quiz.";
inline const char *const riddleMax =
    "Please choose a number higher than 19 to create an effective riddle worksheet.";
} // namespace EquationWords
