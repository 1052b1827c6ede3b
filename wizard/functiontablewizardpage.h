#pragma once

#include "wizardpage.h"

#include <QList>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollBar;

// GetFunctionTable: how many rows the function tables have, on a bar with a table that shows
// the choice live, and whether the tables give the X values.
class GetFunctionTablePage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit GetFunctionTablePage(QWidget *parent = nullptr);

    QScrollBar *rowsBar() const { return m_rows; }
    QCheckBox *xValuesBox() const { return m_xValues; }
    // The white frame with the preview table, which tells a screen reader what the table shows.
    QFrame *preview() const { return m_preview; }
    // The preview: row lines HLIne(0 to 6), X labels XNum(0 to 6) and the vertical rule.
    const QList<QFrame *> &rowLines() const { return m_rowLines; }
    const QList<QLabel *> &xLabels() const { return m_xLabels; }
    QFrame *columnRule() const { return m_columnRule; }

protected:
    bool goForward() override;

private:
    void rowsChanged(int rows);
    void showXLabels();

    QScrollBar *m_rows;
    QCheckBox *m_xValues;
    QFrame *m_preview;
    QFrame *m_columnRule;
    QList<QFrame *> m_rowLines;
    QList<QLabel *> m_xLabels;
};
