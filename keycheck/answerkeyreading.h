#pragma once

// What the checkers of printed problems share: finding the problems below the common top of
// the documents, reading numbered items and key lines, and collecting faults per problem.

#include "activitysettings.h"
#include "checkerinterface.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace AnswerKeyCheck::Reading {

// The worksheet's text below its directions, and the answer key's below its title: where the
// problems and their answers start. Nothing when the top is not there to find.
std::optional<QString> worksheetBody(const Input &input);
std::optional<QString> answerKeyBody(const Input &input);

// For documents opened from files: the settings of `code`, changed by `variant`, when the
// directions line they give stands on a line of its own below the worksheet's heading. The
// heading is the one above the answer key's title; no number of problems is known (each checker
// counts those the worksheet holds).
std::optional<ActivitySettings> savedSettings(const QString &worksheetText, const QString &answerKeyText,
                                              ActivityCode code,
                                              const std::function<void(ActivitySettings &)> &variant = {});

// The number of problems the settings asked for (the riddle worksheet's generator sets it to
// its number of letters).
int expectedProblems(const ActivitySettings &settings);

// The pattern of a numbered answer line, "7)   -3": the number, then the answer without the
// padding after it. Every checker reads the key's plain answer lines with it.
const QRegularExpression &keyLine();

// A line that a numbered-line pattern matches: the number its first group captures, the text its
// second group captures, where the line stands, and the match (for patterns of more groups).
struct NumberedLine
{
    int number = 0;
    QString text;
    qsizetype index = 0;
    QRegularExpressionMatch match;
};

// The lines that `pattern` matches, in the order they stand.
QList<NumberedLine> numberedLines(const QStringList &lines, const QRegularExpression &pattern = keyLine());

// Numbered texts, by number; a number given more than once is listed in `repeated`.
struct Numbered
{
    std::map<int, QString> texts;
    QList<int> repeated;

    // The first text of a number is kept; a later one only lists the number as repeated.
    void add(int number, const QString &text);
    int highest() const { return texts.empty() ? 0 : texts.rbegin()->first; }
    const QString *find(int number) const;
};

Numbered byNumber(const QList<NumberedLine> &lines);

// A worked problem of an answer key: its number line ("3)<TAB>3(x + 2) = 21") and the step lines
// indented under it, up to a blank line or the next line that is not indented.
struct KeyBlock
{
    int number = 0;
    QString firstLine; // after the number and its padding
    QStringList steps;
    qsizetype index = 0; // where the number line stands
};

// The worked blocks of a key, in the order they stand. A numbered line with no step under it is
// a block of no steps; a key of answers only gives such blocks alone.
QList<KeyBlock> keyBlocks(const QStringList &lines);
// Whether any block of the key has steps: a key that shows its work.
bool showsSteps(const QList<KeyBlock> &blocks);

class ReportBuilder;

// A worked key's blocks by number: the first block of each number, and their first lines (a
// number given twice is listed as repeated there).
class WorkedKey
{
public:
    explicit WorkedKey(const QList<KeyBlock> &blocks);

    const Numbered &firstLines() const { return m_firstLines; }
    // The block of `problem` when it shows its steps; otherwise nullptr, and the fault said:
    // `noAnswer` when the key has no block for it, "the key shows no steps." when the block has
    // no steps or `worked` finds none in it.
    const KeyBlock *withSteps(ReportBuilder &report, int problem, const QString &noAnswer,
                              const std::function<bool(const KeyBlock &)> &worked = {}) const;

private:
    Numbered m_firstLines;
    std::map<int, const KeyBlock *> m_blocks;
};

// The problems "N) text" at the start of lines, where a line may carry the next problem after
// the first ("N+1) text"), starting in `secondColumn` unless the first is longer. `readable`
// says whether a text is a whole problem: the next problem's label can also occur inside a
// problem ("3(x + 2) = 12"), and only one split leaves two readable problems. `labelSuffix` is
// what follows the number: ") " or ")  ".
Numbered numberedItems(const QStringList &lines, const QString &labelSuffix, int secondColumn,
                       const std::function<bool(QStringView)> &readable);

// The two documents opened where their problems start: the worksheet's text below its
// directions, the key's below its title.
struct Opened
{
    QString worksheet;
    QString key;
};

// Nothing when either top cannot be found, and then `unreadable` is the report to give: none of
// the problems can be read.
std::optional<Opened> open(const Input &input, AnswerKeyReport &unreadable);

// Collects faults problem by problem and makes the report, in one of two forms.
class ReportBuilder
{
public:
    enum class Lines
    {
        // One line per problem, its faults joined: "Problem 3: the key gives x = 4; the equation
        // gives x = 5." The problems are those the settings asked for or the worksheet numbers.
        ByProblem,
        // One line per fault, in the order found. The problems are the worksheet's, taken one by
        // one as it prints them (checkNumbering(number)); one with no fault agrees.
        AsFound,
    };

    // `name` begins each problem's line: "Problem", or "Graph" for the graphs of points.
    explicit ReportBuilder(Lines lines = Lines::ByProblem, const QString &name = QStringLiteral("Problem"));

    // "Problem 7: " + what.
    void fault(int problem, const QString &what);
    // A fault of the sheet as a whole ("Punchline: ...").
    void fault(const QString &what);

    // ByProblem: faults for the key's answers to problems the worksheet does not have, and for
    // answers or problems given twice.
    void checkNumbering(const Numbered &worksheet, const Numbered &key, int problems);
    // AsFound: takes the worksheet's next problem. False, with the fault, when the worksheet
    // numbers it out of order; its faults then end there.
    bool checkNumbering(int number);
    // AsFound, after the worksheet's problems: the fault `what` for each of the key's numbers
    // that no problem taken in order has.
    void checkNumbering(const QList<int> &keyNumbers, const QString &what);

    // The worked steps of a problem: how many step lines were read, how many of them are at
    // fault, and the faults found in its block ("step 3: ..."), each shown on a line of its own
    // as "Problem 7, step 3: ...". A problem with a fault in its steps does not agree.
    void steps(int problem, int read, int faulty, const QStringList &faults);

    // ByProblem: `problems` is how many the worksheet holds; each without a fault agrees.
    AnswerKeyReport finish(int problems) const;
    // AsFound: a report that applies when there were problems or faults (a worksheet of no
    // problems and a key of no answers have nothing to compare).
    AnswerKeyReport finish() const;

private:
    Lines m_lines;
    QString m_name;
    std::map<int, QStringList> m_byProblem;
    std::map<int, QStringList> m_stepFaults;
    int m_steps = 0;
    int m_faultySteps = 0;
    QStringList m_general;
    // AsFound: every line in order, the problems taken, the ones taken in order, and whether the
    // one being read has a fault.
    QStringList m_found;
    int m_taken = 0;
    int m_agreeing = 0;
    std::set<int> m_inOrder;
    bool m_current = false;
    bool m_currentFaulty = false;

    void endProblem();
};

// A report for documents whose top cannot be found, so none of their problems can be read.
AnswerKeyReport unreadableSheet(const Input &input, bool worksheetFound);

// A text quoted in a fault, with its padding trimmed.
QString quoted(QStringView text);

} // namespace AnswerKeyCheck::Reading
