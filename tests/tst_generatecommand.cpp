/*
 * Checks the "generate" command from end to end: each test hands an argument list to generate(),
 * then compares the Outcome's status, standard output and standard error and reads back the files
 * written. initTestCase registers the activities and points the data folder at the source tree
 * once. init gives every test, and every data row, a new empty folder, so filesWritten() sees only
 * that run's files. The tests expect status 0 when the files are written, 2 for a refused entry, 1
 * when a file cannot be written and 3 when an answer key disagrees with its worksheet. Some tests
 * swap in a generator or a key checker through a scoped object, or move the data folder and put it
 * back from a destructor.
 */
#include "activities.h"
#include "activitytype.h"
#include "answerkeycheck.h"
#include "commands.h"
#include "datafiletestsupport.h"
#include "documentfiles.h"
#include "generatetestsupport.h"
#include "equationwords.h"
#include "filetestsupport.h"
#include "fulldisk.h"
#include "generation.h"
#include "graphingwords.h"
#include "linearfunction.h"
#include "programpaths.h"
#include "wizardchecks.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <sys/syscall.h>
#include <unistd.h>

using FileTestSupport::folderContents;
using FileTestSupport::readAll;

using GenerateTestSupport::generate;
using GenerateTestSupport::Outcome;

namespace {

// Turns a message constant, kept as UTF-8 bytes, into a QString so it can be compared with the
// captured error text.
QString text(const char *message)
{
    return QString::fromUtf8(message);
}

// Every page's MediaBox in a PDF, in whole points ("595x842"), in the order the file has them.
QStringList mediaBoxes(const QByteArray &pdf)
{
    QStringList boxes;
    // Only boxes that start at 0 0 are matched; width and height are captured as decimals and
    // rounded, so "/MediaBox [0 0 595.28 841.89]" becomes "595x842". Static, so the pattern is
    // compiled once for every call.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    // Latin-1 maps each byte to one character, so a PDF's binary streams cannot fail to decode and
    // the text keys stay readable.
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        boxes << QStringLiteral("%1x%2")
                     .arg(qRound(match.captured(1).toDouble()))
                     .arg(qRound(match.captured(2).toDouble()));
    }
    // Empty when the file holds no box; callers check for that first, since comparing an empty
    // list with a list of its own size would always pass.
    return boxes;
}

} // namespace

// A Qt Test fixture: each private slot is one test, and a slot ending in _data supplies the rows
// its namesake runs once each.
class GenerateCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void refusedEntries_data();
    void refusedEntries();
    void writesWorksheetAndAnswerKey();
    void pictureGraphsByName();
    void graphPaperAsPdf();
    void optionsReachTheWorksheet();
    void bothSidesAnswersTheQuestion();
    void informativeMessagesAreWarnings();
    void questionsAreAnsweredYes();
    void unusedOptionIsWarnedAbout();
    void statisticsMenuComesFirst();
    void statisticsKeyShowsSteps_data();
    void statisticsKeyShowsSteps();
    void riddleFileProblemsAreReported();
    void riddleDefaultsToFirstOfFile();
    void unusableDataFilesAreRefused_data();
    void unusableDataFilesAreRefused();
    void seedRepeatsBytes_data();
    void seedRepeatsBytes();
    void rtfHoldsTheSameWorksheet();
    void graphsFromTheCommandLine();
    void withoutSeedEveryRunDiffers();
    void unwritableOutput();
    void answerKeyFailureKeepsTheOldWorksheet();
    void missingGeneratorIsAnError();
    void helpListsActivitiesAndDefaults();
    void simplifyingFunctionsSheet();
    void functionTablesFromTheCommandLine_data();
    void functionTablesFromTheCommandLine();
    void linearGraphsFromTheCommandLine();
    void slopeExercisesChooseTheLabels_data();
    void slopeExercisesChooseTheLabels();
    void versionIsPrintedAndEndsTheKey();
    void versionsWriteLetteredPairs_data();
    void versionsWriteLetteredPairs();
    void keyCheckIsReported();
    void workedStepsFromTheCommandLine_data();
    void workedStepsFromTheCommandLine();
    void paperChoosesThePage_data();
    void paperChoosesThePage();
    void paperFollowsTheLocale_data();
    void paperFollowsTheLocale();
    void versionsAreAllOrNothing();
    void versionsOnAFullDisk();
    void seedRangeReachesTheLargestNumber();
    void copiesOfNoneOrLessSaySo_data();
    void copiesOfNoneOrLessSaySo();
    void pathsInMessagesAreQuoted_data();
    void pathsInMessagesAreQuoted();

private:
    // Joins a name onto the current run's temporary folder; the folder changes in init, so a path
    // from one test is no good in the next.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The plain files in the run's folder, in name order; folders made to block a write are left
    // out, which is why a test can put a folder in the way and still expect an empty list.
    QStringList filesWritten() const
    {
        // Name order puts "Unit 3(Answer Key).txt" before "Unit 3.txt", since '(' sorts before
        // '.'; the expected lists are written in that order.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Replaced in init before every test and data row; dropping the old one lets QTemporaryDir
    // remove that folder and everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void GenerateCommandTest::initTestCase()
{
    // Activities must be registered before any name on a command line can be looked up.
    registerAllActivities();
    // Pictures and Riddles.dat come from the source tree; the tests that move the data folder put
    // it back to this same path.
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
}

void GenerateCommandTest::init()
{
    // A fresh folder per run, so files from an earlier row cannot satisfy or spoil a later check.
    m_dir = std::make_unique<QTemporaryDir>();
    // If the folder could not be made, the test stops here rather than writing somewhere unknown.
    QVERIFY(m_dir->isValid());
}

// Each row is a command line the command must refuse, with the last line it must print on standard
// error. Where the wizard has its own text the expected message is its constant, so the command
// and the pages cannot drift apart.
void GenerateCommandTest::refusedEntries_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // the last line of standard error

    // The smallest entry that passes, so each row that adds one option to it is refused for that
    // option alone.
    const QStringList practice{QStringLiteral("practice-sheet"), QStringLiteral("--skills"),
                               QStringLiteral("add-subtract")};
    // Without --skills no skill is ticked at all.
    QTest::newRow("no skill ticked") << QStringList{"practice-sheet"} << text(WizardChecks::Text::noSkill);
    // The activity may be given by its number; an empty list after --skills still counts as no
    // skill.
    QTest::newRow("empty skill list")
        << QStringList{"12", "--skills", ""} << text(WizardChecks::Text::noSkill);
    // 9 is below the smallest maximum equations take, and 9.9 below it too, so the check is on the
    // value.
    QTest::newRow("equation max 9") << practice + QStringList{"--max", "9"}
                                    << text(WizardChecks::Text::equationMax);
    // With no skills at all the maximum is still the refusal printed: the order of the wizard's
    // pages decides which check speaks first, not the order of the options.
    QTest::newRow("max before skills, as the pages come")
        << QStringList{"practice-sheet", "--max", "9"} << text(WizardChecks::Text::equationMax);
    QTest::newRow("equation max 9.9")
        << practice + QStringList{"--max", "9.9"} << text(WizardChecks::Text::equationMax);
    // Words and signs are refused as entries, before any range is checked.
    QTest::newRow("max not a number")
        << practice + QStringList{"--max", "ten"} << text(WizardChecks::Text::invalidEntry);
    QTest::newRow("max with a sign") << practice + QStringList{"--max", "-20"}
                                     << text(WizardChecks::Text::invalidEntry);
    // Four digits do not fit the three-character box, whatever the value.
    QTest::newRow("max longer than its box")
        << practice + QStringList{"--max", "1000"}
        << "zephyra generate: --max takes at most 3 characters, as the page's box does.";
    // The matching quiz and the riddle worksheet keep their own limits on the maximum.
    QTest::newRow("matching max 19") << QStringList{"matching-quiz", "--max", "19", "--skills",
                                                    "add-subtract"}
                                     << text(EquationWords::matchingMax);
    QTest::newRow("riddle max 19") << QStringList{"riddle-worksheet", "--max", "19", "--skills",
                                                  "add-subtract"}
                                   << text(EquationWords::riddleMax);
    // One question more than the matching quiz allows.
    QTest::newRow("matching 27 questions")
        << QStringList{"matching-quiz", "--skills", "add-subtract", "--count", "27"}
        << text(EquationWords::matchingLimit);
    // "1.." is not a number, so the count's own message is printed.
    QTest::newRow("count not a number")
        << practice + QStringList{"--count", "1.."} << text(WizardChecks::Text::countNotANumber);
    // More graphs than the graphing page holds.
    QTest::newRow("five graphs") << QStringList{"graphing-points", "--count", "5"}
                                 << text(GraphingWords::graphLimit);
    // One message for every square refusal: 9 and 151 fall just outside, 60.5 is not whole and
    // "sixty" is not a number.
    const QString squareRange = QStringLiteral(
        "zephyra generate: --square takes a whole number from 10 to 150, as the page's slider does.");
    QTest::newRow("square 9") << QStringList{"graphing-points", "--square", "9"} << squareRange;
    QTest::newRow("square 151") << QStringList{"reading-graphed-points", "--square", "151"} << squareRange;
    QTest::newRow("square 60.5") << QStringList{"graphing-points", "--square", "60.5"} << squareRange;
    QTest::newRow("square not a number")
        << QStringList{"graphing-points", "--square", "sixty"} << squareRange;
    // Rows run from 2 to 7; 1 and 8 fall just outside, 2.5 is not whole.
    const QString rowsRange =
        QStringLiteral("zephyra generate: --rows takes a whole number from 2 to 7, as the page's bar does.");
    QTest::newRow("rows 1") << QStringList{"function-tables", "--rows", "1"} << rowsRange;
    QTest::newRow("rows 8") << QStringList{"function-tables", "--rows", "8"} << rowsRange;
    QTest::newRow("rows 2.5") << QStringList{"function-tables", "--rows", "2.5"} << rowsRange;
    QTest::newRow("rows not a number") << QStringList{"function-tables", "--rows", "five"} << rowsRange;
    // From 2 to 9 is a range of 7, narrower than statistics accept.
    QTest::newRow("statistics range 7")
        << QStringList{"statistics", "--stats", "mean", "--min", "2", "--max", "9"}
        << text(WizardChecks::Text::widerRange);
    // A minimum of 1 is refused even with a wide range.
    QTest::newRow("statistics minimum 1")
        << QStringList{"statistics", "--stats", "mean", "--min", "1", "--max", "900"}
        << text(WizardChecks::Text::minimumRange);
    // Statistics with no --stats has nothing to calculate.
    QTest::newRow("no statistic") << QStringList{"statistics"} << text(WizardChecks::Text::noStatistic);
    // One value per item more than the statistics page allows.
    QTest::newRow("26 values") << QStringList{"statistics", "--stats", "mode", "--values", "26"}
                               << text(WizardChecks::Text::valuesPerItemRange);
    // An empty riddle cannot be used even though the file could supply one.
    QTest::newRow("empty riddle")
        << QStringList{"riddle-worksheet", "--riddle", "", "--skills", "add-subtract"}
        << "A riddle and its punchline are both needed (--riddle TEXT --punchline TEXT).";
    // The list splits on commas, so "add,subtract" names "add", which is not a skill; the message
    // lists the names that are.
    QTest::newRow("unknown skill") << QStringList{"practice-sheet", "--skills", "add,subtract"}
                                   << "zephyra generate: --skills does not know \"add\" (use add-subtract, "
                                      "multiply-divide, distributive).";
    // "name" is known and passes, so only "school" is named.
    QTest::newRow("unknown blank")
        << practice + QStringList{"--blanks", "name,school"}
        << "zephyra generate: --blanks does not know \"school\" (use name, date, class, "
           "period).";
    QTest::newRow("unknown option")
        << practice + QStringList{"--colour", "red"}
        << "zephyra generate: unknown option --colour (see zephyra generate --help).";
    // An option at the very end has no value to take.
    QTest::newRow("option without value")
        << practice + QStringList{"--count"} << "zephyra generate: --count needs a value (N).";
    // Giving an option twice is refused rather than letting one of them win.
    QTest::newRow("repeated option") << practice + QStringList{"--out", "a.txt", "--out", "b.txt"}
                                     << "zephyra generate: --out is given more than once.";
    // Switches are held to the same rule as options with values.
    QTest::newRow("repeated switch") << practice + QStringList{"--both-sides", "--both-sides"}
                                     << "zephyra generate: --both-sides is given more than once.";
    // A switch written with "=" is refused, not read as on.
    QTest::newRow("switch with value")
        << practice + QStringList{"--both-sides=yes"} << "zephyra generate: --both-sides takes no value.";
    // The seed covers the whole unsigned 64-bit range, written in digits only.
    const QString seedRange = QStringLiteral(
        "zephyra generate: --seed takes a whole number from 0 to 18446744073709551615, in digits only.");
    // A minus sign makes the seed no number at all, so the range message is printed.
    QTest::newRow("bad seed") << practice + QStringList{"--seed", "-1"} << seedRange;
    // The viewer's version dialog takes digits only.
    QTest::newRow("seed with a plus sign") << practice + QStringList{"--seed", "+5"} << seedRange;
    // 18446744073709551616 is one past the largest unsigned 64-bit number.
    QTest::newRow("seed past the largest number")
        << practice + QStringList{"--seed", "18446744073709551616"} << seedRange;
    // Versions S, S+1 ... would start again at 0.
    QTest::newRow("seed range past the largest number")
        << practice + QStringList{"--seed", "18446744073709551615", "--versions", "2"}
        << "zephyra generate: --seed 18446744073709551615 --versions 2 would number versions past "
           "18446744073709551615; with 2 versions --seed takes at most 18446744073709551614.";
    // The largest seed for n versions is 18446744073709551615 minus (n - 1): 18446744073709551614
    // for 2 versions, as the row above says, and 18446744073709551590 for 26, so
    // 18446744073709551591 is one too many.
    QTest::newRow("26 versions one past the largest number")
        << practice + QStringList{"--versions", "26", "--seed", "18446744073709551591"}
        << "zephyra generate: --seed 18446744073709551591 --versions 26 would number versions past "
           "18446744073709551615; with 26 versions --seed takes at most 18446744073709551590.";
    // The heading box holds one line; a line break would also let a heading pass for the key's
    // own lines.
    const auto oneLine = [](const char *option) {
        // Builds the same one-line message for whichever text option holds the break.
        return QStringLiteral("zephyra generate: --%1 cannot hold a line break; type it on one line.")
            .arg(QLatin1String(option));
    };
    // The riddle rows need a skill so that only the riddle's text is at fault.
    const QStringList riddle{"riddle-worksheet", "--skills", "add-subtract"};
    // The second line is written to look like the key's own marker line.
    QTest::newRow("heading with a line feed")
        << practice + QStringList{"--heading", "Unit 3\n--  ANSWER KEY  --"} << oneLine("heading");
    QTest::newRow("heading with a carriage return")
        << practice + QStringList{"--heading", "Unit 3\r"} << oneLine("heading");
    // U+2029, the paragraph separator, counts as a line break too, not only \n and \r.
    QTest::newRow("heading with a paragraph separator")
        << practice + QStringList{"--heading", QStringLiteral("Unit\u20293")} << oneLine("heading");
    // Riddle and punchline are checked one by one, and the message names the one at fault.
    QTest::newRow("riddle with a line feed")
        << riddle + QStringList{"--riddle", "Why?\nNo idea", "--punchline", "Because."} << oneLine("riddle");
    QTest::newRow("punchline with a carriage return and line feed")
        << riddle + QStringList{"--riddle", "Why?", "--punchline", "Be\r\ncause."} << oneLine("punchline");
    // One letter per version, so 1 to 26; 0 and 27 fall just outside.
    const QString versionsRange = QStringLiteral(
        "zephyra generate: --versions takes a whole number from 1 to 26 (one letter each, A to Z).");
    QTest::newRow("no versions") << practice + QStringList{"--versions", "0"} << versionsRange;
    QTest::newRow("27 versions") << practice + QStringList{"--versions", "27"} << versionsRange;
    QTest::newRow("versions not a number") << practice + QStringList{"--versions", "two"} << versionsRange;
    // Printed graph paper has no versions, whatever the number given.
    QTest::newRow("graph paper has no versions")
        << QStringList{"quadrant-paper", "--versions", "2"}
        << "zephyra generate: quadrant-paper has no versions; --versions is for worksheets.";
    // A name that is no activity is quoted back as it was typed.
    QTest::newRow("unknown activity")
        << QStringList{"algebra-sheet"}
        << "zephyra generate: \"algebra-sheet\" is not a worksheet activity (see "
           "zephyra generate --help).";
    // Activity number 1 is graph-paper, as the message shows; refusedEntries always asks for a
    // .txt file, and graph paper can only be written as a PDF.
    QTest::newRow("graph paper is printed to PDF only")
        << QStringList{"1"}
        << "zephyra generate: graph-paper is printed, so it can only be written as a PDF file: end the --out "
           "name "
           "in .pdf.";
    // An empty exercise list leaves nothing for the slope sheet to ask.
    QTest::newRow("no exercise") << QStringList{"slope-and-intercepts", "--exercises", "", "--skills",
                                                "add-subtract"}
                                 << text(WizardChecks::Text::noExercise);
    // "slope" is known, so only "intercept" is named.
    QTest::newRow("unknown exercise")
        << QStringList{"slope-and-intercepts", "--exercises", "slope,intercept"}
        << "zephyra generate: --exercises does not know \"intercept\" (use slope, x-intercept, y-intercept).";
    // Multiplying alone from 10 to 18 leaves no function the sheet can use; from 10 to 20 it can,
    // as simplifyingFunctionsSheet shows.
    QTest::newRow("simplifying multiply only 10..18")
        << QStringList{"simplifying-functions", "--skills", "multiply-divide", "--min", "10", "--max", "18"}
        << text(LinearFunctions::Text::noAcceptableFunction);
    // From 10 to 17 is a range of 7, too narrow for the simplifying sheet.
    QTest::newRow("simplifying range 7")
        << QStringList{"simplifying-functions", "--skills", "add-subtract", "--min", "10", "--max", "17"}
        << text(WizardChecks::Text::widerRange);
    // With no --pictures, no picture graph is chosen.
    QTest::newRow("no picture chosen")
        << QStringList{"picture-graphs"} << "You must choose at least one picture graph to continue...";
    // "house" matches in any case; "unicorn" does not, and the message names the folder searched
    // and every picture found there.
    QTest::newRow("unknown picture")
        << QStringList{"picture-graphs", "--pictures", "house,unicorn"}
        << "zephyra generate: no picture \"unicorn\" in " ZEPHYRA_SOURCE_DATA_DIR
           "/graphs (the pictures: Car, "
           "Cat, Fish, Heart, House, Letter A, Letter Z, Pine Tree, Rocket, Sailboat, Star).";
    // Only a4 and letter are known papers.
    QTest::newRow("unknown paper") << practice + QStringList{"--paper", "a5"}
                                   << "zephyra generate: --paper does not know \"a5\" (use a4 or letter).";
    // Printed graph paper checks --paper the same way worksheets do.
    QTest::newRow("graph paper on unknown paper")
        << QStringList{"graph-paper", "--paper", "legal"}
        << "zephyra generate: --paper does not know \"legal\" (use a4 or letter).";
    QTest::newRow("paper without value")
        << practice + QStringList{"--paper"} << "zephyra generate: --paper needs a value (a4|letter).";
    // Options with no activity in front of them are refused.
    QTest::newRow("no activity") << QStringList{"--skills", "add-subtract"}
                                 << "zephyra generate: which activity? (see zephyra generate --help)";
}

