/*
 * Tests the statistics worksheet's worked steps from both sides. StatisticsWorksheet::workedSteps
 * must write hand-checked step lines for given values and chosen statistics, and checkBlock must
 * report exactly the expected faults when lines of a correct block are altered. Whole generated
 * keys are then checked again, corrupted, checked without steps and checked from their saved text.
 * A sweep over every combination of statistics, group sizes, maxima and seeds requires every block
 * to check, the worksheet RTF to be unchanged by showing steps, and each step's text to fit before
 * the reasons column.
 */
#include "answerkeychecktestsupport.h"
#include "printedpage.h"
#include "rtfwriter.h"
#include "statisticscheck.h"
#include "statisticssteps.h"
#include "statisticsworksheet.h"

#include <QtTest>

using AnswerKeyCheck::Statistics::checkBlock;

namespace {

// "÷" and "≈" in the test's own spelling.
QString withSigns(QString text)
{
    // The text is taken by value, so the chained replace calls change a copy and the caller's
    // literal stays as written; every marker becomes the single character the worksheet prints.
    return text.replace(QStringLiteral("[div]"), QString(QChar(0x00F7)))
        .replace(QStringLiteral("[approx]"), QString(QChar(0x2248)));
}

// Each flag is set when its name appears anywhere in the list, so order and separators do not
// matter: "mode,range" sets only statMode and statRange. All other settings keep their defaults.
ActivitySettings chosen(const QString &statistics)
{
    ActivitySettings settings;
    settings.activityType = ActivityType::Statistics;
    settings.statMean = statistics.contains(QLatin1String("mean"));
    settings.statMedian = statistics.contains(QLatin1String("median"));
    settings.statMode = statistics.contains(QLatin1String("mode"));
    settings.statRange = statistics.contains(QLatin1String("range"));
    return settings;
}

// A group of seven with two modes, with all four statistics asked for.
const std::vector<qint64> exampleValues = {22, 22, 8, 5, 10, 8, 19};
// The group as the key prints it, with two spaces after each comma; checkBlock compares the
// block's first line against this text.
const QString exampleGroup = QStringLiteral("22,  22,  8,  5,  10,  8,  19");
// The statistics checkBlock is told were asked for; a row that leaves one out turns a step for it
// into a fault.
const QStringList allFour = {QStringLiteral("Mean"), QStringLiteral("Median"), QStringLiteral("Mode"),
                             QStringLiteral("Range")};
// A correct block: each line is a tab, the equation, a tab and the reason, except the answers
// line, which has no reason. The mean 94 ÷ 7 is not whole, so it is written with ≈ and the reason
// ends in "round". The two modes share the count 2, hence "each". The answers are separated by ten
// spaces.
const QStringList example = {
    QStringLiteral("\tsum = 22 + 22 + 8 + 5 + 10 + 8 + 19 = 94\tadd the values"),
    QStringLiteral("\tcount = 7\tcount the values"),
    withSigns(QStringLiteral("\tmean = 94 [div] 7 [approx] 13\tdivide the sum by the count, round")),
    QStringLiteral("\t5, 8, 8, 10, 19, 22, 22\torder the values"),
    QStringLiteral("\tmedian = 10\tthe middle value"),
    QStringLiteral("\tmode = 22,  8 (2 times each)\tthe values that occur most often"),
    QStringLiteral("\trange = 22 - 5 = 17\tlargest minus smallest"),
    QStringLiteral("\tMean: 13          Median: 10          Mode: 22,  8          Range: 17"),
};

// A mean whose sum is added up over three lines.
const std::vector<qint64> longValues = {11, 12, 13, 14, 15, 16, 17};
// The values add to 98 and 98 ÷ 7 = 14 exactly, so the mean is written with = and no rounding is
// named.
const QString longGroup = QStringLiteral("11,  12,  13,  14,  15,  16,  17");
// The sum is split over three lines; each later part starts from the running total of the one
// before (50, then 81), each reason names how many values the part adds, and only the last part
// carries the "sum =" label.
const QStringList longSum = {
    QStringLiteral("\t11 + 12 + 13 + 14 = 50\tadd the first 4 values"),
    QStringLiteral("\t50 + 15 + 16 = 81\tadd the next 2 values"),
    QStringLiteral("\tsum = 81 + 17 = 98\tadd the last value"),
    QStringLiteral("\tcount = 7\tcount the values"),
    withSigns(QStringLiteral("\tmean = 98 [div] 7 = 14\tdivide the sum by the count")),
    QStringLiteral("\tMean: 14          "),
};

// Works on a copy of the list and passes the new line through withSigns, so rows can write the
// markers.
QStringList replaced(QStringList lines, int index, const QString &text)
{
    lines[index] = withSigns(text);
    return lines;
}

// Removing a line shifts every later line up by one, so the expected faults number steps as they
// stand in the shortened list.
QStringList without(QStringList lines, int index)
{
    lines.removeAt(index);
    return lines;
}

QStringList swapped(QStringList lines, int first, int second)
{
    lines.swapItemsAt(first, second);
    return lines;
}

} // namespace

