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

// Numbered texts, by number; a number given more than once is listed in `repeated`.
struct Numbered
{
    std::map<int, QString> texts;
    QList<int> repeated;

    int highest() const { return texts.empty() ? 0 : texts.rbegin()->first; }
    const QString *find(int number) const;
};

// The problems "N) text" at the start of lines, where a line may carry the next problem after
// the first ("N+1) text"), starting in `secondColumn` unless the first is longer. `readable`
// says whether a text is a whole problem: the next problem's label can also occur inside a
// problem ("3(x + 2) = 12"), and only one split leaves two readable problems. `labelSuffix` is
// what follows the number: ") " or ")  ".
Numbered numberedItems(const QStringList &lines, const QString &labelSuffix, int secondColumn,
                       const std::function<bool(QStringView)> &readable);

// The lines of an answer key that `line` matches, by the number its first group captures; the
// second group is the answer.
Numbered numberedLines(const QStringList &lines, const QRegularExpression &line);

// The key's lines "N)   answer" as number -> answer, for checkers that list their own faults;
// an answer given twice is a fault of its problem, and the first one is kept.
std::map<int, QString> answersByNumber(const QString &answerKey, QStringList &faults);

// Collects faults problem by problem and makes the report.
class ReportBuilder
{
public:
    // "Problem 7: " + what.
    void fault(int problem, const QString &what);
    // A fault of the sheet as a whole ("Punchline: ...").
    void fault(const QString &what);
    // Faults for the key's answers to problems the worksheet does not have, and for answers
    // or problems given twice.
    void checkNumbering(const Numbered &worksheet, const Numbered &key, int problems);

    // `problems` is how many the worksheet holds; each without a fault agrees.
    AnswerKeyReport finish(int problems) const;

private:
    std::map<int, QStringList> m_byProblem;
    QStringList m_general;
};

// A report for documents whose top cannot be found, so none of their problems can be read.
AnswerKeyReport unreadableSheet(const Input &input, bool worksheetFound);

// A text quoted in a fault, with its padding trimmed.
QString quoted(QStringView text);

} // namespace AnswerKeyCheck::Reading
