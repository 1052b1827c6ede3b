#include "answerkeycheck.h"

#include "activitysettings.h"
#include "answerkeyreading.h"
#include "checkertable.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <map>

namespace AnswerKeyCheck {

namespace {

// What the table holds of one activity: its checker and how its documents are told from
// others' when they are opened from files.
struct CheckerRow
{
    Checker check;
    SettingsReader readSaved;
    // The check compares text with the values that drew the pictures; a file keeps only the
    // pictures' images, so a saved worksheet of the activity cannot be checked.
    bool needsDrawnPictures = false;
};

// An activity whose directions are one fixed line: the line is enough to know it by.
SettingsReader byDirections(ActivityCode code)
{
    return [code](const QString &worksheetText, const QString &answerKeyText) {
        return Reading::savedSettings(worksheetText, answerKeyText, code);
    };
}

std::map<ActivityCode, CheckerRow> &checkers()
{
    // One row per activity whose key can be read back.
    static std::map<ActivityCode, CheckerRow> table = {
        {ActivityType::SimplifyingFunctions,
         {checkSimplifyingFunctions, byDirections(ActivityType::SimplifyingFunctions)}},
        {ActivityType::SlopeAndIntercepts, {checkSlopeAndIntercepts, readSlopeAndIntercepts}},
        {ActivityType::PracticeSheet, {checkPracticeSheet, byDirections(ActivityType::PracticeSheet)}},
        {ActivityType::MultipleChoiceQuiz, {checkMultipleChoiceQuiz, readMultipleChoiceQuiz}},
        {ActivityType::MatchingQuiz, {checkMatchingQuiz, readMatchingQuiz}},
        {ActivityType::FillInQuiz, {checkFillInQuiz, byDirections(ActivityType::FillInQuiz)}},
        {ActivityType::RiddleWorksheet, {checkRiddleWorksheet, byDirections(ActivityType::RiddleWorksheet)}},
        {ActivityType::Statistics, {checkStatistics, readStatistics}},
        {ActivityType::GraphingPoints,
         {checkGraphingPoints, byDirections(ActivityType::GraphingPoints), true}},
        {ActivityType::ReadingGraphedPoints,
         {checkReadingGraphedPoints, byDirections(ActivityType::ReadingGraphedPoints), true}},
        {ActivityType::FunctionTables, {checkFunctionTables, readFunctionTables, true}},
        {ActivityType::GraphingLinearFunctions,
         {checkLinearGraphs, byDirections(ActivityType::GraphingLinearFunctions), true}},
    };
    return table;
}

// The key ends with the line that names its version; it answers nothing.
QString withoutVersionLine(QString text)
{
    static const QRegularExpression versionLine(QStringLiteral("\\n?Version \\d+\\s*$"));
    text.remove(versionLine);
    return text;
}

AnswerKeyReport notChecked(const QString &why)
{
    AnswerKeyReport report;
    report.notChecked = why;
    return report;
}

} // namespace

AnswerKeyReport check(const Input &input)
{
    const auto it = checkers().find(input.settings.activityType);
    if (it == checkers().end() || !it->second.check)
        return {};
    Input trimmed{input.settings, input.worksheetText, withoutVersionLine(input.answerKeyText), input.drawn};
    return it->second.check(trimmed);
}

AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn)
{
    return check(Input{settings, worksheet.readableText(), answerKey.readableText(), drawn});
}

bool hasChecker(ActivityCode code)
{
    const auto it = checkers().find(code);
    return it != checkers().end() && it->second.check;
}

void registerAnswerKeyCheck()
{
    KeyCheckHook::install([](const ActivitySettings &settings, const WorksheetDocument &worksheet,
                             const WorksheetDocument &answerKey, const DrawnPictures &drawn) {
        return check(settings, worksheet, answerKey, drawn);
    });
}

AnswerKeyReport checkSaved(const QString &worksheetText, const QString &answerKeyText)
{
    std::optional<ActivitySettings> found;
    const CheckerRow *foundRow = nullptr;
    for (const auto &[code, row] : checkers()) {
        if (!row.check || !row.readSaved)
            continue;
        std::optional<ActivitySettings> settings = row.readSaved(worksheetText, answerKeyText);
        if (!settings)
            continue;
        // Guessing between two activities could call a right key wrong.
        if (found)
            return notChecked(
                QStringLiteral("the layout of this worksheet fits more than one kind of worksheet"));
        found = std::move(settings);
        foundRow = &row;
    }
    if (!found)
        return notChecked(QStringLiteral("the layout of this worksheet cannot be read"));
    if (foundRow->needsDrawnPictures)
        return notChecked(
            QStringLiteral("this kind of worksheet is checked against its pictures as they were "
                           "drawn, and a saved file keeps only their images"));
    const DrawnPictures none;
    const Input input{*found, worksheetText, answerKeyText, none};
    if (!Reading::answerKeyBody(input))
        return notChecked(QStringLiteral("the layout of its answer key cannot be read"));
    AnswerKeyReport report = check(input);
    if (!report.applies)
        return notChecked(QStringLiteral("the worksheet holds no problems to check"));
    return report;
}

AnswerKeyReport checkSaved(const WorksheetDocument &worksheet, const WorksheetDocument &answerKey)
{
    return checkSaved(worksheet.readableText(), answerKey.readableText());
}

ScopedChecker::ScopedChecker(ActivityCode code, Checker checker) : m_code(code)
{
    const auto it = checkers().find(code);
    if (it != checkers().end())
        m_previous = it->second.check;
    checkers()[code].check = std::move(checker);
}

ScopedChecker::~ScopedChecker()
{
    checkers()[m_code].check = std::move(m_previous);
}

} // namespace AnswerKeyCheck
