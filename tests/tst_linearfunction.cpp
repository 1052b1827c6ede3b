/*
 * Tests the generator of linear functions and the text written for them. The `way` and `value`
 * helpers turn a wanted outcome into a draw. That lets a ScriptedRandomSource steer
 * generateLinearFunction to a known function and count the draws and reseeds it took. Other tests
 * run seeded DefaultRandomSource generations and check each result three ways: linearFunctionText
 * must reproduce the problem text, solveForY on the record must agree with
 * FunctionCheck::problemLine reading the text, and brokenInvariant must find no broken rule.
 * settingsAdmitFunctions is checked to refuse settings before any draw is taken, and the activity
 * registry must be filled before the row names in properties_data are built.
 */
#include "activities.h"
#include "activitysettings.h"
#include "functioncheck.h"
#include "functionrecords.h"
#include "linearfunction.h"
#include "randomsource.h"
#include "scriptedrandomsource.h"

#include <QRegularExpression>
#include <QtTest>

using FunctionCheck::Fraction;

namespace {

using Draws = std::vector<double>;
using Op = LinearFunction::Operator;

// The middle of the interval of u that gives k from an n-way draw, Int(n*u) + 1.
double way(int n, int k)
{
    // Taking the middle of the interval keeps floating-point error from moving the outcome across
    // an interval edge. For example, way(4, 2) = 1.5 / 4 = 0.375, and Int(4 * 0.375) + 1 =
    // Int(1.5) + 1 = 2.
    return (k - 0.5) / n;
}
// The u that gives v from Int(maxValue*u) + 1 (value and multiplier draws).
double value(int maxValue, int v)
{
    // Uses the same formula as `way`, kept under its own name so the scripts read as value draws.
    // For example, value(20, 3) = 2.5 / 20 = 0.125, and Int(20 * 0.125) + 1 = 3. A drawn value
    // below the minimum is redrawn by the generator, which is why scripts can hold one, as in the
    // multiply-only row.
    return (v - 0.5) / maxValue;
}

// Each of the letters A, M and D switches on one skill, and any other character is ignored. All
// three fields are assigned, so an empty string gives no skills.
ActivitySettings::Skills skillsFrom(const QString &letters)
{
    ActivitySettings::Skills skills;
    skills.addSubtract = letters.contains(QLatin1Char('A'));
    skills.multiplyDivide = letters.contains(QLatin1Char('M'));
    skills.distributive = letters.contains(QLatin1Char('D'));
    return skills;
}

// Only the activity, the skills and the range are set; every other field keeps its
// ActivitySettings default.
ActivitySettings settingsFor(ActivityCode code, const QString &skills, double minValue, double maxValue)
{
    ActivitySettings settings;
    settings.activityType = code;
    settings.skills = skillsFrom(skills);
    settings.minValue = minValue;
    settings.maxValue = maxValue;
    return settings;
}

// Every invariant a finished function keeps, read from its record.
QString brokenInvariant(const LinearFunction &f, const ActivitySettings &settings)
{
    // Returns a short description of the first rule the record breaks, or an empty string when it
    // keeps them all; properties treats the empty string as a pass. The checks run in order, so a
    // record breaking several rules reports only the first.
    if (f.xPosition == f.yPosition)
        return QStringLiteral("positions equal");
    if (f.xPosition == 2 && !f.hasLeftConstant)
        return QStringLiteral("x second without a left constant");
    if (f.yPosition == 4 && !f.hasRightConstant)
        return QStringLiteral("y second without a right constant");
    // Together with the two checks after them, these checks make a coefficient flagged only when
    // its size is at least 2, and exactly 1 when unflagged, so no record stores a flagged 1 or -1.
    if (f.hasXCoefficient && std::abs(f.xCoefficient) < 2)
        return QStringLiteral("x coefficient below 2");
    if (f.hasYCoefficient && std::abs(f.yCoefficient) < 2)
        return QStringLiteral("y coefficient below 2");
    if (!f.hasXCoefficient && f.xCoefficient != 1)
        return QStringLiteral("x coefficient without its flag");
    if (!f.hasYCoefficient && f.yCoefficient != 1)
        return QStringLiteral("y coefficient without its flag");
    // A negative x coefficient is allowed only at position 1, and a negative y coefficient only at
    // positions 1 or 3.
    if (f.xCoefficient < 0 && f.xPosition != 1)
        return QStringLiteral("negative x term that does not open its side");
    if (f.yCoefficient < 0 && f.yPosition != 1 && f.yPosition != 3)
        return QStringLiteral("negative y term that does not open its side");
    if (f.hasLeftConstant && f.leftConstant < 0)
        return QStringLiteral("negative left constant");
    // With y on the left, the right constant must be positive even though its flag is off. The
    // check below then requires the left-constant flag on with a value of 0, which is how a text
    // like "y + x = 21 " is recorded.
    if ((f.hasRightConstant || f.yOnLeft()) && f.rightConstant <= 0)
        return QStringLiteral("right constant not positive");
    if (f.hasLeftConstant && !f.yOnLeft() && f.leftConstant <= 0)
        return QStringLiteral("left constant not positive");
    if (f.yOnLeft() && (!f.hasLeftConstant || f.leftConstant != 0 || f.hasRightConstant))
        return QStringLiteral("y on the left with constant flags of y on the right");
    if (f.leftDistributed && f.rightDistributed)
        return QStringLiteral("both sides distributed");
    // Combined with the check before it, exactly one side is distributed when the distributive
    // skill is on, and neither side when it is off.
    if ((f.leftDistributed || f.rightDistributed) != settings.skills.distributive)
        return QStringLiteral("distribution does not follow the skill");
    // For 2..25 this gives multipliers 3 to floor(2 + 6.25) = 8, which takes in the 6 of "60x =
    // 6(10 - 2y)". The multiplier of a side that is not distributed is not checked.
    const qint64 lowestMultiplier = qint64(std::floor(settings.minValue)) + 1;
    const qint64 highestMultiplier = qint64(std::floor(settings.minValue + settings.maxValue / 4));
    for (const auto &[distributed, multiplier] : {std::make_pair(f.leftDistributed, f.leftMultiplier),
                                                  std::make_pair(f.rightDistributed, f.rightMultiplier)}) {
        if (distributed && (multiplier < lowestMultiplier || multiplier > highestMultiplier))
            return QStringLiteral("multiplier %1 out of its range").arg(multiplier);
    }
    return QString();
}

} // namespace

class LinearFunctionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // properties_data calls findActivity to name its rows, so registration has to happen here,
    // before any data function runs.
    void initTestCase() { registerAllActivities(); }
    void writtenForms_data();
    void writtenForms();
    void scriptedDraws_data();
    void scriptedDraws();
    void feasibility_data();
    void feasibility();
    void nothingCarriesOver();
    void skillShapes_data();
    void skillShapes();
    void graphingKeepsFractions();
    void properties_data();
    void properties();
};

// Texts and their solved forms, record <-> text, including the distributed sides.
void LinearFunctionTest::writtenForms_data()
{
    // The text must come back character for character, including any trailing space. The expected
    // slope and intercept are compared as Fraction::toString strings, so a value that is not whole
    // is written as "2/3".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("intercept");
    // For example, x + 12 = y + 4 gives y = x + 8.
    QTest::newRow("constants both sides") << "x + 12 = y + 4"
                                          << "1"
                                          << "8";
    QTest::newRow("y second after minus") << "x = 13 - y "
                                          << "-1"
                                          << "13";
    QTest::newRow("y first on the left") << "y + x = 21 "
                                         << "-1"
                                         << "21";
    QTest::newRow("negative opening terms") << "-8x = -4y "
                                            << "2"
                                            << "0";
    QTest::newRow("right distributed") << "7x = 7(y + 11)"
                                       << "1"
                                       << "-11";
    QTest::newRow("left distributed bare x") << "3(x + 20) = 3y "
                                             << "1"
                                             << "20";
    QTest::newRow("y second on the left") << "16x - 4y = 16 "
                                          << "4"
                                          << "-4";
    QTest::newRow("y second on the right") << "10x = 12 - 2y "
                                           << "-5"
                                           << "6";
    // Expanding gives 18x - 27 = 21 + 6y, so 6y = 18x - 48 and y = 3x - 8.
    QTest::newRow("left distributed y second") << "3(6x - 9) = 21 + 6y "
                                               << "3"
                                               << "-8";
    QTest::newRow("left distributed y on the left") << "8(y + 7x) = 160 "
                                                    << "-7"
                                                    << "20";
    // Expanding gives -84x = -12y + 60, so 12y = 84x + 60 and y = 7x + 5.
    QTest::newRow("right distributed negative y") << "-84x = 6(-2y + 10)"
                                                  << "7"
                                                  << "5";
    QTest::newRow("right distributed y second") << "60x = 6(10 - 2y)"
                                                << "-5"
                                                << "5";
    QTest::newRow("constant first on the left") << "24 + 21x = 3y - 12"
                                                << "7"
                                                << "12";
    QTest::newRow("x minus constant") << "-18x - 21 = 2y + 25"
                                      << "-9"
                                      << "-23";
    QTest::newRow("graphing fraction") << "4x = 6y "
                                       << "2/3"
                                       << "0";
    QTest::newRow("y minus x on the left") << "y - x = 5 "
                                           << "1"
                                           << "5";
}

