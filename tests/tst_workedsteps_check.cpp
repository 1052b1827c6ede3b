/*
 * Tests the answer key's check of worked blocks directly. readStepLine splits one key line into an
 * equation and a reason, and readReason reads a reason into a Move with its number or term.
 * checkBlock checks a whole block against the sheet's problem and the answer, returning its faults
 * and a step count. A block here is a QStringList whose first entry is the problem line and whose
 * later entries are step lines; replaced and without derive faulty blocks from the two correct
 * ones below, which stay untouched, and expected fault texts are compared exactly and in order.
 */
#include "workedstepscheck.h"

#include <QtTest>

using namespace AnswerKeyCheck::WorkedSteps;
using KeyAlgebra::Fraction;

namespace {

// The issue's own example: its first line, then one line per step.
const QStringList example = {
    QStringLiteral("3(x + 2) = 21"),
    QStringLiteral("     3x + 6 = 21\tdistribute 3"),
    QStringLiteral("     3x = 15\tsubtract 6 from both sides"),
    QStringLiteral("     x = 5\tdivide both sides by 3"),
};

// Gathers x on the right, where its coefficient is the larger, and so ends "5 = x".
const QStringList gatheredRight = {
    QStringLiteral("x + 12 = 4x - 3"),
    QStringLiteral("     12 = 3x - 3\tsubtract x from both sides"),
    QStringLiteral("     15 = 3x\tadd 3 to both sides"),
    QStringLiteral("     5 = x\tdivide both sides by 3"),
};

// Takes the block by value, so the shared blocks are never changed; index 0 is the problem line,
// so index n is step n.
QStringList replaced(QStringList block, int line, const QString &text)
{
    block[line] = text;
    return block;
}

// Removing a line renumbers the steps after it: without(example, 2) makes the divide step "step
// 2".
QStringList without(QStringList block, int line)
{
    block.removeAt(line);
    return block;
}

// The check of a block whose first line is the problem on the sheet, unless told otherwise.
BlockResult checked(const QStringList &block, int answer, const QString &problem = QString())
{
    // The block's later lines are the steps, handed over with their indentation still on.
    return checkBlock(problem.isNull() ? block.first() : problem, block.first(), block.mid(1),
                      Fraction(answer));
}

} // namespace

// Each _data slot fills rows for the slot of the same name.
class TestWorkedStepsCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsStepLines_data();
    void readsStepLines();
    void readsReasons_data();
    void readsReasons();
    void rightBlocksPass_data();
    void rightBlocksPass();
    void corruptionsAreFound_data();
    void corruptionsAreFound();
};

void TestWorkedStepsCheck::readsStepLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("equation"); // "none" when the line cannot be split
    QTest::addColumn<QString>("reason");
    // The rows require leading indentation and the spaces around the separator to be trimmed:
    // three spaces split a line like a tab does, two do not, and an empty part on either side
    // gives no StepLine.
    QTest::newRow("tab") << "     3x + 6 = 21\tdistribute 3" << "3x + 6 = 21" << "distribute 3";
    QTest::newRow("three spaces, hand-edited") << "     3x = 15   subtract 6 from both sides" << "3x = 15"
                                               << "subtract 6 from both sides";
    // A tab wins even with spaces on both sides of it, and the reason's trailing space is dropped.
    QTest::newRow("a tab beats spaces") << "3x = 15   \t  add 0 to both sides " << "3x = 15"
                                        << "add 0 to both sides";
    QTest::newRow("two spaces do not separate") << "     3x = 15  subtract 6" << "none" << "";
    QTest::newRow("no reason") << "     x = 5" << "none" << "";
    QTest::newRow("nothing after the tab") << "     x = 5\t  " << "none" << "";
    QTest::newRow("nothing before the tab") << "     \tdistribute 3" << "none" << "";
}

