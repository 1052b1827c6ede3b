/*
 * Qt tests for the linear-function worksheets: turning a function's text into "y = ..." form,
 * computing slope and intercepts, and the exact layout and fonts of the generated quiz and answer
 * sheets. Each sheet test builds settings with sheetSettings, runs the generator through makeSheet
 * with a fixed seed and scripted prompts, and checks only the part after the common top. Problems
 * are read back from the quiz text with problemsOf and parsed by FunctionCheck, so the expected
 * answers come from the sheet itself rather than from known random draws.
 */
#include "activitysettings.h"
#include "functioncheck.h"
#include "functionrecords.h"
#include "functionsactivities.h"
#include "generation.h"
#include "linearfunction.h"
#include "prompts.h"
#include "randomsource.h"
#include "scriptedprompts.h"
#include "simplifyingfunctions.h"
#include "slopeandintercepts.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Holds one generated sheet: the generator's result, both documents, and the generator's part of
// each text.
struct Sheet
{
    GenerationResult result;
    QString quiz;   // the generator's part, after the common top
    QString answer; // likewise
    // Offset into the full quiz text where the generator's part begins; tests add it to text
    // positions before asking the document for character attributes.
    int quizStart = 0;
    // The documents live on the heap, so their addresses stay fixed when a Sheet is moved out of
    // makeSheet, and Sheet can be moved but not copied.
    std::unique_ptr<WorksheetDocument> quizDocument = std::make_unique<WorksheetDocument>();
    std::unique_ptr<WorksheetDocument> answerDocument = std::make_unique<WorksheetDocument>();
};

// Runs the whole generation for the given settings and seed, then cuts off the common top of both
// texts.
Sheet makeSheet(ActivitySettings settings, quint64 seed)
{
    Sheet sheet;
    DefaultRandomSource random;
    random.setSeed(seed);
    ScriptedPrompts prompts;
    GenerationContext context{settings, random, *sheet.quizDocument, *sheet.answerDocument, prompts};
    // The common top ends with the directions and three line feeds, the answer key's with an
    // empty line after its title.
    sheet.result = Generation::run(context);
    const QString quiz = sheet.quizDocument->text();
    const QString answer = sheet.answerDocument->text();
    const QString directions = Generation::directions(settings) + QStringLiteral("\n\n\n");
    // The generator's part starts right after the directions and their three line feeds; e.g. if
    // that block starts at 120 and is 65 characters long, quizStart is 185.
    sheet.quizStart = int(quiz.indexOf(directions)) + int(directions.size());
    sheet.quiz = quiz.mid(sheet.quizStart);
    // section with start 1 keeps everything after the first separator, and gives an empty string
    // when the title line is not there.
    sheet.answer = answer.section(QStringLiteral("--  ANSWER KEY  --\n\n"), 1);
    return sheet;
}

// Each of the letters A, M and D in skills switches on one skill; their order does not matter and
// other letters are ignored.
ActivitySettings sheetSettings(ActivityCode code, int count, const QString &skills = QStringLiteral("AMD"),
                               double minValue = 2, double maxValue = 25)
{
    ActivitySettings settings;
    settings.activityType = code;
    settings.problemCount = count;
    settings.minValue = minValue;
    settings.maxValue = maxValue;
    settings.skills.addSubtract = skills.contains(QLatin1Char('A'));
    settings.skills.multiplyDivide = skills.contains(QLatin1Char('M'));
    settings.skills.distributive = skills.contains(QLatin1Char('D'));
    settings.heading = QStringLiteral("Unit 5");
    // All three slope exercises default on; slopeLayout overrides them and wholeSheetsReadBack
    // relies on all three.
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    return settings;
}

// "7) 3x + 4 = y " -> the problem text.
QStringList problemsOf(const QString &quiz)
{
    QStringList problems;
    // Captures the number and the problem text: a lazy left side up to "= ", one right-side token,
    // an optional " + token" or " - token", and an optional trailing space, ending before two or
    // more spaces, a line feed, the end, or the next "n) ". E.g. "60x = 6(10 - 2y)" matches as
    // "6(10" plus " - 2y)".
    const QRegularExpression item(
        QStringLiteral("(\\d+)\\) (.*?= \\S+(?: [-+] \\S+)?(?: )?)(?= {2,}|\\n|$|\\d+\\) )"));
    // Matches are collected in text order, so index n - 1 holds problem n.
    for (const QRegularExpressionMatch &m : item.globalMatch(quiz))
        problems << m.captured(2);
    return problems;
}

} // namespace

class FunctionWorksheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the activities before any test or data function runs; wholeSheetsReadBack_data
    // dereferences what findActivity returns.
    void initTestCase() { registerFunctionsActivities(); }
    void simplifiedAnswers_data();
    void simplifiedAnswers();
    void slopeAndIntercepts_data();
    void slopeAndIntercepts();
    void simplifyingLayout();
    void simplifyingLongProblemIsNotPadded();
    void slopeLayout_data();
    void slopeLayout();
    void slopeLabelsAreUnderlinedItalic();
    void wholeSheetsReadBack_data();
    void wholeSheetsReadBack();
    void infeasibleSettingsAreRefused_data();
    void infeasibleSettingsAreRefused();
};

// Each problem is written as linearFunctionText prints it: rows whose right side is a single term
// end in a space.
void FunctionWorksheetsTest::simplifiedAnswers_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::newRow("constants both sides") << "x + 12 = y + 4"
                                          << "y = x + 8 ";
    QTest::newRow("y second after minus") << "x = 13 - y "
                                          << "y = 13 - x ";
    // 16x - 4y = 16 gives 4y = 16x - 16, so y = 4x - 4.
    QTest::newRow("y second on the left") << "16x - 4y = 16 "
                                          << "y = 4x - 4 ";
    QTest::newRow("y second, coefficients") << "10x = 12 - 2y "
                                            << "y = 6 - 5x ";
    QTest::newRow("constant first, y minus") << "24 + 21x = 3y - 12"
                                             << "y = 12 + 7x ";
    QTest::newRow("left distributed, negative y") << "7(10 + 2x) = -14y + 56"
                                                  << "y = -1 - x ";
    QTest::newRow("negative x, minus constant") << "-18x - 21 = 2y + 25"
                                                << "y = -9x - 23 ";
    QTest::newRow("y first on the left") << "y + x = 5 "
                                         << "y = 5 - x ";
    QTest::newRow("negative x first, plus") << "-3x + 4 = y "
                                            << "y = 4 - 3x ";
    QTest::newRow("zero constant, slope 2") << "20 + 24x = 20 + 12y "
                                            << "y = 2x ";
    // 9 - 3x = 3y + 9 gives 3y = -3x; a slope of -1 is written "-1x" with no constant.
    QTest::newRow("zero constant, slope -1") << "9 - 3x = 3y + 9"
                                             << "y = -1x ";
    QTest::newRow("x second, y second after minus") << "4 + x = 6 - y "
                                                    << "y = 2 - x ";
    // x + 5 = 3 - y gives y = -2 - x, written with the negated bare x first as "(-x) - 2".
    QTest::newRow("bare x negated first") << "x + 5 = 3 - y "
                                          << "y = (-x) - 2 ";
    QTest::newRow("y minus x on the left") << "y - x = 5 "
                                           << "y = x + 5 ";
    QTest::newRow("left distributed, y took the multiplier") << "3(x + 20) = 3y "
                                                             << "y = x + 20 ";
    QTest::newRow("right distributed, negative y") << "-84x = 6(-2y + 10)"
                                                   << "y = 7x + 5 ";
    QTest::newRow("right distributed, y second") << "60x = 6(10 - 2y)"
                                                 << "y = 5 - 5x ";
    QTest::newRow("left distributed, y on the left") << "8(y + 7x) = 160 "
                                                     << "y = 20 - 7x ";
    QTest::newRow("multiplying only") << "-24x = -4y "
                                      << "y = 6x ";
}

