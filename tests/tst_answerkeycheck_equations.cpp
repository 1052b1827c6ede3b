/*
 * Makes equation worksheets and their answer keys from many seeds and checks that the key check
 * finds them in agreement, then alters one text and checks that the reported fault names the right
 * problem. Each test builds settings from a seed with equationSettings, hands them to
 * generateChecked and reads the CheckedSheet it returns: worksheet text, answer key text and a
 * result holding the key report. The corruption tests first require a clean report on the
 * untouched sheet, then edit the worksheet or key in place and call checkAgain, so any fault can
 * only come from the edit.
 */
#include "answerkeychecktestsupport.h"
#include "riddlefile.h"
#include "riddleworksheet.h"

#include <QtTest>

namespace {

// Every choice equationSettings makes depends only on seed mod 120 (seed % 3, % 4, % 10, % 40,
// (seed / 4) % 2 and (seed × 53) % 120), so seeds 1 to 200 meet each set of settings it can
// return.
constexpr quint64 seedsPerActivity = 200;

// Skills and both sides as the wizard lets a teacher choose them (distributive comes with the
// other two), and a maximum from the wizard's least to 999, so that long lines occur too.
ActivitySettings equationSettings(ActivityCode code, quint64 seed, double leastMaximum)
{
    ActivitySettings settings;
    settings.activityType = code;
    // A heading may look like a problem; the problems start below the directions.
    const QString headings[] = {QStringLiteral("Unit 4 Quiz"), QString(), QStringLiteral("1) 2x = 4")};
    // By seed % 3: seed 3 gets "Unit 4 Quiz", seed 1 no heading, seed 2 the heading written like a
    // problem.
    settings.heading = headings[seed % 3];
    settings.blankName = settings.blankDate = true;
    // The period blank goes with the "Unit 4 Quiz" seeds.
    settings.blankPeriod = seed % 3 == 0;
    // Four skill sets by seed % 4: 0 is add-subtract alone, 1 multiply-divide alone, 2 both, 3 all
    // three with distributive; seed 7 (7 % 4 = 3) gets all three.
    const int combination = int(seed % 4);
    settings.skills.addSubtract = combination != 1;
    settings.skills.multiplyDivide = combination != 0;
    settings.skills.distributive = combination == 3;
    // Seeds 4 to 7, 12 to 15 and so on put the variable on both sides.
    settings.variablesBothSides = (seed / 4) % 2;
    // Seeds ending in 9 take 999; the rest add (seed × 53) % 120 to the least, so seed 7 with a
    // least of 10 gets 10 + 371 % 120 = 10 + 11 = 21, and maxima run from the least to the least
    // plus 119.
    settings.maxValue = seed % 10 == 9 ? 999 : leastMaximum + double((seed * 53) % 120);
    // Odd counts leave the last row with one problem.
    settings.problemCount = 1 + int(seed % 40);
    return settings;
}

// The riddle test needs this list to be non-empty.
QVector<Riddle> shippedRiddles()
{
    return RiddleFile::read(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/Riddles.dat")).riddles;
}

} // namespace

// Each slot makes its own sheets; the class keeps no fields, so the slots share no state.
class AnswerKeyCheckEquationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfManySeedsAgree_data();
    void keysOfManySeedsAgree();
    void riddleKeysOfManySeedsAgree();
    void corruptionIsFoundAndNamed_data();
    void corruptionIsFoundAndNamed();
    void workedKeysOfManySeedsAgree_data();
    void workedKeysOfManySeedsAgree();
    void workedKeyCorruptionIsFoundAndNamed_data();
    void workedKeyCorruptionIsFoundAndNamed();
    void aMissingTopIsAFault();
    void aSheetWithoutProblemsIsNotChecked();
};

void AnswerKeyCheckEquationsTest::keysOfManySeedsAgree_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<double>("leastMaximum");
    // Each row gives the activity and the least maximum that equationSettings builds on; matching
    // starts from 20.
    QTest::newRow("practice sheet") << ActivityType::PracticeSheet << 10.0;
    QTest::newRow("multiple choice") << ActivityType::MultipleChoiceQuiz << 10.0;
    QTest::newRow("matching") << ActivityType::MatchingQuiz << 20.0;
    QTest::newRow("fill-in") << ActivityType::FillInQuiz << 10.0;
}

