// The answer-key check of a worksheet and key read back from RTF files, where no settings and
// no drawn pictures are at hand: every generated pair still agrees after the trip through the
// files, an edited key is found out and its problem named, and what the checker cannot read is
// "not checked", never wrong.

#include "answerkeychecktestsupport.h"
#include "documentfiles.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <QtTest>

namespace {

// Seeds 1 through 40 are each tried in the looping tests. Each seed picks a different mix in
// savedSettings and also seeds the random source of the generation.
constexpr quint64 seedsPerActivity = 40;

// Options as a teacher might choose them, varied with the seed: headings that look like
// problems or are empty, blanks or none, every choice of skills, exercises and statistics.
ActivitySettings savedSettings(ActivityCode code, quint64 seed)
{
    // Every option comes from the seed, so 40 seeds cover many mixes. For example, seed 3 gives
    // heading "Unit 4 Quiz", no name blank, date and period blanks, skills 4 (distributive only),
    // both sides on, max 20 + 111 % 60 = 71, 4 problems, Y-intercept only, mode only, 6 values per
    // item and X values provided.
    ActivitySettings s;
    s.activityType = code;
    const QString headings[] = {QStringLiteral("Unit 4 Quiz"), QString(), QStringLiteral("1) 2x = 4")};
    s.heading = headings[seed % 3];
    s.blankName = seed % 2 == 0;
    s.blankDate = s.blankPeriod = seed % 3 == 0;
    // The skill mask runs from 1 to 7, so at least one of the three skill bits is always set. The
    // exercise mask below works the same way, and the statistics mask runs from 1 to 15 over four
    // bits.
    const int skills = 1 + int(seed % 7);
    s.skills.addSubtract = skills & 1;
    s.skills.multiplyDivide = skills & 2;
    s.skills.distributive = skills & 4;
    s.variablesBothSides = seed % 2;
    s.minValue = 2;
    // maxValue runs from 20 to 79, because (seed * 37) % 60 stays within 0..59.
    s.maxValue = 20 + double((seed * 37) % 60);
    s.problemCount = 1 + int(seed % 20);
    const int exercises = 1 + int(seed % 7);
    s.findSlope = exercises & 1;
    s.findXIntercept = exercises & 2;
    s.findYIntercept = exercises & 4;
    const int statistics = 1 + int(seed % 15);
    s.statMean = statistics & 1;
    s.statMedian = statistics & 2;
    s.statMode = statistics & 4;
    s.statRange = statistics & 8;
    s.valuesPerItem = qint16(3 + seed % 10);
    s.tableRows = 5;
    s.provideXValues = seed % 2;
    s.graphSquareSize = 25;
    s.riddleText = QStringLiteral("Why did the number line never get lost?");
    s.punchlineText = QStringLiteral("It always knew its place.");
    if (code == ActivityType::MatchingQuiz)
        s.problemCount = std::min(s.problemCount, 26);
    // Statistics ignore the seed's range and always use values from 2 to 40.
    if (code == ActivityType::Statistics) {
        s.minValue = 2;
        s.maxValue = 40;
    }
    // The three picture activities always get exactly two problems.
    if (code == ActivityType::GraphingPoints || code == ActivityType::ReadingGraphedPoints ||
        code == ActivityType::GraphingLinearFunctions)
        s.problemCount = 2;
    return s;
}

// The readable text of a document after it was saved as RTF and opened again.
QString throughFile(const WorksheetDocument &document)
{
    // Writing to RTF and reading back means the checks see only what a file keeps. A document that
    // does not read back ends the whole test run through qFatal, not just one row.
    WorksheetDocument opened;
    QString error;
    if (!RtfReader::read(RtfWriter::write(document), opened, &error))
        qFatal("a generated document does not read back: %s", qPrintable(error));
    return opened.readableText();
}

// Holds the generation result, whose keyCheck is the check made in memory during generation, next
// to both texts as they read after the trip through RTF.
struct SavedPair
{
    GenerationResult result;
    QString worksheet;
    QString answerKey;
};

// The fixture's settings are bound to a random source seeded with the seed, and the context's
// version is set to the same seed. Generation::run fills fixture.quiz and fixture.answer, and only
// then are they round-tripped.
SavedPair generateSaved(const ActivitySettings &settings, quint64 seed)
{
    registerAllActivities();
    GeneratorFixture fixture;
    fixture.settings = settings;
    DefaultRandomSource random;
    random.setSeed(seed);
    GenerationContext context = fixture.context(random);
    context.version = seed;
    SavedPair pair;
    pair.result = Generation::run(context);
    pair.worksheet = throughFile(fixture.quiz);
    pair.answerKey = throughFile(fixture.answer);
    return pair;
}

// Builds the failure message: the report's description, its notChecked reason in parentheses, then
// the whole worksheet and key so a failing seed can be read directly.
QString describedPair(const SavedPair &pair, const AnswerKeyReport &report)
{
    return QStringLiteral("%1 (%2)\n--- worksheet\n%3\n--- key\n%4")
        .arg(described(report), report.notChecked, pair.worksheet, pair.answerKey);
}

} // namespace

class AnswerKeyCheckSavedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedKeysAgree_data();
    void savedKeysAgree();
    void editedKeyIsFoundAndNamed_data();
    void editedKeyIsFoundAndNamed();
    void pictureChecksAreNotMade_data();
    void pictureChecksAreNotMade();
    void unreadableLayoutsAreNotChecked_data();
    void unreadableLayoutsAreNotChecked();
    void workedKeysSavedAsTextAgree_data();
    void workedKeysSavedAsTextAgree();
};

void AnswerKeyCheckSavedTest::savedKeysAgree_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<bool>("steps");
    QTest::newRow("practice sheet") << ActivityType::PracticeSheet << false;
    QTest::newRow("multiple choice") << ActivityType::MultipleChoiceQuiz << false;
    QTest::newRow("matching") << ActivityType::MatchingQuiz << false;
    QTest::newRow("fill-in") << ActivityType::FillInQuiz << false;
    QTest::newRow("riddle") << ActivityType::RiddleWorksheet << false;
    QTest::newRow("simplifying functions") << ActivityType::SimplifyingFunctions << false;
    QTest::newRow("slope and intercepts") << ActivityType::SlopeAndIntercepts << false;
    QTest::newRow("statistics") << ActivityType::Statistics << false;
    // A key that shows its steps is read as one: a saved file does not say it asked for them.
    QTest::newRow("practice sheet, worked") << ActivityType::PracticeSheet << true;
    QTest::newRow("fill-in, worked") << ActivityType::FillInQuiz << true;
}

// The saved pair is read as its generation read it: the same problems, all agreeing.
void AnswerKeyCheckSavedTest::savedKeysAgree()
{
    QFETCH(ActivityCode, code);
    QFETCH(bool, steps);
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        ActivitySettings settings = savedSettings(code, seed);
        // showSteps comes from the row and overrides the settings, so the two worked rows run the
        // same 40 seeds with steps shown in the key.
        settings.showSteps = steps;
        const SavedPair pair = generateSaved(settings, seed);
        const QString where = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(pair.result.ok, qPrintable(where + pair.result.message));
        // The in-memory check must itself have applied, so the comparison below is made against a
        // real check and not against an empty report.
        QVERIFY2(pair.result.keyCheck.applies, qPrintable(where + described(pair.result.keyCheck)));
        const AnswerKeyReport report = AnswerKeyCheck::checkSaved(pair.worksheet, pair.answerKey);
        QVERIFY2(report.applies && report.ok(), qPrintable(where + describedPair(pair, report)));
        // The saved check must find as many problems as generation did and give the same summary
        // text, not just report agreement.
        QCOMPARE(report.problems, pair.result.keyCheck.problems);
        QCOMPARE(report.summary(), pair.result.keyCheck.summary());
    }
}