// Checks that parsing round-trips, that the simplified text matches, and that problem and answer
// describe the same line.
void FunctionWorksheetsTest::simplifiedAnswers()
{
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    const LinearFunction f = recordFromText(problem);
    // The row's text must survive parsing and printing unchanged, so the test also pins the
    // printer's spacing.
    QCOMPARE(linearFunctionText(f), problem);
    const LinearFunction before = f;
    QCOMPARE(writeSimplifiedFunction(f), answer);
    QCOMPARE(linearFunctionText(f), linearFunctionText(before)); // the caller's record is untouched
    const auto problemLine = FunctionCheck::problemLine(problem);
    const auto answerLine = FunctionCheck::answerLine(answer);
    QVERIFY(problemLine && answerLine);
    // Comparing string forms of slope and intercept checks the answer is the same line as the
    // problem, however each is written.
    QCOMPARE(answerLine->slope.toString(), problemLine->slope.toString());
    QCOMPARE(answerLine->intercept.toString(), problemLine->intercept.toString());
}

// Worked case: 16x - 4y = 16 is y = 4x - 4, so slope 4, y-intercept -4, and y = 0 at x = 1.
void FunctionWorksheetsTest::slopeAndIntercepts_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("xIntercept");
    QTest::addColumn<QString>("yIntercept");
    QTest::newRow("worked example") << "16x - 4y = 16 "
                                    << "4"
                                    << "1"
                                    << "-4";
    QTest::newRow("through the origin") << "-24x = -4y "
                                        << "6"
                                        << "0"
                                        << "0";
    QTest::newRow("negative slope") << "10x = 20 - 2y "
                                    << "-5"
                                    << "2"
                                    << "10";
    QTest::newRow("distributed") << "60x = 6(10 - 2y)"
                                 << "-5"
                                 << "1"
                                 << "5";
    // x + 12 = y + 4 is y = x + 8, so y = 0 at x = -8.
    QTest::newRow("negative intercept, positive slope") << "x + 12 = y + 4"
                                                        << "1"
                                                        << "-8"
                                                        << "8";
}

void FunctionWorksheetsTest::slopeAndIntercepts()
{
    QFETCH(QString, problem);
    QFETCH(QString, slope);
    QFETCH(QString, xIntercept);
    QFETCH(QString, yIntercept);
    const SlopeAndIntercepts values = computeSlopeAndIntercepts(recordFromText(problem));
    QCOMPARE(values.slope.toString(), slope);
    // xIntercept is optional; every row has a nonzero slope, and the test requires it to be
    // present.
    QVERIFY(values.xIntercept);
    QCOMPARE(values.xIntercept->toString(), xIntercept);
    QCOMPARE(values.yIntercept.toString(), yIntercept);
}

void FunctionWorksheetsTest::simplifyingLayout()
{
    // Counts 5 and 6 cover a sheet ending in a lone problem and one ending in a full pair.
    for (const int count : {5, 6}) {
        const Sheet sheet =
            makeSheet(sheetSettings(ActivityType::SimplifyingFunctions, count, QStringLiteral("A")), 5);
        QVERIFY(sheet.result.ok);
        // Two to a line, the second starting in column 41, four line feeds after each pair.
        const QStringList lines = sheet.quiz.split(QLatin1Char('\n'));
        const int pairs = count / 2;
        for (int i = 0; i < pairs; ++i) {
            const QString line = lines.at(i * 4);
            QVERIFY2(line.startsWith(QStringLiteral("%1) ").arg(2 * i + 1)), qPrintable(line));
            // Index 40 is column 41; taking three characters compares "2) " or, for two digits,
            // "10)".
            QCOMPARE(line.mid(40, 3), QStringLiteral("%1) ").arg(2 * i + 2).left(3));
            for (int k = 1; k < 4; ++k)
                QCOMPARE(lines.at(i * 4 + k), QString());
        }
        if (count % 2 == 1) {
            // The last problem alone, padded, nothing after it.
            QCOMPARE(lines.size(), pairs * 4 + 1);
            // A lone last problem is padded with spaces to exactly 40 characters.
            QCOMPARE(lines.last().size(), 40);
            QVERIFY(lines.last().startsWith(QStringLiteral("%1) ").arg(count)));
        } else {
            QVERIFY(sheet.quiz.endsWith(QStringLiteral("\n\n\n\n")));
        }
        // One answer a line, "n)   y = ...".
        const QStringList answers = sheet.answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(answers.size(), count);
        for (int n = 1; n <= count; ++n)
            QVERIFY2(answers.at(n - 1).startsWith(QStringLiteral("%1)   y = ").arg(n)),
                     qPrintable(answers.at(n - 1)));
        // Each simplified answer ends with a space before its line feed, as in the strings of
        // simplifiedAnswers_data.
        QVERIFY(sheet.answer.endsWith(QStringLiteral(" \n")));

        // Problems in Courier New 12 bold, answers in Times New Roman 12 bold.
        const CharAttributes problem = sheet.quizDocument->attributesAt(sheet.quizStart + 1);
        QVERIFY(WorksheetDocument::sameFontName(problem.fontName, QStringLiteral("Courier New")));
        QCOMPARE(problem.fontSize, 12.0);
        QVERIFY(problem.bold);
        // Searched in the full answer text, since attributesAt takes positions in the whole
        // document.
        const int answerStart = int(sheet.answerDocument->text().indexOf(QStringLiteral("1)   y")));
        const CharAttributes answer = sheet.answerDocument->attributesAt(answerStart + 1);
        QVERIFY(WorksheetDocument::sameFontName(answer.fontName, QStringLiteral("Times New Roman")));
        QVERIFY(answer.bold);
    }
}

