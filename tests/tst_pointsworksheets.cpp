/*
 * Tests the two points activities. In Graphing Points the quiz lists random pairs and the answer
 * key's graphs circle them. In Reading Graphed Points the quiz's graphs circle the points, with
 * answer lines, and the key lists the pairs. The Fixture holds settings, both documents and
 * scripted prompts. Its generate sets the pages, moves both to the accommodated working page and
 * calls the activity's generator. Helpers read pairs back from text, find picture positions and
 * probe graph pixels for circles, so tests can check layout, formatting, draw ranges and circles
 * against what was listed.
 */
#include "accommodations.h"
#include "activitysettings.h"
#include "generation.h"
#include "graphingactivities.h"
#include "pointsworksheets.h"
#include "printedpage.h"
#include "prompts.h"
#include "randomsource.h"
#include "scriptedprompts.h"
#include "scriptedrandomsource.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Fixture
{
    ActivitySettings settings;
    WorksheetDocument quiz{QStringLiteral("QuizBox")};
    WorksheetDocument answer{QStringLiteral("AnswerBox")};
    ScriptedPrompts prompts;

    // graphs is the problem count and pairs the number of pairs per graph; number labels start on,
    // and keyCirclesAreTheListedPoints turns them off.
    Fixture(ActivityCode code, int graphs, int pairs, int squareSize = 60)
    {
        settings.activityType = code;
        settings.problemCount = graphs;
        settings.valuesPerItem = qint16(pairs);
        settings.graphSquareSize = qint16(squareSize);
        settings.showNumberLabels = true;
    }

    // setPages must come first: the working page is derived from the page it sets, and the
    // generator then lays out on the smaller page. Any type other than GraphingPoints is sent to
    // the reading generator.
    GenerationResult generate(RandomSource &random)
    {
        GenerationContext context{settings, random, quiz, answer, prompts};
        Generation::setPages(context);
        // An accommodated copy is laid out on the smaller page its print is enlarged from.
        quiz.setPageLayout(Accommodation::workingPage(quiz.pageLayout(), settings.accommodations));
        answer.setPageLayout(Accommodation::workingPage(answer.pageLayout(), settings.accommodations));
        return settings.activityType == ActivityType::GraphingPoints
                   ? PointsWorksheets::generateGraphingPoints(context)
                   : PointsWorksheets::generateReadingPoints(context);
    }
};

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The pairs of each graph's list, in order, as written: "(X,Y)".
QList<QStringList> listedPairs(const QString &text, const QString &label)
{
    QList<QStringList> graphs;
    // Every line starting with the label yields one list, even a line with no pairs. The pattern
    // matches only compact whole-number pairs.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(label))
            continue;
        QStringList pairs;
        const QRegularExpression pair(QStringLiteral("\\((-?\\d+),(-?\\d+)\\)"));
        for (auto it = pair.globalMatch(line); it.hasNext();)
            pairs << it.next().captured(0);
        graphs << pairs;
    }
    return graphs;
}

// Positions holding a picture, in document order; each picture occupies one position.
QList<int> picturePositions(const WorksheetDocument &document)
{
    QList<int> positions;
    for (int p = 0; p < document.length(); ++p) {
        if (document.isPictureAt(p))
            positions << p;
    }
    return positions;
}

// Graph pixel of a point at the worksheet scale (4), one step inside the circle around it.
bool circledAt(const QImage &graph, int squareSize, int x, int y)
{
    // Worked for squareSize 60 and point (1,1): x is 2000 + 120 = 2120 twips, and 2120 × 4 / 15 =
    // 565.3 rounds to 565, plus 4 is 569. y is 2000 − 120 = 1880 twips, 501.3 rounds to 501, plus
    // 4 is 505. y is subtracted because image rows grow downward.
    const auto px = [](double twips) { return int(std::floor(twips * 4 / 15.0 + 0.5)); };
    return graph.pixel(px(2000 + 2 * squareSize * x) + 4, px(2000 - 2 * squareSize * y) + 4) == qRgb(0, 0, 0);
}

} // namespace

class PointsWorksheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pairDraws_data();
    void pairDraws();
    void graphingPointsLayout_data();
    void graphingPointsLayout();
    void readingPointsLayout_data();
    void readingPointsLayout();
    void rowsFollowThePage_data();
    void rowsFollowThePage();
    void formatting();
    void keyCirclesAreTheListedPoints_data();
    void keyCirclesAreTheListedPoints();
    void coordinatesStayOnTheGraph_data();
    void coordinatesStayOnTheGraph();
    void pipeline();
};

