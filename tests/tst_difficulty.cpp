// The difficulty the teacher chooses: every promise holds on every problem of every sheet that
// is made, a sheet whose settings cannot keep them is refused before anything is drawn, the key
// check reads the promises back, and wrong choices from common mistakes give nothing away.

#include "activities.h"
#include "activitysettings.h"
#include "answerkeycheck.h"
#include "equationspace.h"
#include "generatetestsupport.h"
#include "generation.h"
#include "linearfunction.h"
#include "questionexport.h"
#include "scriptedprompts.h"
#include "wizardchecks.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Negatives = Difficulty::Negatives;
using Choices = Difficulty::WrongChoices;

// One generation run as the tests see it: the result, plus the worksheet and the key as readable
// text, so that checks can parse what would be printed rather than the documents themselves.
struct Made
{
    GenerationResult result;
    QString worksheet;
    QString key;
};

// Each call builds its own quiz and answer documents and its own scripted prompts, so no run sees
// another's output. The version number goes straight to Generation::runVersion on Letter paper,
// and the tests vary it to vary the draws.
Made make(const ActivitySettings &settings, quint64 version)
{
    WorksheetDocument quiz(QStringLiteral("QuizBox"));
    WorksheetDocument answer(QStringLiteral("AnswerBox"));
    ScriptedPrompts prompts;
    Made made;
    made.result =
        Generation::runVersion(settings, version, PrintedPage::Paper::Letter, quiz, answer, prompts);
    made.worksheet = quiz.readableText();
    made.key = answer.readableText();
    return made;
}

// The baseline every test starts from: the given maximum and problem count, a minimum of 2, five
// table rows with x values given, all three function questions asked, and riddle text filled in
// for the riddle sheet. Skills and difficulty keep their defaults; each caller sets the skills it
// needs.
ActivitySettings settingsFor(ActivityCode code, double maximum, int count)
{
    ActivitySettings settings;
    settings.activityType = code;
    settings.minValue = 2;
    settings.maxValue = maximum;
    settings.problemCount = count;
    settings.heading = defaultHeading(code);
    settings.tableRows = 5;
    settings.provideXValues = true;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.graphSquareSize = 60;
    settings.riddleText = QStringLiteral("Why did the number line never get lost?");
    settings.punchlineText = QStringLiteral("It always knew its place");
    return settings;
}

// The skill sets the wizard lets through (distributive comes with the other two).
QList<ActivitySettings::Skills> skillSets()
{
    QList<ActivitySettings::Skills> sets;
    // Bit 1 is adding and subtracting, bit 2 multiplying and dividing, bit 4 distributive. Seven
    // turns on all three, so the four sets are add-subtract, multiply-divide, both, and all three.
    for (const int bits : {1, 2, 3, 7}) {
        ActivitySettings::Skills skills;
        skills.addSubtract = bits & 1;
        skills.multiplyDivide = bits & 2;
        skills.distributive = bits & 4;
        sets << skills;
    }
    return sets;
}

// Builds every combination of three negatives settings, unit coefficients allowed or not, and
// digit caps of none, 2 and 3. That makes 3 × 2 × 3 = 18 difficulties.
QList<Difficulty> optionSets(bool wrongChoices)
{
    QList<Difficulty> sets;
    for (const Negatives negatives : {Negatives::Anywhere, Negatives::AnswersPositive, Negatives::None}) {
        for (const bool noUnit : {false, true}) {
            for (const int digits : {0, 2, 3}) {
                Difficulty difficulty;
                difficulty.negatives = negatives;
                difficulty.noUnitCoefficients = noUnit;
                difficulty.digits = digits;
                // Repeats are forbidden except at the 3-digit cap. For example, None with no unit
                // coefficients and digits 3 keeps noRepeats false, while digits 0 or 2 sets it
                // true.
                difficulty.noRepeats = digits != 3;
                // Common-mistake choices are asked for only where the activity offers wrong
                // choices and a digit cap is set. Every other difficulty keeps the default wrong
                // choices.
                if (wrongChoices && digits != 0)
                    difficulty.wrongChoices = Choices::CommonMistakes;
                sets << difficulty;
            }
        }
    }
    return sets;
}

// The choices line "A) 3          B) 7 ..." under each multiple-choice problem.
struct ChoiceRow
{
    // The four printed choices, read left to right as A to D.
    QList<qint64> values;
    // The index of the key's letter, from 0 for A to 3 for D. It stays -1 when no key line names
    // this row.
    int right = -1;
};

