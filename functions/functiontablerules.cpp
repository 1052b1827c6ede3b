/*
 * Chooses the X values a function table asks for and writes its answer key line. The row count
 * picks a fixed X list, and the settings may replace it with values from 0 up; the answer writer
 * walks that list and evaluates the function solved for y at each X.
 */
#include "functiontablerules.h"

#include "activitysettings.h"
#include "linearfunction.h"
#include "wizarddefaults.h"

#include <algorithm>

namespace FunctionTables {

QList<int> xValues(int rows)
{
    switch (std::clamp(rows, WizardDefaults::fewestTableRows, WizardDefaults::mostTableRows)) {
    case 2:
        return {-2, 2};
    case 3:
        return {-1, 0, 1};
    case 4:
        return {-1, 0, 1, 2};
    case 5:
        return {-2, -1, 0, 1, 2};
    case 6:
        return {-2, -1, 0, 1, 2, 3};
    default:
        return {-3, -2, -1, 0, 1, 2, 3};
    }
}

QList<int> xValues(const ActivitySettings &settings)
{
    QList<int> values = xValues(settings.tableRows);
    // The list keeps its length but becomes 0, 1, 2, and so on: five rows give 0 to 4.
    if (settings.difficulty.shapesProblems() &&
        settings.difficulty.negatives == Difficulty::Negatives::None) {
        for (qsizetype k = 0; k < values.size(); ++k)
            values[k] = int(k);
    }
    return values;
}

QString writeFunctionTableAnswers(const LinearFunction &function, const ActivitySettings &settings)
{
    const SolvedFunction solved = solveForY(function);
    const Rational &m = solved.slope;
    const Rational &b = solved.intercept;
    QString text;
    // Each Y is m·x + b over the common denominator, reduced by Rational::of: m = 3/2, b = 1/2 and
    // x = 1 give (6 + 2)/4 = 2.
    for (const int x : xValues(settings)) {
        // Whole for this activity's functions; exact all the same, so a fraction would show as one.
        const Rational y = Rational::of(m.numerator * x * b.denominator + b.numerator * m.denominator,
                                        m.denominator * b.denominator);
        text += QStringLiteral("X= ") + QString::number(x) + QStringLiteral(", Y= ") + y.toString() +
                QStringLiteral("    |    ");
    }
    return text;
}

} // namespace FunctionTables
