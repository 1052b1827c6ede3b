#include "statisticsactivities.h"

#include "generation.h"

void registerStatisticsActivities() {}