void LinearFunctionTest::writtenForms()
{
    QFETCH(QString, text);
    QFETCH(QString, slope);
    QFETCH(QString, intercept);
    // The line is reached by two separate routes: parsing to a record and solving it, and
    // FunctionCheck reading the text directly. Both must give the same slope and intercept.
    const LinearFunction f = recordFromText(text);
    QCOMPARE(linearFunctionText(f), text);
    const SolvedFunction solved = solveForY(f);
    QCOMPARE(solved.slope.toString(), slope);
    QCOMPARE(solved.intercept.toString(), intercept);
    const auto line = FunctionCheck::problemLine(text);
    QVERIFY(line);
    QCOMPARE(line->slope.toString(), slope);
    QCOMPARE(line->intercept.toString(), intercept);
}

// Whole functions from scripted draws, in the order the generator makes them.
void LinearFunctionTest::scriptedDraws_data()
{
    // Each row fixes the settings and the exact draws. The expected reseed and consumed counts pin
    // down how many forms were started and how many draws each step took.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reseeds"); // forms started
    QTest::addColumn<int>("used");    // draws consumed

    // Multiplying alone: x coefficient drawn (4-way 2), y coefficient drawn (10-way 5), positions
    // drawn and then fixed; no constants; values 10 (after a 3 below the minimum) and 20; no sign
    // changes.
    const Draws multiplyOnly = {way(4, 2),     way(10, 5),    way(2, 1), way(4, 3), value(20, 3),
                                value(20, 10), value(20, 20), way(2, 1), way(2, 1)};
    // Here used equals the length of the script, so every scripted draw is taken and none is left
    // over.
    QTest::newRow("simplifying multiply only")
        << 7 << "M" << 10 << 20 << multiplyOnly << "20x = 10y " << 1 << 9;

    // x coefficient only, a left constant. The first values, 7 beside 3x, give y = 3x + 7, whose
    // x-intercept is not whole: accepted for function tables, redrawn (constants too) for slope and
    // intercepts, where 9 beside 3x is then accepted.
    const Draws noYCoefficient = {way(4, 2),    way(10, 1),   way(2, 1),    way(4, 3),    way(4, 3),
                                  way(4, 1),    way(2, 2),    value(10, 7), value(10, 3), way(2, 2),
                                  value(10, 9), value(10, 3), way(2, 2)};
    // Both rows share one script, and only the activity code differs. The table row stops after 10
    // draws, while the slope row goes on through all 13 to redraw.
    QTest::newRow("tables accept a fractional x-intercept")
        << 6 << "AM" << 2 << 10 << noYCoefficient << "-3x + 7 = y " << 1 << 10;
    QTest::newRow("slope and intercepts redraw it")
        << 11 << "AM" << 2 << 10 << noYCoefficient << "-3x + 9 = y " << 1 << 13;

    // All skills, right side distributed with y second: no space before the bracket closes.
    const Draws distributed = {way(4, 2),     way(10, 5), way(2, 1),    way(4, 4),     way(4, 1),
                               way(4, 3),     way(4, 1),  way(2, 1),    value(25, 10), value(25, 2),
                               value(25, 10), way(2, 1),  value(25, 2), value(25, 6)};
    QTest::newRow("distributed y second")
        << 11 << "AMD" << 2 << 25 << distributed << "60x = 6(10 - 2y)" << 1 << 14;

    // Simplifying functions with multiplying alone and a y term without coefficient: step 5.6
    // gives y one, and a drawn form whose y coefficient cannot divide the bare x is given up
    // after 10000 failed attempts; the next form succeeds.
    Draws givenUp = {way(4, 1), way(10, 5), way(2, 1), way(4, 3)};
    // Each failed attempt takes exactly two value draws, here both 12, so 10000 attempts take
    // 20000 draws. Since used equals the whole script length, nothing else is drawn between
    // attempts.
    for (int i = 0; i < 10000; ++i) {
        givenUp.push_back(value(25, 12));
        givenUp.push_back(value(25, 12));
    }
    for (double u :
         {way(4, 2), way(10, 1), way(2, 2), way(4, 1), value(25, 3), value(25, 9), way(2, 2), way(2, 1)})
        givenUp.push_back(u);
    // Two reseeds mean the given-up form counts as started and the second form starts afresh.
    QTest::newRow("form given up after 10000 attempts")
        << 7 << "M" << 2 << 25 << givenUp << "-9x = 3y " << 2 << int(givenUp.size());

    // Adding alone with y first on the left: the operator is drawn in step 5.3 and again in step 6.
    const Draws yLeft = {way(2, 2), way(4, 1), way(4, 3), way(4, 1), way(2, 1), way(2, 2), value(25, 21)};
    QTest::newRow("adding only, y first on the left")
        << 6 << "A" << 2 << 25 << yLeft << "y + x = 21 " << 1 << 7;
}

