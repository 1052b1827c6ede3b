/*
 * Checks the multiple-choice quiz, matching quiz and riddle worksheet generators by reading back
 * the text and character formatting they write into the quiz and answer documents. Fixture holds
 * the settings and sends each generate call to the generator for its activity type. The
 * fixed-example tests feed a ScriptedRandomSource exact draws and compare whole strings and fonts.
 * The many-seed tests vary the settings with a seeded DefaultRandomSource, parse the output with
 * regular expressions, and use EquationCheck::solvesUniquely to confirm that each keyed value
 * solves its equation. The last tests call the riddle helpers directly and run all three
 * activities through the registered Generation pipeline.
 */
#include "equationsactivities.h"
#include "generation.h"
#include "generatortestsupport.h"
#include "matchingquiz.h"
#include "multiplechoice.h"
#include "randomsource.h"
#include "riddlefile.h"
#include "riddleworksheet.h"
#include "scriptedrandomsource.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Test settings plus the quiz and answer documents, inherited from GeneratorFixture; context()
// ties them to a random source for one generator call.
struct Fixture : GeneratorFixture
{

    // Defaults are values 2 to 20, ten problems, and add/subtract plus multiply/divide; each test
    // overrides only the fields it cares about.
    explicit Fixture(ActivityCode code)
    {
        settings.activityType = code;
        settings.minValue = 2;
        settings.maxValue = 20;
        settings.problemCount = 10;
        settings.skills.addSubtract = true;
        settings.skills.multiplyDivide = true;
    }

    // Any activity type other than the two quizzes goes to the riddle generator, so
    // RiddleWorksheet needs no case of its own.
    GenerationResult generate(RandomSource &random)
    {
        GenerationContext context = this->context(random);
        switch (settings.activityType) {
        case ActivityType::MultipleChoiceQuiz:
            return generateMultipleChoiceQuiz(context);
        case ActivityType::MatchingQuiz:
            return generateMatchingQuiz(context);
        default:
            return generateRiddleWorksheet(context);
        }
    }

    // Settings varied by seed over every skill combination the wizard allows.
    void vary(quint64 seed, double minimumMax)
    {
        // Bit 0 of the combination turns on add/subtract and bit 1 turns on multiply/divide. For
        // example, seed 5 gives add/subtract alone and seed 6 gives multiply/divide alone.
        const int combination = int(seed % 8);
        settings.skills = {};
        settings.skills.addSubtract = combination & 1;
        settings.skills.multiplyDivide = combination & 2;
        // Combination 0 would otherwise enable no skill, so it joins 7 as the all-skills case:
        // distributive with both basic skills forced on.
        settings.skills.distributive = combination == 7 || combination == 0;
        if (settings.skills.distributive)
            settings.skills.addSubtract = settings.skills.multiplyDivide = true;
        // Variables on both sides switch on and off every eight seeds, so each skill combination
        // is seen with both layouts.
        settings.variablesBothSides = (seed / 8) % 2;
        // Gives maxValue from minimumMax to minimumMax + 119. For example, seed 3 with minimumMax
        // 10 gives 159 % 120 = 39, so maxValue is 49.
        settings.maxValue = minimumMax + double((seed * 53) % 120);
    }
};

// Draws that make MakeEquation, with multiply/divide alone and M = 10, write 3x = (-21):
// x = 10 - Int(20 * 0.82 + 1) = -7, a = Int(10 * 0.15 + 2) = 3.
const std::vector<double> threeXIsMinus21{0.82, 0.15};

// Joins two draw scripts: the left operand is taken by value and the right one is appended to it,
// so the scripted equation draws can be put before or after a test's own draws.
std::vector<double> operator+(std::vector<double> a, const std::vector<double> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// QtTest runs each private slot as a test; every _data slot supplies the rows for the slot of the
// same name.
class EquationQuizzesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void multipleChoiceFixedExample();
    void multipleChoiceManySeeds();
    void multipleChoiceNothingToDo();

    void matchingSingleProblem();
    void matchingManySeeds();
    void matchingRefusesImpossibleSettings();

    void riddleAnswerLine();
    void riddleLetters_data();
    void riddleLetters();
    void riddleGridRows();
    void riddleGridBreaks_data();
    void riddleGridBreaks();
    void riddleWithoutLetters();
    void riddleManySeedsOverShippedRiddles();

    void registeredWithPipeline_data();
    void registeredWithPipeline();
};

void EquationQuizzesTest::initTestCase()
{
    // Forces the C locale so that any locale-dependent number formatting in the documents matches
    // the literal strings the tests expect.
    QLocale::setDefault(QLocale::c());
}

// ---------------------------------------------------------------- multiple choice

