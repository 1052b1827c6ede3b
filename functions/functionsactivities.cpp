/*
 * Describes the two linear-function activities, simplifying functions and finding slope and
 * intercepts, as ActivityInfo rows, and registers each row, then registers a generator for each
 * activity type. Each row is built positionally, then given its directions, a menu slot, worked
 * steps and difficulty rules taken from its LinearFunctions rule table before registerActivity
 * receives it.
 */
#include "functionsactivities.h"

#include "generation.h"
#include "linearfunction.h"
#include "simplifyingfunctions.h"
#include "slopeandintercepts.h"

namespace {

using P = WizardPage;
using F = ActivityFamily;
using K = AnswerKeyKind;
using U = CountUnit;
using D = RandomDraws;

// Columns as in the equations' rows (equationsactivities.cpp).
// clang-format off
void registerRows()
{
    ActivityInfo simplifying{ActivityType::SimplifyingFunctions, "SimplifyingFunctions", "simplifying-functions",
        "Simplifying Functions", "Simplifying Functions Worksheet",
        F::LinearFunctions, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseDifficulty,
                             P::ChooseHeading, P::GetBlanks},
        K::Text, D::Some, U::Questions, 18};
    // The directions ignore the settings, so every sheet of this activity carries the same
    // sentence.
    simplifying.directions = [](const ActivitySettings &) {
        return QStringLiteral("Simplify each equation below for the variable Y.");
    };
    simplifying.menuSlot = {4, 0, 6};
    simplifying.workedSteps = true;
    // The simplifyingRules table completes y's side and asks for a whole slope and intercept, and
    // these difficulty rules follow from it.
    simplifying.difficulty = LinearFunctions::difficultyRules<LinearFunctions::simplifyingRules>();
    registerActivity(simplifying);

    ActivityInfo slope{ActivityType::SlopeAndIntercepts, "SlopeAndIntercepts", "slope-and-intercepts",
        "Finding Slope and Intercepts", "Finding Slope and Intercepts",
        F::LinearFunctions, {P::ChooseSlopes, P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany,
                             P::ChooseDifficulty, P::ChooseHeading, P::GetBlanks},
        K::Text, D::Some, U::Questions, 10, 0, nullptr, 25, 0, nullptr, 0, true};
    slope.directions = [](const ActivitySettings &) {
        return QStringLiteral("Find the slope and/or the requested intercepts for each equation below.");
    };
    slope.menuSlot = {9, 1, 4};
    slope.workedSteps = true;
    // slopeRules also asks for a whole x-intercept and x-intercept answers, which the difficulty
    // checks then hold to any digit cap.
    slope.difficulty = LinearFunctions::difficultyRules<LinearFunctions::slopeRules>();
    registerActivity(slope);
}
// clang-format on

} // namespace

void registerFunctionsActivities()
{
    registerRows();
    Generation::registerGenerator(ActivityType::SimplifyingFunctions, generateSimplifyingFunctions);
    Generation::registerGenerator(ActivityType::SlopeAndIntercepts, generateSlopeAndIntercepts);
}
