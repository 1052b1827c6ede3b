#include "functionstepscheck.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <tuple>

using KeyAlgebra::Fraction;
using KeyAlgebra::Linear;
using KeyAlgebra::LinearEquation;

namespace AnswerKeyCheck::FunctionSteps {

namespace {

const Linear justX{Fraction(1), Fraction(0), Fraction(0)};
const Linear justY{Fraction(0), Fraction(1), Fraction(0)};

// Written as the key writes it, with no brackets round a lone negative number.
QString text(const LinearEquation &equation)
{
    return KeyAlgebra::toText(equation.left) + QStringLiteral(" = ") + KeyAlgebra::toText(equation.right);
}

// The same equation, either way round.
bool sameEquation(const LinearEquation &a, const LinearEquation &b)
{
    return (a.left == b.left && a.right == b.right) || (a.left == b.right && a.right == b.left);
}

// `equation` turned round where the key wrote its sides the other way: a side of the same terms
// (x, y, number) as the other's. Faults then show the equation as the key would have written it.
LinearEquation turnedAs(const LinearEquation &equation, const LinearEquation &written)
{
    const auto terms = [](const Linear &side) {
        return std::tuple(side.x.isZero(), side.y.isZero(), side.constant.isZero());
    };
    const bool turned =
        terms(written.left) == terms(equation.right) && terms(written.left) != terms(equation.left);
    return turned ? LinearEquation{equation.right, equation.left} : equation;
}

// The same solutions: one difference of the sides a multiple (not 0) of the other.
bool equivalent(const LinearEquation &a, const LinearEquation &b)
{
    const Linear p = a.difference();
    const Linear q = b.difference();
    if (!p.isValid() || !q.isValid())
        return false;
    std::optional<Fraction> factor;
    for (const auto &[from, to] :
         {std::pair{p.x, q.x}, std::pair{p.y, q.y}, std::pair{p.constant, q.constant}}) {
        if (!from.isZero()) {
            factor = to / from;
            break;
        }
    }
    if (!factor || !factor->isValid() || factor->isZero())
        return false;
    return p * *factor == q;
}

// Which part of the work a line belongs to: solving for y, or one of the intercepts.
enum class Part
{
    Solving,
    XIntercept,
    YIntercept
};

// Whether an equation has the solutions of the problem's part: its line, its x-intercept (y = 0),
// its y-intercept (x = 0).
bool keepsSolutions(Part part, const LinearEquation &equation, const KeyAlgebra::SlopeIntercept &line)
{
    switch (part) {
    case Part::Solving: {
        const std::optional<KeyAlgebra::SlopeIntercept> read = KeyAlgebra::solveForY(equation);
        return read && read->slope == line.slope && read->intercept == line.intercept;
    }
    case Part::XIntercept: {
        const std::optional<Fraction> x = KeyAlgebra::solveForX(equation);
        const std::optional<Fraction> should = line.xIntercept();
        return x && should && *x == *should;
    }
    case Part::YIntercept: {
        const Linear d = equation.difference();
        return d.isValid() && d.x.isZero() && !d.y.isZero() && -d.constant / d.y == line.intercept;
    }
    }
    return false;
}

// The value of `unknown` where the equation reads "unknown = value" either way round.
std::optional<Fraction> solvedValue(const LinearEquation &equation, const Linear &unknown)
{
    if (equation.left == unknown && equation.right.isConstant())
        return equation.right.constant;
    if (equation.right == unknown && equation.left.isConstant())
        return equation.left.constant;
    return std::nullopt;
}

// The coefficient of x where the equation reads "y = ..." (either way round) with no y beyond.
std::optional<Fraction> slopeOfSolved(const LinearEquation &equation)
{
    if (equation.left == justY && equation.right.y.isZero())
        return equation.right.x;
    if (equation.right == justY && equation.left.y.isZero())
        return equation.left.x;
    return std::nullopt;
}

LinearEquation withZero(const LinearEquation &equation, bool yToZero)
{
    const auto zeroed = [&](const Linear &side) {
        return yToZero ? Linear{side.x, Fraction(0), side.constant}
                       : Linear{Fraction(0), side.y, side.constant};
    };
    return {zeroed(equation.left), zeroed(equation.right)};
}

struct Line
{
    std::optional<LinearEquation> equation;
    QString text;
};

// The line to go on from: as written, or what it should have been where it is at fault.
std::optional<Line> basis(const Line &written, const std::optional<Line> &should)
{
    if (should && should->equation)
        return should;
    if (written.equation)
        return written;
    return std::nullopt;
}

struct Label
{
    const char *label;
    const char *name;
    const char *reason;
};

constexpr Label labels[] = {
    {"Slope", "slope", "the slope is the coefficient of x"},
    {"X-Intercept", "x-intercept", "x when y = 0"},
    {"Y-Intercept", "y-intercept", "y when x = 0"},
};

} // namespace

std::optional<Move> readReason(QStringView reason)
{
    if (reason == QLatin1String("set y = 0"))
        return Move{Move::Kind::SetYToZero, {}};
    if (reason == QLatin1String("set x = 0"))
        return Move{Move::Kind::SetXToZero, {}};
    if (const std::optional<WorkedSteps::Move> algebra = WorkedSteps::readReason(reason))
        return Move{Move::Kind::Algebra, *algebra};
    // The equations' words with a term in y.
    static const QRegularExpression add(QStringLiteral("^add (-?[0-9]*y) to both sides$"));
    static const QRegularExpression subtract(QStringLiteral("^subtract (-?[0-9]*y) from both sides$"));
    for (const auto &[pattern, kind] : {std::pair{&add, WorkedSteps::Move::Kind::Add},
                                        std::pair{&subtract, WorkedSteps::Move::Kind::Subtract}}) {
        const QRegularExpressionMatch match = pattern->match(reason);
        if (!match.hasMatch())
            continue;
        const std::optional<Linear> term = KeyAlgebra::readExpression(match.captured(1));
        if (!term || !term->isValid())
            return std::nullopt;
        Move move;
        move.algebra.kind = kind;
        move.algebra.term = *term;
        return move;
    }
    return std::nullopt;
}

std::optional<ExerciseLine> readExerciseLine(QStringView line)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(Slope|X-Intercept|Y-Intercept):[ \\t]+(\\S+)(?:[ \\t]+(\\S.*?))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return ExerciseLine{match.captured(1), match.captured(2), match.captured(3)};
}