// The rows fit this reading of the four draws: x size, y size, x sign, y sign. Size = floor(draw ×
// largest) + 1, so 0 gives 1 and 0.999 gives largest. A sign draw of 0.5 or more gives plus, and
// 0.2 or less gives minus. Worked third row: floor(0.25 × 6) + 1 = 2 and floor(0.5 × 6) + 1 = 4;
// 0.7 keeps x positive and 0.2 makes y negative, giving (2,−4).
void PointsWorksheetsTest::pairDraws_data()
{
    QTest::addColumn<std::vector<double>>("draws");
    QTest::addColumn<int>("largest");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("smallest, both negative") << std::vector<double>{0.0, 0.0, 0.0, 0.0} << 16 << -1 << -1;
    QTest::newRow("largest, both positive") << std::vector<double>{0.999, 0.999, 0.5, 0.5} << 16 << 16 << 16;
    QTest::newRow("x then y, signs in order") << std::vector<double>{0.25, 0.5, 0.7, 0.2} << 6 << 2 << -4;
    QTest::newRow("S=10") << std::vector<double>{0.999, 0.0, 0.0, 0.9} << 100 << -100 << 1;
}

void PointsWorksheetsTest::pairDraws()
{
    QFETCH(std::vector<double>, draws);
    QFETCH(int, largest);
    QFETCH(int, x);
    QFETCH(int, y);
    ScriptedRandomSource random(draws);
    const GraphPoints::Point point = PointsWorksheets::drawPair(random, largest);
    QCOMPARE(point.x, x);
    QCOMPARE(point.y, y);
    // Exactly four draws per pair, so a change in the number a pair uses would shift every later
    // value.
    QCOMPARE(random.consumed(), std::size_t(4));
}