// Pairs each choices line with its key letter by position. The nth choices line found is taken as
// problem n. Key lines of the form "n) L" then set the right index of row n - 1. For example, "3)
// C" sets rows[2].right to 2. Key lines whose number falls outside the rows found are skipped. A
// choice that does not parse as a whole number reads as 0, because toLongLong returns 0 on
// failure.
QList<ChoiceRow> choiceRows(const QString &worksheet, const QString &key)
{
    // The pattern demands the whole line: exactly four labelled tokens and nothing after D's
    // value. The multiline option lets ^ and $ anchor at each line.
    static const QRegularExpression choices(
        QStringLiteral("^\\s*A\\) (\\S+)\\s+B\\) (\\S+)\\s+C\\) (\\S+)\\s+D\\) (\\S+)\\s*$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression answer(QStringLiteral("^(\\d+)\\)\\s+([A-D])\\s*$"),
                                           QRegularExpression::MultilineOption);
    QList<ChoiceRow> rows;
    for (auto it = choices.globalMatch(worksheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ChoiceRow row;
        for (int k = 1; k <= 4; ++k)
            row.values << match.captured(k).toLongLong();
        rows << row;
    }
    for (auto it = answer.globalMatch(key); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int number = match.captured(1).toInt();
        if (number >= 1 && number <= rows.size())
            rows[number - 1].right = match.captured(2).at(0).unicode() - 'A';
    }
    return rows;
}

} // namespace

// A QtTest object: each private slot is a test, and each _data slot supplies the rows of the test
// with the same name.
class DifficultyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void promisesHoldOnEverySheet_data();
    void promisesHoldOnEverySheet();
    void wrongChoicesGiveNothingAway_data();
    void wrongChoicesGiveNothingAway();
    void refusalsComeFirst_data();
    void refusalsComeFirst();
    void smallestCapNamedWorks();
    void brokenPromisesAreKeyFaults_data();
    void brokenPromisesAreKeyFaults();
    void presetsFitTheSkills();
    void commandLineOptions_data();
    void commandLineOptions();
    void settingsTravelWithTheSheet();
    void exportedChoicesNameTheirMistakes();
};

// Runs once before any test. Every later lookup by activity code comes after this registration.
void DifficultyTest::initTestCase()
{
    registerAllActivities();
}

// Rows are tagged by command name and maximum, as in "<command>-max10". Each activity gets its
// least maximum, 25 and 999. The code is stored as an int column and cast back in the test.
void DifficultyTest::promisesHoldOnEverySheet_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("maximum");
    for (const ActivityCode code :
         {ActivityType::PracticeSheet, ActivityType::MultipleChoiceQuiz, ActivityType::MatchingQuiz,
          ActivityType::FillInQuiz, ActivityType::RiddleWorksheet}) {
        // The equation activities' maximum runs from 10 (20 for matching and riddles) to 999.
        const double least =
            code == ActivityType::MatchingQuiz || code == ActivityType::RiddleWorksheet ? 20 : 10;
        for (const double maximum : {least, 25.0, 999.0})
            QTest::addRow("%s-max%g", findActivity(code)->commandName, maximum) << int(code) << maximum;
    }
    for (const ActivityCode code :
         {ActivityType::FunctionTables, ActivityType::SimplifyingFunctions,
          ActivityType::GraphingLinearFunctions, ActivityType::SlopeAndIntercepts}) {
        for (const double maximum : {10.0, 25.0, 999.0})
            QTest::addRow("%s-max%g", findActivity(code)->commandName, maximum) << int(code) << maximum;
    }
}

// Every option and combination, every skill set, at the least, a middle and the largest range:
// a sheet is either refused up front (and then by its generator too) or made, its key checked,
// promises included. The checker reads every promise back from the printed text.
void DifficultyTest::promisesHoldOnEverySheet()
{
    QFETCH(int, code);
    QFETCH(double, maximum);
    const ActivityInfo &activity = activityInfo(ActivityCode(code));
    const bool equations = activity.family == ActivityFamily::Equations;
    // Graphing sheets get four problems; every other activity gets twelve.
    const int count = code == ActivityType::GraphingLinearFunctions ? 4 : 12;
    int made = 0;
    int refused = 0;
    quint64 version = 1;
    for (const ActivitySettings::Skills &skills : skillSets()) {
        // Variables on both sides apply only to the equation family. Function activities run each
        // combination once.
        for (const bool bothSides : equations ? QList<bool>{false, true} : QList<bool>{false}) {
            // Common-mistake choices enter the options only for activities whose difficulty offers
            // wrong choices.
            for (const Difficulty &difficulty : optionSets(activity.difficulty.wrongChoices)) {
                // Counts per row: 4 skill sets × 2 × 18 difficulties gives 144 combinations for
                // equation activities, and 4 × 1 × 18 gives 72 for function activities.
                ActivitySettings settings = settingsFor(ActivityCode(code), maximum, count);
                settings.skills = skills;
                settings.variablesBothSides = bothSides;
                ScriptedPrompts prompts;
                const bool accepted = WizardChecks::difficultyForward(settings, prompts, difficulty);
                // Each combination is made from a version of its own.
                const Made sheet = make(settings, version++);
                if (!accepted) {
                    // A refused combination is still handed to the generator, which must fail as
                    // well. The failure message shows the wizard's refusal text.
                    QVERIFY2(!sheet.result.ok, qPrintable(prompts.lastText()));
                    ++refused;
                    continue;
                }
                QVERIFY2(sheet.result.ok, qPrintable(sheet.result.message));
                // On a fault, the message lists every fault together with the full description of
                // the difficulty tried.
                QVERIFY2(sheet.result.keyCheck.ok(),
                         qPrintable(sheet.result.keyCheck.faults.join('\n') + QLatin1Char('\n') +
                                    difficulty.describe(true)));
                // The key check must have applied to this sheet. A check that passes without
                // applying would not prove the promises.
                QVERIFY(sheet.result.keyCheck.applies);
                ++made;
            }
        }
    }
    qInfo("%s at %g: %d sheets made and checked, %d settings refused up front", activity.commandName, maximum,
          made, refused);
    // At least one combination per activity and range must be made. A row where everything is
    // refused fails here.
    QVERIFY(made > 0);
}

