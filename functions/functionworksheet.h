#pragma once

#include "linearfunction.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ActivitySettings;
struct CharAttributes;
struct GenerationResult;
class WorksheetDocument;

// What the function worksheets share.
namespace FunctionWorksheet {

// problemCount as a number of problems: 0 for anything below 1.
int problemTotal(const ActivitySettings &settings);

// The refusal of settings that admit no acceptable function: the teacher is taken back to the
// number-of-problems page.
GenerationResult noAcceptableFunction();
// The same for a sheet whose functions ran out: under a difficulty, its refusal, back to the
// difficulty page.
GenerationResult noAcceptableFunction(const SheetFunctions &sheet);
// A difficulty the sheet's `problems` functions cannot keep, refused before anything is drawn.
std::optional<GenerationResult> difficultyRefusal(const ActivitySettings &settings,
                                                  const LinearFunctions::ActivityRules &rules, int problems);

// Whether the worksheet's problems stand two to a row: the first of each pair padded to
// `secondColumn` characters, then the second, in `font`. A plain worksheet always has two
// columns, as it always has; a large-print copy has one where a pair, or a row of `alsoPaired`
// (labels under the problems, each padded the same way), would not fit its line.
bool twoColumns(const WorksheetDocument &quiz, const ActivitySettings &settings, const QStringList &items,
                int secondColumn, const CharAttributes &font, const QStringList &alsoPaired = {});

} // namespace FunctionWorksheet
