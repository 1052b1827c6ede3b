#include "workedsteps.h"

#include "makeequation.h"

namespace {

// One side of an equation once it is multiplied out: x·coefficient + constant, its two terms in
// the order the worksheet printed them.
struct Side
{
    qint64 x = 0;
    qint64 constant = 0;
    TermOrder order = TermOrder::TermFirst;

    bool isSolved() const { return x == 1 && constant == 0; }
    bool isNumber() const { return x == 0; }
};

// "7x", "x", "-x", "-7x".
QString xTerm(qint64 coefficient)
{
    if (coefficient == 1)
        return QStringLiteral("x");
    if (coefficient == -1)
        return QStringLiteral("-x");
    return QString::number(coefficient) + QLatin1Char('x');
}

// The sheet's own rules: terms joined by " + " or " - ", no 0 terms, a lone negative number on the
// right of "=" in parentheses ("= (-15)") but not on the left.
QString sideText(const Side &side, bool rightOfEquals)
{
    if (side.isNumber()) {
        const QString number = QString::number(side.constant);
        return rightOfEquals && side.constant < 0 ? QLatin1Char('(') + number + QLatin1Char(')') : number;
    }
    if (side.constant == 0)
        return xTerm(side.x);
    if (side.order == TermOrder::TermFirst) {
        const qint64 magnitude = side.constant < 0 ? -side.constant : side.constant;
        return xTerm(side.x) + (side.constant < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
               QString::number(magnitude);
    }
    return QString::number(side.constant) + (side.x < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
           xTerm(side.x < 0 ? -side.x : side.x);
}

class StepWriter
{
public:
    StepWriter(const Side &left, const Side &right) : m_left(left), m_right(right) {}

    QList<WorkedStep> solve(qint64 multiplier)
    {
        if (multiplier != 1)
            write(QStringLiteral("distribute ") + QString::number(multiplier));
        // Each side holds at most one x-term and one number, so there are never like terms to
        // combine.

        if (m_left.x == m_right.x)
            return m_steps; // no one solution to reach; MakeEquation never makes such an equation
        const bool xOnLeft = m_right.isNumber() || (!m_left.isNumber() && m_left.x > m_right.x);
        Side &xSide = xOnLeft ? m_left : m_right;
        Side &numberSide = xOnLeft ? m_right : m_left;

        if (!numberSide.isNumber())
            takeFromBoth(numberSide.x, 0);
        if (xSide.constant != 0)
            takeFromBoth(0, xSide.constant);
        if (xSide.x != 1) {
            const qint64 divisor = xSide.x;
            xSide.x = 1;
            numberSide.constant /= divisor; // whole: the equation was made from its solution
            write(QStringLiteral("divide both sides by ") + QString::number(divisor));
        }
        return m_steps;
    }

private:
    // Subtracts x·xPart + constantPart from both sides (adds it when negative); one of the two
    // parts is 0.
    void takeFromBoth(qint64 xPart, qint64 constantPart)
    {
        const qint64 value = xPart != 0 ? xPart : constantPart;
        const qint64 magnitude = value < 0 ? -value : value;
        const QString term = xPart != 0 ? xTerm(magnitude) : QString::number(magnitude);
        for (Side *side : {&m_left, &m_right}) {
            side->x -= xPart;
            side->constant -= constantPart;
        }
        write(value < 0 ? QStringLiteral("add ") + term + QStringLiteral(" to both sides")
                        : QStringLiteral("subtract ") + term + QStringLiteral(" from both sides"));
    }

    void write(const QString &reason) { m_steps.append(WorkedStep{equationText(), reason}); }

    // The solved equation gives the answer as the key writes it, "x = -5": the parentheses of a
    // lone negative number are for the equations on the way there.
    QString equationText() const
    {
        if (m_left.isSolved() && m_right.isNumber())
            return QStringLiteral("x = ") + QString::number(m_right.constant);
        if (m_right.isSolved() && m_left.isNumber())
            return QString::number(m_left.constant) + QStringLiteral(" = x");
        return sideText(m_left, false) + QStringLiteral(" = ") + sideText(m_right, true);
    }

    Side m_left;
    Side m_right;
    QList<WorkedStep> m_steps;
};

} // namespace

QList<WorkedStep> workedSteps(const GeneratedEquation &equation)
{
    const EquationTerms &t = equation.terms;
    const qint64 m = t.multiplier;
    // Constant first, the minus of "b - A·x" is already A's sign; term first, it is b's.
    const qint64 b = t.leftOrder == TermOrder::TermFirst && t.leftMinus ? -t.leftConstant : t.leftConstant;
    const Side left{m * (t.leftCoefficient + t.rightCoefficient), t.usesConstant ? m * b : 0, t.leftOrder};
    const Side right{equation.variablesBothSides ? m * t.rightCoefficient : 0, t.rightConstant, t.rightOrder};
    return StepWriter(left, right).solve(t.usesDistributive ? m : 1);
}
