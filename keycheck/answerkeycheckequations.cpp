// Checkers of the equation worksheets: each equation is read from the worksheet, solved
// exactly and compared with what the key says of it.

#include "activitysettings.h"
#include "answerkeyreading.h"
#include "checkertable.h"
#include "keyalgebra.h"
#include "layoutfacts.h"
#include "promisecheck.h"
#include "punchlineletters.h"
#include "workedstepscheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace AnswerKeyCheck {

using namespace Reading;
using KeyAlgebra::Fraction;

namespace {

// Reads the equation as linear in `unknown`, then solves it. An equation that cannot be read and
// one without a single solution both give no value.
std::optional<Fraction> solution(QStringView equation, QChar unknown = QLatin1Char('x'))
{
    const std::optional<KeyAlgebra::LinearEquation> read = KeyAlgebra::readEquation(equation, unknown);
    return read ? KeyAlgebra::solveForX(*read) : std::nullopt;
}

// Serves as the filter that tells numberedItems which items are problems: only text that reads and
// solves in x counts.
bool solvable(QStringView equation)
{
    return solution(equation).has_value();
}

// The solution of one problem's equation, or a fault naming why there is none.
std::optional<Fraction> solveProblem(ReportBuilder &report, int number, const QString *equation,
                                     QChar unknown = QLatin1Char('x'))
{
    // A null pointer means no problem with this number was read from the worksheet.
    if (!equation) {
        report.fault(number, QStringLiteral("it is not on the worksheet."));
        return std::nullopt;
    }
    const std::optional<KeyAlgebra::LinearEquation> read = KeyAlgebra::readEquation(*equation, unknown);
    if (!read) {
        report.fault(number, QStringLiteral("the equation %1 cannot be read.").arg(quoted(*equation)));
        return std::nullopt;
    }
    const std::optional<Fraction> x = KeyAlgebra::solveForX(*read);
    // Each failing case records exactly one fault for the number and returns no value, so callers
    // skip every comparison that needs x.
    if (!x)
        report.fault(number,
                     QStringLiteral("the equation %1 has no single solution.").arg(quoted(*equation)));
    return x;
}

// A key that works each problem: every block is read back step by step, and its last line must
// give the problem's solution.
AnswerKeyReport checkWorkedSolutions(const Input &input, const Numbered &problems,
                                     const QList<KeyBlock> &blocks)
{
    ReportBuilder report;
    // The count is the larger of what the settings ask for and the highest number read. Problems
    // missing from the worksheet still get faults, and extra ones are still checked.
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    const WorkedKey key(blocks);
    report.checkNumbering(problems, key.firstLines(), count);
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<Fraction> x = solveProblem(report, number, problems.find(number));
        // A null block means this number gets no step check below.
        const KeyBlock *block = key.withSteps(report, number, QStringLiteral("the key gives no answer."));
        // Every problem on the worksheet goes to the promise check, even one whose equation has no
        // solution. The key's printed steps are attached when there is a block for it.
        if (const QString *text = problems.find(number)) {
            promised << Promises::equation(number, *text, x);
            if (block)
                promised.back().printed = block->steps;
        }
        // Steps are checked only when both the block and the solution exist; the other cases were
        // already reported.
        if (!block || !x)
            continue;
        const WorkedSteps::BlockResult worked =
            WorkedSteps::checkBlock(*problems.find(number), block->firstLine, block->steps, *x);
        report.steps(number, worked.steps, worked.faultySteps, worked.faults);
    }
    // When neither side has anything numbered, the result is an empty report, which does not
    // apply.
    if (count == 0 && blocks.isEmpty())
        return {};
    // Promises are checked after all the per-problem faults, against the difficulty in the
    // settings.
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

// Practice sheet and fill-in quiz: numbered equations, numbered solutions, or each solution
// worked step by step.
AnswerKeyReport checkSolutions(const Input &input, const Numbered &problems, const QStringList &keyLines)
{
    const QList<KeyBlock> blocks = keyBlocks(keyLines);
    // Steps are checked when the settings ask for them, or when the key's blocks show steps
    // anyway. This way a key printed with steps is never read as one answer per line.
    if (input.settings.showSteps || showsSteps(blocks))
        return checkWorkedSolutions(input, problems, blocks);
    // Otherwise each numbered line of the key is read as one answer, found by its number.
    const Numbered answers = byNumber(numberedLines(keyLines));
    ReportBuilder report;
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    report.checkNumbering(problems, answers, count);
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<Fraction> x = solveProblem(report, number, problems.find(number));
        if (const QString *text = problems.find(number))
            promised << Promises::equation(number, *text, x);
        const QString *answer = answers.find(number);
        if (!answer) {
            report.fault(number, QStringLiteral("the key gives no answer."));
            continue;
        }
        // Answers are compared as exact fractions, so a key giving 7/2 for an equation that solves
        // to 7/2 agrees without any rounding.
        const std::optional<Fraction> given = KeyAlgebra::readNumber(*answer);
        // An answer that is not a number is reported whether or not the equation solved; a
        // readable answer is compared only when it did.
        if (!given)
            report.fault(number, QStringLiteral("the key's answer %1 is not a number.").arg(quoted(*answer)));
        else if (x && *given != *x)
            report.fault(number, QStringLiteral("the key gives x = %1; the equation gives x = %2.")
                                     .arg(given->toString(), x->toString()));
    }
    // The same empty case as in the worked-steps check.
    if (count == 0 && answers.texts.empty())
        return {};
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

// Keeps, in order, only the characters codedLetter maps to a letter; repeated letters stay.
QString codedLetters(QStringView text)
{
    QString letters;
    for (const QChar c : text) {
        const QChar letter = PunchlineLetters::codedLetter(c);
        if (!letter.isNull())
            letters.append(letter);
    }
    return letters;
}

// A riddle has one equation for each letter its punchline codes, however often the letter
// appears.
int riddleProblems(const ActivitySettings &settings)
{
    const QString letters = codedLetters(settings.punchlineText);
    // Duplicates collapse into one: if the coded letters are H, E, L, L, O, the set is H, E, L, O,
    // which is four problems.
    return int(QSet<QChar>(letters.begin(), letters.end()).size());
}

// The letter a riddle equation is written in: the one letter it holds, in capitals; a null
// character when it holds none, or more than one, or a small one.
QChar riddleLetter(QStringView equation)
{
    // Examples: "3A + 4 = 10" gives A; "3A + A = 8" gives A, since repeats of the same letter are
    // allowed; "3A + B = 1" gives null; "3a = 6" gives null. Characters that are not letters are
    // skipped.
    QChar letter;
    for (const QChar c : equation) {
        if (!c.isLetter())
            continue;
        if (!c.isUpper() || (!letter.isNull() && letter != c))
            return QChar();
        letter = c;
    }
    return letter;
}

bool riddleSolvable(QStringView equation)
{
    const QChar letter = riddleLetter(equation);
    // The equation is solved in its own letter, so "2B - 1 = 5" solves to B = 3.
    return !letter.isNull() && solution(equation, letter);
}

// The lines from the last one that starts the numbering ("1)" after an optional space) up to,
// not including, `end`. Text the teacher typed above (the riddle) may hold such lines too; the
// problems are the last ones.
QStringList lastNumberedBlock(const QStringList &lines, qsizetype end)
{
    // Scanning backwards from `end` finds the last such line. With no "1)" line above `end`, the
    // block is empty.
    static const QRegularExpression first(QStringLiteral("^ ?1\\)"));
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (first.match(lines.at(i)).hasMatch())
            return lines.mid(i, end - i);
    }
    return {};
}

