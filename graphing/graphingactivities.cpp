#include "graphingactivities.h"

#include "functiontablesworksheet.h"
#include "generation.h"
#include "picturegraphs.h"
#include "lineargraphs.h"
#include "pointsworksheets.h"

void registerGraphingActivities()
{
    Generation::registerGenerator(ActivityType::GraphingPoints, &PointsWorksheets::generateGraphingPoints);
    Generation::registerGenerator(ActivityType::ReadingGraphedPoints,
                                  &PointsWorksheets::generateReadingPoints);
    Generation::registerGenerator(ActivityType::PictureGraphs, &PictureGraphs::generatePictureGraphs);
    // Function tables are a function activity, but their worksheet is built around the table
    // picture drawn here.
    Generation::registerGenerator(ActivityType::FunctionTables,
                                  &FunctionTablesWorksheet::generateFunctionTables);
    Generation::registerGenerator(ActivityType::GraphingLinearFunctions, &LinearGraphs::generateLinearGraphs);
}