// Zero to four graphs cover an empty sheet, a lone graph, full rows and a lone last graph.
void PointsWorksheetsTest::graphingPointsLayout_data()
{
    QTest::addColumn<int>("graphs");
    for (int n = 0; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 graphs").arg(n))) << n;
}

void PointsWorksheetsTest::graphingPointsLayout()
{
    QFETCH(int, graphs);
    Fixture f(ActivityType::GraphingPoints, graphs, 3);
    DefaultRandomSource random;
    random.setSeed(8);
    QVERIFY(f.generate(random).ok);

    // Rebuilt from the written pairs, so the layout is checked apart from the draws.
    const QList<QStringList> pairs = listedPairs(f.quiz.readableText(), QStringLiteral("Points for Graph "));
    QCOMPARE(pairs.size(), graphs);
    QString sheet;
    QString key;
    // Graphs go two to a row. A quiz row has headers 50 spaces apart and pictures 13 spaces apart,
    // then each graph's list of "  (x,y)  " entries. Three more paragraph ends separate rows, with
    // none after the last. A key row has headers 72 spaces apart and pictures 45 apart, and only a
    // full row ends with two paragraph ends.
    for (int g = 1; g <= graphs; g += 2) {
        const bool second = g + 1 <= graphs;
        sheet += QStringLiteral("Graph %1:").arg(g) + spaces(50) +
                 (second ? QStringLiteral("Graph %1:").arg(g + 1) : QString()) + "\n";
        sheet += "[graph]" + spaces(13) + (second ? "[graph]" : "") + "\n\n";
        for (int k = g; k <= g + (second ? 1 : 0); ++k) {
            QCOMPARE(pairs[k - 1].size(), 3);
            sheet += QStringLiteral("Points for Graph %1:").arg(k);
            for (const QString &pair : pairs[k - 1])
                sheet += "  " + pair + "  ";
            sheet += "\n\n";
        }
        // g < graphs − 1 holds only when another row follows: for 4 graphs at g = 1 but not at g =
        // 3.
        if (g < graphs - 1)
            sheet += "\n\n\n";

        key += QStringLiteral("Graph %1:").arg(g) + spaces(72) +
               (second ? QStringLiteral("Graph %1:").arg(g + 1) : QString()) + "\n";
        key += "[graph]" + spaces(45) + (second ? QStringLiteral("[graph]\n\n") : QString());
    }
    QCOMPARE(f.quiz.readableText(), sheet);
    QCOMPARE(f.answer.readableText(), key);

    const QList<int> pictures = picturePositions(f.quiz) + picturePositions(f.answer);
    // Each graph is drawn once on the sheet and once in the key.
    QCOMPARE(pictures.size(), 2 * graphs);
}

void PointsWorksheetsTest::readingPointsLayout_data()
{
    QTest::addColumn<int>("graphs");
    for (int n = 0; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 graphs").arg(n))) << n;
}

void PointsWorksheetsTest::readingPointsLayout()
{
    QFETCH(int, graphs);
    Fixture f(ActivityType::ReadingGraphedPoints, graphs, 4);
    DefaultRandomSource random;
    random.setSeed(9);
    QVERIFY(f.generate(random).ok);

    // Here the pairs are only in the key: one line per graph, each pair between single spaces,
    // then three paragraph ends.
    const QList<QStringList> pairs = listedPairs(f.answer.readableText(), QStringLiteral("Graph "));
    QCOMPARE(pairs.size(), graphs);
    QString key;
    for (int g = 1; g <= graphs; ++g) {
        QCOMPARE(pairs[g - 1].size(), 4);
        key += QStringLiteral("Graph %1:").arg(g);
        for (const QString &pair : pairs[g - 1])
            key += " " + pair + " ";
        key += "\n\n\n";
    }
    QCOMPARE(f.answer.readableText(), key);

    // %1 is filled per graph by arg below; each answer line in a full row is 56 underscores.
    const QString line = QStringLiteral("Points for graph %1: ") + QString(56, QLatin1Char('_')) + "\n\n";
    QString sheet;
    for (int g = 1; g <= graphs; g += 2) {
        const bool second = g + 1 <= graphs;
        sheet += QStringLiteral("Graph %1:").arg(g) + spaces(50) +
                 (second ? QStringLiteral("Graph %1:").arg(g + 1) : QString()) + "\n";
        sheet += "[graph]" + spaces(13);
        if (second)
            sheet += "[graph]\n\n" + line.arg(g) + line.arg(g + 1);
    }
    // A lone last graph gets its (shorter) answer line after all graphs.
    if (graphs % 2 == 1)
        sheet +=
            QStringLiteral("\n\nPoints for graph %1: ").arg(graphs) + QString(49, QLatin1Char('_')) + "\n\n";
    // Worked for 3 graphs: one full row with two 56-underscore lines, then graph 3's header and
    // picture, then its 49-underscore line.
    QCOMPARE(f.quiz.readableText(), sheet);
    // Only the quiz holds graphs; the key is text alone.
    QCOMPARE(picturePositions(f.quiz).size(), graphs);
    QVERIFY(picturePositions(f.answer).isEmpty());
}

void PointsWorksheetsTest::rowsFollowThePage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("perRow");
    // Each activity at plain size, large print 1.5 and 2, and one problem per page. Two graphs fit
    // a plain row; either enlargement or the one-per-page limit leaves one.
    for (const ActivityCode code : {ActivityType::GraphingPoints, ActivityType::ReadingGraphedPoints}) {
        const char *name = code == ActivityType::GraphingPoints ? "graphing" : "reading";
        QTest::addRow("%s, plain", name) << int(code) << 1.0 << 0 << 2;
        QTest::addRow("%s, large print 1.5", name) << int(code) << 1.5 << 0 << 1;
        QTest::addRow("%s, large print 2", name) << int(code) << 2.0 << 0 << 1;
        QTest::addRow("%s, one a page", name) << int(code) << 1.0 << 1 << 1;
    }
}

// Each row of graphs holds as many as the page's line does (and no more than a page's share of
// problems), each header over its graph, the row marked as that many problems; the pairs are
// those of the plain sheet.
void PointsWorksheetsTest::rowsFollowThePage()
{
    QFETCH(int, code);
    QFETCH(double, scale);
    QFETCH(int, perPage);
    QFETCH(int, perRow);
    constexpr int graphs = 3;
    Fixture plain(ActivityCode(code), graphs, 5);
    Fixture f(ActivityCode(code), graphs, 5);
    f.settings.accommodations.printScale = scale;
    f.settings.accommodations.problemsPerPage = perPage;
    // Both fixtures draw from seed 21, so the enlarged copy must list the same pairs as the plain
    // one.
    for (Fixture *each : {&plain, &f}) {
        DefaultRandomSource random;
        random.setSeed(21);
        QVERIFY(each->generate(random).ok);
    }
    const bool pairsOnSheet = code == ActivityType::GraphingPoints;
    const auto pairsOf = [&](Fixture &fixture) {
        return pairsOnSheet ? listedPairs(fixture.quiz.readableText(), QStringLiteral("Points for Graph "))
                            : listedPairs(fixture.answer.readableText(), QStringLiteral("Graph "));
    };
    QCOMPARE(pairsOf(f), pairsOf(plain));

    const double line = PrintedPage::textWidthTwips(f.quiz.pageLayout());
    // Answer lines are measured as bold Times New Roman text.
    CharAttributes bold = WorksheetDocument::defaultAttributes();
    bold.fontName = QStringLiteral("Times New Roman");
    bold.bold = true;
    QList<int> headerRows;
    QList<int> pictureRows;
    int marked = 0;
    for (QTextBlock block = f.quiz.textDocument()->begin(); block.isValid(); block = block.next()) {
        const QString text = WorksheetDocument::readableText(block);
        // A header paragraph can hold one or two "Graph N:" headers; that count must equal the
        // problems marked on the paragraph.
        const int headers = text.startsWith(QLatin1String("Graph "))
                                ? int(text.count(QRegularExpression(QStringLiteral("Graph \\d+:"))))
                                : 0;
        if (headers > 0) {
            headerRows << headers;
            QCOMPARE(f.quiz.problemsAt(block.position()), headers);
        }
        marked += f.quiz.problemsAt(block.position());
        if (const int pictures = int(text.count(QStringLiteral("[graph]"))); pictures > 0) {
            pictureRows << pictures;
            // The graphs in a row, each at the renderer's display width, must together fit the
            // line.
            QVERIFY(pictures * GraphRenderer::displaySizeTwips().width() <= line);
        }
        if (text.startsWith(QLatin1String("Points for graph")))
            QVERIFY2(PrintedPage::textWidthTwips(text, bold) <= line, qPrintable(text));
    }
    QList<int> rows;
    // Worked: 3 graphs with perRow 2 give rows {2, 1}; with perRow 1, {1, 1, 1}.
    for (int left = graphs; left > 0; left -= perRow)
        rows << std::min(perRow, left);
    QCOMPARE(headerRows, rows);
    QCOMPARE(pictureRows, rows);
    // Across the sheet, the problems marked add up to the number of graphs.
    QCOMPARE(marked, graphs);
}

void PointsWorksheetsTest::formatting()
{
    // Two graphs, so both headers share one line.
    Fixture f(ActivityType::GraphingPoints, 2, 2);
    DefaultRandomSource random;
    random.setSeed(1);
    QVERIFY(f.generate(random).ok);
    // Positions count pictures too.
    const QString sheet = f.quiz.textDocument()->toPlainText();
    // Headers: 14-point bold underlined Times New Roman; the spaces between them not underlined.
    const CharAttributes header = f.quiz.attributesAt(sheet.indexOf(QLatin1String("Graph 2:")));
    QCOMPARE(header.fontSize, 14.0);
    QVERIFY(header.bold && header.underline);
    QVERIFY(WorksheetDocument::sameFontName(header.fontName, QStringLiteral("Times New Roman")));
    // "Graph 1:" is 8 characters, so +10 lands in the spaces that separate it from "Graph 2:".
    QVERIFY(!f.quiz.attributesAt(sheet.indexOf(QLatin1String("Graph 1:")) + 10).underline);
    // List titles bold and underlined, the pairs plain, 12 points.
    const CharAttributes title = f.quiz.attributesAt(sheet.indexOf(QLatin1String("Points for Graph 1")));
    QVERIFY(title.bold && title.underline);
    QCOMPARE(title.fontSize, 12.0);
    // Headers hold no "(", so the first one opens the first listed pair.
    const CharAttributes pair = f.quiz.attributesAt(sheet.indexOf(QLatin1Char('(')));
    QVERIFY(!pair.bold && !pair.underline);
    QCOMPARE(f.quiz.alignmentAt(0), ParagraphAlignment::Left);

    // Every picture is shown at 4005 twips (2.78 in), drawn four times finer than the screen.
    for (const WorksheetDocument *document : {&f.quiz, &f.answer}) {
        for (const int p : picturePositions(*document)) {
            // Worked: 4005 twips × 4 / 15 = 1068 pixels, the stored image size.
            QCOMPARE(document->pictureShownTwipsAt(p), QSizeF(4005, 4005));
            QCOMPARE(document->pictureAt(p).size(), QSize(1068, 1068));
        }
    }
}

void PointsWorksheetsTest::keyCirclesAreTheListedPoints_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("graphing points") << int(ActivityType::GraphingPoints);
    QTest::newRow("reading graphed points") << int(ActivityType::ReadingGraphedPoints);
}