// Runs each refused row with a .txt output in the run's folder, then checks that nothing at all
// was made.
void GenerateCommandTest::refusedEntries()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // --out goes last, after the row's own options, so a row that ends with an option lacking its
    // value swallows nothing.
    const Outcome outcome = generate(arguments + QStringList{"--out", path(QStringLiteral("sheet.txt"))});
    // Status 2 is a refused entry.
    QCOMPARE(outcome.status, 2);
    // Trimming drops the final line feed, so the last piece is the message itself; any lines
    // before it are warnings.
    QCOMPARE(outcome.err.trimmed().split(QLatin1Char('\n')).last(), message);
    // A refused run prints nothing on standard output.
    QVERIFY(outcome.out.isEmpty());
    // No file is written, not even a partial one.
    QCOMPARE(filesWritten(), QStringList());
}

void GenerateCommandTest::pictureGraphsByName()
{
    // Named in any case and order; numbered in the folder's order; no answer key.
    Outcome outcome = generate({"picture-graphs", "--pictures", "pine tree, CAT", "--labels", "--seed", "1",
                                "--out", path(QStringLiteral("pictures.txt"))});
    // Pictures are written without an answer key, so only the worksheet may be in the folder.
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    QCOMPARE(filesWritten(), QStringList{"pictures.txt"});
    const QString sheet = QString::fromUtf8(readAll(path(QStringLiteral("pictures.txt"))));
    // Cat is numbered 1 and Pine Tree 2 although Pine Tree was typed first: numbering follows the
    // folder's order.
    QVERIFY(sheet.contains(QStringLiteral("1)     Shape 1 - the head and ears: join in order (-9,-8)")));
    QVERIFY(sheet.contains(QStringLiteral("2)     Shape 1 - the branches and trunk: join in order")));
    // Each picture's graph stands in the text as one "[graph]".
    QCOMPARE(sheet.count(QStringLiteral("[graph]")), 2);

    // "all" takes every usable picture in the folder: 11, as many as the unknown-picture message
    // lists.
    outcome = generate({"picture-graphs", "--pictures", "all", "--out", path(QStringLiteral("all.txt"))});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(QString::fromUtf8(readAll(path(QStringLiteral("all.txt")))).count(QStringLiteral("[graph]")),
             11);
}

void GenerateCommandTest::graphPaperAsPdf()
{
    // The extension is in capitals, yet the file is still recognised as a PDF.
    const QString pdf = path(QStringLiteral("Sheets.PDF"));
    // --copies 2.9 makes 2 sheets; --labels is given to check that an unused option only warns.
    Outcome outcome = generate({"six-graph-sheet", "--square", "80", "--copies", "2.9", "--blanks",
                                "date,period", "--dpi", "300", "--labels", "--out", pdf});
    QCOMPARE(outcome.status, 0);
    // Standard output counts the sheets printed.
    QVERIFY(outcome.out.contains(QStringLiteral("(2 sheets)")));
    // The unused --labels is the only thing on standard error.
    QCOMPARE(outcome.err, QStringLiteral("Warning: --labels is not used by six-graph-sheet; ignored.\n"));
    const QString bytes = QString::fromLatin1(readAll(pdf));
    int pages = 0;
    // "/Type /Page" followed by anything but "s" counts page objects and skips the "/Pages" tree
    // node.
    for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(bytes); it.hasNext();
         it.next())
        ++pages;
    // One page per copy.
    QCOMPARE(pages, 2);
    // 300 dots per inch on the page's media box: Letter or A4 points, whatever the dpi.
    QVERIFY(bytes.contains(QStringLiteral("/MediaBox [0 0 612 792]")) ||
            bytes.contains(QStringLiteral("/MediaBox [0 0 595")));

    // Zero copies succeeds and writes nothing; copiesOfNoneOrLessSaySo checks the message.
    outcome = generate({"graph-paper", "--copies", "0", "--out", path(QStringLiteral("none.pdf"))});
    QCOMPARE(outcome.status, 0);
    // Only the first run's file is there, so the zero-copies run left no empty PDF behind.
    QCOMPARE(filesWritten(), QStringList{"Sheets.PDF"});

    // Refused as the copies question refuses; a resolution that makes no sense.
    const struct
    {
        // Each refusal's command line, to which the shared --out is added.
        QStringList arguments;
        QString message;
    } refusals[] = {
        {{"four-graph-sheet", "--copies", "two"}, text(WizardChecks::Text::invalidCopies)},
        {{"quadrant-paper", "--copies", "40000"}, text(WizardChecks::Text::invalidCopies)},
        {{"graph-paper", "--dpi", "10"}, "zephyra generate: --dpi takes a whole number from 72 to 2400."},
        {{"graph-paper", "--square", "9"},
         "zephyra generate: --square takes a whole number from 10 to 150, as the page's slider does."},
    };
    // The same output name each time, so a refusal that wrote anything would show in the folder.
    for (const auto &refusal : refusals) {
        outcome = generate(refusal.arguments + QStringList{"--out", path(QStringLiteral("refused.pdf"))});
        // Each refusal is status 2, like any other refused entry.
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.err.trimmed(), refusal.message);
    }
    // After four refusals and a zero-copies run, the folder holds only the first sheet.
    QCOMPARE(filesWritten(), QStringList{"Sheets.PDF"});
}

