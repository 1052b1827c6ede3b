/*
 * Checks the statistics worksheet generator against fixed and seeded cases. The cases cover its
 * rounded mean, median, mode text and range, the exact quiz and answer-key text it writes, its
 * fonts and the random draws it takes. Scripted draws fix exact values, and 300 seeded runs whose
 * settings come from the seed are checked against a plain recomputation in recompute. The Fixture
 * sets up one group of four values with every statistic chosen, and each test changes only the
 * settings it needs before generating. The last test goes through Generation::run, which adds the
 * directions and answer-key heading that StatisticsWorksheet::generate alone does not write.
 */
#include "generation.h"
#include "generatortestsupport.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"
#include "statisticsactivities.h"
#include "statisticsworksheet.h"

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// One group of four values, minimum 2, maximum 25 and all four statistics chosen; tests override
// fields before calling generate.
struct Fixture : GeneratorFixture
{

    Fixture()
    {
        settings.activityType = ActivityType::Statistics;
        settings.minValue = 2;
        settings.maxValue = 25;
        settings.valuesPerItem = 4;
        settings.problemCount = 1;
        settings.statMean = settings.statMedian = settings.statMode = settings.statRange = true;
    }

    void generate(RandomSource &random)
    {
        GenerationContext context = this->context(random);
        // QVERIFY inside a helper returns only from the helper, so a caller carries on after a
        // failure here.
        QVERIFY(StatisticsWorksheet::generate(context).ok);
    }
};

// Draws for one group of four: count 4 (r = 0), then 14, 9, 22 and a copy of the 9 at
// position 2 (the 1-in-10 draw hits, k = 2). Maximum 25: Int(25r + 1).
std::vector<double> exampleGroup()
{
    return {0.0, 0.53, 0.33, 0.5, 0.85, 0.5, 0.1, 0.0, 0.4};
}

// The statistics worked out again, the plain way, to check the generator against.
struct Expected
{
    int mean;
    int median;
    QString mode;
    int range;
};

Expected recompute(const std::vector<int> &values)
{
    Expected e;
    double sum = 0;
    for (int v : values)
        sum += v;
    // Adding 0.5 before floor rounds halves up: 54 / 4 = 13.5 becomes 14.
    e.mean = int(std::floor(sum / values.size() + 0.5));
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t t = sorted.size();
    // An odd count takes the middle value. An even count averages the middle pair and rounds half
    // up, so 9, 9, 14, 22 gives (9 + 14) / 2 = 11.5, which becomes 12.
    e.median = t % 2 ? sorted[t / 2] : int(std::floor((sorted[t / 2 - 1] + sorted[t / 2]) / 2.0 + 0.5));
    std::map<int, int> counts;
    for (int v : values)
        ++counts[v];
    int most = 0;
    for (const auto &c : counts)
        most = std::max(most, c.second);
    QStringList modes;
    // A mode needs at least two copies. Each value with the top count is listed once, in order of
    // first appearance, joined by a comma and two spaces; with no repeats the text is NONE.
    if (most >= 2) {
        for (std::size_t j = 0; j < values.size(); ++j) {
            // True when values[j] has not occurred earlier in the group.
            const bool first = std::find(values.begin(), values.begin() + j, values[j]) == values.begin() + j;
            if (first && counts[values[j]] == most)
                modes << QString::number(values[j]);
        }
    }
    e.mode = modes.isEmpty() ? QStringLiteral("NONE") : modes.join(QStringLiteral(",  "));
    // Only groups parsed from a line reach here, and that pattern needs at least two values, so
    // sorted is never empty.
    e.range = sorted.back() - sorted.front();
    return e;
}

} // namespace

class StatisticsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answers_data();
    void answers();
    void fixedExampleLayout();
    void answerLineEndsWithLastChosen_data();
    void answerLineEndsWithLastChosen();
    void groupFormatting();
    void manySeedsMatchRecomputation();
    void valuesStayAboveMinimumAndReachMaximum();
    void twoValuesPerGroup();
    void noGroups();
    void registeredWithPipeline();
};

void StatisticsTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void StatisticsTest::answers_data()
{
    QTest::addColumn<std::vector<int>>("values");
    QTest::addColumn<int>("mean");
    QTest::addColumn<int>("median");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("range");

    // 14, 9, 22, 9: mean 13.5 rounds to 14, median 11.5 to 12, mode 9, range 22 - 9 = 13.
    QTest::newRow("worked example") << std::vector<int>{14, 9, 22, 9} << 14 << 12 << "9" << 13;
    QTest::newRow("all different") << std::vector<int>{3, 8, 5} << 5 << 5 << "NONE" << 5;
    QTest::newRow("mean exactly half rounds up") << std::vector<int>{2, 3} << 3 << 3 << "NONE" << 1;
    // 3, 3, 4, 3, 4 sums to 17, a mean of 3.4. Below, 53 / 5 = 10.6 rounds to 11, and 3, 5, 20, 30
    // gives median 12.5 to 13 and mean 14.5 to 15.
    QTest::newRow("mean just below half rounds down")
        << std::vector<int>{3, 3, 4, 3, 4} << 3 << 3 << "3" << 1;
    QTest::newRow("odd count, remainder two of five")
        << std::vector<int>{10, 10, 10, 10, 12} << 10 << 10 << "10" << 2;
    QTest::newRow("odd count, remainder three of five")
        << std::vector<int>{10, 10, 10, 11, 12} << 11 << 10 << "10" << 2;
    QTest::newRow("two tied, first appearance order")
        << std::vector<int>{9, 22, 3, 22, 9} << 13 << 9 << "9,  22" << 19;
    QTest::newRow("tie listed by first appearance, not size")
        << std::vector<int>{22, 9, 9, 22} << 16 << 16 << "22,  9" << 13;
    QTest::newRow("three repeats beat two") << std::vector<int>{7, 5, 7, 5, 5} << 6 << 5 << "5" << 2;
    QTest::newRow("everything the same") << std::vector<int>{4, 4, 4} << 4 << 4 << "4" << 0;
    QTest::newRow("even count, odd middle pair rounds up")
        << std::vector<int>{20, 3, 5, 30} << 15 << 13 << "NONE" << 27;
}

void StatisticsTest::answers()
{
    QFETCH(std::vector<int>, values);
    // QTEST compares with the column of that name in the current row.
    QTEST(StatisticsWorksheet::roundedMean(values), "mean");
    QTEST(StatisticsWorksheet::roundedMedian(values), "median");
    QTEST(StatisticsWorksheet::modeText(values), "mode");
    QTEST(StatisticsWorksheet::range(values), "range");
}

void StatisticsTest::fixedExampleLayout()
{
    Fixture f;
    f.settings.problemCount = 3;
    std::vector<double> draws;
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> group = exampleGroup();
        draws.insert(draws.end(), group.begin(), group.end());
    }
    ScriptedRandomSource random(draws);
    f.generate(random);
    // Not exhausted and consumed equal to the script length together show the generator took
    // exactly these draws, no more and no fewer.
    QVERIFY(!random.exhausted());
    QCOMPARE(random.consumed(), draws.size());

    // In the quiz every blank label is followed by 20 spaces, Range included, and group lines put
    // three spaces after the number.
    const QString blanks = QStringLiteral("Mean:") + QString(20, ' ') + QStringLiteral("Median:") +
                           QString(20, ' ') + QStringLiteral("Mode:") + QString(20, ' ') +
                           QStringLiteral("Range:") + QString(20, ' ');
    QString expectedQuiz;
    QString expectedAnswer;
    for (int i = 1; i <= 3; ++i) {
        expectedQuiz +=
            QString::number(i) + QStringLiteral(")   14,  9,  22,  9\n") + blanks + QStringLiteral("\n\n");
        // Key lines put five spaces after the number and ten after each statistic except Range,
        // which ends the line.
        expectedAnswer +=
            QString::number(i) + QStringLiteral(")     Mean: 14          Median: 12          Mode: 9"
                                                "          Range: 13\n\n");
    }
    QCOMPARE(f.quiz.text(), expectedQuiz);
    QCOMPARE(f.answer.text(), expectedAnswer);
    QVERIFY(f.answer.text().contains(
        QStringLiteral("3)     Mean: 14          Median: 12          Mode: 9          Range: 13")));
}

