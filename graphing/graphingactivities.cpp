/*
 * Registers the graphing activities. registerRows fills an ActivityInfo for each one (type,
 * identifiers, menu and worksheet titles, family, wizard pages, answer-key kind and random draws,
 * plus counts for some), sets directions, menu slot, copy unit and difficulty rules where an
 * activity needs them, and registers it. registerGraphingActivities runs registerRows first and
 * then attaches generators to five of the types. The four graph-paper types get no generator here.
 */
#include "graphingactivities.h"

#include "activitysettings.h"
#include "functiontablesheet.h"
#include "generation.h"
#include "graphingwords.h"
#include "linearfunction.h"
#include "lineargraphs.h"
#include "picturegraphs.h"
#include "pointsworksheets.h"

namespace {

using P = WizardPage;
using F = ActivityFamily;
using K = AnswerKeyKind;
using U = CountUnit;
using D = RandomDraws;

// Shared by the graphing-points and reading-points activities, so both walk the same wizard pages
// in the same order.
const std::vector<WizardPage> graphPointPages = {P::GetGraphSize, P::ChoosePatLen, P::ChooseHowMany,
                                                 P::ChooseHeading, P::GetBlanks};

// Columns as in the equations' rows (equationsactivities.cpp).
// clang-format off
void registerRows()
{
    // Graph paper is printed straight from its pages: no worksheet, so no directions. The full
    // pages are counted in pages, the sheets of graphs in worksheets.
    ActivityInfo fullPage{ActivityType::FullPageGraphPaper, "FullPageGraphPaper", "graph-paper",
        "Create Full-Page Graph Paper", "",
        F::GraphPaper, {P::GetGraphSize}, K::None, D::None};
    // The two full-page papers have copy unit Pages; the four- and six-graph sheets leave it unset
    // here.
    fullPage.copies = CopyUnit::Pages;
    registerActivity(fullPage);
    ActivityInfo quadrant{ActivityType::QuadrantGraphPaper, "QuadrantGraphPaper", "quadrant-paper",
        "Create Full-Page Graph Paper with Quadrants", "",
        F::GraphPaper, {P::GetGraphSize}, K::None, D::None};
    quadrant.copies = CopyUnit::Pages;
    registerActivity(quadrant);
    registerActivity({ActivityType::FourGraphSheet, "FourGraphSheet", "four-graph-sheet",
        "Create Graphing Worksheet (4 Quadrant Graphs per page)", "",
        F::GraphPaper, {P::GetGraphSize, P::GetBlanks}, K::None, D::None});
    registerActivity({ActivityType::SixGraphSheet, "SixGraphSheet", "six-graph-sheet",
        "Create Graphing Worksheet (6 Quadrant Graphs per page)", "",
        F::GraphPaper, {P::GetGraphSize, P::GetBlanks}, K::None, D::None});

    // Function tables are a function activity, but their worksheet is built around the table
    // picture drawn here.
    ActivityInfo tables{ActivityType::FunctionTables, "FunctionTables", "function-tables",
        "Filling a Function Table", "Function Tables Worksheet",
        F::LinearFunctions, {P::ChooseMinMax, P::GetFunctionTable, P::ChooseSkill, P::ChooseHowMany,
                             P::ChooseDifficulty, P::ChooseHeading, P::GetBlanks},
        K::Text, D::Some, U::Questions, 9};
    // The directions are chosen from provideXValues, the same setting that decides whether the
    // table picture shows X values. This keeps the text in step with the printed tables.
    tables.directions = [](const ActivitySettings &settings) {
        return settings.provideXValues
                   ? QStringLiteral("Using the X values in each table below, find the corresponding Y value "
                                    "using the listed function. Complete the tables with the correct Y values.")
                   : QStringLiteral("Fill in each function table below with appropriate X and Y values for "
                                    "each function.");
    };
    tables.menuSlot = {5, 0, 7};
    // Uses the same functionTableRules that the function-tables generator passes to
    // difficultyRefusal and SheetFunctions, so the activity's difficulty rules and the generator's
    // checks come from one rule set.
    tables.difficulty = LinearFunctions::difficultyRules<LinearFunctions::functionTableRules>();
    registerActivity(tables);

    // The points activity has a graph answer key (K::Graphs), while the reading activity below,
    // with the same pages and limits, has a text key.
    ActivityInfo points{ActivityType::GraphingPoints, "GraphingPoints", "graphing-points",
        "Graphing Points", "Graphing Coordinate Pairs Worksheet",
        F::Graphing, graphPointPages,
        K::Graphs, D::Some, U::Graphs, 4, 4, GraphingWords::graphLimit};
    // The settings are ignored, so every sheet of this activity gets the same directions.
    points.directions = [](const ActivitySettings &) {
        return QStringLiteral("Mark the given points on each coordinate graph below.");
    };
    points.menuSlot = {7, 1, 2};
    registerActivity(points);

    ActivityInfo reading{ActivityType::ReadingGraphedPoints, "ReadingGraphedPoints", "reading-graphed-points",
        "Reading Graphed Points", "Reading Graphed Points Worksheet",
        F::Graphing, graphPointPages,
        K::Text, D::Some, U::Graphs, 4, 4, GraphingWords::graphLimit};
    reading.directions = [](const ActivitySettings &) {
        return QStringLiteral(
            "Read the points on each graph below and write their coordinates in the space provided.");
    };
    reading.menuSlot = {6, 1, 1};
    registerActivity(reading);

    // Larger values make lines run off the small graphs of this worksheet.
    ActivityInfo lines{ActivityType::GraphingLinearFunctions, "GraphingLinearFunctions", "graphing-linear-functions",
        "Graphing Linear Functions", "Graphing Linear Functions Worksheet",
        F::Graphing, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseDifficulty, P::GetGraphSize,
                      P::ChooseHeading, P::GetBlanks},
        K::Graphs, D::Some, U::Graphs, 4, 4, GraphingWords::graphLimit, 10, 0, nullptr, 10};
    lines.directions = [](const ActivitySettings &) {
        return QStringLiteral("Graph each equation on the graph space provided.");
    };
    lines.menuSlot = {8, 1, 3};
    // Built from linearGraphRules, the rule set of the linear-graphs activity, rather than the
    // function-table rules used above.
    lines.difficulty = LinearFunctions::difficultyRules<LinearFunctions::linearGraphRules>();
    registerActivity(lines);

