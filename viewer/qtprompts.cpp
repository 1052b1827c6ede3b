/*
 * Implements the Prompts interface with Qt's standard dialogs. Each dialog is parented to the
 * active window and takes the program caption as its title unless another title is given.
 * appPrompts returns whatever setAppPrompts installed, falling back to one QtPrompts that lasts
 * for the life of the program. setAppPrompts stores the pointer without owning it, so an installed
 * object must outlive its use or be removed again by passing null.
 */
#include "qtprompts.h"

#include "versions.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace {
QWidget *dialogParent()
{
    // With no active window, the dialogs have no parent.
    return QApplication::activeWindow();
}

QString captionFor(const QString &title)
{
    // An empty title means the program's caption.
    return title.isEmpty() ? Prompts::programCaption() : title;
}

Prompts *&currentPrompts()
{
    // Null until setAppPrompts installs an object.
    static Prompts *prompts = nullptr;
    return prompts;
}
} // namespace

void QtPrompts::message(const QString &text, const QString &title)
{
    QMessageBox::information(dialogParent(), captionFor(title), text);
}

bool QtPrompts::askYesNo(const QString &text, const QString &title)
{
    return QMessageBox::question(dialogParent(), captionFor(title), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Prompts::Choice QtPrompts::askYesNoCancel(const QString &text, const QString &title)
{
    // Escape and the close box mean Cancel.
    switch (QMessageBox::question(dialogParent(), captionFor(title), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

std::optional<QString> QtPrompts::getText(const QString &prompt, const QString &title, const QString &initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), captionFor(title), prompt, QLineEdit::Normal, initial, &ok);
    // Cancel gives nothing, while OK on an empty field gives an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<quint64> QtPrompts::getWholeNumber(const QString &prompt, const QString &title,
                                                 quint64 proposal)
{
    // Asks again until the text reads as a number or the dialog is cancelled.
    for (;;) {
        QInputDialog dialog(dialogParent());
        dialog.setWindowTitle(captionFor(title));
        dialog.setLabelText(prompt);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(QString::number(proposal));
        // Digits only as they are typed; a number past the largest is caught below.
        if (auto *edit = dialog.findChild<QLineEdit *>()) {
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\s*\\d{0,20}\\s*")), edit));
            // The proposal starts selected, so the first keystroke replaces it.
            edit->selectAll();
        }
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString typed = dialog.textValue();
        // Empty or spaces-only text accepts the proposal unchanged.
        if (typed.trimmed().isEmpty())
            return proposal;
        if (const std::optional<quint64> number = Versions::read(typed))
            return number;
        // After the range hint, the loop reopens the dialog with the original proposal.
        message(Versions::rangeHint(), title);
    }
}

QString QtPrompts::openFileName(const QString &title, const QString &filter, const QString &directory)
{
    // Gives an empty string when cancelled. ReadOnly stops the dialog from creating, renaming or
    // deleting files.
    return QFileDialog::getOpenFileName(dialogParent(), title, directory, filter, nullptr,
                                        QFileDialog::ReadOnly);
}

QString QtPrompts::saveFileName(const QString &title, const QString &filter, const QString &directory)
{
    return QFileDialog::getSaveFileName(dialogParent(), title, directory, filter);
}

QString QtPrompts::saveFileNameOfType(const QString &title, const QStringList &filters,
                                      const QString &directory, QString *chosenFilter)
{
    // Qt separates filters with ";;". The filter picked is written back through chosenFilter,
    // which may be null.
    return QFileDialog::getSaveFileName(dialogParent(), title, directory, filters.join(QStringLiteral(";;")),
                                        chosenFilter);
}

void QtPrompts::beep()
{
    QApplication::beep();
}

Prompts &appPrompts()
{
    static QtPrompts qtPrompts;
    Prompts *prompts = currentPrompts();
    // Falls back to the built-in Qt dialogs when nothing is installed.
    return prompts ? *prompts : qtPrompts;
}

void setAppPrompts(Prompts *prompts)
{
    // Passing null restores the QtPrompts fallback.
    currentPrompts() = prompts;
}
