/*
 * Tests the function-table activity: the x values listed for each row count, the key's X/Y pairs
 * for an equation, the worksheet's numbered equations set above table pictures, and how many
 * tables stand in a row for each paper size and accommodation. It also runs the whole generation
 * pipeline. A Fixture sets the function-table settings and generates straight into its quiz and
 * answer documents. Its problems() replays the same seed through generateLinearFunction to learn
 * the texts the generator wrote, so the expected sheet and key can be built by hand. The checks
 * compare readable text, character attributes, and the pictures found by scanning document
 * positions.
 */
#include "accommodations.h"
#include "activitysettings.h"
#include "functioncheck.h"
#include "functionrecords.h"
#include "functiontabledrawing.h"
#include "functiontablerules.h"
#include "functiontablesheet.h"
#include "generation.h"
#include "generatortestsupport.h"
#include "graphingactivities.h"
#include "linearfunction.h"
#include "prompts.h"
#include "randomsource.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QtTest>

// Registers PrintedPage::Paper so data columns can carry it.
Q_DECLARE_METATYPE(PrintedPage::Paper)

namespace {

struct Fixture : GeneratorFixture
{

    // Sets function tables with values 2 to 25 and all three skills; the problem count, table rows
    // and whether x values show come from the arguments.
    Fixture(int problems, int rows = 5, bool provideXValues = true)
    {
        settings.activityType = ActivityType::FunctionTables;
        settings.minValue = 2;
        settings.maxValue = 25;
        settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
        settings.problemCount = problems;
        settings.tableRows = qint16(rows);
        settings.provideXValues = provideXValues;
    }

    // Sets the quiz's page layout to the working page for the accommodations, then calls the
    // function-table generator directly rather than Generation::run.
    GenerationResult generate(RandomSource &random)
    {
        GenerationContext context = this->context(random);
        // An accommodated copy is laid out on the smaller page its print is enlarged from.
        quiz.setPageLayout(Accommodation::workingPage(quiz.pageLayout(), settings.accommodations));
        return FunctionTablesWorksheet::generateFunctionTables(context);
    }

    // The problems and answers a generation with `seed` writes: the generator's draws
    // replayed, one function per problem.
    QList<std::pair<QString, QString>> problems(quint64 seed, int count)
    {
        DefaultRandomSource random;
        random.setSeed(seed);
        QList<std::pair<QString, QString>> written;
        for (int n = 0; n < count; ++n) {
            // Each draw uses the same settings and rules the generator gets. One failed draw
            // returns an empty list, which callers catch by comparing sizes with the count.
            const std::optional<GeneratedFunction> made =
                generateLinearFunction(random, settings, rulesOf(settings));
            if (!made)
                return {};
            written << std::make_pair(made->problemText, made->answerText);
        }
        return written;
    }
};

// Gives n spaces, or none for a negative n, so an item longer than its column gets no padding.
QString spaces(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

// Scans every position of the document and keeps, in order, those that hold a picture.
QList<int> picturePositions(const WorksheetDocument &document)
{
    QList<int> positions;
    for (int p = 0; p < document.length(); ++p) {
        if (document.isPictureAt(p))
            positions << p;
    }
    return positions;
}

// True when any pixel is strongly blue: blue above 200 with red and green below 100.
// tablesWithoutXValues expects such pixels only in a table that shows its x values.
bool hasBlue(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 100 && c.green() < 100)
                return true;
        }
    }
    return false;
}

} // namespace

class FunctionTablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xValues_data();
    void xValues();
    void answers_data();
    void answers();
    void layout_data();
    void layout();
    void rowsFollowThePage_data();
    void rowsFollowThePage();
    void answersMatchTheEquations();
    void tablesWithoutXValues();
    void pipeline();
};

void FunctionTablesTest::xValues_data()
{
    // Expected x values are centred on 0, with an even count taking its extra value on the
    // positive side; 2 rows take only the ends, -2 and 2.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("2 rows: the ends") << 2 << QList<int>{-2, 2};
    QTest::newRow("3") << 3 << QList<int>{-1, 0, 1};
    QTest::newRow("4") << 4 << QList<int>{-1, 0, 1, 2};
    QTest::newRow("5") << 5 << QList<int>{-2, -1, 0, 1, 2};
    QTest::newRow("6") << 6 << QList<int>{-2, -1, 0, 1, 2, 3};
    QTest::newRow("7") << 7 << QList<int>{-3, -2, -1, 0, 1, 2, 3};
}

void FunctionTablesTest::xValues()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, values);
    QCOMPARE(FunctionTables::xValues(rows), values);
}

