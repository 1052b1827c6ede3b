/*
 * Gives each wizard box its opening text, taking the maximum and count from the activity's
 * catalogue row; a count of zero or less yields empty text.
 */
#include "wizarddefaults.h"

namespace WizardDefaults {

QString minimum()
{
    return QStringLiteral("2");
}

QString maximum(ActivityCode code)
{
    return QString::number(activityInfo(code).defaultMaximum);
}

QString count(ActivityCode code)
{
    const int proposal = activityInfo(code).defaultCount;
    return proposal > 0 ? QString::number(proposal) : QString();
}

QString valuesPerItem()
{
    return QStringLiteral("10");
}

} // namespace WizardDefaults