// The numbers under the punchline's blanks, in reading order. A blank is five underscores (a
// sixth may follow: an underscore of the punchline itself), its number, in brackets, stands on
// the next row under it.
QStringList punchlineNumbers(const QStringList &grid)
{
    QStringList numbers;
    // Each row is paired with the row below it, so the last row is not scanned for blanks.
    for (int r = 0; r + 1 < grid.size(); ++r) {
        const QString &row = grid.at(r);
        const QString &below = grid.at(r + 1);
        for (qsizetype column = 0; column < row.size();) {
            if (row.at(column) != QLatin1Char('_')) {
                ++column;
                continue;
            }
            qsizetype end = column;
            // Each run of underscores is measured whole and the scan jumps past it, so a run of
            // six is one blank, not two.
            while (end < row.size() && row.at(end) == QLatin1Char('_'))
                ++end;
            // Runs shorter than five are skipped and are not counted as blanks.
            if (end - column >= 5) {
                // The opening bracket is searched for only in the five columns under the start of
                // the run; the closing bracket is searched for anywhere after it on that row.
                const qsizetype open = below.mid(column, 5).indexOf(QLatin1Char('('));
                const qsizetype close = open < 0 ? -1 : below.indexOf(QLatin1Char(')'), column + open);
                // A blank with no bracket pair below still adds an entry, an empty string, so
                // every blank keeps its position. For example, "(12)" under the start of a run
                // gives "12".
                numbers << (close < 0 ? QString() : below.mid(column + open + 1, close - column - open - 1));
            }
            column = end;
        }
    }
    return numbers;
}

