// Worked steps of the linear-function keys: the writer's blocks by hand, every block of many
// generated keys checked step by step, and the checker's faults.

#include "activities.h"
#include "answerkeycheck.h"
#include "functionsteps.h"
#include "functionstepscheck.h"
#include "generatortestsupport.h"
#include "linearfunction.h"
#include "randomsource.h"
#include "rtfwriter.h"
#include "simplifyingfunctions.h"

#include <QRegularExpression>
#include <QtTest>

using AnswerKeyCheck::FunctionSteps::BlockResult;
using AnswerKeyCheck::FunctionSteps::Ending;
using KeyAlgebra::Fraction;

// Registers LinearFunction with Qt's meta-type system so a QTest data column in
// handWorkedBlocks_data can carry it.
Q_DECLARE_METATYPE(LinearFunction)

namespace {

using Op = LinearFunction::Operator;

// One generation with the steps on or off: the worksheet as RTF and as text, and the key's text.
struct Made
{
    // The worksheet as RtfWriter writes it, compared byte for byte between a run with steps and
    // one without.
    QByteArray worksheetRtf;
    QString worksheet;
    // Readable text of the answer document; with steps on, the worked blocks appear here under
    // each numbered answer.
    QString answerKey;
    // The checker's verdict on the worksheet and key text of this one run, given the pictures that
    // run drew.
    AnswerKeyReport report;
};

// Runs one whole generation from a fresh fixture and a freshly seeded source, changing only
// showSteps. Two calls with the same settings and seed therefore differ only by the steps. The
// settings are taken by value, so the caller's copy keeps its own showSteps.
Made generate(ActivitySettings settings, quint64 seed, bool steps)
{
    registerAllActivities();
    settings.showSteps = steps;
    GeneratorFixture fixture;
    fixture.settings = settings;
    DefaultRandomSource random;
    random.setSeed(seed);
    // The context is built only after the seed is set, so every draw of the run follows from the
    // seed alone.
    GenerationContext context = fixture.context(random);
    const GenerationResult result = Generation::run(context);
    Made made;
    made.worksheetRtf = RtfWriter::write(fixture.quiz);
    made.worksheet = fixture.quiz.readableText();
    made.answerKey = fixture.answer.readableText();
    // The checker gets the fixture's settings and context.drawn, the pictures this run drew, so
    // the report judges exactly this run's output.
    made.report = AnswerKeyCheck::check(
        AnswerKeyCheck::Input{fixture.settings, made.worksheet, made.answerKey, context.drawn});
    return made;
}

// Joins each step's equation and reason with '|', the form in which the handWorkedBlocks rows
// state their expected steps.
QStringList stepTexts(const QList<WorkedStep> &steps)
{
    QStringList texts;
    for (const WorkedStep &step : steps)
        texts << step.equation + QLatin1Char('|') + step.reason;
    return texts;
}

// The block's lines as the key shows them, for the checker.
QStringList keyLines(const QList<WorkedStep> &steps)
{
    QStringList lines;
    for (const WorkedStep &step : steps)
        lines << QLatin1Char('\t') + step.equation + QLatin1Char('\t') + step.reason;
    return lines;
}

// Builds "x term, operator, y term = constant", with x at position 1 and y at position 2 on the
// left. A coefficient of 1 is flagged as not shown. For example, yOnLeft(16, Op::Minus, 4, 16)
// prints as 16x - 4y = 16.
LinearFunction yOnLeft(qint64 x, int op, qint64 y, qint64 right)
{
    LinearFunction f;
    f.xCoefficient = x;
    f.yCoefficient = y;
    f.hasXCoefficient = x != 1;
    f.hasYCoefficient = y != 1;
    f.xPosition = 1;
    f.yPosition = 2;
    f.hasLeftConstant = true;
    f.leftOperator = op;
    f.rightConstant = right;
    return f;
}

// x side = y side, y on the right; a constant of 0 is none.
LinearFunction yOnRight(qint64 x, int xPosition, int leftOp, qint64 left, qint64 y, int yPosition,
                        int rightOp, qint64 right)
{
    LinearFunction f;
    f.xCoefficient = x;
    f.yCoefficient = y;
    f.hasXCoefficient = x != 1;
    f.hasYCoefficient = y != 1;
    f.xPosition = xPosition;
    f.yPosition = yPosition;
    // A constant is flagged present, and keeps its operator, only when it is nonzero, so the
    // operator given with a zero constant is ignored. For example, yOnRight(10, 1, Op::None, 0, 2,
    // 4, Op::Minus, 20) prints as 10x = 20 - 2y.
    f.hasLeftConstant = left != 0;
    f.leftConstant = left;
    f.leftOperator = left != 0 ? leftOp : Op::None;
    f.hasRightConstant = right != 0;
    f.rightConstant = right;
    f.rightOperator = right != 0 ? rightOp : Op::None;
    return f;
}

// Reads the problem text and solves it for y, giving the slope-intercept line that checkBlock
// compares a block's answer with.
KeyAlgebra::SlopeIntercept lineOf(const QString &equation)
{
    return *KeyAlgebra::solveForY(*KeyAlgebra::readEquation(equation));
}

// 16x - 4y = 16 worked for every exercise, as the writer writes it.
const QStringList slopeExample{
    QStringLiteral("\t-4y = 16 - 16x\tsubtract 16x from both sides"),
    QStringLiteral("\ty = 4x - 4\tdivide both sides by -4"),
    QStringLiteral("\t0 = 4x - 4\tset y = 0"),
    QStringLiteral("\t4 = 4x\tadd 4 to both sides"),
    QStringLiteral("\tx = 1\tdivide both sides by 4"),
    QStringLiteral("\ty = -4\tset x = 0"),
    QStringLiteral("\tSlope:   4\tthe slope is the coefficient of x"),
    QStringLiteral("\tX-Intercept:   1\tx when y = 0"),
    QStringLiteral("\tY-Intercept:   -4\ty when x = 0"),
};
// The writer's block for 3(6x - 9) = 21 + 6y, which the simplifying rows of corruptionsAreFound
// alter.
const QStringList simplifyingExample{
    QStringLiteral("\t18x - 27 = 21 + 6y\tdistribute 3"),
    QStringLiteral("\t18x - 48 = 6y\tsubtract 21 from both sides"),
    QStringLiteral("\ty = 3x - 8\tdivide both sides by 6"),
};

// Returns a copy with one line swapped. The list is taken by value, so the shared examples stay as
// they are.
QStringList replaced(QStringList lines, int index, const QString &line)
{
    lines[index] = line;
    return lines;
}

// Returns a copy with one line removed. When calls are nested, each index counts positions after
// the earlier removals.
QStringList without(QStringList lines, int index)
{
    lines.removeAt(index);
    return lines;
}

} // namespace