QString exerciseReason(const QString &label)
{
    for (const Label &known : labels) {
        if (label == QLatin1String(known.label))
            return QLatin1String(known.reason);
    }
    return QString();
}

BlockResult checkBlock(QStringView problem, QStringView firstLine, const QStringList &stepLines,
                       const KeyAlgebra::SlopeIntercept &line, Ending ending)
{
    BlockResult result;
    result.steps = int(stepLines.size());

    // As in the equations' blocks, a step is held to the line before it as written or, where that
    // one is at fault, to what it should have been: one wrong line is one fault.
    Line previous{KeyAlgebra::readEquation(firstLine), firstLine.trimmed().toString()};
    std::optional<Line> previousShould;
    bool lastLineAtFault = false;
    if (previous.text.simplified() != problem.toString().simplified()) {
        result.faults << QStringLiteral("the first line %1 is not the problem %2")
                             .arg(previous.text, problem.trimmed().toString());
        previousShould = Line{KeyAlgebra::readEquation(problem), problem.trimmed().toString()};
        lastLineAtFault = true;
    }
    // The last line of the solving, which the intercepts start from and the slope is read from;
    // and the last line of each intercept's work.
    Line solved = previous;
    std::optional<Line> solvedShould = previousShould;
    Part part = Part::Solving;
    std::optional<Line> xWork, yWork;

    for (int index = 0; index < stepLines.size(); ++index) {
        const qsizetype faultsBefore = result.faults.size();
        const auto countFault = qScopeGuard([&] {
            if (result.faults.size() > faultsBefore)
                ++result.faultySteps;
        });
        const QString step = QStringLiteral("step %1: ").arg(index + 1);

        if (ending == Ending::Exercises) {
            if (const std::optional<ExerciseLine> answer = readExerciseLine(stepLines.at(index))) {
                lastLineAtFault = false;
                const Label *known = nullptr;
                for (const Label &l : labels) {
                    if (answer->label == QLatin1String(l.label))
                        known = &l;
                }
                const QString name = QLatin1String(known->name);
                if (result.exercises.count(answer->label))
                    result.repeated << answer->label;
                result.exercises[answer->label] = answer->value;
                const QString given = answer->label + QLatin1Char(' ') + answer->value;
                if (answer->reason.isEmpty()) {
                    result.faults << step + QStringLiteral("%1 has no reason").arg(given);
                    continue;
                }
                if (answer->reason != QLatin1String(known->reason)) {
                    result.faults << step + QStringLiteral("\"%1\" is not how the %2 is read")
                                                .arg(answer->reason, name);
                    continue;
                }
                const std::optional<Fraction> value = KeyAlgebra::readNumber(answer->value);
                if (!value) {
                    result.faults << step + QStringLiteral("%1 is not a number").arg(answer->value);
                    continue;
                }
                // Where the value is read: the solved form, or the last line of its intercept's work.
                const bool slope = answer->label == QLatin1String("Slope");
                const bool xIntercept = answer->label == QLatin1String("X-Intercept");
                const std::optional<Line> source =
                    slope ? basis(solved, solvedShould) : (xIntercept ? xWork : yWork);
                if (!source) {
                    result.faults << step + (slope ? QStringLiteral("the slope is read from no equation")
                                                   : QStringLiteral("no line sets %1 = 0 before the %2")
                                                         .arg(xIntercept ? QStringLiteral("y")
                                                                         : QStringLiteral("x"),
                                                              name));
                    continue;
                }
                const std::optional<Fraction> read =
                    slope ? slopeOfSolved(*source->equation)
                          : solvedValue(*source->equation, xIntercept ? justX : justY);
                if (!read) {
                    result.faults << step + QStringLiteral("%1 is not solved for %2")
                                                .arg(source->text, slope || !xIntercept
                                                                       ? QStringLiteral("y")
                                                                       : QStringLiteral("x"));
                    continue;
                }
                if (*read != *value)
                    result.faults << step +
                                         QStringLiteral("%1 does not agree with %2").arg(given, source->text);
                continue;
            }
        }

        const std::optional<WorkedSteps::StepLine> stepLine = WorkedSteps::readStepLine(stepLines.at(index));
        const std::optional<Move> move = stepLine ? readReason(stepLine->reason) : std::nullopt;
        const QString written = stepLine ? stepLine->equation : stepLines.at(index).trimmed();
        const std::optional<LinearEquation> equation = KeyAlgebra::readEquation(written);
        const bool setsZero = move && move->kind != Move::Kind::Algebra;
        // The lines the step may start from: as written, then what that should have been.
        QList<Line> bases;
        for (const std::optional<Line> &base :
             {std::optional<Line>(setsZero ? solved : previous), setsZero ? solvedShould : previousShould}) {
            if (base && base->equation)
                bases << *base;
        }
        if (setsZero) {
            // The part of the work is what the line holds, or else what its reason says: a wrong
            // substitution is one fault, not also one for each line of the work after it.
            const Linear d = equation ? equation->difference() : Linear{};
            if (equation && d.y.isZero() && !d.x.isZero())
                part = Part::XIntercept;
            else if (equation && d.x.isZero() && !d.y.isZero())
                part = Part::YIntercept;
            else
                part = move->kind == Move::Kind::SetYToZero ? Part::XIntercept : Part::YIntercept;
        }
        previous = Line{equation, written};
        previousShould.reset();
        lastLineAtFault = true;

        enum class Verdict
        {
            Follows,
            FormMissing,
            NotByMove,
            ValuesDiffer
        };
        struct Judged
        {
            Verdict verdict;
            LinearEquation expected;
            QString from;
        };
        // What the move makes of a line it may start from, against what the key wrote.
        const auto judge = [&](const Line &from) -> std::optional<Judged> {
            const std::optional<LinearEquation> expected =
                move->kind == Move::Kind::Algebra
                    ? WorkedSteps::expectedAfter(move->algebra, *from.equation)
                    : std::optional(withZero(*from.equation, move->kind == Move::Kind::SetYToZero));
            if (!expected)
                return std::nullopt;
            Verdict verdict = Verdict::ValuesDiffer;
            if (sameEquation(*expected, *equation)) {
                const bool keepsValues = move->kind == Move::Kind::Algebra &&
                                         (move->algebra.kind == WorkedSteps::Move::Kind::Distribute ||
                                          move->algebra.kind == WorkedSteps::Move::Kind::Combine);
                verdict = keepsValues && !WorkedSteps::formChangedAsNamed(move->algebra, from.text, written)
                              ? Verdict::FormMissing
                              : Verdict::Follows;
            } else if (equivalent(*expected, *equation)) {
                // The same line, yet not by this move: another move, or more than one.
                verdict = Verdict::NotByMove;
            }
            return Judged{verdict, turnedAs(*expected, *equation), from.text};
        };
        const auto remember = [&] {
            if (part == Part::Solving) {
                solved = previous;
                solvedShould = previousShould;
            } else {
                (part == Part::XIntercept ? xWork : yWork) = basis(previous, previousShould);
            }
        };

        if (!equation) {
            result.faults << step + QStringLiteral("%1 is not an equation").arg(written);
            if (move && !bases.isEmpty()) {
                const std::optional<LinearEquation> should =
                    move->kind == Move::Kind::Algebra
                        ? WorkedSteps::expectedAfter(move->algebra, *bases.first().equation)
                        : std::optional(
                              withZero(*bases.first().equation, move->kind == Move::Kind::SetYToZero));
                if (should)
                    previousShould = Line{should, text(*should)};
            }
            remember();
            continue;
        }
        std::optional<Judged> judged;
        if (stepLine && move) {
            for (const Line &base : bases) {
                const std::optional<Judged> candidate = judge(base);
                if (!judged || (candidate && candidate->verdict == Verdict::Follows))
                    judged = candidate;
                if (judged && judged->verdict == Verdict::Follows)
                    break;
            }
        }
        if (!stepLine) {
            result.faults << step + QStringLiteral("%1 has no reason").arg(written);
        } else if (!move) {
            result.faults << step + QStringLiteral("\"%1\" is not a move").arg(stepLine->reason);
        } else if (!judged) {
            // Nothing to hold it to: it keeps at least the solutions of its part.
            if (keepsSolutions(part, *equation, line))
                lastLineAtFault = false;
            else
                result.faults
                    << step + QStringLiteral("%1 does not keep the solutions of the problem").arg(written);
        } else {
            switch (judged->verdict) {
            case Verdict::Follows:
                lastLineAtFault = false;
                break;
            case Verdict::FormMissing:
            case Verdict::NotByMove:
                result.faults << step + QStringLiteral("%1 does not follow from %2 by %3")
                                            .arg(written, judged->from, stepLine->reason);
                previousShould = Line{judged->expected, text(judged->expected)};
                break;
            case Verdict::ValuesDiffer:
                result.faults << step + QStringLiteral("%1 gives %2, not %3")
                                            .arg(stepLine->reason, text(judged->expected), written);
                previousShould = Line{judged->expected, text(judged->expected)};
                break;
            }
        }
        remember();
    }

    if (ending == Ending::SolvedForY && !lastLineAtFault) {
        const LinearEquation answer{justY, Linear{line.slope, Fraction(0), line.intercept}};
        const bool gives =
            previous.equation && previous.equation->left == justY && previous.equation->right == answer.right;
        if (!gives) {
            const QString where =
                stepLines.isEmpty() ? QString() : QStringLiteral("step %1: ").arg(stepLines.size());
            result.faults << where + QStringLiteral("the last line %1 does not give the answer %2")
                                         .arg(previous.text, text(answer));
            if (!stepLines.isEmpty())
                ++result.faultySteps;
        }
    }
    return result;
}

} // namespace AnswerKeyCheck::FunctionSteps
