/*
 * Registers the five equation activities (practice sheet, multiple-choice, matching and fill-in
 * quizzes, riddle worksheet) as ActivityInfo rows, then binds each type to its generator. Each row
 * carries its wizard pages, directions, menu slot and the rules of its difficulty page. Every
 * refusal function hands off to EquationDifficulty::refusal. They differ in how many problems they
 * ask for and in the two flags. The third flag is set for the matching quiz and the riddle. The
 * fourth is set only for the multiple-choice quiz, and only when its wrong choices are common
 * mistakes.
 */
#include "equationsactivities.h"

#include "activitysettings.h"
#include "equationspace.h"
#include "equationwords.h"
#include "generation.h"
#include "matchingquiz.h"
#include "multiplechoice.h"
#include "practicesheet.h"
#include "riddleworksheet.h"

namespace {

using P = WizardPage;
using F = ActivityFamily;
using K = AnswerKeyKind;
using U = CountUnit;
using D = RandomDraws;

// The page order shared by four activities; the riddle has its own, which begins with
// RiddleOption1 and leaves out ChooseHowMany because the punchline sets the count.
const std::vector<WizardPage> equationPages = {P::ChooseMinMax,     P::ChooseSkill,   P::ChooseHowMany,
                                               P::ChooseDifficulty, P::ChooseHeading, P::GetBlanks};

// What the difficulty page asks of each sheet's equations: as many as the sheet has problems,
// each with a solution of its own where the sheet matches solutions to problems.
DifficultyRules equationDifficulty(QString (*refusal)(const ActivitySettings &), bool wrongChoices = false)
{
    DifficultyRules rules;
    // Only the multiple-choice quiz passes true here.
    rules.wrongChoices = wrongChoices;
    rules.refusal = refusal;
    rules.avoidsUnits = EquationSpace::skillsGiveCoefficients;
    return rules;
}

QString sheetRefusal(const ActivitySettings &settings)
{
    // As many equations as the sheet has problems, with neither flag set.
    return EquationDifficulty::refusal(settings, settings.problemCount, false, false);
}

QString choicesRefusal(const ActivitySettings &settings)
{
    // The last flag follows the teacher's setting, so common-mistake choices are checked for only
    // when they were asked for.
    return EquationDifficulty::refusal(settings, settings.problemCount, false,
                                       settings.difficulty.wrongChoices ==
                                           Difficulty::WrongChoices::CommonMistakes);
}

QString matchingRefusal(const ActivitySettings &settings)
{
    // The matching quiz pairs each problem with a solution, so this is the one sheet refusal with
    // the third flag set.
    return EquationDifficulty::refusal(settings, settings.problemCount, true, false);
}

QString riddleRefusal(const ActivitySettings &settings)
{
    // The count comes from the punchline, not from settings.problemCount: a punchline using the
    // letters A, B and C, some more than once, needs three equations.
    const int letters =
        int(RiddleWorksheet::distinctLetters(RiddleWorksheet::normalizedPunchline(settings.punchlineText))
                .size());
    return EquationDifficulty::refusal(settings, letters, true, false);
}

// Columns: code, symbolic name, command name, menu button caption, default heading, family,
// wizard pages, answer key, random draws, then the how-many page (unit, proposal, limit and its
// message) and the minimum/maximum page (proposed maximum, least maximum and its message, the
// maximum above which the teacher is asked). Left-out columns take the defaults of ActivityInfo.
// clang-format off
void registerRows()
{
    // The positional columns here are answer key Text, draws Some, unit Questions and a proposal
    // of 20 problems; the later columns keep ActivityInfo's defaults.
    ActivityInfo practice{ActivityType::PracticeSheet, "PracticeSheet", "practice-sheet",
        "Equations Practice Sheet", "Solving Equations Practice",
        F::Equations, equationPages,
        K::Text, D::Some, U::Questions, 20};
    practice.directions = [](const ActivitySettings &) {
        return QStringLiteral("Find the value of X in each equation below.");
    };
    practice.menuSlot = {0, 0, 1};
    // Only the practice sheet and the fill-in quiz turn on workedSteps.
    practice.workedSteps = true;
    practice.difficulty = equationDifficulty(sheetRefusal);
    // All five rows export their questions.
    practice.exportsQuestions = true;
    registerActivity(practice);

    // The multiple-choice and matching quizzes share their directions.
    const auto letterDirections = [](const ActivitySettings &) {
        return QStringLiteral(
            "Find the value of X for each equation below, then write the letter of the correct "
            "answer in the blank provided.");
    };
    ActivityInfo choice{ActivityType::MultipleChoiceQuiz, "MultipleChoiceQuiz", "multiple-choice-quiz",
        "Equations Quiz: Multiple Choice", "Equations Multiple-Choice Quiz",
        F::Equations, equationPages,
        K::Text, D::Some, U::Questions, 15};
    // The same lambda as the matching quiz, so the two quizzes always read alike.
    choice.directions = letterDirections;
    choice.menuSlot = {1, 0, 3};
    choice.difficulty = equationDifficulty(choicesRefusal, true);
    choice.exportsQuestions = true;
    registerActivity(choice);

    // After the proposal of 20 come the limit 26 with its message, a proposed maximum of 25, and a
    // least maximum of 20 with its message.
    ActivityInfo matching{ActivityType::MatchingQuiz, "MatchingQuiz", "matching-quiz",
        "Equations Quiz: Matching", "Equations Matching Quiz",
        F::Equations, equationPages,
        K::Text, D::Some, U::Questions, 20, 26, EquationWords::matchingLimit, 25, 20, EquationWords::matchingMax};
    matching.directions = letterDirections;
    matching.menuSlot = {2, 0, 4};
    matching.difficulty = equationDifficulty(matchingRefusal);
    matching.exportsQuestions = true;
    registerActivity(matching);

    ActivityInfo fillIn{ActivityType::FillInQuiz, "FillInQuiz", "fill-in-quiz",
        "Equations Quiz: Fill-In w/ Solve Space", "Equations Quiz",
        F::Equations, equationPages,
        K::Text, D::Some, U::Questions, 10};
    fillIn.directions = [](const ActivitySettings &) {
        return QStringLiteral(
            "Solve each equation below using the space provided. Show each step of the solve to "
            "get full credit.");
    };
    fillIn.menuSlot = {3, 0, 5};
    fillIn.workedSteps = true;
    fillIn.difficulty = equationDifficulty(sheetRefusal);
    fillIn.exportsQuestions = true;
    registerActivity(fillIn);

    // The riddle decides the number of problems: one per letter of its punchline.
    ActivityInfo riddle{ActivityType::RiddleWorksheet, "RiddleWorksheet", "riddle-worksheet",
        "Equations Riddle Worksheet", "Equations Riddle Worksheet",
        F::Equations, {P::RiddleOption1, P::ChooseMinMax, P::ChooseSkill, P::ChooseDifficulty, P::ChooseHeading,
         P::GetBlanks},
        K::Text, D::Some, U::Questions, 0, 0, nullptr, 25, 20, EquationWords::riddleMax};
    riddle.directions = [](const ActivitySettings &) {
        return QStringLiteral(
            "Solve each equation for the letters below. After you have solved an equation, use "
            "the answers to fill in the punchline to the riddle below. (The letters in each "
            "equation are in bold type.)");
    };
    riddle.menuSlot = {11, 0, 2};
    riddle.difficulty = equationDifficulty(riddleRefusal);
    riddle.exportsQuestions = true;
    registerActivity(riddle);
}
// clang-format on

} // namespace

void registerEquationsActivities()
{
    // The rows go in first; each generator is then keyed by the same ActivityType its row uses.
    registerRows();
    Generation::registerGenerator(ActivityType::PracticeSheet, generatePracticeSheet);
    Generation::registerGenerator(ActivityType::MultipleChoiceQuiz, generateMultipleChoiceQuiz);
    Generation::registerGenerator(ActivityType::MatchingQuiz, generateMatchingQuiz);
    Generation::registerGenerator(ActivityType::FillInQuiz, generateFillInQuiz);
    Generation::registerGenerator(ActivityType::RiddleWorksheet, generateRiddleWorksheet);
}