// Each _data slot fills a table, and QTest runs the slot of the same name once per row.
class FunctionStepsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handWorkedBlocks_data();
    void handWorkedBlocks();
    void everyStepOfEveryBlockChecks_data();
    void everyStepOfEveryBlockChecks();
    void corruptionsAreFound_data();
    void corruptionsAreFound();
    void keyFaultsNameProblemAndStep();
    void usualSlopeKeyIsNotReadAsSteps();
};

void FunctionStepsTest::handWorkedBlocks_data()
{
    // Each row gives a function, the text it must print as, which exercises to work, and the
    // expected steps as "equation|reason".
    QTest::addColumn<LinearFunction>("function");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("exercises"); // 0: simplifying; else 1 slope, 2 x-intercept, 4 y-intercept
    QTest::addColumn<QStringList>("steps");

    // 6x at position 1 minus 9 on the left, and 21 then 6y (position 4) on the right. Distributing
    // by 3 makes the left print as 3(6x - 9).
    LinearFunction distributed = yOnRight(6, 1, Op::Minus, 9, 6, 4, Op::Plus, 21);
    distributed.leftDistributed = true;
    distributed.leftMultiplier = 3;
    QTest::newRow("distribute, numbers over, divide")
        << distributed << "3(6x - 9) = 21 + 6y" << 0
        << QStringList{"18x - 27 = 21 + 6y|distribute 3", "18x - 48 = 6y|subtract 21 from both sides",
                       "y = 3x - 8|divide both sides by 6"};
    QTest::newRow("x off y's side") << yOnLeft(16, Op::Minus, 4, 16) << "16x - 4y = 16" << 0
                                    << QStringList{"-4y = 16 - 16x|subtract 16x from both sides",
                                                   "y = 4x - 4|divide both sides by -4"};
    // x + 5 = 3 - y gives y = -x - 2, which the key spells (-x) - 2; the block's last line must
    // use that spelling.
    QTest::newRow("ends in the key's (-x)")
        << yOnRight(1, 1, Op::Plus, 5, 1, 4, Op::Minus, 3) << "x + 5 = 3 - y" << 0
        << QStringList{"x + 2 = -y|subtract 3 from both sides", "y = (-x) - 2|divide both sides by -1"};
    // 9 - 3x = 3y + 9 loses both nines, and dividing by 3 gives y = -1x, keeping the coefficient 1
    // written out as the key does.
    QTest::newRow("ends in the key's -1x")
        << yOnRight(3, 2, Op::Minus, 9, 3, 3, Op::Plus, 9) << "9 - 3x = 3y + 9" << 0
        << QStringList{"-3x = 3y|subtract 9 from both sides", "y = -1x|divide both sides by 3"};
    // Subtracting 4 leaves x + 8 = y. The single step is already written with y on the left, so no
    // separate line swaps the sides.
    QTest::newRow("turned round at the end")
        << yOnRight(1, 1, Op::Plus, 12, 1, 3, Op::Plus, 4) << "x + 12 = y + 4" << 0
        << QStringList{"y = x + 8|subtract 4 from both sides"};

    // 7 sets all three exercise bits. The writer solves for y, sets y = 0 and solves for x, sets x
    // = 0, and then lists the three answers with their reasons.
    QTest::newRow("every exercise") << yOnLeft(16, Op::Minus, 4, 16) << "16x - 4y = 16" << 7
                                    << QStringList{"-4y = 16 - 16x|subtract 16x from both sides",
                                                   "y = 4x - 4|divide both sides by -4",
                                                   "0 = 4x - 4|set y = 0",
                                                   "4 = 4x|add 4 to both sides",
                                                   "x = 1|divide both sides by 4",
                                                   "y = -4|set x = 0",
                                                   "Slope:   4|the slope is the coefficient of x",
                                                   "X-Intercept:   1|x when y = 0",
                                                   "Y-Intercept:   -4|y when x = 0"};
    QTest::newRow("negative slope") << yOnRight(10, 1, Op::None, 0, 2, 4, Op::Minus, 20) << "10x = 20 - 2y"
                                    << 7
                                    << QStringList{"10x - 20 = -2y|subtract 20 from both sides",
                                                   "y = -5x + 10|divide both sides by -2",
                                                   "0 = -5x + 10|set y = 0",
                                                   "-10 = -5x|subtract 10 from both sides",
                                                   "x = 2|divide both sides by -5",
                                                   "y = 10|set x = 0",
                                                   "Slope:   -5|the slope is the coefficient of x",
                                                   "X-Intercept:   2|x when y = 0",
                                                   "Y-Intercept:   10|y when x = 0"};
    // -24x = -4y has no constants, so the block opens with the division. Exercises 2 asks only for
    // the x-intercept, so no slope or y-intercept lines follow.
    QTest::newRow("through the origin, x-intercept only")
        << yOnRight(-24, 1, Op::None, 0, -4, 3, Op::None, 0) << "-24x = -4y" << 2
        << QStringList{"y = 6x|divide both sides by -4", "0 = 6x|set y = 0", "x = 0|divide both sides by 6",
                       "X-Intercept:   0|x when y = 0"};
    // x + 4 = y needs no step to solve for y. Exercises 4 asks only for the y-intercept, found by
    // setting x = 0.
    QTest::newRow("already solved, y-intercept only")
        << yOnRight(1, 1, Op::Plus, 4, 1, 3, Op::None, 0) << "x + 4 = y" << 4
        << QStringList{"y = 4|set x = 0", "Y-Intercept:   4|y when x = 0"};
}

