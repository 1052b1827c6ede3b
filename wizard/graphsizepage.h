#pragma once

#include "wizardpage.h"

class QCheckBox;
class QFrame;
class QScrollBar;

// GetGraphSize: the size of the graphs' squares, chosen on a slider with a square that shows
// it live, and whether the graphs carry numbers.
class GetGraphSizePage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit GetGraphSizePage(QWidget *parent = nullptr);

    QScrollBar *sizeBar() const { return m_size; }
    QFrame *square() const { return m_square; }
    QCheckBox *numbersBox() const { return m_numbers; }

protected:
    bool goForward() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sizeChanged(int value);

    QScrollBar *m_size;
    QFrame *m_square;
    QCheckBox *m_numbers;
};
