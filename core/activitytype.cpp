#include "activitytype.h"

const std::vector<ActivityInfo> &activityCatalogue()
{
    static const std::vector<ActivityInfo> catalogue = {
        {ActivityType::FullPageGraphPaper, "FullPageGraphPaper", "graph-paper",
         "Create Full-Page Graph Paper", ""},
        {ActivityType::QuadrantGraphPaper, "QuadrantGraphPaper", "quadrant-paper",
         "Create Full-Page Graph Paper with Quadrants", ""},
        {ActivityType::FourGraphSheet, "FourGraphSheet", "four-graph-sheet",
         "Create Graphing Worksheet (4 Quadrant Graphs per page)", ""},
        {ActivityType::SixGraphSheet, "SixGraphSheet", "six-graph-sheet",
         "Create Graphing Worksheet (6 Quadrant Graphs per page)", ""},
        {ActivityType::Statistics, "Statistics", "statistics", "Create Worksheet", "Statistics Worksheet"},
        {ActivityType::FunctionTables, "FunctionTables", "function-tables", "Filling a Function Table",
         "Function Tables Worksheet"},
        {ActivityType::SimplifyingFunctions, "SimplifyingFunctions", "simplifying-functions",
         "Simplifying Functions", "Simplifying Functions Worksheet"},
        {ActivityType::GraphingPoints, "GraphingPoints", "graphing-points", "Graphing Points",
         "Graphing Coordinate Pairs Worksheet"},
        {ActivityType::ReadingGraphedPoints, "ReadingGraphedPoints", "reading-graphed-points",
         "Reading Graphed Points", "Reading Graphed Points Worksheet"},
        {ActivityType::GraphingLinearFunctions, "GraphingLinearFunctions", "graphing-linear-functions",
         "Graphing Linear Functions", "Graphing Linear Functions Worksheet"},
        {ActivityType::SlopeAndIntercepts, "SlopeAndIntercepts", "slope-and-intercepts",
         "Finding Slope and Intercepts", "Finding Slope and Intercepts"},
        {ActivityType::PracticeSheet, "PracticeSheet", "practice-sheet", "Equations Practice Sheet",
         "Solving Equations Practice"},
        {ActivityType::MultipleChoiceQuiz, "MultipleChoiceQuiz", "multiple-choice-quiz",
         "Equations Quiz: Multiple Choice", "Equations Multiple-Choice Quiz"},
        {ActivityType::MatchingQuiz, "MatchingQuiz", "matching-quiz", "Equations Quiz: Matching",
         "Equations Matching Quiz"},
        {ActivityType::FillInQuiz, "FillInQuiz", "fill-in-quiz", "Equations Quiz: Fill-In w/ Solve Space",
         "Equations Quiz"},
        {ActivityType::PictureGraphs, "PictureGraphs", "picture-graphs", "Fun Picture-Graphing Worksheets",
         "Graphing Pictures Worksheet"},
        {ActivityType::RiddleWorksheet, "RiddleWorksheet", "riddle-worksheet", "Equations Riddle Worksheet",
         "Equations Riddle Worksheet"},
        {ActivityType::OpenedFile, "OpenedFile", "opened-file", "Open Saved Worksheet", ""},
    };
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

QString defaultHeading(ActivityCode code)
{
    const ActivityInfo *info = findActivity(code);
    return info ? QString::fromLatin1(info->defaultHeading) : QString();
}

bool hasAnswerKey(ActivityCode code)
{
    static const ActivityCode withoutKey[] = {ActivityType::PictureGraphs};
    for (ActivityCode none : withoutKey) {
        if (code == none)
            return false;
    }
    return ActivityType::isGenerated(code);
}