void DifficultyTest::wrongChoicesGiveNothingAway_data()
{
    QTest::addColumn<int>("skillBits");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<int>("negatives");
    // Six skill sets, two with variables on both sides, are each paired with Anywhere and
    // AnswersPositive to make twelve rows. None is left out.
    const struct
    {
        const char *name;
        int bits;
        bool bothSides;
    } sets[] = {
        {"add-subtract", 1, false},
        {"multiply-divide", 2, false},
        {"add-subtract,multiply-divide", 3, false},
        {"distributive", 7, false},
        {"add-subtract,both-sides", 1, true},
        {"distributive,both-sides", 7, true},
    };
    for (const auto &set : sets) {
        for (const Negatives negatives : {Negatives::Anywhere, Negatives::AnswersPositive}) {
            QTest::addRow("%s-%s", set.name, qPrintable(Difficulty::negativesWord(negatives)))
                << set.bits << set.bothSides << int(negatives);
        }
    }
}

// Over 2,000 problems of each skill set: the answer is the largest, the smallest, or the one
// whose sign stands alone no more often than chance, and its letter is as often A as D. Every
// choice is a whole number within the sheet's limits, distinct, in ascending order.
void DifficultyTest::wrongChoicesGiveNothingAway()
{
    QFETCH(int, skillBits);
    QFETCH(bool, bothSides);
    QFETCH(int, negatives);
    // A hundred problems over twenty versions gives the 2,000 problems per row that the later
    // check requires.
    ActivitySettings settings = settingsFor(ActivityType::MultipleChoiceQuiz, 25, 100);
    constexpr quint64 versions = 20;
    settings.skills.addSubtract = skillBits & 1;
    settings.skills.multiplyDivide = skillBits & 2;
    settings.skills.distributive = skillBits & 4;
    settings.variablesBothSides = bothSides;
    settings.difficulty.negatives = Negatives(negatives);
    settings.difficulty.wrongChoices = Choices::CommonMistakes;

    int problems = 0;
    double bySign = 0;
    int largest = 0;
    int smallest = 0;
    int letters[4] = {};
    int mistakes = 0;
    // Versions of their own for each row, so that no two rows share their draws.
    const quint64 first = qHash(QByteArray(QTest::currentDataTag())) % 1000000;
    for (quint64 version = first; version < first + versions; ++version) {
        const Made sheet = make(settings, version);
        QVERIFY2(sheet.result.ok && sheet.result.keyCheck.ok(),
                 qPrintable(sheet.result.keyCheck.faults.join('\n')));
        const QList<ChoiceRow> rows = choiceRows(sheet.worksheet, sheet.key);
        QCOMPARE(rows.size(), settings.problemCount);
        // Counts wrong-choice feedback other than the generic arithmetic line. This count is only
        // logged, not checked.
        for (const QuizQuestion &question : sheet.result.questions)
            mistakes +=
                int(std::count_if(question.feedback.cbegin(), question.feedback.cend(), [](const QString &f) {
                    return !f.isEmpty() && f != QLatin1String("Check your arithmetic.");
                }));
        for (qsizetype k = 0; k < rows.size(); ++k) {
            const ChoiceRow &row = rows.at(k);
            // As large as the maximum or twice the equation's own numbers.
            qint64 bound = 25;
            static const QRegularExpression number(QStringLiteral("\\d+"));
            for (auto it = number.globalMatch(sheet.result.questions.at(k).text); it.hasNext();)
                bound = std::max(bound, 2 * it.next().captured().toLongLong());
            QVERIFY(row.right >= 0);
            // The choices are printed in ascending order, so index 3 is always the largest and
            // index 0 the smallest. This is what lets the largest and smallest counts below read
            // the right index directly.
            QVERIFY(std::is_sorted(row.values.cbegin(), row.values.cend()));
            QCOMPARE(QSet<qint64>(row.values.cbegin(), row.values.cend()).size(), 4);
            for (const qint64 value : row.values) {
                QVERIFY(value != 0 && std::abs(value) <= bound);
                if (settings.difficulty.answersPositive())
                    QVERIFY(value > 0);
            }
            const int negativeCount =
                int(std::count_if(row.values.cbegin(), row.values.cend(), [](qint64 v) { return v < 0; }));
            // A lone sign exists only with one negative or with three. With one negative, the
            // negative is lone; with three, the positive is lone. For example, -6, 2, 5, 9 makes
            // index 0 lone.
            int lone = -1;
            if (negativeCount == 1 || negativeCount == 3) {
                // This k is the choice index and hides the outer problem index only inside this
                // loop.
                for (int k = 0; k < 4; ++k) {
                    if ((row.values.at(k) < 0) == (negativeCount == 1))
                        lone = k;
                }
            }
            // Where no choice's sign stands alone, the row adds the chance share of 0.25 rather
            // than 0 or 1. This keeps the expected score at 0.25 whether a lone sign exists or
            // not.
            bySign += lone < 0 ? 0.25 : (lone == row.right ? 1.0 : 0.0);
            largest += row.right == 3;
            smallest += row.right == 0;
            ++letters[row.right];
            ++problems;
        }
    }
    QVERIFY(problems >= 2000);
    // Each statistic is divided by the number of problems. The logged mistake share is divided by
    // three wrong choices per problem.
    const auto share = [problems](double hits) { return hits / problems; };
    qInfo("%d problems: by sign %.3f, largest %.3f, smallest %.3f, letters A-D %.3f %.3f %.3f %.3f; %d wrong "
          "choices from mistakes (%.0f%%)",
          problems, share(bySign), share(largest), share(smallest), share(letters[0]), share(letters[1]),
          share(letters[2]), share(letters[3]), mistakes, 100.0 * mistakes / (3.0 * problems));
    // All three ways of guessing must land between 0.22 and 0.28, close to the one in four a blind
    // guess gets.
    for (const double score : {share(bySign), share(largest), share(smallest)})
        QVERIFY2(score >= 0.22 && score <= 0.28, qPrintable(QString::number(score)));
    // Each letter must be the answer about a quarter of the time. A letter favoured or avoided
    // would tell the student something.
    for (const int letter : letters)
        QVERIFY(share(letter) >= 0.22 && share(letter) <= 0.28);
}

