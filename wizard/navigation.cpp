/*
 * Creates each window when it is shown and moves between them: the menus, the wizard backdrop and
 * the worksheet viewer. startActivity and openWorksheetFile write the choice into the
 * ActivitySettings singleton, show the next window, and only then close the window the choice came
 * from through leaveWindow. Two function-local statics hold the pauses that WizardTimings reads
 * and sets.
 */
#include "navigation.h"

#include "activitysettings.h"
#include "categorymenus.h"
#include "generation.h"
#include "mainmenu.h"
#include "pagetable.h"
#include "qtprompts.h"
#include "quizform.h"
#include "splash.h"
#include "windowkit.h"
#include "wizardbackdrop.h"
#include "wizardpage.h"

namespace {

// Kept as a function-local static returned by reference, so the WizardTimings setters change the
// very int the getters read; it starts at 2000 ms and is set up on first use.
int &splashDelay()
{
    static int milliseconds = 2000;
    return milliseconds;
}

// Same scheme for the pause before generation, starting at 1000 ms.
int &generationDelay()
{
    static int milliseconds = 1000;
    return milliseconds;
}

// Closes the window a choice was made in. The main menu is told it is being left, so that
// closing it does not end the program.
void leaveWindow(QWidget *window)
{
    // showStartWindow passes a null `from`, so there may be no window to close.
    if (!window)
        return;
    if (auto *menu = qobject_cast<MainMenu *>(window))
        menu->leave();
    else
        window->close();
}

} // namespace

namespace Navigation {

QWidget *showStartWindow(const QString &worksheet)
{
    // A path tries the viewer first; if the file can't be opened, the main menu takes the place of
    // the splash rather than following it.
    if (!worksheet.isEmpty()) {
        if (QuizForm *viewer = openWorksheetFile(worksheet, nullptr))
            return viewer;
        return showMainMenu();
    }
    auto *back = new SplashBack;
    back->showFullScreen();
    return back;
}

QWidget *showMainMenu()
{
    auto *menu = new MainMenu;
    showMaximisedOnScreen(menu);
    menu->activateWindow();
    return menu;
}

QWidget *showStatisticsMenu()
{
    auto *menu = new StatisticsMenu;
    showMaximisedOnScreen(menu);
    menu->activateWindow();
    return menu;
}

QWidget *showGraphPaperMenu()
{
    auto *menu = new GraphPaperMenu;
    showMaximisedOnScreen(menu);
    menu->activateWindow();
    return menu;
}

bool isActivityAvailable(ActivityCode code)
{
    const std::vector<WizardPage> &pages = WizardFlow::pages(code);
    if (pages.empty())
        return false;
    // One page without a row in the page table is enough: pages {ChooseMinMax, X} with X not in
    // the table give false.
    for (WizardPage page : pages) {
        if (!WizardPages::isBuilt(page))
            return false;
    }
    // All its pages may exist before anything makes its worksheet.
    if (ActivityType::isGenerated(code) && !Generation::hasGenerator(code))
        return false;
    return true;
}

QString notAvailableMessage(ActivityCode code)
{
    const ActivityInfo *info = findActivity(code);
    // A code with no ActivityInfo still gets a message, naming it generically.
    const QString name = info ? QString::fromUtf8(info->buttonCaption) : QStringLiteral("This activity");
    return QStringLiteral("\"%1\" is not available yet in this version of the program.").arg(name);
}

QWidget *startActivity(ActivityCode code, QWidget *from)
{
    if (!isActivityAvailable(code)) {
        appPrompts().message(notAvailableMessage(code));
        return nullptr;
    }
    // Set before the backdrop exists, so wizard pages built under it read this activity; the
    // shared pages' constructors look it up there.
    ActivitySettings::instance().activityType = code;
    auto *backdrop = new WizardBackdrop;
    backdrop->showFullScreen();
    backdrop->activateWindow();
    // The backdrop is up before `from` closes, so the screen is never left without a window.
    leaveWindow(from);
    return backdrop;
}

QuizForm *createViewer()
{
    auto *viewer = new QuizForm;
    // The viewer is the connection's context, so the link goes away with it; every request builds
    // a new menu.
    QObject::connect(viewer, &QuizForm::backToMainMenuRequested, viewer, [] { showMainMenu(); });
    return viewer;
}

QuizForm *openSavedWorksheet(QWidget *from)
{
    const QString path = appPrompts().openFileName(QStringLiteral("Open a Saved Worksheet"),
                                                   QStringLiteral("Worksheets (*.rtf)"));
    // An empty path means the dialog was cancelled; nothing changes.
    if (path.isEmpty())
        return nullptr;
    return openWorksheetFile(path, from);
}

QuizForm *openWorksheetFile(const QString &path, QWidget *from)
{
    ActivitySettings &settings = ActivitySettings::instance();
    // These stay written even when the file then fails to open.
    settings.openFileName = path;
    settings.activityType = ActivityType::OpenedFile;
    QuizForm *viewer = createViewer();
    // A file that can't be read has been reported by the viewer; the window it was chosen
    // in stays.
    if (!viewer->openWorksheet(path)) {
        delete viewer;
        return nullptr;
    }
    showMaximisedOnScreen(viewer);
    leaveWindow(from);
    return viewer;
}

} // namespace Navigation

namespace WizardTimings {

int splashMs()
{
    return splashDelay();
}

int generationDelayMs()
{
    return generationDelay();
}

void setSplashMs(int milliseconds)
{
    splashDelay() = milliseconds;
}

void setGenerationDelayMs(int milliseconds)
{
    generationDelay() = milliseconds;
}

} // namespace WizardTimings
