#include "activitysettings.h"
#include "functioncheck.h"
#include "functionrecords.h"
#include "generation.h"
#include "generatortestsupport.h"
#include "graphingactivities.h"
#include "graphrenderer.h"
#include "linearfunction.h"
#include "lineargraphs.h"
#include "prompts.h"
#include "randomsource.h"
#include "worksheetdocument.h"

#include <QtTest>
#include <cmath>

Q_DECLARE_METATYPE(PrintedPage::Paper)

namespace {

struct Fixture : GeneratorFixture
{

    Fixture(int graphs, int squareSize = 60, bool labels = true)
    {
        settings.activityType = ActivityType::GraphingLinearFunctions;
        settings.minValue = 2;
        settings.maxValue = 10;
        settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
        settings.problemCount = graphs;
        settings.graphSquareSize = qint16(squareSize);
        settings.showNumberLabels = labels;
    }

    GenerationResult generate(RandomSource &random)
    {
        GenerationContext context = this->context(random);
        return LinearGraphs::generateLinearGraphs(context);
    }

    // The equations a generation with `seed` writes: the generator's own draws replayed (one
    // reseed on entry, then one function per graph).
    QStringList equations(quint64 seed, int graphs)
    {
        DefaultRandomSource random;
        random.setSeed(seed);
        random.reseed();
        QStringList texts;
        for (int k = 0; k < graphs; ++k) {
            const std::optional<GeneratedFunction> made =
                generateLinearFunction(random, settings, rulesOf(settings));
            if (!made)
                return {};
            texts << made->problemText;
        }
        return texts;
    }
};

QString spaces(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

QList<int> picturePositions(const WorksheetDocument &document)
{
    QList<int> positions;
    for (int p = 0; p < document.length(); ++p) {
        if (document.isPictureAt(p))
            positions << p;
    }
    return positions;
}

// Red pixels of a graph drawn at `scale`, and the largest distance of one from the line, in
// twips. A dot is 2 screen pixels (30 twips) square, placed on the nearest pixel.
struct RedDots
{
    int count = 0;
    double farthest = 0;
    double lowestX = 1e9;
};

RedDots redDots(const QImage &picture, int squareSize, int scale, double slope, double intercept)
{
    RedDots dots;
    const double s = squareSize;
    const double norm = std::sqrt(1 + slope * slope);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 0, 0))
                continue;
            ++dots.count;
            const double gx = ((x + 0.5) * 15.0 / scale - 2000) / (2 * s);
            const double gy = (2000 - (y + 0.5) * 15.0 / scale) / (2 * s);
            dots.farthest = std::max(dots.farthest, std::abs(gy - (slope * gx + intercept)) / norm * 2 * s);
            dots.lowestX = std::min(dots.lowestX, gx);
        }
    }
    return dots;
}

double tolerance(int scale)
{
    return std::sqrt(2.0) * (15 + 7.5 / scale) + 1;
}

double value(const FunctionCheck::Fraction &f)
{
    return double(f.p) / double(f.q);
}

// Twip t falls on pixel round(t * scale / 15).
int px(double twips, int scale)
{
    return static_cast<int>(std::floor(twips * scale / 15.0 + 0.5));
}