void DifficultyTest::refusalsComeFirst_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("skillBits");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("count");
    // Words are separated by commas. A preset word replaces the whole difficulty, and the other
    // words change one field each.
    QTest::addColumn<QString>("options"); // --difficulty words
    QTest::addColumn<QString>("message"); // the beginning of the refusal, or empty for none

    // The refusal text is taken from the activity's own constant, so the row follows that text if
    // it changes.
    QTest::newRow("add-subtract-alone-needs-a-coefficient")
        << int(ActivityType::PracticeSheet) << 1 << 25.0 << 20 << QStringLiteral("no-unit")
        << QString::fromUtf8(EquationDifficulty::Text::needsCoefficients);
    QTest::newRow("functions-add-subtract-alone-slope-one")
        << int(ActivityType::SlopeAndIntercepts) << 1 << 25.0 << 10 << QStringLiteral("no-unit")
        << QString::fromUtf8(LinearFunctions::Text::needsCoefficients);
    QTest::newRow("matching-too-few-positive-solutions")
        << int(ActivityType::MatchingQuiz) << 3 << 20.0 << 26 << QStringLiteral("none")
        << QStringLiteral("These settings leave too few equations for 26 problems with different solutions.");
    QTest::newRow("one-digit-too-small-for-twenty-distributive")
        << int(ActivityType::PracticeSheet) << 7 << 25.0 << 40 << QStringLiteral("none,digits1,no-repeats")
        << QStringLiteral("Numbers of at most 1 digit leave too few equations for 40 different problems");
    QTest::newRow("easy-fits-the-default-practice-sheet")
        << int(ActivityType::PracticeSheet) << 7 << 25.0 << 20 << QStringLiteral("easy") << QString();
    QTest::newRow("hard-fits-the-largest-slopes")
        << int(ActivityType::SlopeAndIntercepts) << 7 << 999.0 << 40 << QStringLiteral("hard") << QString();
    QTest::newRow("tables-one-digit-and-no-negatives")
        << int(ActivityType::FunctionTables) << 3 << 25.0 << 9 << QStringLiteral("none,digits1") << QString();
}

