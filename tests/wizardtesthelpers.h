#pragma once

// Shared by the wizard's GUI tests: finding the program's windows, passing a page with
// entries it accepts, and cleaning up between test functions.

#include "activitysettings.h"
#include "categorymenus.h"
#include "mainmenu.h"
#include "navigation.h"
#include "programpaths.h"
#include "prompts.h"
#include "qtprompts.h"
#include "riddlepage.h"
#include "scriptedprompts.h"
#include "sharedpages.h"
#include "wizardbackdrop.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace WizardTest {

// The visible top-level window with this objectName, or nullptr.
inline QWidget *window(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

inline int visibleCount(const QString &name)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name && widget->isVisible();
    return count;
}

inline WizardBackdrop *backdrop()
{
    return qobject_cast<WizardBackdrop *>(window(QStringLiteral("WizBack")));
}

inline WizardPageWidget *page()
{
    WizardBackdrop *back = backdrop();
    return back ? back->currentPage() : nullptr;
}

inline QString pageName()
{
    WizardPageWidget *current = page();
    return current ? current->objectName() : QString();
}

// Closes and deletes every window, as if the program had just started. Only windows without a
// parent: a combo box's pop-up list is a top-level widget owned by its combo box, and deleting
// it behind the combo box's back leaves the combo box to hide a freed pop-up when its own
// window goes.
inline void closeAllWindows()
{
    // Only windows of their own: a window with a parent (a combo box's drop-down list) goes
    // with that parent, and deleting it first leaves the parent pointing at freed memory.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parentWidget())
            windows << widget;
    }
    for (const QPointer<QWidget> &widget : windows)
        delete widget.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline MainMenu *mainMenu()
{
    return qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
}

// Opens the main menu and chooses the activity; for statistics through its menu with Mean ticked.
inline void startFromMenu(ActivityCode code)
{
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();
    QVERIFY(menu);
    if (code == ActivityType::Statistics) {
        menu->categoryButton(4)->click();
        auto *statistics = qobject_cast<StatisticsMenu *>(window(QStringLiteral("WorksheetChooseSTAT")));
        QVERIFY(statistics);
        statistics->mean()->setChecked(true);
        statistics->findChild<QPushButton *>(QStringLiteral("Create"))->click();
    } else {
        for (const MainMenu::Button &button : MainMenu::activityButtons()) {
            if (button.code == code)
                menu->activityButton(button.index)->click();
        }
    }
    QTRY_VERIFY(page());
}

// Fills the current page with entries it accepts (its defaults where they pass) and goes on.
inline void passPage()
{
    WizardPageWidget *current = page();
    QVERIFY(current);
    if (auto *skills = qobject_cast<ChooseSkillPage *>(current))
        skills->addSubtractBox()->click();
    current->nextButton()->click();
}

// The offscreen platform warns about every raise() and size hint; those warnings say nothing
// about the program and would bury the ones that do.
inline void quietenOffscreenWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (previous)
                previous(type, context, text);
        });
}

// Common set-up: scripted prompts, fresh settings, the source tree's data, no waiting.
struct Fixture
{
    ScriptedPrompts prompts;
    QTemporaryDir worksheets;

    void reset()
    {
        closeAllWindows();
        prompts.reset();
        setAppPrompts(&prompts);
        ActivitySettings::instance() = ActivitySettings();
        ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
        ProgramPaths::setWorksheetsDir(worksheets.path() + QStringLiteral("/worksheets"));
        WizardTimings::setSplashMs(2000);
        WizardTimings::setGenerationDelayMs(0);
    }
};

} // namespace WizardTest
