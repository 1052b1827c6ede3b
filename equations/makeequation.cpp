#include "makeequation.h"

#include "activitysettings.h"
#include "randomsource.h"

#include <algorithm>
#include <cmath>

namespace {

// 1 or 2 with equal chance.
int coin(RandomSource &random)
{
    return random.drawInt(2, 1);
}

// The x-term where it leads its side: "7x ", "x ", "-x ", nothing for 0.
QString leadingXTerm(qint64 coefficient)
{
    if (coefficient == 0)
        return QString();
    if (coefficient == 1)
        return QStringLiteral("x ");
    if (coefficient == -1)
        return QStringLiteral("-x ");
    return QString::number(coefficient) + QStringLiteral("x ");
}

// The x-term at the very end of a right side, no trailing space: "x", "7x".
QString trailingXTerm(qint64 magnitude)
{
    return magnitude == 1 ? QStringLiteral("x") : QString::number(magnitude) + QLatin1Char('x');
}

// A lone number on the right: negative values are parenthesised so "= (-15)" reads clearly.
QString loneConstant(qint64 value)
{
    if (value >= 0)
        return QString::number(value);
    return QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
}

EquationTerms drawTerms(RandomSource &random, const ActivitySettings &settings)
{
    const ActivitySettings::Skills &skills = settings.skills;
    const bool bothSides = settings.variablesBothSides;
    // The wizard keeps M between 10 and 999. Other callers are held to 1 ... 10^6 so the
    // solution loop always ends and no product below overflows.
    double maxValue = std::floor(settings.maxValue);
    if (!(maxValue >= 1)) // also catches NaN
        maxValue = 1;
    maxValue = std::min(maxValue, 1e6);
    const qint64 m = static_cast<qint64>(maxValue);
    EquationTerms t;

    random.reseed();
    t.usesCoefficient = skills.multiplyDivide || bothSides;
    t.usesConstant = skills.addSubtract || skills.distributive;
    t.usesDistributive = skills.distributive;
    if (!skills.any()) {
        if (coin(random) == 1)
            t.usesConstant = true;
        else
            t.usesCoefficient = true;
    }
    t.leftOrder = TermOrder::TermFirst;
    if (skills.addSubtract && coin(random) == 2)
        t.leftOrder = TermOrder::ConstantFirst;

    random.reseed();
    do {
        t.solution = m - random.drawInt(2 * maxValue, 1);
    } while (t.solution == 0);

    t.leftCoefficient = t.usesCoefficient ? random.drawInt(maxValue, 2) : 1;

    if (bothSides) {
        t.rightOrder = coin(random) == 1 ? TermOrder::TermFirst : TermOrder::ConstantFirst;
        if (skills.addSubtract) {
            t.rightMinus = coin(random) == 1;
        } else {
            t.rightOrder = TermOrder::TermFirst;
            t.rightMinus = false;
        }
    }

    if (t.usesConstant) {
        t.leftConstant = random.drawInt(maxValue, 1);
        t.leftMinus = coin(random) == 1;
    }

    // b - a·x is kept as b + (-a)·x, so the right-hand coefficient below is drawn against
    // the negative a.
    if (t.usesConstant && t.leftOrder == TermOrder::ConstantFirst && t.leftMinus) {
        t.leftCoefficient = -t.leftCoefficient;
        t.leftMinus = false;
    }

    if (bothSides) {
        t.rightCoefficient = random.drawInt(double(t.leftCoefficient - 1), 1);
        if (t.rightMinus)
            t.rightCoefficient = -t.rightCoefficient;
    }

    if (t.usesDistributive) {
        t.multiplier = maxValue > 10 ? random.drawInt(maxValue / 2, 2) : random.drawInt(maxValue, 2);
    }

    t.rightConstant = rightConstantOf(t);
    return t;
}

QString equationText(const EquationTerms &t, bool bothSides)
{
    const qint64 shownLeft = t.leftCoefficient + t.rightCoefficient; // A
    const qint64 shownRight = t.multiplier * t.rightCoefficient;     // C
    const qint64 k = t.rightConstant;
    QString text;

    if (t.usesDistributive)
        text += QString::number(t.multiplier) + QLatin1Char('(');

    if (t.leftOrder == TermOrder::TermFirst) {
        text += leadingXTerm(shownLeft);
        if (t.usesConstant) {
            text += t.leftMinus ? QStringLiteral("- ") : QStringLiteral("+ ");
            text += QString::number(t.leftConstant) + QLatin1Char(' ');
        }
    } else {
        text += QString::number(t.leftConstant) + QLatin1Char(' ');
        text += shownLeft < 0 ? QStringLiteral("- ") : QStringLiteral("+ ");
        const qint64 magnitude = shownLeft < 0 ? -shownLeft : shownLeft;
        // A shown coefficient of 0 stays visible here ("0x "): the constant already stands
        // before the operator, so dropping the term would leave "b + =".
        text += magnitude == 1 ? QStringLiteral("x ") : QString::number(magnitude) + QStringLiteral("x ");
    }

    if (t.usesDistributive) {
        text.chop(1);
        text += QStringLiteral(") ");
    }

    text += QStringLiteral("= ");

    if (!bothSides) {
        text += loneConstant(k);
    } else if (t.rightOrder == TermOrder::TermFirst) {
        if (shownRight != 0) {
            text += leadingXTerm(shownRight);
            if (k > 0)
                text += QStringLiteral("+ ") + QString::number(k);
            else if (k < 0)
                text += QStringLiteral("- ") + QString::number(-k);
        } else {
            text += loneConstant(k);
        }
    } else if (k != 0) {
        // A c of 0 leaves "K " with its trailing space; worksheets count that space when they
        // pad columns, so it is kept.
        text += QString::number(k) + QLatin1Char(' ');
        if (shownRight > 0)
            text += QStringLiteral("+ ") + trailingXTerm(shownRight);
        else if (shownRight < 0)
            text += QStringLiteral("- ") + trailingXTerm(-shownRight);
    } else if (shownRight == 1) {
        text += QStringLiteral("x");
    } else if (shownRight == -1) {
        text += QStringLiteral("(-x)");
    } else if (shownRight == 0) {
        text += QStringLiteral("0");
    } else {
        text += QString::number(shownRight) + QLatin1Char('x');
    }
    return text;
}

} // namespace

qint64 rightConstantOf(const EquationTerms &t)
{
    qint64 k = t.multiplier * t.leftCoefficient * t.solution;
    if (t.usesConstant) {
        if (t.leftOrder == TermOrder::TermFirst && t.leftMinus)
            k -= t.multiplier * t.leftConstant;
        else
            k += t.multiplier * t.leftConstant;
    }
    return k;
}

GeneratedEquation equationFromTerms(const EquationTerms &terms, bool variablesBothSides)
{
    GeneratedEquation equation;
    equation.problemText = equationText(terms, variablesBothSides);
    equation.answerText = QString::number(terms.solution);
    equation.solution = terms.solution;
    equation.terms = terms;
    equation.variablesBothSides = variablesBothSides;
    return equation;
}

GeneratedEquation MakeEquation(RandomSource &random, const ActivitySettings &settings)
{
    return equationFromTerms(drawTerms(random, settings), settings.variablesBothSides);
}