// The choices under a multiple-choice problem: "   A)  -3      B)  4      C)  12      D)  -7".
const QRegularExpression &multipleChoiceLine()
{
    static const QRegularExpression line(
        QStringLiteral("^\\s*A\\)\\s+(\\S+)\\s+B\\)\\s+(\\S+)\\s+C\\)\\s+(\\S+)\\s+D\\)\\s+(\\S+)\\s*$"));
    return line;
}

// The choices that begin on line `first`: that line where it holds all four, else it and the
// lines below it up to the blank line, read as one line (a narrow page puts two choices a line,
// or one). An empty string when they do not read as choices A to D.
QString choicesFrom(const QStringList &lines, qsizetype first)
{
    // At most four lines are joined, which is one choice per line on the narrowest page.
    constexpr int mostLines = 4;
    QString joined;
    for (qsizetype i = first; i < lines.size() && i < first + mostLines; ++i) {
        // A blank line ends the choices, so the choices of another problem are never joined on.
        if (lines.at(i).trimmed().isEmpty())
            break;
        joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + lines.at(i);
        // The pattern is tried after each added line, so the shortest join that reads as A to D is
        // the one returned.
        if (multipleChoiceLine().match(joined).hasMatch())
            return joined;
    }
    return QString();
}

bool hasChoices(const QString &body)
{
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!choicesFrom(lines, i).isEmpty())
            return true;
    }
    return false;
}

// "_____     7)  3x + 4 = 10        C.    -12": the equation, then the row's letter and the
// value written in the answer column (directly after a long equation).
const QRegularExpression &matchingRowLine()
{
    static const QRegularExpression line(
        QStringLiteral("^_+\\s+(\\d{1,6})\\)  (.*?)\\s*([A-Z])\\.\\s+(\\S+)\\s*$"));
    return line;
}

// On a page too narrow for a row of both, the matching quiz writes its problems without the
// answer column, "_____     7)  3x + 4 = 10", and the column's rows below them, "C.    -12".
const QRegularExpression &matchingProblemLine()
{
    // This pattern also matches row lines, so callers try matchingRowLine first.
    static const QRegularExpression line(QStringLiteral("^_+\\s+(\\d{1,6})\\)  (.*?)\\s*$"));
    return line;
}

const QRegularExpression &matchingColumnLine()
{
    static const QRegularExpression line(QStringLiteral("^([A-Z])\\.\\s+(\\S+)\\s*$"));
    return line;
}

