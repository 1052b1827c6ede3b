#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <deque>
#include <optional>

// Messages, questions and file dialogs. Windows and the command line ask through this, so tests
// can answer without a modal dialog ever opening.
class Prompts
{
public:
    virtual ~Prompts() = default;

    enum class Choice
    {
        Yes,
        No,
        Cancel
    };

    // The caption message boxes carry when no title is given.
    static QString programCaption() { return QStringLiteral("Pre-Algebra Zephyra"); }

    virtual void message(const QString &text, const QString &title = QString()) = 0;
    // Yes = true.
    virtual bool askYesNo(const QString &text, const QString &title = QString()) = 0;
    // Yes, No and Cancel. Prompts that cannot offer Cancel answer as askYesNo does.
    virtual Choice askYesNoCancel(const QString &text, const QString &title = QString())
    {
        return askYesNo(text, title) ? Choice::Yes : Choice::No;
    }
    // nullopt when the teacher cancels.
    virtual std::optional<QString> getText(const QString &prompt, const QString &title,
                                           const QString &initial = QString()) = 0;
    // A whole number from 0 up, offering `proposal`; an answer left empty takes the proposal.
    // nullopt when the teacher cancels. Text that is no such number is said to be so and asked
    // again.
    virtual std::optional<quint64> getWholeNumber(const QString &prompt, const QString &title,
                                                  quint64 proposal);
    // Empty when the dialog is cancelled. filter is in Qt's "Worksheets (*.rtf)" form; directory
    // is the folder the dialog opens in, or a file in it whose name the dialog proposes.
    virtual QString openFileName(const QString &title, const QString &filter,
                                 const QString &directory = QString()) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter,
                                 const QString &directory = QString()) = 0;
    virtual void beep() {}
};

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
    void beep() override;

    std::deque<bool> answers;
    std::deque<Choice> choices; // for the questions with Cancel
    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<quint64>> numberAnswers; // unscripted: the proposal
    std::deque<QString> fileAnswers;
    std::vector<Shown> shown;

    // The texts of the messages and questions, in order.
    QStringList texts() const;
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    void reset() { *this = ScriptedPrompts(); }
};
