/*
 * Builds the program's activity registry: the saved-worksheet entry is registered here, each
 * activity family then registers its own activities, and the answer-key check is added last.
 */
#include "activities.h"

#include "activitytype.h"
#include "answerkeycheck.h"
#include "equationsactivities.h"
#include "functionsactivities.h"
#include "graphingactivities.h"
#include "statisticsactivities.h"

void registerAllActivities()
{
    // A worksheet opened from a file: the viewer shows it as it was saved.
    registerActivity({ActivityType::OpenedFile,
                      "OpenedFile",
                      "opened-file",
                      "Open Saved Worksheet",
                      "",
                      ActivityFamily::SavedWorksheet,
                      {},
                      AnswerKeyKind::Text,
                      RandomDraws::None});
    registerEquationsActivities();
    registerFunctionsActivities();
    registerGraphingActivities();
    registerStatisticsActivities();
    AnswerKeyCheck::registerAnswerKeyCheck();
}
