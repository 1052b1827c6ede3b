/*
 * Tests the generator of worked steps, which turns a GeneratedEquation into lines that each hold
 * an equation and its reason. handWorked builds equations with equationFromTerms and compares the
 * workedSteps output with hand-written rows. checkOfStepsFindsFaults shows that this file's own
 * checker, blockFault, names each kind of bad step. everyStepChecks runs MakeEquation over many
 * settings and seeds and requires each block to pass blockFault and then the answer key's
 * checkBlock, called through keyCheckFaults. blockFault walks the steps in order and hands each
 * one, with the equation and text before it, to followMove, keeping the last move and whether x
 * was gathered so it can enforce the order of the Move enumerators.
 */
#include "activitysettings.h"
#include "keyalgebra.h"
#include "makeequation.h"
#include "randomsource.h"
#include "workedsteps.h"
#include "workedstepscheck.h"

#include <QRegularExpression>
#include <QtTest>
#include <optional>

using KeyAlgebra::Fraction;
using KeyAlgebra::Linear;
using KeyAlgebra::LinearEquation;

// Registers EquationTerms with Qt's meta-type system so it can be a column type in
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(EquationTerms)

namespace {

// The terms of m(a·x + b) = m·c·x + K, K made from x as the generator makes it. A negative b is
// written "- b" term first; constant first the sign between the terms is a's.
EquationTerms termsOf(qint64 m, qint64 a, qint64 b, TermOrder leftOrder, qint64 c, TermOrder rightOrder,
                      qint64 x)
{
    EquationTerms t;
    t.usesCoefficient = true;
    // With b zero there is no constant term, as in the "multiply only" row, where termsOf(1, 10,
    // 0, ...) gives "10x = (-50)".
    t.usesConstant = b != 0;
    t.usesDistributive = m != 1;
    t.leftOrder = leftOrder;
    t.rightOrder = rightOrder;
    t.leftMinus = b < 0;
    // The constant is kept as a magnitude with its sign in leftMinus, so b = -8 stores leftMinus
    // true and leftConstant 8.
    t.leftConstant = b < 0 ? -b : b;
    t.leftCoefficient = a;
    t.rightCoefficient = c;
    t.multiplier = m;
    t.solution = x;
    // K is m(a·x + b) at the solution: m 3, a 1, b 2, x 5 give 3 · 7 = 21, the right side of "3(x
    // + 2) = 21".
    t.rightConstant = m * (a * x + b);
    return t;
}

// Short names so the data rows below fit on a line.
constexpr TermOrder termFirst = TermOrder::TermFirst;
constexpr TermOrder constantFirst = TermOrder::ConstantFirst;

// Turns a string of skill letters into Skills: A sets addSubtract, M multiplyDivide and D
// distributive. Any other letter is ignored, and a flag whose letter is missing is set false, so
// "" clears all three.
ActivitySettings::Skills skillsFrom(const QString &letters)
{
    ActivitySettings::Skills skills;
    skills.addSubtract = letters.contains(QLatin1Char('A'));
    skills.multiplyDivide = letters.contains(QLatin1Char('M'));
    skills.distributive = letters.contains(QLatin1Char('D'));
    return skills;
}

// The moves in their fixed order; a block takes each at most once.
enum class Move
{
    // blockFault compares these by their int values and needs each move's value to exceed the one
    // before, so reordering the enumerators changes which step orders pass.
    Distribute,
    Combine,
    GatherX,
    GatherNumbers,
    Divide
};

// Checks one step against the one before it, reading both with the checker's own algebra: the
// solution is kept, and the sides are the previous sides moved as the reason says, with the
// numbers it names. Returns the move, or a fault in words.
std::optional<Move> followMove(const LinearEquation &before, const QString &beforeText,
                               const WorkedStep &step, const LinearEquation &after, QString *fault)
{
    // Static, so each pattern is built once; each is anchored at both ends, so the whole reason
    // must match, and the numbers may carry one leading minus.
    static const QRegularExpression distribute(QStringLiteral("^distribute (-?[0-9]+)$"));
    static const QRegularExpression add(QStringLiteral("^add (.+) to both sides$"));
    static const QRegularExpression subtract(QStringLiteral("^subtract (.+) from both sides$"));
    static const QRegularExpression divide(QStringLiteral("^divide both sides by (-?[0-9]+)$"));
    // Compares the parsed sides after the step with the ones the move predicts; on a mismatch it
    // writes a fault naming the previous line's text into *fault, which must point to a QString.
    const auto sameSides = [&](const Linear &left, const Linear &right) {
        if (after.left == left && after.right == right)
            return true;
        *fault = QStringLiteral("the sides do not follow from ") + beforeText;
        return false;
    };

    // The text before must begin with the named number and "(", so "distribute 3" needs "3(" at
    // its start. The parsed sides must not change, because distributing only rewrites the text:
    // "6x + 12 = 42" after "3(x + 2) = 21" keeps x = 5 but fails here.
    if (const auto match = distribute.match(step.reason); match.hasMatch()) {
        if (!beforeText.startsWith(match.captured(1) + QLatin1Char('('))) {
            *fault = QStringLiteral("nothing to distribute by ") + match.captured(1);
            return std::nullopt;
        }
        return sameSides(before.left, before.right) ? std::optional(Move::Distribute) : std::nullopt;
    }
    // Combining like terms, like distributing, must leave the parsed sides as they were.
    if (step.reason == QLatin1String("combine like terms"))
        return sameSides(before.left, before.right) ? std::optional(Move::Combine) : std::nullopt;
    // Adding and subtracting share this body; sign picks whether the term is added to both sides
    // or taken from them.
    for (const auto &[pattern, sign] : {std::pair(&add, 1), std::pair(&subtract, -1)}) {
        const auto match = pattern->match(step.reason);
        if (!match.hasMatch())
            continue;
        const std::optional<Linear> term = KeyAlgebra::readExpression(match.captured(1));
        // A term the sheet would write: "6", "3x", "x", never "-6", "0" or "1x".
        static const QRegularExpression plainTerm(QStringLiteral("^([1-9][0-9]*|x|[1-9][0-9]*x)$"));
        // The plain-term pattern also matches "1x", so that spelling is refused separately; a term
        // the algebra cannot read is refused as well.
        if (!term || !plainTerm.match(match.captured(1)).hasMatch() ||
            match.captured(1) == QLatin1String("1x")) {
            *fault = match.captured(1) + QStringLiteral(" is not a term to move");
            return std::nullopt;
        }
        // Subtracting 6 from the sides of 3x + 6 = 21, for example, predicts the sides 3x and 15,
        // which the parsed "3x = 15" must equal.
        const Linear moved = sign > 0 ? before.left + *term : before.left - *term;
        const Linear movedRight = sign > 0 ? before.right + *term : before.right - *term;
        if (!sameSides(moved, movedRight))
            return std::nullopt;
        // A constant term gathers numbers and any term with x gathers x; the two sit at different
        // places in the fixed order.
        return term->isConstant() ? Move::GatherNumbers : Move::GatherX;
    }
    if (const auto match = divide.match(step.reason); match.hasMatch()) {
        // QString::toLongLong gives 0 when the number does not fit in qint64, so such a divisor
        // falls into the check below.
        const qint64 divisor = match.captured(1).toLongLong();
        // Dividing by 1 is never a written step: a coefficient of 1 ends without one, as in the
        // "coefficient 1: no division" row.
        if (divisor == 0 || divisor == 1) {
            *fault = QStringLiteral("a division by ") + match.captured(1);
            return std::nullopt;
        }
        // Dividing is checked as multiplying both sides by the fraction 1/divisor.
        const Fraction by = Fraction::of(1, divisor);
        return sameSides(before.left * by, before.right * by) ? std::optional(Move::Divide) : std::nullopt;
    }
    *fault = QStringLiteral("\"%1\" is not a move").arg(step.reason);
    return std::nullopt;
}

// Every fault of one block, empty when each step checks.
QString blockFault(const GeneratedEquation &equation, const QList<WorkedStep> &steps)
{
    // The problem itself must parse and solve to the equation's solution; otherwise no step is
    // checked.
    const std::optional<LinearEquation> problem = KeyAlgebra::readEquation(equation.problemText);
    if (!problem || KeyAlgebra::solveForX(*problem) != std::optional<Fraction>(equation.solution))
        return QStringLiteral("the problem does not read");
    if (steps.isEmpty())
        return QStringLiteral("no steps");
    // Written as the sheet writes: single spaces, no 0 or 1 coefficient, no sign after an
    // operator, a lone negative number parenthesised on the right only, nothing around the line.
    static const QRegularExpression unwritten(
        QStringLiteral("  |^ | $|(^|[^0-9])[01]x|[-+] -|^\\(|\\(-?[0-9]*x\\)|\\t"));
    // A bare negative number at the end of the right side is allowed only on the last line, where
    // "x = -7" is written; earlier lines write "(-624)".
    static const QRegularExpression bareNegativeRight(QStringLiteral("= -[0-9]+$"));
    const QString answer = QString::number(equation.solution);
    LinearEquation before = *problem;
    QString beforeText = equation.problemText;
    // -1 lies below every Move value, so any first move passes the order check.
    int lastMove = -1;
    // Set once a GatherX step is seen; it decides whether a negative divisor is a fault.
    bool movedX = false;
    for (int i = 0; i < steps.size(); ++i) {
        const WorkedStep &step = steps.at(i);
        // Each fault begins with this prefix, e.g. "step 1 (3x - 6 = 21 / distribute 3): ".
        const QString where =
            QStringLiteral("step %1 (%2 / %3): ").arg(i + 1).arg(step.equation, step.reason);
        const bool last = i == steps.size() - 1;
        // Layout is checked before parsing, so a badly written line is reported as such even when
        // its algebra is right.
        if (step.equation.contains(unwritten) || (!last && step.equation.contains(bareNegativeRight)))
            return where + QStringLiteral("not written as the sheet writes");
        const std::optional<LinearEquation> after = KeyAlgebra::readEquation(step.equation);
        if (!after)
            return where + QStringLiteral("not an equation");
        // The solution is checked before the move, so a sign slip reports "the solution changed"
        // rather than a sides mismatch.
        if (KeyAlgebra::solveForX(*after) != std::optional<Fraction>(equation.solution))
            return where + QStringLiteral("the solution changed");
        QString fault;
        const std::optional<Move> move = followMove(before, beforeText, step, *after, &fault);
        if (!move)
            return where + fault;
        // Requiring a strictly larger value keeps the order and allows each move at most once:
        // GatherNumbers after GatherX passes, GatherX after GatherNumbers fails.
        if (int(*move) <= lastMove)
            return where + QStringLiteral("out of the fixed order of moves");
        // x gathered on the side of the larger coefficient leaves a positive one.
        if (*move == Move::Divide && movedX && step.reason.contains(QLatin1Char('-')))
            return where + QStringLiteral("x was gathered on the side of the smaller coefficient");
        movedX = movedX || *move == Move::GatherX;
        lastMove = int(*move);
        // The parsed equation and its text both carry forward; followMove needs the text for the
        // distribute check and for its fault messages.
        before = *after;
        beforeText = step.equation;
    }
    // steps was found not empty above, so constLast is valid; the last line may put x on either
    // side, as "x = 5" or "5 = x".
    const QString lastLine = steps.constLast().equation;
    if (lastLine != QStringLiteral("x = ") + answer && lastLine != answer + QStringLiteral(" = x"))
        return QStringLiteral("the last line %1 does not give x = %2").arg(lastLine, answer);
    return QString();
}

// What the answer-key check of a worked block says of the steps, laid out as the key lays them
// out (the equation, a tab, the reason); empty when it finds nothing wrong.
QString keyCheckFaults(const GeneratedEquation &equation, const QList<WorkedStep> &steps)
{
    // Each line takes the key's layout: five spaces of indent, the equation, a tab, then the
    // reason.
    QStringList lines;
    for (const WorkedStep &step : steps)
        lines << QStringLiteral("     ") + step.equation + QLatin1Char('\t') + step.reason;
    // The problem text goes in as both the sheet's problem and the block's first line.
    const auto result = AnswerKeyCheck::WorkedSteps::checkBlock(
        equation.problemText, equation.problemText, lines, KeyAlgebra::Fraction(equation.solution));
    // A step count that differs from the number of steps given is reported on its own, ahead of
    // any faults, which are joined with "; ".
    if (result.steps != steps.size())
        return QStringLiteral("the check counted %1 steps of %2").arg(result.steps).arg(steps.size());
    return result.faults.join(QStringLiteral("; "));
}

} // namespace

