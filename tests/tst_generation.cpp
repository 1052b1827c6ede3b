/*
 * Checks how Generation lays out the top of a worksheet and its answer key before any generator
 * runs: the header blanks, the padded heading, the directions chosen by activity code, and the
 * fonts, alignment and caret left for the generator. Generation::run is checked with generators
 * registered per test. The tests cover registration, refusal for codes without a generator, and
 * passing on a generator's own failure. They also cover the version line added to the key's end
 * and hidden from the answer-key checker. Versions::newNumber, Versions::text and Versions::read
 * are checked on their own, with no documents involved.
 */
#include "activities.h"
#include "answerkeycheck.h"
#include "generation.h"
#include "generatortestsupport.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"
#include "versions.h"

#include <QtTest>

namespace {

// Header blank labels as the worksheet prints them; the expected texts below join them with fixed
// runs of spaces, so changing a label's length changes every expected layout.
const QString nameLabel = QStringLiteral("Name______________________________________");
const QString dateLabel = QStringLiteral("Date______________________");
const QString periodLabel = QStringLiteral("Period_________");
const QString classLabel = QStringLiteral("Class____________________");
const QString practiceDirections = QStringLiteral("Find the value of X in each equation below.");

// Builds a run of n spaces for the padding in the expected header texts, e.g. spaces(3) between
// the name and date labels.
QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// One generation's worth of objects.
struct Fixture : GeneratorFixture
{
    // An empty script of draws; the version tests below treat a context built this way as having
    // no version unless one is set. It is declared before context because members are built in
    // declaration order and context is made from it.
    ScriptedRandomSource random{{}};
    GenerationContext context = GeneratorFixture::context(random);

    // The constructor body runs after random and context are built, so the activity code and
    // heading set here are in settings before any Generation call. Every test without an explicit
    // code gets the practice sheet and its directions.
    explicit Fixture(ActivityCode code = ActivityType::PracticeSheet)
    {
        settings.activityType = code;
        settings.heading = QStringLiteral("Unit 3");
    }
};

// Compares font names through WorksheetDocument::sameFontName rather than with ==, so the style
// checks use the document's own rule for matching names.
bool sameFont(const CharAttributes &a, const QString &name)
{
    return WorksheetDocument::sameFontName(a.fontName, name);
}

} // namespace

// Each slot is a separate QtTest case. The ones paired with a _data slot run once per row added
// there, reading that row's columns with QFETCH.
class GenerationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The activities' rows: headings and directions. Each test puts its own generator in place.
    void initTestCase() { registerAllActivities(); }
    void headerBlanks_data();
    void headerBlanks();
    void worksheetTopStyles();
    void answerKeyTop();
    void emptyHeading();
    void statisticsList_data();
    void statisticsList();
    void directionsByCode_data();
    void directionsByCode();
    void runPreparesDocumentsAndFinishes();
    void runRefusesMissingGenerator();
    void runPassesOnGeneratorRefusal();
    void versionLineEndsTheAnswerKey_data();
    void versionLineEndsTheAnswerKey();
    void newVersionNumbers();
    void typedVersions_data();
    void typedVersions();
};

// Each row switches on some of the four blanks and gives the exact text expected before the
// heading. Name and date share the first line, separated by three spaces. Period, followed by 30
// spaces, comes before class on a second line. A line holding class ends with three line feeds
// instead of two.
void GenerationTest::headerBlanks_data()
{
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("classBlank");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("blanks"); // everything before the heading line

    QTest::newRow("none") << false << false << false << false << QString();
    QTest::newRow("name only") << true << false << false << false << nameLabel + spaces(3) + "\n\n";
    QTest::newRow("name and date (wizard default)")
        << true << true << false << false << nameLabel + spaces(3) + dateLabel + "\n\n";
    QTest::newRow("date only starts column 46 padding")
        << false << true << false << false << dateLabel + spaces(19) + "\n\n";
    QTest::newRow("class only adds a line")
        << false << false << true << false << classLabel + spaces(20) + "\n\n\n";
    QTest::newRow("name, date and class")
        << true << true << true << false
        << nameLabel + spaces(3) + dateLabel + "\n\n" + classLabel + spaces(20) + "\n\n\n";
    QTest::newRow("all four: period before class")
        << true << true << true << true
        << nameLabel + spaces(3) + dateLabel + "\n\n" + periodLabel + spaces(30) + classLabel + "\n\n\n";
    QTest::newRow("period and class")
        << false << false << true << true << periodLabel + spaces(30) + classLabel + "\n\n\n";
}

