/*
 * Each prompt records what it showed in `shown` and answers from its own queue, taking and
 * removing the front entry on each call. An empty queue gives a default: Yes for questions, the
 * initial text or the proposal for inputs, and an empty file name for file dialogs.
 * saveFileNameOfType goes through saveFileName, so both save dialogs draw their answers from the
 * one fileAnswers queue, and the open dialog shares it too.
 */
#include "scriptedprompts.h"

namespace {
// An empty title is recorded as Prompts::programCaption(), so every recorded entry carries a title
// even when the caller passed none.
QString titleOrCaption(const QString &title)
{
    return title.isEmpty() ? Prompts::programCaption() : title;
}
} // namespace

void ScriptedPrompts::message(const QString &text, const QString &title)
{
    shown.push_back({Shown::Message, text, titleOrCaption(title)});
}

bool ScriptedPrompts::askYesNo(const QString &text, const QString &title)
{
    shown.push_back({Shown::Question, text, titleOrCaption(title)});
    // An unscripted yes/no question is answered Yes.
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

Prompts::Choice ScriptedPrompts::askYesNoCancel(const QString &text, const QString &title)
{
    shown.push_back({Shown::Question, text, titleOrCaption(title)});
    if (choices.empty())
        return Choice::Yes;
    const Choice choice = choices.front();
    choices.pop_front();
    return choice;
}

std::optional<QString> ScriptedPrompts::getText(const QString &prompt, const QString &title,
                                                const QString &initial)
{
    shown.push_back({Shown::TextInput, prompt, titleOrCaption(title)});
    // With no scripted answer the initial text comes back, as if the user accepted it unchanged.
    if (textAnswers.empty())
        return initial;
    // Unpacked rather than copied whole: g++ 12 takes a copied optional<QString> for
    // uninitialised (-Wmaybe-uninitialized).
    const bool cancelled = !textAnswers.front();
    // A nullopt entry scripts a cancelled dialog; the text is read before pop_front, which
    // destroys the front entry.
    const QString text = cancelled ? QString() : *textAnswers.front();
    textAnswers.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

std::optional<quint64> ScriptedPrompts::getWholeNumber(const QString &prompt, const QString &title,
                                                       quint64 proposal)
{
    shown.push_back({Shown::NumberInput, prompt, titleOrCaption(title)});
    if (numberAnswers.empty())
        return proposal;
    // A nullopt entry is returned as it is, scripting a cancel; only an empty queue falls back to
    // the proposal.
    const std::optional<quint64> answer = numberAnswers.front();
    numberAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::openFileName(const QString &title, const QString &filter, const QString &directory)
{
    // The directory is kept as `proposed` and the filter as the dialog's types; the text stays
    // empty.
    shown.push_back({Shown::OpenFile, QString(), title, directory, filter});
    if (fileAnswers.empty())
        return QString();
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileName(const QString &title, const QString &, const QString &directory)
{
    // The filter argument is not recorded here; saveFileNameOfType fills it in afterwards on the
    // same entry.
    shown.push_back({Shown::SaveFile, QString(), title, directory});
    if (fileAnswers.empty())
        return QString();
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedPrompts::saveFileNameOfType(const QString &title, const QStringList &filters,
                                            const QString &directory, QString *chosenFilter)
{
    // chosenFilter must not be null: it is read before and written after. The answer comes from
    // saveFileName, and shown.back() is the entry it just pushed, whose filter becomes the type
    // the dialog opened on.
    const QString answer = saveFileName(title, *chosenFilter, directory);
    shown.back().filter = *chosenFilter;
    if (!filterAnswers.empty()) {
        // A scripted type must be one of the offered filters; with none scripted, *chosenFilter
        // keeps the type it opened on.
        Q_ASSERT(filters.contains(filterAnswers.front()));
        *chosenFilter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return answer;
}

void ScriptedPrompts::beep()
{
    shown.push_back({Shown::Beep, QString(), QString()});
}

QStringList ScriptedPrompts::texts() const
{
    QStringList result;
    for (const Shown &entry : shown) {
        // Only messages and questions count; inputs, file dialogs and beeps, which have no text of
        // their own, are left out.
        if (entry.kind == Shown::Message || entry.kind == Shown::Question)
            result << entry.text;
    }
    return result;
}
