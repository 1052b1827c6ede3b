/*
 * Checks the exact fraction type and the text algebra built on it: reduction and sign rules,
 * overflow turning a value invalid, reading numbers, reading linear equations and solving them for
 * x, or for y as slope and intercept, finding x-intercepts, and writing equations back as text.
 * Each data-driven slot has a `_data` partner that QtTest runs first to fill the rows it fetches.
 * Results are compared as strings, with "none" for no result, so one column can hold both answers
 * and failures.
 */
#include "keyalgebra.h"

#include <QtTest>
#include <limits>

using namespace KeyAlgebra;

namespace {

// "none" for no result, otherwise a number as the keys print it.
QString shown(const std::optional<Fraction> &value)
{
    // The string form lets a row's expected text cover fractions, whole numbers and the absent
    // case alike.
    return value ? value->toString() : QStringLiteral("none");
}

} // namespace

// Every `name_data` slot supplies the table for the slot `name` that follows it.
class TestKeyAlgebra : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fractionArithmetic();
    void fractionOverflowIsInvalid();
    void readsNumbers_data();
    void readsNumbers();
    void solvesEquationsInX_data();
    void solvesEquationsInX();
    void solvesFunctionsForY_data();
    void solvesFunctionsForY();
    void xIntercepts_data();
    void xIntercepts();
    void writesEquationsBack_data();
    void writesEquationsBack();
};

void TestKeyAlgebra::fractionArithmetic()
{
    // 2/4 is reduced by their common factor 2 to 1/2 when it is made.
    const Fraction half = Fraction::of(2, 4);
    QCOMPARE(half.numerator(), 1);
    QCOMPARE(half.denominator(), 2);
    // The sign moves to the numerator and the denominator stays positive: 3/-6 becomes -1/2.
    QCOMPARE(Fraction::of(3, -6).toString(), QStringLiteral("-1/2"));
    // Zero over any denominator becomes 0/1, so it prints as "0" and equals Fraction(0).
    QCOMPARE(Fraction::of(0, -5).toString(), QStringLiteral("0"));
    QCOMPARE(Fraction::of(0, -5).denominator(), 1);
    // 1/2 + 1/3 = 3/6 + 2/6 = 5/6.
    QCOMPARE((half + Fraction::of(1, 3)).toString(), QStringLiteral("5/6"));
    QCOMPARE((half - Fraction(2)).toString(), QStringLiteral("-3/2"));
    // -2/3 * 9/4 = -18/12, reduced to -3/2.
    QCOMPARE((Fraction::of(-2, 3) * Fraction::of(9, 4)).toString(), QStringLiteral("-3/2"));
    QCOMPARE((Fraction(7) / Fraction(-14)).toString(), QStringLiteral("-1/2"));
    QVERIFY((Fraction(6) / Fraction(3)).isWhole());
    QVERIFY(!half.isWhole());
    // Ordered by value: -1/3 is about -0.33, below -1/4.
    QVERIFY(Fraction::of(-1, 3) < Fraction::of(-1, 4));
    QVERIFY(!(Fraction(2) < Fraction(2)));
    QVERIFY(Fraction::of(4, 2) == Fraction(2));
    QVERIFY(Fraction(2) != Fraction::of(5, 2));
}

void TestKeyAlgebra::fractionOverflowIsInvalid()
{
    // The largest qint64 is still a valid value; one more, or double it, is not, so the result
    // becomes invalid instead of wrapping round.
    const qint64 big = std::numeric_limits<qint64>::max();
    QVERIFY(Fraction(big).isValid());
    QVERIFY(!(Fraction(big) + Fraction(1)).isValid());
    QVERIFY(!(Fraction(big) * Fraction(2)).isValid());
    // The smallest qint64 is rejected even though it fits in the type.
    QVERIFY(!Fraction(std::numeric_limits<qint64>::min()).isValid());
    // Dividing by zero and a zero denominator give an invalid value instead of a crash.
    QVERIFY(!(Fraction(3) / Fraction(0)).isValid());
    QVERIFY(!Fraction::of(1, 0).isValid());
    // Reduced first, so a product whose result fits is exact even when its parts are large.
    QCOMPARE((Fraction::of(big, 3) * Fraction::of(3, big)).toString(), QStringLiteral("1"));
    // Invalid stays invalid and equals nothing.
    const Fraction bad = Fraction(big) * Fraction(2);
    QVERIFY(!(bad - bad).isValid());
    // Like a NaN, an invalid value is unequal even to itself, and neither side of a comparison
    // with it holds.
    QVERIFY(bad != bad);
    QVERIFY(!(bad < Fraction(0)) && !(Fraction(0) < bad));
}

