#pragma once

#include "windowkit.h"
#include "wizardflow.h"

#include <QLineEdit>

class QLabel;
class QPushButton;

// One page of the activity wizard, shown centred in front of the backdrop WizBack. The page
// checks and stores its own entries; where it leads is the backdrop's business (WizardFlow).
class WizardPageWidget : public PictureWindow
{
    Q_OBJECT

public:
    // Width and height in twips.
    WizardPageWidget(WizardPage page, double width, double height, QWidget *parent);
    ~WizardPageWidget() override;

    WizardPage page() const { return m_page; }

    // The backdrop is about to take the page away: focus changes from now on are not the
    // teacher leaving a box.
    void leave() { m_leaving = true; }
    bool isLeaving() const { return m_leaving; }

    QPushButton *nextButton() const { return m_next; }
    QPushButton *previousButton() const { return m_previous; }

Q_SIGNALS:
    // The entries passed the checks and are stored.
    void forwardAccepted();
    void backwardRequested();
    void escapePressed();

protected:
    // The backward and forward buttons along the bottom edge. Next runs goForward().
    void addBottomButtons(const QString &previousCaption, const QString &nextCaption, const QFont &font,
                          double width = 2500, double height = 630);
    // Stores and checks the entries; true when the wizard may go on.
    virtual bool goForward() = 0;

    // A label in "Times New Roman" bold, centred unless told otherwise, placed in twips.
    QLabel *addLabel(const QString &text, const QFont &font, double left, double top, double width,
                     double height, Qt::Alignment alignment = Qt::AlignCenter);
    static void place(QWidget *widget, double left, double top, double width, double height);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void nextClicked();

    WizardPage m_page;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    bool m_leaving = false;
};

// A text box for numbers. Typed characters other than digits, the decimal point, Backspace and
// Enter are discarded, control-key combinations included; keys that type nothing (moving the
// caret, deleting) and the editing shortcuts (select all, copy, cut, paste, undo) still work,
// and what is pasted keeps only its digits and decimal points. The character limit applies
// to typing and pasting only, as a program may put longer text in (the maximum box takes the
// minimum's text). Whenever the box gets the focus its text is selected, so that typing
// replaces the proposal.
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(int characterLimit, QWidget *parent = nullptr);

    int characterLimit() const { return m_limit; }

Q_SIGNALS:
    // The keyboard focus moved to another control of the same window.
    void left();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pasteNumber();

    int m_limit;
    // The click that gave the box the focus selects everything instead of placing the caret.
    bool m_focusClick = false;
};