void EquationQuizzesTest::multipleChoiceFixedExample()
{
    // One problem, M = 10 and multiply/divide alone are exactly the conditions under which
    // threeXIsMinus21 produces 3x = (-21).
    Fixture f(ActivityType::MultipleChoiceQuiz);
    f.settings.problemCount = 1;
    f.settings.maxValue = 10;
    f.settings.skills = {};
    f.settings.skills.multiplyDivide = true;
    // Correct letter B; choices 5, then 5 again and 0 (both refused) and 1 for the hidden slot
    // B, then 9 and 7.
    ScriptedRandomSource random(threeXIsMinus21 + std::vector<double>{0.3, 0.5, 0.5, 0.0, 0.1, 0.9, 0.75});
    QVERIFY(f.generate(random).ok);
    // The two equation draws plus the seven choice draws make nine, so the generator must use
    // every scripted value.
    QVERIFY(!random.exhausted());
    QCOMPARE(random.consumed(), std::size_t(9));

    // Each choice is followed by ten spaces. The choices line starts 15 spaces in, and a blank
    // line separates the problems.
    const QString ten(10, ' ');
    QCOMPARE(f.quiz.text(), QStringLiteral("_____     1)           3x = (-21)\n") + QString(15, ' ') +
                                QStringLiteral("A) 5") + ten + QStringLiteral("B) -7") + ten +
                                QStringLiteral("C) 9") + ten + QStringLiteral("D) 7") + ten +
                                QStringLiteral("\n\n"));
    QCOMPARE(f.answer.text(), QStringLiteral("1)   B\n"));

    // Problem numbers are plain Times New Roman 10, the equation is bold, the choices are Courier
    // New 10, and the answer key is bold Times New Roman 12.
    const CharAttributes number = f.quiz.attributesAt(0);
    QVERIFY(WorksheetDocument::sameFontName(number.fontName, QStringLiteral("Times New Roman")));
    QCOMPARE(number.fontSize, 10.0);
    QVERIFY(!number.bold);
    const CharAttributes equation = f.quiz.attributesAt(f.quiz.text().indexOf(QStringLiteral("3x")));
    QVERIFY(equation.bold);
    QVERIFY(WorksheetDocument::sameFontName(equation.fontName, QStringLiteral("Times New Roman")));
    const CharAttributes choice = f.quiz.attributesAt(f.quiz.text().indexOf(QStringLiteral("A)")));
    QVERIFY(WorksheetDocument::sameFontName(choice.fontName, QStringLiteral("Courier New")));
    QCOMPARE(choice.fontSize, 10.0);
    QVERIFY(!choice.bold);
    const CharAttributes key = f.answer.attributesAt(0);
    QVERIFY(key.bold);
    QVERIFY(WorksheetDocument::sameFontName(key.fontName, QStringLiteral("Times New Roman")));
    QCOMPARE(key.fontSize, 12.0);
}

void EquationQuizzesTest::multipleChoiceManySeeds()
{
    // The patterns repeat the fixed layout from the example above, so every generated problem must
    // keep those exact spacings.
    const QRegularExpression problemLine(QStringLiteral("^_____     (\\d+)\\)           (.+)$"));
    const QRegularExpression choiceLine(
        QStringLiteral("^ {15}A\\) (-?\\d+) {10}B\\) (-?\\d+) {10}C\\) (-?\\d+) {10}"
                       "D\\) (-?\\d+) {10}$"));
    const QRegularExpression keyLine(QStringLiteral("^(\\d+)\\)   ([ABCD])$"));
    QHash<QChar, int> letterCounts;
    int problemsSeen = 0;

    DefaultRandomSource random;
    for (quint64 seed = 1; seed <= 150; ++seed) {
        random.setSeed(seed);
        Fixture f(ActivityType::MultipleChoiceQuiz);
        f.vary(seed, 10);
        // Gives 1 to 20 problems.
        f.settings.problemCount = 1 + int(seed % 20);
        QVERIFY(f.generate(random).ok);

        const QStringList lines = f.quiz.text().split('\n');
        const QStringList keys = f.answer.text().split('\n');
        const int n = int(f.settings.problemCount);
        // Each problem takes three lines (equation, choices, blank), and the final newline adds
        // one empty element. For example, n = 2 splits into 7 pieces.
        QCOMPARE(lines.size(), 3 * n + 1);
        QCOMPARE(keys.size(), n + 1);
        for (int i = 1; i <= n; ++i) {
            const QString where = QStringLiteral("seed %1 problem %2").arg(seed).arg(i);
            const QRegularExpressionMatch p = problemLine.match(lines.at(3 * (i - 1)));
            const QRegularExpressionMatch c = choiceLine.match(lines.at(3 * (i - 1) + 1));
            const QRegularExpressionMatch k = keyLine.match(keys.at(i - 1));
            QVERIFY2(p.hasMatch() && c.hasMatch() && k.hasMatch(), qPrintable(where));
            QVERIFY(lines.at(3 * (i - 1) + 2).isEmpty());
            QCOMPARE(p.captured(1).toInt(), i);
            QCOMPARE(k.captured(1).toInt(), i);

            // Turns the key letter into the capture group of its choice: 'C' gives 3.
            const int correct = k.captured(2).at(0).unicode() - 'A' + 1;
            QSet<qint64> choices;
            for (int j = 1; j <= 4; ++j) {
                const qint64 value = c.captured(j).toLongLong();
                choices.insert(value);
                if (j == correct) {
                    QVERIFY2(EquationCheck::solvesUniquely(p.captured(2), 'x', value),
                             qPrintable(where + ": " + p.captured(2) + " with " + c.captured(j)));
                } else {
                    // Wrong choices must be positive, below maxValue, and must not solve the
                    // equation. The correct choice may be negative, as the -7 in the fixed example
                    // shows.
                    QVERIFY2(value >= 1 && value <= f.settings.maxValue - 1, qPrintable(where));
                    QVERIFY2(!EquationCheck::solvesUniquely(p.captured(2), 'x', value), qPrintable(where));
                }
            }
            // A repeated value would let two letters be right, so all four must differ.
            QVERIFY2(choices.size() == 4, qPrintable(where + ": choices not distinct"));
            ++letterCounts[k.captured(2).at(0)];
            ++problemsSeen;
        }
    }
    // The correct letter is uniform: each of the four well away from zero and from all.
    for (const QChar letter : {QChar('A'), QChar('B'), QChar('C'), QChar('D')}) {
        // The problem counts over seeds 1 to 150 add up to 1535. 1535 / 4 is 383 in integer
        // division, so each letter needs a count above 287.25 and below 478.75.
        QVERIFY2(letterCounts.value(letter) > problemsSeen / 4 * 0.75, qPrintable(QString(letter)));
        QVERIFY2(letterCounts.value(letter) < problemsSeen / 4 * 1.25, qPrintable(QString(letter)));
    }
}