// A problem of 40 characters or more with its number is followed directly by the next one.
void FunctionWorksheetsTest::simplifyingLongProblemIsNotPadded()
{
    // Values from 500 to 999 with all skills give problems long enough that some reach 40
    // characters with their number; sawLong asserts that at least one does.
    ActivitySettings settings =
        sheetSettings(ActivityType::SimplifyingFunctions, 200, QStringLiteral("AMD"), 500, 999);
    const Sheet sheet = makeSheet(settings, 17);
    QVERIFY(sheet.result.ok);
    // The same functions again, straight from the generator with the same draws.
    DefaultRandomSource random;
    random.setSeed(17);
    random.reseed();
    QStringList items;
    for (int n = 1; n <= 200; ++n) {
        const std::optional<GeneratedFunction> made =
            generateLinearFunction(random, settings, rulesOf(settings));
        QVERIFY(made);
        items << QStringLiteral("%1) ").arg(n) + made->problemText;
    }
    bool sawLong = false;
    // Dropping empty parts leaves one line per pair, 100 for 200 problems.
    const QStringList lines = sheet.quiz.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 100);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &first = items.at(2 * i);
        sawLong = sawLong || first.size() > 40;
        // The first item is padded to 40 characters only when shorter: 34 characters get 6 spaces,
        // 45 get none and the second item follows directly.
        QCOMPARE(lines.at(i), first + QString(std::max(0, 40 - int(first.size())), QLatin1Char(' ')) +
                                  items.at(2 * i + 1));
    }
    QVERIFY(sawLong);
}

void FunctionWorksheetsTest::slopeLayout_data()
{
    // The letters s, x and y switch on slope, x-intercept and y-intercept.
    QTest::addColumn<QString>("exercises"); // s, x, y
    QTest::addColumn<int>("count");
    QTest::newRow("all three, odd count") << "sxy" << 3;
    QTest::newRow("all three, even count") << "sxy" << 2;
    QTest::newRow("only y-intercept") << "y" << 3;
    QTest::newRow("slope and x-intercept") << "sx" << 1;
}

