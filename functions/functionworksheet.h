#pragma once

#include <QString>

struct ActivitySettings;
struct GenerationResult;

// What the function worksheets share.
namespace FunctionWorksheet {

// problemCount as a number of problems: its whole part, 0 for anything below 1.
int problemTotal(const ActivitySettings &settings);

// Spaces that fill `item` up to `width` characters; none for an item that is that long already,
// so a long problem pushes the next one along instead of being cut.
QString padding(const QString &item, int width);

// The refusal of settings that admit no acceptable function: the teacher is taken back to the
// number-of-problems page.
GenerationResult noAcceptableFunction();

} // namespace FunctionWorksheet