void EquationQuizzesTest::multipleChoiceNothingToDo()
{
    Fixture f(ActivityType::MultipleChoiceQuiz);
    // Zero problems is a success that writes nothing to either document.
    f.settings.problemCount = 0;
    ScriptedRandomSource random({});
    QVERIFY(f.generate(random).ok);
    QVERIFY(f.quiz.text().isEmpty());
    QVERIFY(f.answer.text().isEmpty());

    // Below the wizard's limits there may be too few wrong choices: refused, not a hang.
    Fixture tiny(ActivityType::MultipleChoiceQuiz);
    // Wrong choices come only from 1 to maxValue − 1, so M = 4 leaves at most three candidates
    // before those that solve the equation are removed.
    tiny.settings.maxValue = 4;
    DefaultRandomSource seeded;
    seeded.setSeed(1);
    QVERIFY(!tiny.generate(seeded).ok);
}

// ---------------------------------------------------------------- matching quiz

void EquationQuizzesTest::matchingSingleProblem()
{
    // The same one-problem, M = 10, multiply/divide setup as the multiple-choice example, so the
    // scripted draws again give 3x = (-21).
    Fixture f(ActivityType::MatchingQuiz);
    f.settings.problemCount = 1;
    f.settings.maxValue = 10;
    f.settings.skills = {};
    f.settings.skills.multiplyDivide = true;
    ScriptedRandomSource random(threeXIsMinus21 + std::vector<double>{0.99});
    QVERIFY(f.generate(random).ok);
    QVERIFY(!random.exhausted());

    // 10 + 1 + 3 + 10 characters, padded to column 58.
    QCOMPARE(f.quiz.text(), QStringLiteral("_____     1)  3x = (-21)") + QString(58 - 24, ' ') +
                                QStringLiteral("A.    -7\n\n"));
    // With one problem, the only solution row is A, so the key points problem 1 at it.
    QCOMPARE(f.answer.text(), QStringLiteral("1)   A\n"));
    const int equation = f.quiz.text().indexOf(QStringLiteral("3x"));
    // Only the equation is bold: the number before it and the lettered solution after it are
    // plain, and the whole row uses Courier New.
    QVERIFY(!f.quiz.attributesAt(equation - 1).bold);
    QVERIFY(f.quiz.attributesAt(equation).bold);
    QVERIFY(!f.quiz.attributesAt(f.quiz.text().indexOf(QStringLiteral("A."))).bold);
    QVERIFY(WorksheetDocument::sameFontName(f.quiz.attributesAt(0).fontName, QStringLiteral("Courier New")));
    QVERIFY(f.answer.attributesAt(0).bold);
}