void GenerateCommandTest::writesWorksheetAndAnswerKey()
{
    // A space in the name must carry into the key's name too.
    const QString out = path(QStringLiteral("Unit 3.txt"));
    const Outcome outcome =
        generate({"practice-sheet", "--skills", "add-subtract,multiply-divide", "--out", out});
    // Only --skills is given; the rest comes from the pages' defaults.
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    // The key takes the worksheet's name with "(Answer Key)" put before the extension.
    QCOMPARE(filesWritten(), (QStringList{"Unit 3(Answer Key).txt", "Unit 3.txt"}));

    // What the pages propose: Name and Date, the activity's heading, 20 problems up to 25.
    const QString sheet = QString::fromUtf8(readAll(out));
    // The default blanks are Name and Date, on the first line.
    QVERIFY(sheet.startsWith(QStringLiteral("Name______________________________________   Date___")));
    QVERIFY(sheet.contains(QStringLiteral("\n  Solving Equations Practice  \n")));
    // Counts "N) " at the start of the text or after white space, so problems laid side by side
    // are all counted: 20 in all.
    QCOMPARE(sheet.count(QRegularExpression(QStringLiteral("(^|\\s)\\d+\\) "))), 20);
    // Problem 19 starts a line, as the layout puts it.
    QVERIFY(sheet.contains(QStringLiteral("\n19) ")));
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("Unit 3(Answer Key).txt"))));
    // The key starts with the heading, the marker line, one empty line, then problem 1.
    QVERIFY(key.startsWith(QStringLiteral("  Solving Equations Practice  \n--  ANSWER KEY  --\n\n1)   ")));
    // Skipping empty lines, the first two pieces are the heading and the marker, so what is left
    // is one line per answer plus the version line.
    QStringList answers = key.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // The version line is taken off the end, leaving exactly the answers.
    QVERIFY(answers.takeLast().startsWith(QStringLiteral("Version ")));
    QCOMPARE(answers.size(), 20);
    for (const QString &line : answers) {
        // The answer is what follows ")   "; toInt gives 0 for anything that is not a number, so a
        // line that cannot be read fails the check as well.
        const int x = line.section(QStringLiteral(")   "), 1).toInt();
        // Answers are nonzero whole numbers from -25 to 24.
        QVERIFY2(x != 0 && x >= -25 && x <= 24, qPrintable(line));
    }
}

void GenerateCommandTest::optionsReachTheWorksheet()
{
    const QString out = path(QStringLiteral("quiz.txt"));
    // An empty --heading, blanks in a chosen order and case, distributive skills and three
    // problems: each option must show in the files.
    const Outcome outcome = generate({"fill-in-quiz", "--skills", "distributive", "--max", "10", "--count",
                                      "3", "--heading", "", "--blanks", "period, CLASS", "--out", out});
    QCOMPARE(outcome.status, 0);
    const QString sheet = QString::fromUtf8(readAll(out));
    // Period comes before Class as typed, 30 spaces apart, and the empty heading leaves a line of
    // four spaces.
    QVERIFY2(sheet.startsWith(QStringLiteral("Period_________") + QString(30, QLatin1Char(' ')) +
                              QStringLiteral("Class____________________\n\n\n    \n\nSolve each equation")),
             qPrintable(sheet));
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("quiz(Answer Key).txt"))));
    // The answers are copied from the key itself, so only the layout is compared: four-space
    // heading, marker, blank line, three "N)   answer" lines and the version last. mid(5) skips
    // "1)   ", and the last space-separated word is the version number.
    QCOMPARE(key, QStringLiteral("    \n--  ANSWER KEY  --\n\n1)   %1\n2)   %2\n3)   %3\nVersion %4")
                      .arg(key.section(QLatin1Char('\n'), 3, 3).mid(5),
                           key.section(QLatin1Char('\n'), 4, 4).mid(5),
                           key.section(QLatin1Char('\n'), 5, 5).mid(5), key.section(QLatin1Char(' '), -1)));
    // Distributive ticks the other two skills: every equation has a multiplier.
    for (const QString &line : sheet.split(QLatin1Char('\n'))) {
        // Problem lines hold ") " and do not start with a space; indented lines below the problems
        // are skipped.
        if (line.contains(QStringLiteral(") ")) && !line.startsWith(QLatin1Char(' ')))
            QVERIFY2(line.contains(QLatin1Char('(')), qPrintable(line));
    }

    // "none" leaves out the blanks line, so the heading is the first line.
    const Outcome none = generate({"practice-sheet", "--skills", "add-subtract", "--blanks", "none", "--out",
                                   path(QStringLiteral("none.txt"))});
    QCOMPARE(none.status, 0);
    // Checked on raw bytes, since the heading is plain ASCII.
    QVERIFY(readAll(path(QStringLiteral("none.txt"))).startsWith("  Solving Equations Practice  \n"));
}

void GenerateCommandTest::bothSidesAnswersTheQuestion()
{
    // With multiply/divide alone the right side always carries x when the question is answered
    // Yes, and never when it is answered No.
    for (const bool bothSides : {true, false}) {
        // Seed 4 keeps both runs on the same sheet of 30 problems; only --both-sides changes.
        QStringList arguments{"practice-sheet",
                              "--skills",
                              "multiply-divide",
                              "--count",
                              "30",
                              "--seed",
                              "4",
                              "--out",
                              path(QStringLiteral("both.txt"))};
        // The switch is added only on the first pass.
        if (bothSides)
            arguments << QStringLiteral("--both-sides");
        // Each pass writes the same file name; the second run replaces the first.
        const Outcome outcome = generate(arguments);
        QCOMPARE(outcome.status, 0);
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err)); // the question is no warning
        const QString sheet = QString::fromUtf8(readAll(path(QStringLiteral("both.txt"))));
        // "= " followed by a run with no space that holds an x is a right side carrying x.
        const int rightSidesWithX = sheet.count(QRegularExpression(QStringLiteral("= [^ ]*x")));
        // All 30 problems with the switch, none without it.
        QCOMPARE(rightSidesWithX, bothSides ? 30 : 0);
    }
}

void GenerateCommandTest::informativeMessagesAreWarnings()
{
    // A maximum of 101 with distributive brings up the page's notice, which is only information.
    const Outcome outcome = generate({"practice-sheet", "--skills", "distributive", "--max", "101", "--count",
                                      "2", "--out", path(QStringLiteral("big.txt"))});
    QCOMPARE(outcome.status, 0);
    // The notice is printed as one warning line, in the notice's own words.
    QCOMPARE(outcome.err, QStringLiteral("Warning: ") + text(WizardChecks::Text::distributiveNotice) + "\n");
    // The worksheet and its key are still both written.
    QCOMPARE(filesWritten().size(), 2);
}

void GenerateCommandTest::questionsAreAnsweredYes()
{
    // For this scope the linear-graph generator is one that succeeds at once without making
    // anything, so the test sees only the wizard's question.
    const Generation::ScopedGenerator standIn(ActivityType::GraphingLinearFunctions, [](GenerationContext &) {
        return GenerationResult::success();
    });
    // A maximum of 11 is one above the linear graphs' default of 10 and brings up the page's
    // question.
    const Outcome outcome = generate({"graphing-linear-functions", "--max", "11", "--skills", "add-subtract",
                                      "--out", path(QStringLiteral("graphs.txt"))});
    // The question is printed with its answer, then the run goes on.
    QVERIFY2(outcome.err.startsWith(QStringLiteral("Warning: ") + text(WizardChecks::Text::graphMaxQuestion) +
                                    " (answered Yes)\n"),
             qPrintable(outcome.err));
    // The answer lets the wizard go on to the generator.
    QCOMPARE(outcome.status, 0);
}

void GenerateCommandTest::unusedOptionIsWarnedAbout()
{
    // --min and --stats belong to other activities; each is named in the order given.
    const Outcome outcome = generate({"practice-sheet", "--skills", "add-subtract", "--min", "5", "--stats",
                                      "mean", "--out", path(QStringLiteral("sheet.txt"))});
    QCOMPARE(outcome.status, 0);
    // One warning line per unused option, and the run still succeeds.
    QCOMPARE(outcome.err, QStringLiteral("Warning: --min is not used by practice-sheet; ignored.\n"
                                         "Warning: --stats is not used by practice-sheet; ignored.\n"));
}

void GenerateCommandTest::statisticsMenuComesFirst()
{
    // The menu refuses before the wizard's first page would refuse the range.
    const Outcome refused = generate({"statistics", "--max", "3", "--out", path(QStringLiteral("s.txt"))});
    // A maximum of 3 would fail the range check, but with no statistic chosen the menu speaks
    // first.
    QCOMPARE(refused.err.trimmed(), text(WizardChecks::Text::noStatistic));

    // range,mean is given in that order; the directions below name MEAN before RANGE.
    const Outcome outcome = generate(
        {"statistics", "--stats", "range,mean", "--count", "2", "--out", path(QStringLiteral("s.txt"))});
    QCOMPARE(outcome.status, 0);
    // The directions hold the statistics in their own order, not the order typed.
    QVERIFY(
        readAll(path(QStringLiteral("s.txt"))).contains("Directions: Calculate the MEAN and RANGE for each"));
}

void GenerateCommandTest::statisticsKeyShowsSteps_data()
{
    // One row per output format the key is written in.
    QTest::addColumn<QString>("extension");
    QTest::newRow("rtf") << "rtf";
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("txt") << "txt";
}

// --steps works each group in the key, every step checked; the worksheet stays as it is without
// them, and the key of long groups stays on its landscape pages.
void GenerateCommandTest::statisticsKeyShowsSteps()
{
    // Each format runs the same seed and options, with and without --steps.
    QFETCH(QString, extension);
    // Four statistics over 25 values, up to 999, six groups, seed 4 and letter paper: long enough
    // that the key needs landscape pages.
    const QStringList options{"statistics", "--stats", "mean,median,mode,range",
                              "--max",      "999",     "--values",
                              "25",         "--count", "6",
                              "--seed",     "4",       "--paper",
                              "letter"};
    // Separate names for the two runs so both pairs stay to be compared.
    const QString worked = path(QStringLiteral("worked.") + extension);
    const QString plain = path(QStringLiteral("plain.") + extension);
    // --steps goes before --out, so the option order does not matter.
    const Outcome withSteps = generate(options + QStringList{"--steps", "--out", worked});
    QCOMPARE(withSteps.status, 0);
    // Six groups, six agreeing answers; the steps checked are counted after them.
    static const QRegularExpression summary(
        QStringLiteral("Answer key checked: 6 of 6, steps (\\d+) of (\\d+)\n"));
    const QRegularExpressionMatch checked = summary.match(withSteps.out);
    QVERIFY2(checked.hasMatch(), qPrintable(withSteps.out));
    // Every step checked agrees.
    QCOMPARE(checked.captured(1), checked.captured(2));
    // More than 8 steps per group across the six groups.
    QVERIFY(checked.captured(1).toInt() > 6 * 8);

    QCOMPARE(generate(options + QStringList{"--out", plain}).status, 0);
    const QString workedKey = path(QStringLiteral("worked(Answer Key).") + extension);
    // For PDF only the key's page size is checked: every page is letter on its side.
    if (extension == QLatin1String("pdf")) {
        const QStringList pages = mediaBoxes(readAll(workedKey));
        QVERIFY(!pages.isEmpty());
        // 792x612 is letter turned, width over height.
        QCOMPARE(pages, QStringList(pages.size(), QStringLiteral("792x612")));
    } else {
        // The worksheet bytes do not change when --steps is given.
        QCOMPARE(readAll(worked), readAll(plain));
        // The key does change.
        QVERIFY(readAll(workedKey) != readAll(path(QStringLiteral("plain(Answer Key).") + extension)));
    }
    // The text key lines up its reasons' column with runs of spaces after the numbers.
    if (extension == QLatin1String("txt"))
        // A plain text file writes the reasons' column in spaces.
        QVERIFY(QString::fromUtf8(readAll(workedKey)).contains(QRegularExpression(QStringLiteral("\\d   +add the first "))));
}

