/*
 * Tests the practice sheet and the fill-in quiz end to end through the generation pipeline.
 * Scripted random draws force equations whose numbered item text has a chosen length, and
 * `Fixture::run` feeds those draws to `Generation::run` and returns the worksheet below its
 * directions. Layout tests then compare that body against strings built from placeholders. Other
 * tests check the answer key, the fonts, an empty problem list, seed repeatability, the tab
 * columns of a worked key, and how large-print copies re-flow onto the printed page.
 */
#include "equationsactivities.h"
#include "generation.h"
#include "generatortestsupport.h"
#include "makeequation.h"
#include "practicesheet.h"
#include "printedpage.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"
#include "workedblock.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

using Draws = std::vector<double>;

// Maximum value for the long-equation settings; `drawsFor` also scales its draws by it, so the two
// must stay equal.
constexpr int bigMax = 999;

// The settings of every layout test but one: long equations are possible only with all skills,
// both sides and a high maximum.
void useLongEquationSettings(ActivitySettings &settings)
{
    settings.maxValue = bigMax;
    settings.skills.addSubtract = true;
    settings.skills.multiplyDivide = true;
    settings.skills.distributive = true;
    settings.variablesBothSides = true;
}

// The draws of one equation m(Ax + b) = Cx + K under those settings (see tst_makeequation for
// the order of the draws).
Draws drawsFor(int x, int a, int b, int c, int m)
{
    // The fixed 0.25 and 0.75 draws and the formulas follow the draw order in tst_makeequation.
    // The c draw divides by a - 1, so a must be at least 2, as every a tried in `problemOfLength`
    // is. The m draw is scaled by half the maximum.
    const double M = bigMax;
    return {0.25, (M - x - 0.5) / (2 * M), (a - 1.5) / M,      0.25, 0.75, (b - 0.5) / M,
            0.75, (c - 0.5) / (a - 1),     (m - 1.5) / (M / 2)};
}

// Uses fresh settings and its own scripted source, so the text depends only on the draws. The same
// draws give the same text when replayed later through the fixture.
QString textOf(const Draws &draws)
{
    ActivitySettings settings;
    useLongEquationSettings(settings);
    ScriptedRandomSource random(draws);
    return MakeEquation(random, settings).problemText;
}

// One scripted equation together with the texts the sheet and the key are expected to show for it.
struct Problem
{
    Draws draws;
    QString item;     // "3) ..." as the worksheet shows it
    QString solution; // as the answer key shows it
};

// An equation whose item text for problem `number` is exactly `length` characters long.
Problem problemOfLength(int number, int length)
{
    // The prefix counts toward the length: problem 3 adds the three characters "3) ", and problem
    // 11 adds four.
    const QString prefix = QString::number(number) + QStringLiteral(") ");
    // Tries a fixed grid of at most 768 combinations in order and returns the first whose item has
    // the wanted length. When a is 2, both c values are 1, so some candidates repeat. The key's
    // solution is x itself.
    for (const int m : {2, 9, 99, 500})
        for (const int a : {2, 9, 99, 999})
            for (const int c : {1, a - 1})
                for (const int x : {1, -1, 9, -9, 99, -99, 998, -999})
                    for (const int b : {1, 99, 999}) {
                        const Draws draws = drawsFor(x, a, b, c, m);
                        const QString item = prefix + textOf(draws);
                        if (item.size() == length)
                            return {draws, item, QString::number(x)};
                    }
    // `qFatal` aborts the test run, so the return below only satisfies the compiler.
    qFatal("no equation of length %d", length);
    return {};
}

struct Fixture : GeneratorFixture
{
    // Starts with no draws; `run` replaces it before building the context.
    ScriptedRandomSource random{{}};