void EquationQuizzesTest::matchingManySeeds()
{
    // The lazy equation group stops at the padding, so capture 3 is the row's own letter and
    // capture 4 is the solution listed in that row.
    const QRegularExpression row(QStringLiteral("^_____     (\\d+)\\)  (.+?) *([A-Z])\\.    (-?\\d+)$"));
    const QRegularExpression keyLine(QStringLiteral("^(\\d+)\\)   ([A-Z])$"));

    DefaultRandomSource random;
    for (quint64 seed = 1; seed <= 120; ++seed) {
        random.setSeed(seed);
        Fixture f(ActivityType::MatchingQuiz);
        f.vary(seed, 20);
        // Gives 1 to 26 problems, one for each letter of the alphabet.
        const int n = 1 + int(seed % 26);
        f.settings.problemCount = n;
        QVERIFY(f.generate(random).ok);

        const QStringList lines = f.quiz.text().split('\n');
        const QStringList keys = f.answer.text().split('\n');
        // Two lines per problem (row, blank) plus the empty element after the final newline.
        QCOMPARE(lines.size(), 2 * n + 1);
        QCOMPARE(keys.size(), n + 1);

        QStringList equations;
        QList<qint64> column;
        for (int i = 1; i <= n; ++i) {
            const QString line = lines.at(2 * (i - 1));
            const QRegularExpressionMatch m = row.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QCOMPARE(m.captured(1).toInt(), i);
            QCOMPARE(m.captured(3), QString(QChar('A' + i - 1)));
            QVERIFY(lines.at(2 * (i - 1) + 1).isEmpty());
            // The letter stands in column 58, or right after an equation too long for that.
            const int before = 10 + int(QString::number(i).size()) + 3 + int(m.captured(2).size());
            QCOMPARE(m.capturedStart(3), std::max(58, before));
            equations << m.captured(2);
            column << m.captured(4).toLongLong();
        }
        // The solution column must hold n different values; otherwise a letter would match more
        // than one problem.
        QCOMPARE(QSet<qint64>(column.begin(), column.end()).size(), n);

        QSet<QString> keyLetters;
        for (int i = 1; i <= n; ++i) {
            const QRegularExpressionMatch k = keyLine.match(keys.at(i - 1));
            QVERIFY2(k.hasMatch(), qPrintable(keys.at(i - 1)));
            QCOMPARE(k.captured(1).toInt(), i);
            const int rowOfSolution = k.captured(2).at(0).unicode() - 'A' + 1;
            QVERIFY(rowOfSolution >= 1 && rowOfSolution <= n);
            keyLetters.insert(k.captured(2));
            const qint64 value = column.at(rowOfSolution - 1);
            // The key letter picks a row of the solution column, and that row's value must solve
            // problem i's equation.
            QVERIFY2(
                EquationCheck::solvesUniquely(equations.at(i - 1), 'x', value),
                qPrintable(
                    QStringLiteral("seed %1: %2 with %3").arg(seed).arg(equations.at(i - 1)).arg(value)));
        }
        // Distinct key letters make the key a permutation of the rows, so each solution is used
        // exactly once.
        QCOMPARE(keyLetters.size(), n);
    }
}

void EquationQuizzesTest::matchingRefusesImpossibleSettings()
{
    DefaultRandomSource random;
    random.setSeed(3);
    Fixture tooMany(ActivityType::MatchingQuiz);
    // One more problem than there are letters to label the rows.
    tooMany.settings.problemCount = 27;
    const GenerationResult many = tooMany.generate(random);
    QVERIFY(!many.ok);
    QCOMPARE(many.message, QStringLiteral("There is a limit of 26 questions on a matching quiz."));
    // A refused quiz leaves the quiz document empty.
    QVERIFY(tooMany.quiz.text().isEmpty());

    // 26 problems need 26 distinct solutions; M = 10 has only 19.
    Fixture tooSmall(ActivityType::MatchingQuiz);
    tooSmall.settings.problemCount = 26;
    tooSmall.settings.maxValue = 10;
    // The same seeded source keeps drawing across all three fixtures, so each check runs on the
    // draws left by the one before.
    QVERIFY(!tooSmall.generate(random).ok);

    // The narrowest the wizard allows still works: 26 of 39 possible solutions.
    Fixture narrow(ActivityType::MatchingQuiz);
    narrow.settings.problemCount = 26;
    narrow.settings.maxValue = 20;
    QVERIFY(narrow.generate(random).ok);
}

// ---------------------------------------------------------------- riddle worksheet

