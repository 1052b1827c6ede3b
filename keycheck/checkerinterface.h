#pragma once

// The interface a checker implements: what it is given, what it gives back, and how an activity's
// documents opened from files give the settings its checker needs.

#include "activitysettings.h"
#include "answerkeyreport.h"

#include <QString>
#include <functional>
#include <optional>

namespace AnswerKeyCheck {

// Everything a checker may look at. The texts are the documents as a teacher would read them
// (pictures written as their stand-ins); the checker works from them, never from the values a
// generator kept, and solves each problem with its own arithmetic.
struct Input
{
    const ActivitySettings &settings;
    QString worksheetText;
    QString answerKeyText;
    const DrawnPictures &drawn;
};

using Checker = std::function<AnswerKeyReport(const Input &)>;

// A worksheet and its key opened from files carry no settings. Each activity reads from its own
// documents what its checker needs of them, and nothing when they are not laid out as the
// activity lays them out; the table in answerkeycheck.cpp lists the readers beside the checkers.
using SettingsReader = std::function<std::optional<ActivitySettings>(const QString &worksheetText,
                                                                     const QString &answerKeyText)>;

} // namespace AnswerKeyCheck