    // Runs the whole pipeline for the activity over the given problems.
    QString run(ActivityCode code, const std::vector<Problem> &problems)
    {
        // Draws are concatenated in problem order, so the generator meets problem 1's draws first.
        Draws draws;
        for (const Problem &p : problems)
            draws.insert(draws.end(), p.draws.begin(), p.draws.end());
        // Assigned before `context(random)` is taken, so the pipeline reads these draws and not
        // the empty initial ones.
        random = ScriptedRandomSource(draws);
        settings.activityType = code;
        settings.heading = QStringLiteral("H");
        settings.problemCount = int(problems.size());
        GenerationContext context = this->context(random);
        const GenerationResult result = Generation::run(context);
        if (!result.ok)
            qFatal("generation failed: %s", qPrintable(result.message));
        // Stops the test if the source reports exhaustion or the generator used fewer values than
        // were scripted. Every scripted draw must belong to exactly one problem.
        if (random.exhausted() || random.consumed() != draws.size())
            qFatal("the generator drew %zu of %zu values", random.consumed(), draws.size());
        return body(quiz.text());
    }

    // The worksheet below its directions.
    static QString body(const QString &text)
    {
        // The directions end at the first run of three line feeds. If there is none, `indexOf`
        // gives -1 and the body would start at the third character.
        const int start = text.indexOf(QStringLiteral("\n\n\n"));
        return text.mid(start + 3);
    }

    QString answerBody() const
    {
        // The key's top carries the heading "H" that `run` sets. A missing top returns a marker
        // string so that the comparison fails visibly.
        const QString top = QStringLiteral("  H  \n--  ANSWER KEY  --\n\n");
        const QString text = answer.text();
        return text.startsWith(top) ? text.mid(top.size()) : QStringLiteral("<no answer-key top>");
    }
};

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A solve area is seven lines, each holding 35 spaces and a bar, then a line of 70 underscores.
const QString solveArea = QString(QStringLiteral("\n") + spaces(35) + QStringLiteral("|")).repeated(7) +
                          QStringLiteral("\n") + QString(70, QLatin1Char('_')) + QStringLiteral("\n");

} // namespace

class PracticeSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void practiceLayout_data();
    void practiceLayout();
    void fillInLayout_data();
    void fillInLayout();
    void trailingSpaceCountsInPadding();
    void answerKeyListsEverySolution();
    void stylesOfProblemsAndAnswers();
    void noProblems();
    void seededSheetsRepeat();
    void workedBlocksStandInTheirColumns();
    void largePrintRowsFitThePage_data();
    void largePrintRowsFitThePage();
};

void PracticeSheetTest::initTestCase()
{
    // Generators must be registered before `hasGenerator` can find them.
    registerEquationsActivities();
    QVERIFY(Generation::hasGenerator(ActivityType::PracticeSheet));
    QVERIFY(Generation::hasGenerator(ActivityType::FillInQuiz));
}

void PracticeSheetTest::practiceLayout_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("layout"); // L<n> stands for item n; the rest is literal

    // An odd item is padded to 40 characters (25 + 15, 39 + 1), and an item of 40 or more gets no
    // spaces. An even item is followed by five line feeds, unless it ends the sheet, when it is
    // padded to 40 instead (30 + 10).
    QTest::newRow("one problem is padded, no line feeds") << QList<int>{25} << "L1" + spaces(15);
    QTest::newRow("pair: odd padded to 40, even ends the sheet padded")
        << QList<int>{25, 30} << "L1" + spaces(15) + "L2" + spaces(10);
    QTest::newRow("three: pair, five line feeds, last odd padded")
        << QList<int>{39, 21, 22} << "L1" + spaces(1) + "L2" + "\n\n\n\n\n" + "L3" + spaces(18);
    QTest::newRow("item of exactly 40 gets no spaces") << QList<int>{40, 21, 40} << "L1L2\n\n\n\n\nL3";
    QTest::newRow("item over 40 pushes its partner right") << QList<int>{41, 41, 41} << "L1L2\n\n\n\n\nL3";
    QTest::newRow("four: the last even problem is padded, not followed by line feeds")
        << QList<int>{30, 30, 30, 30}
        << "L1" + spaces(10) + "L2\n\n\n\n\nL3" + spaces(10) + "L4" + spaces(10);
}