// Whether a line of the text below the directions matches `line`.
bool hasLine(const QString &body, const QRegularExpression &line)
{
    const QStringList lines = body.split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&line](const QString &text) { return line.match(text).hasMatch(); });
}

// The quizzes that share their directions, told apart by lines only one of them writes.
std::optional<ActivitySettings> readQuiz(const QString &worksheetText, const QString &answerKeyText,
                                         ActivityCode code,
                                         const std::function<bool(const QString &)> &writes)
{
    std::optional<ActivitySettings> settings = savedSettings(worksheetText, answerKeyText, code);
    if (!settings)
        return std::nullopt;
    const DrawnPictures none;
    const std::optional<QString> body = worksheetBody(Input{*settings, worksheetText, answerKeyText, none});
    // Both the directions, read through savedSettings, and a line that only this quiz writes must
    // be found. A worksheet that fits the directions but not the lines is not claimed, so
    // checkSaved gets at most one candidate from the two quizzes.
    if (!body || !writes(*body))
        return std::nullopt;
    return settings;
}

} // namespace

std::optional<ActivitySettings> readMultipleChoiceQuiz(const QString &worksheetText,
                                                       const QString &answerKeyText)
{
    return readQuiz(worksheetText, answerKeyText, ActivityType::MultipleChoiceQuiz, hasChoices);
}

std::optional<ActivitySettings> readMatchingQuiz(const QString &worksheetText, const QString &answerKeyText)
{
    return readQuiz(worksheetText, answerKeyText, ActivityType::MatchingQuiz, [](const QString &body) {
        // Either layout counts: rows with the answer column beside them, or column rows on lines
        // of their own.
        return hasLine(body, matchingRowLine()) || hasLine(body, matchingColumnLine());
    });
}

AnswerKeyReport checkPracticeSheet(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;
    const Numbered problems = numberedItems(opened->worksheet.split(QLatin1Char('\n')),
                                            QLatin1String(LayoutFacts::problemLabelSuffix),
                                            LayoutFacts::practiceSecondColumn, solvable);
    return checkSolutions(input, problems, opened->key.split(QLatin1Char('\n')));
}

AnswerKeyReport checkFillInQuiz(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;
    // The bar divides the two problems of a row, so each piece holds at most one.
    QStringList pieces;
    for (const QString &line : opened->worksheet.split(QLatin1Char('\n')))
        pieces << line.split(QLatin1Char('|'));
    const Numbered problems =
        numberedItems(pieces, QLatin1String(LayoutFacts::problemLabelSuffix), -1, solvable);
    return checkSolutions(input, problems, opened->key.split(QLatin1Char('\n')));
}