// QTest columns and QFETCH need these types registered as metatypes; handWorked uses int values,
// while the checkBlock rows use qint64.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<qint64>)

class StatisticsStepsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void handWorked_data();
    void handWorked();
    void corruptionsAreFound_data();
    void corruptionsAreFound();
    void keysNameProblemAndStep();
    void everyStepChecks();
};

void StatisticsStepsTest::initTestCase()
{
    // Fixing the default locale to C keeps number formatting in generated text independent of the
    // machine the tests run on.
    QLocale::setDefault(QLocale::c());
    registerAllActivities();
}

void StatisticsStepsTest::handWorked_data()
{
    QTest::addColumn<std::vector<int>>("values");
    QTest::addColumn<QString>("statistics");
    QTest::addColumn<int>("room"); // characters a step may take; 0: any
    // Expected lines without the leading tab: equation, then a tab and the reason when there is
    // one.
    QTest::addColumn<QStringList>("steps");

    // The same block as the checker rows use, minus the leading tabs, and with the answers line
    // replaced by the placeholder that handWorked passes to workedSteps as the answers text.
    QStringList twoModes = example;
    twoModes.replaceInStrings(QRegularExpression(QStringLiteral("^\\t")), QString());
    twoModes.last() = QStringLiteral("<answers>");
    QTest::newRow("seven values, two modes")
        << std::vector<int>{22, 22, 8, 5, 10, 8, 19} << "mean,median,mode,range" << 0 << twoModes;
    // With an even count the median is the mean of the middle two, here (4 + 6) ÷ 2 = 5. It is
    // whole, so = is used and no rounding is named.
    QTest::newRow("whole mean, even count, whole median")
        << std::vector<int>{4, 8, 6, 2} << "mean,median" << 0
        << QStringList{"sum = 4 + 8 + 6 + 2 = 20\tadd the values",
                       "count = 4\tcount the values",
                       withSigns("mean = 20 [div] 4 = 5\tdivide the sum by the count"),
                       "2, 4, 6, 8\torder the values",
                       withSigns("median = (4 + 6) [div] 2 = 5\tthe mean of the two middle values"),
                       "<answers>"};
    // (5 + 20) ÷ 2 = 12.5, which is written as ≈ 13, so a half is rounded up.
    QTest::newRow("a half rounds up")
        << std::vector<int>{20, 3, 5, 30} << "median" << 0
        << QStringList{
               "3, 5, 20, 30\torder the values",
               withSigns("median = (5 + 20) [div] 2 [approx] 13\tthe mean of the two middle values, round"),
               "<answers>"};
    // 5 ÷ 2 = 2.5 rounds to 3, the same rounding applied to a mean.
    QTest::newRow("two values, mean of a half")
        << std::vector<int>{2, 3} << "mean" << 0
        << QStringList{"sum = 2 + 3 = 5\tadd the values", "count = 2\tcount the values",
                       withSigns("mean = 5 [div] 2 [approx] 3\tdivide the sum by the count, round"),
                       "<answers>"};
    // When every value occurs once the mode step reads NONE; the range still takes largest minus
    // smallest, 8 - 3 = 5.
    QTest::newRow("no value repeats")
        << std::vector<int>{3, 8, 5} << "mode,range" << 0
        << QStringList{"mode = NONE (each value once)\tno value repeats",
                       "range = 8 - 3 = 5\tlargest minus smallest", "<answers>"};
    // 5 occurs three times and 7 twice, so there is one mode, and the wording is singular: "the
    // value", "(3 times)".
    QTest::newRow("one mode") << std::vector<int>{7, 5, 7, 5, 5} << "mode" << 0
                              << QStringList{"mode = 5 (3 times)\tthe value that occurs most often",
                                             "<answers>"};
    // A room of 24 makes fits reject longer texts, so workedSteps has to split the sum. Each part
    // starts from the running total of the part before (36, then 81), and only the last part takes
    // the "sum =" label.
    QTest::newRow("a long sum in parts")
        << std::vector<int>{11, 12, 13, 14, 15, 16, 17} << "mean" << 24
        << QStringList{"11 + 12 + 13 = 36\tadd the first 3 values",
                       "36 + 14 + 15 + 16 = 81\tadd the next 3 values",
                       "sum = 81 + 17 = 98\tadd the last value",
                       "count = 7\tcount the values",
                       withSigns("mean = 98 [div] 7 = 14\tdivide the sum by the count"),
                       "<answers>"};
    // With room 12 the ordered list breaks after "1, 2, 3, 6," (11 characters), since adding " 7,"
    // would need 14. The rest goes on a line whose reason ends in "continued". The median is the
    // fourth of seven values, 6.
    QTest::newRow("a long list runs on")
        << std::vector<int>{9, 1, 8, 2, 7, 3, 6} << "median" << 12
        << QStringList{"1, 2, 3, 6,\torder the values", "7, 8, 9\torder the values, continued",
                       "median = 6\tthe middle value", "<answers>"};
}

