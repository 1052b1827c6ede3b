#pragma once

// The checkers' table: one row per activity whose key can be read back, with its checker and,
// where the directions line alone does not tell its saved documents from others', its own
// reader of them. Each family's file in this folder lists its rows beside its checkers, and
// answerkeycheck.cpp gathers the four lists. Each checker reads the problems from the worksheet
// text and the answers from the key text with its own reading and exact arithmetic; none of them
// calls a generator's code.

#include "activitysettings.h"
#include "checkerinterface.h"

#include <utility>
#include <vector>

namespace AnswerKeyCheck {

struct CheckerRow
{
    Checker check;
    SettingsReader readSaved;
    // The check compares text with the values that drew the pictures; a file keeps only the
    // pictures' images, so a saved worksheet of the activity cannot be checked.
    bool needsDrawnPictures = false;
};

using CheckerRows = std::vector<std::pair<ActivityCode, CheckerRow>>;

// The reader for an activity whose directions are one fixed line: the line is enough to know it by.
SettingsReader byDirections(ActivityCode code);

// Each family's rows (answerkeycheck<family>.cpp).
CheckerRows equationCheckers();
CheckerRows functionCheckers();
CheckerRows graphingCheckers();
CheckerRows statisticsCheckers();

} // namespace AnswerKeyCheck