void AnswerKeyCheckEquationsTest::keysOfManySeedsAgree()
{
    QFETCH(ActivityCode, code);
    QFETCH(double, leastMaximum);
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        ActivitySettings settings = equationSettings(code, seed, leastMaximum);
        // A matching quiz takes 1 + seed % 26 instead, so 1 to 26 problems rather than up to 40.
        if (code == ActivityType::MatchingQuiz)
            settings.problemCount = 1 + int(seed % 26);
        const CheckedSheet sheet = generateChecked(settings, seed);
        // The seed leads every message, so a failing seed can be found and run alone.
        const QString where = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(sheet.result.ok, qPrintable(where + sheet.result.message));
        const AnswerKeyReport &report = sheet.result.keyCheck;
        // Requiring applies as well keeps a sheet the check skipped from passing.
        QVERIFY2(report.applies && report.ok(), qPrintable(where + described(report)));
        // Every problem asked for must have been read and checked, not only some.
        QCOMPARE(report.problems, int(settings.problemCount));
    }
}

void AnswerKeyCheckEquationsTest::riddleKeysOfManySeedsAgree()
{
    QVector<Riddle> riddles = shippedRiddles();
    QVERIFY(!riddles.isEmpty());
    // Punchlines that test the grid: accents code their base letter, an underscore stands
    // beside a blank, digits and punctuation are no letters, a long word breaks the row.
    riddles << Riddle{QStringLiteral("What did the café serve?"), QStringLiteral("Crème brûlée, 2 for 1!")}
            << Riddle{QStringLiteral("Underscores?"), QStringLiteral("a_b _c d_ e__f")}
            << Riddle{QStringLiteral("Long?"), QStringLiteral("Supercalifragilisticexpialidocious words")}
            << Riddle{QStringLiteral("All of them?"), QStringLiteral("The quick brown fox jumps over the lazy dog")};
    // seed % (shipped riddles + 4) picks the riddle, so the four added punchlines come round among
    // the shipped ones.
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        ActivitySettings settings = equationSettings(ActivityType::RiddleWorksheet, seed, 20);
        const Riddle &riddle = riddles.at(int(seed % quint64(riddles.size())));
        settings.riddleText = riddle.riddle;
        settings.punchlineText = riddle.punchline;
        // The riddle asks for no count: one left from another activity must not count.
        settings.problemCount = int(seed % 3 * 20);
        // problemCount is 0, 20 or 40 here by seed % 3, and must not change what is checked.
        const CheckedSheet sheet = generateChecked(settings, seed);
        const QString where = QStringLiteral("seed %1, \"%2\": ").arg(seed).arg(riddle.punchline);
        QVERIFY2(sheet.result.ok, qPrintable(where + sheet.result.message));
        const AnswerKeyReport &report = sheet.result.keyCheck;
        QVERIFY2(report.applies && report.ok(), qPrintable(where + described(report)));
        // A riddle sheet has one problem for each distinct letter of the punchline.
        QCOMPARE(report.problems, int(RiddleWorksheet::distinctLetters(riddle.punchline).size()));
    }
}