void PracticeSheetTest::practiceLayout()
{
    QFETCH(QList<int>, lengths);
    QFETCH(QString, layout);
    std::vector<Problem> problems;
    for (int i = 0; i < lengths.size(); ++i)
        problems.push_back(problemOfLength(i + 1, lengths[i]));
    QString expected = layout;
    // Replaces from the highest index down, so that "L1" never matches the start of "L10" or
    // higher.
    for (int i = int(problems.size()); i >= 1; --i)
        expected.replace(QStringLiteral("L%1").arg(i), problems[i - 1].item);

    Fixture f;
    useLongEquationSettings(f.settings);
    QCOMPARE(f.run(ActivityType::PracticeSheet, problems), expected);
}

void PracticeSheetTest::fillInLayout_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QString>("layout"); // S stands for the solve area under a pair

    // An odd item is padded to 35 characters and then gets a bar (25 + 10, 34 + 1), so the bar
    // sits in column 36. An even item is followed directly by the solve area.
    QTest::newRow("one problem: bar, no solve area") << QList<int>{25} << "L1" + spaces(10) + "|";
    QTest::newRow("pair: bar in column 36, solve area, rule")
        << QList<int>{34, 30} << "L1" + spaces(1) + "|L2S";
    QTest::newRow("three: the last odd problem has no solve area")
        << QList<int>{25, 25, 25} << "L1" + spaces(10) + "|L2S" + "L3" + spaces(10) + "|";
    QTest::newRow("item of exactly 35 is followed directly by the bar") << QList<int>{35, 30} << "L1|L2S";
    QTest::newRow("longer item pushes the bar out of line") << QList<int>{41, 40} << "L1|L2S";
    QTest::newRow("four: two blocks")
        << QList<int>{22, 23, 24, 25} << "L1" + spaces(13) + "|L2SL3" + spaces(11) + "|L4S";
}

void PracticeSheetTest::fillInLayout()
{
    QFETCH(QList<int>, lengths);
    QFETCH(QString, layout);
    std::vector<Problem> problems;
    for (int i = 0; i < lengths.size(); ++i)
        problems.push_back(problemOfLength(i + 1, lengths[i]));
    QString expected = layout;
    // Solve areas go in before the items, so any capital S inside an item's text is left alone.
    expected.replace(QLatin1Char('S'), solveArea);
    for (int i = int(problems.size()); i >= 1; --i)
        expected.replace(QStringLiteral("L%1").arg(i), problems[i - 1].item);

    Fixture f;
    useLongEquationSettings(f.settings);
    QCOMPARE(f.run(ActivityType::FillInQuiz, problems), expected);
}

// "12 - 5x = 102 " ends in a space, which counts as one of the item's characters.
void PracticeSheetTest::trailingSpaceCountsInPadding()
{
    // Eight draws for settings with a maximum of 20 and only adding and subtracting. The item is
    // 17 characters, trailing space included, which leaves 23 spaces of padding to 40 and 18 to
    // 35.
    const Draws draws{0.75, (20 + 18 - 0.5) / 40, (5 - 1.5) / 20, 0.75,
                      0.25, (12 - 0.5) / 20,      0.25,           1.0 / 12};
    const QString item = QStringLiteral("1) 12 - 5x = 102 ");
    for (const ActivityCode code : {ActivityType::PracticeSheet, ActivityType::FillInQuiz}) {
        Fixture f;
        f.settings.maxValue = 20;
        f.settings.skills.addSubtract = true;
        f.settings.variablesBothSides = true;
        // The solution is carried for completeness; only the worksheet body is compared here.
        const QString body = f.run(code, {Problem{draws, item, QStringLiteral("-18")}});
        if (code == ActivityType::PracticeSheet)
            QCOMPARE(body, item + spaces(40 - 17));
        else
            QCOMPARE(body, item + spaces(35 - 17) + "|");
    }
}