AnswerKeyReport checkMultipleChoiceQuiz(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;

    // A problem line is underscores, then the number and ")", then the equation as the rest of the
    // line.
    static const QRegularExpression problemLine(QStringLiteral("^_+\\s+(\\d{1,6})\\)\\s+(.*)$"));
    const QRegularExpression &choiceLine = multipleChoiceLine();
    // The key's answer "4)   B", and a value after the letter should a key print one.
    static const QRegularExpression letterAndValue(QStringLiteral("^([A-D])(?:\\s+(?:x\\s*=\\s*)?(.+))?$"));

    const QStringList lines = opened->worksheet.split(QLatin1Char('\n'));
    Numbered problems;
    Numbered choices;
    // A repeated number is recorded and its later lines are ignored, so the first problem with
    // that number, and its choices, are the ones checked.
    for (const NumberedLine &line : numberedLines(lines, problemLine)) {
        if (problems.texts.count(line.number)) {
            problems.repeated << line.number;
            continue;
        }
        problems.texts[line.number] = line.text;
        // The choices are read from the lines directly below the problem line.
        choices.texts[line.number] = choicesFrom(lines, line.index + 1);
    }
    const Numbered answers = byNumber(numberedLines(opened->key.split(QLatin1Char('\n'))));

    ReportBuilder report;
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    report.checkNumbering(problems, answers, count);
    const QString letters = QStringLiteral("ABCD");
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<Fraction> x = solveProblem(report, number, problems.find(number));
        // A missing problem was already reported by solveProblem.
        if (!problems.find(number))
            continue;
        const QString *choiceText = choices.find(number);
        const QRegularExpressionMatch row = choiceLine.match(choiceText ? *choiceText : QString());
        promised << Promises::equation(number, *problems.find(number), x);
        if (!row.hasMatch()) {
            report.fault(number, QStringLiteral("its choices A to D cannot be read."));
            continue;
        }
        // The printed choices are attached to the promise before the key's answer is looked at, so
        // promises are checked even when the answer is missing or cannot be read.
        for (int j = 1; j <= 4; ++j)
            promised.back().choices << row.captured(j);
        std::optional<Fraction> options[4];
        // Each choice is read as an exact number. A choice that cannot be read stays empty, and it
        // causes a fault only if the key picks it.
        for (int j = 0; j < 4; ++j)
            options[j] = KeyAlgebra::readNumber(row.captured(j + 1));

        const QString *answer = answers.find(number);
        if (!answer) {
            report.fault(number, QStringLiteral("the key gives no answer."));
            continue;
        }
        // An answer of "B" matches with no value; "B  x = 4" or "B 4" captures "4" as the value.
        const QRegularExpressionMatch given = letterAndValue.match(*answer);
        if (!given.hasMatch()) {
            report.fault(number,
                         QStringLiteral("the key's answer %1 is not a letter A to D.").arg(quoted(*answer)));
            continue;
        }
        const QString letter = given.captured(1);
        // The pattern allows only A to D, so indexOf gives 0 to 3.
        const std::optional<Fraction> &chosen = options[letters.indexOf(letter)];
        if (!chosen) {
            report.fault(number, QStringLiteral("choice %1 %2 is not a number.")
                                     .arg(letter, quoted(row.captured(letters.indexOf(letter) + 1))));
            continue;
        }
        // Without a solution the chosen letter cannot be judged; only the value printed after the
        // letter is still checked below.
        if (x) {
            // Other choices equal to the solution are gathered. For example, with x = 4 and both A
            // and C printed as "4", a key giving A gets "choice C is the solution 4 as well",
            // because two right choices are a fault in themselves.
            QStringList others;
            for (int j = 0; j < 4; ++j) {
                if (letters.at(j) != letter.at(0) && options[j] && *options[j] == *x)
                    others << letters.at(j);
            }
            const QString holding = others.join(QStringLiteral(" and "));
            // For a wrong choice, the message names the choice that holds the solution, or says
            // that none does.
            if (*chosen != *x)
                report.fault(number,
                             QStringLiteral("the key gives %1, which is %2; the equation gives x = %3%4.")
                                 .arg(letter, chosen->toString(), x->toString(),
                                      others.isEmpty() ? QStringLiteral(", which is no choice")
                                                       : QStringLiteral(", which is choice ") + holding));
            else if (!others.isEmpty())
                report.fault(
                    number,
                    QStringLiteral("choice %1 is the solution %2 as well.").arg(holding, x->toString()));
        }
        // The printed value is compared with the chosen choice, not with the solution, so a wrong
        // letter and a mismatched value are reported separately.
        if (given.hasCaptured(2)) {
            const std::optional<Fraction> value = KeyAlgebra::readNumber(given.captured(2));
            if (!value || *value != *chosen)
                report.fault(number,
                             QStringLiteral("the key gives %1 with the value %2, but choice %1 is %3.")
                                 .arg(letter, quoted(given.captured(2)), chosen->toString()));
        }
    }
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