void EquationQuizzesTest::riddleAnswerLine()
{
    // The M = 10, multiply/divide-only setup lets the scripted equation draws give 3x = (-21),
    // here written in the punchline's letter.
    Fixture f(ActivityType::RiddleWorksheet);
    f.settings.maxValue = 10;
    f.settings.skills = {};
    f.settings.skills.multiplyDivide = true;
    f.settings.riddleText = QStringLiteral("What is first?");
    f.settings.punchlineText = QStringLiteral("A");
    // The 0.5 draw comes before the equation draws, so the riddle generator makes one draw of its
    // own before building the equation.
    ScriptedRandomSource random(std::vector<double>{0.5} + threeXIsMinus21);
    QVERIFY(f.generate(random).ok);
    QVERIFY(!random.exhausted());

    // The key lists each letter's item as " 1)  A=  -7" between the riddle and the quoted
    // punchline.
    QCOMPARE(f.answer.text(),
             QStringLiteral("Riddle:    What is first?\n\n 1)  A=  -7\n\n\nPunchline:\n\"A\""));
    QVERIFY(f.answer.text().contains(QStringLiteral("\n 1)  A=  -7\n")));
    // Points at the A inside the quotes. Only the punchline text is italic, not the quote marks
    // around it.
    const int quoted = f.answer.text().lastIndexOf(QStringLiteral("\"A\"")) + 1;
    QVERIFY(f.answer.attributesAt(quoted).italic);
    QVERIFY(!f.answer.attributesAt(quoted - 1).italic);
    QVERIFY(!f.answer.attributesAt(quoted + 1).italic);

    const QString quiz = f.quiz.text();
    // The item "1)  3A = (-21)" is 4 + 10 = 14 characters, and the 26 spaces bring it to 40
    // columns, the width of an odd-numbered item.
    QVERIFY(quiz.startsWith(QStringLiteral("The Riddle:\nWhat is first?\n\n1)  3A = (-21)") +
                            QString(37 - 10 - 1, ' ') + QStringLiteral("\n\nThe Punchline:\n\n\n")));
    // Within an equation, only the letter standing for the unknown is bold.
    const int letter = quiz.indexOf(QStringLiteral("3A")) + 1;
    QVERIFY(f.quiz.attributesAt(letter).bold);
    QVERIFY(!f.quiz.attributesAt(letter - 1).bold);
    QVERIFY(!f.quiz.attributesAt(letter + 1).bold);
    // The heading is underlined and the riddle text is bold. The first "_____" in the quiz belongs
    // to the punchline grid, whose blanks are 8 point.
    QVERIFY(f.quiz.attributesAt(0).underline);
    QVERIFY(!f.quiz.attributesAt(quiz.indexOf(QStringLiteral("What"))).underline);
    QVERIFY(f.quiz.attributesAt(quiz.indexOf(QStringLiteral("What"))).bold);
    QCOMPARE(f.quiz.attributesAt(quiz.indexOf(QStringLiteral("_____"))).fontSize, 8.0);
}

void EquationQuizzesTest::riddleLetters_data()
{
    // distinctLetters returns each letter once, in lower case and in order of first appearance.
    QTest::addColumn<QString>("punchline");
    QTest::addColumn<QString>("letters");

    QTest::newRow("an ant") << "an ant"
                            << "ant";
    QTest::newRow("case does not matter") << "An ANT, a nAt!"
                                          << "ant";
    QTest::newRow("digits and punctuation get no letter") << "4 U & 2 me..."
                                                          << "ume";
    QTest::newRow("no letters at all") << "123 - 456!"
                                       << "";
    // C, a and f come in as they are, é folds to e, É repeats that e, c and a repeat, and l, i and
    // r are new, giving "cafelir".
    QTest::newRow("accents share the plain letter") << QString::fromUtf8("Café Éclair") << "cafelir";
    QTest::newRow("letters without a plain form get none") << QString::fromUtf8("Straße") << "strae";
    QTest::newRow("every letter") << "The quick brown fox jumps over the lazy dog"
                                  << "thequickbrownfxjmpsvlazydg";
}

void EquationQuizzesTest::riddleLetters()
{
    QFETCH(QString, punchline);
    QTEST(RiddleWorksheet::distinctLetters(punchline), "letters");
}

void EquationQuizzesTest::riddleGridRows()
{
    // Any numbers will do here; the grid only has to put each letter's number under its blank.
    const QHash<QChar, qint64> numbers{{'a', 7}, {'n', -12}, {'t', 3}};
    const QStringList rows = RiddleWorksheet::punchlineGrid(QStringLiteral("an ant!"), numbers);
    // Cells by column, counted from 1; every row is padded with spaces to column 119.
    auto row = [](const QList<QPair<int, QString>> &cells) {
        QString text(119, ' ');
        for (const auto &cell : cells)
            text.replace(cell.first - 1, cell.second.size(), cell.second);
        return text;
    };
    // A letter takes seven columns from column 5: its blank in 6 … 11 and its number from 7;
    // the space and the "!" take two.
    QCOMPARE(rows, (QStringList{row({{6, " _____"},
                                     {13, " _____"},
                                     {19, " "},
                                     {22, " _____"},
                                     {29, " _____"},
                                     {36, " _____"},
                                     {42, "!"}}),
                                row({{7, "(7)"}, {14, "(-12)"}, {23, "(7)"}, {30, "(-12)"}, {37, "(3)"}})}));

    // A punchline typed over two lines, or with a tab, keeps one character per cell.
    QCOMPARE(RiddleWorksheet::punchlineGrid(QStringLiteral("an\r\nant!"), numbers), rows);
    QCOMPARE(RiddleWorksheet::punchlineGrid(QStringLiteral("an\tant!"), numbers), rows);
}

