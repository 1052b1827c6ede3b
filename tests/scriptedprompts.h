#pragma once

#include "prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

// Answers from a script and remembers what was asked. Unscripted questions get Yes (also those
// with Cancel), unscripted file dialogs are cancelled.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        enum Kind
        {
            Message,
            Question,
            TextInput,
            NumberInput,
            OpenFile,
            SaveFile,
            Beep
        } kind;
        QString text;
        QString title;
        // What a file dialog proposed: a folder, or a folder and a file name.
        QString proposed = {};
        // The file type a save dialog with a choice of types opened on; an open dialog's types.
        QString filter = {};
    };

    void message(const QString &text, const QString &title = QString()) override;
    bool askYesNo(const QString &text, const QString &title = QString()) override;
    Choice askYesNoCancel(const QString &text, const QString &title = QString()) override;
    std::optional<QString> getText(const QString &prompt, const QString &title,
                                   const QString &initial = QString()) override;
    std::optional<quint64> getWholeNumber(const QString &prompt, const QString &title,
                                          quint64 proposal) override;
    QString openFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileNameOfType(const QString &title, const QStringList &filters, const QString &directory,
                               QString *chosenFilter) override;
    void beep() override;

    std::deque<bool> answers;
    std::deque<Choice> choices; // for the questions with Cancel
    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<quint64>> numberAnswers; // unscripted: the proposal
    std::deque<QString> fileAnswers;
    std::deque<QString> filterAnswers; // the type chosen in a save dialog; unscripted: the one it opened on
    std::vector<Shown> shown;

    // The texts of the messages and questions, in order.
    QStringList texts() const;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    void reset() { *this = ScriptedPrompts(); }
};
