#include "activities.h"

#include "answerkeycheck.h"
#include "equationsactivities.h"
#include "functionsactivities.h"
#include "graphingactivities.h"
#include "statisticsactivities.h"

void registerAllActivities()
{
    registerEquationsActivities();
    registerFunctionsActivities();
    registerGraphingActivities();
    registerStatisticsActivities();
    AnswerKeyCheck::registerAnswerKeyCheck();
}