void TestWorkedStepsCheck::readsStepLines()
{
    QFETCH(QString, line);
    QFETCH(QString, equation);
    QFETCH(QString, reason);
    const std::optional<StepLine> read = readStepLine(line);
    // An unread line is compared as the word "none"; the reason is compared only when the line was
    // read.
    QCOMPARE(read ? read->equation : QStringLiteral("none"), equation);
    if (read)
        QCOMPARE(read->reason, reason);
}

void TestWorkedStepsCheck::readsReasons_data()
{
    // "read" is the move and its number or term as written back, or "none".
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("read");
    QTest::newRow("distribute") << "distribute 3" << "distribute 3";
    QTest::newRow("distribute a negative") << "distribute -3" << "distribute -3";
    QTest::newRow("combine") << "combine like terms" << "combine";
    QTest::newRow("add a number") << "add 4 to both sides" << "add 4";
    QTest::newRow("add an x-term") << "add 2x to both sides" << "add 2x";
    QTest::newRow("subtract x") << "subtract x from both sides" << "subtract x";
    // The reason reader accepts "-x" and, in the next row, "-15" as terms.
    QTest::newRow("subtract -x") << "subtract -x from both sides" << "subtract -x";
    QTest::newRow("subtract a negative") << "subtract -15 from both sides" << "subtract -15";
    QTest::newRow("divide by -1") << "divide both sides by -1" << "divide -1";
    QTest::newRow("divide by 0") << "divide both sides by 0" << "none";
    QTest::newRow("a fraction is no whole number") << "divide both sides by 1/2" << "none";
    QTest::newRow("y is no term of these") << "add 2y to both sides" << "none";
    // A bracketed number is refused in a reason, though step equations write "(-624)" on the
    // right.
    QTest::newRow("bracketed number") << "add (-4) to both sides" << "none";
    QTest::newRow("other words") << "take 6 from both sides" << "none";
    QTest::newRow("words cut short") << "subtract 6" << "none";
    QTest::newRow("capital") << "Distribute 3" << "none";
    QTest::newRow("two spaces") << "add 4  to both sides" << "none";
    // A number beyond the range of 64 bits is refused.
    QTest::newRow("a number too large") << "distribute 99999999999999999999" << "none";
}

void TestWorkedStepsCheck::readsReasons()
{
    QFETCH(QString, reason);
    QFETCH(QString, read);
    // The switch writes the move back as text, numbers through toString and terms through
    // KeyAlgebra::toText, so each row compares a single string.
    const std::optional<Move> move = readReason(reason);
    QString shown = QStringLiteral("none");
    if (move) {
        switch (move->kind) {
        case Move::Kind::Distribute:
            shown = QStringLiteral("distribute ") + move->number.toString();
            break;
        case Move::Kind::Combine:
            shown = QStringLiteral("combine");
            break;
        case Move::Kind::Add:
            shown = QStringLiteral("add ") + KeyAlgebra::toText(move->term);
            break;
        case Move::Kind::Subtract:
            shown = QStringLiteral("subtract ") + KeyAlgebra::toText(move->term);
            break;
        case Move::Kind::Divide:
            shown = QStringLiteral("divide ") + move->number.toString();
            break;
        }
    }
    QCOMPARE(shown, read);
}

