#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

struct ActivitySettings;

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
bool isPrintedMaterial(ActivityCode code);
// Codes 5-17 are generated into a worksheet and answer key.
bool isGenerated(ActivityCode code);
// The equation activities: the minimum is fixed at 2 and the skills page asks about
// variables on both sides.
bool isEquationActivity(ActivityCode code);
} // namespace ActivityType

// The pages of the activity wizard.
enum class WizardPage
{
    ChooseMinMax,
    ChoosePatLen,
    GetFunctionTable,
    ChooseSkill,
    ChooseHowMany,
    GetGraphSize,
    ChooseSlopes,
    ChoosePicGraph,
    RiddleOption1,
    ChooseHeading,
    GetBlanks,
    ChooseDifficulty,
};

// Where a page's backward button (or Escape) leads when it leaves the wizard.
enum class WizardExit
{
    MainMenu,
    StatisticsMenu,
    GraphPaperMenu
};

// The menus group the activities by family; the family also decides what the shared pages ask.
enum class ActivityFamily
{
    None,            // no activity chosen yet
    GraphPaper,      // printed straight to paper, no worksheet document
    Statistics,      // started from the statistics menu
    Equations,       // minimum fixed at 2, variables on both sides asked
    LinearFunctions, // function tables, simplifying, slope and intercepts
    Graphing,        // worksheets of graphs; their values page counts coordinate pairs
    SavedWorksheet,  // a worksheet opened from disk
};

// What the answer key holds.
enum class AnswerKeyKind
{
    Text,
    Graphs, // pictures of graphs, drawn in a second pass after the worksheet
    None,   // the worksheet has no answer key
};

// Whether anything on the worksheet is drawn at random. A worksheet made of fixed material (a
// picture graph's points come from its file) is the same for every version number.
enum class RandomDraws
{
    Some,
    None,
};

// What the teacher counts on the how-many page.
enum class CountUnit
{
    Questions,
    Graphs,
};

// What the copies question counts for printed material: whole pages of paper, or worksheets
// (a sheet of graphs with the blanks above them).
enum class CopyUnit
{
    Worksheets,
    Pages,
};

// Where an activity's button stands on the main menu: its index among the menu's activity
// buttons, the column (0 left, 1 right) and the row (from 1). Activities chosen from another
// menu have none (index -1).
struct MenuSlot
{
    int index = -1;
    int column = 0;
    int row = 0;
};

// What an activity that visits the difficulty page (ChooseDifficulty) can promise of its
// problems, in its own terms.
struct DifficultyRules
{
    // Whether its wrong choices can come from common mistakes (a multiple-choice quiz).
    bool wrongChoices = false;
    // The first promise the settings cannot keep, in the words the teacher is shown; empty when
    // every one can.
    QString (*refusal)(const ActivitySettings &settings) = nullptr;
    // What a sheet keeping every promise still cannot promise, told before it is made; empty for
    // nothing.
    QString (*caveat)(const ActivitySettings &settings) = nullptr;
    // Whether the skills can keep every coefficient (or slope) away from 0, 1 and -1: a preset
    // asks for that only where they can.
    bool (*avoidsUnits)(const ActivitySettings &settings) = nullptr;
};

struct ActivityInfo
{
    ActivityCode code;
    const char *symbolicName;   // "PracticeSheet"
    const char *commandName;    // "practice-sheet", as typed on the command line
    const char *buttonCaption;  // the caption of the menu button that chooses it
    const char *defaultHeading; // empty where the activity has none
    ActivityFamily family;
    // The wizard pages it visits, first to last; empty for activities that start no wizard.
    std::vector<WizardPage> pages;
    AnswerKeyKind answerKey = AnswerKeyKind::Text;
    RandomDraws draws = RandomDraws::Some;

    // The how-many page: what is counted, what the page proposes (about one printed page),
    // and the most a worksheet holds with the message that says so (0: no limit).
    CountUnit countUnit = CountUnit::Questions;
    int defaultCount = 0;
    int countLimit = 0;
    const char *countLimitMessage = nullptr;

    // The minimum/maximum page: the proposed maximum; the least maximum the activity needs
    // beyond its family's rule, with its message (0: none); a maximum above which the
    // teacher is asked whether to go on (0: never asked).
    int defaultMaximum = 25;
    int leastMaximum = 0;
    const char *leastMaximumMessage = nullptr;
    int comfortableMaximum = 0;

    // The slope-and-intercepts page's exercises: multiplication alone makes both intercepts 0.
    bool hasInterceptExercises = false;

    // Whether its answer key can show each problem worked step by step (the settings'
    // showSteps). The steps draw nothing at random: the worksheet stays the same with them.
    bool workedSteps = false;

    // Whether its problems can be exported as a quiz's questions: answers a system can mark
    // (numbers, letters, words), never graphs or tables. Its generator then records them
    // (GenerationContext::questions).
    bool exportsQuestions = false;

    // The difficulty page's rules, for an activity whose pages include it.
    DifficultyRules difficulty = {};

    // The directions printed at the top of the worksheet, for the teacher's settings (nullptr:
    // none).
    QString (*directions)(const ActivitySettings &settings) = nullptr;
    MenuSlot menuSlot = {};
    CopyUnit copies = CopyUnit::Worksheets;
};

// Each activity library registers its activities' rows at start-up (see
// registerAllActivities()), beside their generators. Registering a code again replaces its row.
void registerActivity(const ActivityInfo &info);

// The whole catalogue, in code order: what has been registered.
const std::vector<ActivityInfo> &activityCatalogue();

// nullptr for a code outside the catalogue.
const ActivityInfo *findActivity(ActivityCode code);
// Accepts the command name ("matching-quiz") or the code as digits ("14").
const ActivityInfo *findActivity(const QString &nameOrCode);

QString defaultHeading(ActivityCode code);

// The row of the code, or an empty row (no pages, no family traits) for codes outside the
// catalogue, so callers can read traits without checking for nullptr first.
const ActivityInfo &activityInfo(ActivityCode code);
// Whether the activity's worksheet comes with an answer key.
bool hasAnswerKey(ActivityCode code);
// Whether another version number makes another worksheet of the activity.
bool drawsAtRandom(ActivityCode code);