void GenerateCommandTest::seedRepeatsBytes_data()
{
    // Each row pairs a file format with an activity, and one row adds pictures.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("activity");
    QTest::newRow("text") << "txt"
                          << "practice-sheet";
    QTest::newRow("pdf") << "pdf"
                         << "fill-in-quiz";
    QTest::newRow("rtf") << "rtf"
                         << "practice-sheet";
    QTest::newRow("rtf with graphs") << "rtf"
                                     << "graphing-points";
}

// The same seed must give the same bytes in both files and another seed must change both, for each
// format.
void GenerateCommandTest::seedRepeatsBytes()
{
    QFETCH(QString, extension);
    QFETCH(QString, activity);
    // Makes one run's worksheet and key under name, with the same options every time;
    // graphing-points ignores the equation options with warnings only.
    auto make = [&](const QString &name, const QString &seed) {
        const QString out = path(name + QLatin1Char('.') + extension);
        const Outcome outcome = generate({activity, "--skills", "distributive", "--both-sides", "--max",
                                          "999", "--seed", seed, "--out", out});
        // A failed run is logged; its empty reads then fail the checks below.
        if (outcome.status != 0)
            qWarning("%s", qPrintable(outcome.err));
        // The worksheet's and the key's bytes, in that order.
        return std::make_pair(readAll(out), readAll(path(name + "(Answer Key)." + extension)));
    };
    // Seed 42 twice and 43 once; names differ so all three pairs stay on disk.
    const auto first = make(QStringLiteral("a"), QStringLiteral("42"));
    QVERIFY(!first.first.isEmpty());
    QVERIFY(!first.second.isEmpty());
    // Same seed, same bytes.
    const auto again = make(QStringLiteral("b"), QStringLiteral("42"));
    QVERIFY(first.first == again.first);
    QVERIFY(first.second == again.second);
    // A seed one higher must change both files.
    const auto other = make(QStringLiteral("c"), QStringLiteral("43"));
    QVERIFY(first.first != other.first);
    QVERIFY(first.second != other.second);
}

void GenerateCommandTest::graphsFromTheCommandLine()
{
    // Squares of 150 twips, labelled axes, three graphs with four points each, seed 3: the same
    // options make both the text and the RTF file.
    const QStringList options{"reading-graphed-points",
                              "--square",
                              "150",
                              "--labels",
                              "--count",
                              "3",
                              "--values",
                              "4",
                              "--seed",
                              "3"};
    // The text file first; its lines are checked against the RTF below.
    Outcome outcome = generate(options + QStringList{"--out", path(QStringLiteral("graphs.txt"))});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    // Each graph is one line's worth of text, so the text stays readable.
    const QString sheet = QString::fromUtf8(readAll(path(QStringLiteral("graphs.txt"))));
    // One "[graph]" per graph in the text.
    QCOMPARE(sheet.count(QStringLiteral("[graph]")), 3);
    // Two graphs side by side, 13 spaces apart, the second ending the line.
    QVERIFY(sheet.contains(QStringLiteral("[graph]") + QString(13, QLatin1Char(' ')) +
                           QStringLiteral("[graph]\n")));
    // Each graph has a line of 49 underscores for the points.
    QVERIFY(sheet.contains(QStringLiteral("Points for graph 3: ") + QString(49, QLatin1Char('_'))));
    // The key lists each graph's points on one line.
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("graphs(Answer Key).txt"))));
    for (int g = 1; g <= 3; ++g) {
        // Squares of 150 twips: coordinates from -6 to 6, never 0.
        const QRegularExpression pairs(QStringLiteral("\nGraph %1:( \\(-?[1-6],-?[1-6]\\) ){4}\n").arg(g));
        QVERIFY2(key.contains(pairs), qPrintable(key));
    }

    // Same options and seed, written as RTF this time.
    outcome = generate(options + QStringList{"--out", path(QStringLiteral("graphs.rtf"))});
    QCOMPARE(outcome.status, 0);
    // The RTF is read back into a document to count and measure its pictures.
    WorksheetDocument reopened;
    QVERIFY(DocumentFiles::loadRtf(reopened, path(QStringLiteral("graphs.rtf"))));
    int pictures = 0;
    // Each position is either text or a picture.
    for (int p = 0; p < reopened.length(); ++p) {
        if (!reopened.isPictureAt(p))
            continue;
        ++pictures;
        // Every picture is 1068 by 1068 pixels, shown at 4005 twips on each side.
        QCOMPARE(reopened.pictureAt(p).size(), QSize(1068, 1068));
        QCOMPARE(reopened.pictureShownTwipsAt(p), QSizeF(4005, 4005));
    }
    // Three pictures, one per graph.
    QCOMPARE(pictures, 3);
    // The same worksheet as the text file, pictures aside.
    QCOMPARE(reopened.text(), QString(sheet).remove(QStringLiteral("[graph]")));
}

// The RTF files, opened again, hold what the plain-text files of the same seed hold.
void GenerateCommandTest::rtfHoldsTheSameWorksheet()
{
    // Two equation activities, each written as RTF and as text with the same seed 9, all four
    // blanks and both sides.
    for (const char *activity : {"practice-sheet", "fill-in-quiz"}) {
        for (const char *extension : {"rtf", "txt"}) {
            // The two runs share a base name, so their files differ only in extension.
            const Outcome outcome =
                generate({activity, "--skills", "distributive", "--both-sides", "--count", "7", "--seed", "9",
                          "--blanks", "name,date,class,period", "--out",
                          path(QStringLiteral("Unit 3.%1").arg(QLatin1String(extension)))});
            QCOMPARE(outcome.status, 0);
        }
        // The worksheet and the key are each checked.
        for (const QString &name : {QStringLiteral("Unit 3"), QStringLiteral("Unit 3(Answer Key)")}) {
            WorksheetDocument document;
            QString error;
            // The loader's error, if any, is shown on failure.
            QVERIFY2(DocumentFiles::loadRtf(document, path(name + ".rtf"), &error), qPrintable(error));
            // The RTF's text is the text file's, character for character.
            QCOMPARE(document.text(), QString::fromUtf8(readAll(path(name + ".txt"))));
        }
        // Read as Latin-1 because RTF escapes everything outside ASCII.
        const QString rtf = QString::fromLatin1(readAll(path(QStringLiteral("Unit 3.rtf"))));
        // An RTF file begins with "{\rtf1".
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1")));
        // The RTF names a monospaced font and a serif one.
        QVERIFY(rtf.contains(QStringLiteral("Courier New")));
        QVERIFY(rtf.contains(QStringLiteral("Times New Roman")));
    }
}

void GenerateCommandTest::withoutSeedEveryRunDiffers()
{
    // No --seed: each run draws its own version.
    const QStringList arguments{"practice-sheet", "--skills", "add-subtract,multiply-divide", "--out"};
    QCOMPARE(generate(arguments + QStringList{path(QStringLiteral("a.txt"))}).status, 0);
    QCOMPARE(generate(arguments + QStringList{path(QStringLiteral("b.txt"))}).status, 0);
    // Two runs without a seed make different worksheets.
    QVERIFY(readAll(path(QStringLiteral("a.txt"))) != readAll(path(QStringLiteral("b.txt"))));
}

void GenerateCommandTest::unwritableOutput()
{
    // A folder that does not exist, so the file cannot be made.
    const QString missingFolder = path(QStringLiteral("no such folder/sheet.pdf"));
    const QDir dir(m_dir->path());
    // A folder stands under the output's exact name.
    QVERIFY(dir.mkdir(QStringLiteral("taken.txt"))); // a folder where the file should go
    // Both cases must fail the same way.
    for (const QString &out : {missingFolder, path(QStringLiteral("taken.txt"))}) {
        const Outcome outcome = generate({"practice-sheet", "--skills", "add-subtract", "--out", out});
        // Status 1 is a file that could not be written.
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.contains(QStringLiteral("Cannot write")), qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
    }
    // Neither run left a file behind, not even an answer key.
    QCOMPARE(filesWritten(), QStringList());

    // An extension the command does not know is refused before anything is written.
    const Outcome unknownType =
        generate({"practice-sheet", "--skills", "add-subtract", "--out", path(QStringLiteral("sheet.docx"))});
    // Refused as an entry, status 2, not as a write failure.
    QCOMPARE(unknownType.status, 2);
    QCOMPARE(filesWritten(), QStringList());
}

void GenerateCommandTest::answerKeyFailureKeepsTheOldWorksheet()
{
    // A folder stands where the answer key should go; the sheet of an earlier run must not be
    // replaced by one whose key is missing.
    const QString out = path(QStringLiteral("Unit 7.txt"));
    {
        // Writes the earlier worksheet; the block closes the file before the run.
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old worksheet");
    }
    // The key cannot be written where a folder stands.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Unit 7(Answer Key).txt")));
    // The worksheet's name is free, so only the key fails.
    const Outcome outcome = generate({"practice-sheet", "--skills", "add-subtract", "--out", out});
    QCOMPARE(outcome.status, 1);
    // The message names the key and says why.
    QVERIFY2(outcome.err.contains(QStringLiteral("Unit 7(Answer Key).txt: it is a folder, not a file")),
             qPrintable(outcome.err));
    // The earlier worksheet is still there, unchanged.
    QCOMPARE(readAll(out), QByteArray("the old worksheet"));
    // The only file is the old worksheet; the folder is not listed.
    QCOMPARE(filesWritten(), QStringList{QStringLiteral("Unit 7.txt")});
}

void GenerateCommandTest::missingGeneratorIsAnError()
{
    // The practice sheet's code is used to name the activity by number below.
    const ActivityCode missing = ActivityType::PracticeSheet;
    // For this scope the practice sheet has no generator at all.
    const Generation::ScopedGenerator nothing(missing, {});
    // The options are valid for the practice sheet, and --stats only warns, so the missing
    // generator is the only fault.
    const Outcome outcome = generate({QString::number(missing), "--skills", "add-subtract", "--stats", "mean",
                                      "--max", "30", "--out", path(QStringLiteral("sheet.txt"))});
    // A missing generator is refused like an entry, status 2.
    QCOMPARE(outcome.status, 2);
    // The message names the activity by its code.
    QVERIFY2(outcome.err.contains(
                 QStringLiteral("No worksheet generator is available for activity %1").arg(missing)),
             qPrintable(outcome.err));
    // No file is written.
    QCOMPARE(filesWritten(), QStringList());
}