void AnswerKeyCheckEquationsTest::corruptionIsFoundAndNamed_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<bool>("inKey");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("named");
    // Fault names the report must carry, shared by several rows.
    const QStringList problem3{QStringLiteral("Problem 3:")};
    const QStringList problem5{QStringLiteral("Problem 5:")};
    const QStringList punchline{QStringLiteral("Punchline:")};

    const ActivityCode practice = ActivityType::PracticeSheet;
    // Each row gives whether the key or the worksheet is altered, a pattern whose capture group
    // marks the text corrupted changes, the change itself, and the fault names expected.
    QTest::newRow("practice: key answer") << practice << true << "^3\\)   (-?\\d+)$" << "+1" << problem3;
    QTest::newRow("practice: key answer missing") << practice << true << "^(3\\)   -?\\d+)$" << "" << problem3;
    QTest::newRow("practice: key answer not a number") << practice << true << "^3\\)   (-?\\d+)$" << "seven" << problem3;
    QTest::newRow("practice: number in an equation") << practice << false << "^5\\) \\D*(\\d+)" << "+1" << problem5;
    QTest::newRow("practice: unreadable equation") << practice << false << "^5\\) [^=\\n]*(=)" << "+" << problem5;
    // The capture lies after the label 4) on the line that starts with 3), reaching the second
    // problem of a two-problem row.
    QTest::newRow("practice: second problem of a row") << practice << false << "^3\\) .*\\b4\\) \\D*(\\d+)" << "+1"
                                                     << QStringList{QStringLiteral("Problem 4:")};
    // The row's second problem goes with it: a line is read from the label it starts with.
    QTest::newRow("practice: problem missing") << practice << false << "^(5\\) )" << ""
                                             << QStringList{QStringLiteral("Problem 5:"), QStringLiteral("Problem 6:")};
    // Relabelling the key's first answer as 21) on a sheet of eight problems must name problem 1
    // and the problem 21 that does not exist.
    QTest::newRow("practice: key answers too many") << practice << true << "^(1\\))   " << "21)" << QStringList{
        QStringLiteral("Problem 1:"), QStringLiteral("Problem 21:")};

    const ActivityCode fillIn = ActivityType::FillInQuiz;
    QTest::newRow("fill-in: key answer") << fillIn << true << "^3\\)   (-?\\d+)$" << "+1" << problem3;
    QTest::newRow("fill-in: number in an equation") << fillIn << false << "^5\\) \\D*(\\d+)" << "+1" << problem5;
    // The bar separates two solve areas on a line; the number changed is right of it, in problem
    // 4.
    QTest::newRow("fill-in: right of the bar") << fillIn << false << "\\|4\\) \\D*(\\d+)" << "+1"
                                             << QStringList{QStringLiteral("Problem 4:")};

    const ActivityCode choice = ActivityType::MultipleChoiceQuiz;
    QTest::newRow("choice: key letter") << choice << true << "^3\\)   ([A-D])$" << "A|B" << problem3;
    QTest::newRow("choice: key letter not A to D") << choice << true << "^3\\)   ([A-D])$" << "E" << problem3;
    // The empty group at the line's end is where " 1000" goes, after the letter.
    QTest::newRow("choice: key value wrong") << choice << true << "^3\\)   [A-D]()$" << " 1000" << problem3;
    QTest::newRow("choice: number in an equation") << choice << false << "^_____     5\\)\\s+\\D*(\\d+)" << "+1"
                                                 << problem5;
    QTest::newRow("choice: choices unreadable") << choice << false
                                              << "^_____     3\\).*\\n\\s*A\\) \\S+\\s+(B)\\)" << "Q" << problem3;

    const ActivityCode matching = ActivityType::MatchingQuiz;
    QTest::newRow("matching: key letter") << matching << true << "^3\\)   ([A-Z])$" << "A|B" << problem3;
    QTest::newRow("matching: key letter off the column") << matching << true << "^3\\)   ([A-Z])$" << "Z" << problem3;
    QTest::newRow("matching: number in an equation") << matching << false << "^_____     5\\)  \\D*(\\d+)" << "+1"
                                                   << problem5;

    const ActivityCode riddle = ActivityType::RiddleWorksheet;
    QTest::newRow("riddle: key value") << riddle << true << "^ 3\\)  [A-Z]=  (-?\\d+)$" << "+1" << problem3;
    QTest::newRow("riddle: key letter") << riddle << true << "^ 3\\)  ([A-Z])=" << "A|B" << problem3;
    QTest::newRow("riddle: key punchline") << riddle << true << "Punchline:\\n\"(\\w)" << "A|B" << punchline;
    QTest::newRow("riddle: key punchline missing") << riddle << true << "(\\nPunchline:)" << "" << punchline;
    QTest::newRow("riddle: number under a blank") << riddle << false << "^ +\\((-?\\d+)\\)" << "+1" << punchline;
    // An altered equation in problem 3 is expected to be named both as problem 3 and as the
    // punchline.
    QTest::newRow("riddle: number in an equation")
        << riddle << false << "^3\\)  \\D*(\\d+)" << "+1" << QStringList{QStringLiteral("Problem 3:"), QStringLiteral("Punchline:")};
}