// Starts a practice sheet with the row's blanks and compares the whole quiz text: blanks, heading
// padded by two spaces each side, then the directions followed by three line feeds.
void GenerationTest::headerBlanks()
{
    QFETCH(bool, name);
    QFETCH(bool, date);
    QFETCH(bool, classBlank);
    QFETCH(bool, period);
    QFETCH(QString, blanks);

    Fixture f;
    f.settings.blankName = name;
    f.settings.blankDate = date;
    f.settings.blankClass = classBlank;
    f.settings.blankPeriod = period;
    Generation::startGeneration(f.context);

    // With all four flags false the text starts straight at the heading, which shows that the
    // blanks add nothing when none is ticked.
    QCOMPARE(f.quiz.text(), blanks + "  Unit 3  \n\n" + practiceDirections + "\n\n\n");
    // Only when some blank was written does position 0 hold a label. Its expected style is bold
    // Courier New 10, centred.
    if (!blanks.isEmpty()) {
        const CharAttributes label = f.quiz.attributesAt(0);
        QVERIFY(sameFont(label, QStringLiteral("Courier New")));
        QCOMPARE(label.fontSize, 10.0);
        QVERIFY(label.bold);
        QCOMPARE(f.quiz.alignmentAt(0), ParagraphAlignment::Centre);
    }
}

// Checks the styles of the heading and directions with name and date blanks ahead of them. It also
// checks the state the quiz document is left in for the generator that follows.
void GenerationTest::worksheetTopStyles()
{
    Fixture f;
    f.settings.blankName = true;
    f.settings.blankDate = true;
    Generation::startGeneration(f.context);
    const QString text = f.quiz.text();

    // indexOf finds the padded heading; the +2 skips its two leading spaces so the style read is a
    // letter of the heading itself.
    const int heading = text.indexOf(QStringLiteral("  Unit 3  "));
    const CharAttributes headingStyle = f.quiz.attributesAt(heading + 2);
    QVERIFY(sameFont(headingStyle, QStringLiteral("Times New Roman")));
    QCOMPARE(headingStyle.fontSize, 20.0);
    QVERIFY(headingStyle.bold);
    QVERIFY(!headingStyle.italic);
    QCOMPARE(f.quiz.alignmentAt(heading), ParagraphAlignment::Centre);

    // Directions are expected in bold italic Times New Roman 12, centred. The +1 samples a
    // character inside the line rather than its first.
    const int directions = text.indexOf(practiceDirections);
    const CharAttributes directionsStyle = f.quiz.attributesAt(directions + 1);
    QVERIFY(sameFont(directionsStyle, QStringLiteral("Times New Roman")));
    QCOMPARE(directionsStyle.fontSize, 12.0);
    QVERIFY(directionsStyle.bold);
    QVERIFY(directionsStyle.italic);
    QCOMPARE(f.quiz.alignmentAt(directions), ParagraphAlignment::Centre);

    // The generator starts at the end, left-aligned, in plain Courier New 12.
    QCOMPARE(f.quiz.caretPosition(), f.quiz.length());
    QCOMPARE(f.quiz.selectionLength(), 0);
    const CharAttributes current = f.quiz.currentAttributes();
    QVERIFY(sameFont(current, QStringLiteral("Courier New")));
    QCOMPARE(current.fontSize, 12.0);
    QVERIFY(!current.bold);
    QVERIFY(!current.italic);
    QVERIFY(!current.underline);
    QCOMPARE(f.quiz.alignmentAt(f.quiz.length()), ParagraphAlignment::Left);

    // What a generator appends lands on the next line after two empty ones, in that style.
    f.quiz.appendText(QStringLiteral("1) x = 2"));
    // Three line feeds separate the directions from the first appended item, so two empty lines
    // stand between them.
    QVERIFY(f.quiz.text().endsWith(practiceDirections + "\n\n\n1) x = 2"));
    QCOMPARE(f.quiz.alignmentAt(f.quiz.length() - 1), ParagraphAlignment::Left);
    QVERIFY(sameFont(f.quiz.attributesAt(f.quiz.length() - 1), QStringLiteral("Courier New")));
}

