#pragma once

#include "wizardpage.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

// The riddle page (RiddleOption1), first page of the coded riddle worksheet: the teacher
// browses the riddles of the riddle file or types one.
class RiddlePage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit RiddlePage(QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    QPlainTextEdit *riddleBox() const { return m_riddleBox; }
    QPlainTextEdit *punchBox() const { return m_punchBox; }
    QToolButton *nextRiddleButton() const { return m_nextRiddle; }
    QToolButton *previousRiddleButton() const { return m_previousRiddle; }
    // Says why when the riddle file could not be read, and which riddles it left out; hidden
    // when there is nothing to say.
    QLabel *fileNote() const { return m_fileNote; }

    void showNextRiddle();
    void showPreviousRiddle();

protected:
    bool goForward() override;

private:
    void showRiddle(int index);

    // The two hidden lists, in file order.
    QStringList m_riddleList;
    QStringList m_punchList;
    int m_index = 0;
    QPlainTextEdit *m_riddleBox;
    QPlainTextEdit *m_punchBox;
    QToolButton *m_nextRiddle;
    QToolButton *m_previousRiddle;
    QLabel *m_fileNote;
};
