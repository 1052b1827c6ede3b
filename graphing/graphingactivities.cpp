#include "graphingactivities.h"

#include "generation.h"
#include "picturegraphs.h"
#include "pointsworksheets.h"

void registerGraphingActivities()
{
    Generation::registerGenerator(ActivityType::GraphingPoints, &PointsWorksheets::generateGraphingPoints);
    Generation::registerGenerator(ActivityType::ReadingGraphedPoints,
                                  &PointsWorksheets::generateReadingPoints);
    Generation::registerGenerator(ActivityType::PictureGraphs, &PictureGraphs::generatePictureGraphs);
}