// The wizard's page refuses what a sheet cannot keep, with the activity's words, before anything
// is drawn; the generator refuses the same settings the same way.
void DifficultyTest::refusalsComeFirst()
{
    // Words apply left to right, so a preset resets anything set before it. A word like "digits1"
    // gives its number through mid(6). Words not recognised here are passed over.
    QFETCH(int, code);
    QFETCH(int, skillBits);
    QFETCH(double, maximum);
    QFETCH(int, count);
    QFETCH(QString, options);
    QFETCH(QString, message);
    ActivitySettings settings = settingsFor(ActivityCode(code), maximum, count);
    settings.skills.addSubtract = skillBits & 1;
    settings.skills.multiplyDivide = skillBits & 2;
    settings.skills.distributive = skillBits & 4;
    Difficulty difficulty;
    for (const QString &word : options.split(QLatin1Char(','))) {
        if (Difficulty::presetWords().contains(word))
            difficulty = WizardChecks::presetFor(settings,
                                                 Difficulty::Preset(Difficulty::presetWords().indexOf(word)));
        else if (word == QLatin1String("no-unit"))
            difficulty.noUnitCoefficients = true;
        else if (word == QLatin1String("none"))
            difficulty.negatives = Negatives::None;
        else if (word == QLatin1String("no-repeats"))
            difficulty.noRepeats = true;
        else if (word.startsWith(QLatin1String("digits")))
            difficulty.digits = word.mid(6).toInt();
    }
    ScriptedPrompts prompts;
    const bool accepted = WizardChecks::difficultyForward(settings, prompts, difficulty);
    // Version 7 is used for every row. The generator is run whether or not the wizard accepted the
    // settings.
    const Made sheet = make(settings, 7);
    if (message.isEmpty()) {
        QVERIFY2(accepted, qPrintable(prompts.lastText()));
        QVERIFY2(sheet.result.ok && sheet.result.keyCheck.ok(), qPrintable(sheet.result.message));
        return;
    }
    QVERIFY(!accepted);
    // The wizard's text need only begin with the expected refusal, since it can go on to say more.
    QVERIFY2(prompts.lastText().startsWith(message), qPrintable(prompts.lastText()));
    QVERIFY(!sheet.result.ok);
    // The generator must refuse with exactly the wizard's text. It must also send the teacher back
    // to the difficulty page.
    QCOMPARE(sheet.result.message, prompts.lastText());
    QVERIFY(sheet.result.backToPage == WizardPage::ChooseDifficulty);
}

// Where a refusal names the smallest cap that works, that cap does, and the one below it does not.
void DifficultyTest::smallestCapNamedWorks()
{
    // Captures a single digit, so only caps from 0 to 9 can be read back. The "s" is optional so
    // that both "1 digit." and "2 digits." match.
    static const QRegularExpression named(QStringLiteral("The smallest cap that works is (\\d) digits?\\."));
    int checked = 0;
    // Five activities × four skill sets × two counts gives forty settings tried. Each starts from
    // Easy with a 1-digit cap.
    for (const ActivityCode code :
         {ActivityType::PracticeSheet, ActivityType::MultipleChoiceQuiz, ActivityType::MatchingQuiz,
          ActivityType::SlopeAndIntercepts, ActivityType::FunctionTables}) {
        for (const ActivitySettings::Skills &skills : skillSets()) {
            for (const int count : {10, 26}) {
                ActivitySettings settings = settingsFor(code, 25, count);
                settings.skills = skills;
                Difficulty difficulty = WizardChecks::presetFor(settings, Difficulty::Preset::Easy);
                difficulty.digits = 1;
                ScriptedPrompts prompts;
                // Accepted settings, and refusals that name no cap, are skipped. Only refusals
                // naming a cap are checked.
                if (WizardChecks::difficultyForward(settings, prompts, difficulty))
                    continue;
                const QRegularExpressionMatch match = named.match(prompts.lastText());
                if (!match.hasMatch())
                    continue;
                difficulty.digits = match.captured(1).toInt();
                // The same prompts object is reused, so a failure prints the newest refusal.
                QVERIFY2(WizardChecks::difficultyForward(settings, prompts, difficulty),
                         qPrintable(prompts.lastText()));
                const Made sheet = make(settings, 3);
                QVERIFY(sheet.result.ok && sheet.result.keyCheck.ok());
                ++checked;
            }
        }
    }
    QVERIFY(checked > 0);
}

