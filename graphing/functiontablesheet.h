#pragma once

#include "functiontabledrawing.h"
#include "generation.h"

#include <QImage>

struct ActivitySettings;

// Filling a Function Table (code 6): rows of three equations, each row followed by three
// empty X/Y tables, one under each equation; the answer key lists each table's X and Y values.
namespace FunctionTablesWorksheet {

// The empty table every problem of the worksheet gets, for the settings' rows and X values,
// drawn four times finer than the screen like the graphs. `drawn`, when given, receives what
// the picture shows.
QImage tablePicture(const ActivitySettings &settings, FunctionTablePicture::Contents *drawn = nullptr);

GenerationResult generateFunctionTables(GenerationContext &context);

} // namespace FunctionTablesWorksheet
