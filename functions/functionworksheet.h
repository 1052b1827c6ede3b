#pragma once

#include <QString>

struct ActivitySettings;
struct GenerationResult;

// What the function worksheets share.
namespace FunctionWorksheet {

// problemCount as a number of problems: 0 for anything below 1.
int problemTotal(const ActivitySettings &settings);

// The refusal of settings that admit no acceptable function: the teacher is taken back to the
// number-of-problems page.
GenerationResult noAcceptableFunction();

} // namespace FunctionWorksheet