void TestWorkedStepsCheck::rightBlocksPass_data()
{
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<int>("answer");
    QTest::newRow("the issue's example") << example << 5;
    // replaceInStrings works on a copy and turns each tab into six spaces, so the same block must
    // pass with the space separator.
    QTest::newRow("spaces for tabs") << QStringList(example).replaceInStrings(QStringLiteral("\t"),
                                                                              QStringLiteral("      "))
                                     << 5;
    QTest::newRow("gathered on the right, ends 5 = x") << gatheredRight << 5;
    QTest::newRow("gathered on the left")
        << QStringList{QStringLiteral("7x - 3 = 2x + 12"),
                       QStringLiteral("  5x - 3 = 12\tsubtract 2x from both sides"),
                       QStringLiteral("  5x = 15\tadd 3 to both sides"),
                       QStringLiteral("  x = 3\tdivide both sides by 5")}
        << 3;
    QTest::newRow("adding an x-term")
        << QStringList{QStringLiteral("6 - 2x = x - 9"), QStringLiteral("  6 = 3x - 9\tadd 2x to both sides"),
                       QStringLiteral("  15 = 3x\tadd 9 to both sides"),
                       QStringLiteral("  5 = x\tdivide both sides by 3")}
        << 5;
    QTest::newRow("combining") << QStringList{QStringLiteral("3x + 2x - 4 = 21"),
                                              QStringLiteral("  5x - 4 = 21\tcombine like terms"),
                                              QStringLiteral("  5x = 25\tadd 4 to both sides"),
                                              QStringLiteral("  x = 5\tdivide both sides by 5")}
                               << 5;
    // The last line may write the answer in brackets, as "x = (-5)".
    QTest::newRow("negative x kept, divided by -1")
        << QStringList{QStringLiteral("4 - x = 9"), QStringLiteral("  -x = 5\tsubtract 4 from both sides"),
                       QStringLiteral("  x = (-5)\tdivide both sides by -1")}
        << -5;
    QTest::newRow("distributing a negative")
        << QStringList{QStringLiteral("-2(x - 3) = 4"), QStringLiteral("  -2x + 6 = 4\tdistribute -2"),
                       QStringLiteral("  -2x = (-2)\tsubtract 6 from both sides"),
                       QStringLiteral("  x = 1\tdivide both sides by -2")}
        << 1;
    // Distributing 3 into "- 3(x + 2)" gives "- 3x - 6" and is still named "distribute 3".
    QTest::newRow("a bracket taken away")
        << QStringList{QStringLiteral("20 - 3(x + 2) = 2"), QStringLiteral("  20 - 3x - 6 = 2\tdistribute 3"),
                       QStringLiteral("  14 - 3x = 2\tcombine like terms"),
                       QStringLiteral("  -3x = (-12)\tsubtract 14 from both sides"),
                       QStringLiteral("  x = 4\tdivide both sides by -3")}
        << 4;
}

void TestWorkedStepsCheck::rightBlocksPass()
{
    QFETCH(QStringList, block);
    QFETCH(int, answer);
    const BlockResult result = checked(block, answer);
    // result.steps counts every line after the problem.
    QCOMPARE(result.faults, QStringList());
    QCOMPARE(result.steps, block.size() - 1);
}