void StatisticsStepsTest::handWorked()
{
    QFETCH(std::vector<int>, values);
    QFETCH(QString, statistics);
    QFETCH(int, room);
    QFETCH(QStringList, steps);

    // A room of 0 means no limit, so every text fits; otherwise a text fits only if it has at most
    // room characters.
    const auto fits = [room](const QString &text) { return room == 0 || text.size() <= room; };
    const QList<WorkedStep> worked =
        StatisticsWorksheet::workedSteps(values, chosen(statistics), QStringLiteral("<answers>"), fits);
    // Rebuilds each step the way the rows spell it; the tab is added only when there is a reason,
    // so the answers step compares as just "<answers>".
    QStringList written;
    for (const WorkedStep &step : worked)
        written << step.equation + (step.reason.isEmpty() ? QString() : QLatin1Char('\t') + step.reason);
    QCOMPARE(written, steps);
}

void StatisticsStepsTest::corruptionsAreFound_data()
{
    // One row per kind of fault, each named by its step; a line at fault is one fault, and the
    // steps after it that follow from it as written are not faulted again.
    QTest::addColumn<std::vector<qint64>>("values");
    // group is the group as printed; firstLine is what the block's first line shows, and it
    // differs from group in one row only. faults are the expected messages, in order.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("faults");
    const QStringList meanOnly{QStringLiteral("Mean")};

    // Unaltered blocks must give no faults.
    QTest::newRow("right") << exampleValues << exampleGroup << allFour << exampleGroup << example
                           << QStringList();
    QTest::newRow("right, in parts") << longValues << longGroup << meanOnly << longGroup << longSum
                                     << QStringList();
    // The pattern turns each tab that follows a non-space into six spaces, so "7\tcount" becomes
    // "7      count" while the leading tabs stay; the checker must still read the reasons.
    QTest::newRow("spaces for tabs") << exampleValues << exampleGroup << allFour << exampleGroup
                                     << QStringList(example).replaceInStrings(
                                            QRegularExpression(QStringLiteral("(\\S)\\t")),
                                            QStringLiteral("\\1      "))
                                     << QStringList();
    // The values are right and only the total is wrong, so the fault names the correct total.
    QTest::newRow("wrong sum") << exampleValues << exampleGroup << allFour << exampleGroup
                               << replaced(example, 0,
                                           "\tsum = 22 + 22 + 8 + 5 + 10 + 8 + 19 = 95\tadd the values")
                               << QStringList{"step 1: 22 + 22 + 8 + 5 + 10 + 8 + 19 = 94, not 95"};
    // The total 84 is right for the values written, so the fault is that the list of added values
    // differs from the group.
    QTest::newRow("dropped value") << exampleValues << exampleGroup << allFour << exampleGroup
                                   << replaced(example, 0,
                                               "\tsum = 22 + 22 + 8 + 5 + 8 + 19 = 84\tadd the values")
                                   << QStringList{
                                          "step 1: it adds 22, 22, 8, 5, 8, 19, not the group's values 22, "
                                          "22, 8, 5, 10, 8, 19"};
    QTest::newRow("wrong count") << exampleValues << exampleGroup << allFour << exampleGroup
                                 << replaced(example, 1, "\tcount = 6\tcount the values")
                                 << QStringList{"step 2: the group has 7 values, not 6"};
    // 94 ÷ 7 is about 13.43, so ≈ 14 is a wrong rounding.
    QTest::newRow("wrong division")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 2, "\tmean = 94 [div] 7 [approx] 14\tdivide the sum by the count, round")
        << QStringList{withSigns("step 3: 94 [div] 7 rounds to 13, not 14")};
    // The result 13 is the right rounding, but writing = for a quotient that is not whole is a
    // fault of its own.
    QTest::newRow("rounded division written as exact")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 2, "\tmean = 94 [div] 7 = 13\tdivide the sum by the count, round")
        << QStringList{withSigns("step 3: 94 [div] 7 is not a whole number: [approx] 13, not = 13")};
    QTest::newRow("wrong subtraction")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 6, "\trange = 22 - 5 = 18\tlargest minus smallest")
        << QStringList{"step 7: 22 - 5 = 17, not 18"};
    QTest::newRow("wrong largest") << exampleValues << exampleGroup << allFour << exampleGroup
                                   << replaced(example, 6, "\trange = 19 - 5 = 14\tlargest minus smallest")
                                   << QStringList{"step 7: the largest value is 22, not 19"};
    // A real reason that belongs to a different step is faulted as not going with this equation.
    QTest::newRow("reason of another step")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 1, "\tcount = 7\torder the values")
        << QStringList{"step 2: \"order the values\" does not go with count = 7"};
    // 10 is the middle of seven values; the reason for an even count does not fit here.
    QTest::newRow("rounding named where none is")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 4, "\tmedian = 10\tthe mean of the two middle values")
        << QStringList{"step 5: \"the mean of the two middle values\" does not go with median = 10"};
    QTest::newRow("words that are no reason") << exampleValues << exampleGroup << allFour << exampleGroup
                                              << replaced(example, 1, "\tcount = 7\tcount them")
                                              << QStringList{"step 2: \"count them\" is not a reason"};
    QTest::newRow("no reason") << exampleValues << exampleGroup << allFour << exampleGroup
                               << replaced(example, 6, "\trange = 22 - 5 = 17")
                               << QStringList{"step 7: range = 22 - 5 = 17 has no reason"};
    QTest::newRow("not the group in order")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 3, "\t5, 8, 10, 8, 19, 22, 22\torder the values")
        << QStringList{
               "step 4: 5, 8, 10, 8, 19, 22, 22 is not the group's values in order, 5, 8, 8, 10, 19, 22, 22"};
    QTest::newRow("a value left out of the order")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 3, "\t5, 8, 8, 10, 19, 22\torder the values")
        << QStringList{"step 4: the values in order leave out 22"};
    QTest::newRow("wrong middle") << exampleValues << exampleGroup << allFour << exampleGroup
                                  << replaced(example, 4, "\tmedian = 8\tthe middle value")
                                  << QStringList{"step 5: the middle value is 10, not 8"};
    QTest::newRow("wrong count of the mode")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 5, "\tmode = 22,  8 (3 times each)\tthe values that occur most often")
        << QStringList{"step 6: 22 occurs 2 times, not 3"};
    QTest::newRow("a mode left out") << exampleValues << exampleGroup << allFour << exampleGroup
                                     << replaced(example, 5,
                                                 "\tmode = 22 (2 times)\tthe value that occurs most often")
                                     << QStringList{
                                            "step 6: the values that occur most often are 22,  8, not 22"};
    QTest::newRow("NONE where values repeat")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 5, "\tmode = NONE (each value once)\tno value repeats")
        << QStringList{"step 6: the mode is 22,  8, not NONE"};
    // With the count removed, the mean line becomes step 2 and is faulted because the count it
    // divides by was never shown.
    QTest::newRow("skipped step") << exampleValues << exampleGroup << allFour << exampleGroup
                                  << without(example, 1)
                                  << QStringList{"step 2: no step before it shows the count"};
    // With the median removed, the mode line becomes step 5 and is faulted for the missing median.
    QTest::newRow("skipped median") << exampleValues << exampleGroup << allFour << exampleGroup
                                    << without(example, 4)
                                    << QStringList{"step 5: no step before it shows the median"};
    // With mode and range swapped, step 6 (the range) has no mode before it and step 7 (the mode)
    // comes after the range, giving two faults on two lines.
    QTest::newRow("parts out of order")
        << exampleValues << exampleGroup << allFour << exampleGroup << swapped(example, 5, 6)
        << QStringList{"step 6: no step before it shows the mode",
                       "step 7: the mode comes before the range, not after it"};
    // Range is not asked for, and the answers line is removed, so the range step is faulted and
    // the block also lacks its answers line.
    QTest::newRow("a statistic not asked for")
        << exampleValues << exampleGroup << QStringList{"Mean", "Median", "Mode"} << exampleGroup
        << without(example, 7)
        << QStringList{"step 7: the worksheet does not ask for the range", "no step shows the key's answers"};
    // Only the mean in the answers line is changed, so the fault compares it with the mean the
    // steps work out.
    QTest::newRow("last answer disagrees")
        << exampleValues << exampleGroup << allFour << exampleGroup
        << replaced(example, 7, "\tMean: 14          Median: 10          Mode: 22,  8          Range: 17")
        << QStringList{"step 8: the key gives Mean: 14; the numbers give 13"};
    QTest::newRow("answers missing") << exampleValues << exampleGroup << allFour << exampleGroup
                                     << without(example, 7) << QStringList{"no step shows the key's answers"};
    // The first line lacks the last value; this is the only fault, and it is not tied to any step.
    QTest::newRow("first line not the group")
        << exampleValues << exampleGroup << allFour << QStringLiteral("22,  22,  8,  5,  10,  8") << example
        << QStringList{
               "the first line 22,  22,  8,  5,  10,  8 is not the group 22,  22,  8,  5,  10,  8,  19"};
    // The second part must start from the first part's total, 50.
    QTest::newRow("wrong total carried") << longValues << longGroup << meanOnly << longGroup
                                         << replaced(longSum, 1, "\t51 + 15 + 16 = 82\tadd the next 2 values")
                                         << QStringList{"step 2: the total so far is 50, not 51"};
    // The reason says 2 values but the line adds only 15.
    QTest::newRow("a value dropped from a part")
        << longValues << longGroup << meanOnly << longGroup
        << replaced(longSum, 1, "\t50 + 15 = 65\tadd the next 2 values")
        << QStringList{"step 2: it adds 1 value, not the 2 values its reason names"};
    QTest::newRow("a part's values not the next ones")
        << longValues << longGroup << meanOnly << longGroup
        << replaced(longSum, 1, "\t50 + 16 + 15 = 81\tadd the next 2 values")
        << QStringList{"step 2: it adds 16, 15, not the values 15, 16"};
    // With the last part removed, the count line becomes step 3 and arrives before any "sum ="
    // line.
    QTest::newRow("sum never finished")
        << longValues << longGroup << meanOnly << longGroup << without(longSum, 2)
        << QStringList{"step 3: the sum is not finished"};
}

