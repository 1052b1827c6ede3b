#pragma once

#include "activitytype.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

struct ActivitySettings;
class RandomSource;

// An exact fraction, always reduced, with a positive denominator. Slopes and intercepts are
// compared and printed from these, never from floating point. The answer-key checker has its own
// exact fraction on purpose (KeyAlgebra::Fraction): sharing one would let a fault in it make a
// wrong key and then pass that key as right.
struct Rational
{
    qint64 numerator = 0;
    qint64 denominator = 1;

    static Rational of(qint64 numerator, qint64 denominator);

    bool isWhole() const { return denominator == 1; }
    bool operator==(const Rational &other) const
    {
        return numerator == other.numerator && denominator == other.denominator;
    }
    bool operator!=(const Rational &other) const { return !(*this == other); }
    // "3", "-8", "2/3", "-1/4".
    QString toString() const;
};

// One linear equation in x and y, stored exactly as it is written. Values a multiplier has been
// applied to are stored multiplied; the bracketed values of a distributed side are not.
struct LinearFunction
{
    enum Operator : int
    {
        None = 0,
        Minus = 1,
        Plus = 2
    };

    bool hasXCoefficient = true;
    // With y on the left: the x and y terms are joined by leftOperator.
    bool hasLeftConstant = false;
    bool hasYCoefficient = true;
    bool hasRightConstant = false;
    qint64 xCoefficient = 1; // 1 without a coefficient
    qint64 yCoefficient = 1;
    int xPosition = 1;        // 1: first term of the left side, 2: second
    int yPosition = 3;        // 1, 2: first or second on the left; 3, 4: first or second on the right
    qint64 leftConstant = 0;  // always 0 with y on the left
    qint64 rightConstant = 0; // the whole right side with y on the left
    int leftOperator = None;
    int rightOperator = None;
    bool rightDistributed = false;
    bool leftDistributed = false;
    qint64 rightMultiplier = 1;
    qint64 leftMultiplier = 1;

    bool yOnLeft() const { return yPosition <= 2; }
};

// y = slope * x + intercept.
struct SolvedFunction
{
    Rational slope;
    Rational intercept;
};

// The equation solved for y, exactly, from the record as written. Does not change it.
SolvedFunction solveForY(const LinearFunction &function);

// The equation as the worksheets print it, for example "3(6x - 9) = 21 + 6y". A text that ends
// with its y term or a lone constant ends with a space.
QString linearFunctionText(const LinearFunction &function);

// How often the search of one call drew: coefficient attempts (steps 6-8), constant draws, and
// forms started. For the benchmark; counting costs one addition per attempt.
struct LinearFunctionSearchCounts
{
    quint64 attempts = 0;
    quint64 constantDraws = 0;
    quint64 forms = 0;
};