void AnswerKeyCheckEquationsTest::corruptionIsFoundAndNamed()
{
    QFETCH(ActivityCode, code);
    QFETCH(bool, inKey);
    QFETCH(QString, pattern);
    QFETCH(QString, change);
    QFETCH(QStringList, named);

    // Seed 2 sets the problem-like heading and no period blank here; skills, both sides and count
    // are overridden so each row works on eight problems of every kind.
    ActivitySettings settings = equationSettings(code, 2, 20);
    settings.variablesBothSides = true;
    settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
    settings.problemCount = 8;
    settings.riddleText = QStringLiteral("Why did the number line never get lost?");
    settings.punchlineText = QStringLiteral("It always knew its place.");
    // Seed 31 fixes the numbers, so each pattern meets the same sheet every run.
    CheckedSheet sheet = generateChecked(settings, 31);
    // A clean report first, so the faults found below come only from the edit.
    QVERIFY2(sheet.result.keyCheck.ok(), qPrintable(described(sheet.result.keyCheck)));

    // A reference: the edit lands in the sheet itself, which checkAgain reads.
    QString &text = inKey ? sheet.answerKey : sheet.worksheet;
    const std::optional<QString> changed = corrupted(text, pattern, change);
    QVERIFY2(changed, qPrintable(QStringLiteral("no match in:\n") + text));
    // An edit that leaves the text as it was would test nothing.
    QVERIFY(*changed != text);
    text = *changed;
    verifyFaultsName(sheet.checkAgain(), named);
}

void AnswerKeyCheckEquationsTest::workedKeysOfManySeedsAgree_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::newRow("practice sheet") << ActivityType::PracticeSheet;
    QTest::newRow("fill-in") << ActivityType::FillInQuiz;
}

// Every block of every worked key reads back, step by step; the worksheet is the one made without
// the steps, since they draw nothing at random.
void AnswerKeyCheckEquationsTest::workedKeysOfManySeedsAgree()
{
    QFETCH(ActivityCode, code);
    int blocks = 0;
    int steps = 0;
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        ActivitySettings settings = equationSettings(code, seed, 10);
        // The same seed with and without steps: the worksheets must match exactly and only the
        // keys may differ.
        const CheckedSheet plain = generateChecked(settings, seed);
        settings.showSteps = true;
        const CheckedSheet worked = generateChecked(settings, seed);
        const QString where = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(worked.result.ok, qPrintable(where + worked.result.message));
        const AnswerKeyReport &report = worked.result.keyCheck;
        QVERIFY2(report.applies && report.ok(), qPrintable(where + described(report)));
        QCOMPARE(report.problems, settings.problemCount);
        // Each block shows at least one step, so steps can't be fewer than problems.
        QVERIFY2(report.steps >= report.problems, qPrintable(where + report.summary()));
        QCOMPARE(worked.worksheet, plain.worksheet);
        QVERIFY(worked.answerKey != plain.answerKey);
        blocks += report.problems;
        steps += report.steps;
    }
    // Totals over all seeds, printed as a measure of how much was read.
    qInfo("%d worked blocks, %d steps checked", blocks, steps);
}

void AnswerKeyCheckEquationsTest::workedKeyCorruptionIsFoundAndNamed_data()
{
    QTest::addColumn<bool>("settingsAskForSteps"); // false: a saved key, read without the settings
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("fault");

    // The first step of problem 3 and the one after it.
    const QString step1 = QStringLiteral("^3\\)\\t.*\\n\\t");
    // One line further on: the start of problem 3's second step.
    const QString step2 = step1 + QStringLiteral(".*\\n\\t");
    QTest::newRow("wrong arithmetic") << true << step1 + "[^\\t]*?(\\d+)\\t" << "+1"
                                      << "Problem 3, step 1: ";
    QTest::newRow("a reason that names another number") << true << step1 + "[^\\t]*\\t\\D*(\\d+)" << "+1"
                                                        << "Problem 3, step 1: ";
    // The empty change removes everything from that step's tab to the end of its line.
    QTest::newRow("a step with no reason") << true << step2 + "[^\\t]*(\\t.*)$" << "" << "Problem 3, step 2: ";
    QTest::newRow("a first line that is not the problem") << true << "^3\\)\\t\\D*(\\d+)" << "+1"
                                                          << "Problem 3, the first line ";
    // The last step of problem 4: its final number before a tab, on the line just before the blank
    // line that ends the block.
    QTest::newRow("a last line that disagrees") << true << "^4\\)\\t(?:.*\\n\\t)+[^\\t\\n]*?(\\d+)\\t[^\\n]*\\n\\n"
                                                << "+1" << "Problem 4, step ";
    // The empty change removes every tab-led line under 3), leaving the block with no steps.
    QTest::newRow("a block without its steps") << true << "^3\\)\\t.*\\n((?:\\t.*\\n)+)" << ""
                                               << "Problem 3: the key shows no steps";
    QTest::newRow("a saved key: wrong arithmetic") << false << step1 + "[^\\t]*?(\\d+)\\t" << "+1"
                                                   << "Problem 3, step 1: ";
}

