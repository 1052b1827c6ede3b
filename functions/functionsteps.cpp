#include "functionsteps.h"

#include "activitysettings.h"
#include "linearfunction.h"
#include "slopeandintercepts.h"

namespace FunctionSteps {

namespace {

using Op = LinearFunction::Operator;

enum class Kind
{
    X,
    Y,
    Number
};

struct Term
{
    Kind kind;
    qint64 value;
};

// A side's terms in the order the sheet wrote them; a term moved onto a side that has none of
// its kind goes at the end.
using Side = QList<Term>;

struct Equation
{
    Side left;
    Side right;
};

qint64 signOf(int op)
{
    return op == Op::Minus ? -1 : 1;
}

qint64 magnitude(qint64 value)
{
    return value < 0 ? -value : value;
}

// "7x", "x", "-x", "-7y", "12".
QString termText(Kind kind, qint64 value)
{
    if (kind == Kind::Number)
        return QString::number(value);
    const QChar letter = kind == Kind::X ? QLatin1Char('x') : QLatin1Char('y');
    if (value == 1)
        return QString(letter);
    if (value == -1)
        return QLatin1Char('-') + letter;
    return QString::number(value) + letter;
}

// As the sheets write a side: the first term with its own sign, the others joined by " + " or
// " - ", no 0 terms; a side with nothing left is "0".
QString sideText(const Side &side)
{
    QString text;
    for (const Term &term : side) {
        if (term.value == 0)
            continue;
        if (text.isEmpty())
            text = termText(term.kind, term.value);
        else
            text += (term.value < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
                    termText(term.kind, magnitude(term.value));
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The reason for taking a term from both sides: subtracting it, or adding its opposite.
QString takenFromBoth(Kind kind, qint64 value)
{
    const QString term = termText(kind, magnitude(value));
    return value < 0 ? QStringLiteral("add ") + term + QStringLiteral(" to both sides")
                     : QStringLiteral("subtract ") + term + QStringLiteral(" from both sides");
}

QString equationText(const Equation &equation)
{
    return sideText(equation.left) + QStringLiteral(" = ") + sideText(equation.right);
}

qint64 valueOf(const Side &side, Kind kind)
{
    for (const Term &term : side) {
        if (term.kind == kind)
            return term.value;
    }
    return 0;
}

void addTo(Side &side, Kind kind, qint64 value)
{
    for (Term &term : side) {
        if (term.kind == kind) {
            term.value += value;
            return;
        }
    }
    side.append(Term{kind, value});
}

// The equation as the worksheet prints it, bracketed values as they stand in the brackets (the
// record keeps them so), read by the same rules as the solved form of the generator.
Equation printed(const LinearFunction &f)
{
    Equation e;
    const qint64 x = f.xCoefficient;
    const qint64 y = f.yCoefficient;
    if (f.yOnLeft()) {
        if (f.xPosition == 1)
            e.left = {{Kind::X, x}, {Kind::Y, signOf(f.leftOperator) * y}};
        else
            e.left = {{Kind::Y, y}, {Kind::X, signOf(f.leftOperator) * x}};
        e.right = {{Kind::Number, f.rightConstant}};
        return e;
    }
    if (f.xPosition == 1) {
        e.left = {{Kind::X, x}};
        if (f.hasLeftConstant)
            e.left.append(Term{Kind::Number, signOf(f.leftOperator) * f.leftConstant});
    } else {
        e.left = {{Kind::Number, f.leftConstant}, {Kind::X, signOf(f.leftOperator) * x}};
    }
    if (f.yPosition == 3) {
        e.right = {{Kind::Y, y}};
        if (f.hasRightConstant)
            e.right.append(Term{Kind::Number, signOf(f.rightOperator) * f.rightConstant});
    } else {
        e.right = {{Kind::Number, f.rightConstant}, {Kind::Y, signOf(f.rightOperator) * y}};
    }
    return e;
}

class StepWriter
{
public:
    explicit StepWriter(const Equation &equation) : m_equation(equation) {}

    void distribute(Side &side, qint64 multiplier)
    {
        for (Term &term : side)
            term.value *= multiplier;
        write(QStringLiteral("distribute ") + QString::number(multiplier));
    }

    // Takes a term of `kind` off `from` by subtracting it from both sides (adding it when it is
    // negative); it joins the other side's term of its kind, or stands last there.
    void moveOff(Side &from, Side &to, Kind kind)
    {
        const qint64 value = valueOf(from, kind);
        if (value == 0)
            return;
        addTo(from, kind, -value);
        addTo(to, kind, -value);
        write(takenFromBoth(kind, value));
    }

    void divide(qint64 divisor)
    {
        // Only the last line divides, and the caller writes that one in its own words; a remainder
        // would show nowhere.
        for (Side *side : {&m_equation.left, &m_equation.right}) {
            for (Term &term : *side)
                term.value /= divisor;
        }
        write(QStringLiteral("divide both sides by ") + QString::number(divisor));
    }

    void write(const QString &reason) { m_steps.append(WorkedStep{equationText(m_equation), reason}); }

    Equation &equation() { return m_equation; }
    QList<WorkedStep> &steps() { return m_steps; }

private:
    Equation m_equation;
    QList<WorkedStep> m_steps;
};

} // namespace

QList<WorkedStep> solvingForY(const LinearFunction &function, const QString &solved)
{
    StepWriter writer(printed(function));
    Equation &e = writer.equation();
    if (function.leftDistributed)
        writer.distribute(e.left, function.leftMultiplier);
    else if (function.rightDistributed)
        writer.distribute(e.right, function.rightMultiplier);

    // The generator writes one y-term; its side keeps it, and the rest goes to the other side.
    const bool yLeft = valueOf(e.left, Kind::Y) != 0;
    Side &ySide = yLeft ? e.left : e.right;
    Side &otherSide = yLeft ? e.right : e.left;
    writer.moveOff(ySide, otherSide, Kind::X);
    writer.moveOff(ySide, otherSide, Kind::Number);
    const qint64 yCoefficient = valueOf(ySide, Kind::Y);
    if (yCoefficient != 1 && yCoefficient != 0)
        writer.divide(yCoefficient);

    QList<WorkedStep> &steps = writer.steps();
    if (!steps.isEmpty())
        steps.last().equation = solved.trimmed();
    return steps;
}

QList<WorkedStep> simplifyingSteps(const LinearFunction &function, const QString &answer)
{
    return solvingForY(function, answer);
}

QList<WorkedStep> slopeAndInterceptSteps(const LinearFunction &function, const ActivitySettings &settings)
{
    const SlopeAndIntercepts values = computeSlopeAndIntercepts(function);
    const qint64 slope = values.slope.numerator;
    const qint64 intercept = values.yIntercept.numerator;
    const Side solvedSide{{Kind::X, slope}, {Kind::Number, intercept}};
    QList<WorkedStep> steps = solvingForY(function, QStringLiteral("y = ") + sideText(solvedSide));

    if (settings.findXIntercept && slope != 0) {
        steps.append(WorkedStep{QStringLiteral("0 = ") + sideText(solvedSide), QStringLiteral("set y = 0")});
        const QString solvedForX = QStringLiteral("x = ") + values.xIntercept->toString();
        // The number goes to the side that was y's; with x's coefficient 1 that is the last line.
        if (intercept != 0)
            steps.append(WorkedStep{slope == 1 ? solvedForX
                                               : QString::number(-intercept) + QStringLiteral(" = ") +
                                                     termText(Kind::X, slope),
                                    takenFromBoth(Kind::Number, intercept)});
        if (slope != 1)
            steps.append(
                WorkedStep{solvedForX, QStringLiteral("divide both sides by ") + QString::number(slope)});
    }
    if (settings.findYIntercept)
        steps.append(
            WorkedStep{QStringLiteral("y = ") + QString::number(intercept), QStringLiteral("set x = 0")});

    if (settings.findSlope)
        steps.append(WorkedStep{QStringLiteral("Slope:   ") + values.slope.toString(),
                                QStringLiteral("the slope is the coefficient of x")});
    if (settings.findXIntercept)
        steps.append(
            WorkedStep{QStringLiteral("X-Intercept:   ") +
                           (values.xIntercept ? values.xIntercept->toString() : QStringLiteral("none")),
                       QStringLiteral("x when y = 0")});
    if (settings.findYIntercept)
        steps.append(WorkedStep{QStringLiteral("Y-Intercept:   ") + values.yIntercept.toString(),
                                QStringLiteral("y when x = 0")});
    return steps;
}

} // namespace FunctionSteps
