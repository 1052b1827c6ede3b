/*
 * Registers the statistics activity. It fills an ActivityInfo record and points its directions at
 * a function that names the statistics chosen in the settings. It turns on worked steps and
 * question export, registers the activity, and hooks StatisticsWorksheet::generate up as its
 * generator.
 */
#include "statisticsactivities.h"

#include "activitysettings.h"
#include "generation.h"
#include "statisticsworksheet.h"

namespace {

// "MEAN, MEDIAN and RANGE": the statistics the teacher chose.
QString statisticsList(const ActivitySettings &settings)
{
    QStringList names;
    if (settings.statMean)
        names << QStringLiteral("MEAN");
    if (settings.statMedian)
        names << QStringLiteral("MEDIAN");
    if (settings.statMode)
        names << QStringLiteral("MODE");
    if (settings.statRange)
        names << QStringLiteral("RANGE");
    // With no statistic chosen there is nothing to join, and with one the name stands alone, so no
    // "and" is added.
    if (names.size() <= 1)
        return names.join(QString());
    // Example: MEAN, MEDIAN and RANGE chosen. RANGE is taken off the end, the rest join as "MEAN,
    // MEDIAN", and the result is "MEAN, MEDIAN and RANGE".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString directions(const ActivitySettings &settings)
{
    return QStringLiteral("Directions: Calculate the ") + statisticsList(settings) +
           QStringLiteral(" for each group of numbers below. Round your answer to the nearest whole number.");
}

} // namespace

void registerStatisticsActivities()
{
    // Chosen from the statistics menu, not the main menu. Columns as in the equations' rows
    // (equationsactivities.cpp).
    ActivityInfo statistics{ActivityType::Statistics,
                            "Statistics",
                            "statistics",
                            "Create Worksheet",
                            "Statistics Worksheet",
                            ActivityFamily::Statistics,
                            {WizardPage::ChooseMinMax, WizardPage::ChoosePatLen, WizardPage::ChooseHowMany,
                             WizardPage::ChooseHeading, WizardPage::GetBlanks},
                            AnswerKeyKind::Text,
                            RandomDraws::Some,
                            CountUnit::Questions,
                            20};
    // A function is stored rather than fixed text, so the directions name whichever statistics the
    // settings hold when they are written.
    statistics.directions = directions;
    statistics.workedSteps = true;
    statistics.exportsQuestions = true;
    registerActivity(statistics);
    Generation::registerGenerator(ActivityType::Statistics, &StatisticsWorksheet::generate);
}