// Checks that startGeneration replaces whatever the answer document held and writes its own
// two-line top: the heading, then the centred answer key title.
void GenerationTest::answerKeyTop()
{
    Fixture f;
    f.answer.setText(QStringLiteral("left over from before"));
    Generation::startGeneration(f.context);
    // The key has a single line feed after the heading, while the quiz has two. Only the title
    // line is followed by an empty line.
    QCOMPARE(f.answer.text(), QStringLiteral("  Unit 3  \n--  ANSWER KEY  --\n\n"));

    // Position 2 is the heading's first letter after its two padding spaces, expected in bold 20
    // point but not underlined.
    const CharAttributes heading = f.answer.attributesAt(2);
    QVERIFY(sameFont(heading, QStringLiteral("Times New Roman")));
    QCOMPARE(heading.fontSize, 20.0);
    QVERIFY(heading.bold);
    QVERIFY(!heading.underline);
    QCOMPARE(f.answer.alignmentAt(0), ParagraphAlignment::Centre);

    // The title is 18 point, bold and underlined, which sets it apart from the heading above it.
    const int titleAt = f.answer.text().indexOf(QStringLiteral("--  ANSWER KEY"));
    const CharAttributes title = f.answer.attributesAt(titleAt);
    QCOMPARE(title.fontSize, 18.0);
    QVERIFY(title.bold);
    QVERIFY(title.underline);
    QCOMPARE(f.answer.alignmentAt(titleAt), ParagraphAlignment::Centre);

    // The empty line under the title and the answers' line are left-aligned.
    QCOMPARE(f.answer.alignmentAt(f.answer.length() - 1), ParagraphAlignment::Left);
    QCOMPARE(f.answer.alignmentAt(f.answer.length()), ParagraphAlignment::Left);
    QCOMPARE(f.answer.caretPosition(), f.answer.length());
    // The key's answers are typed in plain Times New Roman 12, unlike the quiz's Courier New. A
    // generator appending without restyling gets that look.
    const CharAttributes current = f.answer.currentAttributes();
    QVERIFY(sameFont(current, QStringLiteral("Times New Roman")));
    QCOMPARE(current.fontSize, 12.0);
    QVERIFY(!current.bold);
    QVERIFY(!current.underline);
}

// With an empty heading the two padding spaces on each side remain, so both documents start with
// four spaces.
void GenerationTest::emptyHeading()
{
    Fixture f;
    f.settings.heading.clear();
    Generation::startGeneration(f.context);
    QVERIFY(f.quiz.text().startsWith(spaces(4) + "\n\n" + practiceDirections));
    QVERIFY(f.answer.text().startsWith(spaces(4) + "\n--  ANSWER KEY  --"));
}