void StatisticsStepsTest::corruptionsAreFound()
{
    QFETCH(std::vector<qint64>, values);
    QFETCH(QString, group);
    QFETCH(QStringList, asked);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, faults);

    // The result must list the expected faults, count every given line as a step, and count each
    // faulted line once.
    const AnswerKeyCheck::WorkedSteps::BlockResult result =
        checkBlock(group, values, asked, firstLine, steps);
    QCOMPARE(result.faults, faults);
    QCOMPARE(result.steps, steps.size());
    // Each faulted line is counted once; a fault of the block's end counts its last line.
    QSet<int> faulted;
    for (const QString &fault : faults) {
        static const QRegularExpression step(QStringLiteral("^step (\\d+): "));
        const QRegularExpressionMatch match = step.match(fault);
        faulted.insert(match.hasMatch() ? match.captured(1).toInt() : int(steps.size()));
    }
    // A fault in the first line alone marks no step, so nothing is counted.
    if (faults.size() == 1 && faults.first().startsWith(QLatin1String("the first line")))
        faulted.clear();
    QCOMPARE(result.faultySteps, faulted.size());
}

// The checker on whole documents: a worked key checks with its steps counted; a fault names its
// problem and step; a key asked for with steps that shows none is at fault; a worked key read
// back from its files, with no settings to say steps were asked for, is checked step by step.
void StatisticsStepsTest::keysNameProblemAndStep()
{
    // Three problems of eight values each, with all four statistics and steps shown, generated
    // from seed 7.
    ActivitySettings settings = chosen(QStringLiteral("mean,median,mode,range"));
    settings.heading = QStringLiteral("Statistics Worksheet");
    settings.minValue = 2;
    settings.maxValue = 25;
    settings.valuesPerItem = 8;
    settings.problemCount = 3;
    settings.showSteps = true;
    const CheckedSheet sheet = generateChecked(settings, 7);
    const AnswerKeyReport report = sheet.checkAgain();
    QVERIFY2(report.ok(), qPrintable(described(report)));
    // Eight values give eight lines per block: sum, count, mean, order, median, mode, range and
    // answers, which is 24 in all.
    QCOMPARE(report.steps, 3 * 8); // eight lines a group: no sum of these is long
    QCOMPARE(report.summary(),
             QStringLiteral("Answer key checked: 3 of 3, steps %1 of %1").arg(report.steps));

    // The pattern finds the mean line three lines below problem 2's label. The "." accepts either
    // = or ≈, and the capture is the mean's result, which the "+1" corruption is applied to.
    const std::optional<QString> wrong = corrupted(
        sheet.answerKey, withSigns(QStringLiteral("^2\\)(?:.*\\n){3}\\tmean = \\d+ [div] \\d+ . (\\d+)")),
        QStringLiteral("+1"));
    QVERIFY(wrong);
    CheckedSheet corrupt = sheet;
    corrupt.answerKey = *wrong;
    const AnswerKeyReport faulted = corrupt.checkAgain();
    // Only problem 2 may be faulted, and at the step where its mean is, so the other two problems
    // and every other step still agree.
    QCOMPARE(faulted.faults.size(), 1);
    QVERIFY2(faulted.faults.first().startsWith(QLatin1String("Problem 2, step 3: ")),
             qPrintable(faulted.faults.first()));
    QCOMPARE(faulted.agreeing, 2);
    QCOMPARE(faulted.stepsAgreeing, report.steps - 1);

    // The same seed without steps must give the same worksheet. Claiming afterwards that steps
    // were asked for makes the stepless key fail from problem 1 on, with no problem agreeing.
    ActivitySettings plain = settings;
    plain.showSteps = false;
    CheckedSheet unworked = generateChecked(plain, 7);
    QCOMPARE(unworked.worksheet, sheet.worksheet);
    unworked.settings.showSteps = true;
    const AnswerKeyReport stepless = unworked.checkAgain();
    QCOMPARE(stepless.faults.first(), QStringLiteral("Problem 1: the key shows no steps."));
    QCOMPARE(stepless.agreeing, 0);

    // checkSaved gets only the two texts, yet it must still apply, count the same steps, and find
    // the same fault in the corrupted copy.
    const AnswerKeyReport saved = AnswerKeyCheck::checkSaved(sheet.worksheet, sheet.answerKey);
    QVERIFY2(saved.ok() && saved.applies, qPrintable(described(saved)));
    QCOMPARE(saved.steps, report.steps);
    const AnswerKeyReport savedWrong = AnswerKeyCheck::checkSaved(corrupt.worksheet, corrupt.answerKey);
    QCOMPARE(savedWrong.faults, faulted.faults);
}