void PracticeSheetTest::answerKeyListsEverySolution()
{
    for (const ActivityCode code : {ActivityType::PracticeSheet, ActivityType::FillInQuiz}) {
        std::vector<Problem> problems;
        QString expected;
        // Eleven problems with lengths 26 to 36 bring in two-digit numbering. Each key line is the
        // number, a parenthesis, three spaces and x.
        for (int i = 1; i <= 11; ++i) {
            problems.push_back(problemOfLength(i, 25 + i));
            expected += QStringLiteral("%1)   %2\n").arg(i).arg(problems.back().solution);
        }
        Fixture f;
        useLongEquationSettings(f.settings);
        f.run(code, problems);
        QCOMPARE(f.answerBody(), expected);
    }
}

void PracticeSheetTest::stylesOfProblemsAndAnswers()
{
    for (const ActivityCode code : {ActivityType::PracticeSheet, ActivityType::FillInQuiz}) {
        Fixture f;
        useLongEquationSettings(f.settings);
        f.run(code, {problemOfLength(1, 30), problemOfLength(2, 30), problemOfLength(3, 30)});

        const QString quizText = f.quiz.text();
        // Only the first occurrence of each piece is checked; "3) " covers an odd problem outside
        // the first pair.
        for (const QString &piece :
             {QStringLiteral("1) "), QStringLiteral("3) "), QStringLiteral("|"), QStringLiteral("___")}) {
            const int at = quizText.indexOf(piece);
            if (at < 0)
                continue; // the practice sheet has no bars or rules
            const CharAttributes style = f.quiz.attributesAt(at);
            QVERIFY2(WorksheetDocument::sameFontName(style.fontName, QStringLiteral("Courier New")),
                     qPrintable(style.fontName));
            QCOMPARE(style.fontSize, 10.0);
            QVERIFY(style.bold);
            QCOMPARE(f.quiz.alignmentAt(at), ParagraphAlignment::Left);
        }

        // The second answer line is sampled for the key's style.
        const int answerAt = f.answer.text().indexOf(QStringLiteral("2)   "));
        const CharAttributes answerStyle = f.answer.attributesAt(answerAt);
        QVERIFY(WorksheetDocument::sameFontName(answerStyle.fontName, QStringLiteral("Times New Roman")));
        QCOMPARE(answerStyle.fontSize, 12.0);
        QVERIFY(answerStyle.bold);
        QVERIFY(!answerStyle.underline);
        QCOMPARE(f.answer.alignmentAt(answerAt), ParagraphAlignment::Left);

        // The pipeline's finish: both carets back at the start.
        QCOMPARE(f.quiz.caretPosition(), 0);
        QCOMPARE(f.answer.caretPosition(), 0);
    }
}

void PracticeSheetTest::noProblems()
{
    for (const ActivityCode code : {ActivityType::PracticeSheet, ActivityType::FillInQuiz}) {
        Fixture f;
        useLongEquationSettings(f.settings);
        // With no problems, both the worksheet body and the key below its top are empty.
        QCOMPARE(f.run(code, {}), QString());
        QCOMPARE(f.answerBody(), QString());
    }
}

void PracticeSheetTest::seededSheetsRepeat()
{
    // Each call builds its own settings, documents and seeded source, so two calls share nothing
    // but the seed. The same seed must repeat the text exactly, and different seeds must change
    // it.
    auto make = [](quint64 seed) {
        ActivitySettings settings;
        useLongEquationSettings(settings);
        settings.activityType = ActivityType::FillInQuiz;
        settings.problemCount = 9;
        DefaultRandomSource random;
        random.setSeed(seed);
        WorksheetDocument quiz;
        WorksheetDocument answer;
        ScriptedPrompts prompts;
        GenerationContext context{settings, random, quiz, answer, prompts};
        Generation::run(context);
        return quiz.text() + answer.text();
    };
    QCOMPARE(make(5), make(5));
    QVERIFY(make(5) != make(6));
}

