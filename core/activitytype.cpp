/*
 * Answers trait questions about activity codes from a catalogue of registered rows kept sorted by
 * code. registerActivity() places each row by binary search, and lookups by code or command name
 * scan the catalogue. activityInfo() falls back to a static empty row, so the family, answer-key
 * and draw traits can be read for any code. Those traits decide whether an activity is printed,
 * generated or an equation activity.
 */
#include "activitytype.h"

#include <algorithm>

namespace ActivityType {

bool isPrintedMaterial(ActivityCode code)
{
    return activityInfo(code).family == ActivityFamily::GraphPaper;
}

bool isGenerated(ActivityCode code)
{
    // Every family is listed: the empty row's None family, graph paper and saved worksheets are
    // not generated.
    switch (activityInfo(code).family) {
    case ActivityFamily::Statistics:
    case ActivityFamily::Equations:
    case ActivityFamily::LinearFunctions:
    case ActivityFamily::Graphing:
        return true;
    case ActivityFamily::None:
    case ActivityFamily::GraphPaper:
    case ActivityFamily::SavedWorksheet:
        break;
    }
    return false;
}

bool isEquationActivity(ActivityCode code)
{
    return activityInfo(code).family == ActivityFamily::Equations;
}

} // namespace ActivityType

namespace {

std::vector<ActivityInfo> &catalogue()
{
    static std::vector<ActivityInfo> rows;
    return rows;
}

} // namespace

void registerActivity(const ActivityInfo &info)
{
    std::vector<ActivityInfo> &rows = catalogue();
    // lower_bound finds the first row whose code is not below the new one. The new code then
    // either replaces an equal row or is inserted there, keeping the catalogue sorted with one row
    // per code.
    const auto at =
        std::lower_bound(rows.begin(), rows.end(), info.code,
                         [](const ActivityInfo &row, ActivityCode code) { return row.code < code; });
    if (at != rows.end() && at->code == info.code)
        *at = info;
    else
        rows.insert(at, info);
}

const std::vector<ActivityInfo> &activityCatalogue()
{
    return catalogue();
}

const ActivityInfo *findActivity(ActivityCode code)
{
    for (const ActivityInfo &info : activityCatalogue()) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

const ActivityInfo *findActivity(const QString &nameOrCode)
{
    bool isNumber = false;
    const int code = nameOrCode.toInt(&isNumber);
    if (isNumber)
        return (code >= 0 && code <= 0x7fff) ? findActivity(static_cast<ActivityCode>(code)) : nullptr;
    for (const ActivityInfo &info : activityCatalogue()) {
        if (nameOrCode == QLatin1String(info.commandName))
            return &info;
    }
    return nullptr;
}

const ActivityInfo &activityInfo(ActivityCode code)
{
    // The fallback row has code None, the None family, no pages, and default traits for the rest.
    static const ActivityInfo none{ActivityType::None, "None", "", "", "", ActivityFamily::None, {}};
    const ActivityInfo *info = findActivity(code);
    return info ? *info : none;
}

QString defaultHeading(ActivityCode code)
{
    return QString::fromLatin1(activityInfo(code).defaultHeading);
}

bool hasAnswerKey(ActivityCode code)
{
    // Both checks require a generated activity, so a printed-material row's answer key or draw
    // setting never counts.
    return ActivityType::isGenerated(code) && activityInfo(code).answerKey != AnswerKeyKind::None;
}

bool drawsAtRandom(ActivityCode code)
{
    return ActivityType::isGenerated(code) && activityInfo(code).draws == RandomDraws::Some;
}
