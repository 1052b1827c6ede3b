#pragma once

// The promises a sheet's difficulty makes, read back from what the sheet and its key print: no
// negative number (or no negative answer), no coefficient or slope of 0, 1 or -1, no number
// longer than the digit cap, no problem twice, choices that are whole numbers each once. A
// broken promise is a fault of the key's check, named by its problem.

#include "answerkeyreading.h"
#include "difficulty.h"
#include "keyalgebra.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace AnswerKeyCheck::Promises {

// One problem as the sheet prints it, and what the key gives for it.
struct Problem
{
    int number = 0;
    // The problem as printed: an equation, or the numbers a table shows.
    QString text;
    // The values printed beside it for the student to choose from (multiple choice).
    QStringList choices;
    // Anything else of it the sheet or the key prints: its row of an answer column, the lines of
    // its worked steps.
    QStringList printed;
    // The key's answers, each a number ("-3", "2/3").
    QStringList answers;
    // The letter whose every term in `text` must carry a coefficient of 2 or more in magnitude
    // (equations); none where `slopes` say it instead.
    QChar unknown;
    // The slopes the key gives (linear functions), none of which may be 0, 1 or -1.
    QStringList slopes;
    // Numbers the key prints whose sign the activity cannot promise (an x-intercept): only the
    // digit cap covers them.
    QStringList anySign;
};

// The promises read problem by problem, in the order the sheet prints them (a repeat is named
// by the problem it repeats).
class Check
{
public:
    explicit Check(const Difficulty &difficulty) : m_difficulty(difficulty) {}
    void problem(Reading::ReportBuilder &report, const Problem &problem);

private:
    Difficulty m_difficulty;
    QHash<QString, int> m_seen;
};

void check(Reading::ReportBuilder &report, const Difficulty &difficulty, const QList<Problem> &problems);

// A linear function: its equation, its slope and intercept as the key's answers, and its
// x-intercept where the key gives that too.
Problem function(int number, const QString &text, const std::optional<KeyAlgebra::SlopeIntercept> &line,
                 bool xIntercept = false);

// An equation problem: its text in `unknown`, and its solution as the key's answer.
Problem equation(int number, const QString &text, const std::optional<KeyAlgebra::Fraction> &solution,
                 QChar unknown = QLatin1Char('x'));

} // namespace AnswerKeyCheck::Promises