// A worked key at the widest the wizard allows (values up to 999, all skills, both sides): each
// block's lines carry the two tab stops in the key's font, are kept on one page together, and a
// blank line follows; every number fits before the equations' column, every equation before the
// reasons', and every reason on the narrower of the two papers' key pages (Letter on its side).
void PracticeSheetTest::workedBlocksStandInTheirColumns()
{
    // Reasons must fit the narrower of the two key pages, so the smaller text width is taken.
    const double lineWidth =
        std::min(PrintedPage::textWidthTwips(PrintedPage::answerKeyPage(PrintedPage::Paper::Letter)),
                 PrintedPage::textWidthTwips(PrintedPage::answerKeyPage(PrintedPage::Paper::A4)));
    constexpr double gap = 144; // a tenth of an inch between the columns at least
    double widestLabel = 0;
    double widestEquation = 0;
    double widestReasonEnd = 0;
    int blocks = 0;
    for (const ActivityCode code : {ActivityType::PracticeSheet, ActivityType::FillInQuiz}) {
        // Two sheet types, 25 seeds and 100 problems each; the count check below expects one
        // worked block per problem, 5000 in all.
        for (quint64 seed = 1; seed <= 25; ++seed) {
            GeneratorFixture f;
            f.settings.activityType = code;
            f.settings.maxValue = 999;
            f.settings.skills.addSubtract = f.settings.skills.multiplyDivide =
                f.settings.skills.distributive = true;
            f.settings.variablesBothSides = true;
            f.settings.problemCount = 100;
            f.settings.showSteps = true;
            DefaultRandomSource random;
            random.setSeed(seed);
            GenerationContext context = f.context(random);
            QVERIFY(Generation::run(context).ok);

            // `inBlock` tracks a run of tabbed lines. The first untabbed line after a run must be
            // empty.
            bool inBlock = false;
            for (QTextBlock block = f.answer.textDocument()->begin(); block.isValid(); block = block.next()) {
                const QString line = block.text();
                const int at = block.position();
                if (!line.contains(QLatin1Char('\t'))) {
                    if (inBlock)
                        QVERIFY2(line.isEmpty(), qPrintable(line)); // the blank line after a block
                    inBlock = false;
                    continue;
                }
                if (!inBlock)
                    ++blocks;
                inBlock = true;
                QCOMPARE(f.answer.tabStopsAt(at),
                         (QList<int>{WorkedBlock::equationStop, WorkedBlock::reasonStop}));
                // A line is the last of its block when the next block has no tab. After the
                // document's final block, `next()` is invalid and its text is empty, so that line
                // counts as last. Only the last line lacks keep-with-next.
                const bool last = !block.next().text().contains(QLatin1Char('\t'));
                QCOMPARE(f.answer.keepsWithNextAt(at), !last);
                const CharAttributes style = f.answer.attributesAt(at);
                QVERIFY(WorksheetDocument::sameFontName(style.fontName, QStringLiteral("Times New Roman")));
                QCOMPARE(style.fontSize, 12.0);
                QVERIFY(style.bold);

                // Column 0 is the problem number and column 1 the equation; a third column, the
                // reason, appears only on some lines.
                const QStringList columns = line.split(QLatin1Char('\t'));
                widestLabel = std::max(widestLabel, PrintedPage::textWidthTwips(columns.at(0), style));
                widestEquation = std::max(widestEquation, PrintedPage::textWidthTwips(columns.at(1), style));
                // A reason starts at the reason stop, so its end is that stop plus its measured
                // width.
                if (columns.size() > 2)
                    widestReasonEnd =
                        std::max(widestReasonEnd,
                                 WorkedBlock::reasonStop + PrintedPage::textWidthTwips(columns.at(2), style));
            }
        }
    }
    qInfo("%d blocks: widest number %.0f, equation %.0f twips; reasons end at %.0f of %.0f twips", blocks,
          widestLabel, widestEquation, widestReasonEnd, lineWidth);
    QVERIFY(blocks == 2 * 25 * 100);
    // Each column must end at least the gap before the next tab stop, and reasons must end within
    // the line width.
    QVERIFY(widestLabel + gap <= WorkedBlock::equationStop);
    QVERIFY(WorkedBlock::equationStop + widestEquation + gap <= WorkedBlock::reasonStop);
    QVERIFY(widestReasonEnd <= lineWidth);
}