void DifficultyTest::brokenPromisesAreKeyFaults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("problem"); // what problem 2 becomes; "repeat" for problem 1's
    QTest::addColumn<QString>("answer");  // and what the key then gives for it
    QTest::addColumn<QString>("fault");   // what the fault line holds

    const int practice = ActivityType::PracticeSheet;
    // In each row, the replacement problem and the key answer agree. For example, 3x = -9 gives
    // -3, 3x = 300 gives 100, and x + 6 = 9 gives 3. Only the promise can then be at fault.
    QTest::newRow("negative-number") << practice << QStringLiteral("none") << QStringLiteral("3x = (-9)")
                                     << QStringLiteral("-3")
                                     << QStringLiteral("Problem 2: the sheet promises no negative numbers");
    QTest::newRow("negative-answer") << practice << QStringLiteral("answers-positive")
                                     << QStringLiteral("3x = (-9)") << QStringLiteral("-3")
                                     << QStringLiteral("Problem 2: the sheet promises positive answers");
    QTest::newRow("over-the-cap") << practice << QStringLiteral("digits2") << QStringLiteral("3x = 300")
                                  << QStringLiteral("100")
                                  << QStringLiteral("at most 2 digits, but \"3x = 300\" has 300");
    QTest::newRow("unit-coefficient")
        << practice << QStringLiteral("no-unit") << QStringLiteral("x + 6 = 9") << QStringLiteral("3")
        << QStringLiteral("no coefficient of 0, 1 or -1");
    QTest::newRow("repeat") << practice << QStringLiteral("no-repeats") << QStringLiteral("repeat")
                            << QString()
                            << QStringLiteral(
                                   "Problem 2: the sheet promises no problem twice, but it is problem 1 "
                                   "again.");
    // A multiple-choice row changes a choice instead of the problem, so its problem and answer
    // columns stay empty.
    QTest::newRow("choice-not-whole") << int(ActivityType::MultipleChoiceQuiz) << QStringLiteral("mistakes")
                                      << QString() << QString() << QStringLiteral("is not a whole number.");
}

// A sheet that breaks a promise is a key fault naming the problem, though its key agrees with it.
// The sheet is made as described, then problem 2 is changed by hand, its key with it.
void DifficultyTest::brokenPromisesAreKeyFaults()
{
    QFETCH(int, code);
    QFETCH(QString, options);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(QString, fault);
    ActivitySettings settings = settingsFor(ActivityCode(code), 25, 2);
    settings.skills.addSubtract = settings.skills.multiplyDivide = true;
    // The sheet is made with the default difficulty and checked clean. The promise under test is
    // added to the settings only afterwards, so nothing during drawing keeps it.
    Made sheet = make(settings, 9);
    QVERIFY(sheet.result.ok && sheet.result.keyCheck.ok());
    const QuizQuestion &first = sheet.result.questions.at(0);
    const QuizQuestion &second = sheet.result.questions.at(1);

    settings.difficulty.negatives = options == QLatin1String("none") ? Negatives::None
                                    : options == QLatin1String("answers-positive")
                                        ? Negatives::AnswersPositive
                                        : Negatives::Anywhere;
    settings.difficulty.noUnitCoefficients = options == QLatin1String("no-unit");
    settings.difficulty.digits = options == QLatin1String("digits2") ? 2 : 0;
    settings.difficulty.noRepeats = options == QLatin1String("no-repeats");
    if (options == QLatin1String("mistakes"))
        settings.difficulty.wrongChoices = Choices::CommonMistakes;

    if (code == ActivityType::MultipleChoiceQuiz) {
        // A wrong choice of problem 2 that is not a whole number.
        const int wrong = second.right == 0 ? 1 : 0;
        const QString letter(QChar(char16_t(u'A' + wrong)));
        // Captures the problem's number, its text, its line break and anything before the chosen
        // letter. Only that letter's value is then replaced with 2.5.
        const QRegularExpression choice(
            QStringLiteral("(\\d\\)\\s+") + QRegularExpression::escape(second.text) +
            QStringLiteral("\\n\\s*(?:.*\\s)?)") + letter + QStringLiteral("\\) \\S+"));
        QVERIFY(choice.match(sheet.worksheet).hasMatch());
        sheet.worksheet.replace(choice, QStringLiteral("\\1") + letter + QStringLiteral(") 2.5"));
    } else {
        const QString text = problem == QLatin1String("repeat") ? first.text : problem;
        const QString value = problem == QLatin1String("repeat") ? first.answers.at(0) : answer;
        // Problem 2's line is found by its printed number and old text, and only the text after
        // "2) " changes.
        sheet.worksheet.replace(QStringLiteral("2) ") + second.text, QStringLiteral("2) ") + text);
        // The key's line for problem 2, with its three-space gap, is replaced whole by the new
        // answer. For "repeat", problem 1's first answer is used instead.
        sheet.key.replace(
            QRegularExpression(QStringLiteral("^2\\)   .*$"), QRegularExpression::MultilineOption),
            QStringLiteral("2)   ") + value);
    }
    const DrawnPictures none;
    // The check is run directly on the edited texts with no drawn pictures, and it is given the
    // settings that now carry the promise.
    const AnswerKeyReport report = AnswerKeyCheck::check({settings, sheet.worksheet, sheet.key, none});
    QVERIFY(!report.ok());
    QVERIFY2(report.faults.join('\n').contains(fault), qPrintable(report.faults.join('\n')));
    // Every fault is of the promise: the key agrees with the changed problem.
    for (const QString &line : report.faults)
        QVERIFY2(line.contains(QLatin1String("promises")) || line.contains(QLatin1String("whole number")),
                 qPrintable(line));
}