void GenerateCommandTest::helpListsActivitiesAndDefaults()
{
    // --help with no activity lists every activity and every option.
    const Outcome outcome = generate({"--help"});
    QCOMPARE(outcome.status, 0);
    // Every worksheet activity is named.
    for (const char *name :
         {"statistics", "function-tables", "simplifying-functions", "graphing-points",
          "reading-graphed-points", "graphing-linear-functions", "slope-and-intercepts", "practice-sheet",
          "multiple-choice-quiz", "matching-quiz", "fill-in-quiz", "picture-graphs", "riddle-worksheet"})
        QVERIFY2(outcome.out.contains(QLatin1String(name)), name);
    // Every printed graph material is named.
    for (const char *name : {"graph-paper", "quadrant-paper", "four-graph-sheet", "six-graph-sheet"})
        QVERIFY2(outcome.out.contains(QLatin1String(name)), name);
    // Options for printed graph material and pictures.
    for (const char *option : {"--pictures LIST", "--labels", "--copies N", "--dpi N"})
        QVERIFY2(outcome.out.contains(QLatin1String(option)), option);
    // Worksheet options, each with the word that shows what value it takes.
    for (const char *option : {"--min N", "--max N", "--count N", "--values N", "--skills LIST",
                               "--both-sides", "--exercises LIST", "--heading TEXT", "--blanks LIST",
                               "--stats LIST", "--riddle TEXT", "--punchline TEXT", "--seed N", "--out FILE"})
        QVERIFY2(outcome.out.contains(QLatin1String(option)), option);
    // The default blanks are shown in brackets.
    QVERIFY(outcome.out.contains(QStringLiteral("[name,date]")));

    // After an activity: its own options with its own defaults.
    const Outcome fillIn = generate({"fill-in-quiz", "--help"});
    // --help after an activity lists that activity's options with its own defaults in brackets.
    QCOMPARE(fillIn.status, 0);
    // The fill-in quiz counts 10 problems by default.
    QVERIFY(fillIn.out.contains(QRegularExpression(QStringLiteral("--count N .*\\[10\\]"))));
    // Its default heading is shown quoted.
    QVERIFY(fillIn.out.contains(QStringLiteral("[\"Equations Quiz\"]")));
    // Options the activity does not use are not listed.
    QVERIFY(!fillIn.out.contains(QStringLiteral("--min N")));
    QVERIFY(!fillIn.out.contains(QStringLiteral("--stats")));
    // The slope sheet's help.
    const Outcome slopes = generate({"slope-and-intercepts", "--help"});
    // Its exercises default to all three.
    QVERIFY(slopes.out.contains(
        QRegularExpression(QStringLiteral("--exercises LIST .*\\[slope,x-intercept,y-intercept\\]"))));
    QVERIFY(slopes.out.contains(QRegularExpression(QStringLiteral("--count N .*\\[10\\]"))));
    // Nothing on the slope sheet's help is marked as unavailable.
    QVERIFY(!slopes.out.contains(QStringLiteral("not available")));
    const Outcome simplifying = generate({"simplifying-functions", "--help"});
    // The simplifying sheet counts 18 by default.
    QVERIFY(simplifying.out.contains(QRegularExpression(QStringLiteral("--count N .*\\[18\\]"))));
    // It does not take exercises.
    QVERIFY(!simplifying.out.contains(QStringLiteral("--exercises")));
    // Linear graphs default to a maximum of 10, the value questionsAreAnsweredYes goes one past.
    QVERIFY(generate({"graphing-linear-functions", "--help"})
                .out.contains(QRegularExpression(QStringLiteral("--max N .*\\[10\\]"))));
}

// A riddle file that is missing or damaged is said, not just met with an empty box.
void GenerateCommandTest::riddleFileProblemsAreReported()
{
    // Puts the data folder back when the test ends, even when a failed check returns early.
    struct RestoreDataDir
    {
        ~RestoreDataDir() { ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR)); }
    } restore;
    // An empty data folder, so Riddles.dat is not there.
    QTemporaryDir data;
    // From here on every data file is looked for in the temporary folder.
    ProgramPaths::setDataDir(data.path());
    // The riddle's text must come from the file unless it is typed.
    const QStringList riddle{"riddle-worksheet", "--skills", "add-subtract", "--out", path("r.txt")};

    // No file and nothing typed: a warning names the file, then the entry is refused.
    const Outcome missing = generate(riddle);
    QCOMPARE(missing.status, 2);
    // Exactly two lines: the file's warning and the refusal.
    const QStringList lines = missing.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Warning: The riddle file \"")), qPrintable(lines.at(0)));
    // The warning names Riddles.dat.
    QVERIFY(lines.at(0).contains(QStringLiteral("Riddles.dat")));
    QCOMPARE(lines.at(1),
             QStringLiteral("A riddle and its punchline are both needed (--riddle TEXT --punchline TEXT)."));
    // A refused run writes nothing.
    QVERIFY(filesWritten().isEmpty());

    // Typed in full, the riddle needs no file.
    const Outcome typed = generate(riddle + QStringList{"--riddle", "Why?", "--punchline", "Because."});
    // With both parts typed the missing file is not even warned about.
    QCOMPARE(typed.status, 0);
    QVERIFY(typed.err.isEmpty());

    // Writes a riddle file into the temporary data folder.
    QFile file(QDir(data.path()).filePath(QStringLiteral("Riddles.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Why?\r\nBecause.\r\nWho?\r\n");
    file.close();
    // The first complete pair is used, so the run succeeds.
    const Outcome odd = generate(riddle);
    QCOMPARE(odd.status, 0);
    // Only the incomplete riddle is warned about, naming its line.
    QCOMPARE(odd.err,
             QStringLiteral("Warning: The last riddle in \"Riddles.dat\" (line 3) has no punchline and "
                            "was left out.\n"));
}

// A data file that cannot be used stops the command with its name, line and reason, before
// anything is written; a pipe or a link to /dev/zero is refused at once, not waited on or read.
void GenerateCommandTest::unusableDataFilesAreRefused_data()
{
    using DataFileShapes::Made;
    // The Made enum is kept as an int in the table and cast back in the test.
    QTest::addColumn<bool>("picture"); // a picture file, else the riddle file
    QTest::addColumn<int>("made");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // after the file's name
    const QByteArray garbage("3\r\n\x7f"
                             "ELF\x02\x01\x01\x00\x00\x00\r\n",
                             15);
    const QString notText =
        QStringLiteral(", line 2: it holds the character U+007F, which plain text does not "
                       "have; the file is not a text file");
    QTest::newRow("picture: count does not match")
        << true << int(Made::Bytes) << QByteArray("4\nShape 1: (0,0) (1,1) (2,0)\n")
        << QStringLiteral(", line 1: it gives 4 points, but the lines below list 3");
    // A coordinate far outside the grid is refused, quoted as it was written.
    QTest::newRow("picture: point off the grid")
        << true << int(Made::Bytes) << QByteArray("3\r\nShape 1: (0,0) (1,1) (-99999999999,0)\r\n")
        << QStringLiteral(
               ", line 2: the point \"(-99999999999,0)\" lies off the grid, which runs from -16 to 16");
    // The same bytes are refused as a picture and as riddles.
    QTest::newRow("picture: binary garbage") << true << int(Made::Bytes) << garbage << notText;
    // A sparse file of 100 << 20 = 104857600 bytes: 100 MB, refused by its size against the 4 MB
    // limit.
    QTest::newRow("picture: 100 MB") << true << int(Made::SparseOfSize)
                                     << QByteArray::number(qint64(100) << 20)
                                     << QStringLiteral(
                                            ": it is too large for a data file (100 MB; the limit is 4 MB)");
    // A pipe is refused at once, so the run never waits on it.
    QTest::newRow("picture: pipe") << true << int(Made::Pipe) << QByteArray()
                                   << QStringLiteral(": it is a pipe, not a file");
    // A link to /dev/zero is refused as a device, so it is never read.
    QTest::newRow("picture: link to /dev/zero")
        << true << int(Made::LinkToDevice) << QByteArray() << QStringLiteral(": it is a device, not a file");
    // The riddle rows repeat the picture rows' cases.
    QTest::newRow("riddles: binary garbage") << false << int(Made::Bytes) << garbage << notText;
    QTest::newRow("riddles: 100 MB") << false << int(Made::SparseOfSize)
                                     << QByteArray::number(qint64(100) << 20)
                                     << QStringLiteral(
                                            ": it is too large for a data file (100 MB; the limit is 4 MB)");
    QTest::newRow("riddles: pipe") << false << int(Made::Pipe) << QByteArray()
                                   << QStringLiteral(": it is a pipe, not a file");
    QTest::newRow("riddles: link to /dev/zero")
        << false << int(Made::LinkToDevice) << QByteArray() << QStringLiteral(": it is a device, not a file");
}

// Builds the unusable file in a temporary data folder, then asks for it as riddles or as a
// picture.
void GenerateCommandTest::unusableDataFilesAreRefused()
{
    QFETCH(bool, picture);
    QFETCH(int, made);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Puts the data folder back when the test ends, even when a failed check returns early.
    struct RestoreDataDir
    {
        ~RestoreDataDir() { ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR)); }
    } restore;
    // A temporary data folder, so the source tree's own files are not touched.
    QTemporaryDir data;
    ProgramPaths::setDataDir(data.path());
    // The pictures folder must exist for Good.dat and Bad.dat; the riddle rows leave it empty.
    QVERIFY(QDir(data.path()).mkdir(QStringLiteral("graphs")));

    // The riddle case checks the first error line and returns.
    if (!picture) {
        const QString riddles = data.filePath(QStringLiteral("Riddles.dat"));
        // Riddles.dat is made in the row's shape: bytes, a sparse file, a pipe or a link to a
        // device.
        DataFileShapes::make(DataFileShapes::Made(made), riddles, bytes);
        const Outcome outcome = generate(
            {"riddle-worksheet", "--skills", "add-subtract", "--out", path(QStringLiteral("r.txt"))});
        // A riddle file that cannot be read refuses the run.
        QCOMPARE(outcome.status, 2);
        reason.remove(0, reason.indexOf(QLatin1Char(' ')) + 1); // the file is named by its path
        // The first line names the riddle file by its full path, in the system's separators.
        QCOMPARE(outcome.err.split(QLatin1Char('\n')).first(),
                 QStringLiteral("Warning: The riddle file \"%1\" could not be read: %2")
                     .arg(QDir::toNativeSeparators(riddles), reason));
        // A refused run writes nothing.
        QVERIFY(filesWritten().isEmpty());
        return;
    }

    // A usable three-point picture beside the bad one.
    DataFileShapes::make(DataFileShapes::Made::Bytes, data.filePath(QStringLiteral("graphs/Good.dat")),
                         "3\nShape 1: (0,0) (1,1) (2,0)\n");
    // Bad.dat takes the row's shape.
    DataFileShapes::make(DataFileShapes::Made(made), data.filePath(QStringLiteral("graphs/Bad.dat")), bytes);
    // The reason as the picture messages give it, e.g. "Bad.dat: it is a pipe, not a file".
    const QString why = QStringLiteral("Bad.dat") + reason;
    // Bad.dat asked for alone, beside a good one in mixed case, or through "all": each refuses the
    // whole run.
    for (const char *asked : {"bad", "good,Bad", "all"}) {
        const Outcome outcome =
            generate({"picture-graphs", "--pictures", asked, "--out", path(QStringLiteral("p.txt"))});
        // Refused as an entry, status 2.
        QCOMPARE(outcome.status, 2);
        // The message names the picture without its extension and its file with it.
        QCOMPARE(outcome.err,
                 QStringLiteral("zephyra generate: the picture \"Bad\" cannot be used: %1.\n").arg(why));
        // Not even the good picture's sheet is written.
        QVERIFY(filesWritten().isEmpty());
    }
    // Not asked for, it is named, as the picker names it.
    const Outcome good =
        generate({"picture-graphs", "--pictures", "good", "--out", path(QStringLiteral("p.txt"))});
    // Good alone succeeds.
    QCOMPARE(good.status, 0);
    // The bad file is named in a warning even though it was not asked for.
    QCOMPARE(good.err, QStringLiteral("Warning: Not listed, since it cannot be used: %1.\n").arg(why));
    // The sheet holds the good picture's one shape with its points.
    QVERIFY(QString::fromUtf8(readAll(path(QStringLiteral("p.txt"))))
                .contains(QStringLiteral("1)     Shape 1: (0,0) (1,1) (2,0)\n")));
}

void GenerateCommandTest::riddleDefaultsToFirstOfFile()
{
    // No --riddle and no --punchline, so both come from the source tree's Riddles.dat.
    const Outcome outcome =
        generate({"riddle-worksheet", "--skills", "multiply-divide", "--out", path("r.txt")});
    QCOMPARE(outcome.status, 0);
    const QString worksheet = QString::fromUtf8(readAll(path("r.txt")));
    const QString key = QString::fromUtf8(readAll(path("r(Answer Key).txt")));
    // The worksheet shows the riddle under its own heading.
    QVERIFY(worksheet.contains(QStringLiteral("The Riddle:\nWhy did the number line never get lost?\n")));
    // The key shows the riddle too.
    QVERIFY(key.contains(QStringLiteral("Riddle:    Why did the number line never get lost?")));
    // Everything before the version line ends with the punchline in quotes.
    QVERIFY(key.section(QStringLiteral("\nVersion "), 0, 0)
                .trimmed()
                .endsWith(QStringLiteral("Punchline:\n\"It always knew its place.\"")));

    // Either box alone can be retyped; the other keeps the file's first entry.
    const Outcome own = generate({"riddle-worksheet", "--skills", "multiply-divide", "--punchline",
                                  "Up and down", "--out", path("own.txt")});
    // Typing the punchline alone still succeeds.
    QCOMPARE(own.status, 0);
    const QString ownKey = QString::fromUtf8(readAll(path("own(Answer Key).txt")));
    // The riddle is still the file's first one.
    QVERIFY(ownKey.contains(QStringLiteral("Riddle:    Why did the number line never get lost?")));
    QVERIFY(ownKey.section(QStringLiteral("\nVersion "), 0, 0)
                .trimmed()
                .endsWith(QStringLiteral("\"Up and down\"")));
}