void FunctionWorksheetsTest::slopeLayout()
{
    QFETCH(QString, exercises);
    QFETCH(int, count);
    ActivitySettings settings = sheetSettings(ActivityType::SlopeAndIntercepts, count);
    settings.findSlope = exercises.contains(QLatin1Char('s'));
    settings.findXIntercept = exercises.contains(QLatin1Char('x'));
    settings.findYIntercept = exercises.contains(QLatin1Char('y'));
    const Sheet sheet = makeSheet(settings, 21);
    QVERIFY(sheet.result.ok);

    // Each label is 14 characters, so 14 + 36 places the second label at column 51, under the
    // second problem after the 50-character padding.
    const QString gap(36, QLatin1Char(' '));
    QString pairLabels;
    QString singleLabels;
    // The first label enabled starts its line without a line feed only when it is the slope; later
    // labels begin with one.
    if (settings.findSlope) {
        pairLabels += QStringLiteral("        Slope:") + gap + QStringLiteral("        Slope:");
        singleLabels += QStringLiteral("        Slope:");
    }
    if (settings.findXIntercept) {
        pairLabels += QStringLiteral("\n  X-Intercept:") + gap + QStringLiteral("  X-Intercept:");
        singleLabels += QStringLiteral("\n  X-Intercept:");
    }
    if (settings.findYIntercept) {
        pairLabels += QStringLiteral("\n  Y-Intercept:") + gap + QStringLiteral("  Y-Intercept:");
        // In the lone-problem block, only the Y-intercept label is followed by a line feed.
        singleLabels += QStringLiteral("\n  Y-Intercept:\n");
    }
    // Rebuild the expected worksheet from its problems.
    const QStringList problems = problemsOf(sheet.quiz);
    QCOMPARE(problems.size(), count);
    QString expected;
    for (int n = 1; n <= count; ++n) {
        const QString item = QStringLiteral("%1) ").arg(n) + problems.at(n - 1);
        expected += item;
        // Odd problems are padded to 50 characters; each even one closes the pair with two line
        // feeds, the paired labels and three line feeds. For count 3 the lone third problem is
        // padded too, then two line feeds and the single labels.
        if (n % 2 == 1)
            expected += QString(std::max(0, 50 - int(item.size())), QLatin1Char(' '));
        else
            expected += QStringLiteral("\n\n") + pairLabels + QStringLiteral("\n\n\n");
    }
    if (count % 2 == 1)
        expected += QStringLiteral("\n\n") + singleLabels;
    QCOMPARE(sheet.quiz, expected);

    // Each answer block names the chosen values, with the solved values of its problem.
    QString expectedAnswers;
    for (int n = 1; n <= count; ++n) {
        const auto line = FunctionCheck::problemLine(problems.at(n - 1));
        QVERIFY(line);
        // Only the p member of each parsed value is used here.
        const qint64 slope = line->slope.p;
        const qint64 intercept = line->intercept.p;
        // The intercept must divide evenly by a nonzero slope so the x-intercept is a whole
        // number: y = 4x - 4 gives -(-4) / 4 = 1.
        QVERIFY(slope != 0 && intercept % slope == 0);
        expectedAnswers += QStringLiteral("%1)   ").arg(n);
        if (settings.findSlope)
            expectedAnswers += QStringLiteral("Slope:   %1\n").arg(slope);
        if (settings.findXIntercept)
            expectedAnswers += QStringLiteral("      X-Intercept:   %1\n").arg(-intercept / slope);
        if (settings.findYIntercept)
            expectedAnswers += QStringLiteral("      Y-Intercept:   %1\n").arg(intercept);
        // Each answer block ends with an empty line.
        expectedAnswers += QLatin1Char('\n');
    }
    QCOMPARE(sheet.answer, expectedAnswers);
}

void FunctionWorksheetsTest::slopeLabelsAreUnderlinedItalic()
{
    const Sheet sheet = makeSheet(sheetSettings(ActivityType::SlopeAndIntercepts, 2), 8);
    QVERIFY(sheet.result.ok);
    const QString text = sheet.quizDocument->text();
    // Searching from quizStart skips the common top of the sheet.
    const int slope = int(text.indexOf(QStringLiteral("Slope:"), sheet.quizStart));
    QVERIFY(slope > 0);
    const CharAttributes label = sheet.quizDocument->attributesAt(slope + 1);
    QVERIFY(label.underline && label.italic && !label.bold);
    QVERIFY(WorksheetDocument::sameFontName(label.fontName, QStringLiteral("Courier New")));
    QCOMPARE(label.fontSize, 10.0);
    // slope - 1 is the last space of the indent before "Slope:", which is italic but not
    // underlined.
    const CharAttributes indent = sheet.quizDocument->attributesAt(slope - 1);
    QVERIFY(!indent.underline && indent.italic);
    const CharAttributes problem = sheet.quizDocument->attributesAt(sheet.quizStart + 1);
    QVERIFY(problem.bold && !problem.italic && !problem.underline);
    QCOMPARE(problem.fontSize, 10.0);
}