void FunctionTablesTest::answers_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("answer");
    // Every "X= x, Y= y" pair is followed by the bar, the last one too. For example, 3x - 6 = 3y
    // is y = x - 2, so x = -2 gives Y= -4.
    const QString bar = QStringLiteral("    |    ");
    QTest::newRow("3x - 6 = 3y, 5 rows") << "3x - 6 = 3y" << 5
                                         << "X= -2, Y= -4" + bar + "X= -1, Y= -3" + bar + "X= 0, Y= -2" +
                                                bar + "X= 1, Y= -1" + bar + "X= 2, Y= 0" + bar;
    QTest::newRow("5 - x = y, a negative slope") << "5 - x = y" << 5
                                                 << "X= -2, Y= 7" + bar + "X= -1, Y= 6" + bar + "X= 0, Y= 5" +
                                                        bar + "X= 1, Y= 4" + bar + "X= 2, Y= 3" + bar;
    QTest::newRow("2 rows list only -2 and 2")
        << "3x - 6 = 3y" << 2 << "X= -2, Y= -4" + bar + "X= 2, Y= 0" + bar;
    QTest::newRow("7 rows, y on the left")
        << "y - 2x = 1" << 7
        << "X= -3, Y= -5" + bar + "X= -2, Y= -3" + bar + "X= -1, Y= -1" + bar + "X= 0, Y= 1" + bar +
               "X= 1, Y= 3" + bar + "X= 2, Y= 5" + bar + "X= 3, Y= 7" + bar;
}

void FunctionTablesTest::answers()
{
    QFETCH(QString, equation);
    QFETCH(int, rows);
    QFETCH(QString, answer);
    // The text is read into a function, which must print back as the same text, so the row's
    // equation stands exactly for that function.
    const LinearFunction function = recordFromText(equation);
    QCOMPARE(linearFunctionText(function).trimmed(), equation);
    ActivitySettings settings;
    settings.activityType = ActivityType::FunctionTables;
    settings.tableRows = qint16(rows);
    // The key lists the X values whether or not the tables show them.
    for (const bool provided : {true, false}) {
        settings.provideXValues = provided;
        QCOMPARE(FunctionTables::writeFunctionTableAnswers(function, settings), answer);
    }
    // The function tables' rules hand the writer to the generator.
    QVERIFY(LinearFunctions::functionTableRules.answerWriter == &FunctionTables::writeFunctionTableAnswers);
}

void FunctionTablesTest::layout_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("rows");
    QTest::addColumn<PrintedPage::Paper>("paper");
    // The spaces between the tables of a row: the described 40 on Letter's 7 inches of text; on
    // A4's 6.77, 38 keep the third table beside the first two.
    QTest::addColumn<int>("gapSpaces");
    const auto letter = PrintedPage::Paper::Letter;
    QTest::newRow("1 table") << 1 << 5 << letter << 40;
    QTest::newRow("2 tables") << 2 << 2 << letter << 40;
    QTest::newRow("3 tables: a full row") << 3 << 7 << letter << 40;
    QTest::newRow("4 tables: a row and one") << 4 << 5 << letter << 40;
    QTest::newRow("5 tables: a row and two") << 5 << 3 << letter << 40;
    QTest::newRow("6 tables: two full rows") << 6 << 4 << letter << 40;
    QTest::newRow("5 tables on A4") << 5 << 7 << PrintedPage::Paper::A4 << 38;
}