// Each _data slot fills the rows that the slot of the same name reads with QFETCH.
class WorkedStepsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handWorked_data();
    void handWorked();
    void checkOfStepsFindsFaults_data();
    void checkOfStepsFindsFaults();
    void everyStepChecks();
};

void WorkedStepsTest::handWorked_data()
{
    // terms and bothSides go to equationFromTerms, and problem is the text it must write.
    QTest::addColumn<EquationTerms>("terms");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<QString>("problem");
    // Each step as the key's readable text writes it: equation, tab, reason.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("distribute, then numbers, then divide")
        << termsOf(3, 1, 2, termFirst, 0, termFirst, 5) << false << "3(x + 2) = 21"
        << QStringList{"3x + 6 = 21\tdistribute 3", "3x = 15\tsubtract 6 from both sides",
                       "x = 5\tdivide both sides by 3"};
    // The right side shows a negative number in parentheses, and the steps keep that form until
    // the last line.
    QTest::newRow("distribute with a minus, parenthesised right side")
        << termsOf(8, 10, -8, termFirst, 0, termFirst, -7) << false << "8(10x - 8) = (-624)"
        << QStringList{"80x - 64 = (-624)\tdistribute 8", "80x = (-560)\tadd 64 to both sides",
                       "x = -7\tdivide both sides by 80"};
    QTest::newRow("distribute, number first, negative coefficient")
        << termsOf(9, -4, 8, constantFirst, 0, termFirst, 2) << false << "9(8 - 4x) = 0"
        << QStringList{"72 - 36x = 0\tdistribute 9", "-36x = (-72)\tsubtract 72 from both sides",
                       "x = 2\tdivide both sides by -36"};
    QTest::newRow("number first, negative coefficient stays on its side")
        << termsOf(1, -4, 7, constantFirst, 0, termFirst, 4) << false << "7 - 4x = (-9)"
        << QStringList{"-4x = (-16)\tsubtract 7 from both sides", "x = 4\tdivide both sides by -4"};
    QTest::newRow("coefficient 1: no division")
        << termsOf(1, 1, -8, termFirst, 0, termFirst, -7) << false << "x - 8 = (-15)"
        << QStringList{"x = -7\tadd 8 to both sides"};
    QTest::newRow("coefficient -1 divided by -1")
        << termsOf(1, -1, 6, constantFirst, 0, termFirst, 1) << false << "6 - x = 5"
        << QStringList{"-x = (-1)\tsubtract 6 from both sides", "x = 1\tdivide both sides by -1"};
    QTest::newRow("multiply only") << termsOf(1, 10, 0, termFirst, 0, termFirst, -5) << false << "10x = (-50)"
                                   << QStringList{"x = -5\tdivide both sides by 10"};
    QTest::newRow("both sides, x kept on the left")
        << termsOf(1, 5, 3, termFirst, 2, termFirst, 4) << true << "7x + 3 = 2x + 23"
        << QStringList{"5x + 3 = 23\tsubtract 2x from both sides", "5x = 20\tsubtract 3 from both sides",
                       "x = 4\tdivide both sides by 5"};
    QTest::newRow("both sides, negative right coefficient added")
        << termsOf(1, 6, 5, termFirst, -2, termFirst, 4) << true << "4x + 5 = -2x + 29"
        << QStringList{"6x + 5 = 29\tadd 2x to both sides", "6x = 24\tsubtract 5 from both sides",
                       "x = 4\tdivide both sides by 6"};
    // The right coefficient -5 is larger than the left -11, so x is gathered on the right by
    // adding 11x, leaving 6x and a positive divisor.
    QTest::newRow("both sides, x gathered on the right")
        << termsOf(1, -6, 12, constantFirst, -5, constantFirst, 2) << true << "12 - 11x = -5x"
        << QStringList{"12 = 6x\tadd 11x to both sides", "2 = x\tdivide both sides by 6"};
    QTest::newRow("both sides, on the right with its number first")
        << termsOf(1, -2, 10, constantFirst, -1, constantFirst, 8) << true << "10 - 3x = -6 - x"
        << QStringList{"10 = -6 + 2x\tadd 3x to both sides", "16 = 2x\tadd 6 to both sides",
                       "8 = x\tdivide both sides by 2"};
    QTest::newRow("both sides, lone (-x) on the right")
        << termsOf(1, -2, 6, constantFirst, -1, constantFirst, 3) << true << "6 - 3x = (-x)"
        << QStringList{"6 = 2x\tadd 3x to both sides", "3 = x\tdivide both sides by 2"};
    // The problem shows "0x", which no step may write, so the first step moves only the 4.
    QTest::newRow("both sides, shown 0x is no term")
        << termsOf(1, -3, 10, constantFirst, 3, termFirst, 2) << true << "10 + 0x = 3x + 4"
        << QStringList{"6 = 3x\tsubtract 4 from both sides", "2 = x\tdivide both sides by 3"};
    // The problem text keeps its trailing space; blockFault's layout rule applies only to steps,
    // and they drop it.
    QTest::newRow("both sides, sheet's trailing space dropped")
        << termsOf(1, -5, 12, constantFirst, 0, constantFirst, -18) << true << "12 - 5x = 102 "
        << QStringList{"-5x = 90\tsubtract 12 from both sides", "x = -18\tdivide both sides by -5"};
    QTest::newRow("both sides, distributive")
        << termsOf(9, 3, 8, constantFirst, 1, constantFirst, 2) << true << "9(8 + 4x) = 126 + 9x"
        << QStringList{"72 + 36x = 126 + 9x\tdistribute 9", "72 + 27x = 126\tsubtract 9x from both sides",
                       "27x = 54\tsubtract 72 from both sides", "x = 2\tdivide both sides by 27"};
    QTest::newRow("both sides, multiply only")
        << termsOf(1, 4, 0, termFirst, 3, termFirst, 4) << true << "7x = 3x + 16"
        << QStringList{"4x = 16\tsubtract 3x from both sides", "x = 4\tdivide both sides by 4"};
}