// Whether any pixel of the rectangle [x0, x1] x [y0, y1] is red.
bool redIn(const QImage &picture, int x0, int x1, int y0, int y1)
{
    for (int y = std::max(0, y0); y <= std::min(picture.height() - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(picture.width() - 1, x1); ++x) {
            if (picture.pixel(x, y) == qRgb(255, 0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

class LinearGraphsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data();
    void layout();
    void longEquationGetsNoFiller();
    void fixedEquationsDrawTheSolvedLine_data();
    void fixedEquationsDrawTheSolvedLine();
    void answerLinesAreThePrintedEquations();
    void answerLineShowsWhereItCrossesTheAxes_data();
    void answerLineShowsWhereItCrossesTheAxes();
    void labelsFollowTheSetting();
    void pipeline();
};

void LinearGraphsTest::layout_data()
{
    QTest::addColumn<int>("graphs");
    QTest::addColumn<PrintedPage::Paper>("paper");
    // The spaces between a row's graphs, and how many answer graphs stand on a line of the key
    // (on its side): 13 spaces fit Letter's 7 inches of text, A4's 6.77 take 11; the key's
    // 9.5 inches hold two graphs with 20 spaces after each, A4's 10.19 three.
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("perRow");
    for (int n = 1; n <= 4; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 graphs").arg(n)))
            << n << PrintedPage::Paper::Letter << 13 << 2;
    QTest::newRow("4 graphs, A4") << 4 << PrintedPage::Paper::A4 << 11 << 3;
    QTest::newRow("3 graphs, A4") << 3 << PrintedPage::Paper::A4 << 11 << 3;
}

void LinearGraphsTest::layout()
{
    QFETCH(int, graphs);
    QFETCH(PrintedPage::Paper, paper);
    QFETCH(int, gap);
    QFETCH(int, perRow);
    Fixture f(graphs);
    f.paper = paper;
    const quint64 seed = 100 + graphs;
    DefaultRandomSource random;
    random.setSeed(seed);
    QVERIFY(f.generate(random).ok);

    const QStringList equations = f.equations(seed, graphs);
    QCOMPARE(equations.size(), graphs);
    QString sheet;
    QString key;
    for (int g = 1; g <= graphs; g += 2) {
        const bool second = g + 1 <= graphs;
        sheet += QStringLiteral("%1) ").arg(g) + equations[g - 1] + spaces(27 - int(equations[g - 1].size()));
        if (second)
            sheet += QStringLiteral("%1) ").arg(g + 1) + equations[g];
        sheet += "\n\n[graph]" + spaces(gap) + (second ? "[graph]" : "");
        if (g < graphs - 1)
            sheet += QString(8, QLatin1Char('\n'));
    }
    // Rows of the key apart, never stacked by the line's wrapping.
    for (int g = 1; g <= graphs; ++g)
        key += "[graph]" + spaces(20) + (g % perRow == 0 && g < graphs ? "\n\n" : "");
    QCOMPARE(f.quiz.readableText(), sheet);
    QCOMPARE(f.answer.readableText(), key);

    // The equations in bold 12-point Courier New; every graph at 4005 twips, drawn four times
    // finer than the screen.
    const CharAttributes equation = f.quiz.attributesAt(0);
    QVERIFY(equation.bold);
    QCOMPARE(equation.fontSize, 12.0);
    QVERIFY(WorksheetDocument::sameFontName(equation.fontName, QStringLiteral("Courier New")));
    for (const WorksheetDocument *document : {&f.quiz, &f.answer}) {
        const QList<int> pictures = picturePositions(*document);
        QCOMPARE(pictures.size(), graphs);
        for (const int p : pictures) {
            QCOMPARE(document->pictureShownTwipsAt(p), QSizeF(4005, 4005));
            QCOMPARE(document->pictureAt(p).size(), QSize(1068, 1068));
        }
    }
    // The worksheet's graphs are empty, the key's carry the red line.
    const QImage empty = f.quiz.pictureAt(picturePositions(f.quiz).first());
    QCOMPARE(redDots(empty, 60, 4, 0, 0).count, 0);
}

void LinearGraphsTest::longEquationGetsNoFiller()
{
    // Six-digit values make long equations; a first equation of 27 characters or more is
    // followed directly by the second.
    bool seenLong = false;
    for (quint64 seed = 1; seed <= 40 && !seenLong; ++seed) {
        Fixture run(2);
        run.settings.minValue = 100000;
        run.settings.maxValue = 999999;
        DefaultRandomSource random;
        random.setSeed(seed);
        QVERIFY(run.generate(random).ok);
        const QStringList equations = run.equations(seed, 2);
        if (equations[0].size() < 27)
            continue;
        seenLong = true;
        QVERIFY2(run.quiz.readableText().startsWith("1) " + equations[0] + "2) " + equations[1] + "\n\n"),
                 qPrintable(run.quiz.readableText()));
    }
    QVERIFY(seenLong);
}

void LinearGraphsTest::fixedEquationsDrawTheSolvedLine_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<int>("squareSize");
    // All three are y = -3x + 7, however they are laid out.
    QTest::newRow("y + 3x = 7") << "y + 3x = 7" << 60;
    QTest::newRow("3x + y = 7") << "3x + y = 7" << 60;
    QTest::newRow("3x = 7 - y") << "3x = 7 - y" << 60;
    QTest::newRow("3x = 7 - y, S=10") << "3x = 7 - y" << 10;
    QTest::newRow("2(x - 3) = 4y, a fraction slope") << "2(x - 3) = 4y" << 100;
}

void LinearGraphsTest::fixedEquationsDrawTheSolvedLine()
{
    QFETCH(QString, equation);
    QFETCH(int, squareSize);
    const LinearFunction function = recordFromText(equation);
    QCOMPARE(linearFunctionText(function).trimmed(), equation);
    const std::optional<FunctionCheck::Line> line = FunctionCheck::problemLine(equation);
    QVERIFY(line);

    WorksheetDocument answer(QStringLiteral("AnswerBox"));
    GraphRenderer renderer(squareSize, false, GraphRenderer::worksheetScale);
    LinearGraphs::writeAnswerGraph(answer, renderer, function);
    QCOMPARE(answer.readableText(), "[graph]" + spaces(20));
    const RedDots dots = redDots(answer.pictureAt(0), squareSize, GraphRenderer::worksheetScale,
                                 value(line->slope), value(line->intercept));
    QVERIFY(dots.count > 0);
    QVERIFY2(dots.farthest <= tolerance(GraphRenderer::worksheetScale),
             qPrintable(QString::number(dots.farthest)));
    // The dots start where the line enters the graph: for y = -3x + 7 at the top edge.
    const double edge = 1000.0 / squareSize;
    const double slope = value(line->slope);
    const double intercept = value(line->intercept);
    double enter = -std::floor(edge);
    if (slope != 0)
        enter = std::max(enter, std::min((edge - intercept) / slope, (-edge - intercept) / slope));
    QVERIFY2(dots.lowestX <= enter + 0.2, qPrintable(QStringLiteral("%1 > %2").arg(dots.lowestX).arg(enter)));
}

void LinearGraphsTest::answerLinesAreThePrintedEquations()
{
    // Every key graph, in order, against the equation printed with the same number, read
    // back from the worksheet's own text.
    Fixture f(4, 40, false);
    DefaultRandomSource random;
    random.setSeed(2027);
    QVERIFY(f.generate(random).ok);
    const QStringList equations = f.equations(2027, 4);
    const QString sheet = f.quiz.readableText();
    const QList<int> pictures = picturePositions(f.answer);
    QCOMPARE(pictures.size(), 4);
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(sheet.contains(QStringLiteral("%1) ").arg(k) + equations[k - 1]));
        const std::optional<FunctionCheck::Line> line = FunctionCheck::problemLine(equations[k - 1]);
        QVERIFY2(line, qPrintable(equations[k - 1]));
        const RedDots dots = redDots(f.answer.pictureAt(pictures[k - 1]), 40, GraphRenderer::worksheetScale,
                                     value(line->slope), value(line->intercept));
        QVERIFY2(dots.count > 0, qPrintable(equations[k - 1]));
        QVERIFY2(dots.farthest <= tolerance(GraphRenderer::worksheetScale),
                 qPrintable(QStringLiteral("%1: %2 twips off").arg(equations[k - 1]).arg(dots.farthest)));
    }
}

void LinearGraphsTest::answerLineShowsWhereItCrossesTheAxes_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<int>("squareSize");
    QTest::addColumn<bool>("labels");
    QTest::newRow("y = 2x + 4") << "y - 2x = 4" << 60 << true;
    QTest::newRow("y = -3x + 7, labels") << "y + 3x = 7" << 40 << true;
    QTest::newRow("y = x/8 + 5/4, shallow") << "x + 10 = 8y" << 40 << false;
    // Over a long stretch of the x-axis the line is less than the axis's width from it.
    QTest::newRow("y = x/10 - 1/5, shallow, S=20") << "x - 2 = 10y" << 20 << false;
    QTest::newRow("y = -5x + 3, steep: separate dots") << "y + 5x = 3" << 60 << false;
    QTest::newRow("y = 2x/3 through the origin") << "2x = 3y" << 60 << true;
    QTest::newRow("y = 3x through the origin, S=10") << "3x = y" << 10 << false;
    QTest::newRow("y = x/4 through the origin, S=150") << "x = 4y" << 150 << false;
}

void LinearGraphsTest::answerLineShowsWhereItCrossesTheAxes()
{
    // The axes are 2 screen pixels wide; the red dots lie over them where the line crosses,
    // within the distance between two dots (a steep line is separate dots, 0.1 unit of x apart).
    QFETCH(QString, equation);
    QFETCH(int, squareSize);
    QFETCH(bool, labels);
    const LinearFunction function = recordFromText(equation);
    QCOMPARE(linearFunctionText(function).trimmed(), equation);
    const std::optional<FunctionCheck::Line> line = FunctionCheck::problemLine(equation);
    QVERIFY(line);
    const double slope = value(line->slope);
    const double intercept = value(line->intercept);
    QVERIFY(slope != 0);

    const int scale = GraphRenderer::worksheetScale;
    WorksheetDocument answer(QStringLiteral("AnswerBox"));
    GraphRenderer renderer(squareSize, labels, scale);
    LinearGraphs::writeAnswerGraph(answer, renderer, function);
    const QImage picture = answer.pictureAt(0);

    const double unit = 2.0 * squareSize; // twips
    const int axis = px(2000, scale);
    const int axisFirst = axis - scale; // the axis's pixels: [axis - scale, axis + scale)
    const int axisLast = axis + scale - 1;
    // Half the step between successive dots along each axis, and a pixel for rounding.
    const int alongX = px(0.1 * unit / 2, scale) + 1;
    const int alongY = px(0.1 * std::abs(slope) * unit / 2, scale) + 1;

    // The y-axis at (0, b).
    const int yCross = px(2000 - unit * intercept, scale);
    QVERIFY2(redIn(picture, axisFirst, axisLast, yCross - alongY, yCross + alongY),
             qPrintable(QStringLiteral("no red on the y-axis near row %1").arg(yCross)));
    // The x-axis at (-b / m, 0).
    const int xCross = px(2000 + unit * (-intercept / slope), scale);
    QVERIFY2(redIn(picture, xCross - alongX, xCross + alongX, axisFirst, axisLast),
             qPrintable(QStringLiteral("no red on the x-axis near column %1").arg(xCross)));
    // Where the dots touch one another the line is unbroken: the crossing pixels themselves.
    if (std::abs(slope) * squareSize <= 150)
        QCOMPARE(picture.pixel(axis, yCross), qRgb(255, 0, 0));
    if (squareSize <= 150 && std::abs(slope) <= 1)
        QCOMPARE(picture.pixel(xCross, axis), qRgb(255, 0, 0));
}

void LinearGraphsTest::labelsFollowTheSetting()
{
    // The worksheet's empty graphs carry numbers exactly when the key's graphs do: without
    // labels both are the bare grid of that size.
    for (const bool labels : {true, false}) {
        Fixture f(1, 60, labels);
        DefaultRandomSource random;
        random.setSeed(3);
        QVERIFY(f.generate(random).ok);
        GraphRenderer renderer(60, labels, GraphRenderer::worksheetScale);
        QCOMPARE(f.quiz.pictureAt(picturePositions(f.quiz).first()), renderer.blankGraph());
        QImage key = f.answer.pictureAt(picturePositions(f.answer).first());
        QImage withoutRed = renderer.blankGraph();
        // Outside the red dots the key graph is the same picture.
        for (int y = 0; y < key.height(); ++y) {
            for (int x = 0; x < key.width(); ++x) {
                if (key.pixel(x, y) == qRgb(255, 0, 0))
                    key.setPixel(x, y, withoutRed.pixel(x, y));
            }
        }
        QCOMPARE(key, withoutRed);
    }
}

void LinearGraphsTest::pipeline()
{
    registerGraphingActivities();
    Fixture f(2);
    f.settings.heading = QStringLiteral("Lines");
    DefaultRandomSource random;
    random.setSeed(5);
    GenerationContext context{f.settings, random, f.quiz, f.answer, f.prompts};
    QVERIFY(Generation::run(context).ok);
    QVERIFY(
        f.quiz.readableText().contains(QLatin1String("Graph each equation on the graph space provided.")));
    QVERIFY(f.quiz.readableText().contains(QLatin1String("[graph]")));
    QVERIFY(f.answer.readableText().startsWith(QLatin1String("  Lines  \n--  ANSWER KEY  --\n")));
    QCOMPARE(f.quiz.caretPosition(), 0);
}

QTEST_MAIN(LinearGraphsTest)
#include "tst_lineargraphs.moc"