// Each row's ticked string uses one letter per statistic. The list joins the chosen names in the
// fixed order mean, median, mode, range, with commas and a single "and" before the last one.
void GenerationTest::statisticsList_data()
{
    QTest::addColumn<QString>("ticked"); // letters of Mean, meDian, mOde, Range
    QTest::addColumn<QString>("list");

    QTest::newRow("mean alone") << "M"
                                << "MEAN";
    QTest::newRow("median alone") << "D"
                                  << "MEDIAN";
    QTest::newRow("range alone") << "R"
                                 << "RANGE";
    // Two names are joined by "and" alone; the order stays fixed even when the ticked ones are not
    // neighbours, as in "MO".
    QTest::newRow("two") << "MD"
                         << "MEAN and MEDIAN";
    QTest::newRow("two, not adjacent") << "MO"
                                       << "MEAN and MODE";
    QTest::newRow("three") << "MDR"
                           << "MEAN, MEDIAN and RANGE";
    // With three or more names, commas separate all but the last pair and no comma comes before
    // "and", e.g. "MOR" gives "MEAN, MODE and RANGE".
    QTest::newRow("three without median") << "MOR"
                                          << "MEAN, MODE and RANGE";
    QTest::newRow("all four") << "MDOR"
                              << "MEAN, MEDIAN, MODE and RANGE";
}

// Builds a statistics sheet from the ticked letters. It checks only the end of the quiz, where the
// directions sentence with the joined list sits before the three line feeds.
void GenerationTest::statisticsList()
{
    QFETCH(QString, ticked);
    QFETCH(QString, list);
    Fixture f(ActivityType::Statistics);
    // Each flag is set from whether its letter occurs, so a row's letter order does not matter
    // here.
    f.settings.statMean = ticked.contains(QLatin1Char('M'));
    f.settings.statMedian = ticked.contains(QLatin1Char('D'));
    f.settings.statMode = ticked.contains(QLatin1Char('O'));
    f.settings.statRange = ticked.contains(QLatin1Char('R'));
    Generation::startGeneration(f.context);
    QVERIFY2(f.quiz.text().endsWith(
                 "Directions: Calculate the " + list +
                 " for each group of numbers below. Round your answer to the nearest whole number.\n\n\n"),
             qPrintable(f.quiz.text()));
}

// Rows give the expected directions per activity code. Code 6 depends on provideXValues, and codes
// 13 and 14 share one sentence. The provideXValues flag is only switched on in the code 6 row.
void GenerationTest::directionsByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("provideXValues");
    QTest::addColumn<QString>("directions");

    QTest::newRow("6 with X values") << 6 << true
                                     << "Using the X values in each table below, find the corresponding Y "
                                        "value using the listed function. "
                                        "Complete the tables with the correct Y values.";
    QTest::newRow("6 without X values")
        << 6 << false
        << "Fill in each function table below with appropriate X and Y values for each function.";
    QTest::newRow("7") << 7 << false << "Simplify each equation below for the variable Y.";
    QTest::newRow("8") << 8 << false << "Mark the given points on each coordinate graph below.";
    QTest::newRow("9")
        << 9 << false
        << "Read the points on each graph below and write their coordinates in the space provided.";
    QTest::newRow("10") << 10 << false << "Graph each equation on the graph space provided.";
    QTest::newRow("11") << 11 << false
                        << "Find the slope and/or the requested intercepts for each equation below.";
    QTest::newRow("12") << 12 << false << "Find the value of X in each equation below.";
    const QString quizzes =
        QStringLiteral("Find the value of X for each equation below, then write the letter of "
                       "the correct answer in the blank provided.");
    QTest::newRow("13") << 13 << false << quizzes;
    QTest::newRow("14") << 14 << false << quizzes;
    QTest::newRow("15")
        << 15 << false
        << "Solve each equation below using the space provided. Show each step of the solve to get "
           "full credit.";
    QTest::newRow("16") << 16 << false
                        << "Graph each shape in the graph space below to uncover the hidden pictures.";
    QTest::newRow("17")
        << 17 << false
        << "Solve each equation for the letters below. After you have solved an equation, use the "
           "answers to fill in the punchline to the riddle below. (The letters in each equation "
           "are in bold type.)";
}