void LinearFunctionTest::scriptedDraws()
{
    QFETCH(int, code);
    QFETCH(QString, skills);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(Draws, draws);
    QFETCH(QString, text);
    QFETCH(int, reseeds);
    QFETCH(int, used);
    // rulesOf(settings) is passed alongside the settings, as in every call to the generator in
    // this file.
    ActivitySettings settings = settingsFor(ActivityCode(code), skills, minValue, maxValue);
    ScriptedRandomSource random(draws);
    const std::optional<GeneratedFunction> made = generateLinearFunction(random, settings, rulesOf(settings));
    QVERIFY(made);
    // This is checked before the text is compared, so running past the end of the script is
    // reported as that rather than as a wrong text.
    QVERIFY2(!random.exhausted(), "the generator wanted more draws than scripted");
    QCOMPARE(made->problemText, text);
    QCOMPARE(linearFunctionText(made->function), text);
    QCOMPARE(random.reseedCount(), reseeds);
    QCOMPARE(int(random.consumed()), used);
}

void LinearFunctionTest::feasibility_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<bool>("admits");
    // With multiplying alone, these simplifying rows are admitted only when the maximum reaches
    // twice the minimum. 10..20 can pair 10 with 20, 10..19 cannot, and 999 falls short of 2 *
    // 500.
    QTest::newRow("simplifying multiply only 10..18") << 7 << "M" << 10.0 << 18.0 << false;
    QTest::newRow("simplifying multiply only 10..19") << 7 << "M" << 10.0 << 19.0 << false;
    QTest::newRow("simplifying multiply only 10..20") << 7 << "M" << 10.0 << 20.0 << true;
    QTest::newRow("simplifying multiply only 500..999") << 7 << "M" << 500.0 << 999.0 << false;
    // A fractional maximum lets value draws reach the next whole number up: 9.5..19.5 gives
    // 10..20.
    QTest::newRow("simplifying multiply only 9.5..19.5") << 7 << "M" << 9.5 << 19.5 << true;
    // Adding the adding skill, or changing the activity code, lifts that limit for the same 10..18
    // range.
    QTest::newRow("simplifying multiply and add 10..18") << 7 << "AM" << 10.0 << 18.0 << true;
    QTest::newRow("simplifying all skills 500..999") << 7 << "AMD" << 500.0 << 999.0 << true;
    QTest::newRow("slopes multiply only 10..18") << 11 << "M" << 10.0 << 18.0 << true;
    QTest::newRow("tables multiply only 10..18") << 6 << "M" << 10.0 << 18.0 << true;
    // These three rows are refused for the range alone, whatever the skills.
    QTest::newRow("maximum below minimum") << 11 << "A" << 30.0 << 25.0 << false;
    QTest::newRow("maximum below 1") << 11 << "A" << 0.0 << 0.5 << false;
    QTest::newRow("maximum beyond a million") << 11 << "A" << 2.0 << 2e6 << false;
}

