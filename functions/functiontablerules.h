#pragma once

#include <QList>
#include <QString>

struct ActivitySettings;
struct LinearFunction;

// Filling a Function Table (code 6): which X values a table of so many rows asks for, and the
// answer key's line of X and Y values.
namespace FunctionTables {

// The X column, top to bottom: -2, 2 for two rows, -3 to 3 for seven. The page's preview, the
// drawn table and the answer key all use this list. Rows outside 2..7 (the wizard's bounds,
// WizardDefaults) are taken as the nearest of them.
QList<int> xValues(int rows);
// The X column of the settings' tables: from 0 up where no negative number may stand on the sheet.
QList<int> xValues(const ActivitySettings &settings);

// "X= -2, Y= -4    |    X= -1, Y= -3    |    ..." for every X of the table, each pair followed
// by the separator; Y from the function solved for y.
QString writeFunctionTableAnswers(const LinearFunction &function, const ActivitySettings &settings);

} // namespace FunctionTables
