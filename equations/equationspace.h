#pragma once

#include "difficulty.h"
#include "makeequation.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

struct ActivitySettings;
class RandomSource;

// The equations a sheet may hold under its difficulty: the skills' shapes, with every number the
// sheet and its key print (the worked steps' products included) within the digit cap, no
// negative number where the teacher wants none, no coefficient of 0, 1 or -1 where asked.
//
// Each equation is drawn straight from the allowed values, never by drawing freely and throwing
// away what breaks a promise: a value's range is cut to what still leaves room for the smallest
// values of the ones drawn after it, so every draw succeeds and a tight cap costs nothing. The
// order in which x, its coefficient and the multiplier are drawn is itself drawn, so that no one
// of them always gets the room the others leave.
class EquationSpace
{
public:
    // `forChoices`: the solutions leave room for three different wrong choices on either side
    // within the sheet's limits (the multiple-choice quiz's common mistakes).
    EquationSpace(const ActivitySettings &settings, bool forChoices);

    // Whether any equation is allowed at all.
    bool isEmpty() const { return m_shapes.empty(); }
    // The largest magnitude the answers keep below to leave room for three wrong choices above
    // them: the cap, and never above the maximum.
    qint64 choiceLimit() const { return m_choiceLimit; }
    // The digit cap's largest number, or a number far above any a sheet prints.
    qint64 cap() const { return m_cap; }
    bool positiveOnly() const { return m_positiveOnly; }

    GeneratedEquation draw(RandomSource &random) const;
    // The allowed equations in a fixed order, until `take` returns false.
    void forEach(const std::function<bool(const GeneratedEquation &)> &take) const;
    // One equation for each allowed solution, in a fixed order, until `take` returns false.
    void forEachSolution(const std::function<bool(const GeneratedEquation &)> &take) const;

    // How many different solutions, and how many different equations, the space holds, counted
    // up to `enough` (counting stops there).
    qint64 solutionCount(qint64 enough) const;
    qint64 equationCount(qint64 enough) const;

    // Whether the skills let every x-term carry a coefficient of its own (2 or more).
    static bool skillsGiveCoefficients(const ActivitySettings &settings);

private:
    // One way of writing the equation: which terms it has, their order and signs.
    struct Shape
    {
        bool usesCoefficient = false;
        bool usesConstant = false;
        bool usesDistributive = false;
        TermOrder leftOrder = TermOrder::TermFirst;
        TermOrder rightOrder = TermOrder::TermFirst;
        bool leftMinus = false;
        // The right-hand coefficient has the sign opposite the left one's.
        bool rightMinus = false;
        // Constant first with a minus, "b - a·x": the left coefficient is negative.
        bool negativeA = false;

        bool operator==(const Shape &other) const
        {
            return usesCoefficient == other.usesCoefficient && usesConstant == other.usesConstant &&
                   usesDistributive == other.usesDistributive && leftOrder == other.leftOrder &&
                   rightOrder == other.rightOrder && leftMinus == other.leftMinus &&
                   rightMinus == other.rightMinus && negativeA == other.negativeA;
        }
    };

    struct Values
    {
        qint64 x = 1; // magnitude of the solution
        qint64 a = 1; // magnitude of the left coefficient
        qint64 m = 1;
        qint64 b = 0;
        qint64 c = 0; // magnitude of the right coefficient
    };
    enum class Value
    {
        X,
        A,
        M,
        B,
        C,
    };

    bool fits(const Shape &shape, const Values &values) const;
    Values lowest(const Shape &shape) const;
    qint64 low(const Shape &shape, Value which) const;
    qint64 high(const Shape &shape, Value which, int sign, const Values &values) const;
    // The largest value of `which` in [low, high] that fits with the others as they are.
    qint64 largestFitting(const Shape &shape, Value which, int sign, Values values) const;
    GeneratedEquation equation(const Shape &shape, int sign, const Values &values) const;
    std::vector<int> signs() const;
    const Shape &drawShape(RandomSource &random) const;

    bool m_bothSides = false;
    qint64 m_maximum = 1;
    qint64 m_cap = 0;
    qint64 m_choiceLimit = 0;
    bool m_positiveOnly = false;
    bool m_noNegatives = false;
    bool m_noUnits = false;
    bool m_forChoices = false;
    bool m_coinShape = false; // no skill: a coin gives a constant or a coefficient
    bool m_addSubtract = false;
    std::vector<Shape> m_shapes; // those that fit, in a fixed order
};

// The equations of one sheet, one after another, under its difficulty: as MakeEquation draws them
// when nothing is asked; otherwise from the sheet's EquationSpace, no two alike where the teacher
// asks for that. A repeat is drawn again a few times, then the first unused equation in the
// space's order is taken, so a sheet the wizard let through always ends.
class SheetEquations
{
public:
    SheetEquations(RandomSource &random, const ActivitySettings &settings, bool forChoices = false);

    GeneratedEquation next();
    // The first of up to `tries` equations drawn that `preferred` takes, or the last of them;
    // repeats as next() treats them.
    GeneratedEquation next(const std::function<bool(const GeneratedEquation &)> &preferred, int tries);
    // An equation whose solution no earlier equation of the sheet has (matching, riddle).
    GeneratedEquation nextWithNewSolution();

    const EquationSpace *space() const { return m_drawn ? &m_space : nullptr; }

private:
    GeneratedEquation draw();
    GeneratedEquation remember(const GeneratedEquation &equation);
    // A drawn equation that is not `taken`: drawn again a few times, then the first in the space's
    // order (of its equations, or of one equation a solution).
    GeneratedEquation untaken(const std::function<bool(const GeneratedEquation &)> &taken, bool bySolution);

    RandomSource &m_random;
    const ActivitySettings &m_settings;
    EquationSpace m_space;
    bool m_drawn; // from the space (a difficulty is asked) or as MakeEquation draws
    bool m_noRepeats;
    QSet<QString> m_texts;
    QList<qint64> m_solutions;
};

namespace EquationDifficulty {

// Whether the settings' difficulty can be kept for a sheet of `problems` equations (each with a
// solution of its own where `distinctSolutions`): the first promise that cannot, in the words the
// teacher is shown, naming the smallest cap that works where a cap is at fault; empty when all can.
QString refusal(const ActivitySettings &settings, int problems, bool distinctSolutions, bool forChoices);

namespace Text {
inline const char *const needsCoefficients =
    "Every equation with only Add and Subtract has x on its own, a coefficient of 1. To leave out "
    "coefficients of 0, 1 and -1, choose Multiply/Divide too, or variables on both sides.";
} // namespace Text

} // namespace EquationDifficulty
