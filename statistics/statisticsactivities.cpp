#include "statisticsactivities.h"

#include "generation.h"
#include "statisticsworksheet.h"

void registerStatisticsActivities()
{
    Generation::registerGenerator(ActivityType::Statistics, &StatisticsWorksheet::generate);
}