// Checks the directions text two ways: directly from Generation::directions, and as it lands in
// the quiz after startGeneration.
void GenerationTest::directionsByCode()
{
    QFETCH(int, code);
    QFETCH(bool, provideXValues);
    QFETCH(QString, directions);
    Fixture f(static_cast<ActivityCode>(code));
    f.settings.provideXValues = provideXValues;
    QCOMPARE(Generation::directions(f.settings), directions);
    Generation::startGeneration(f.context);
    // No blanks are set in the fixture, so the quiz is exactly heading, two line feeds, directions
    // and three line feeds. This also shows the blanks default to off.
    QCOMPARE(f.quiz.text(), "  Unit 3  \n\n" + directions + "\n\n\n");
}

// Registers a generator for SimplifyingFunctions and runs the whole generation. It checks that the
// documents are rebuilt before the generator is called and that both carets are reset afterwards.
void GenerationTest::runPreparesDocumentsAndFinishes()
{
    // A stand-in generator for a code whose real one lives in another library.
    int calls = 0;
    // Starts at -1 so a generator that was never called would fail the later caret comparison.
    int caretSeen = -1;
    Generation::registerGenerator(ActivityType::SimplifyingFunctions, [&](GenerationContext &context) {
        ++calls;
        // Records where the caret stood when the generator was called, before the generator
        // appends anything.
        caretSeen = context.quiz.caretPosition();
        context.quiz.appendText(QStringLiteral("1) y = x"));
        context.answer.appendText(QStringLiteral("1)   y = x\n"));
        return GenerationResult::success();
    });
    Fixture f(ActivityType::SimplifyingFunctions);
    // This older text is expected to be gone, since the quiz must start with the new heading.
    f.quiz.setText(QStringLiteral("an older worksheet"));
    const GenerationResult result = Generation::run(f.context);
    QVERIFY(result.ok);
    QCOMPARE(calls, 1);
    // The generator appended "1) y = x", which is 8 characters, so length - 8 is the end of the
    // document as startGeneration left it.
    QCOMPARE(caretSeen, f.quiz.length() - 8);
    QVERIFY(f.quiz.text().startsWith(QStringLiteral("  Unit 3  \n\nSimplify each equation")));
    QVERIFY(f.quiz.text().endsWith(QStringLiteral("\n\n\n1) y = x")));
    QVERIFY(f.answer.text().endsWith(QStringLiteral("--  ANSWER KEY  --\n\n1)   y = x\n")));
    // After a successful run both documents have the caret at 0 with nothing selected.
    QCOMPARE(f.quiz.caretPosition(), 0);
    QCOMPARE(f.quiz.selectionLength(), 0);
    QCOMPARE(f.answer.caretPosition(), 0);
    QCOMPARE(f.answer.selectionLength(), 0);
}

void GenerationTest::runRefusesMissingGenerator()
{
    // Code 14 without its generator for this test; 1-4 and 99 are never generated.
    const Generation::ScopedGenerator none(ActivityType::MatchingQuiz, {});
    // The scoped registration with an empty function leaves MatchingQuiz without a generator while
    // this test runs. The other three codes are run as they are registered.
    for (const ActivityCode code : {ActivityType::MatchingQuiz, ActivityType::FullPageGraphPaper,
                                    ActivityType::OpenedFile, ActivityType::None}) {
        Fixture f(code);
        // The quiz keeps "untouched", which shows run refuses before preparing the documents.
        f.quiz.setText(QStringLiteral("untouched"));
        const GenerationResult result = Generation::run(f.context);
        QVERIFY(!result.ok);
        // The refusal message must contain the activity's numeric code so the failing code can be
        // identified.
        QVERIFY2(result.message.contains(QString::number(code)), qPrintable(result.message));
        QCOMPARE(f.quiz.text(), QStringLiteral("untouched"));
    }
}