void GenerateCommandTest::simplifyingFunctionsSheet()
{
    // The narrowest range multiplying alone allows: every problem is 20x against 10y.
    const QString out = path(QStringLiteral("simplify.txt"));
    // Multiplying alone from 10 to 20, four problems, seed 5.
    const Outcome outcome = generate({"simplifying-functions", "--skills", "multiply-divide", "--min", "10",
                                      "--max", "20", "--count", "4", "--seed", "5", "--out", out});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    const QString sheet = QString::fromUtf8(readAll(out));
    // The directions name the variable to solve for.
    QVERIFY(sheet.contains(QStringLiteral("Simplify each equation below for the variable Y.\n\n\n")));
    // Each problem is "20x = 10y", with either side possibly negative.
    QCOMPARE(sheet.count(QRegularExpression(QStringLiteral("\\d\\) -?20x = -?10y "))), 4);
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("simplify(Answer Key).txt"))));
    // Each answer simplifies to y = 2x or y = -2x.
    QCOMPARE(key.count(QRegularExpression(QStringLiteral("\\d\\)   y = -?2x \\n"))), 4);
}

void GenerateCommandTest::functionTablesFromTheCommandLine_data()
{
    // Options for the function tables, the rows each table should have, and whether the X values
    // are given.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("xValues");
    // Five rows and given X values are the defaults.
    QTest::newRow("defaults: 5 rows, X values given") << QStringList() << 5 << true;
    // Two rows, the smallest, with the X values left for the student.
    QTest::newRow("2 rows without X values") << QStringList{"--rows", "2", "--no-x-values"} << 2 << false;
    // Spaces around the number are accepted.
    QTest::newRow("7 rows") << QStringList{"--rows", " 7 "} << 7 << true;
}

void GenerateCommandTest::functionTablesFromTheCommandLine()
{
    QFETCH(QStringList, options);
    QFETCH(int, rows);
    QFETCH(bool, xValues);
    // Four tables, add/subtract only, seed 6; the row's options come after.
    const QStringList common{"function-tables", "--skills", "add-subtract", "--count", "4", "--seed", "6"};
    // The text file first.
    Outcome outcome = generate(common + options + QStringList{"--out", path(QStringLiteral("tables.txt"))});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    const QString sheet = QString::fromUtf8(readAll(path(QStringLiteral("tables.txt"))));
    // One "[table]" per table.
    QCOMPARE(sheet.count(QStringLiteral("[table]")), 4);
    // The directions mention the given X values only when they are given.
    QCOMPARE(sheet.contains(QStringLiteral("Using the X values in each table below")), xValues);
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("tables(Answer Key).txt"))));
    // Each table's answers stand on one numbered line of "X= a, Y= b" pairs, each followed by "
    // |    ".
    const QRegularExpression line(QStringLiteral("\\n\\d\\)   (X= -?\\d+, Y= -?\\d+    \\|    )+\\n"));
    // One such line per table.
    QCOMPARE(key.count(line), 4);
    // One "X= " per row of every table: 20 for the default 5 rows.
    QCOMPARE(key.count(QStringLiteral("X= ")), 4 * rows);

    // Same options and seed as RTF, to measure the table pictures.
    outcome = generate(common + options + QStringList{"--out", path(QStringLiteral("tables.rtf"))});
    QCOMPARE(outcome.status, 0);
    WorksheetDocument reopened;
    QVERIFY(DocumentFiles::loadRtf(reopened, path(QStringLiteral("tables.rtf"))));
    int pictures = 0;
    for (int p = 0; p < reopened.length(); ++p) {
        if (!reopened.isPictureAt(p))
            continue;
        ++pictures;
        // Each picture is 1590 twips wide, and its height grows by 360 per row: 720 + 360 * 4 + 50
        // = 2210 for 5 rows, 1130 for 2, 2930 for 7.
        QCOMPARE(reopened.pictureShownTwipsAt(p), QSizeF(1590, 720 + 360 * (rows - 1) + 50));
    }
    // Four pictures, one per table.
    QCOMPARE(pictures, 4);
}

void GenerateCommandTest::linearGraphsFromTheCommandLine()
{
    // Squares of 40 twips, labelled axes, three graphs, seed 10, letter paper.
    const Outcome outcome = generate({"graphing-linear-functions", "--skills", "add-subtract,multiply-divide",
                                      "--square", "40", "--labels", "--count", "3", "--seed", "10", "--paper",
                                      "letter", "--out", path(QStringLiteral("lines.txt"))});
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    const QString sheet = QString::fromUtf8(readAll(path(QStringLiteral("lines.txt"))));
    // The linear graphs' directions.
    QVERIFY(sheet.contains(QStringLiteral("Graph each equation on the graph space provided.")));
    // Two graphs share a row, 13 spaces apart, then 8 line feeds before problem 3 starts the next
    // row.
    QVERIFY(sheet.contains(QStringLiteral("[graph]") + QString(13, QLatin1Char(' ')) +
                           QStringLiteral("[graph]") + QString(8, QLatin1Char('\n')) +
                           QStringLiteral("3) ")));
    // Three graphs in all.
    QCOMPARE(sheet.count(QStringLiteral("[graph]")), 3);
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("lines(Answer Key).txt"))));
    // Each graph in the key is followed by 20 spaces.
    QCOMPARE(key.count(QStringLiteral("[graph]") + QString(20, QLatin1Char(' '))), 3);
}

void GenerateCommandTest::slopeExercisesChooseTheLabels_data()
{
    QTest::addColumn<QStringList>("exercises"); // empty: the option left out
    QTest::addColumn<QStringList>("labels");
    // Left out, all three exercises are set.
    QTest::newRow("default: all three")
        << QStringList() << QStringList{"Slope:", "X-Intercept:", "Y-Intercept:"};
    // One exercise alone.
    QTest::newRow("y-intercept only")
        << QStringList{"--exercises", "y-intercept"} << QStringList{"Y-Intercept:"};
    // Case and order are free, and a space after the comma is allowed.
    QTest::newRow("slope and x, any order, any case")
        << QStringList{"--exercises", "X-Intercept, slope"} << QStringList{"Slope:", "X-Intercept:"};
}

void GenerateCommandTest::slopeExercisesChooseTheLabels()
{
    QFETCH(QStringList, exercises);
    QFETCH(QStringList, labels);
    const QString out = path(QStringLiteral("slopes.txt"));
    // The row's --exercises, if any, come after --out, so the option order does not matter.
    const Outcome outcome =
        generate(QStringList{"slope-and-intercepts", "--skills", "add-subtract,multiply-divide", "--count",
                             "3", "--out", out} +
                 exercises);
    QCOMPARE(outcome.status, 0);
    const QString sheet = QString::fromUtf8(readAll(out));
    const QString key = QString::fromUtf8(readAll(path(QStringLiteral("slopes(Answer Key).txt"))));
    // Every label is counted, chosen or not.
    for (const QString &label :
         {QStringLiteral("Slope:"), QStringLiteral("X-Intercept:"), QStringLiteral("Y-Intercept:")}) {
        // Three problems: a pair with both columns, then the last one alone.
        QCOMPARE(sheet.count(label), labels.contains(label) ? 3 : 0);
        // The key shows the same labels.
        QCOMPARE(key.count(label), labels.contains(label) ? 3 : 0);
    }
}

namespace {

// The "Version N" lines a run printed, in order.
QList<quint64> printedVersions(const QString &out)
{
    // Collected in the order the lines were printed.
    QList<quint64> numbers;
    // An optional "A: " version letter, then the number; the multiline option lets ^ and $ match
    // at each line.
    const QRegularExpression line(QStringLiteral("^(?:[A-Z]: )?Version (\\d+)$"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();)
        numbers << it.next().captured(1).toULongLong();
    return numbers;
}

} // namespace

// Without --seed a new five-digit number is drawn and printed, the key's last line names it,
// and --seed with that number makes the same files again.
void GenerateCommandTest::versionIsPrintedAndEndsTheKey()
{
    // The output name comes next, then any --seed.
    const QStringList options{"matching-quiz", "--skills", "add-subtract,multiply-divide", "--out"};
    const Outcome first = generate(options + QStringList{path(QStringLiteral("first.txt"))});
    QCOMPARE(first.status, 0);
    const QList<quint64> numbers = printedVersions(first.out);
    // One version printed.
    QCOMPARE(numbers.size(), 1);
    // A drawn version has five digits.
    QVERIFY(numbers.first() >= 10000 && numbers.first() <= 99999);
    // Standard output starts by saying what was written.
    QVERIFY2(first.out.startsWith(QStringLiteral("Wrote ")), qPrintable(first.out));
    const QByteArray key = readAll(path(QStringLiteral("first(Answer Key).txt")));
    // The key's last line names the version, with no line feed after it.
    QVERIFY(key.endsWith("\nVersion " + QByteArray::number(numbers.first())));
    // The worksheet itself does not show the version.
    QVERIFY(!readAll(path(QStringLiteral("first.txt"))).contains("Version"));

    // The printed version given back as --seed.
    const Outcome again = generate(
        options + QStringList{path(QStringLiteral("again.txt")), "--seed", QString::number(numbers.first())});
    QCOMPARE(again.status, 0);
    // The same version is printed.
    QCOMPARE(printedVersions(again.out), numbers);
    // The same worksheet, byte for byte.
    QCOMPARE(readAll(path(QStringLiteral("again.txt"))), readAll(path(QStringLiteral("first.txt"))));
    // The same key.
    QCOMPARE(readAll(path(QStringLiteral("again(Answer Key).txt"))), key);

    // --seed is the version number whatever its size; graph paper has none and says so.
    const Outcome largest = generate({"statistics", "--stats", "mean", "--seed", "18446744073709551615",
                                      "--out", path(QStringLiteral("stats.txt"))});
    // The largest unsigned 64-bit seed is accepted as is.
    QCOMPARE(largest.status, 0);
    // It is printed in full at the key's end.
    QVERIFY(
        readAll(path(QStringLiteral("stats(Answer Key).txt"))).endsWith("\nVersion 18446744073709551615"));
    const Outcome paper =
        generate({"graph-paper", "--seed", "5", "--out", path(QStringLiteral("paper.pdf"))});
    // Graph paper succeeds but warns that it does not use --seed.
    QCOMPARE(paper.status, 0);
    QCOMPARE(paper.err, QStringLiteral("Warning: --seed is not used by graph-paper; ignored.\n"));
    // No version is printed for graph paper.
    QVERIFY(!paper.out.contains(QStringLiteral("Version")));
}

void GenerateCommandTest::versionsWriteLetteredPairs_data()
{
    // A file format, an activity, and the options that activity needs.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QStringList>("options");
    // One equation activity, one slope activity, one statistics activity, and pictures, which have
    // no keys.
    QTest::newRow("rtf") << "rtf"
                         << "practice-sheet" << QStringList{"--skills", "add-subtract"};
    QTest::newRow("txt") << "txt"
                         << "slope-and-intercepts" << QStringList{"--skills", "add-subtract"};
    QTest::newRow("pdf") << "pdf"
                         << "statistics" << QStringList{"--stats", "mean,mode", "--count", "4"};
    QTest::newRow("pictures, no keys") << "txt"
                                       << "picture-graphs" << QStringList{"--pictures", "cat"};
}

// --versions 3 writes three pairs named A to C, each with its own number; with --seed S the
// numbers are S, S+1 and S+2, and each version is the very one --seed makes alone.
void GenerateCommandTest::versionsWriteLetteredPairs()
{
    QFETCH(QString, extension);
    QFETCH(QString, activity);
    QFETCH(QStringList, options);
    // Picture graphs write no answer key, so their versions are single files.
    const bool keys = activity != QLatin1String("picture-graphs");
    // e.g. name("Quiz A", true) gives "Quiz A(Answer Key).txt" and name("Quiz", false) gives
    // "Quiz.txt".
    const auto name = [&](const QString &base, bool key) {
        return base + (key ? QStringLiteral("(Answer Key).") : QStringLiteral(".")) + extension;
    };

    // Three versions, no seed: three numbers drawn.
    const Outcome drawn =
        generate(QStringList{activity} + options +
                 QStringList{"--versions", "3", "--out", path(name(QStringLiteral("Quiz"), false))});
    QCOMPARE(drawn.status, 0);
    QStringList expected;
    for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        // Each version's name is the output name, a space and its letter.
        expected << name(QStringLiteral("Quiz ") + letter, false);
        if (keys)
            expected << name(QStringLiteral("Quiz ") + letter, true);
    }
    // Sorted to match the folder's name order.
    expected.sort();
    // Exactly these files, and not "Quiz.txt" itself.
    QCOMPARE(filesWritten(), expected);
    const QList<quint64> numbers = printedVersions(drawn.out);
    QCOMPARE(numbers.size(), 3);
    // The three drawn numbers differ.
    QCOMPARE(QSet<quint64>(numbers.begin(), numbers.end()).size(), 3);
    // Each version's number is printed after its letter.
    QVERIFY2(drawn.out.contains(QStringLiteral("\nA: Version %1\n").arg(numbers.at(0))),
             qPrintable(drawn.out));
    QVERIFY(drawn.out.contains(QStringLiteral("\nC: Version %1\n").arg(numbers.at(2))));
    // Only the text keys are checked by their last line.
    if (keys && extension == QLatin1String("txt")) {
        for (int k = 0; k < 3; ++k) {
            // Letters A, B, C for k = 0, 1, 2.
            const QString letter(QChar(u'A' + k));
            // Each key ends with the number printed for its letter.
            QVERIFY(readAll(path(name(QStringLiteral("Quiz ") + letter, true)))
                        .endsWith("\nVersion " + QByteArray::number(numbers.at(k))));
        }
    }
    // Cleared, so the seeded run writes into an empty folder.
    for (const QString &file : expected)
        QVERIFY(QFile::remove(path(file)));

