#include "graphingactivities.h"

#include "generation.h"
#include "lineargraphs.h"
#include "pointsworksheets.h"

void registerGraphingActivities()
{
    Generation::registerGenerator(ActivityType::GraphingPoints, &PointsWorksheets::generateGraphingPoints);
    Generation::registerGenerator(ActivityType::ReadingGraphedPoints,
                                  &PointsWorksheets::generateReadingPoints);
    Generation::registerGenerator(ActivityType::GraphingLinearFunctions, &LinearGraphs::generateLinearGraphs);
}
