#pragma once

#include "windowkit.h"
#include "wizardflow.h"
#include "wizardpage.h"

#include <QPointer>

// The full-screen backdrop of the wizard (WizBack). It shows one page at a time in front of
// itself and moves between them by the table of WizardFlow: forward, backward, Escape, and at
// the end the generation window.
class WizardBackdrop : public PictureWindow
{
    Q_OBJECT

public:
    explicit WizardBackdrop(QWidget *parent = nullptr);

    WizardPageWidget *currentPage() const { return m_page; }

    // Shows `page` in place of the current one.
    void openPage(WizardPage page);
    // Shows the menu and closes the page and the backdrop.
    void leaveTo(WizardExit exit);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openFirstPage();
    void pageForward();
    void pageBackward();
    void pageEscape();
    void closePage();

    QPointer<WizardPageWidget> m_page;
};
