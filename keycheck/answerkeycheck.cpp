/*
 * Keeps one table from activity code to checker row, built on first use from the four checker
 * families, and routes every check through it. check() finds the activity's row, strips the key's
 * closing version line and calls that row's checker. checkSaved instead asks each row's settings
 * reader to recognise the saved text, and checks only when exactly one reader does. ScopedChecker
 * swaps a row's checker inside that same table and restores it when destroyed, so check and
 * hasChecker see the swap while it lives.
 */
#include "answerkeycheck.h"

#include "activitysettings.h"
#include "answerkeyreading.h"
#include "checkertable.h"
#include "worksheetdocument.h"

#include <QRegularExpression>
#include <map>

namespace AnswerKeyCheck {

namespace {

std::map<ActivityCode, CheckerRow> &checkers()
{
    // Built once, on the first call, by the lambda. emplace keeps the first row given for a code,
    // so a code listed by two families keeps the earlier family's row.
    static std::map<ActivityCode, CheckerRow> table = [] {
        std::map<ActivityCode, CheckerRow> rows;
        for (const CheckerRows &family :
             {equationCheckers(), functionCheckers(), graphingCheckers(), statisticsCheckers()}) {
            for (const auto &[code, row] : family)
                rows.emplace(code, row);
        }
        return rows;
    }();
    return table;
}

// The key ends with the line that names its version; it answers nothing.
QString withoutVersionLine(QString text)
{
    // Matches "Version" and its digits at the very end of the text, with one newline before them
    // and any trailing space after. For example, "...\nVersion 3\n" loses "\nVersion 3\n".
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

SettingsReader byDirections(ActivityCode code)
{
    return [code](const QString &worksheetText, const QString &answerKeyText) {
        return Reading::savedSettings(worksheetText, answerKeyText, code);
    };
}

AnswerKeyReport check(const Input &input)
{
    const auto it = checkers().find(input.settings.activityType);
    // An unknown code, or a row whose checker is empty, gives a default report.
    if (it == checkers().end() || !it->second.check)
        return {};
    // Only the key text is trimmed; the worksheet text passes through unchanged.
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
    // Every row with both a checker and a reader is tried, so a second reader that recognises the
    // text is always found.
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
    // foundRow is set whenever found is, so it is not null here.
    if (foundRow->needsDrawnPictures)
        return notChecked(
            QStringLiteral("this kind of worksheet is checked against its pictures as they were "
                           "drawn, and a saved file keeps only their images"));
    // A saved check runs with an empty set of drawn pictures.
    const DrawnPictures none;
    const Input input{*found, worksheetText, answerKeyText, none};
    if (!Reading::answerKeyBody(input))
        return notChecked(QStringLiteral("the layout of its answer key cannot be read"));
    AnswerKeyReport report = check(input);
    // A report that does not apply means the checker found nothing on the worksheet to check.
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
    // The old checker is kept only when the code already had a row; otherwise m_previous stays
    // empty.
    const auto it = checkers().find(code);
    if (it != checkers().end())
        m_previous = it->second.check;
    // operator[] creates a row for a code that had none, so hasChecker reports true for that code
    // while the ScopedChecker lives.
    checkers()[code].check = std::move(checker);
}

ScopedChecker::~ScopedChecker()
{
    // When m_previous is empty, the row stays in the table with no checker, and check and
    // hasChecker treat that as having none.
    checkers()[m_code].check = std::move(m_previous);
}

} // namespace AnswerKeyCheck