void StatisticsTest::answerLineEndsWithLastChosen_data()
{
    QTest::addColumn<bool>("mean");
    QTest::addColumn<bool>("median");
    QTest::addColumn<bool>("mode");
    QTest::addColumn<bool>("range");
    QTest::addColumn<QString>("answerLine");
    QTest::addColumn<QString>("blankLine");

    // In the key every chosen statistic but Range keeps its ten trailing spaces, so only a line
    // ending in Range ends bare; the quiz gives every label twenty.
    const QString ten(10, ' ');
    const QString twenty(20, ' ');
    QTest::newRow("mean only") << true << false << false << false << "1)     Mean: 14" + ten
                               << "Mean:" + twenty;
    QTest::newRow("median only") << false << true << false << false << "1)     Median: 12" + ten
                                 << "Median:" + twenty;
    QTest::newRow("mean and mode") << true << false << true << false
                                   << "1)     Mean: 14" + ten + "Mode: 9" + ten
                                   << "Mean:" + twenty + "Mode:" + twenty;
    QTest::newRow("range only, no trailing spaces") << false << false << false << true << "1)     Range: 13"
                                                    << "Range:" + twenty;
    QTest::newRow("median and range")
        << false << true << false << true << "1)     Median: 12" + ten + "Range: 13"
        << "Median:" + twenty + "Range:" + twenty;
}

void StatisticsTest::answerLineEndsWithLastChosen()
{
    QFETCH(bool, mean);
    QFETCH(bool, median);
    QFETCH(bool, mode);
    QFETCH(bool, range);
    Fixture f;
    f.settings.statMean = mean;
    f.settings.statMedian = median;
    f.settings.statMode = mode;
    f.settings.statRange = range;
    // Without mode there is no 1-in-10 draw: 14, 9, 22, 9 drawn straight.
    ScriptedRandomSource random(mode ? exampleGroup() : std::vector<double>{0.0, 0.53, 0.33, 0.85, 0.33});
    f.generate(random);
    QVERIFY(!random.exhausted());

    const QStringList answerLines = f.answer.text().split('\n');
    QTEST(answerLines.at(0), "answerLine");
    const QStringList quizLines = f.quiz.text().split('\n');
    // The values do not depend on which statistics are chosen; only the blank and answer lines
    // change.
    QCOMPARE(quizLines.at(0), QStringLiteral("1)   14,  9,  22,  9"));
    QTEST(quizLines.at(1), "blankLine");
}

void StatisticsTest::groupFormatting()
{
    Fixture f;
    ScriptedRandomSource random(exampleGroup());
    f.generate(random);

    // Position 0 is the group number: plain 12-point Times New Roman. The values are bold, and the
    // position found for ",  9" is its comma, so separators are bold too, while the blank labels
    // are not.
    const CharAttributes number = f.quiz.attributesAt(0);
    QVERIFY(WorksheetDocument::sameFontName(number.fontName, QStringLiteral("Times New Roman")));
    QCOMPARE(number.fontSize, 12.0);
    QVERIFY(!number.bold);
    const int firstValue = f.quiz.text().indexOf(QStringLiteral("14"));
    QVERIFY(f.quiz.attributesAt(firstValue).bold);
    QVERIFY(f.quiz.attributesAt(f.quiz.text().indexOf(QStringLiteral(",  9"))).bold);
    QVERIFY(!f.quiz.attributesAt(f.quiz.text().indexOf(QStringLiteral("Mean:"))).bold);

    const CharAttributes key = f.answer.attributesAt(f.answer.text().indexOf(QStringLiteral("Mean")));
    QVERIFY(WorksheetDocument::sameFontName(key.fontName, QStringLiteral("Times New Roman")));
    // The answer key is 14-point, not bold.
    QCOMPARE(key.fontSize, 14.0);
    QVERIFY(!key.bold);
}

