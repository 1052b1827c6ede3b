/*
 * Checks one block of a key that solves an equation in x, step by step. readStepLine splits each
 * step line into equation and reason, and readReason turns the reason into a Move. judge compares
 * what expectedAfter makes of the line before with the line written. For distribute and combine,
 * which keep every value, formChangedAsNamed decides instead. checkBlock walks the steps in order,
 * carrying the line before as written and, after a fault, the line that should have been, then
 * checks the last line against the answer.
 */
#include "workedstepscheck.h"

#include <QRegularExpression>
#include <QScopeGuard>

using KeyAlgebra::Fraction;
using KeyAlgebra::Linear;
using KeyAlgebra::LinearEquation;

namespace AnswerKeyCheck::WorkedSteps {

namespace {

// A whole number or an x-term as the sheets write them: "3", "-15", "5x", "x", "-x".
const QString wholeNumber = QStringLiteral("-?[0-9]+");
const QString numberOrXTerm = QStringLiteral("-?[0-9]+|-?[0-9]*x");

// Only a constant counts: "x" or "2x + 1" read as expressions but give none, as does a constant
// whose value is not valid.
std::optional<Fraction> readWhole(const QString &text)
{
    const std::optional<Linear> read = KeyAlgebra::readExpression(text);
    if (!read || !read->isConstant() || !read->constant.isValid())
        return std::nullopt;
    return read->constant;
}

// Counts the terms outside brackets; "5 - 3(x + 2)" counts '5', then '-' after an operand, and
// nothing inside the bracket, giving 2. A blank side gives 0.
int topLevelTerms(QStringView side)
{
    // A sign begins a new term only where it follows an operand; "-x" and "(-15)" are one term,
    // and so is "3(x + 2)" with all it holds.
    int terms = 0;
    int depth = 0;
    QChar last;
    for (const QChar c : side) {
        if (c.isSpace())
            continue;
        // The first non-space character starts the first term, so a leading sign as in "-x" adds
        // none.
        if (last.isNull())
            terms = 1;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) && !last.isNull() &&
                 last != QLatin1Char('+') && last != QLatin1Char('-') && last != QLatin1Char('('))
            ++terms;
        last = c;
    }
    return terms;
}

// How many brackets on a side are multiplied by `factor`. "5 - 3(x + 2)" multiplies its bracket
// by -3, yet a key may well say "distribute 3" of it: either number counts. A bracket with no
// factor before it ("(-15)") holds a number the sheet writes so, and is nothing to distribute.
int bracketsMultipliedBy(QStringView side, const Fraction &factor)
{
    int count = 0;
    for (qsizetype open = side.indexOf(QLatin1Char('(')); open >= 0;
         open = side.indexOf(QLatin1Char('('), open + 1)) {
        // Only digits written directly against the bracket are its factor; "3 (x + 2)" reads as a
        // bare bracket.
        qsizetype start = open;
        while (start > 0 && side.at(start - 1).isDigit())
            --start;
        const QStringView digits = side.mid(start, open - start);
        const bool minusBefore = start > 0 && side.at(start - 1) == QLatin1Char('-');
        if (digits.isEmpty() && !minusBefore)
            continue;
        // Whether that minus takes something away (binary) or makes the factor negative.
        qsizetype before = minusBefore ? start - 2 : start - 1;
        while (before >= 0 && side.at(before).isSpace())
            --before;
        const bool takesAway =
            before >= 0 && QStringLiteral("+-(=").indexOf(side.at(before)) < 0 && !side.at(before).isSpace();
        const std::optional<Fraction> size =
            digits.isEmpty() ? std::optional<Fraction>(1) : readWhole(digits.toString());
        if (!size)
            continue;
        const Fraction signedFactor = minusBefore ? -*size : *size;
        const Fraction written = minusBefore && takesAway ? *size : signedFactor;
        if (signedFactor == factor || written == factor)
            ++count;
    }
    return count;
}

struct Side
{
    QStringView left;
    QStringView right;
};

Side sidesOf(QStringView equation)
{
    const qsizetype equals = equation.indexOf(QLatin1Char('='));
    return {equation.left(equals), equation.mid(equals + 1)};
}