// Whichever document lists the pairs, the other holds the plotted graphs: the key for Graphing
// Points, the quiz for Reading Graphed Points. Every grid point off the axes is probed, and the
// circled set must equal the listed set.
void PointsWorksheetsTest::keyCirclesAreTheListedPoints()
{
    QFETCH(int, code);
    const int squareSize = 60;
    Fixture f(ActivityCode(code), 4, 25, squareSize);
    f.settings.showNumberLabels = false; // label ink could pass for a circle
    DefaultRandomSource random;
    random.setSeed(2026);
    QVERIFY(f.generate(random).ok);

    const bool graphing = code == ActivityType::GraphingPoints;
    const WorksheetDocument &listed = graphing ? f.quiz : f.answer;
    const WorksheetDocument &plotted = graphing ? f.answer : f.quiz;
    const QList<QStringList> pairs = listedPairs(
        listed.readableText(), graphing ? QStringLiteral("Points for Graph ") : QStringLiteral("Graph "));
    const QList<int> pictures = picturePositions(plotted);
    QCOMPARE(pictures.size(), 4);
    QCOMPARE(pairs.size(), 4);
    for (int g = 0; g < 4; ++g) {
        const QImage graph = plotted.pictureAt(pictures[g]);
        std::set<std::pair<int, int>> listedPoints;
        for (const QString &pair : pairs[g]) {
            const QStringList xy = pair.mid(1, pair.size() - 2).split(QLatin1Char(','));
            listedPoints.insert({xy[0].toInt(), xy[1].toInt()});
        }
        std::set<std::pair<int, int>> circled;
        for (int x = -16; x <= 16; ++x) {
            for (int y = -16; y <= 16; ++y) {
                // Points on an axis are skipped; drawn pairs never have a zero coordinate, since
                // the smallest size a draw gives is 1.
                if (x && y && circledAt(graph, squareSize, x, y))
                    circled.insert({x, y});
            }
        }
        // Sets are compared, so a pair listed twice counts once.
        QCOMPARE(circled, listedPoints);
    }
}