    ActivityInfo pictures{ActivityType::PictureGraphs, "PictureGraphs", "picture-graphs",
        "Fun Picture-Graphing Worksheets", "Graphing Pictures Worksheet",
        F::Graphing, {P::ChoosePicGraph, P::ChooseHeading, P::GetBlanks},
        K::None, D::None};
    // Picture graphs have no answer key and no random draws, but still print directions.
    pictures.directions = [](const ActivitySettings &) {
        return QStringLiteral("Graph each shape in the graph space below to uncover the hidden pictures.");
    };
    pictures.menuSlot = {10, 1, 5};
    registerActivity(pictures);
}
// clang-format on

} // namespace

// Graph paper and the other activities without a generator here are registered as rows only.
void registerGraphingActivities()
{
    registerRows();
    Generation::registerGenerator(ActivityType::GraphingPoints, &PointsWorksheets::generateGraphingPoints);
    Generation::registerGenerator(ActivityType::ReadingGraphedPoints,
                                  &PointsWorksheets::generateReadingPoints);
    Generation::registerGenerator(ActivityType::PictureGraphs, &PictureGraphs::generatePictureGraphs);
    // Function tables are registered from the graphing side because their generator lives in
    // FunctionTablesWorksheet, next to the table picture.
    Generation::registerGenerator(ActivityType::FunctionTables,
                                  &FunctionTablesWorksheet::generateFunctionTables);
    Generation::registerGenerator(ActivityType::GraphingLinearFunctions, &LinearGraphs::generateLinearGraphs);
}