void LinearFunctionTest::feasibility()
{
    QFETCH(int, code);
    QFETCH(QString, skills);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(bool, admits);
    ActivitySettings settings = settingsFor(ActivityCode(code), skills, minValue, maxValue);
    QCOMPARE(LinearFunctions::settingsAdmitFunctions(settings, rulesOf(settings)), admits);
    // A refused setting must make the generator return nothing from an empty script without asking
    // for a single draw.
    if (!admits) {
        ScriptedRandomSource none({});
        QVERIFY(!generateLinearFunction(none, settings, rulesOf(settings)));
        QCOMPARE(none.consumed(), std::size_t(0)); // refused before any search
        return;
    }
    // Seed 7 fixes the sequence, so the twenty checked functions are the same on every run.
    DefaultRandomSource random;
    random.setSeed(7);
    for (int i = 0; i < 20; ++i) {
        const std::optional<GeneratedFunction> made =
            generateLinearFunction(random, settings, rulesOf(settings));
        QVERIFY(made);
        const auto line = FunctionCheck::problemLine(made->problemText);
        QVERIFY2(line, qPrintable(made->problemText));
        if (code == ActivityType::SimplifyingFunctions && skills == QLatin1String("M")) {
            // Only 2x, 3x ... of y's coefficient fit.
            QVERIFY2(line->slope.whole() && std::abs(line->slope.p) >= 2, qPrintable(made->problemText));
        }
    }
}

// Each function starts from nothing: a function made after another, from the same draws, is the
// same as one made first.
void LinearFunctionTest::nothingCarriesOver()
{
    ActivitySettings settings = settingsFor(ActivityType::SlopeAndIntercepts, QStringLiteral("AM"), 2, 10);
    const Draws draws = {way(4, 2), way(10, 1), way(2, 1),    way(4, 3),    way(4, 3),
                         way(4, 1), way(2, 2),  value(10, 8), value(10, 4), way(2, 1)};
    ScriptedRandomSource first(draws);
    const std::optional<GeneratedFunction> fresh = generateLinearFunction(first, settings, rulesOf(settings));
    QVERIFY(fresh);

    // Five generations from an unrelated seeded source run between the two scripted runs. Any
    // state kept between calls could change the later text or its draw count.
    DefaultRandomSource random;
    random.setSeed(5);
    for (int i = 0; i < 5; ++i)
        QVERIFY(generateLinearFunction(random, settings, rulesOf(settings)));
    ScriptedRandomSource second(draws);
    const std::optional<GeneratedFunction> later =
        generateLinearFunction(second, settings, rulesOf(settings));
    QVERIFY(later);
    QCOMPARE(later->problemText, fresh->problemText);
    QCOMPARE(later->problemText, QStringLiteral("4x + 8 = y "));
    QCOMPARE(first.consumed(), second.consumed());
}

