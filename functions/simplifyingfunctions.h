#pragma once

#include <QString>

struct ActivitySettings;
struct GenerationContext;
struct GenerationResult;
struct LinearFunction;

// The answer to a simplifying-functions problem: "y = " and the function solved for y, written
// so that it keeps the order of the problem's terms where it can ("y = 6 - 5x ", "y = x + 8 ",
// "y = (-x) - 2 "). Works on its own copy of the record; the caller's still describes the
// problem. Every division comes out whole for the functions the generator makes for this
// activity.
QString writeSimplifiedFunction(const LinearFunction &function);
// The same, in the form the generator runs its answer writers.
QString writeSimplifiedFunctionAnswer(const LinearFunction &function, const ActivitySettings &settings);

// The simplifying-functions worksheet (code 7): two problems to a line, the answers one a line.
// Refuses, before writing a problem, settings that admit no acceptable function.
GenerationResult generateSimplifyingFunctions(GenerationContext &context);
