/*
 * Rebuilds a LinearFunction record from a printed equation such as "3(6x - 9) = 21 + 6y". The text
 * is split at " = ", and a whole-side "N(...)" is taken as that side's multiplier. Finding the y
 * term then sets the positions of the x and y terms, their coefficients, and where each constant
 * and operator sits. rulesOf maps an activity type to its static rule set.
 */
#pragma once

// Fixed cases of the function tests are written as texts; this turns such a text back into the
// record it stands for. Tests check that the record prints as the same text again, which keeps
// this reader honest.

#include "activitysettings.h"
#include "linearfunction.h"

#include <QRegularExpression>
#include <QStringList>

// The rules the activity of these settings gives the generator (any other: the plain rules).
inline const LinearFunctions::ActivityRules &rulesOf(const ActivitySettings &settings)
{
    switch (settings.activityType) {
    case ActivityType::FunctionTables:
        return LinearFunctions::functionTableRules;
    case ActivityType::SimplifyingFunctions:
        return LinearFunctions::simplifyingRules;
    case ActivityType::GraphingLinearFunctions:
        return LinearFunctions::linearGraphRules;
    case ActivityType::SlopeAndIntercepts:
        return LinearFunctions::slopeRules;
    default:
        return LinearFunctions::plainRules;
    }
}

inline LinearFunction recordFromText(const QString &text)
{
    LinearFunction f;
    // Both flags start false, and the coefficient lambda sets each one only when a number is
    // written before the letter.
    f.hasXCoefficient = f.hasYCoefficient = false;
    const QStringList sides = text.trimmed().split(QStringLiteral(" = "));
    // Tokens alternate as term, operator, term once the side is split on single spaces: "3(6x -
    // 9)" gives multiplier 3 and the tokens "6x", "-", "9".
    auto unwrap = [](QString side, bool &distributed, qint64 &multiplier) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+)\\((.*)\\)$")).match(side);
        distributed = m.hasMatch();
        if (distributed) {
            multiplier = m.captured(1).toLongLong();
            side = m.captured(2);
        }
        return side.split(QLatin1Char(' '));
    };
    auto op = [](const QString &token) {
        return token == QLatin1String("-") ? int(LinearFunction::Minus) : int(LinearFunction::Plus);
    };
    auto coefficient = [](const QString &token, bool &has) {
        // A token longer than its letter carries a coefficient: "6x" gives 6 with has true, while
        // "x" gives 1 with has false.
        has = token.size() > 1;
        return has ? token.chopped(1).toLongLong() : qint64(1);
    };
    const QStringList left = unwrap(sides.at(0), f.leftDistributed, f.leftMultiplier);
    const QStringList right = unwrap(sides.at(1), f.rightDistributed, f.rightMultiplier);
    // With y on the left, the right side is read as a single constant, and the x and y terms take
    // positions 1 and 2.
    const int yLeft = left.indexOf(QRegularExpression(QStringLiteral(".*y")));
    if (yLeft >= 0) {
        // For "x - 4y = 8", yLeft is 2, so xIndex is 0, giving xPosition 1 and yPosition 2.
        const int xIndex = yLeft == 0 ? 2 : 0;
        f.yPosition = yLeft == 0 ? 1 : 2;
        f.xPosition = xIndex == 0 ? 1 : 2;
        f.yCoefficient = coefficient(left.at(yLeft), f.hasYCoefficient);
        f.xCoefficient = coefficient(left.at(xIndex), f.hasXCoefficient);
        f.hasLeftConstant = true;
        f.leftOperator = op(left.at(1));
        f.rightConstant = right.at(0).toLongLong();
        return f;
    }
    const int xIndex = left.indexOf(QRegularExpression(QStringLiteral(".*x")));
    f.xPosition = xIndex == 0 ? 1 : 2;
    f.xCoefficient = coefficient(left.at(xIndex), f.hasXCoefficient);
    // A three-token side is term, operator, constant, and the constant is whichever end does not
    // hold x.
    if (left.size() == 3) {
        f.hasLeftConstant = true;
        f.leftOperator = op(left.at(1));
        f.leftConstant = left.at(xIndex == 0 ? 2 : 0).toLongLong();
    }
    const int yIndex = right.indexOf(QRegularExpression(QStringLiteral(".*y")));
    // A y term on the right takes position 3 or 4, after the left side's positions 1 and 2.
    f.yPosition = yIndex == 0 ? 3 : 4;
    f.yCoefficient = coefficient(right.at(yIndex), f.hasYCoefficient);
    if (right.size() == 3) {
        f.hasRightConstant = true;
        f.rightOperator = op(right.at(1));
        f.rightConstant = right.at(yIndex == 0 ? 2 : 0).toLongLong();
    }
    return f;
}
