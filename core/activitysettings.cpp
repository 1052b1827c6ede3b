/*
 * Builds the one process-wide settings record on first use and returns it by reference.
 */
#include "activitysettings.h"

ActivitySettings &ActivitySettings::instance()
{
    static ActivitySettings settings;
    return settings;
}
