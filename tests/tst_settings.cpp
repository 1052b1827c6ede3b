/*
 * Checks three things: the shared settings record, the activity catalogue and the two random
 * sources. A default-constructed ActivitySettings must be all zero, false and empty, and
 * instance() must return one object. Activities are registered once in initTestCase, then looked
 * up by code, by command name and by numeric string, and sorted into groups by code.
 * DefaultRandomSource is checked for repeatable seeded draws, distinct unseeded reseeds, the unit
 * interval and an even spread. ScriptedRandomSource replays fixed values to pin down how drawInt
 * rounds.
 */
#include "activities.h"
#include "activitysettings.h"
#include "activitytype.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"

#include <QSet>
#include <QtTest>

class SettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registration runs once before any test, so each lookup below sees the registered catalogue.
    void initTestCase() { registerAllActivities(); }
    void initialValues();
    void catalogue_data();
    void catalogue();
    void commandNames();
    void activityGroups();
    void seededDrawsRepeat();
    void seededReseedsAreReproducible();
    void clockReseedsInTightLoopDiffer();
    void drawsStayInUnitInterval();
    void drawIntRoundsDown();
};

void SettingsTest::initialValues()
{
    // A default-constructed record, not instance(), so the check does not depend on anything
    // already stored in the shared one.
    const ActivitySettings s;
    QCOMPARE(s.activityType, ActivityType::None);
    QCOMPARE(s.minValue, 0.0);
    QCOMPARE(s.maxValue, 0.0);
    QCOMPARE(s.problemCount, 0);
    QCOMPARE(s.valuesPerItem, qint16(0));
    QVERIFY(!s.skills.addSubtract && !s.skills.multiplyDivide && !s.skills.distributive);
    QVERIFY(!s.variablesBothSides);
    QVERIFY(s.heading.isEmpty());
    QVERIFY(!s.blankName && !s.blankDate && !s.blankClass && !s.blankPeriod);
    QVERIFY(!s.statMean && !s.statMedian && !s.statMode && !s.statRange);
    QCOMPARE(s.tableRows, qint16(0));
    QVERIFY(!s.provideXValues);
    QVERIFY(!s.findSlope && !s.findXIntercept && !s.findYIntercept);
    QCOMPARE(s.graphSquareSize, qint16(0));
    QVERIFY(!s.showNumberLabels);
    QCOMPARE(s.copyCount, qint16(0));
    QVERIFY(s.selectedPictures.isEmpty());
    QVERIFY(s.riddleText.isEmpty() && s.punchlineText.isEmpty() && s.openFileName.isEmpty());

    // The process-wide record is one object.
    QCOMPARE(&ActivitySettings::instance(), &ActivitySettings::instance());
}

void SettingsTest::catalogue_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");

    // An empty heading means defaultHeading returns an empty string for that code, as for graph
    // paper and an opened file.
    QTest::newRow("graph paper") << 1 << "FullPageGraphPaper"
                                 << "Create Full-Page Graph Paper"
                                 << "";
    QTest::newRow("statistics") << 5 << "Statistics"
                                << "Create Worksheet"
                                << "Statistics Worksheet";
    QTest::newRow("slope") << 11 << "SlopeAndIntercepts"
                           << "Finding Slope and Intercepts"
                           << "Finding Slope and Intercepts";
    QTest::newRow("practice") << 12 << "PracticeSheet"
                              << "Equations Practice Sheet"
                              << "Solving Equations Practice";
    QTest::newRow("fill-in") << 15 << "FillInQuiz"
                             << "Equations Quiz: Fill-In w/ Solve Space"
                             << "Equations Quiz";
    QTest::newRow("riddle") << 17 << "RiddleWorksheet"
                            << "Equations Riddle Worksheet"
                            << "Equations Riddle Worksheet";
    QTest::newRow("opened file") << 99 << "OpenedFile"
                                 << "Open Saved Worksheet"
                                 << "";
}

void SettingsTest::catalogue()
{
    QFETCH(int, code);
    const ActivityInfo *info = findActivity(static_cast<ActivityCode>(code));
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    // A null result fails here, before any member is read.
    QVERIFY(info);
    QCOMPARE(QString::fromLatin1(info->symbolicName), name);
    QCOMPARE(QString::fromLatin1(info->buttonCaption), caption);
    QCOMPARE(defaultHeading(info->code), heading);
}

void SettingsTest::commandNames()
{
    // The thirteen command names, lowercase with hyphens. Each must find a generated activity, and
    // the set of codes shows no two share one.
    const QStringList names = {"statistics",           "function-tables",        "simplifying-functions",
                               "graphing-points",      "reading-graphed-points", "graphing-linear-functions",
                               "slope-and-intercepts", "practice-sheet",         "multiple-choice-quiz",
                               "matching-quiz",        "fill-in-quiz",           "picture-graphs",
                               "riddle-worksheet"};
    QSet<int> codes;
    for (const QString &name : names) {
        const ActivityInfo *info = findActivity(name);
        QVERIFY2(info, qPrintable(name));
        QVERIFY(ActivityType::isGenerated(info->code));
        codes.insert(info->code);
    }
    QCOMPARE(codes.size(), 13);
    // A numeric string finds the activity with that code. Names match case-sensitively, and an
    // unknown number and the unused code 18 find nothing.
    QCOMPARE(findActivity(QStringLiteral("14"))->code, ActivityType::MatchingQuiz);
    QVERIFY(!findActivity(QStringLiteral("Practice-Sheet")));
    QVERIFY(!findActivity(QStringLiteral("70000")));
    QVERIFY(!findActivity(ActivityCode(18)));
}