// A preset asks only for what the skills can keep: Medium leaves out the unit coefficients where
// only adding and subtracting is chosen, and the wrong choices where a sheet has none.
void DifficultyTest::presetsFitTheSkills()
{
    // Only adding and subtracting is chosen here, and a practice sheet has no choices.
    ActivitySettings settings = settingsFor(ActivityType::PracticeSheet, 25, 20);
    settings.skills.addSubtract = true;
    Difficulty medium = WizardChecks::presetFor(settings, Difficulty::Preset::Medium);
    QVERIFY(!medium.noUnitCoefficients);
    QCOMPARE(medium.wrongChoices, Choices::AtRandom);
    QCOMPARE(medium.digits, 3);
    // Once multiplying and dividing is also chosen, Medium does forbid unit coefficients.
    settings.skills.multiplyDivide = true;
    QVERIFY(WizardChecks::presetFor(settings, Difficulty::Preset::Medium).noUnitCoefficients);
    settings.activityType = ActivityType::MultipleChoiceQuiz;
    QCOMPARE(WizardChecks::presetFor(settings, Difficulty::Preset::Easy).wrongChoices,
             Choices::CommonMistakes);
    // AsDescribed asks for nothing beyond a default Difficulty.
    QCOMPARE(WizardChecks::presetFor(settings, Difficulty::Preset::AsDescribed), Difficulty());
}

void DifficultyTest::commandLineOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // in what was printed

    // The base arguments for a multiple-choice quiz with seed 4. A status of 0 means the sheet was
    // written; 2 means the options were refused.
    const QStringList mc{QStringLiteral("multiple-choice-quiz"), QStringLiteral("--skills"),
                         QStringLiteral("add-subtract,multiply-divide"), QStringLiteral("--seed"),
                         QStringLiteral("4")};
    QTest::newRow("preset-and-choices") << mc + QStringList{"--difficulty", "easy", "--choices", "mistakes"}
                                        << 0 << QStringLiteral("Answer key checked: 15 of 15");
    // A preset word is accepted in any case, and a later option changes just that field of the
    // preset.
    QTest::newRow("preset-then-option") << mc + QStringList{"--difficulty", "Medium", "--digits", "2"} << 0
                                        << QStringLiteral("Answer key checked: 15 of 15");
    QTest::newRow("unknown-preset") << mc + QStringList{"--difficulty", "tricky"} << 2
                                    << QStringLiteral(
                                           "--difficulty does not know \"tricky\" (use easy, medium, hard).");
    QTest::newRow("unknown-negatives") << mc + QStringList{"--negatives", "some"} << 2
                                       << QStringLiteral("(use anywhere, answers-positive, none)");
    QTest::newRow("digits-out-of-range") << mc + QStringList{"--digits", "0"} << 2
                                         << QStringLiteral("--digits takes a whole number from 1 to 6.");
    QTest::newRow("choices-not-for-practice")
        << QStringList{"practice-sheet", "--skills", "add-subtract", "--choices", "mistakes", "--seed", "1"}
        << 0 << QStringLiteral("Warning: --choices is not used by practice-sheet; ignored.");
    QTest::newRow("refused-before-writing")
        << QStringList{"fill-in-quiz", "--skills", "add-subtract", "--no-unit-coefficients"} << 2
        << QString::fromUtf8(EquationDifficulty::Text::needsCoefficients);
    // Three versions should print a line containing "C: Version" for the third. The test also
    // checks, below, that no version disagrees with its key.
    QTest::newRow("versions-steps-and-large-print")
        << QStringList{"practice-sheet", "--skills", "distributive", "--difficulty",  "easy",
                       "--versions",     "3",        "--steps",      "--large-print", "2",
                       "--count",        "8"}
        << 0 << QStringLiteral("C: Version");
    QTest::newRow("caveat-for-x-intercepts")
        << QStringList{"slope-and-intercepts", "--skills", "multiply-divide,add-subtract", "--negatives",
                       "none"}
        << 0 << QStringLiteral("x-intercepts in the key are negative numbers (or 0)");
}

