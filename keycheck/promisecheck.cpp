/*
 * Checks each problem of a sheet against the promises its Difficulty makes, and reports each
 * broken promise as a fault under that problem's number. `check` builds one Check and feeds it the
 * problems in order. Check::problem runs the sign, unit-coefficient, digit-cap, repeat and
 * multiple-choice tests against the problem's printed text, choices, other printed lines and the
 * key's answers. The sign, coefficient and digit tests report only their first fault, while every
 * faulty choice is reported. `function` and `equation` build the Problem records these tests read,
 * from a line's slope and intercept or from an equation's solution.
 */
#include "promisecheck.h"

#include "keyalgebra.h"

#include <QHash>
#include <QRegularExpression>

namespace AnswerKeyCheck::Promises {

using KeyAlgebra::Fraction;
using Reading::quoted;

namespace {

// A minus sign that belongs to a number ("-3", "(-15)", "-x", "-4y"): one between two terms
// stands between spaces, so a sign followed straight by what it negates is a negative number.
const QRegularExpression &negativeSign()
{
    // The lookahead does not consume the next character, so a sign followed by a word character, a
    // bracket or a point matches ("-x", "-(", "-.5", "-3"), while the spaced minus in "a - b" does
    // not.
    static const QRegularExpression sign(QStringLiteral("-(?=[\\w(.])"));
    return sign;
}

const QRegularExpression &digitRun()
{
    static const QRegularExpression run(QStringLiteral("\\d+"));
    return run;
}

bool hasNegative(const QString &text)
{
    return negativeSign().match(text).hasMatch();
}

// The longest run of digits in the text.
QString longestNumber(const QString &text)
{
    QString longest;
    // Ties keep the first run, because only a strictly longer run replaces it: "12 + 345 = 357"
    // gives "345".
    for (QRegularExpressionMatchIterator it = digitRun().globalMatch(text); it.hasNext();) {
        const QString digits = it.next().captured();
        if (digits.size() > longest.size())
            longest = digits;
    }
    return longest;
}

// The coefficients written before the letter: "" for a bare "x", "-" for "-x", "0" for "0x".
QStringList coefficientsOf(const QString &text, QChar letter)
{
    QStringList found;
    // Captures an optional minus and any digits just before the letter, and the lookahead rejects
    // the letter when another letter follows it. For x, "3x + -x = 10" gives "3" and "-". The \d*
    // also lets an empty capture through, which is a bare letter.
    const QRegularExpression term(QStringLiteral("(-?\\d*)") + QRegularExpression::escape(QString(letter)) +
                                  QStringLiteral("(?![A-Za-z])"));
    for (QRegularExpressionMatchIterator it = term.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

bool isUnit(const QString &coefficient)
{
    // An empty coefficient stands for 1 and a lone minus for -1, so both count as units.
    if (coefficient.isEmpty() || coefficient == QLatin1String("-"))
        return true;
    const std::optional<Fraction> value = KeyAlgebra::readNumber(coefficient);
    // A coefficient that readNumber cannot read is not counted as a unit.
    return value && (*value == Fraction(0) || *value == Fraction(1) || *value == Fraction(-1));
}

} // namespace

void check(Reading::ReportBuilder &report, const Difficulty &difficulty, const QList<Problem> &problems)
{
    // One Check serves the whole list, so its record of seen texts spans every problem and a
    // repeat is found anywhere on the sheet.
    Check promises(difficulty);
    for (const Problem &problem : problems)
        promises.problem(report, problem);
}

void Check::problem(Reading::ReportBuilder &report, const Problem &problem)
{
    const Difficulty &difficulty = m_difficulty;
    // When difficulty.any() is false, no test runs, including the choice checks further down.
    if (!difficulty.any())
        return;
    const int cap = difficulty.digits;
    const auto fault = [&](const QString &what) { report.fault(problem.number, what); };
    // The question, its choices and its other printed lines are searched together. Answers are
    // added only for the tests that concern them.
    QStringList printed{problem.text};
    printed += problem.choices;
    printed += problem.printed;
    if (difficulty.negatives == Difficulty::Negatives::None) {
        for (const QString &text : std::as_const(printed)) {
            if (hasNegative(text)) {
                fault(QStringLiteral("the sheet promises no negative numbers, but %1 holds one.")
                          .arg(quoted(text)));
                break;
            }
        }
    }
    // Only Anywhere lets the key's answers carry a sign; every other setting faults a negative
    // answer. anySign numbers are left out of this test.
    if (difficulty.negatives != Difficulty::Negatives::Anywhere) {
        for (const QString &answer : problem.answers) {
            if (hasNegative(answer)) {
                fault(QStringLiteral("the sheet promises positive answers, but the key gives %1.")
                          .arg(quoted(answer)));
                break;
            }
        }
    }
    if (difficulty.noUnitCoefficients) {
        // A null unknown skips the coefficient test. `function` leaves it null, and for lines the
        // slopes carry this promise instead.
        if (!problem.unknown.isNull()) {
            for (const QString &coefficient : coefficientsOf(problem.text, problem.unknown)) {
                if (isUnit(coefficient)) {
                    fault(QStringLiteral("the sheet promises no coefficient of 0, 1 or -1, but %1 has one.")
                              .arg(quoted(problem.text)));
                    break;
                }
            }
        }
        for (const QString &slope : problem.slopes) {
            if (isUnit(slope)) {
                fault(QStringLiteral("the sheet promises no slope of 0, 1 or -1, but the key gives %1.")
                          .arg(quoted(slope)));
                break;
            }
        }
    }
    if (cap > 0) {
        // anySign joins here, so an x-intercept is held to the digit cap but to no sign promise.
        // With a cap of 2, "x + 100 = 7" faults with "100".
        for (const QString &text : printed + problem.answers + problem.anySign) {
            const QString longest = longestNumber(text);
            if (longest.size() > cap) {
                fault(QStringLiteral("the sheet promises numbers of at most %1 digits, but %2 has %3.")
                          .arg(cap)
                          .arg(quoted(text), longest));
                break;
            }
        }
    }
    if (difficulty.noRepeats && !problem.text.isEmpty()) {
        // Texts are compared after simplified(), so differences in whitespace do not hide a
        // repeat. The first problem keeps the entry, and each later copy names it. An empty text
        // is never recorded.
        const QString key = problem.text.simplified();
        if (const auto it = m_seen.constFind(key); it != m_seen.constEnd())
            fault(
                QStringLiteral("the sheet promises no problem twice, but it is problem %1 again.").arg(*it));
        else
            m_seen.insert(key, problem.number);
    }
    if (!problem.choices.isEmpty()) {
        // Only an optionally signed run of digits counts as whole, so "2.0" and " 3" are faulted.
        static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
        QHash<QString, int> values;
        for (qsizetype k = 0; k < problem.choices.size(); ++k) {
            const QString &choice = problem.choices.at(k);
            // Choices are lettered from A by position. `values` maps each choice to the index
            // where it first appeared, so a duplicate names that earlier letter.
            const QChar letter(char16_t(u'A' + k));
            if (!whole.match(choice).hasMatch())
                fault(QStringLiteral("choice %1 %2 is not a whole number.").arg(letter).arg(quoted(choice)));
            else if (values.contains(choice))
                fault(QStringLiteral("choices %1 and %2 are both %3.")
                          .arg(QChar(char16_t(u'A' + values.value(choice))))
                          .arg(letter)
                          .arg(choice));
            else
                values.insert(choice, int(k));
        }
    }
}

Problem function(int number, const QString &text, const std::optional<KeyAlgebra::SlopeIntercept> &line,
                 bool xIntercept)
{
    Problem problem;
    problem.number = number;
    problem.text = text;
    if (line) {
        // Slope and intercept both become answers and fall under the positive-answer promise; the
        // slope alone goes to the unit test.
        problem.answers << line->slope.toString() << line->intercept.toString();
        problem.slopes << line->slope.toString();
        if (xIntercept) {
            // When xIntercept() gives no value, nothing joins anySign.
            if (const std::optional<Fraction> crossing = line->xIntercept())
                problem.anySign << crossing->toString();
        }
    }
    return problem;
}

Problem equation(int number, const QString &text, const std::optional<Fraction> &solution, QChar unknown)
{
    Problem problem;
    problem.number = number;
    problem.text = text;
    // Setting the unknown turns on the coefficient test. A missing solution leaves no answer to
    // check.
    problem.unknown = unknown;
    if (solution)
        problem.answers << solution->toString();
    return problem;
}

} // namespace AnswerKeyCheck::Promises