void PracticeSheetTest::largePrintRowsFitThePage_data()
{
    QTest::addColumn<ActivityCode>("code");
    QTest::addColumn<bool>("steps");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("dyslexic");
    QTest::addColumn<PrintedPage::Paper>("paper");
    // Four sheets times two scales, two fonts and two papers give 32 rows.
    const struct
    {
        const char *name;
        ActivityCode code;
        bool steps;
    } sheets[] = {{"practice", ActivityType::PracticeSheet, false},
                  {"practice, worked key", ActivityType::PracticeSheet, true},
                  {"fill-in", ActivityType::FillInQuiz, false},
                  {"fill-in, worked key", ActivityType::FillInQuiz, true}};
    for (const auto &sheet : sheets) {
        for (const double scale : {1.5, 2.0}) {
            for (const bool dyslexic : {false, true}) {
                for (const PrintedPage::Paper paper : {PrintedPage::Paper::A4, PrintedPage::Paper::Letter}) {
                    QTest::addRow("%s, %gx%s, %s", sheet.name, scale, dyslexic ? ", dyslexia font" : "",
                                  qPrintable(PrintedPage::paperName(paper)))
                        << sheet.code << sheet.steps << scale << dyslexic << paper;
                }
            }
        }
    }
}

// A large-print copy of the longest equations re-flows its rows of two problems, its solve
// areas' rules and its worked key's reasons to the page: no row of columns, rule or tabbed line
// of the worksheet or of its key takes more than one printed line.
void PracticeSheetTest::largePrintRowsFitThePage()
{
    QFETCH(ActivityCode, code);
    QFETCH(bool, steps);
    QFETCH(double, scale);
    QFETCH(bool, dyslexic);
    QFETCH(PrintedPage::Paper, paper);
    // Matches text that has two non-space characters five or more spaces apart (padded columns), a
    // tab (worked key columns) or ten or more underscores (a rule). Only such blocks must fit on
    // one line.
    static const QRegularExpression columns(QStringLiteral("\\S {5,}\\S|\\t|_{10,}"));
    for (quint64 seed = 1; seed <= 5; ++seed) {
        GeneratorFixture f;
        f.settings.activityType = code;
        useLongEquationSettings(f.settings);
        f.settings.problemCount = 12;
        f.settings.showSteps = steps;
        f.settings.accommodations.printScale = scale;
        f.settings.accommodations.dyslexiaFont = dyslexic;
        f.paper = paper;
        DefaultRandomSource random;
        random.setSeed(seed);
        GenerationContext context = f.context(random);
        QVERIFY(Generation::run(context).ok);
        int rowsOfOne = 0;
        for (const WorksheetDocument *document : {&f.quiz, &f.answer}) {
            // The fitting runs on a clone, so the fixture's own documents stay as generated.
            std::unique_ptr<QTextDocument> copy(document->textDocument()->clone());
            PrintedPage::fitToPage(*copy, document->pageLayout());
            // Lays the whole document out: a block is laid out once something asks where it stands.
            copy->documentLayout()->documentSize();
            for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
                if (columns.match(block.text()).hasMatch())
                    QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
                // Counts quiz blocks that `problemsAt` reports as holding a single problem; with
                // 12 problems, 12 such rows are expected.
                if (document == &f.quiz && f.quiz.problemsAt(block.position()) == 1)
                    ++rowsOfOne;
            }
        }
        // Too narrow for two of these equations side by side, each has a row of its own.
        QCOMPARE(rowsOfOne, 12);
    }
}

// `QTEST_MAIN` supplies `main`, and the moc include is needed because the test class uses
// `Q_OBJECT`.
QTEST_MAIN(PracticeSheetTest)
#include "tst_practicesheet.moc"