void WorkedStepsTest::handWorked()
{
    QFETCH(EquationTerms, terms);
    QFETCH(bool, bothSides);
    QFETCH(QString, problem);
    QFETCH(QStringList, steps);

    // The problem text is compared before the steps, so a wrongly written equation fails before
    // its steps are looked at.
    const GeneratedEquation equation = equationFromTerms(terms, bothSides);
    QCOMPARE(equation.problemText, problem);
    QStringList written;
    const QList<WorkedStep> worked = workedSteps(equation);
    // Each step is joined as equation, tab, reason to match the row strings.
    for (const WorkedStep &step : worked)
        written << step.equation + QLatin1Char('\t') + step.reason;
    QCOMPARE(written, steps);
    // The rows themselves, read as the checker reads them.
    QCOMPARE(blockFault(equation, worked), QString());
}

// The property test below is only as good as its check of a block: each kind of wrong step is
// found.
void WorkedStepsTest::checkOfStepsFindsFaults_data()
{
    // The steps here are written by hand, and fault is the exact text blockFault must return for
    // them.
    QTest::addColumn<EquationTerms>("terms");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("fault");

    const EquationTerms distributive = termsOf(3, 1, 2, termFirst, 0, termFirst, 5); // 3(x + 2) = 21
    const EquationTerms bothSides = termsOf(1, 5, 3, termFirst, 2, termFirst, 4);    // 7x + 3 = 2x + 23
    // 3x - 6 = 21 solves to x = 9, so the solution check fires at step 1 before the move is looked
    // at.
    QTest::newRow("sign slip") << distributive << false
                               << QStringList{"3x - 6 = 21\tdistribute 3", "3x = 27\tadd 6 to both sides",
                                              "x = 9\tdivide both sides by 3"}
                               << "step 1 (3x - 6 = 21 / distribute 3): the solution changed";
    QTest::newRow("same solution, not the named move")
        << distributive << false
        << QStringList{"6x + 12 = 42\tdistribute 3", "6x = 30\tsubtract 12 from both sides",
                       "x = 5\tdivide both sides by 6"}
        << "step 1 (6x + 12 = 42 / distribute 3): the sides do not follow from 3(x + 2) = 21";
    QTest::newRow("reason names another number")
        << distributive << false
        << QStringList{"3x + 6 = 21\tdistribute 3", "3x = 15\tsubtract 5 from both sides",
                       "x = 5\tdivide both sides by 3"}
        << "step 2 (3x = 15 / subtract 5 from both sides): the sides do not follow from 3x + 6 = 21";
    QTest::newRow("unknown move") << distributive << false
                                  << QStringList{"3x + 6 = 21\tmultiply out",
                                                 "3x = 15\tsubtract 6 from both sides",
                                                 "x = 5\tdivide both sides by 3"}
                                  << "step 1 (3x + 6 = 21 / multiply out): \"multiply out\" is not a move";
    QTest::newRow("numbers before x-terms")
        << bothSides << true
        << QStringList{"7x = 2x + 20\tsubtract 3 from both sides", "5x = 20\tsubtract 2x from both sides",
                       "x = 4\tdivide both sides by 5"}
        << "step 2 (5x = 20 / subtract 2x from both sides): out of the fixed order of moves";
    // Subtracting 7x leaves -5x on the right, so the later division is by -5, which is refused
    // once x has been gathered.
    QTest::newRow("x on the side of the smaller coefficient")
        << bothSides << true
        << QStringList{"3 = -5x + 23\tsubtract 7x from both sides", "-20 = -5x\tsubtract 23 from both sides",
                       "4 = x\tdivide both sides by -5"}
        << "step 3 (4 = x / divide both sides by -5): x was gathered on the side of the smaller coefficient";
    QTest::newRow("negative number bare on the right")
        << termsOf(8, 10, -8, termFirst, 0, termFirst, -7) << false
        << QStringList{"80x - 64 = -624\tdistribute 8", "80x = (-560)\tadd 64 to both sides",
                       "x = -7\tdivide both sides by 80"}
        << "step 1 (80x - 64 = -624 / distribute 8): not written as the sheet writes";
    // Every step follows from the one before, so only the last-line check fails.
    QTest::newRow("never solved") << distributive << false
                                  << QStringList{"3x + 6 = 21\tdistribute 3",
                                                 "3x = 15\tsubtract 6 from both sides"}
                                  << "the last line 3x = 15 does not give x = 5";
}