// Only an optional leading minus, digits and an optional /digits are read, with spaces trimmed
// from the ends; any other text gives none.
void TestKeyAlgebra::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("whole") << "12" << "12";
    QTest::newRow("negative") << "-7" << "-7";
    QTest::newRow("spaces around") << "  30 " << "30";
    QTest::newRow("fraction") << "2/3" << "2/3";
    QTest::newRow("fraction reduced") << "-4/6" << "-2/3";
    QTest::newRow("fraction whole") << "6/3" << "2";
    QTest::newRow("zero denominator") << "1/0" << "none";
    QTest::newRow("empty") << "" << "none";
    QTest::newRow("letter") << "x" << "none";
    QTest::newRow("double minus") << "--3" << "none";
    QTest::newRow("space inside") << "1 2" << "none";
    QTest::newRow("plus sign") << "+3" << "none";
    QTest::newRow("trailing text") << "3." << "none";
    // Twenty digits is more than a qint64 holds, so the number is refused, not cut short.
    QTest::newRow("too large") << "99999999999999999999" << "none";
}

void TestKeyAlgebra::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(shown(readNumber(text)), value);
}

void TestKeyAlgebra::solvesEquationsInX_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QChar>("unknown");
    QTest::addColumn<QString>("solution");
    // The unknown's letter is a column because riddle worksheets use letters other than x; it
    // matches in either case, and then x is no longer accepted.
    const QChar x = QLatin1Char('x');
    // Every form the equation worksheets print.
    QTest::newRow("coefficient, negative right side") << "10x = (-50)" << x << "-5";
    QTest::newRow("term first minus") << "11x - 4 = (-103)" << x << "-9";
    QTest::newRow("constant first minus") << "7 - 4x = (-9)" << x << "4";
    QTest::newRow("bare x") << "x - 9 = 0" << x << "9";
    QTest::newRow("constant first bare x") << "6 - x = 5" << x << "1";
    // 8(10x - 8) = -624 expands to 80x - 64 = -624, so 80x = -560 and x = -7.
    QTest::newRow("distributive") << "8(10x - 8) = (-624)" << x << "-7";
    QTest::newRow("distributive constant first") << "9(8 + 4x) = 126 + 9x" << x << "2";
    QTest::newRow("both sides term first") << "4x + 5 = -2x + 29" << x << "4";
    QTest::newRow("both sides constant first") << "2 + 6x = x + 22" << x << "4";
    QTest::newRow("both sides negative constant") << "5 + 5x = -51 - 3x" << x << "-7";
    QTest::newRow("trailing space") << "12 - 5x = 102 " << x << "-18";
    QTest::newRow("minus x first on the right") << "3x + 2 = -x + 10" << x << "2";
    QTest::newRow("minus x alone at the end") << "3x + 4 = (-x)" << x << "-1";
    QTest::newRow("zero x on the left") << "5 - 0x = 2x + 1" << x << "2";
    // 427(240 + 297x) is 102480 + 126819x; moving terms gives 338611x = -234318812, so x = -692,
    // checking arithmetic well past 32 bits.
    QTest::newRow("large distributive") << "427(240 + 297x) = -211792x - 234216332" << x << "-692";
    QTest::newRow("capital X") << "3X = 12" << x << "4";
    QTest::newRow("riddle letter") << "30 - 10N = -4N + 120" << QChar(QLatin1Char('N')) << "-15";
    QTest::newRow("riddle letter Y") << "34Y + 30 = 14Y + 230" << QChar(QLatin1Char('Y')) << "10";
    QTest::newRow("riddle letter written small") << "2n = 8" << QChar(QLatin1Char('N')) << "4";
    QTest::newRow("x when the unknown is N") << "2x = 8" << QChar(QLatin1Char('N')) << "none";
    // The solution is kept exact as a fraction, not rounded.
    QTest::newRow("fractional solution") << "3x = 2" << x << "2/3";
    // Texts that are not one linear equation in x.
    QTest::newRow("no equals sign") << "3x + 2" << x << "none";
    QTest::newRow("two equals signs") << "x = 1 = 2" << x << "none";
    QTest::newRow("empty side") << "3x = " << x << "none";
    QTest::newRow("open bracket") << "8(10x - 8 = 4" << x << "none";
    QTest::newRow("stray bracket") << "8x - 8) = 4" << x << "none";
    QTest::newRow("dangling operator") << "3x + = 4" << x << "none";
    QTest::newRow("two numbers") << "2 3 = x" << x << "none";
    // A space between the coefficient and its letter makes the text unreadable.
    QTest::newRow("space before x") << "3 x = 6" << x << "none";
    QTest::newRow("product of unknowns") << "x(x + 1) = 2" << x << "none";
    // Both sides reduce to 0x on the left: 0 = 2 has no solution and 0 = 0 holds for every x, so
    // neither has one answer.
    QTest::newRow("no solution") << "2x + 1 = 2x + 3" << x << "none";
    QTest::newRow("every x") << "2x + 2 = 2(x + 1)" << x << "none";
    QTest::newRow("y present") << "2x = y" << x << "none";
    QTest::newRow("other letter") << "2z = 4" << x << "none";
    QTest::newRow("overflowing number") << "99999999999999999999x = 1" << x << "none";
    // 9000000000 times 9000000000 is 8.1e19, beyond the qint64 limit of about 9.2e18, so expanding
    // the bracket fails.
    QTest::newRow("overflowing product") << "9000000000(9000000000x + 1) = 5" << x << "none";
}