void DifficultyTest::commandLineOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // Output goes to a file in a temporary directory, which QTemporaryDir removes when the test
    // ends.
    const GenerateTestSupport::Outcome outcome = GenerateTestSupport::generate(
        arguments + QStringList{"--out", dir.filePath(QStringLiteral("sheet.txt"))});
    QVERIFY2(outcome.status == status, qPrintable(outcome.out + outcome.err));
    // The expected words may appear on either standard output or standard error.
    QVERIFY2((outcome.out + outcome.err).contains(said), qPrintable(outcome.out + outcome.err));
    if (status == 0 && arguments.contains(QStringLiteral("--versions")))
        QVERIFY(!outcome.out.contains(QStringLiteral("does not agree")));
}

// New versions, accommodated copies and worked steps are made from the same settings, so they
// keep the same promises: the key check of each says so.
void DifficultyTest::settingsTravelWithTheSheet()
{
    // A fill-in quiz using the Easy preset for both of these skills, with worked steps and print
    // scaled by 2, is made in three versions.
    ActivitySettings settings = settingsFor(ActivityType::FillInQuiz, 25, 10);
    settings.skills.addSubtract = settings.skills.multiplyDivide = true;
    settings.difficulty = WizardChecks::presetFor(settings, Difficulty::Preset::Easy);
    settings.showSteps = true;
    settings.accommodations.printScale = 2;
    for (quint64 version : {11, 12, 13}) {
        const Made sheet = make(settings, version);
        QVERIFY(sheet.result.ok && sheet.result.keyCheck.ok());
        // The check must have counted worked steps, so the steps were checked along with the
        // problems.
        QVERIFY(sheet.result.keyCheck.steps > 0);
        // Passes only when no minus sign stands directly before a digit anywhere in the key.
        QVERIFY(!sheet.key.contains(QLatin1Char('-')) ||
                !QRegularExpression(QStringLiteral("-\\d")).match(sheet.key).hasMatch());
    }
}

// Exported as Moodle XML, each wrong choice from a mistake carries feedback naming it; the right
// one carries none.
void DifficultyTest::exportedChoicesNameTheirMistakes()
{
    ActivitySettings settings = settingsFor(ActivityType::MultipleChoiceQuiz, 25, 15);
    settings.skills.addSubtract = settings.skills.multiplyDivide = true;
    settings.difficulty.wrongChoices = Choices::CommonMistakes;
    // Fifteen problems with three wrong choices each should export 15 right and 45 wrong answers.
    const Made sheet = make(settings, 5);
    QVERIFY(sheet.result.ok);
    const QuestionExport::Bank bank{QStringLiteral("Quiz"), {{5, sheet.result.questions}}, false};
    QXmlStreamReader xml(QuestionExport::write(bank, QuestionExport::Format::MoodleXml));
    int right = 0;
    int wrong = 0;
    QStringList feedback;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("answer"))
            continue;
        // Moodle marks the right answer with a fraction of 100. Any other fraction counts as wrong
        // here.
        const bool isRight = xml.attributes().value(QStringLiteral("fraction")) == QLatin1String("100");
        QString said;
        // Reads on to the answer's end tag, keeping the text of the element inside its feedback as
        // what that choice says.
        while (!(xml.isEndElement() && xml.name() == QLatin1String("answer")) && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("feedback")) {
                xml.readNextStartElement();
                said = xml.readElementText();
            }
        }
        if (isRight) {
            QVERIFY(said.isEmpty());
            ++right;
        } else {
            QVERIFY(!said.isEmpty());
            feedback << said;
            ++wrong;
        }
    }
    QVERIFY(!xml.hasError());
    QCOMPARE(right, 15);
    QCOMPARE(wrong, 45);
    // At least one wrong choice must come from a sign mistake. At least one must come from a
    // mistake whose feedback is to divide both sides by a whole number.
    QVERIFY(feedback.contains(QStringLiteral("Check the sign.")));
    static const QRegularExpression divide(QStringLiteral("^Divide both sides by \\d+\\.$"));
    QVERIFY(std::any_of(feedback.cbegin(), feedback.cend(),
                        [](const QString &f) { return divide.match(f).hasMatch(); }));
}

// QTEST_MAIN supplies main, which runs every slot in declaration order with initTestCase first.
QTEST_MAIN(DifficultyTest)
#include "tst_difficulty.moc"