void EquationQuizzesTest::riddleGridBreaks_data()
{
    QTest::addColumn<QString>("punchline");
    // Each block of the grid has a blanks row, a numbers row and three spacer rows; the last block
    // has no spacer rows.
    QTest::addColumn<int>("blocks");

    QTest::newRow("short") << "an ant" << 1;
    QTest::newRow("next word of ten fits") << "a bcdefghijk" << 1;
    QTest::newRow("next word of eleven breaks") << "a bcdefghijkl" << 2;
    QTest::newRow("word with its space over ten breaks") << "a bcdefghij k" << 2;
    QTest::newRow("column past 70 breaks") << "ab ab ab ab ab ab" << 2;
    QTest::newRow("column at 70 does not break") << "abcdefgh abc" << 1;
    QTest::newRow("word running past the page breaks") << "abcdefghi abcdefghi" << 2;
    QTest::newRow("word ending at column 83 fits") << "abcdefghi ab" << 1;
    QTest::newRow("word that would end at column 90 breaks") << "abcdefghi abc" << 2;
    QTest::newRow("word longer than a row continues") << "abcdefghijklmnopqrstuvwxy" << 3;
    // Twenty-five copies of five short words.
    QTest::newRow("more than twenty lines") << QString("ab ab ab ab ab ").repeated(25).trimmed() << 25;
}

// Whatever the breaks, every character of the punchline is in the grid, and every number
// stands under its own blank.
void EquationQuizzesTest::riddleGridBreaks()
{
    QFETCH(QString, punchline);
    QHash<QChar, qint64> numbers;
    for (char c = 'a'; c <= 'z'; ++c)
        numbers.insert(QChar(c), (c - 'a' + 1) * (c % 2 ? -1 : 1) * 10);
    const QStringList rows = RiddleWorksheet::punchlineGrid(punchline, numbers);
    // The final block has only two rows, so b blocks make 5(b − 1) + 2 rows. For example, 12 rows
    // gives 12 / 5 + 1 = 3 blocks.
    QTEST(int(rows.size()) / 5 + 1, "blocks");
    QCOMPARE(rows.size() % 5, 2);
    // Nothing past the printable width, where the printed row would wrap.
    for (const QString &row : rows)
        QVERIFY2(row.mid(89).trimmed().isEmpty(), qPrintable(row));

    QString letters;
    QString others;
    QList<qint64> shown;
    for (int r = 0; r < rows.size(); r += 5) {
        const QString blanks = rows.at(r);
        const QString numbersRow = rows.at(r + 1);
        // The three rows after each pair separate the blocks and must be blank.
        for (int k = 2; k < 5 && r + k < rows.size(); ++k)
            QVERIFY(rows.at(r + k).trimmed().isEmpty());
        for (int col = 0; col < blanks.size(); ++col) {
            // A blank starts where an underscore follows a non-underscore. Its number sits in the
            // next row at the same column and runs up to the first ')'.
            if (blanks.at(col) == '_' && (col == 0 || blanks.at(col - 1) != '_')) {
                QCOMPARE(blanks.mid(col, 5), QStringLiteral("_____"));
                QCOMPARE(numbersRow.at(col), QChar('('));
                const int close = numbersRow.indexOf(')', col);
                shown << numbersRow.mid(col + 1, close - col - 1).toLongLong();
            } else if (blanks.at(col) != '_' && blanks.at(col) != ' ') {
                others += blanks.at(col);
            }
        }
    }
    QList<qint64> expected;
    QString expectedOthers;
    // codedLetter returns a null QChar for characters that get no blank. Those characters, apart
    // from spaces, must appear in the grid in the same order.
    for (const QChar c : punchline) {
        const QChar letter = RiddleWorksheet::codedLetter(c);
        if (!letter.isNull())
            expected << numbers.value(letter);
        else if (c != ' ')
            expectedOthers += c;
    }
    QCOMPARE(shown, expected);
    QCOMPARE(others, expectedOthers);
}