// True when one side is x alone and the other the constant answer, either way round, so "5 = x"
// gives 5 too.
bool givesAnswer(const LinearEquation &equation, const Fraction &answer)
{
    const Linear x{Fraction(1), Fraction(0), Fraction(0)};
    const auto isAnswer = [&](const Linear &side) { return side.isConstant() && side.constant == answer; };
    return (equation.left == x && isAnswer(equation.right)) ||
           (equation.right == x && isAnswer(equation.left));
}

struct Line
{
    std::optional<LinearEquation> equation;
    QString text;
};

struct Verdict
{
    // Unknown, the default, means the move could not be checked: the line before did not read, or
    // the arithmetic overflowed.
    enum Kind
    {
        Follows,
        ValuesDiffer,
        FormMissing,
        Unknown
    } kind = Unknown;
    LinearEquation expected;
};

Verdict judge(const Move &move, const Line &from, const LinearEquation &to, QStringView toText)
{
    if (!from.equation)
        return {};
    const std::optional<LinearEquation> expected = expectedAfter(move, *from.equation);
    if (!expected)
        return {};
    // Both sides are compared as values against what the move makes of the line before.
    if (!(expected->left == to.left && expected->right == to.right))
        return {Verdict::ValuesDiffer, *expected};
    // These moves leave the equation as it was, so values always agree; only the written form can
    // show the move was not made.
    const bool keepsValues = move.kind == Move::Kind::Distribute || move.kind == Move::Kind::Combine;
    if (keepsValues && !formChangedAsNamed(move, from.text, toText))
        return {Verdict::FormMissing, *expected};
    return {Verdict::Follows, *expected};
}

} // namespace

// What the move makes of `before`; none where the arithmetic would overflow.
std::optional<LinearEquation> expectedAfter(const Move &move, const LinearEquation &before)
{
    LinearEquation after = before;
    switch (move.kind) {
    // Nothing to compute; formChangedAsNamed checks these moves.
    case Move::Kind::Distribute:
    case Move::Kind::Combine:
        break;
    // "3x + 6 = 21" with "subtract 6 from both sides" gives 3x = 15.
    case Move::Kind::Add:
        after = {before.left + move.term, before.right + move.term};
        break;
    case Move::Kind::Subtract:
        after = {before.left - move.term, before.right - move.term};
        break;
    case Move::Kind::Divide: {
        // readReason never yields a division by 0, so the inverse exists; "3x = 15" divided by 3
        // gives x = 5.
        const Fraction inverse = Fraction(1) / move.number;
        after = {before.left * inverse, before.right * inverse};
        break;
    }
    }
    if (!after.left.isValid() || !after.right.isValid())
        return std::nullopt;
    return after;
}

// Distributing and combining keep each side's value; what shows the move was made is the form:
// a bracket multiplied by N gone from a side, or a side with fewer terms (and none with more).
bool formChangedAsNamed(const Move &move, QStringView before, QStringView after)
{
    const Side was = sidesOf(before);
    const Side is = sidesOf(after);
    // "3(x + 2) = 21" to "3x + 6 = 21" removes the left side's one bracket multiplied by 3, so
    // true.
    if (move.kind == Move::Kind::Distribute)
        return bracketsMultipliedBy(was.left, move.number) > bracketsMultipliedBy(is.left, move.number) ||
               bracketsMultipliedBy(was.right, move.number) > bracketsMultipliedBy(is.right, move.number);
    const int leftWas = topLevelTerms(was.left), leftIs = topLevelTerms(is.left);
    const int rightWas = topLevelTerms(was.right), rightIs = topLevelTerms(is.right);
    // "2x + 3x = 10" to "5x = 10" goes from 2 to 1 terms on the left and keeps 1 on the right:
    // true. One side shrinking while the other grows gives false.
    return leftIs <= leftWas && rightIs <= rightWas && (leftIs < leftWas || rightIs < rightWas);
}