// A worked key is read block by block: each fault names its problem, and the step where it is
// in the block.
void AnswerKeyCheckEquationsTest::workedKeyCorruptionIsFoundAndNamed()
{
    QFETCH(bool, settingsAskForSteps);
    QFETCH(QString, pattern);
    QFETCH(QString, change);
    QFETCH(QString, fault);

    ActivitySettings settings = equationSettings(ActivityType::PracticeSheet, 2, 20);
    settings.variablesBothSides = true;
    settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
    settings.problemCount = 8;
    settings.showSteps = true;
    CheckedSheet sheet = generateChecked(settings, 31);
    QVERIFY2(sheet.result.keyCheck.ok(), qPrintable(described(sheet.result.keyCheck)));
    // With false, checkAgain reads the key as a saved one, without settings saying steps are
    // shown; the fault must still be found.
    sheet.settings.showSteps = settingsAskForSteps;

    const std::optional<QString> changed = corrupted(sheet.answerKey, pattern, change);
    QVERIFY2(changed, qPrintable(QStringLiteral("no match in:\n") + sheet.answerKey));
    QVERIFY(*changed != sheet.answerKey);
    sheet.answerKey = *changed;
    const AnswerKeyReport report = sheet.checkAgain();
    // Exactly one fault, naming the problem edited.
    QVERIFY2(!report.ok() && report.faults.size() == 1, qPrintable(described(report)));
    QVERIFY2(report.faults.first().startsWith(fault), qPrintable(report.faults.first()));
    // All other problems, 7 of the 8, still agree, so the edit reached only the one named.
    QCOMPARE(report.agreeing, report.problems - 1);
}

void AnswerKeyCheckEquationsTest::aMissingTopIsAFault()
{
    const CheckedSheet sheet = generateChecked(equationSettings(ActivityType::PracticeSheet, 1, 10), 5);
    QVERIFY(sheet.result.keyCheck.ok());

    CheckedSheet noDirections = sheet;
    // Replacing the directions with "Solve." must give one fault, and that fault names the
    // directions.
    noDirections.worksheet.replace(Generation::directions(sheet.settings), QStringLiteral("Solve."));
    const AnswerKeyReport report = noDirections.checkAgain();
    QVERIFY(report.applies && !report.ok());
    QCOMPARE(report.faults.size(), 1);
    QVERIFY(report.faults.first().contains(QLatin1String("directions")));

    CheckedSheet noTitle = sheet;
    // A key without its title must fail the check too.
    noTitle.answerKey.replace(QStringLiteral("--  ANSWER KEY  --"), QString());
    QVERIFY(!noTitle.checkAgain().ok());
}

void AnswerKeyCheckEquationsTest::aSheetWithoutProblemsIsNotChecked()
{
    ActivitySettings settings = equationSettings(ActivityType::PracticeSheet, 1, 10);
    // With no problems there is nothing to check: applies is false rather than a failed report.
    settings.problemCount = 0;
    QVERIFY(!generateChecked(settings, 1).result.keyCheck.applies);

    // A punchline of digits and punctuation has no letters to code.
    settings = equationSettings(ActivityType::RiddleWorksheet, 1, 20);
    settings.riddleText = QStringLiteral("How much?");
    // Digits, a space and punctuation only: no letters to code.
    settings.punchlineText = QStringLiteral("100 %!");
    const CheckedSheet sheet = generateChecked(settings, 1);
    // Generation still succeeds; only the key check is left out.
    QVERIFY(sheet.result.ok);
    QVERIFY2(!sheet.result.keyCheck.applies, qPrintable(described(sheet.result.keyCheck)));
}

QTEST_GUILESS_MAIN(AnswerKeyCheckEquationsTest)
#include "tst_answerkeycheck_equations.moc"