// Confirms the function prints as the row's problem, writes the block, and compares it line by
// line with the row. It then gives the same lines to the checker, which must find no fault and
// count every line as one step.
void FunctionStepsTest::handWorkedBlocks()
{
    QFETCH(LinearFunction, function);
    QFETCH(QString, problem);
    QFETCH(int, exercises);
    QFETCH(QStringList, steps);
    QCOMPARE(linearFunctionText(function).trimmed(), problem);
    ActivitySettings settings;
    // With exercises 0 no exercise is set, and the simplifying writer is used instead of the slope
    // writer.
    settings.findSlope = exercises & 1;
    settings.findXIntercept = exercises & 2;
    settings.findYIntercept = exercises & 4;
    const QList<WorkedStep> written =
        exercises == 0 ? FunctionSteps::simplifyingSteps(function, writeSimplifiedFunction(function))
                       : FunctionSteps::slopeAndInterceptSteps(function, settings);
    QCOMPARE(stepTexts(written), steps);
    // And the checker passes them.
    const BlockResult result =
        AnswerKeyCheck::FunctionSteps::checkBlock(problem, problem, keyLines(written), lineOf(problem),
                                                  exercises == 0 ? Ending::SolvedForY : Ending::Exercises);
    QCOMPARE(result.faults, QStringList());
    QCOMPARE(result.steps, steps.size());
}