std::optional<StepLine> readStepLine(QStringView line)
{
    // The indentation before the equation may itself be a tab.
    line = line.trimmed();
    qsizetype separator = line.indexOf(QLatin1Char('\t'));
    qsizetype reasonStart = separator + 1;
    if (separator < 0) {
        // Since the line is trimmed, the run must lie between two non-space characters; single
        // spaces inside an equation never match.
        static const QRegularExpression spaces(QStringLiteral("\\S( {3,})\\S"));
        const QRegularExpressionMatch match = spaces.match(line);
        if (!match.hasMatch())
            return std::nullopt;
        separator = match.capturedStart(1);
        reasonStart = match.capturedEnd(1);
    }
    StepLine step{line.left(separator).trimmed().toString(), line.mid(reasonStart).trimmed().toString()};
    if (step.equation.isEmpty() || step.reason.isEmpty())
        return std::nullopt;
    return step;
}

std::optional<Move> readReason(QStringView reason)
{
    static const QRegularExpression distribute(QStringLiteral("^distribute (%1)$").arg(wholeNumber));
    static const QRegularExpression combine(QStringLiteral("^combine like terms$"));
    static const QRegularExpression add(QStringLiteral("^add (%1) to both sides$").arg(numberOrXTerm));
    static const QRegularExpression subtract(
        QStringLiteral("^subtract (%1) from both sides$").arg(numberOrXTerm));
    static const QRegularExpression divide(QStringLiteral("^divide both sides by (%1)$").arg(wholeNumber));

    Move move;
    // The patterns are anchored and exact, so a trailing period or another case gives none.
    if (combine.match(reason).hasMatch()) {
        move.kind = Move::Kind::Combine;
        return move;
    }
    for (const auto &[pattern, kind] :
         {std::pair{&distribute, Move::Kind::Distribute}, std::pair{&divide, Move::Kind::Divide}}) {
        const QRegularExpressionMatch match = pattern->match(reason);
        if (!match.hasMatch())
            continue;
        const std::optional<Fraction> number = readWhole(match.captured(1));
        // A number that does not read ends the search with none rather than trying the next
        // pattern.
        if (!number || (kind == Move::Kind::Divide && number->isZero()))
            return std::nullopt;
        move.kind = kind;
        move.number = *number;
        return move;
    }
    for (const auto &[pattern, kind] :
         {std::pair{&add, Move::Kind::Add}, std::pair{&subtract, Move::Kind::Subtract}}) {
        const QRegularExpressionMatch match = pattern->match(reason);
        if (!match.hasMatch())
            continue;
        const std::optional<Linear> term = KeyAlgebra::readExpression(match.captured(1));
        if (!term || !term->isValid())
            return std::nullopt;
        move.kind = kind;
        move.term = *term;
        return move;
    }
    return std::nullopt;
}