AnswerKeyReport checkMatchingQuiz(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;

    const QRegularExpression &rowLine = matchingRowLine();
    Numbered problems;
    QHash<QChar, QString> column;
    QStringList repeatedLetters;
    // A letter seen twice is recorded, and its later value replaces the earlier one in the column.
    const auto addToColumn = [&](const QString &letterText, const QString &value) {
        const QChar letter = letterText.at(0);
        if (column.contains(letter))
            repeatedLetters << letter;
        column.insert(letter, value);
    };
    for (const QString &line : opened->worksheet.split(QLatin1Char('\n'))) {
        // The row pattern is tried first because the problem pattern would also match a row line.
        if (const QRegularExpressionMatch row = rowLine.match(line); row.hasMatch()) {
            problems.add(row.captured(1).toInt(), row.captured(2));
            addToColumn(row.captured(3), row.captured(4));
        } else if (const QRegularExpressionMatch problem = matchingProblemLine().match(line);
                   problem.hasMatch()) {
            problems.add(problem.captured(1).toInt(), problem.captured(2));
        } else if (const QRegularExpressionMatch entry = matchingColumnLine().match(line); entry.hasMatch()) {
            addToColumn(entry.captured(1), entry.captured(2));
        }
    }
    const Numbered answers = byNumber(numberedLines(opened->key.split(QLatin1Char('\n'))));

    ReportBuilder report;
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    report.checkNumbering(problems, answers, count);
    for (const QString &letter : std::as_const(repeatedLetters))
        report.fault(QStringLiteral("Answer column: the letter %1 stands on more than one row.").arg(letter));

    // Only values that read as numbers enter `values`, while `column` keeps every letter. A letter
    // can therefore be in `column` but not in `values`.
    QHash<QChar, Fraction> values;
    for (auto it = column.cbegin(); it != column.cend(); ++it) {
        if (const std::optional<Fraction> value = KeyAlgebra::readNumber(it.value()))
            values.insert(it.key(), *value);
    }
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<Fraction> x = solveProblem(report, number, problems.find(number));
        if (const QString *text = problems.find(number)) {
            promised << Promises::equation(number, *text, x);
            // Row `number` of the answer column is printed beside the problem.
            const QChar row(u'A' + number - 1);
            if (column.contains(row))
                promised.back().printed << column.value(row);
        }
        const QString *answer = answers.find(number);
        if (!answer) {
            report.fault(number, QStringLiteral("the key gives no answer."));
            continue;
        }
        // The answer must be a single letter that has a row in the column: "AB" is rejected, and
        // so is "Z" when there is no row Z.
        if (answer->size() != 1 || !column.contains(answer->at(0))) {
            report.fault(number, QStringLiteral("the key's answer %1 is no letter of the answer column.")
                                     .arg(quoted(*answer)));
            continue;
        }
        const QChar letter = answer->at(0);
        if (!values.contains(letter)) {
            report.fault(number,
                         QStringLiteral("row %1 of the answer column holds %2, which is not a number.")
                             .arg(letter)
                             .arg(quoted(column.value(letter))));
            continue;
        }
        // Without a solution the answer cannot be compared; the faults already recorded stay.
        if (!x)
            continue;
        QStringList others;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key() != letter && it.value() == *x)
                others << it.key();
        }
        // The letters are sorted because QHash order is arbitrary, so messages list the rows in
        // alphabetical order.
        std::sort(others.begin(), others.end());
        const QString holding = others.join(QStringLiteral(" and "));
        if (values.value(letter) != *x)
            report.fault(number, QStringLiteral("the key gives %1, which is %2; the equation gives x = %3%4.")
                                     .arg(letter)
                                     .arg(values.value(letter).toString(), x->toString(),
                                          others.isEmpty() ? QStringLiteral(", which is in no row")
                                                           : QStringLiteral(", which is in row ") + holding));
        else if (!others.isEmpty())
            report.fault(number, QStringLiteral("row %1 of the answer column holds its solution %2 as well.")
                                     .arg(holding, x->toString()));
    }
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

