#include "wizarddefaults.h"

namespace WizardDefaults {

QString minimum()
{
    return QStringLiteral("2");
}

QString maximum(ActivityCode code)
{
    // Larger values make lines run off the small graphs of that worksheet.
    return code == ActivityType::GraphingLinearFunctions ? QStringLiteral("10") : QStringLiteral("25");
}

QString count(ActivityCode code)
{
    switch (code) {
    case ActivityType::FunctionTables:
        return QStringLiteral("9");
    case ActivityType::SimplifyingFunctions:
        return QStringLiteral("18");
    case ActivityType::GraphingPoints:
    case ActivityType::ReadingGraphedPoints:
    case ActivityType::GraphingLinearFunctions:
        return QStringLiteral("4");
    case ActivityType::SlopeAndIntercepts:
    case ActivityType::FillInQuiz:
        return QStringLiteral("10");
    case ActivityType::MultipleChoiceQuiz:
        return QStringLiteral("15");
    case ActivityType::Statistics:
    case ActivityType::PracticeSheet:
    case ActivityType::MatchingQuiz:
        return QStringLiteral("20");
    default:
        break;
    }
    return QString();
}

QString valuesPerItem()
{
    return QStringLiteral("10");
}

} // namespace WizardDefaults
