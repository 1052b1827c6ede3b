#pragma once

#include <QString>
#include <QStringList>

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

// Whether the worksheet's problems stand two to a row: the first of each pair padded to
// `secondColumn` characters, then the second, in `font`. A plain worksheet always has two
// columns, as it always has; a large-print copy has one where a pair, or a row of `alsoPaired`
// (labels under the problems, each padded the same way), would not fit its line.
bool twoColumns(const WorksheetDocument &quiz, const ActivitySettings &settings, const QStringList &items,
                int secondColumn, const CharAttributes &font, const QStringList &alsoPaired = {});

} // namespace FunctionWorksheet