// Checks that when a generator returns a failure, run returns that failure with its message
// unchanged.
void GenerationTest::runPassesOnGeneratorRefusal()
{
    Generation::registerGenerator(ActivityType::SlopeAndIntercepts, [](GenerationContext &) {
        return GenerationResult::failure(QStringLiteral("no such function"));
    });
    Fixture f(ActivityType::SlopeAndIntercepts);
    const GenerationResult result = Generation::run(f.context);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, QStringLiteral("no such function"));
}

// The key's last line names the version in small italic type; the checker reads the key
// without it. Without a version (scripted draws) or without a key there is no such line.
void GenerationTest::versionLineEndsTheAnswerKey_data()
{
    // Columns: activity code, text the generator appends to the key, whether the context gets a
    // version, and the text the key must end with.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("keyEnd"); // what the stand-in generator leaves at the key's end
    QTest::addColumn<bool>("withVersion");
    QTest::addColumn<QString>("expectedEnd");
    // Whether or not the key already ends in a line feed, the version line ends up on a line of
    // its own, so a line feed is added only when one is missing.
    QTest::newRow("key ending in a line feed") << 12 << "1)   4\n" << true << "1)   4\nVersion 48213";
    QTest::newRow("key ending mid-line") << 12 << "1)   4" << true << "1)   4\nVersion 48213";
    QTest::newRow("no version, no line") << 12 << "1)   4\n" << false << "1)   4\n";
    // Code 16 has no key: the answer stays at its title and empty line, and no version line is
    // added even with a version set.
    QTest::newRow("picture graphs have no key") << 16 << "" << true << "--  ANSWER KEY  --\n\n";
}

// Runs a generator that leaves the key's typing style centred, 20 point and bold. A checker
// records the key text it is given. The test then checks the version line's text, its style, and
// that the checker never sees it.
void GenerationTest::versionLineEndsTheAnswerKey()
{
    QFETCH(int, code);
    QFETCH(QString, keyEnd);
    QFETCH(bool, withVersion);
    QFETCH(QString, expectedEnd);
    const auto activity = static_cast<ActivityCode>(code);
    const Generation::ScopedGenerator generator(activity, [&](GenerationContext &context) {
        context.quiz.appendText(QStringLiteral("1) x + 2 = 6"));
        // These style changes are made on purpose, so that the test below can show the version
        // line does not inherit them.
        context.answer.setAlignment(ParagraphAlignment::Centre);
        context.answer.setFontSize(20);
        context.answer.setBold(true);
        context.answer.appendText(keyEnd);
        return GenerationResult::success();
    });
    QString keySeenByChecker;
    // Registers the answer key checks and then puts a checker in place for this activity only, for
    // the length of the test.
    AnswerKeyCheck::registerAnswerKeyCheck();
    const AnswerKeyCheck::ScopedChecker checker(activity, [&](const AnswerKeyCheck::Input &input) {
        keySeenByChecker = input.answerKeyText;
        AnswerKeyReport report;
        report.applies = true;
        // The report claims one problem checked and one agreeing; its content is not examined,
        // only that run still succeeds with a checker present.
        report.problems = report.agreeing = 1;
        return report;
    });
    Fixture f(activity);
    // Without this assignment the context keeps no version, and the key must end without a version
    // line.
    if (withVersion)
        f.context.version = 48213;
    const GenerationResult result = Generation::run(f.context);
    QVERIFY(result.ok);
    const QString key = f.answer.text();
    QVERIFY2(key.endsWith(expectedEnd), qPrintable(key));
    // Surrounding whitespace is ignored, and the checker's key must still end with the generator's
    // last answer. For the keyless code it ends with the title.
    QVERIFY2(keySeenByChecker.trimmed().endsWith(keyEnd.isEmpty() ? QStringLiteral("--  ANSWER KEY  --")
                                                                  : keyEnd.trimmed()),
             qPrintable(keySeenByChecker));
    QVERIFY(!keySeenByChecker.contains(QStringLiteral("Version")));
    QCOMPARE(f.answer.caretPosition(), 0);
    // Style checks apply only to rows where a version line was expected.
    if (!expectedEnd.endsWith(QStringLiteral("Version 48213")))
        return;
    // Both the first character of the version line and the key's last character must be plain
    // italic Times New Roman 8, left-aligned.
    const int line = key.lastIndexOf(QStringLiteral("Version"));
    for (const int position : {line, f.answer.length() - 1}) {
        const CharAttributes attributes = f.answer.attributesAt(position);
        QVERIFY(sameFont(attributes, QStringLiteral("Times New Roman")));
        QCOMPARE(attributes.fontSize, 8.0);
        QVERIFY(attributes.italic);
        QVERIFY(!attributes.bold);
        QVERIFY(!attributes.underline);
        QCOMPARE(f.answer.alignmentAt(position), ParagraphAlignment::Left);
    }
    // The answer above it keeps its own look.
    QCOMPARE(f.answer.attributesAt(key.indexOf(QStringLiteral("1)   4"))).fontSize, 20.0);
    // The answer keeps the centred alignment and 20 point size the generator set, so the version
    // styling is confined to its own line.
    QCOMPARE(f.answer.alignmentAt(key.indexOf(QStringLiteral("1)   4"))), ParagraphAlignment::Centre);
}