// Every combination of the four statistics, groups of the sizes the wizard allows, values up to
// 999, many seeds: every step of every block checks, and the worksheet is the same, byte for
// byte, with the steps as without them. Each step's text stands before the reasons' column.
void StatisticsStepsTest::everyStepChecks()
{
    const QList<int> sizes{2, 3, 5, 10, 17, 25};
    const QList<int> maxima{10, 25, 100, 999};
    constexpr int seeds = 8;
    qint64 blocks = 0;
    qint64 steps = 0;
    qint64 carried = 0; // sums and lists that ran on over lines
    // The space a step's text may take on the page; it is compared with textWidthTwips below, so
    // it is measured in the same unit.
    const double room = StatisticsWorksheet::reasonColumn - WorkedBlock::equationStop;
    // The four bits of chosenSet pick mean, median, mode and range; 0 is skipped because it would
    // choose no statistic.
    for (int chosenSet = 1; chosenSet < 16; ++chosenSet) {
        for (const int size : sizes) {
            for (const int maximum : maxima) {
                for (int seed = 1; seed <= seeds; ++seed) {
                    ActivitySettings settings;
                    settings.activityType = ActivityType::Statistics;
                    settings.heading = QStringLiteral("Statistics Worksheet");
                    settings.statMean = chosenSet & 1;
                    settings.statMedian = chosenSet & 2;
                    settings.statMode = chosenSet & 4;
                    settings.statRange = chosenSet & 8;
                    settings.minValue = 2;
                    settings.maxValue = maximum;
                    settings.valuesPerItem = qint16(size);
                    settings.problemCount = 4;
                    // Sizes stay below 50 and chosenSet * 50 stays below 1000, so each seed, set
                    // and size gives its own number (seed 2, set 3, size 10 gives 2160). The
                    // maximum is not part of it.
                    const quint64 number = quint64(seed * 1000 + chosenSet * 50 + size);

                    // Both fixtures get equal settings, apart from showSteps, and sources with the
                    // same seed, so any difference in the worksheet comes from showing steps.
                    GeneratorFixture plain;
                    plain.settings = settings;
                    GeneratorFixture worked;
                    worked.settings = settings;
                    worked.settings.showSteps = true;
                    DefaultRandomSource first;
                    first.setSeed(number);
                    DefaultRandomSource second;
                    second.setSeed(number);
                    GenerationContext plainContext = plain.context(first);
                    GenerationContext workedContext = worked.context(second);
                    QVERIFY(StatisticsWorksheet::generate(plainContext).ok);
                    QVERIFY(StatisticsWorksheet::generate(workedContext).ok);
                    const QString where = QStringLiteral("statistics %1, %2 values, maximum %3, seed %4")
                                              .arg(chosenSet)
                                              .arg(size)
                                              .arg(maximum)
                                              .arg(number);
                    // The printed worksheet must be byte-identical whether or not the key shows
                    // steps.
                    QVERIFY2(RtfWriter::write(plain.quiz) == RtfWriter::write(worked.quiz),
                             qPrintable(where));

                    // The check is given the values the generator drew, so it compares the key
                    // with the real groups.
                    const AnswerKeyReport report = AnswerKeyCheck::check(worked.settings, worked.quiz,
                                                                         worked.answer, workedContext.drawn);
                    // More than four steps means the key shows steps rather than one answer line
                    // per problem.
                    QVERIFY2(report.ok() && report.problems == 4 && report.steps > 4,
                             qPrintable(where + QStringLiteral(": ") + described(report)));
                    blocks += report.problems;
                    steps += report.steps;

                    // Only step lines have a leading tab and exactly three tab-separated parts;
                    // headings and other lines are skipped.
                    for (const QString &line : worked.answer.text().split(QLatin1Char('\n'))) {
                        const QStringList parts = line.split(QLatin1Char('\t'));
                        if (parts.size() != 3 || !parts.first().isEmpty())
                            continue;
                        // Reasons with "continued" or "the first" mark ordered lists and sums that
                        // ran on over lines; they are only counted, for the summary.
                        if (parts.at(2).contains(QLatin1String("continued")) ||
                            parts.at(2).contains(QLatin1String("the first")))
                            ++carried;
                        // The equation is measured in 14-point Times New Roman and must end before
                        // the reasons column.
                        const double width = PrintedPage::textWidthTwips(
                            parts.at(1), CharAttributes{QStringLiteral("Times New Roman"), 14});
                        QVERIFY2(width < room,
                                 qPrintable(where + QStringLiteral(": too wide: ") + parts.at(1)));
                    }
                }
            }
        }
    }
    // Reports the totals so a run shows how many blocks and steps were checked and how often text
    // ran on.
    qInfo("%lld blocks, %lld steps checked; %lld sums and lists run on over lines", blocks, steps, carried);
}

// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(StatisticsStepsTest)
#include "tst_statisticssteps.moc"