void EquationQuizzesTest::riddleWithoutLetters()
{
    Fixture f(ActivityType::RiddleWorksheet);
    f.settings.riddleText = QStringLiteral("Count down?");
    // With no letters in the punchline there are no equations to generate, and the draw script is
    // empty.
    f.settings.punchlineText = QStringLiteral("3, 2, 1!");
    ScriptedRandomSource random({});
    QVERIFY(f.generate(random).ok);
    // The key has no item lines, just the blank lines between the riddle and the punchline.
    QCOMPARE(f.answer.text(), QStringLiteral("Riddle:    Count down?\n\n\n\nPunchline:\n\"3, 2, 1!\""));
    // With no letters, every grid cell is a digit or punctuation mark, each taking two columns
    // after a four-column margin.
    QVERIFY(f.quiz.text().startsWith(
        QStringLiteral("The Riddle:\nCount down?\n\nThe Punchline:\n\n\n    3 ,   2 ,   1 !")));
}

void EquationQuizzesTest::riddleManySeedsOverShippedRiddles()
{
    // Reads the riddles from the source data folder. Two more riddles are added: one that tests
    // case folding and one that uses every letter.
    const RiddleCollection shipped = RiddleFile::read(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/Riddles.dat"));
    QVERIFY(shipped.riddles.size() >= 40);
    QVector<Riddle> riddles = shipped.riddles;
    riddles << Riddle{QStringLiteral("Mixed case?"), QStringLiteral("An ANT and a Tan nat.")}
            << Riddle{QStringLiteral("Every letter?"),
                      QStringLiteral("The quick brown fox jumps over the lazy dog")};

    // A key line is " i)  L=  n": item number, upper-case letter and its value.
    const QRegularExpression keyLine(QStringLiteral("^ (\\d+)\\)  ([A-Z])=  (-?\\d+)$"));
    // Item numbers start a line or follow whitespace, since two items can share a line.
    const QRegularExpression itemStart(QStringLiteral("(?:^|\\s)(\\d+)\\)  "));
    DefaultRandomSource random;
    quint64 seed = 0;
    for (const Riddle &riddle : riddles) {
        for (int run = 0; run < 3; ++run) {
            random.setSeed(++seed);
            Fixture f(ActivityType::RiddleWorksheet);
            // Every run gets a fresh seed and therefore different settings, so each riddle is
            // tried with three skill and range combinations.
            f.vary(seed, 20);
            f.settings.riddleText = riddle.riddle;
            f.settings.punchlineText = riddle.punchline;
            QVERIFY(f.generate(random).ok);
            const QString letters = RiddleWorksheet::distinctLetters(riddle.punchline);

            // Answer key: one line per letter, each letter once, each number once.
            const QStringList keys = f.answer.text().split('\n');
            QCOMPARE(keys.at(0), QStringLiteral("Riddle:    ") + riddle.riddle);
            QHash<QChar, qint64> numberOf;
            QList<QChar> order;
            QSet<qint64> numbers;
            for (int i = 1; i <= letters.size(); ++i) {
                const QRegularExpressionMatch m = keyLine.match(keys.at(1 + i));
                QVERIFY2(m.hasMatch(), qPrintable(keys.at(1 + i)));
                QCOMPARE(m.captured(1).toInt(), i);
                const QChar letter = m.captured(2).at(0);
                QVERIFY(!numberOf.contains(letter));
                numberOf.insert(letter, m.captured(3).toLongLong());
                order << letter;
                numbers.insert(m.captured(3).toLongLong());
            }
            // Distinct values let a solver tell the letters apart from their numbers alone.
            QCOMPARE(numbers.size(), int(letters.size()));
            // The line right after the last expected key must not be another key line.
            QVERIFY2(!keyLine.match(keys.at(2 + letters.size())).hasMatch(), "more equations than letters");
            for (const QChar c : letters)
                QVERIFY(numberOf.contains(c.toUpper()));
            QVERIFY(f.answer.text().endsWith(QStringLiteral("\n\nPunchline:\n\"") + riddle.punchline + "\""));

            // Worksheet equations: item i is in the letter of key line i and solved by its number.
            const QString quiz = f.quiz.text();
            // The items lie between the blank line after the riddle text and the punchline
            // heading.
            const int first = quiz.indexOf(QStringLiteral("\n\n"), quiz.indexOf(riddle.riddle)) + 2;
            const int last = quiz.indexOf(QStringLiteral("The Punchline:"));
            const QString items = quiz.mid(first, last - first);
            QList<QRegularExpressionMatch> starts;
            for (auto it = itemStart.globalMatch(items); it.hasNext();)
                starts << it.next();
            QCOMPARE(starts.size(), int(letters.size()));
            for (int k = 0; k < starts.size(); ++k) {
                const int i = starts.at(k).captured(1).toInt();
                QCOMPARE(i, k + 1);
                const int from = starts.at(k).capturedEnd();
                const int to = k + 1 < starts.size() ? starts.at(k + 1).capturedStart() : items.size();
                // The equation runs from the end of its "i)  " marker to the start of the next
                // item, trimmed of padding and newlines.
                const QString equation = items.mid(from, to - from).trimmed();
                const QChar letter = order.at(k);
                QVERIFY2(
                    EquationCheck::solvesUniquely(equation, letter, numberOf.value(letter)),
                    qPrintable(
                        QStringLiteral("%1 %2 = %3").arg(equation).arg(letter).arg(numberOf.value(letter))));
                // The first occurrence of the letter in the equation, converted to a position in
                // the whole quiz, must be bold.
                const int at = first + from + int(equation.indexOf(letter));
                QVERIFY(f.quiz.attributesAt(at).bold);
                // The equation's first character is plain unless it is the letter itself.
                QVERIFY(!f.quiz.attributesAt(first + from).bold || equation.at(0) == letter);
                if (i % 2 == 1 && k + 1 < starts.size()) {
                    // The odd item fills 40 columns; an equation ending in a space counts it.
                    const int next = starts.at(k + 1).capturedStart(1);
                    // The column where the next item's number starts, counted from the start of
                    // its line.
                    const int column = next - int(items.lastIndexOf('\n', next) + 1);
                    const int item = int(QString::number(i).size()) + 3 + int(equation.size());
                    // item + 1 covers an equation whose trailing space was cut off by trimmed().
                    QVERIFY2(column == std::max(40, item) || column == item + 1, qPrintable(equation));
                }
            }

            // The grid: every letter's blank carries its own letter's number.
            const QStringList rows = quiz.mid(last).split('\n').mid(3);
            QList<qint64> shown;
            for (const QString &row : rows)
                QVERIFY2(row.mid(89).trimmed().isEmpty(), qPrintable(riddle.punchline));
            // r + 1 < rows.size() ensures each blanks row has a numbers row under it.
            for (int r = 0; r + 1 < rows.size(); r += 5) {
                const QString blanks = rows.at(r);
                for (int col = 0; col < blanks.size(); ++col) {
                    if (blanks.at(col) == '_' && (col == 0 || blanks.at(col - 1) != '_')) {
                        QCOMPARE(rows.at(r + 1).at(col), QChar('('));
                        shown << rows.at(r + 1)
                                     .mid(col + 1, rows.at(r + 1).indexOf(')', col) - col - 1)
                                     .toLongLong();
                    }
                }
            }
            QList<qint64> expected;
            for (const QChar c : riddle.punchline) {
                const QChar letter = RiddleWorksheet::codedLetter(c);
                if (!letter.isNull())
                    expected << numberOf.value(letter.toUpper());
            }
            QCOMPARE(shown, expected);
        }
    }
}

// ---------------------------------------------------------------- pipeline

void EquationQuizzesTest::registeredWithPipeline_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("firstLine");

    // The expected start of the first problem line, which comes right after the directions in each
    // activity.
    QTest::newRow("multiple choice") << int(ActivityType::MultipleChoiceQuiz) << "_____     1)           ";
    QTest::newRow("matching") << int(ActivityType::MatchingQuiz) << "_____     1)  ";
    QTest::newRow("riddle") << int(ActivityType::RiddleWorksheet) << "The Riddle:";
}