void FunctionStepsTest::everyStepOfEveryBlockChecks_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("seeds");
    QTest::addColumn<int>("problems");
    // Four value ranges for each activity, each with its own count of seeds and problems. The
    // widest range runs the fewest.
    for (const auto &[code, name] : {std::pair{ActivityType::SimplifyingFunctions, "simplifying"},
                                     std::pair{ActivityType::SlopeAndIntercepts, "slope"}}) {
        QTest::addRow("%s, 2 to 12", name) << code << 2 << 12 << 60 << 12;
        QTest::addRow("%s, 3 to 40", name) << code << 3 << 40 << 60 << 12;
        QTest::addRow("%s, 10 to 99", name) << code << 10 << 99 << 30 << 10;
        // Multiplying alone for simplifying needs a maximum of twice the minimum.
        QTest::addRow("%s, 450 to 999", name) << code << 450 << 999 << 6 << 4;
    }
}

// Over many seeds, every choice of skills and, for slopes, of exercises: every step of every block
// checks, the key without steps is the usual one, and the worksheet is the same with steps on.
void FunctionStepsTest::everyStepOfEveryBlockChecks()
{
    QFETCH(ActivityCode, code);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, seeds);
    QFETCH(int, problems);
    // Matches a plain key's line "n)   y = ..." and captures the answer without its trailing
    // space. MultilineOption makes ^ and $ match at each line.
    static const QRegularExpression plainAnswer(QStringLiteral("^(\\d+)\\)   (y = .*\\S) ?$"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression lastSteps(QStringLiteral("\\t(y = [^\\t]*)\\tdivide[^\\n]*\\n\\n|"
                                                             "\\t(y = [^\\t]*)\\t[^\\n]*\\n\\n"));
    int blocks = 0;
    int steps = 0;
    // skills 1 to 7 covers every nonempty mix of the three skill bits.
    for (int skills = 1; skills <= 7; ++skills) {
        for (int seed = 1; seed <= seeds; ++seed) {
            ActivitySettings settings;
            settings.activityType = code;
            settings.heading = QStringLiteral("Lines");
            settings.skills.addSubtract = skills & 1;
            settings.skills.multiplyDivide = skills & 2;
            settings.skills.distributive = skills & 4;
            // Cycles the exercises through 1 to 7, never 0, so every run asks for at least one.
            // For example, seed 1 with skills 1 gives 1 + 2 % 7 = 3: slope and x-intercept.
            const int exercises = 1 + (seed + skills) % 7;
            settings.findSlope = exercises & 1;
            settings.findXIntercept = exercises & 2;
            settings.findYIntercept = exercises & 4;
            settings.minValue = minValue;
            settings.maxValue = maxValue;
            settings.problemCount = problems;
            // Gives each skills and seed pair its own seed, since seeds stay below 1000; for
            // example, skills 3 and seed 12 give 3012. Both runs of the pair share it.
            const quint64 number = quint64(skills * 1000 + seed);
            const Made plain = generate(settings, number, false);
            const Made worked = generate(settings, number, true);
            const QString where = QStringLiteral("skills %1, seed %2: ").arg(skills).arg(number);
            // The worked run must be one the checker applies to and passes, with every step
            // agreeing. The plain run must pass with no steps at all.
            QVERIFY2(worked.report.applies && worked.report.ok(),
                     qPrintable(where + worked.report.faults.join(QStringLiteral(" | "))));
            QCOMPARE(worked.report.problems, problems);
            QVERIFY2(worked.report.steps > 0, qPrintable(where));
            QCOMPARE(worked.report.stepsAgreeing, worked.report.steps);
            QVERIFY2(plain.report.ok() && plain.report.steps == 0, qPrintable(where));
            // Turning steps on must leave the worksheet's RTF exactly the same.
            QCOMPARE(worked.worksheetRtf, plain.worksheetRtf);
            if (code == ActivityType::SimplifyingFunctions) {
                // Each block ends in the key's usual answer, as the key writes it.
                QStringList usual;
                for (auto m = plainAnswer.globalMatch(plain.answerKey); m.hasNext();)
                    usual << m.next().captured(2);
                QStringList ends;
                // Blocks in the worked key are parted by blank lines. A block whose last line is
                // tab-indented ends in a step, and that step's first tab column is its equation.
                for (const QString &block : worked.answerKey.split(QStringLiteral("\n\n"))) {
                    const QStringList lines = block.split(QLatin1Char('\n'));
                    if (lines.size() > 1 && lines.last().startsWith(QLatin1Char('\t')))
                        ends << lines.last().section(QLatin1Char('\t'), 1, 1);
                }
                // The final equations, in order, must be the plain key's answers, one per problem.
                QCOMPARE(ends, usual);
            }
            // These totals only feed the summary printed after the loops.
            blocks += worked.report.problems;
            steps += worked.report.steps;
        }
    }
    qInfo("%s: %d blocks, %d steps, every step checked", QTest::currentDataTag(), blocks, steps);
}

void FunctionStepsTest::corruptionsAreFound_data()
{
    // One row per kind of fault, each named by its step.
    QTest::addColumn<QStringList>("block");
    // True selects the slope block of 16x - 4y = 16 with every exercise; false selects the
    // simplifying block of 3(6x - 9) = 21 + 6y.
    QTest::addColumn<bool>("exercises");
    QTest::addColumn<QStringList>("faults");

    // Index 1 is the block's second line, which the checker reports as step 2, since steps count
    // from 1.
    QTest::newRow("sign slip") << replaced(simplifyingExample, 1,
                                           QStringLiteral("\t18x - 6 = 6y\tsubtract 21 from both sides"))
                               << false
                               << QStringList{"step 2: subtract 21 from both sides gives 18x - 48 = 6y, not "
                                              "18x - 6 = 6y"};
    // The checker states the correct result in its own order, 6y + 21, not in the block's order.
    QTest::newRow("dropped term")
        << replaced(simplifyingExample, 0, QStringLiteral("\t18x = 21 + 6y\tdistribute 3")) << false
        << QStringList{"step 1: distribute 3 gives 18x - 27 = 6y + 21, not 18x = 21 + 6y"};
    QTest::newRow("wrong arithmetic")
        << replaced(slopeExample, 4, QStringLiteral("\tx = 2\tdivide both sides by 4")) << true
        << QStringList{"step 5: divide both sides by 4 gives x = 1, not x = 2"};
    QTest::newRow("reason that does not match its move")
        << replaced(slopeExample, 0, QStringLiteral("\t-4y = 16 - 16x\tadd 16x to both sides")) << true
        << QStringList{"step 1: -4y = 16 - 16x does not follow from 16x - 4y = 16 by add 16x to both sides"};
    QTest::newRow("skipped step, still equivalent")
        << without(simplifyingExample, 1) << false
        << QStringList{
               "step 2: y = 3x - 8 does not follow from 18x - 27 = 21 + 6y by divide both sides by 6"};
    QTest::newRow("last line disagrees with the answer")
        << replaced(slopeExample, 6, QStringLiteral("\tSlope:   -4\tthe slope is the coefficient of x"))
        << true << QStringList{"step 7: Slope -4 does not agree with y = 4x - 4"};
    // Without its final line the block ends on 18x - 48 = 6y. That does not read as the answer, so
    // the fault falls on step 2, now the last step.
    QTest::newRow("last line unsolved")
        << without(simplifyingExample, 2) << false
        << QStringList{"step 2: the last line 18x - 48 = 6y does not give the "
                       "answer y = 3x - 8"};
    QTest::newRow("x-intercept from the wrong substitution")
        << replaced(slopeExample, 2, QStringLiteral("\t0 = 4x - 4\tset x = 0")) << true
        << QStringList{"step 3: set x = 0 gives y = -4, not 0 = 4x - 4"};
    // Three removals at index 2 drop "0 = 4x - 4", "4 = 4x" and "x = 1". The X-Intercept line
    // becomes step 5, with no earlier line setting y = 0.
    QTest::newRow("intercept with no work")
        << without(without(without(slopeExample, 2), 2), 2) << true
        << QStringList{"step 5: no line sets y = 0 before the x-intercept"};
    QTest::newRow("answer line without its reason")
        << replaced(slopeExample, 8, QStringLiteral("\tY-Intercept:   -4")) << true
        << QStringList{"step 9: Y-Intercept -4 has no reason"};
}

// Picks the problem that matches the altered example. Every fault must appear in order,
// faultySteps must count them, and every line is still counted as a step.
void FunctionStepsTest::corruptionsAreFound()
{
    QFETCH(QStringList, block);
    QFETCH(bool, exercises);
    QFETCH(QStringList, faults);
    const QString problem =
        exercises ? QStringLiteral("16x - 4y = 16") : QStringLiteral("3(6x - 9) = 21 + 6y");
    const BlockResult result = AnswerKeyCheck::FunctionSteps::checkBlock(
        problem, problem, block, lineOf(problem), exercises ? Ending::Exercises : Ending::SolvedForY);
    QCOMPARE(result.faults, faults);
    QCOMPARE(result.faultySteps, faults.size());
    QCOMPARE(result.steps, block.size());
}

// Through the whole checker: a fault in one block names its problem and step, and the report counts
// the steps.
void FunctionStepsTest::keyFaultsNameProblemAndStep()
{
    // Runs once for each of the two line activities, with every exercise, a fixed seed and steps
    // on.
    for (const ActivityCode code : {ActivityType::SimplifyingFunctions, ActivityType::SlopeAndIntercepts}) {
        ActivitySettings settings;
        settings.activityType = code;
        settings.heading = QStringLiteral("Lines");
        settings.skills.addSubtract = true;
        settings.skills.multiplyDivide = true;
        settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
        settings.minValue = 2;
        settings.maxValue = 20;
        settings.problemCount = 6;
        const Made made = generate(settings, 77, true);
        QVERIFY(made.report.ok());
        // Problem 4's first step: one more in its first number.
        QStringList lines = made.answerKey.split(QLatin1Char('\n'));
        // Finds problem 4's numbered line, "4)" followed by a tab, in the worked key; the line
        // after it is that problem's first step.
        const qsizetype start = lines.indexOf(QRegularExpression(QStringLiteral("4\\)\\t.*")));
        QVERIFY(start >= 0);
        QString &step = lines[start + 1];
        // The lazy [^\t]*? stops at the first run of digits in the step's first column, the
        // equation, and that number is raised by one; for example, 16 becomes 17.
        const QRegularExpressionMatch number =
            QRegularExpression(QStringLiteral("\\t[^\\t]*?(\\d+)")).match(step);
        QVERIFY(number.hasMatch());
        step.replace(number.capturedStart(1), number.capturedLength(1),
                     QString::number(number.captured(1).toLongLong() + 1));
        ActivitySettings saved = settings; // a key opened from a file: nothing says showSteps
        // The altered key is checked with no drawn pictures. Its first fault must name problem 4,
        // step 1, only that step may disagree, and the other five problems must still agree.
        const AnswerKeyReport report = AnswerKeyCheck::check(
            AnswerKeyCheck::Input{saved, made.worksheet, lines.join(QLatin1Char('\n')), DrawnPictures()});
        QVERIFY2(!report.faults.isEmpty() &&
                     report.faults.first().startsWith(QLatin1String("Problem 4, step 1: ")),
                 qPrintable(report.faults.join(QStringLiteral(" | "))));
        QCOMPARE(report.steps, made.report.steps);
        QCOMPARE(report.stepsAgreeing, report.steps - 1);
        QCOMPARE(report.agreeing, 5);

        // Asked for steps, a key of answers only shows none.
        const Made plain = generate(settings, 77, false);
        ActivitySettings asked = settings;
        asked.showSteps = true;
        const AnswerKeyReport noSteps = AnswerKeyCheck::check(
            AnswerKeyCheck::Input{asked, plain.worksheet, plain.answerKey, DrawnPictures()});
        QCOMPARE(noSteps.agreeing, 0);
        // Problem 1 already fails for showing no steps, and no problem counts as agreeing.
        QVERIFY(noSteps.faults.first().startsWith(QLatin1String("Problem 1: the key shows no steps")));
    }
}

// The usual key's "      X-Intercept:   1" lines stand indented under a numbered line, as steps do;
// they are answers, not steps, and a worked key's answer lines are not the usual key's.
void FunctionStepsTest::usualSlopeKeyIsNotReadAsSteps()
{
    ActivitySettings settings;
    settings.activityType = ActivityType::SlopeAndIntercepts;
    settings.heading = QStringLiteral("Lines");
    settings.skills.addSubtract = true;
    settings.skills.distributive = true;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.minValue = 2;
    settings.maxValue = 30;
    settings.problemCount = 5;
    const Made plain = generate(settings, 5, false);
    // The plain key's intercept lines are indented with spaces, yet with a steps count of 0 the
    // checker reads none of them as steps.
    QVERIFY(plain.answerKey.contains(QLatin1String("\n      X-Intercept:   ")));
    QVERIFY(plain.report.ok());
    QCOMPARE(plain.report.steps, 0);
    const Made worked = generate(settings, 5, true);
    QVERIFY(worked.report.ok());
    QCOMPARE(worked.report.stepsAgreeing, worked.report.steps);
    QVERIFY(worked.report.steps > 0);

    // A key whose tabs were lost in editing still reads: runs of spaces part the columns.
    ActivitySettings saved = settings;
    // Every tab becomes four spaces. The report must still pass and count as many steps as the
    // tabbed key.
    const QString spaced = QString(worked.answerKey).replace(QLatin1Char('\t'), QStringLiteral("    "));
    const AnswerKeyReport report =
        AnswerKeyCheck::check(AnswerKeyCheck::Input{saved, worked.worksheet, spaced, DrawnPictures()});
    QVERIFY2(report.ok(), qPrintable(report.faults.join(QStringLiteral(" | "))));
    QCOMPARE(report.steps, worked.report.steps);
}

// Runs every slot under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(FunctionStepsTest)
#include "tst_functionsteps.moc"