// What each skill alone looks like, over many functions.
void LinearFunctionTest::skillShapes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<QString>("pattern"); // every text matches
    // Matches a positive whole number with no leading zero.
    const QString n = QStringLiteral("[1-9]\\d*");
    QTest::newRow("adding only: no coefficients, no brackets")
        << 7 << "A" << QStringLiteral("^[xy0-9 +=-]+$");
    QTest::newRow("multiplying only: one x term equals one y term")
        << 11 << "M" << QStringLiteral("^(-?%1)?x = (-?%1)?y $").arg(n);
    QTest::newRow("simplifying, multiplying only: y always has a coefficient")
        << 7 << "M" << QStringLiteral("^-?%1x = -?%1y $").arg(n);
    // There is at most one bracket group on each side, x only on the left and y only on the right,
    // and an optional trailing space.
    QTest::newRow("distributive only: one bracket, bare letters")
        << 6 << "D" << QStringLiteral("^(%1\\()?[x0-9 +-]+\\)? = (%1\\()?[y0-9 +-]+\\)? ?$").arg(n);
}

void LinearFunctionTest::skillShapes()
{
    QFETCH(int, code);
    QFETCH(QString, skills);
    QFETCH(QString, pattern);
    // Every row uses the range 2..25 and seed 11, with 300 functions per row.
    ActivitySettings settings = settingsFor(ActivityCode(code), skills, 2, 25);
    DefaultRandomSource random;
    random.setSeed(11);
    const QRegularExpression shape(pattern);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 300; ++i) {
        const std::optional<GeneratedFunction> made =
            generateLinearFunction(random, settings, rulesOf(settings));
        QVERIFY(made);
        const LinearFunction &f = made->function;
        const QString text = made->problemText;
        QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
        if (skills == QLatin1String("A"))
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d[xy]"))), qPrintable(text));
        if (skills.contains(QLatin1Char('D')))
            QCOMPARE(text.count(QLatin1Char('(')), 1);
        // Only functions that flag an x coefficient are counted. Over the run, both signs must
        // appear.
        if (skills == QLatin1String("M") && f.hasXCoefficient)
            (f.xCoefficient < 0 ? sawNegative : sawPositive) = true;
    }
    if (skills == QLatin1String("M"))
        QVERIFY(sawNegative && sawPositive);
}

// Graphing skips every divisibility test, so fractional slopes come out.
void LinearFunctionTest::graphingKeepsFractions()
{
    // The graphing activity is not in the properties grid, which requires whole slopes and
    // intercepts; here fractions are expected instead.
    ActivitySettings settings =
        settingsFor(ActivityType::GraphingLinearFunctions, QStringLiteral("AMD"), 2, 10);
    DefaultRandomSource random;
    random.setSeed(3);
    int fractions = 0;
    for (int i = 0; i < 200; ++i) {
        const std::optional<GeneratedFunction> made =
            generateLinearFunction(random, settings, rulesOf(settings));
        QVERIFY(made);
        const SolvedFunction solved = solveForY(made->function);
        const auto line = FunctionCheck::problemLine(made->problemText);
        QVERIFY(line);
        QCOMPARE(solved.slope.toString(), line->slope.toString());
        QCOMPARE(solved.intercept.toString(), line->intercept.toString());
        // A function counts once if its slope or its intercept, or both, is not whole. More than
        // 20 of the 200 must be.
        fractions += !solved.slope.isWhole() || !solved.intercept.isWhole();
    }
    QVERIFY(fractions > 20);
}