    // With --seed 700 the three versions are numbered from it.
    const Outcome seeded = generate(
        QStringList{activity} + options +
        QStringList{"--versions", "3", "--seed", "700", "--out", path(name(QStringLiteral("Quiz"), false))});
    QCOMPARE(seeded.status, 0);
    // Numbered 700, 701 and 702 in order.
    QCOMPARE(printedVersions(seeded.out), (QList<quint64>{700, 701, 702}));
    // Seed 701 alone under a different name.
    const Outcome alone =
        generate(QStringList{activity} + options +
                 QStringList{"--seed", "701", "--out", path(name(QStringLiteral("B alone"), false))});
    QCOMPARE(alone.status, 0);
    // Matches version B of the seeded run.
    QCOMPARE(readAll(path(name(QStringLiteral("B alone"), false))),
             readAll(path(name(QStringLiteral("Quiz B"), false))));
    // Keys too.
    if (keys) {
        QCOMPARE(readAll(path(name(QStringLiteral("B alone"), true))),
                 readAll(path(name(QStringLiteral("Quiz B"), true))));
        // A and B differ, so the numbers really change the sheets.
        QVERIFY(readAll(path(name(QStringLiteral("Quiz A"), true))) !=
                readAll(path(name(QStringLiteral("Quiz B"), true))));
    }
}

// The answer key read back: its summary on the output; a key at fault is named on the error
// output with each problem, the files are written all the same, and the status is 3.
void GenerateCommandTest::workedStepsFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("extension");
    // All three skills, both sides, up to 999: problems that need several steps to solve.
    const QStringList equations{"--skills", "add-subtract,multiply-divide,distributive", "--both-sides",
                                "--max", "999"};
    // Each format with two activities that both accept --steps.
    for (const char *extension : {"rtf", "pdf", "txt"}) {
        // The row's name shows activity and format.
        QTest::addRow("practice sheet, %s", extension)
            << (QStringList{"practice-sheet"} + equations) << QString::fromLatin1(extension);
        QTest::addRow("fill-in quiz, %s", extension)
            << (QStringList{"fill-in-quiz"} + equations) << QString::fromLatin1(extension);
    }
}

// --steps works each problem of the key and counts the steps checked; the worksheet is the one
// made without them.
void GenerateCommandTest::workedStepsFromTheCommandLine()
{
    QFETCH(QStringList, options);
    QFETCH(QString, extension);
    // --seed 11 and --out, so the path is added right after.
    options << QStringLiteral("--seed") << QStringLiteral("11") << QStringLiteral("--out");
    // Without --steps.
    const Outcome plain = generate(options + QStringList{path(QStringLiteral("plain.") + extension)});
    QCOMPARE(plain.status, 0);
    // With --steps after the path, so its place in the line does not matter.
    const Outcome worked = generate(
        options + QStringList{path(QStringLiteral("worked.") + extension), QStringLiteral("--steps")});
    QCOMPARE(worked.status, 0);
    // --steps adds no warning.
    QCOMPARE(worked.err, plain.err); // the warnings of the pages, if any, and nothing more
    // The backreferences make both counts read "N of N", so every answer and every step agreed;
    // the line ends the output.
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("\nAnswer key checked: (\\d+) of \\1, steps (\\d+) of \\2\n$"))
            .match(worked.out);
    QVERIFY2(counts.hasMatch(), qPrintable(worked.out));
    // At least one step per problem.
    QVERIFY(counts.captured(2).toInt() >= counts.captured(1).toInt());
    // The worksheet bytes do not change.
    QCOMPARE(readAll(path(QStringLiteral("worked.") + extension)),
             readAll(path(QStringLiteral("plain.") + extension)));
    // The worked key is written, not empty.
    const QByteArray key = readAll(path(QStringLiteral("worked(Answer Key).") + extension));
    QVERIFY(!key.isEmpty());
    // It differs from the plain key.
    QVERIFY(key != readAll(path(QStringLiteral("plain(Answer Key).") + extension)));
    // The text key shows problem 1 and a step that divides both sides.
    if (extension == QLatin1String("txt"))
        QVERIFY(key.contains("\n1)") && key.contains("divide both sides by "));

    // Activities whose keys cannot show steps say so, as for any option they do not use.
    const Outcome choice = generate({"multiple-choice-quiz", "--skills", "add-subtract", "--steps", "--out",
                                     path(QStringLiteral("choice.") + extension)});
    // An activity whose key cannot show steps still succeeds.
    QCOMPARE(choice.status, 0);
    // It warns as for any option it does not use.
    QCOMPARE(choice.err, QStringLiteral("Warning: --steps is not used by multiple-choice-quiz; ignored.\n"));
}

void GenerateCommandTest::keyCheckIsReported()
{
    // Counts how many times the checker was called.
    int calls = 0;
    // Builds a checker that finds 20 problems with faulty of them wrong; report(2) says 18 agree
    // and names problems 7 and 8.
    const auto report = [&](int faulty) {
        // calls is shared by reference, so the outer count grows; faulty is copied into each
        // checker.
        return [&calls, faulty](const AnswerKeyCheck::Input &) {
            ++calls;
            AnswerKeyReport result;
            // Marks the report as one that applies, so it is shown.
            result.applies = true;
            result.problems = 20;
            result.agreeing = 20 - faulty;
            for (int p = 0; p < faulty; ++p)
                result.faults << QStringLiteral("Problem %1: the key gives x = 3; the equation gives x = 4.")
                                     .arg(7 + p);
            return result;
        };
    };
    // Seed 3, so the key's last line reads "Version 3".
    const QStringList options{"practice-sheet", "--skills", "add-subtract", "--seed", "3", "--out"};
    {
        // For this block the practice sheet's key is checked by a checker that agrees.
        const AnswerKeyCheck::ScopedChecker agrees(ActivityType::PracticeSheet, report(0));
        // RTF output; the checker is what decides the summary.
        const Outcome outcome = generate(options + QStringList{path(QStringLiteral("good.rtf"))});
        QCOMPARE(outcome.status, 0);
        // The summary follows the version line.
        QVERIFY2(outcome.out.endsWith(QStringLiteral("\nVersion 3\nAnswer key checked: 20 of 20\n")),
                 qPrintable(outcome.out));
        // A key that agrees adds nothing to standard error.
        QVERIFY(outcome.err.isEmpty());
    }
    {
        // This checker finds two faults.
        const AnswerKeyCheck::ScopedChecker faulty(ActivityType::PracticeSheet, report(2));
        const Outcome outcome = generate(options + QStringList{path(QStringLiteral("bad.rtf"))});
        // Status 3 is a key that disagrees.
        QCOMPARE(outcome.status, 3);
        // The summary shows 18 of 20.
        QVERIFY(outcome.out.endsWith(QStringLiteral("\nVersion 3\nAnswer key checked: 18 of 20\n")));
        // The message names the key by its absolute path and lists each fault, indented, on its
        // own line.
        QCOMPARE(outcome.err,
                 QStringLiteral("zephyra generate: the answer key %1 does not agree with its worksheet:\n"
                                "  Problem 7: the key gives x = 3; the equation gives x = 4.\n"
                                "  Problem 8: the key gives x = 3; the equation gives x = 4.\n")
                     .arg(QFileInfo(path(QStringLiteral("bad(Answer Key).rtf"))).absoluteFilePath()));
        // Both files are still written.
        QVERIFY(filesWritten().contains(QStringLiteral("bad.rtf")));
        QVERIFY(filesWritten().contains(QStringLiteral("bad(Answer Key).rtf")));

        // Every version is checked and written; one faulty key is enough for status 3.
        calls = 0;
        // Two versions with the same checker.
        const Outcome versions = generate({"practice-sheet", "--skills", "add-subtract", "--versions", "2",
                                           "--out", path(QStringLiteral("v.txt"))});
        // One faulty key would be enough for status 3.
        QCOMPARE(versions.status, 3);
        // Each version's key is checked once.
        QCOMPARE(calls, 2);
        // Each version prints its own summary.
        QCOMPARE(versions.out.count(QStringLiteral("Answer key checked: 18 of 20\n")), 2);
        // Each version's faults are printed.
        QCOMPARE(versions.err.count(QStringLiteral("Problem 7:")), 2);
        // The second version's key is named by its letter.
        QVERIFY(versions.err.contains(QStringLiteral("v B(Answer Key).txt does not agree")));
    }
    // An activity no checker reads prints no summary.
    const Outcome pictures =
        generate({"picture-graphs", "--pictures", "cat", "--out", path(QStringLiteral("p.txt"))});
    // Picture graphs succeed with no key checked.
    QCOMPARE(pictures.status, 0);
    // And no summary line is printed.
    QVERIFY(!pictures.out.contains(QStringLiteral("Answer key")));
}

void GenerateCommandTest::paperChoosesThePage_data()
{
    // The --paper value, the worksheet's PDF page box in points, and the RTF page words for the
    // worksheet and the key.
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("sheetBox"); // the key's is on its side
    QTest::addColumn<QByteArray>("sheetPage");
    QTest::addColumn<QByteArray>("keyPage");
    // A4 is 595x842 points; in RTF, 11906 by 16838 twips with margins of 1080. The key swaps width
    // and height and adds \landscape.
    QTest::newRow("a4")
        << "a4"
        << "595x842" << QByteArray("\\paperw11906\\paperh16838\\margl1080\\margr1080")
        << QByteArray("\\paperw16838\\paperh11906\\margl1080\\margr1080\\margt1080\\margb1080\\landscape");
    // Letter is 612x792 points, 12240 by 15840 twips.
    QTest::newRow("letter")
        << "letter"
        << "612x792" << QByteArray("\\paperw12240\\paperh15840\\margl1080\\margr1080")
        << QByteArray("\\paperw15840\\paperh12240\\margl1080\\margr1080\\margt1080\\margb1080\\landscape");
    // The value is read in any case.
    QTest::newRow("A4 in capitals") << "A4"
                                    << "595x842" << QByteArray("\\paperw11906\\paperh16838")
                                    << QByteArray("\\paperw16838\\paperh11906");
}