BlockResult checkBlock(QStringView problem, QStringView firstLine, const QStringList &stepLines,
                       const Fraction &answer)
{
    BlockResult result;
    // Counts every step line, whether or not it reads.
    result.steps = int(stepLines.size());

    // Each step is held to the line before it as the key writes it. Where that line is at fault
    // and the checker knows what it should have been, a step that follows from that instead is
    // right too: one wrong line is one fault, not also one on the step after it.
    Line previous{KeyAlgebra::readEquation(firstLine), firstLine.trimmed().toString()};
    std::optional<Line> previousShould;
    // Where no move can be checked, the step is held to the solution of the last line read.
    std::optional<Fraction> knownSolution =
        previous.equation ? KeyAlgebra::solveForX(*previous.equation) : std::nullopt;
    // The last line a fault has already been found on is not faulted again for the answer.
    bool lastLineAtFault = false;
    // simplified only evens out whitespace, so "3(x+2) = 21" against "3(x + 2) = 21" is a fault.
    // Step 1 may then follow from the problem itself; this fault is not counted in faultySteps.
    if (previous.text.simplified() != problem.toString().simplified()) {
        result.faults << QStringLiteral("the first line %1 is not the problem %2")
                             .arg(previous.text, problem.trimmed().toString());
        previousShould = Line{KeyAlgebra::readEquation(problem), problem.trimmed().toString()};
        lastLineAtFault = true;
    }

    for (int index = 0; index < stepLines.size(); ++index) {
        const qsizetype faultsBefore = result.faults.size();
        // Runs at every exit from the iteration, continue included, so a step counts at most once
        // however many faults it adds.
        const auto countFault = qScopeGuard([&] {
            if (result.faults.size() > faultsBefore)
                ++result.faultySteps;
        });
        const QString step = QStringLiteral("step %1: ").arg(index + 1);
        const std::optional<StepLine> line = readStepLine(stepLines.at(index));
        const std::optional<Move> move = line ? readReason(line->reason) : std::nullopt;
        const QString written = line ? line->equation : stepLines.at(index).trimmed();
        const std::optional<LinearEquation> equation = KeyAlgebra::readEquation(written);
        // Kept before being replaced, since the step is judged against them. The new line counts
        // as at fault until it is judged right.
        const Line before = previous;
        const std::optional<Line> beforeShould = previousShould;
        previous = Line{equation, written};
        previousShould.reset();
        lastLineAtFault = true;

        if (!equation) {
            result.faults << step + QStringLiteral("%1 is not an equation").arg(written);
            // The written line before is preferred; a should-line is the fallback. With a move
            // read, the next step can then be held to what this one should have been.
            const std::optional<LinearEquation> base = before.equation ? before.equation
                                                       : beforeShould  ? beforeShould->equation
                                                                       : std::nullopt;
            if (move && base) {
                if (const std::optional<LinearEquation> should = expectedAfter(*move, *base))
                    previousShould = Line{should, KeyAlgebra::toText(*should)};
            }
            continue;
        }
        // Updated even when the reason is missing or unreadable, so a later unchecked step
        // compares with the last equation read.
        const std::optional<Fraction> solution = KeyAlgebra::solveForX(*equation);
        const std::optional<Fraction> solutionBefore = knownSolution;
        knownSolution = solution;
        // Without a separator the whole trimmed line was read as the equation.
        if (!line) {
            result.faults << step + QStringLiteral("%1 has no reason").arg(written);
            continue;
        }
        if (!move) {
            result.faults << step + QStringLiteral("\"%1\" is not a move").arg(line->reason);
            continue;
        }

        Verdict verdict = judge(*move, before, *equation, written);
        QString from = before.text;
        // If step 1 writes "3x + 6 = 27" against 21, it gets one fault and 3x + 6 = 21 becomes the
        // should-line. Step 2, "3x = 15" by subtracting 6, follows from that and adds none. The
        // should-line is also taken when the written line could not be checked at all.
        if (verdict.kind != Verdict::Follows && beforeShould) {
            const Verdict instead = judge(*move, *beforeShould, *equation, written);
            if (instead.kind == Verdict::Follows || verdict.kind == Verdict::Unknown) {
                verdict = instead;
                from = beforeShould->text;
            }
        }
        switch (verdict.kind) {
        case Verdict::Follows:
            lastLineAtFault = false;
            break;
        case Verdict::ValuesDiffer:
            result.faults << step + QStringLiteral("%1 gives %2, not %3")
                                        .arg(line->reason, KeyAlgebra::toText(verdict.expected), written);
            // The next step may follow from the expected line instead of this one.
            previousShould = Line{verdict.expected, KeyAlgebra::toText(verdict.expected)};
            break;
        case Verdict::FormMissing:
            result.faults
                << step + QStringLiteral("%1 does not follow from %2 by %3").arg(written, from, line->reason);
            break;
        case Verdict::Unknown:
            // A step that cannot be checked passes when no earlier solution is known or it keeps
            // that solution; losing a solution the line before had is a fault.
            if (solutionBefore && solution != solutionBefore)
                result.faults << step + QStringLiteral("%1 does not have the solution x = %2")
                                            .arg(written, solutionBefore->toString());
            else
                lastLineAtFault = false;
            break;
        }
    }

    // A last line already faulted is not faulted again. With no step lines the first line is the
    // last, and the extra fault then adds no faulty step.
    if (!lastLineAtFault && !(previous.equation && givesAnswer(*previous.equation, answer))) {
        result.faults << QStringLiteral("the last line %1 does not give the answer x = %2")
                             .arg(previous.text, answer.toString());
        if (!stepLines.isEmpty())
            ++result.faultySteps;
    }
    return result;
}

} // namespace AnswerKeyCheck::WorkedSteps