void StatisticsTest::manySeedsMatchRecomputation()
{
    // A group line is the number, ")", three spaces and at least two values joined by a comma and
    // two spaces. In the answer pattern each statistic is optional, and all but Range carry ten
    // trailing spaces.
    const QRegularExpression groupLine(QStringLiteral("^(\\d+)\\)   (\\d+(?:,  \\d+)+)$"));
    const QRegularExpression answerLine(
        QStringLiteral("^(\\d+)\\)     (?:Mean: (\\d+)          )?(?:Median: (\\d+)          )?"
                       "(?:Mode: (NONE|\\d+(?:,  \\d+)*)          )?(?:Range: (\\d+))?$"));

    DefaultRandomSource random;
    for (quint64 seed = 1; seed <= 300; ++seed) {
        random.setSeed(seed);
        Fixture f;
        // Settings themselves drawn from the seed: every combination of statistics, any range the
        // wizard lets through.
        const int combination = int(seed % 15) + 1;
        f.settings.statMean = combination & 1;
        f.settings.statMedian = combination & 2;
        f.settings.statMode = combination & 4;
        f.settings.statRange = combination & 8;
        // Counts 2 to 25, minimum 2 to 20 in steps of 3, maximum 8 to 127 above the minimum, and 1
        // to 5 groups.
        f.settings.valuesPerItem = qint16(2 + seed % 24);
        f.settings.minValue = 2 + int(seed % 7) * 3;
        f.settings.maxValue = f.settings.minValue + 8 + double((seed * 37) % 120);
        f.settings.problemCount = 1 + int(seed % 5);
        f.generate(random);

        const QStringList quizLines = f.quiz.text().split('\n');
        const QStringList keyLines = f.answer.text().split('\n');
        const int groups = int(f.settings.problemCount);
        // Each group takes three quiz lines (values, blanks, empty) and two key lines; splitting
        // after the final newline adds one empty string.
        QCOMPARE(quizLines.size(), groups * 3 + 1);
        QCOMPARE(keyLines.size(), groups * 2 + 1);

        for (int i = 1; i <= groups; ++i) {
            const QString context = QStringLiteral("seed %1 group %2").arg(seed).arg(i);
            const QRegularExpressionMatch g = groupLine.match(quizLines.at((i - 1) * 3));
            QVERIFY2(g.hasMatch(), qPrintable(context + ": " + quizLines.at((i - 1) * 3)));
            QCOMPARE(g.captured(1).toInt(), i);
            std::vector<int> values;
            for (const QString &v : g.captured(2).split(QStringLiteral(",  ")))
                values.push_back(v.toInt());

            const int v = f.settings.valuesPerItem;
            // A group holds between max(2, 2v/3) and v values with integer division: 16 to 25 for
            // v = 25, exactly 2 for v = 2.
            QVERIFY2(int(values.size()) <= v, qPrintable(context));
            QVERIFY2(int(values.size()) >= std::max(2, (2 * v) / 3), qPrintable(context));
            for (int value : values) {
                // Values lie strictly above the minimum and at most at the maximum.
                QVERIFY2(value > f.settings.minValue && value <= f.settings.maxValue, qPrintable(context));
            }

            const QRegularExpressionMatch a = answerLine.match(keyLines.at((i - 1) * 2));
            QVERIFY2(a.hasMatch(), qPrintable(context + ": " + keyLines.at((i - 1) * 2)));
            QCOMPARE(a.captured(1).toInt(), i);
            const Expected e = recompute(values);
            // hasCaptured shows which optional parts matched, and these must be exactly the chosen
            // statistics.
            QCOMPARE(a.hasCaptured(2), f.settings.statMean);
            QCOMPARE(a.hasCaptured(3), f.settings.statMedian);
            QCOMPARE(a.hasCaptured(4), f.settings.statMode);
            QCOMPARE(a.hasCaptured(5), f.settings.statRange);
            if (f.settings.statMean)
                QCOMPARE(a.captured(2).toInt(), e.mean);
            if (f.settings.statMedian)
                QCOMPARE(a.captured(3).toInt(), e.median);
            if (f.settings.statMode)
                QCOMPARE(a.captured(4), e.mode);
            if (f.settings.statRange)
                QCOMPARE(a.captured(5).toInt(), e.range);
        }
    }
}