// Draws 2000 version numbers while passing 50000 as the number to avoid. Each must be a five-digit
// number other than 50000, and more than 1900 of them must be distinct.
void GenerationTest::newVersionNumbers()
{
    // Five-digit numbers, spread over the range, never the one to avoid.
    QSet<quint64> seen;
    for (int i = 0; i < 2000; ++i) {
        const quint64 number = Versions::newNumber(quint64(50000));
        QVERIFY(number >= 10000 && number <= 99999);
        QVERIFY(number != 50000);
        seen.insert(number);
    }
    // Fewer than 100 repeats among 2000 draws is the spread required; the message shows the
    // distinct count on failure.
    QVERIFY2(seen.size() > 1900, qPrintable(QString::number(seen.size())));
    // Drawing a version number takes nothing from the worksheets' draws.
    DefaultRandomSource a;
    // Two sources seeded alike must give the same next value even with a version drawn between
    // seeding and drawing.
    DefaultRandomSource b;
    a.setSeed(5);
    b.setSeed(5);
    Versions::newNumber();
    QCOMPARE(a.next(), b.next());
    // Versions::text writes the word "Version", one space and the number in plain decimal.
    QCOMPARE(Versions::text(48213), QStringLiteral("Version 48213"));
}

// Rows pair typed text with whether Versions::read accepts it and the number expected. Rejected
// rows carry 0, which is never compared.
void GenerationTest::typedVersions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("number");
    QTest::newRow("five digits") << "48213" << true << quint64(48213);
    // Surrounding spaces are accepted, and any unsigned value is valid: 0 and one-digit numbers
    // too, not only five digits.
    QTest::newRow("spaces around") << " 7 " << true << quint64(7);
    QTest::newRow("zero") << "0" << true << quint64(0);
    // The largest quint64 value is accepted; one more overflows and is refused instead of
    // wrapping.
    QTest::newRow("largest") << "18446744073709551615" << true << quint64(18446744073709551615ULL);
    QTest::newRow("one past the largest") << "18446744073709551616" << false << quint64(0);
    QTest::newRow("empty") << "" << false << quint64(0);
    QTest::newRow("sign") << "+5" << false << quint64(0);
    QTest::newRow("negative") << "-5" << false << quint64(0);
    QTest::newRow("hexadecimal") << "0x1F" << false << quint64(0);
    QTest::newRow("decimal point") << "4.5" << false << quint64(0);
    // Only ASCII digits count: signs, hexadecimal, decimal points and other scripts' digits are
    // all refused.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0664\u0665") << false << quint64(0);
}

void GenerationTest::typedVersions()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(quint64, number);
    // An empty optional means refused; when accepted, the value must equal the row's number.
    const std::optional<quint64> read = Versions::read(typed);
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, number);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(GenerationTest)
#include "tst_generation.moc"
