#pragma once

#include "activitytype.h"

#include <QString>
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

namespace Text {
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
std::optional<GeneratedFunction> generateLinearFunction(RandomSource &random,
                                                        const ActivitySettings &settings,
                                                        const LinearFunctions::ActivityRules &rules,
                                                        LinearFunctionSearchCounts *counts = nullptr);