void TestKeyAlgebra::solvesEquationsInX()
{
    QFETCH(QString, equation);
    QFETCH(QChar, unknown);
    QFETCH(QString, solution);
    const std::optional<LinearEquation> read = readEquation(equation, unknown);
    // Solving is only tried on an equation that was read; a failure at either step shows as none.
    QCOMPARE(shown(read ? solveForX(*read) : std::nullopt), solution);
}

void TestKeyAlgebra::solvesFunctionsForY_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("intercept");
    // Problems of the function worksheets.
    QTest::newRow("both constants") << "x + 12 = y + 4" << "1" << "8";
    QTest::newRow("minus y second") << "x = 13 - y" << "-1" << "13";
    QTest::newRow("y first on the left") << "y + x = 21" << "-1" << "21";
    QTest::newRow("coefficients only") << "-8x = -4y" << "2" << "0";
    QTest::newRow("right distributed") << "7x = 7(y + 11)" << "1" << "-11";
    QTest::newRow("left distributed y right") << "3(x + 20) = 3y" << "1" << "20";
    // 16x - 4y = 16 gives 4y = 16x - 16, so y = 4x - 4.
    QTest::newRow("both terms left") << "16x - 4y = 16" << "4" << "-4";
    QTest::newRow("y second right") << "10x = 12 - 2y" << "-5" << "6";
    QTest::newRow("distributed with constant") << "3(6x - 9) = 21 + 6y" << "3" << "-8";
    QTest::newRow("distributed y inside") << "8(y + 7x) = 160" << "-7" << "20";
    QTest::newRow("negative inside bracket") << "-84x = 6(-2y + 10)" << "7" << "5";
    QTest::newRow("bare minus y in bracket") << "5(-17x - y) = 30" << "-17" << "-6";
    QTest::newRow("trailing space") << "4(-26x - 27) = 116 + 8y " << "-13" << "-28";
    // 2X = 4Y gives y = x/2, a fractional slope.
    QTest::newRow("capital letters") << "2X = 4Y" << "1/2" << "0";
    // Answers of the simplifying worksheet, read as equations.
    QTest::newRow("answer plain") << "y = x + 8 " << "1" << "8";
    QTest::newRow("answer constant first") << "y = 6 - 5x " << "-5" << "6";
    QTest::newRow("answer bracketed minus x") << "y = (-x) - 2 " << "-1" << "-2";
    QTest::newRow("answer minus one x") << "y = -1x " << "-1" << "0";
    QTest::newRow("answer negative constant first") << "y = -5 + 2x " << "2" << "-5";
    // Not a function of x solved for y.
    QTest::newRow("y drops out") << "x + y = 3 + y" << "none" << "none";
    QTest::newRow("product of unknowns") << "xy = 3" << "none" << "none";
    QTest::newRow("unreadable") << "y = 3x +" << "none" << "none";
}