AnswerKeyReport checkRiddleWorksheet(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;

    ReportBuilder report;
    const QStringList lines = opened->worksheet.split(QLatin1Char('\n'));
    // The last line that reads exactly "The Punchline:" is taken as the heading: the blanks lie
    // below it and the problems above it.
    const qsizetype heading = lines.lastIndexOf(QStringLiteral("The Punchline:"));
    if (heading < 0) {
        report.fault(QStringLiteral("Punchline: the worksheet has no punchline."));
        // Without a heading, the report is still finished with the number of problems the riddle
        // should have.
        return report.finish(riddleProblems(input.settings));
    }
    const Numbered problems =
        numberedItems(lastNumberedBlock(lines, heading), QLatin1String(LayoutFacts::riddleLabelSuffix),
                      LayoutFacts::riddleSecondColumn, riddleSolvable);

    // The key: the riddle, the letters' values " 1)  A=  -7", then the punchline in quotation
    // marks after "Punchline:".
    QString keyText = opened->key;
    // Trailing space and newlines are cut so the key's closing quotation mark, if it has one, is
    // its last character.
    while (!keyText.isEmpty() && keyText.back().isSpace())
        keyText.chop(1);
    const QString punchlineMark = QStringLiteral("\nPunchline:\n\"");
    const qsizetype punchlineAt = keyText.lastIndexOf(punchlineMark);
    // Everything before the punchline mark is the key's list of letter values; with no mark, the
    // whole key is used.
    const QStringList keyLines =
        keyText.left(punchlineAt < 0 ? keyText.size() : punchlineAt).split(QLatin1Char('\n'));
    // For " 1)  A=  -7", the captured text is "A=  -7". The pattern ensures a letter at index 0
    // and "=" at index 1, so the value is read from index 2 on.
    static const QRegularExpression valueLine(QStringLiteral("^ ?(\\d{1,6})\\)\\s+(\\S=\\s+.*?)\\s*$"));
    const Numbered answers = byNumber(numberedLines(lastNumberedBlock(keyLines, keyLines.size()), valueLine));

    // Counts one problem per distinct coded letter, or more if the worksheet numbers more.
    const int count = std::max(riddleProblems(input.settings), problems.highest());
    if (count == 0 && answers.texts.empty() && codedLetters(input.settings.punchlineText).isEmpty())
        return {}; // a punchline without letters: nothing to solve, nothing to check
    report.checkNumbering(problems, answers, count);

    // The solved value of each letter, from the worksheet's equations.
    QHash<QChar, Fraction> valueOf;
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const QString *equation = problems.find(number);
        const QChar letter = equation ? riddleLetter(*equation) : QChar();
        // An equation that is not written in one capital letter is reported and then skipped
        // entirely: it is not solved, not promised and not compared with the key.
        if (equation && letter.isNull()) {
            report.fault(number, QStringLiteral("the equation %1 is not written in one capital letter.")
                                     .arg(quoted(*equation)));
            continue;
        }
        const std::optional<Fraction> x =
            solveProblem(report, number, equation, letter.isNull() ? QChar(QLatin1Char('x')) : letter);
        if (equation)
            promised << Promises::equation(number, *equation, x, letter);
        // Only solved equations enter valueOf. A second equation in the same letter is reported,
        // and its value replaces the first.
        if (x) {
            if (valueOf.contains(letter))
                report.fault(
                    number,
                    QStringLiteral("the letter %1 has an equation of its own more than once.").arg(letter));
            // Two letters with equal values would make a blank's number ambiguous. For example,
            // with A = 3 already solved, B = 3 gives a fault on B's problem.
            for (auto it = valueOf.cbegin(); it != valueOf.cend(); ++it) {
                if (it.key() != letter && it.value() == *x)
                    report.fault(number,
                                 QStringLiteral(
                                     "%1 and %2 have the same value %3, so the punchline cannot be decoded.")
                                     .arg(it.key())
                                     .arg(letter)
                                     .arg(x->toString()));
            }
            valueOf.insert(letter, *x);
        }
        const QString *answer = answers.find(number);
        if (!answer) {
            report.fault(number, QStringLiteral("the key gives no value."));
            continue;
        }
        const QChar keyLetter = answer->at(0);
        const std::optional<Fraction> given = KeyAlgebra::readNumber(answer->mid(2));
        // The key's letter is compared only when the equation gave a letter.
        if (!letter.isNull() && keyLetter != letter)
            report.fault(number, QStringLiteral("the key gives the letter %1; the equation is in %2.")
                                     .arg(keyLetter)
                                     .arg(letter));
        if (!given)
            report.fault(number,
                         QStringLiteral("the key's value %1 is not a number.").arg(quoted(answer->mid(2))));
        else if (x && *given != *x)
            report.fault(number, QStringLiteral("the key gives %1 = %2; the equation gives %1 = %3.")
                                     .arg(keyLetter)
                                     .arg(given->toString(), x->toString()));
    }

    // The punchline the blanks spell: each number stands for the letter whose equation it
    // solves; the key's punchline must have the same letters.
    QString spelled;
    // The blanks are read from the worksheet lines after the heading.
    const QStringList numbers = punchlineNumbers(lines.mid(heading + 1));
    for (int blank = 1; blank <= numbers.size(); ++blank) {
        const QString &text = numbers.at(blank - 1);
        const std::optional<Fraction> number = KeyAlgebra::readNumber(text);
        // A blank that matches no letter spells "?", so `spelled` keeps one character per blank
        // and the comparison below fails at that place.
        QChar letter = QLatin1Char('?');
        // If two letters share the value, the last one found wins; that clash was already reported
        // above.
        for (auto it = valueOf.cbegin(); number && it != valueOf.cend(); ++it) {
            if (it.value() == *number)
                letter = it.key();
        }
        if (!number)
            report.fault(QStringLiteral("Punchline: blank %1 has no number under it.").arg(blank));
        else if (letter == QLatin1Char('?'))
            report.fault(QStringLiteral("Punchline: the number (%1) under blank %2 solves no equation.")
                             .arg(text)
                             .arg(blank));
        spelled.append(letter);
    }
    // The closing quotation mark must follow the opening one.
    if (punchlineAt < 0 || keyText.size() <= punchlineAt + punchlineMark.size() ||
        !keyText.endsWith(QLatin1Char('"'))) {
        report.fault(QStringLiteral("Punchline: the key gives none."));
    } else {
        // The text between the quotation marks: for "Ha ha" in quotes it is Ha ha.
        const QString keyPunchline = keyText.mid(punchlineAt + punchlineMark.size()).chopped(1);
        // Only the characters codedLetter keeps are compared, upper-cased, so the key's spaces and
        // punctuation do not count.
        if (codedLetters(keyPunchline).toUpper() != spelled)
            report.fault(QStringLiteral("Punchline: the key reads %1; the numbers under the blanks spell %2.")
                             .arg(quoted(keyPunchline), spelled));
    }
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

// Equation worksheets: each equation solved exactly against the key's solution, letter or
// value (and the riddle's punchline against the letters its numbers spell). The quizzes share
// their directions; the lines under them tell one from the other.
CheckerRows equationCheckers()
{
    // For saved files, the practice sheet, the fill-in quiz and the riddle are recognised by their
    // directions alone; the two quizzes are also recognised by their lines.
    return {
        {ActivityType::PracticeSheet, {checkPracticeSheet, byDirections(ActivityType::PracticeSheet)}},
        {ActivityType::MultipleChoiceQuiz, {checkMultipleChoiceQuiz, readMultipleChoiceQuiz}},
        {ActivityType::MatchingQuiz, {checkMatchingQuiz, readMatchingQuiz}},
        {ActivityType::FillInQuiz, {checkFillInQuiz, byDirections(ActivityType::FillInQuiz)}},
        {ActivityType::RiddleWorksheet, {checkRiddleWorksheet, byDirections(ActivityType::RiddleWorksheet)}},
    };
}

} // namespace AnswerKeyCheck
