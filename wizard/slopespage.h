#pragma once

#include "wizardpage.h"

class QCheckBox;

// Which exercises the slope-and-intercepts worksheet asks for (ChooseSlopes), first page of that
// activity. Opening it clears the skills, which the skills page sets again.
class ChooseSlopesPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseSlopesPage(QWidget *parent = nullptr);

    QCheckBox *slopeBox() const { return m_slope; }
    QCheckBox *xInterceptBox() const { return m_xIntercept; }
    QCheckBox *yInterceptBox() const { return m_yIntercept; }

protected:
    bool goForward() override;

private:
    QCheckBox *m_slope;
    QCheckBox *m_xIntercept;
    QCheckBox *m_yIntercept;
};