void FunctionTablesTest::layout()
{
    QFETCH(int, problems);
    QFETCH(int, rows);
    QFETCH(PrintedPage::Paper, paper);
    QFETCH(int, gapSpaces);
    Fixture f(problems, rows);
    f.paper = paper;
    // Each row gets its own seed, 60 plus its problem count, which problems() replays.
    const quint64 seed = 60 + problems;
    DefaultRandomSource random;
    random.setSeed(seed);
    QVERIFY(f.generate(random).ok);

    const auto written = f.problems(seed, problems);
    QCOMPARE(written.size(), problems);
    const QString gap = spaces(gapSpaces);
    QString sheet;
    QString key;
    // Problems go three to a row. The first two items are padded to 46 characters, and the third
    // closes the row with three [table] marks joined by the gap and two blank lines. For example,
    // "1)   3x - 6 = 3y" is 16 characters and gets 30 spaces.
    for (int n = 1; n <= problems; ++n) {
        const QString item = QStringLiteral("%1)   ").arg(n) + written[n - 1].first;
        sheet += item;
        if (n % 3 != 0)
            sheet += spaces(46 - int(item.size()));
        else
            sheet += "\n     [table]" + gap + "[table]" + gap + "[table]\n\n\n";
        // Each key item is its number and answer followed by a blank line, and each answer lists
        // one X for every table row.
        key += QStringLiteral("%1)   ").arg(n) + written[n - 1].second + "\n\n";
        QCOMPARE(written[n - 1].second.count(QStringLiteral("X= ")), rows);
    }
    // A short last row still gets its marks, one for a remainder of 1 and two for 2, with no blank
    // lines after.
    if (problems % 3 == 1)
        sheet += "\n     [table]";
    if (problems % 3 == 2)
        sheet += "\n     [table]" + gap + "[table]";
    QCOMPARE(f.quiz.readableText(), sheet);
    QCOMPARE(f.answer.readableText(), key);

    // Problems in bold 12-point Times New Roman, answers bold 14; every table the same picture,
    // shown 1590 twips wide and as high as its rows.
    const CharAttributes problem = f.quiz.attributesAt(0);
    QVERIFY(problem.bold);
    QCOMPARE(problem.fontSize, 12.0);
    QVERIFY(WorksheetDocument::sameFontName(problem.fontName, QStringLiteral("Times New Roman")));
    const CharAttributes answer = f.answer.attributesAt(0);
    QVERIFY(answer.bold);
    QCOMPARE(answer.fontSize, 14.0);
    const QList<int> pictures = picturePositions(f.quiz);
    QCOMPARE(pictures.size(), problems);
    // Every table is shown 1590 twips wide and as tall as its rows, and every picture equals the
    // first; the key holds no pictures.
    for (const int p : pictures) {
        QCOMPARE(f.quiz.pictureShownTwipsAt(p), QSizeF(1590, FunctionTablePicture::heightTwips(rows)));
        QCOMPARE(f.quiz.pictureAt(p), f.quiz.pictureAt(pictures.first()));
    }
    QVERIFY(picturePositions(f.answer).isEmpty());
}

void FunctionTablesTest::rowsFollowThePage_data()
{
    // Each row gives a print scale, a count of problems per page (0 in most rows), a paper size,
    // and the expected number of tables in a row.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<PrintedPage::Paper>("paper");
    QTest::addColumn<int>("perRow");
    QTest::newRow("plain") << 1.0 << 0 << PrintedPage::Paper::Letter << 3;
    QTest::newRow("large print 2, letter") << 2.0 << 0 << PrintedPage::Paper::Letter << 2;
    QTest::newRow("large print 2, a4") << 2.0 << 0 << PrintedPage::Paper::A4 << 2;
    QTest::newRow("two a page") << 1.0 << 2 << PrintedPage::Paper::Letter << 2;
}

// Each row holds as many tables as the page's line does (and no more than a page's share of
// problems), its equations on one line above them, marked as that many problems; the problems
// are those of the plain sheet.
void FunctionTablesTest::rowsFollowThePage()
{
    QFETCH(double, scale);
    QFETCH(int, perPage);
    QFETCH(PrintedPage::Paper, paper);
    QFETCH(int, perRow);
    constexpr int problems = 7;
    Fixture f(problems, 7);
    // Short equations, which two stand over their tables at twice the size.
    f.settings.skills.multiplyDivide = f.settings.skills.distributive = false;
    f.paper = paper;
    f.settings.accommodations.printScale = scale;
    f.settings.accommodations.problemsPerPage = perPage;
    DefaultRandomSource random;
    random.setSeed(77);
    QVERIFY(f.generate(random).ok);
    const auto written = f.problems(77, problems);
    QCOMPARE(written.size(), problems);

    CharAttributes bold = WorksheetDocument::defaultAttributes();
    bold.fontName = QStringLiteral("Times New Roman");
    bold.bold = true;
    // The width of a text line on the quiz's page as laid out after the accommodations.
    const double line = PrintedPage::textWidthTwips(f.quiz.pageLayout());
    QList<int> equationRows;
    QList<int> tableRows;
    QStringList equations;
    // Counts "n)   " only at the start or after whitespace, so a number inside an equation does
    // not count as a label.
    static const QRegularExpression label(QStringLiteral("(?:^|\\s)(\\d+)\\)   "));
    // A paragraph with [table] marks is a table row, whose tables at 1590 twips each must fit the
    // line. A paragraph with labels is an equation row: it must be marked as that many problems,
    // and its bold text must fit the line.
    for (QTextBlock block = f.quiz.textDocument()->begin(); block.isValid(); block = block.next()) {
        const QString text = WorksheetDocument::readableText(block);
        const int tables = int(text.count(QStringLiteral("[table]")));
        if (tables > 0) {
            tableRows << tables;
            QVERIFY(tables * 1590 <= line);
            continue;
        }
        int labels = 0;
        for (auto it = label.globalMatch(text); it.hasNext(); it.next())
            ++labels;
        if (labels == 0)
            continue;
        equationRows << labels;
        QCOMPARE(f.quiz.problemsAt(block.position()), labels);
        QVERIFY2(PrintedPage::textWidthTwips(text, bold) <= line, qPrintable(text));
        equations << text.simplified();
    }
    // Rows are full rows of perRow and then the rest; for example, 7 problems at 2 a row give 2,
    // 2, 2 and 1.
    QList<int> rows;
    for (int left = problems; left > 0; left -= perRow)
        rows << std::min(perRow, left);
    QCOMPARE(equationRows, rows);
    QCOMPARE(tableRows, rows);
    QStringList plain;
    for (int n = 1; n <= problems; ++n)
        plain << QStringLiteral("%1) ").arg(n) + written[n - 1].first.simplified();
    // With whitespace simplified, the equations in reading order must be the plain sheet's
    // problems.
    QCOMPARE(equations.join(QLatin1Char(' ')), plain.join(QLatin1Char(' ')));
}

