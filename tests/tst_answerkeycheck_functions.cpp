/*
 * Generates simplifying-functions and slope-and-intercepts sheets and checks that the answer-key
 * checker accepts each generated key and faults a key or worksheet after a single edit.
 * functionSettings turns a seed into settings, and generateChecked produces a sheet together with
 * its first report. The first test reads that report directly. The other two first require the
 * untouched sheet to pass, then edit the worksheet or key text in place and call checkAgain, so
 * that any fault must come from the edit. verifyFaultsName then compares the resulting faults
 * against the expected problem labels.
 */
#include "answerkeychecktestsupport.h"

#include <QtTest>

namespace {

// Both the skill set and the exercise set are fixed by seed % 49, since skills use seed % 7 and
// exercises use (seed / 7) % 7; seeds 1 to 200 therefore cover all 49 pairs at least four times.
constexpr quint64 seedsPerActivity = 200;

// Every non-empty choice of skills, and for slope and intercepts every non-empty choice of
// exercises, over the seeds.
ActivitySettings functionSettings(ActivityCode code, quint64 seed)
{
    ActivitySettings settings;
    settings.activityType = code;
    settings.heading = QStringLiteral("Lines");
    settings.blankName = true;
    settings.blankClass = seed % 2 == 0;
    // skills runs from 1 to 7 and is never 0, so at least one skill is always on. For example,
    // seed 5 gives 6, which turns on multiply/divide and distributive but not add/subtract.
    const int skills = 1 + int(seed % 7);
    settings.skills.addSubtract = skills & 1;
    settings.skills.multiplyDivide = skills & 2;
    settings.skills.distributive = skills & 4;
    // For example, seed 10 gives 1 + (1 % 7) = 2, so only the x-intercept is asked.
    const int exercises = 1 + int((seed / 7) % 7);
    settings.findSlope = exercises & 1;
    settings.findXIntercept = exercises & 2;
    settings.findYIntercept = exercises & 4;
    // At least twice the least, which multiply/divide alone needs for simplifying functions.
    settings.minValue = 2 + double(seed % 5);
    // maxValue is at least 2 * min + 6. For example, seed 3 gives min 5 and max 10 + 6 + (111 % 60
    // = 51) = 67.
    settings.maxValue = 2 * settings.minValue + 6 + double((seed * 37) % 60);
    // Odd and even seeds alternate between 19 and 20 problems.
    settings.problemCount = 19 + int(seed % 2);
    return settings;
}

} // namespace

class AnswerKeyCheckFunctionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfManySeedsAgree_data();
    void keysOfManySeedsAgree();
    void corruptionIsFoundAndNamed_data();
    void corruptionIsFoundAndNamed();
    void levelLinesHaveNoXIntercept();
};

void AnswerKeyCheckFunctionsTest::keysOfManySeedsAgree_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::newRow("simplifying functions") << ActivityType::SimplifyingFunctions;
    QTest::newRow("slope and intercepts") << ActivityType::SlopeAndIntercepts;
}

void AnswerKeyCheckFunctionsTest::keysOfManySeedsAgree()
{
    QFETCH(ActivityCode, code);
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        const ActivitySettings settings = functionSettings(code, seed);
        // where prefixes each failure message with the seed, so any failing case can be replayed
        // on its own.
        const CheckedSheet sheet = generateChecked(settings, seed);
        const QString where = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(sheet.result.ok, qPrintable(where + sheet.result.message));
        const AnswerKeyReport &report = sheet.result.keyCheck;
        // applies must also hold, because a report that skipped the check would otherwise pass as
        // ok.
        QVERIFY2(report.applies && report.ok(), qPrintable(where + described(report)));
        // The checker must have counted every requested problem, not just the ones it managed to
        // read.
        QCOMPARE(report.problems, int(settings.problemCount));
    }
}