void SettingsTest::activityGroups()
{
    // Every code from 0 to 20 is checked, so the groups are exactly 1 to 4 for printed material
    // and 12, 13, 14, 15 and 17 for equation activities, with 16 left out.
    for (ActivityCode code = 0; code <= 20; ++code) {
        QCOMPARE(ActivityType::isPrintedMaterial(code), code >= 1 && code <= 4);
        QCOMPARE(ActivityType::isEquationActivity(code),
                 code == 12 || code == 13 || code == 14 || code == 15 || code == 17);
    }
    QVERIFY(!ActivityType::isGenerated(ActivityType::OpenedFile));
    QCOMPARE(defaultHeading(ActivityType::GraphingPoints),
             QStringLiteral("Graphing Coordinate Pairs Worksheet"));
    QVERIFY(defaultHeading(ActivityType::FourGraphSheet).isEmpty());
}

// Reseeds before each batch and collects every draw in order. With a seed set,
// seededReseedsAreReproducible requires the whole sequence to repeat.
static std::vector<double> drawSequence(DefaultRandomSource &source, int reseeds, int drawsEach)
{
    std::vector<double> values;
    for (int r = 0; r < reseeds; ++r) {
        source.reseed();
        for (int i = 0; i < drawsEach; ++i)
            values.push_back(source.next());
    }
    return values;
}

void SettingsTest::seededDrawsRepeat()
{
    DefaultRandomSource a;
    DefaultRandomSource b;
    a.setSeed(42);
    b.setSeed(42);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(a.next(), b.next());
    DefaultRandomSource c;
    c.setSeed(43);
    // a is set back to seed 42 after its 1000 draws; drawSequence then reseeds both sources before
    // their ten draws.
    a.setSeed(42);
    QVERIFY(drawSequence(a, 1, 10) != drawSequence(c, 1, 10));
}

void SettingsTest::seededReseedsAreReproducible()
{
    DefaultRandomSource a;
    DefaultRandomSource b;
    a.setSeed(7);
    b.setSeed(7);
    const auto first = drawSequence(a, 50, 3);
    QCOMPARE(first, drawSequence(b, 50, 3));
    // Reseeding moves on to new values rather than repeating the start.
    QVERIFY(std::vector<double>(first.begin(), first.begin() + 3) !=
            std::vector<double>(first.begin() + 3, first.begin() + 6));
}

void SettingsTest::clockReseedsInTightLoopDiffer()
{
    DefaultRandomSource source;
    QSet<double> firstDraws;
    // A thousand reseeds in a row must each give a different first draw, so reseeding cannot rest
    // on a clock reading that repeats within the loop. Two separate sources reseeded back to back
    // must differ too.
    for (int i = 0; i < 1000; ++i) {
        source.reseed();
        firstDraws.insert(source.next());
    }
    QCOMPARE(firstDraws.size(), 1000);

    DefaultRandomSource other;
    source.reseed();
    other.reseed();
    QVERIFY(source.next() != other.next());
}

void SettingsTest::drawsStayInUnitInterval()
{
    DefaultRandomSource source;
    source.setSeed(1);
    // drawInt(4) indexes the array, so it must stay within 0 to 3. Each value expects 25000 hits
    // with a standard deviation near 137, so the 24000 to 26000 band is about seven deviations
    // each side.
    int counts[4] = {};
    for (int i = 0; i < 100000; ++i) {
        const double r = source.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        ++counts[source.drawInt(4)];
    }
    for (int count : counts)
        QVERIFY(count > 24000 && count < 26000);
}

void SettingsTest::drawIntRoundsDown()
{
    // Each drawInt takes one scripted value: floor(4 × 0.0) + 1 = 1, floor(4 × 0.999) + 1 = 4, and
    // with no offset floor(-3 × 0.5) = -2 and floor(-4 × 0.25) = -1.
    ScriptedRandomSource scripted({0.0, 0.999, 0.5, 0.25});
    QCOMPARE(scripted.drawInt(4, 1), 1);
    QCOMPARE(scripted.drawInt(4, 1), 4);
    QCOMPARE(scripted.drawInt(-3), -2); // floor(-1.5)
    QCOMPARE(scripted.drawInt(-4), -1);
    // All four values are used yet the source is not exhausted; only a draw past the end marks it
    // so.
    QVERIFY(!scripted.exhausted());
    scripted.next();
    QVERIFY(scripted.exhausted());
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
