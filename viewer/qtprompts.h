/*
 * Declares the Prompts implementation that asks through Qt dialogs, and the single point,
 * appPrompts, through which windows ask. Because callers go through that accessor rather than this
 * class, setAppPrompts can redirect every question a window asks.
 */
#pragma once

#include "prompts.h"

class QWidget;

// Prompts shown as Qt message boxes and file dialogs, parented to the active window.
class QtPrompts : public Prompts
{
public:
    void message(const QString &text, const QString &title = QString()) override;
    bool askYesNo(const QString &text, const QString &title = QString()) override;
    // The window's mayDiscardEdits shows how the three answers are used: on Yes it saves, on No it
    // goes on, and on Cancel it keeps the window open.
    Choice askYesNoCancel(const QString &text, const QString &title = QString()) override;
    std::optional<QString> getText(const QString &prompt, const QString &title,
                                   const QString &initial = QString()) override;
    // The window's chooseVersion treats an empty result as no number given and makes nothing.
    std::optional<quint64> getWholeNumber(const QString &prompt, const QString &title,
                                          quint64 proposal) override;
    QString openFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &directory = QString()) override;
    QString saveFileNameOfType(const QString &title, const QStringList &filters, const QString &directory,
                               QString *chosenFilter) override;
    void beep() override;
};

// The prompts windows use. Tests replace them with scripted ones.
Prompts &appPrompts();
void setAppPrompts(Prompts *prompts);
