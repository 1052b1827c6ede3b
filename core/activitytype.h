#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// The code of an activity. Stored as a plain 16-bit integer in the settings record, so that
// codes read from anywhere (the wizard, the command line) can be compared without casts.
using ActivityCode = qint16;

namespace ActivityType {
constexpr ActivityCode None = 0;
constexpr ActivityCode FullPageGraphPaper = 1;
constexpr ActivityCode QuadrantGraphPaper = 2;
constexpr ActivityCode FourGraphSheet = 3;
constexpr ActivityCode SixGraphSheet = 4;
constexpr ActivityCode Statistics = 5;
constexpr ActivityCode FunctionTables = 6;
constexpr ActivityCode SimplifyingFunctions = 7;
constexpr ActivityCode GraphingPoints = 8;
constexpr ActivityCode ReadingGraphedPoints = 9;
constexpr ActivityCode GraphingLinearFunctions = 10;
constexpr ActivityCode SlopeAndIntercepts = 11;
constexpr ActivityCode PracticeSheet = 12;
constexpr ActivityCode MultipleChoiceQuiz = 13;
constexpr ActivityCode MatchingQuiz = 14;
constexpr ActivityCode FillInQuiz = 15;
constexpr ActivityCode PictureGraphs = 16;
constexpr ActivityCode RiddleWorksheet = 17;
constexpr ActivityCode OpenedFile = 99;

// Codes 1-4 are printed directly and never reach the generation pipeline.
constexpr bool isPrintedMaterial(ActivityCode code)
{
    return code >= 1 && code <= 4;
}
// Codes 5-17 are generated into a worksheet and answer key.
constexpr bool isGenerated(ActivityCode code)
{
    return code >= 5 && code <= 17;
}
// The equation activities: the minimum is fixed at 2 and the skills page asks about
// variables on both sides.
constexpr bool isEquationActivity(ActivityCode code)
{
    return code == PracticeSheet || code == MultipleChoiceQuiz || code == MatchingQuiz ||
           code == FillInQuiz || code == RiddleWorksheet;
}
} // namespace ActivityType

struct ActivityInfo
{
    ActivityCode code;
    const char *symbolicName;   // "PracticeSheet"
    const char *commandName;    // "practice-sheet", as typed on the command line
    const char *buttonCaption;  // the caption of the menu button that chooses it
    const char *defaultHeading; // empty where the activity has none
};

// The whole catalogue, in code order.
const std::vector<ActivityInfo> &activityCatalogue();

// nullptr for a code outside the catalogue.
const ActivityInfo *findActivity(ActivityCode code);
// Accepts the command name ("matching-quiz") or the code as digits ("14").
const ActivityInfo *findActivity(const QString &nameOrCode);

QString defaultHeading(ActivityCode code);

// Whether the activity's worksheet comes with an answer key; picture graphs have none.
bool hasAnswerKey(ActivityCode code);