void AnswerKeyCheckSavedTest::editedKeyIsFoundAndNamed_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    // Each row gives a regular expression whose one capture group finds a single answer in the
    // key. It also gives the change handed to corrupted ("+1" for numbers, "A|B" for letters) and
    // the problem label the report must name. Fill-in and statistics target problem 2, the others
    // problem 3.
    QTest::newRow("practice sheet") << ActivityType::PracticeSheet << "^3\\)   (-?\\d+)$"
                                    << "+1"
                                    << "Problem 3:";
    QTest::newRow("multiple choice") << ActivityType::MultipleChoiceQuiz << "^3\\)   ([A-D])$"
                                     << "A|B"
                                     << "Problem 3:";
    QTest::newRow("matching") << ActivityType::MatchingQuiz << "^3\\)   ([A-Z])$"
                              << "A|B"
                              << "Problem 3:";
    QTest::newRow("fill-in") << ActivityType::FillInQuiz << "^2\\)   (-?\\d+)$"
                             << "+1"
                             << "Problem 2:";
    QTest::newRow("riddle") << ActivityType::RiddleWorksheet << "^ 3\\)  [A-Z]=  (-?\\d+)$"
                            << "+1"
                            << "Problem 3:";
    QTest::newRow("simplifying functions")
        << ActivityType::SimplifyingFunctions << "^3\\)   y = [^\\d\\n]*(\\d+)"
        << "+1"
        << "Problem 3:";
    QTest::newRow("slope and intercepts") << ActivityType::SlopeAndIntercepts << "^3\\)   Slope:   (-?\\d+)"
                                          << "+1"
                                          << "Problem 3:";
    QTest::newRow("statistics") << ActivityType::Statistics << "^2\\)[^\\n]*?: (-?\\d+)"
                                << "+1"
                                << "Problem 2:";
}

void AnswerKeyCheckSavedTest::editedKeyIsFoundAndNamed()
{
    QFETCH(ActivityCode, code);
    QFETCH(QString, pattern);
    QFETCH(QString, change);
    QFETCH(QString, named);
    // The settings come from seed 3 but generation uses seed 31. Eight problems guarantee that
    // problem 3 exists. Turning on every exercise and statistic ensures the labels the patterns
    // look for ("Slope:", the statistic lines) are printed.
    ActivitySettings settings = savedSettings(code, 3);
    settings.problemCount = 8;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.statMean = settings.statMedian = settings.statMode = settings.statRange = true;
    SavedPair pair = generateSaved(settings, 31);
    // The untouched key must pass first, so any problem reported after the edit comes from the
    // edit alone.
    QVERIFY2(AnswerKeyCheck::checkSaved(pair.worksheet, pair.answerKey).ok(), qPrintable(pair.answerKey));

    const std::optional<QString> edited = corrupted(pair.answerKey, pattern, change);
    // Both a match and a real change are required. A pattern that no longer fits the key's layout
    // fails here, showing the key, instead of passing on an unedited key.
    QVERIFY2(edited && *edited != pair.answerKey,
             qPrintable(QStringLiteral("no match in:\n") + pair.answerKey));
    pair.answerKey = *edited;
    const AnswerKeyReport report = AnswerKeyCheck::checkSaved(pair.worksheet, pair.answerKey);
    verifyFaultsName(report, {named});
    QVERIFY(report.notChecked.isEmpty());
    // Exactly one problem stops agreeing. With 8 problems the summary reads "Answer key checked: 7
    // of 8".
    QCOMPARE(report.summary(),
             QStringLiteral("Answer key checked: %1 of %2").arg(report.problems - 1).arg(report.problems));
}

void AnswerKeyCheckSavedTest::pictureChecksAreNotMade_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<bool>("xValuesGiven");
    QTest::newRow("graphing points") << ActivityType::GraphingPoints << false;
    QTest::newRow("reading graphed points") << ActivityType::ReadingGraphedPoints << false;
    QTest::newRow("function tables, X given") << ActivityType::FunctionTables << true;
    QTest::newRow("function tables, X left out") << ActivityType::FunctionTables << false;
    QTest::newRow("graphing linear functions") << ActivityType::GraphingLinearFunctions << false;
}

// Their checks compare text with the values that drew the pictures; a file keeps only images.
void AnswerKeyCheckSavedTest::pictureChecksAreNotMade()
{
    QFETCH(ActivityCode, code);
    QFETCH(bool, xValuesGiven);
    // Settings from seed 4, with provideXValues taken from the row so function tables are tried
    // both with and without X values on the sheet.
    ActivitySettings settings = savedSettings(code, 4);
    settings.provideXValues = xValuesGiven;
    const SavedPair pair = generateSaved(settings, 4);
    // The in-memory check applies and passes, so a saved check that declines reflects the lost
    // pictures rather than a bad pair.
    QVERIFY2(pair.result.ok && pair.result.keyCheck.applies && pair.result.keyCheck.ok(),
             qPrintable(pair.result.message + described(pair.result.keyCheck)));
    const AnswerKeyReport report = AnswerKeyCheck::checkSaved(pair.worksheet, pair.answerKey);
    // Declining to check still counts as ok: the report does not apply, yet it has no problems
    // marked wrong.
    QVERIFY2(!report.applies && report.ok() && report.told(), qPrintable(describedPair(pair, report)));
    QVERIFY2(report.summary().startsWith(QLatin1String("Answer key not checked: ")) &&
                 report.summary().contains(QLatin1String("pictures")),
             qPrintable(report.summary()));
}

