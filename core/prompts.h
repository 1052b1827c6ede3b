#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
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
    // A save dialog with a choice of file types (`filters` in the same form, one entry each). It
    // opens on `*chosenFilter` and leaves there the type the teacher chose. Prompts that offer no
    // choice ask with the one `*chosenFilter` names.
    virtual QString saveFileNameOfType(const QString &title, const QStringList &filters,
                                       const QString &directory, QString *chosenFilter)
    {
        Q_UNUSED(filters);
        return saveFileName(title, *chosenFilter, directory);
    }
    virtual void beep() {}
};