void StatisticsTest::valuesStayAboveMinimumAndReachMaximum()
{
    // The narrowest range the wizard allows: 3 … 10 with lo = 2.
    Fixture f;
    f.settings.minValue = 2;
    f.settings.maxValue = 10;
    f.settings.valuesPerItem = 25;
    f.settings.problemCount = 40;
    DefaultRandomSource random;
    random.setSeed(7);
    f.generate(random);

    // 40 groups of 16 to 25 values give at least 640 draws. Eight distinct values is the number of
    // integers from 3 to 10, so each of them must turn up.
    QSet<int> seen;
    const QRegularExpression groupLine(QStringLiteral("^\\d+\\)   (.*)$"));
    for (const QString &line : f.quiz.text().split('\n')) {
        const QRegularExpressionMatch m = groupLine.match(line);
        // Only group lines match; blank-label lines and empty lines are skipped.
        if (!m.hasMatch())
            continue;
        for (const QString &v : m.captured(1).split(QStringLiteral(",  ")))
            seen.insert(v.toInt());
    }
    QVERIFY(!seen.contains(2));
    QVERIFY(seen.contains(10));
    QCOMPARE(seen.size(), 8);
}

void StatisticsTest::twoValuesPerGroup()
{
    Fixture f;
    f.settings.valuesPerItem = 2;
    f.settings.statMode = false;
    // Count 2 for any draw; 7 and 12: median 9.5 rounds to 10.
    ScriptedRandomSource random({0.7, 0.25, 0.45});
    f.generate(random);
    // With maximum 25, 0.25 gives Int(25 × 0.25 + 1) = 7 and 0.45 gives 12.
    QCOMPARE(f.quiz.text().split('\n').at(0), QStringLiteral("1)   7,  12"));
    QCOMPARE(f.answer.text().split('\n').at(0),
             QStringLiteral("1)     Mean: 10          Median: 10          Range: 5"));
}

void StatisticsTest::noGroups()
{
    Fixture f;
    f.settings.problemCount = 0;
    ScriptedRandomSource random({});
    f.generate(random);
    // With no groups, generate writes no text at all to either document.
    QVERIFY(f.quiz.text().isEmpty());
    QVERIFY(f.answer.text().isEmpty());
}

void StatisticsTest::registeredWithPipeline()
{
    // Registration has to come before hasGenerator and Generation::run can find the statistics
    // generator.
    registerStatisticsActivities();
    QVERIFY(Generation::hasGenerator(ActivityType::Statistics));

    Fixture f;
    f.settings.statMode = false;
    f.settings.statRange = false;
    f.settings.heading = QStringLiteral("Averages");
    ScriptedRandomSource random({0.0, 0.53, 0.33, 0.85, 0.33});
    GenerationContext context{f.settings, random, f.quiz, f.answer, f.prompts};
    QVERIFY(Generation::run(context).ok);
    // With only mean and median chosen, the directions name those two. The key line keeps the ten
    // spaces after Median because Range is not chosen.
    QVERIFY(f.quiz.text().endsWith(
        QStringLiteral(
            "Directions: Calculate the MEAN and MEDIAN for each group of numbers below. Round your "
            "answer to the nearest whole number.\n\n\n1)   14,  9,  22,  9\nMean:") +
        QString(20, ' ') + QStringLiteral("Median:") + QString(20, ' ') + QStringLiteral("\n\n")));
    QVERIFY(f.answer.text().endsWith(
        QStringLiteral("--  ANSWER KEY  --\n\n1)     Mean: 14          Median: 12          \n\n")));
    // After the run the quiz caret is left at position 0.
    QCOMPARE(f.quiz.caretPosition(), 0);
}

QTEST_GUILESS_MAIN(StatisticsTest)
#include "tst_statistics.moc"