void EquationQuizzesTest::registeredWithPipeline()
{
    QFETCH(int, code);
    // Registers the three activities so the Generation lookup can find them.
    registerEquationsActivities();
    QVERIFY(Generation::hasGenerator(ActivityCode(code)));

    Fixture f{ActivityCode(code)};
    f.settings.riddleText = QStringLiteral("Why?");
    f.settings.punchlineText = QStringLiteral("Because.");
    f.settings.heading = QStringLiteral("Quiz");
    DefaultRandomSource random;
    random.setSeed(11);
    // Builds the context by hand so that Generation::run, not Fixture::generate, picks the
    // generator.
    GenerationContext context{f.settings, random, f.quiz, f.answer, f.prompts};
    QVERIFY(Generation::run(context).ok);
    const QString directions = Generation::directions(f.settings);
    const QString quiz = f.quiz.text();
    QVERIFY(quiz.contains(directions + QStringLiteral("\n\n\n")));
    QFETCH(QString, firstLine);
    // Skips the directions and the three newlines after them.
    QVERIFY(quiz.mid(quiz.indexOf(directions) + directions.size() + 3).startsWith(firstLine));
    // The answer key begins with the heading padded by two spaces on each side, then the ANSWER
    // KEY banner.
    QVERIFY(f.answer.text().startsWith(QStringLiteral("  Quiz  \n--  ANSWER KEY  --\n\n")));
    // After the run, both documents have the caret back at the start.
    QCOMPARE(f.quiz.caretPosition(), 0);
    QCOMPARE(f.answer.caretPosition(), 0);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(EquationQuizzesTest)
#include "tst_equationquizzes.moc"