void FunctionWorksheetsTest::wholeSheetsReadBack_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    // Each of the two activity codes gets three rows of skills and ranges, named after its command
    // name.
    for (int code : {7, 11}) {
        const char *name = findActivity(ActivityCode(code))->commandName;
        QTest::addRow("%s all skills 2..25", name) << code << "AMD" << 2 << 25;
        QTest::addRow("%s all skills 500..999", name) << code << "AMD" << 500 << 999;
        QTest::addRow("%s multiply only 10..20", name) << code << "M" << 10 << 20;
    }
}

// Every problem on a sheet, read back from the worksheet text, matches its answer.
void FunctionWorksheetsTest::wholeSheetsReadBack()
{
    QFETCH(int, code);
    QFETCH(QString, skills);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    // Twenty problems with seed 99; every problem's answer is checked against the problem as
    // parsed from the quiz.
    const Sheet sheet = makeSheet(sheetSettings(ActivityCode(code), 20, skills, minValue, maxValue), 99);
    QVERIFY(sheet.result.ok);
    const QStringList problems = problemsOf(sheet.quiz);
    QCOMPARE(problems.size(), 20);
    // Empty lines are dropped, so simplifying answers are one line each and each slope block is
    // three lines.
    const QStringList answerLines = sheet.answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int n = 1; n <= 20; ++n) {
        const auto line = FunctionCheck::problemLine(problems.at(n - 1));
        QVERIFY2(line, qPrintable(problems.at(n - 1)));
        if (code == ActivityType::SimplifyingFunctions) {
            // The answer is the text after "n)   ".
            const QString answer = answerLines.at(n - 1).section(QStringLiteral(")   "), 1);
            const auto answerLine = FunctionCheck::answerLine(answer);
            QVERIFY2(answerLine, qPrintable(answer));
            QVERIFY2(answerLine->slope == line->slope && answerLine->intercept == line->intercept,
                     qPrintable(problems.at(n - 1) + QStringLiteral(" -> ") + answer));
        } else {
            QCOMPARE(answerLines.at(3 * (n - 1)),
                     QStringLiteral("%1)   Slope:   %2").arg(n).arg(line->slope.p));
        }
    }
}

void FunctionWorksheetsTest::infeasibleSettingsAreRefused_data()
{
    // With 18 multiply-only problems from 10 upward, the maximum decides whether enough functions
    // exist.
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<bool>("refused");
    QTest::newRow("10..18") << 18.0 << true;
    QTest::newRow("10..20") << 20.0 << false;
}

void FunctionWorksheetsTest::infeasibleSettingsAreRefused()
{
    QFETCH(double, maxValue);
    QFETCH(bool, refused);
    const Sheet sheet = makeSheet(
        sheetSettings(ActivityType::SimplifyingFunctions, 18, QStringLiteral("M"), 10, maxValue), 1);
    QCOMPARE(!sheet.result.ok, refused);
    if (refused) {
        // A refused sheet carries the no-acceptable-function message and sends the wizard back to
        // the page for choosing how many.
        QCOMPARE(sheet.result.message, QString::fromUtf8(LinearFunctions::Text::noAcceptableFunction));
        QVERIFY(sheet.result.backToPage && *sheet.result.backToPage == WizardPage::ChooseHowMany);
        QCOMPARE(sheet.quiz, QString());
        QCOMPARE(sheet.answer, QString());
    } else {
        // Only 10 divides a different value of 10..20: every problem is 20x against 10y.
        const QStringList problems = problemsOf(sheet.quiz);
        QCOMPARE(problems.size(), 18);
        for (const QString &problem : problems)
            QVERIFY2(QRegularExpression(QStringLiteral("^-?20x = -?10y $")).match(problem).hasMatch(),
                     qPrintable(problem));
    }
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(FunctionWorksheetsTest)
#include "tst_functionworksheets.moc"
