#include "wizardbackdrop.h"

#include "activitysettings.h"
#include "generationwindow.h"
#include "graphpaperprinting.h"
#include "navigation.h"
#include "pagetable.h"
#include "qtprompts.h"
#include "wizarddefaults.h"
#include "wizardpage.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

WizardBackdrop::WizardBackdrop(QWidget *parent) : PictureWindow(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WizBack"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window (kept out of the task bar) would not keep the program running by itself.
    setAttribute(Qt::WA_QuitOnClose, true);
    setBackground(QColor(64, 96, 160));
    setPicture(QStringLiteral("qvadback.jpg"));
    resize(Twips::screenSize());

    auto *title = new QLabel(QStringLiteral("Follow the steps below to create your activity:"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    title->setFont(font);
    title->move(Twips::toPixels(120), Twips::toPixels(90));
    title->adjustSize();

    // The first page opens once the backdrop is on screen.
    QTimer::singleShot(1, this, &WizardBackdrop::openFirstPage);
}

void WizardBackdrop::openFirstPage()
{
    ActivitySettings &settings = ActivitySettings::instance();
    const std::vector<WizardPage> &pages = WizardFlow::pages(settings.activityType);
    // A new sheet starts from the problems as described; the difficulty page offers the rest.
    settings.difficulty = Difficulty();
    // Graphing activities that don't ask for a size draw their graphs at the proposed one.
    if (activityInfo(settings.activityType).family == ActivityFamily::Graphing &&
        std::find(pages.begin(), pages.end(), WizardPage::GetGraphSize) == pages.end())
        settings.graphSquareSize = WizardDefaults::graphSquareSize;
    if (!pages.empty())
        openPage(pages.front());
}

void WizardBackdrop::openPage(WizardPage page)
{
    closePage();
    WizardPageWidget *next = WizardPages::create(page, this);
    if (!next) {
        // Only reachable if an activity was started whose pages are not all there.
        appPrompts().message(Navigation::notAvailableMessage(ActivitySettings::instance().activityType));
        leaveTo(WizardExit::MainMenu);
        return;
    }
    m_page = next;
    connect(next, &WizardPageWidget::forwardAccepted, this, &WizardBackdrop::pageForward);
    connect(next, &WizardPageWidget::backwardRequested, this, &WizardBackdrop::pageBackward);
    connect(next, &WizardPageWidget::escapePressed, this, &WizardBackdrop::pageEscape);
    centreInParent(next);
    next->show();
    // As when tabbing into it: a text box selects its proposal, so typing replaces it.
    next->setFocus(Qt::TabFocusReason);
}

void WizardBackdrop::closePage()
{
    if (!m_page)
        return;
    m_page->leave();
    m_page->hide();
    m_page->deleteLater();
    m_page = nullptr;
}

void WizardBackdrop::pageForward()
{
    const ActivityCode code = ActivitySettings::instance().activityType;
    const WizardStep step = WizardFlow::forward(code, m_page->page());
    if (step.isPage) {
        openPage(step.page);
        return;
    }
    if (ActivityType::isGenerated(code)) {
        // The backdrop stays until generation has finished.
        auto *generation = new GenerationWindow;
        connect(generation, &GenerationWindow::finished, this, &QWidget::close);
        connect(generation, &GenerationWindow::failed, this, &QWidget::close);
        connect(generation, &GenerationWindow::refused, this, &WizardBackdrop::openPage);
        closePage();
        generation->start();
        return;
    }
    // Graph paper is printed straight from its last page, then the wizard ends; a print dialog
    // closed without printing leaves the page open.
    const GraphPaperPrinting::Outcome printed =
        GraphPaperPrinting::print(ActivitySettings::instance(), PrintedPage::localePaper(), this);
    if (printed.cancelled)
        return;
    appPrompts().message(printed.message);
    leaveTo(WizardExit::MainMenu);
}

void WizardBackdrop::pageBackward()
{
    const WizardStep step = WizardFlow::backward(ActivitySettings::instance().activityType, m_page->page());
    if (step.isPage)
        openPage(step.page);
    else
        leaveTo(step.exit);
}

void WizardBackdrop::pageEscape()
{
    if (m_page && WizardFlow::escapeLeavesWizard(m_page->page()))
        leaveTo(WizardExit::MainMenu);
}

void WizardBackdrop::leaveTo(WizardExit exit)
{
    switch (exit) {
    case WizardExit::MainMenu:
        Navigation::showMainMenu();
        break;
    case WizardExit::StatisticsMenu:
        Navigation::showStatisticsMenu();
        break;
    case WizardExit::GraphPaperMenu:
        Navigation::showGraphPaperMenu();
        break;
    }
    closePage();
    close();
}

void WizardBackdrop::resizeEvent(QResizeEvent *)
{
    if (m_page)
        centreInParent(m_page);
}