void FunctionTablesTest::answersMatchTheEquations()
{
    // Each key line checked against its worksheet equation, read independently of the
    // generator: Y = slope X + intercept for the listed X values, in order.
    Fixture f(12, 7);
    DefaultRandomSource random;
    random.setSeed(606);
    QVERIFY(f.generate(random).ok);
    const QString sheet = f.quiz.readableText();
    const QStringList keyLines = f.answer.readableText().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    QCOMPARE(keyLines.size(), 12);
    // Captures each equation up to the next "n)   ", a line end or the text's end, leaving
    // trailing spaces out.
    const QRegularExpression problem(QStringLiteral("(\\d+)\\)   (.*?) *(?=\\d+\\)   |\\n|$)"));
    QList<QString> equations;
    for (auto it = problem.globalMatch(sheet); it.hasNext();)
        equations << it.next().captured(2);
    QCOMPARE(equations.size(), 12);
    const QRegularExpression pair(QStringLiteral("X= (-?\\d+), Y= (-?\\d+)    \\|    "));
    for (int n = 0; n < 12; ++n) {
        const std::optional<FunctionCheck::Line> line = FunctionCheck::problemLine(equations[n]);
        // Only whole slopes and intercepts are expected here, so each Y is checked as slope times
        // X plus intercept in integers.
        QVERIFY2(line && line->slope.whole() && line->intercept.whole(), qPrintable(equations[n]));
        QList<int> xs;
        for (auto it = pair.globalMatch(keyLines[n]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qint64 x = m.captured(1).toLongLong();
            xs << int(x);
            QCOMPARE(m.captured(2).toLongLong(), line->slope.p * x + line->intercept.p);
        }
        // The X values, in order, must be those of 7 rows.
        QCOMPARE(xs, FunctionTables::xValues(7));
    }
}

void FunctionTablesTest::tablesWithoutXValues()
{
    // Empty X cells on the worksheet; the key still lists the X values.
    Fixture without(1, 5, false);
    Fixture with(1, 5, true);
    // Two sources with the same seed, so both fixtures draw the same functions and differ only in
    // provideXValues.
    DefaultRandomSource a;
    a.setSeed(9);
    DefaultRandomSource b;
    b.setSeed(9);
    QVERIFY(without.generate(a).ok);
    QVERIFY(with.generate(b).ok);
    QVERIFY(!hasBlue(without.quiz.pictureAt(picturePositions(without.quiz).first())));
    QVERIFY(hasBlue(with.quiz.pictureAt(picturePositions(with.quiz).first())));
    // The key is identical either way and lists all 5 X values.
    QCOMPARE(without.answer.readableText(), with.answer.readableText());
    QCOMPARE(without.answer.readableText().count(QStringLiteral("X= ")), 5);
}

void FunctionTablesTest::pipeline()
{
    // Registers the graphing activities and then, once with x values and once without, runs the
    // full Generation::run path on four tables. The sheet must contain the directions, the key
    // must open with the heading and the answer-key banner, and the caret must rest at 0.
    registerGraphingActivities();
    for (const bool provided : {true, false}) {
        Fixture f(4, 5, provided);
        f.settings.heading = QStringLiteral("Tables");
        DefaultRandomSource random;
        random.setSeed(5);
        GenerationContext context{f.settings, random, f.quiz, f.answer, f.prompts};
        QVERIFY(Generation::run(context).ok);
        QVERIFY(f.quiz.readableText().contains(Generation::directions(f.settings)));
        QCOMPARE(f.quiz.readableText().count(QStringLiteral("[table]")), 4);
        QVERIFY(f.answer.readableText().startsWith(QLatin1String("  Tables  \n--  ANSWER KEY  --\n")));
        QCOMPARE(f.quiz.caretPosition(), 0);
    }
}

QTEST_MAIN(FunctionTablesTest)
#include "tst_functiontables.moc"