void TestWorkedStepsCheck::corruptionsAreFound_data()
{
    // One row per kind of fault. A line at fault is one fault: the step after it is right when it
    // follows from what that line should have been.
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("problem"); // the sheet's, where it is not the block's first line
    QTest::addColumn<QStringList>("faults");
    // none is null, so checked uses the block's first line as the problem.
    const QString none;

    QTest::newRow("sign slip")
        << replaced(example, 2, QStringLiteral("     3x = 27\tsubtract 6 from both sides")) << 5 << none
        << QStringList{"step 2: subtract 6 from both sides gives 3x = 15, not 3x = 27"};
    // The rows require a wrong line to be reported once: the divide step after 3x = 27 is not
    // faulted, and only the last line's disagreement is added.
    QTest::newRow("sign slip carried on")
        << replaced(replaced(example, 2, QStringLiteral("  3x = 27\tsubtract 6 from both sides")), 3,
                    QStringLiteral("  x = 9\tdivide both sides by 3"))
        << 5 << none
        << QStringList{"step 2: subtract 6 from both sides gives 3x = 15, not 3x = 27",
                       "the last line x = 9 does not give the answer x = 5"};
    QTest::newRow("dropped term") << replaced(example, 1, QStringLiteral("  3x = 21\tdistribute 3")) << 5
                                  << none
                                  << QStringList{"step 1: distribute 3 gives 3x + 6 = 21, not 3x = 21"};
    QTest::newRow("wrong arithmetic")
        << replaced(example, 3, QStringLiteral("  x = 6\tdivide both sides by 3")) << 5 << none
        << QStringList{"step 3: divide both sides by 3 gives x = 5, not x = 6"};
    // The fault shows what the named move would give: adding 6 to the sides of 3x + 6 = 21 gives
    // 3x + 12 = 27.
    QTest::newRow("reason names another move")
        << replaced(example, 2, QStringLiteral("  3x = 15\tadd 6 to both sides")) << 5 << none
        << QStringList{"step 2: add 6 to both sides gives 3x + 12 = 27, not 3x = 15"};
    QTest::newRow("reason names another number")
        << replaced(gatheredRight, 1, QStringLiteral("  12 = 3x - 3\tsubtract 2x from both sides")) << 5
        << none << QStringList{"step 1: subtract 2x from both sides gives -x + 12 = 2x - 3, not 12 = 3x - 3"};
    QTest::newRow("distribute with no bracket")
        << QStringList{QStringLiteral("3x + 2x - 4 = 21"), QStringLiteral("  5x - 4 = 21\tdistribute 5")} << 5
        << none << QStringList{"step 1: 5x - 4 = 21 does not follow from 3x + 2x - 4 = 21 by distribute 5"};
    QTest::newRow("combine that adds terms")
        << replaced(example, 1, QStringLiteral("  3x + 6 = 21\tcombine like terms")) << 5 << none
        << QStringList{"step 1: 3x + 6 = 21 does not follow from 3(x + 2) = 21 by combine like terms"};
    // With step 2 gone, dividing 3x + 6 = 21 by 3 gives x + 2 = 7 and not the written x = 5,
    // though both lines keep x = 5.
    QTest::newRow("skipped step, still equivalent")
        << without(example, 2) << 5 << none
        << QStringList{"step 2: divide both sides by 3 gives x + 2 = 7, not x = 5"};
    QTest::newRow("last line disagrees with the answer")
        << example << 6 << none << QStringList{"the last line x = 5 does not give the answer x = 6"};
    QTest::newRow("last line unsolved")
        << without(gatheredRight, 3) << 5 << none
        << QStringList{"the last line 15 = 3x does not give the answer x = 5"};
    // Only this row passes its own problem, so the first-line check is reached.
    QTest::newRow("first line not the problem")
        << replaced(example, 0, QStringLiteral("3(x + 2) = 12")) << 5 << QStringLiteral("3(x + 2) = 21")
        << QStringList{"the first line 3(x + 2) = 12 is not the problem 3(x + 2) = 21"};
    QTest::newRow("unknown reason") << replaced(example, 2, QStringLiteral("  3x = 15\tsubtract 6")) << 5
                                    << none << QStringList{"step 2: \"subtract 6\" is not a move"};
    QTest::newRow("no reason") << replaced(example, 2, QStringLiteral("  3x = 15")) << 5 << none
                               << QStringList{"step 2: 3x = 15 has no reason"};
    QTest::newRow("not an equation") << replaced(example, 1, QStringLiteral("  3x + 6 21\tdistribute 3")) << 5
                                     << none << QStringList{"step 1: 3x + 6 21 is not an equation"};
    // After a line that is no equation, the next step's move is not checked and only its solution
    // is; the divide step is then checked from the written 3x = 27.
    QTest::newRow("solution changed where no move can be checked")
        << replaced(replaced(example, 1, QStringLiteral("  3x + 6 21\tspread 3")), 2,
                    QStringLiteral("  3x = 27\tsubtract 6 from both sides"))
        << 5 << none
        << QStringList{"step 1: 3x + 6 21 is not an equation",
                       "step 2: 3x = 27 does not have the solution x = 5",
                       "step 3: divide both sides by 3 gives x = 9, not x = 5"};
}

// Faults are compared as a list in order, and the step count still includes the lines at fault.
void TestWorkedStepsCheck::corruptionsAreFound()
{
    QFETCH(QStringList, block);
    QFETCH(int, answer);
    QFETCH(QString, problem);
    QFETCH(QStringList, faults);
    const BlockResult result = checked(block, answer, problem);
    QCOMPARE(result.faults, faults);
    QCOMPARE(result.steps, block.size() - 1);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWorkedStepsCheck)
#include "tst_workedsteps_check.moc"