void PointsWorksheetsTest::coordinatesStayOnTheGraph_data()
{
    QTest::addColumn<int>("squareSize");
    QTest::addColumn<int>("largest");
    // The largest coordinate shrinks as squares grow: 100 at size 10, 16 at 60, 6 at 150.
    QTest::newRow("S=10") << 10 << 100;
    QTest::newRow("S=60") << 60 << 16;
    QTest::newRow("S=150") << 150 << 6;
}

void PointsWorksheetsTest::coordinatesStayOnTheGraph()
{
    QFETCH(int, squareSize);
    QFETCH(int, largest);
    Fixture f(ActivityType::ReadingGraphedPoints, 4, 25, squareSize);
    DefaultRandomSource random;
    // The seed is the square size, so each row draws its own sequence.
    random.setSeed(squareSize);
    QVERIFY(f.generate(random).ok);
    int seenLargest = 0;
    for (const QStringList &graph : listedPairs(f.answer.readableText(), QStringLiteral("Graph "))) {
        for (const QString &pair : graph) {
            for (const QString &number : pair.mid(1, pair.size() - 2).split(QLatin1Char(','))) {
                const int value = std::abs(number.toInt());
                // Each coordinate lies between 1 and largest in size, never zero.
                QVERIFY2(value >= 1 && value <= largest, qPrintable(pair));
                seenLargest = std::max(seenLargest, value);
            }
        }
    }
    // 200 draws: the largest value turns up.
    QCOMPARE(seenLargest, largest);
}

void PointsWorksheetsTest::pipeline()
{
    // Through the registry, as the program runs it: the common top, then the activity.
    registerGraphingActivities();
    for (const ActivityCode code : {ActivityType::GraphingPoints, ActivityType::ReadingGraphedPoints}) {
        Fixture f(code, 1, 2);
        f.settings.heading = QStringLiteral("Graphs");
        DefaultRandomSource random;
        random.setSeed(5);
        GenerationContext context{f.settings, random, f.quiz, f.answer, f.prompts};
        QVERIFY(Generation::run(context).ok);
        // The quiz must contain the directions for these settings and at least one graph.
        QVERIFY(f.quiz.readableText().contains(Generation::directions(f.settings)));
        QVERIFY(f.quiz.readableText().contains(QLatin1String("[graph]")));
        // The key starts with the heading, set off by two spaces on each side, then the answer-key
        // line.
        QVERIFY(f.answer.readableText().startsWith(QLatin1String("  Graphs  \n--  ANSWER KEY  --\n")));
        // After a full run the caret is back at the start of the quiz.
        QCOMPARE(f.quiz.caretPosition(), 0);
    }
}

// Q_OBJECT sits in this .cpp, so its moc output is included below.
QTEST_MAIN(PointsWorksheetsTest)
#include "tst_pointsworksheets.moc"
