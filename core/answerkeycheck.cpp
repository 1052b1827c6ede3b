/*
 * Dispatches an answer-key check to the checker listed for the activity type, in a table built
 * once and keyed by activity code. check() finds the checker, strips the key's closing version
 * line and hands the trimmed input on; an activity with no row gets a default report, whose
 * applies is false. ScopedChecker swaps a row in and restores the earlier row, or removes it, when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "answerkeycheck.h"

#include "activitysettings.h"
#include "answerkeycheckers.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <map>

QString AnswerKeyReport::summary() const
{
    return QStringLiteral("Answer key checked: %1 of %2").arg(agreeing).arg(problems);
}

namespace AnswerKeyCheck {

namespace {

// The table is built on first use, so a ScopedChecker made before any check still finds the
// built-in row to save.
std::map<ActivityCode, Checker> &checkers()
{
    // One row per activity whose key can be read back.
    static std::map<ActivityCode, Checker> table = {
        {ActivityType::SimplifyingFunctions, checkSimplifyingFunctions},
        {ActivityType::SlopeAndIntercepts, checkSlopeAndIntercepts},
        {ActivityType::PracticeSheet, checkPracticeSheet},
        {ActivityType::MultipleChoiceQuiz, checkMultipleChoiceQuiz},
        {ActivityType::MatchingQuiz, checkMatchingQuiz},
        {ActivityType::FillInQuiz, checkFillInQuiz},
        {ActivityType::RiddleWorksheet, checkRiddleWorksheet},
        {ActivityType::Statistics, checkStatistics},
        {ActivityType::GraphingPoints, checkGraphingPoints},
        {ActivityType::ReadingGraphedPoints, checkReadingGraphedPoints},
        {ActivityType::FunctionTables, checkFunctionTables},
        {ActivityType::GraphingLinearFunctions, checkLinearGraphs},
    };
    return table;
}

void replaceChecker(ActivityCode code, Checker checker)
{
    // An empty checker erases the row rather than storing it, so restoring an absent row leaves no
    // entry for find() to take as a checker.
    if (checker)
        checkers()[code] = std::move(checker);
    else
        checkers().erase(code);
}

// The key ends with the line that names its version; it answers nothing.
QString withoutVersionLine(QString text)
{
    // The optional newline goes with the line: "x = 3\nVersion 2" becomes "x = 3".
    static const QRegularExpression versionLine(QStringLiteral("\\n?Version \\d+\\s*$"));
    text.remove(versionLine);
    return text;
}

} // namespace

AnswerKeyReport check(const Input &input)
{
    const auto it = checkers().find(input.settings.activityType);
    if (it == checkers().end())
        return {};
    Input trimmed{input.settings, input.worksheetText, withoutVersionLine(input.answerKeyText), input.drawn};
    return it->second(trimmed);
}

AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn)
{
    return check(Input{settings, worksheet.readableText(), answerKey.readableText(), drawn});
}

bool hasChecker(ActivityCode code)
{
    return checkers().count(code) > 0;
}

ScopedChecker::ScopedChecker(ActivityCode code, Checker checker) : m_code(code)
{
    const auto it = checkers().find(code);
    if (it != checkers().end())
        m_previous = it->second;
    replaceChecker(code, std::move(checker));
}

ScopedChecker::~ScopedChecker()
{
    replaceChecker(m_code, std::move(m_previous));
}

} // namespace AnswerKeyCheck