void AnswerKeyCheckFunctionsTest::corruptionIsFoundAndNamed_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<bool>("inKey");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("named");
    // Every fault produced by an edited sheet must start with one of these labels.
    const QStringList problem2{QStringLiteral("Problem 2:")};
    const QStringList problem3{QStringLiteral("Problem 3:")};

    const ActivityCode simplifying = ActivityType::SimplifyingFunctions;
    // In each row, the pattern's capture group marks the text that corrupted changes according to
    // change. inKey chooses whether the key or the worksheet is edited.
    QTest::newRow("simplifying: key number") << simplifying << true << "^3\\)   y = [^\\d\\n]*(\\d+)" << "+1" << problem3;
    QTest::newRow("simplifying: key sign") << simplifying << true << "^3\\)   y = [^\\n]*?([-+]) " << "-|+" << problem3;
    QTest::newRow("simplifying: key not solved") << simplifying << true << "^3\\)   (y) = " << "2y" << problem3;
    QTest::newRow("simplifying: key unreadable") << simplifying << true << "^3\\)   y (=) " << "" << problem3;
    QTest::newRow("simplifying: key missing") << simplifying << true << "^(3\\)   y = .*)$" << "" << problem3;
    QTest::newRow("simplifying: number in an equation") << simplifying << false << "^3\\) \\D*(\\d+)" << "+1" << problem3;
    // The worksheet prints several problems on one line, so this pattern starts at "1) " and edits
    // the number after "2) "; the fault must name Problem 2, not Problem 1.
    QTest::newRow("simplifying: second of a row") << simplifying << false << "^1\\) .*\\b2\\) \\D*(\\d+)" << "+1"
                                                << problem2;
    QTest::newRow("simplifying: equation without y") << simplifying << false << "^3\\) [^\\n]*?(\\d*y)" << "7"
                                                   << problem3;

    const ActivityCode slope = ActivityType::SlopeAndIntercepts;
    QTest::newRow("slope: key slope") << slope << true << "^3\\)   Slope:   (-?\\d+)" << "+1" << problem3;
    QTest::newRow("slope: key x-intercept") << slope << true << "^2\\)   .*\\n      X-Intercept:   (-?\\d+)" << "+1"
                                          << problem2;
    QTest::newRow("slope: key y-intercept") << slope << true << "^2\\)   .*\\n.*\\n      Y-Intercept:   (-?\\d+)"
                                          << "+1" << problem2;
    // The capture spans the whole Y-Intercept line including its newline, so problem 2's answer
    // loses that line entirely.
    QTest::newRow("slope: key y-intercept missing") << slope << true << "^2\\)   .*\\n.*\\n(      Y-Intercept:   -?\\d+\\n)"
                                                  << "" << problem2;
    QTest::newRow("slope: key x-intercept none") << slope << true << "^2\\)   .*\\n      X-Intercept:   (-?\\d+)"
                                               << "none" << problem2;
    QTest::newRow("slope: number in an equation") << slope << false << "^3\\) \\D*(\\d+)" << "+1" << problem3;
    QTest::newRow("slope: second of a row") << slope << false << "^1\\) .*\\b2\\) \\D*(\\d+)" << "+1" << problem2;
}

void AnswerKeyCheckFunctionsTest::corruptionIsFoundAndNamed()
{
    QFETCH(ActivityCode, code);
    QFETCH(bool, inKey);
    QFETCH(QString, pattern);
    QFETCH(QString, change);
    QFETCH(QStringList, named);

    // Seed 1's settings are overridden so that every skill and exercise can appear, and six
    // problems guarantee that problems 2 and 3 exist for the patterns; the fixed generation seed 3
    // keeps the text the patterns must match stable.
    ActivitySettings settings = functionSettings(code, 1);
    settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.maxValue = 30;
    settings.problemCount = 6;
    CheckedSheet sheet = generateChecked(settings, 3);
    // The unedited sheet has to pass, so any later fault can be blamed on the edit.
    QVERIFY2(sheet.result.keyCheck.ok(), qPrintable(described(sheet.result.keyCheck)));

    // text refers to the edited document inside sheet, so checkAgain sees the change.
    QString &text = inKey ? sheet.answerKey : sheet.worksheet;
    const std::optional<QString> changed = corrupted(text, pattern, change);
    QVERIFY2(changed, qPrintable(QStringLiteral("no match in:\n") + text));
    // An edit that left the text unchanged would let a faultless check pass without proving
    // anything.
    QVERIFY(*changed != text);
    text = *changed;
    verifyFaultsName(sheet.checkAgain(), named);
}

void AnswerKeyCheckFunctionsTest::levelLinesHaveNoXIntercept()
{
    // The generator never makes a level line; a worksheet edited into one must be answered
    // "none" for its x-intercept.
    ActivitySettings settings = functionSettings(ActivityType::SlopeAndIntercepts, 1);
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.problemCount = 1;
    CheckedSheet sheet = generateChecked(settings, 4);
    QVERIFY(sheet.result.keyCheck.ok());
    // Searching with the leading newline finds problem 1 at the start of its line; at + 4 then
    // skips "\n1) ".
    const qsizetype at = sheet.worksheet.indexOf(QStringLiteral("\n1) "));
    QVERIFY(at >= 0);
    const qsizetype end = sheet.worksheet.indexOf(QLatin1Char('\n'), at + 1);
    // The equation 2y = 8 gives y = 4, which has slope 0, y-intercept 4 and no x-intercept.
    sheet.worksheet.replace(at + 4, end - at - 4, QStringLiteral("2y = 8"));
    const qsizetype keyAt = sheet.answerKey.indexOf(QStringLiteral("1)   Slope:"));
    QVERIFY(keyAt >= 0);
    // Everything from problem 1's key entry to the end is replaced with the answers matching 2y =
    // 8.
    sheet.answerKey.replace(keyAt, sheet.answerKey.size() - keyAt,
                            QStringLiteral("1)   Slope:   0\n      X-Intercept:   none\n      Y-Intercept:   4\n\n"));
    const AnswerKeyReport report = sheet.checkAgain();
    QVERIFY2(report.ok(), qPrintable(described(report)));

    // A numeric x-intercept for a level line must be faulted on Problem 1.
    sheet.answerKey.replace(QStringLiteral("X-Intercept:   none"), QStringLiteral("X-Intercept:   0"));
    verifyFaultsName(sheet.checkAgain(), {QStringLiteral("Problem 1:")});
}

QTEST_GUILESS_MAIN(AnswerKeyCheckFunctionsTest)
#include "tst_answerkeycheck_functions.moc"