namespace LinearFunctions {

// What the activities that use the generator ask of it.
struct ActivityRules
{
    // A function with y on the right gets a y side that is more than the bare y: a right
    // constant with adding and subtracting, else a y coefficient (simplifying functions).
    bool completesYSide;
    // Slope and intercept must be whole numbers (all but graphing, which can plot fractions).
    bool wholeSlopeAndIntercept;
    // The x-intercept must be whole too.
    bool wholeXIntercept;
    // The answer key's text of a function, made with it; nullptr where the caller writes its
    // own answers.
    QString (*answerWriter)(const LinearFunction &function, const ActivitySettings &settings);
    // The key gives y for each x of a table (function tables), and the x-intercept (slope and
    // intercepts): numbers a difficulty's promises cover too.
    bool tableAnswers = false;
    bool xInterceptAnswers = false;
};

// The rules of each activity that makes linear functions; each passes its own.
extern const ActivityRules functionTableRules;
extern const ActivityRules simplifyingRules;
extern const ActivityRules linearGraphRules;
extern const ActivityRules slopeRules;
// The rules of any other caller: whole slope and intercept, nothing more.
extern const ActivityRules plainRules;

// Whether the settings admit an acceptable function at all. Simplifying functions with
// multiplying and dividing alone need an x coefficient at least twice a y coefficient, which a
// range with maxValue < 2 x minValue cannot give; limits the wizard never lets through (a
// maximum below 1 or the minimum, above a million, no room for a multiplier) are refused too.
bool settingsAdmitFunctions(const ActivitySettings &settings, const ActivityRules &rules);

// What a sheet's difficulty cannot have, checked before anything is drawn: the first promise the
// settings cannot keep for `problems` functions, in the teacher's words (naming, for a cap too
// small, the smallest that works); empty when all can be kept. A short trial draws a few
// functions under the promises with a fixed seed; a search that needs more than its bound there
// is refused here rather than left to run.
QString difficultyRefusal(const ActivitySettings &settings, const ActivityRules &rules, int problems);
// The settings' number of problems, as the sheets count them.
int problemCountOf(const ActivitySettings &settings);
// What such a sheet still cannot promise: with positive slopes and intercepts an x-intercept is
// at or left of 0. Empty when nothing.
QString difficultyCaveat(const ActivitySettings &settings, const ActivityRules &rules);

bool skillsAvoidUnitSlopes(const ActivitySettings &settings);

// The difficulty page's rules of an activity whose problems are functions made under `Rules`.
template<const ActivityRules &Rules> DifficultyRules difficultyRules()
{
    DifficultyRules difficulty;
    difficulty.refusal = [](const ActivitySettings &settings) {
        return difficultyRefusal(settings, Rules, problemCountOf(settings));
    };
    difficulty.caveat = [](const ActivitySettings &settings) { return difficultyCaveat(settings, Rules); };
    difficulty.avoidsUnits = skillsAvoidUnitSlopes;
    return difficulty;
}

namespace Text {
inline const char *const needsCoefficients =
    "With only Add and Subtract every function has a slope of 1 or -1. To leave out slopes of 0, 1 and "
    "-1, choose Multiply/Divide too.";
inline const char *const noAcceptableFunction = "Unable to generate acceptable functions with the limits "
                                                "provided. Please choose a greater Min/Max range...";
} // namespace Text

} // namespace LinearFunctions

// One function as generateLinearFunction made it.
struct GeneratedFunction
{
    LinearFunction function;
    QString problemText; // as the worksheet writes it
    QString answerText;  // the rules' answer writer's text; empty where the rules have none
};

// Makes one new random function under the caller's rules from settings' range and skills.
// Returns nothing, drawing nothing, when settingsAdmitFunctions() is false. Nothing of an
// earlier function is used.
//
// Under a difficulty (settings.difficulty.shapesProblems()) the draws keep within the digit cap,
// no coefficient is made negative and no operator a minus where no negative number may stand,
// and a function is taken only when every promise holds of it; the search then has a bound and
// returns nothing when it runs out (difficultyRefusal() refuses such settings first).
std::optional<GeneratedFunction> generateLinearFunction(RandomSource &random,
                                                        const ActivitySettings &settings,
                                                        const LinearFunctions::ActivityRules &rules,
                                                        LinearFunctionSearchCounts *counts = nullptr);

// The functions of one sheet, one after another: as generateLinearFunction makes them, and no two
// alike where the difficulty asks for that (a repeat is drawn again, a bounded number of times).
class SheetFunctions
{
public:
    // A repeat is drawn again up to `redraws` times.
    SheetFunctions(RandomSource &random, const ActivitySettings &settings,
                   const LinearFunctions::ActivityRules &rules, int redraws = 256);

    // Nothing when no acceptable function was found: the settings admit none, or a difficulty's
    // search ran out (refused() then says why).
    std::optional<GeneratedFunction> next();
    // Why the sheet cannot be made: the difficulty's refusal, before anything is drawn.
    QString refused() const;

private:
    RandomSource &m_random;
    const ActivitySettings &m_settings;
    const LinearFunctions::ActivityRules &m_rules;
    int m_redraws;
    QStringList m_texts;
};