void LinearFunctionTest::properties_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("skills");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    // Three codes, seven skill sets and seven ranges give 147 rows, each named by its activity's
    // commandName, the skills and the range.
    const struct
    {
        int minValue;
        int maxValue;
    } ranges[] = {{2, 10}, {2, 25}, {7, 15}, {10, 20}, {20, 60}, {100, 300}, {500, 999}};
    for (int code : {6, 7, 11}) {
        for (const char *skills : {"A", "M", "D", "AM", "AD", "MD", "AMD"}) {
            for (const auto &range : ranges) {
                QTest::addRow("%s-%s-%d..%d", findActivity(ActivityCode(code))->commandName, skills,
                              range.minValue, range.maxValue)
                    << code << skills << range.minValue << range.maxValue;
            }
        }
    }
}

// Many functions per setting, each read back from its text by the independent reader.
void LinearFunctionTest::properties()
{
    QFETCH(int, code);
    QFETCH(QString, skills);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    ActivitySettings settings = settingsFor(ActivityCode(code), skills, minValue, maxValue);
    // Of these ranges, the only combination refused is multiplying alone for code 7 at 500..999,
    // since 999 < 1000. The checks below confirm that a refusal comes only from that rule.
    if (!LinearFunctions::settingsAdmitFunctions(settings, rulesOf(settings))) {
        QCOMPARE(code, int(ActivityType::SimplifyingFunctions));
        QCOMPARE(skills, QStringLiteral("M"));
        QVERIFY(maxValue < 2 * minValue);
        return;
    }
    // Each row runs three seeds, giving 36 functions per row for ranges from 500 up and 120 for
    // the rest.
    const int functions = maxValue >= 500 ? 12 : 40;
    for (quint64 seed = 1; seed <= 3; ++seed) {
        DefaultRandomSource random;
        // Mixing in the code gives each activity its own sequence; for example, seed 1 with code 7
        // gives 1007.
        random.setSeed(seed * 1000 + quint64(code));
        for (int i = 0; i < functions; ++i) {
            const std::optional<GeneratedFunction> made =
                generateLinearFunction(random, settings, rulesOf(settings));
            QVERIFY(made);
            const LinearFunction &f = made->function;
            const QString text = made->problemText;
            QCOMPARE(linearFunctionText(f), text);
            const QString broken = brokenInvariant(f, settings);
            QVERIFY2(broken.isEmpty(), qPrintable(text + QStringLiteral(": ") + broken));

            const auto line = FunctionCheck::problemLine(text);
            QVERIFY2(line, qPrintable(QStringLiteral("unreadable: \"%1\"").arg(text)));
            const SolvedFunction solved = solveForY(f);
            QVERIFY2(solved.slope.toString() == line->slope.toString() &&
                         solved.intercept.toString() == line->intercept.toString(),
                     qPrintable(text));
            // Whole slopes and intercepts are required for all three codes in this grid.
            QVERIFY2(line->slope.whole() && line->intercept.whole(), qPrintable(text));
            if (code == ActivityType::SimplifyingFunctions) {
                // The answer, read as y = f(x), is the problem's line.
                const auto answer = FunctionCheck::answerLine(made->answerText);
                QVERIFY2(answer, qPrintable(text + QStringLiteral(" -> ") + made->answerText));
                QVERIFY2(answer->slope == line->slope && answer->intercept == line->intercept,
                         qPrintable(text + QStringLiteral(" -> ") + made->answerText));
            }
            // A nonzero slope dividing the intercept makes the x-intercept -b/m whole. For
            // example, y = -3x + 9 passes, and y = 3x + 7 would not.
            if (code == ActivityType::SlopeAndIntercepts) {
                QVERIFY2(line->slope.p != 0, qPrintable(text));
                QVERIFY2(line->intercept.p % line->slope.p == 0,
                         qPrintable(text + QStringLiteral(" x-intercept")));
            }
            // Its values come from the range (multiplied ones aside).
            for (const QRegularExpressionMatch &m :
                 QRegularExpression(QStringLiteral("\\d+")).globalMatch(text)) {
                const qint64 v = m.captured().toLongLong();
                if (!settings.skills.distributive)
                    QVERIFY2(v >= minValue && v <= maxValue, qPrintable(text));
            }
        }
    }
}

// Runs the tests under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(LinearFunctionTest)
#include "tst_linearfunction.moc"