void WorkedStepsTest::checkOfStepsFindsFaults()
{
    QFETCH(EquationTerms, terms);
    QFETCH(bool, bothSides);
    QFETCH(QStringList, steps);
    QFETCH(QString, fault);

    QList<WorkedStep> worked;
    for (const QString &line : steps)
        worked.append(WorkedStep{line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1)});
    QCOMPARE(blockFault(equationFromTerms(terms, bothSides), worked), fault);
}

// Every skill combination (also those the wizard never lets through), with and without both
// sides, small to large maxima, many seeds: every step of every block keeps the solution and
// follows from the one before it by its reason, in the fixed order, ending in x = solution.
void WorkedStepsTest::everyStepChecks()
{
    // The empty string gives settings with no skill flag set.
    const QStringList skillSets{"", "A", "M", "D", "AM", "AD", "MD", "AMD"};
    const QList<double> maxima{10, 25, 100, 999};
    // 8 skill sets × 2 × 4 maxima × 12 seeds × 40 equations make 30,720 blocks per run.
    constexpr int seeds = 12;
    constexpr int perSeed = 40;
    qint64 blocks = 0;
    qint64 stepTotal = 0;
    for (const QString &skills : skillSets) {
        for (const bool bothSides : {false, true}) {
            for (const double maxValue : maxima) {
                ActivitySettings settings;
                settings.skills = skillsFrom(skills);
                settings.variablesBothSides = bothSides;
                settings.maxValue = maxValue;
                for (int seed = 1; seed <= seeds; ++seed) {
                    // A fresh source per seed makes each seed's 40 equations the same on every
                    // run, so a reported seed can be replayed.
                    DefaultRandomSource random;
                    random.setSeed(quint64(seed));
                    for (int i = 0; i < perSeed; ++i) {
                        const GeneratedEquation equation = MakeEquation(random, settings);
                        const QList<WorkedStep> steps = workedSteps(equation);
                        QString fault = blockFault(equation, steps);
                        // The key's own check of worked blocks, written apart from this test's
                        // reading, must pass them too.
                        if (fault.isEmpty())
                            fault = keyCheckFaults(equation, steps);
                        // QFAIL stops the test at the first failing block, naming its settings,
                        // seed, problem and fault.
                        if (!fault.isEmpty())
                            QFAIL(qPrintable(
                                QStringLiteral("skills \"%1\", both sides %2, M %3, seed %4: %5: %6")
                                    .arg(skills)
                                    .arg(bothSides)
                                    .arg(maxValue)
                                    .arg(seed)
                                    .arg(equation.problemText, fault)));
                        ++blocks;
                        stepTotal += steps.size();
                    }
                }
            }
        }
    }
    // Printed so a run shows how many blocks and steps were checked.
    qInfo("%lld blocks, %lld steps checked", blocks, stepTotal);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(WorkedStepsTest)
#include "tst_workedsteps.moc"