void TestKeyAlgebra::solvesFunctionsForY()
{
    QFETCH(QString, equation);
    QFETCH(QString, slope);
    QFETCH(QString, intercept);
    // Read without a letter argument, as the rows here are equations in x and y.
    const std::optional<LinearEquation> read = readEquation(equation);
    const std::optional<SlopeIntercept> line = read ? solveForY(*read) : std::nullopt;
    QCOMPARE(line ? line->slope.toString() : QStringLiteral("none"), slope);
    QCOMPARE(line ? line->intercept.toString() : QStringLiteral("none"), intercept);
}

void TestKeyAlgebra::xIntercepts_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("xIntercept");
    // Each value is where y = 0: for 2x + 3 = y that is x = -3/2.
    QTest::newRow("positive") << "16x - 4y = 16" << "1";
    QTest::newRow("negative slope") << "10x = 20 - 2y" << "2";
    QTest::newRow("through the origin") << "-24x = -4y" << "0";
    QTest::newRow("fraction") << "2x + 3 = y" << "-3/2";
    // A level line has slope 0, so it meets the x-axis nowhere or, for y = 0, everywhere; both
    // give none.
    QTest::newRow("level line") << "y = 4" << "none";
    QTest::newRow("the x-axis itself") << "2y = 0" << "none";
}

void TestKeyAlgebra::xIntercepts()
{
    QFETCH(QString, equation);
    QFETCH(QString, xIntercept);
    const std::optional<LinearEquation> read = readEquation(equation);
    // Every row here must read and solve, so a failure at either step fails the test instead of
    // showing as none.
    QVERIFY(read);
    const std::optional<SlopeIntercept> line = solveForY(*read);
    QVERIFY(line);
    QCOMPARE(shown(line->xIntercept()), xIntercept);
}

void TestKeyAlgebra::writesEquationsBack_data()
{
    // Each equation is read and written back, then halved and written again (the halves of odd
    // numbers are fractions, which no worksheet equation holds but a wrong key's step can).
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("halved");
    // 3(x + 2) expands to 3x + 6; halved, a fractional coefficient is bracketed as (3/2)x while a
    // fractional constant is written bare.
    QTest::newRow("sum") << "3(x + 2) = 21" << "3x + 6 = 21" << "(3/2)x + 3 = 21/2";
    QTest::newRow("difference") << "6 + 4x - 12 = 2x" << "4x - 6 = 2x" << "2x - 3 = x";
    // A coefficient of one or minus one is written as x or -x without the digit.
    QTest::newRow("coefficients of one") << "(-x) = 2x - 4" << "-x = 2x - 4" << "-(1/2)x = x - 2";
    QTest::newRow("lone negative on the left") << "-16 = -4x" << "-16 = -4x" << "-8 = -2x";
    // A lone negative constant on the right is bracketed, as in (-10), while on the left it stays
    // bare, as in -16.
    QTest::newRow("lone negative on the right") << "2x = 2 - 12" << "2x = (-10)" << "x = (-5)";
    // A side whose terms all cancel is written as 0.
    QTest::newRow("zero") << "2x - 2x = 0" << "0 = 0" << "0 = 0";
    QTest::newRow("y too") << "x - y = -3" << "x - y = (-3)" << "(1/2)x - (1/2)y = (-3/2)";
}

void TestKeyAlgebra::writesEquationsBack()
{
    QFETCH(QString, equation);
    QFETCH(QString, written);
    QFETCH(QString, halved);
    const std::optional<LinearEquation> read = readEquation(equation);
    QVERIFY(read);
    QCOMPARE(toText(*read), written);
    // Halving multiplies each side by 1/2 and builds a new equation directly from the two results.
    QCOMPARE(toText(LinearEquation{read->left * Fraction::of(1, 2), read->right * Fraction::of(1, 2)}), halved);
}

// Runs with a core application only, as nothing here needs windows.
QTEST_GUILESS_MAIN(TestKeyAlgebra)
#include "tst_keyalgebra.moc"
