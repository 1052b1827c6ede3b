#include "activitytype.h"

#include "wizardchecks.h"

namespace {

using P = WizardPage;
using F = ActivityFamily;
using K = AnswerKeyKind;
using U = CountUnit;
using D = RandomDraws;
namespace Text = WizardChecks::Text;

const std::vector<WizardPage> equationPages = {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany,
                                               P::ChooseHeading, P::GetBlanks};
const std::vector<WizardPage> graphPointPages = {P::GetGraphSize, P::ChoosePatLen, P::ChooseHowMany,
                                                 P::ChooseHeading, P::GetBlanks};

} // namespace

namespace ActivityType {

bool isPrintedMaterial(ActivityCode code)
{
    return activityInfo(code).family == ActivityFamily::GraphPaper;
}

bool isGenerated(ActivityCode code)
{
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

const std::vector<ActivityInfo> &activityCatalogue()
{
    // Columns: code, symbolic name, command name, menu button caption, default heading, family,
    // wizard pages, answer key, random draws, then the how-many page (unit, proposal, limit and
    // its message) and the minimum/maximum page (proposed maximum, least maximum and its message,
    // the maximum above which the teacher is asked). Left-out columns take the defaults of
    // ActivityInfo.
    // clang-format off
    static const std::vector<ActivityInfo> catalogue = {
        {ActivityType::FullPageGraphPaper, "FullPageGraphPaper", "graph-paper",
         "Create Full-Page Graph Paper", "",
         F::GraphPaper, {P::GetGraphSize}, K::None, D::None},
        {ActivityType::QuadrantGraphPaper, "QuadrantGraphPaper", "quadrant-paper",
         "Create Full-Page Graph Paper with Quadrants", "",
         F::GraphPaper, {P::GetGraphSize}, K::None, D::None},
        {ActivityType::FourGraphSheet, "FourGraphSheet", "four-graph-sheet",
         "Create Graphing Worksheet (4 Quadrant Graphs per page)", "",
         F::GraphPaper, {P::GetGraphSize, P::GetBlanks}, K::None, D::None},
        {ActivityType::SixGraphSheet, "SixGraphSheet", "six-graph-sheet",
         "Create Graphing Worksheet (6 Quadrant Graphs per page)", "",
         F::GraphPaper, {P::GetGraphSize, P::GetBlanks}, K::None, D::None},
        {ActivityType::Statistics, "Statistics", "statistics",
         "Create Worksheet", "Statistics Worksheet",
         F::Statistics, {P::ChooseMinMax, P::ChoosePatLen, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks},
         K::Text, D::Some, U::Questions, 20},
        {ActivityType::FunctionTables, "FunctionTables", "function-tables",
         "Filling a Function Table", "Function Tables Worksheet",
         F::LinearFunctions, {P::ChooseMinMax, P::GetFunctionTable, P::ChooseSkill, P::ChooseHowMany,
                              P::ChooseHeading, P::GetBlanks},
         K::Text, D::Some, U::Questions, 9},
        {ActivityType::SimplifyingFunctions, "SimplifyingFunctions", "simplifying-functions",
         "Simplifying Functions", "Simplifying Functions Worksheet",
         F::LinearFunctions, equationPages,
         K::Text, D::Some, U::Questions, 18},
        {ActivityType::GraphingPoints, "GraphingPoints", "graphing-points",
         "Graphing Points", "Graphing Coordinate Pairs Worksheet",
         F::Graphing, graphPointPages,
         K::Graphs, D::Some, U::Graphs, 4, 4, Text::graphLimit},
        {ActivityType::ReadingGraphedPoints, "ReadingGraphedPoints", "reading-graphed-points",
         "Reading Graphed Points", "Reading Graphed Points Worksheet",
         F::Graphing, graphPointPages,
         K::Text, D::Some, U::Graphs, 4, 4, Text::graphLimit},
        // Larger values make lines run off the small graphs of this worksheet.
        {ActivityType::GraphingLinearFunctions, "GraphingLinearFunctions", "graphing-linear-functions",
         "Graphing Linear Functions", "Graphing Linear Functions Worksheet",
         F::Graphing, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::GetGraphSize, P::ChooseHeading,
                       P::GetBlanks},
         K::Graphs, D::Some, U::Graphs, 4, 4, Text::graphLimit, 10, 0, nullptr, 10},
        {ActivityType::SlopeAndIntercepts, "SlopeAndIntercepts", "slope-and-intercepts",
         "Finding Slope and Intercepts", "Finding Slope and Intercepts",
         F::LinearFunctions, {P::ChooseSlopes, P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany,
                              P::ChooseHeading, P::GetBlanks},
         K::Text, D::Some, U::Questions, 10, 0, nullptr, 25, 0, nullptr, 0, true},
        {ActivityType::PracticeSheet, "PracticeSheet", "practice-sheet",
         "Equations Practice Sheet", "Solving Equations Practice",
         F::Equations, equationPages,
         K::Text, D::Some, U::Questions, 20},
        {ActivityType::MultipleChoiceQuiz, "MultipleChoiceQuiz", "multiple-choice-quiz",
         "Equations Quiz: Multiple Choice", "Equations Multiple-Choice Quiz",
         F::Equations, equationPages,
         K::Text, D::Some, U::Questions, 15},
        {ActivityType::MatchingQuiz, "MatchingQuiz", "matching-quiz",
         "Equations Quiz: Matching", "Equations Matching Quiz",
         F::Equations, equationPages,
         K::Text, D::Some, U::Questions, 20, 26, Text::matchingLimit, 25, 20, Text::matchingMax},
        {ActivityType::FillInQuiz, "FillInQuiz", "fill-in-quiz",
         "Equations Quiz: Fill-In w/ Solve Space", "Equations Quiz",
         F::Equations, equationPages,
         K::Text, D::Some, U::Questions, 10},
        {ActivityType::PictureGraphs, "PictureGraphs", "picture-graphs",
         "Fun Picture-Graphing Worksheets", "Graphing Pictures Worksheet",
         F::Graphing, {P::ChoosePicGraph, P::ChooseHeading, P::GetBlanks},
         K::None, D::None},
        // The riddle decides the number of problems: one per letter of its punchline.
        {ActivityType::RiddleWorksheet, "RiddleWorksheet", "riddle-worksheet",
         "Equations Riddle Worksheet", "Equations Riddle Worksheet",
         F::Equations, {P::RiddleOption1, P::ChooseMinMax, P::ChooseSkill, P::ChooseHeading, P::GetBlanks},
         K::Text, D::Some, U::Questions, 0, 0, nullptr, 25, 20, Text::riddleMax},
        {ActivityType::OpenedFile, "OpenedFile", "opened-file",
         "Open Saved Worksheet", "",
         F::SavedWorksheet, {}, K::Text, D::None},
    };
    // clang-format on
    return catalogue;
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
    return ActivityType::isGenerated(code) && activityInfo(code).answerKey != AnswerKeyKind::None;
}

bool drawsAtRandom(ActivityCode code)
{
    return ActivityType::isGenerated(code) && activityInfo(code).draws == RandomDraws::Some;
}