void GenerateCommandTest::paperChoosesThePage()
{
    QFETCH(QString, paper);
    QFETCH(QString, sheetBox);
    QFETCH(QByteArray, sheetPage);
    QFETCH(QByteArray, keyPage);
    // The key's box is the sheet's box turned: "595x842" gives "842x595".
    const QString keyBox =
        sheetBox.section(QLatin1Char('x'), 1) + QLatin1Char('x') + sheetBox.section(QLatin1Char('x'), 0, 0);
    // A worksheet with graphs: the rows are laid out for the paper, and both files carry it.
    const QStringList options{"graphing-points", "--count", "4", "--seed", "5", "--paper", paper, "--out"};

    // PDF first: both worksheet and key.
    Outcome outcome = generate(options + QStringList{path(QStringLiteral("points.pdf"))});
    QCOMPARE(outcome.status, 0);
    QStringList boxes = mediaBoxes(readAll(path(QStringLiteral("points.pdf"))));
    QVERIFY(!boxes.isEmpty());
    // Every worksheet page has the paper's box.
    QCOMPARE(boxes, QStringList(boxes.size(), sheetBox));
    boxes = mediaBoxes(readAll(path(QStringLiteral("points(Answer Key).pdf"))));
    QVERIFY(!boxes.isEmpty());
    // Every key page has it turned.
    QCOMPARE(boxes, QStringList(boxes.size(), keyBox));

    // Then RTF.
    outcome = generate(options + QStringList{path(QStringLiteral("points.rtf"))});
    QCOMPARE(outcome.status, 0);
    const QByteArray sheet = readAll(path(QStringLiteral("points.rtf")));
    // The worksheet states the paper and margins and is not landscape; the first 400 bytes are
    // shown on failure.
    QVERIFY2(sheet.contains(sheetPage) && !sheet.contains("\\landscape"), sheet.left(400).constData());
    // The key states the paper turned, with \landscape.
    QVERIFY(readAll(path(QStringLiteral("points(Answer Key).rtf"))).contains(keyPage));

    // Printed graph paper on the same paper.
    outcome = generate(
        {"four-graph-sheet", "--paper", paper, "--dpi", "150", "--out", path(QStringLiteral("grids.pdf"))});
    // Four-graph sheets at 150 dpi.
    QCOMPARE(outcome.status, 0);
    // One page in the paper's box, whatever the dpi.
    QCOMPARE(mediaBoxes(readAll(path(QStringLiteral("grids.pdf")))), QStringList{sheetBox});
}

void GenerateCommandTest::paperFollowsTheLocale_data()
{
    // The locale set for the run, and the PDF page box expected.
    QTest::addColumn<QString>("measurement");
    QTest::addColumn<QString>("box");
    // Letter paper for the United States.
    QTest::newRow("United States") << "en_US.UTF-8"
                                   << "612x792";
    // A4 for Germany.
    QTest::newRow("Germany") << "de_DE.UTF-8"
                             << "595x842";
    // Miles on the road signs, A4 in the printer.
    QTest::newRow("United Kingdom") << "en_GB.UTF-8"
                                    << "595x842";
}

// Runs the program itself with QProcess, so the locale comes from the environment given to that
// process.
void GenerateCommandTest::paperFollowsTheLocale()
{
    // Without --paper, the locale's paper, read the way the program reads it: from the
    // environment of the process, with LC_ALL over LC_MEASUREMENT over LANG.
    QFETCH(QString, measurement);
    // Each page's expected box.
    QFETCH(QString, box);
    const QString pdf = path(QStringLiteral("locale.pdf"));
    // The locale is set first through LC_ALL, then through LC_MEASUREMENT alone.
    for (const char *variable : {"LC_ALL", "LC_MEASUREMENT"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both are removed first, so a value from the test's own environment cannot win over the
        // one set below.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MEASUREMENT"));
        // LANG is set to C.UTF-8, so the paper can only come from the variable under test.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QString::fromLatin1(variable), measurement);
        QProcess zephyra;
        zephyra.setProcessEnvironment(environment);
        // No --paper, so the locale decides.
        zephyra.start(QStringLiteral(ZEPHYRA_EXECUTABLE), {"generate", "practice-sheet", "--skills",
                                                           "add-subtract", "--seed", "1", "--out", pdf});
        // Up to 60 seconds for the run.
        QVERIFY(zephyra.waitForFinished(60000));
        // Standard error is shown if the run fails.
        QVERIFY2(zephyra.exitCode() == 0, zephyra.readAllStandardError().constData());
        const QStringList boxes = mediaBoxes(readAll(pdf));
        QVERIFY(!boxes.isEmpty());
        // The variable is named on failure.
        QVERIFY2(boxes == QStringList(boxes.size(), box), variable);
    }
}

// Versions A to L are there and a folder stands where M should go: nothing is replaced, and
// the message says so.
void GenerateCommandTest::versionsAreAllOrNothing()
{
    // Twelve versions of the practice sheet as RTF.
    const QStringList options{"practice-sheet", "--skills", "add-subtract", "--out",
                              path(QStringLiteral("V.rtf"))};
    // Seed 1 writes versions A to L, 24 files.
    QCOMPARE(generate(options + QStringList{"--versions", "12", "--seed", "1"}).status, 0);
    // A folder where version M would go.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("V M.rtf")));
    const QMap<QString, QByteArray> before = folderContents(m_dir->path());
    // 24 files and the folder.
    QCOMPARE(before.size(), 25);

    // 26 versions would replace A to L and add M to Z; M cannot be written.
    const Outcome outcome = generate(options + QStringList{"--versions", "26", "--seed", "100"});
    // Status 1, a file that could not be written.
    QCOMPARE(outcome.status, 1);
    // Every file is as it was, and no new file is left.
    QCOMPARE(folderContents(m_dir->path()), before);
    // The failure's path, then the summary that no version was written.
    QCOMPARE(outcome.err, QStringLiteral("Cannot write %1: it is a folder, not a file.\n"
                                         "zephyra generate: none of the 26 versions was written; no file was "
                                         "replaced.\n")
                              .arg(path(QStringLiteral("V M.rtf"))));
    // Nothing is printed on standard output.
    QVERIFY(outcome.out.isEmpty());
}

// The disk fills up half-way through the new versions: every file is as it was, and nothing
// is left over.
void GenerateCommandTest::versionsOnAFullDisk()
{
    // Twelve versions of the practice sheet as RTF.
    const QStringList options{"practice-sheet", "--skills", "add-subtract", "--out",
                              path(QStringLiteral("V.rtf"))};
    // Seed 1 writes versions A to L.
    QCOMPARE(generate(options + QStringList{"--versions", "12", "--seed", "1"}).status, 0);
    const QMap<QString, QByteArray> before = folderContents(m_dir->path());
    // 24 files, with no folder this time.
    QCOMPARE(before.size(), 24);
    // The bytes the twelve pairs take, used to size the space left below.
    qint64 used = 0;
    for (const QByteArray &bytes : before)
        used += bytes.size();

    // Kept outside the block so it outlives the full disk.
    Outcome outcome;
    {
        // Room for about 12 of the 26 new pairs.
        const FullDisk disk(m_dir->path(), used);
        // 26 new versions with room for about half of them; the disk stays full until the block
        // ends.
        outcome = generate(options + QStringList{"--versions", "26", "--seed", "100"});
    }
    // Status 1, a file that could not be written.
    QCOMPARE(outcome.status, 1);
    // Every file is as it was, and nothing is left over.
    QCOMPARE(folderContents(m_dir->path()), before);
    // The last failure names the full disk, then the summary that no version was written.
    QVERIFY2(outcome.err.endsWith(
                 QStringLiteral(": the disk is full.\nzephyra generate: none of the 26 versions was "
                                "written; no file was replaced.\n")),
             qPrintable(outcome.err));
    // Nothing is printed on standard output.
    QVERIFY(outcome.out.isEmpty());
}

void GenerateCommandTest::seedRangeReachesTheLargestNumber()
{
    // Spaces around the seed are accepted; 18446744073709551614 with 2 versions reaches the
    // largest number exactly, one short of the refused row in refusedEntries.
    const Outcome outcome = generate({"statistics", "--stats", "mean", "--versions", "2", "--seed",
                                      " 18446744073709551614 ", "--out", path(QStringLiteral("s.txt"))});
    // The range is allowed.
    QCOMPARE(outcome.status, 0);
    // Both versions are printed, the second the largest 64-bit number.
    QCOMPARE(printedVersions(outcome.out),
             (QList<quint64>{18446744073709551614ULL, 18446744073709551615ULL}));
}

void GenerateCommandTest::copiesOfNoneOrLessSaySo_data()
{
    // The value given for --copies.
    QTest::addColumn<QString>("copies");
    // Zero, a negative number, and fractions that give no sheet: 0.9 and -0.5.
    QTest::newRow("none") << "0";
    QTest::newRow("less than none") << "-3";
    QTest::newRow("rounded down to none") << "0.9";
    QTest::newRow("rounded down below none") << "-0.5";
}

// Printed graph material prints nothing for 0 copies or less, as the copies question does, and
// says so with the number as it was given.
void GenerateCommandTest::copiesOfNoneOrLessSaySo()
{
    // Each value is checked on graph paper as a PDF.
    QFETCH(QString, copies);
    const Outcome outcome =
        generate({"graph-paper", "--copies", copies, "--out", path(QStringLiteral("none.pdf"))});
    // Not an error: status 0.
    QCOMPARE(outcome.status, 0);
    // The message quotes the number as typed, so "-0.5" stays "-0.5".
    QCOMPARE(outcome.out, QStringLiteral("No sheets to print (--copies %1); nothing written.\n").arg(copies));
    // Nothing on standard error.
    QVERIFY(outcome.err.isEmpty());
    // No file written.
    QCOMPARE(filesWritten(), QStringList());
}

void GenerateCommandTest::pathsInMessagesAreQuoted_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the test's folder
    QTest::addColumn<bool>("blocked");          // a folder stands where --out names a file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line"); // a line of what was printed, "@" for the folder
    // Ends with --out, so a row adds only the path.
    const QStringList practice{"practice-sheet", "--skills", "add-subtract", "--out"};
    // A line feed in the name is printed as \n inside quotes, for the worksheet and its key alike.
    QTest::newRow("written, a line feed in the name")
        << practice + QStringList{"@/Unit\n3.txt"} << false << 0
        << "Wrote \"@/Unit\\n3.txt\" and \"@/Unit\\n3(Answer Key).txt\"";
    // A tab is printed as \t in the refusal of an unknown extension.
    QTest::newRow("unknown type, a tab in the name")
        << practice + QStringList{"@/Unit\t3.doc"} << false << 2
        << "zephyra generate: cannot tell the format of \"@/Unit\\t3.doc\": end the name in .rtf, .pdf or "
           ".txt (or, for questions, .gift or .xml).";
    // A folder with a carriage return in its name stands in the way; the name is printed with \r.
    QTest::newRow("a folder in the way, a carriage return in the name")
        << practice + QStringList{"@/Unit\r3.txt"} << true << 1
        << "Cannot write \"@/Unit\\r3.txt\": it is a folder, not a file.";
    QTest::newRow("graph paper, a terminal escape in the name")
        << QStringList{"graph-paper", "--out", "@/Grid\x1b[2J.pdf"} << false << 0
        << "Wrote \"@/Grid\\u001b[2J.pdf\" (1 sheet)";
}

// A path that holds a line break or other control characters is printed quoted and escaped, so
// that it cannot break a message in two or rewrite the terminal.
void GenerateCommandTest::pathsInMessagesAreQuoted()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, blocked);
    QFETCH(int, status);
    QFETCH(QString, line);
    // Puts the run's folder in place of every "@" in the arguments.
    arguments.replaceInStrings(QStringLiteral("@"), m_dir->path());
    // And in the expected line.
    line.replace(QLatin1Char('@'), m_dir->path());
    // The last argument is the --out path; making it a folder blocks the write.
    if (blocked)
        QVERIFY(QDir().mkdir(arguments.last()));
    // Run once per row.
    const Outcome outcome = generate(arguments);
    QCOMPARE(outcome.status, status);
    // Standard output and error are searched together, as a terminal shows them.
    const QString printed = outcome.out + outcome.err;
    // The expected line must be one whole line of what was printed.
    QVERIFY2(printed.split(QLatin1Char('\n')).contains(line), qPrintable(printed));
    // No raw carriage return, tab or escape reaches the output.
    for (const char control : {'\r', '\t', '\x1b'})
        QVERIFY(!printed.contains(QLatin1Char(control)));
}

// Builds main, which runs every slot in declaration order; the .moc include supplies the
// meta-object code Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(GenerateCommandTest)
#include "tst_generatecommand.moc"