void AnswerKeyCheckSavedTest::unreadableLayoutsAreNotChecked_data()
{
    QTest::addColumn<ActivityCode>("code");
    // Each edit works on the pair's texts, as they read after the trip through the files.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("why");
    const QString sheetUnread = QStringLiteral("the layout of this worksheet cannot be read");
    // Each row names an edit handled in unreadableLayoutsAreNotChecked. Most rows expect the
    // worksheet-layout reason; the last three expect their own reasons.
    QTest::newRow("a letter, not a worksheet") << ActivityType::PracticeSheet << "letter" << sheetUnread;
    QTest::newRow("directions rewritten") << ActivityType::PracticeSheet << "directions" << sheetUnread;
    QTest::newRow("directions inside a line") << ActivityType::FillInQuiz << "inside" << sheetUnread;
    QTest::newRow("quiz without its choices")
        << ActivityType::MultipleChoiceQuiz << "no choices" << sheetUnread;
    QTest::newRow("statistics not chosen by the wizard")
        << ActivityType::Statistics << "no statistic" << sheetUnread;
    QTest::newRow("slope and intercepts without labels")
        << ActivityType::SlopeAndIntercepts << "no labels" << sheetUnread;
    QTest::newRow("directions of an activity without a check")
        << ActivityType::PracticeSheet << "picture graphs" << sheetUnread;
    QTest::newRow("both quizzes at once")
        << ActivityType::MultipleChoiceQuiz << "matching row"
        << "the layout of this worksheet fits more than one kind of worksheet";
    QTest::newRow("key without its title") << ActivityType::PracticeSheet << "no title"
                                           << "the layout of its answer key cannot be read";
    QTest::newRow("no problems on the worksheet") << ActivityType::PracticeSheet << "no problems"
                                                  << "the worksheet holds no problems to check";
}

void AnswerKeyCheckSavedTest::unreadableLayoutsAreNotChecked()
{
    QFETCH(ActivityCode, code);
    QFETCH(QString, edit);
    QFETCH(QString, why);
    // Seed 6 with 6 problems is used for every row; only the edit differs.
    ActivitySettings settings = savedSettings(code, 6);
    settings.problemCount = 6;
    SavedPair pair = generateSaved(settings, 6);
    // Several edits find this directions text in the round-tripped worksheet and replace it, so
    // they rely on it appearing there word for word.
    const QString directions = Generation::directions(settings);
    if (edit == QLatin1String("letter")) {
        // The letter has a numbered line that looks like a problem, but no directions of any
        // activity.
        pair.worksheet = QStringLiteral("Dear parents,\n\n1) 2x = 4\nThe trip is on Friday.");
    } else if (edit == QLatin1String("directions")) {
        pair.worksheet.replace(directions, QStringLiteral("Solve for x."));
    } else if (edit == QLatin1String("picture graphs")) {
        ActivitySettings pictures;
        pictures.activityType = ActivityType::PictureGraphs;
        // Puts in the directions of the picture-graph activity, a kind of worksheet the checker
        // has no check for.
        pair.worksheet.replace(directions, Generation::directions(pictures));
    } else if (edit == QLatin1String("inside")) {
        // The directions stay whole but no longer begin their line.
        pair.worksheet.replace(directions, QStringLiteral("Read first: ") + directions);
    } else if (edit == QLatin1String("no choices")) {
        // Removes every line whose first non-blank text is "A)", so the quiz loses its choice
        // lines.
        pair.worksheet.replace(
            QRegularExpression(QStringLiteral("^\\s*A\\).*$"), QRegularExpression::MultilineOption),
            QString());
    } else if (edit == QLatin1String("no statistic")) {
        // These are statistics directions with the statistic's name left empty, shown by the
        // double space after "the".
        pair.worksheet.replace(directions,
                               QStringLiteral("Directions: Calculate the  for each group of numbers "
                                              "below. Round your answer to the nearest whole number."));
    } else if (edit == QLatin1String("no labels")) {
        pair.worksheet.remove(QRegularExpression(QStringLiteral("(Slope|X-Intercept|Y-Intercept):")));
    } else if (edit == QLatin1String("matching row")) {
        // Appends a matching-quiz row to a multiple-choice sheet, so the sheet fits both kinds of
        // quiz.
        pair.worksheet += QStringLiteral("\n_____     9)  x + 1 = 2        C.    1");
    } else if (edit == QLatin1String("no title")) {
        pair.answerKey.replace(QStringLiteral("--  ANSWER KEY  --"), QStringLiteral("Answers"));
    } else if (edit == QLatin1String("no problems")) {
        // Cuts the worksheet just after its directions and the key just after its title, which is
        // 18 characters long ("--", two spaces, "ANSWER KEY", two spaces, "--"). Both layouts stay
        // readable, but no problems remain.
        pair.worksheet = pair.worksheet.left(pair.worksheet.indexOf(directions) + directions.size()) +
                         QStringLiteral("\n\n\n");
        pair.answerKey =
            pair.answerKey.left(pair.answerKey.indexOf(QStringLiteral("--  ANSWER KEY  --")) + 18) +
            QStringLiteral("\n");
    }
    const AnswerKeyReport report = AnswerKeyCheck::checkSaved(pair.worksheet, pair.answerKey);
    // An unreadable layout is never counted as wrong: the report does not apply, is ok and lists
    // no faults, so only its reason is left to compare.
    QVERIFY2(!report.applies && report.ok() && report.faults.isEmpty(),
             qPrintable(describedPair(pair, report)));
    QCOMPARE(report.notChecked, why);
    QCOMPARE(report.summary(), QStringLiteral("Answer key not checked: ") + why);
}

void AnswerKeyCheckSavedTest::workedKeysSavedAsTextAgree_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::newRow("practice sheet") << ActivityType::PracticeSheet;
    QTest::newRow("fill-in") << ActivityType::FillInQuiz;
}

// A text file spaces a worked key's TABs out to its columns; the checker still reads every step,
// the widest equations of the largest range too.
void AnswerKeyCheckSavedTest::workedKeysSavedAsTextAgree()
{
    QFETCH(ActivityCode, code);
    registerAllActivities();
    // The fixture is built here instead of through generateSaved, because these texts are saved
    // with DocumentFiles::plainText rather than through RTF.
    for (quint64 seed = 1; seed <= seedsPerActivity; ++seed) {
        GeneratorFixture fixture;
        fixture.settings = savedSettings(code, seed);
        fixture.settings.showSteps = true;
        // On even seeds, max 999 with distributive and both-sides equations produces the widest
        // worked steps, which stretch the spaced columns the most.
        if (seed % 2 == 0) {
            fixture.settings.maxValue = 999;
            fixture.settings.skills.distributive = true;
            fixture.settings.variablesBothSides = true;
        }
        DefaultRandomSource random;
        random.setSeed(seed);
        GenerationContext context = fixture.context(random);
        context.version = seed;
        const GenerationResult result = Generation::run(context);
        const QString where = QStringLiteral("seed %1: ").arg(seed);
        QVERIFY2(result.ok, qPrintable(where + result.message));
        // The key must really show steps, or the loop would pass without testing a worked key.
        QVERIFY2(result.keyCheck.steps > 0, qPrintable(where + described(result.keyCheck)));
        const QString key = DocumentFiles::plainText(fixture.answer);
        // The saved key holds no TAB at all, so the checker has to read the steps from columns
        // spaced out with blanks.
        QVERIFY(!key.contains(QLatin1Char('\t')));
        const AnswerKeyReport report =
            AnswerKeyCheck::checkSaved(DocumentFiles::plainText(fixture.quiz), key);
        QVERIFY2(report.applies && report.ok(),
                 qPrintable(where + described(report) + QLatin1Char('\n') + key));
        QCOMPARE(report.summary(), result.keyCheck.summary());
    }
}

QTEST_MAIN(AnswerKeyCheckSavedTest)
#include "tst_answerkeycheck_saved.moc"
