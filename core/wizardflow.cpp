/*
 * Walks an activity's wizard along its catalogue page list. forward and backward find the page in
 * the list and step one place. Going forward past the last page ends the wizard, and going back
 * before the first page leads to the menu the activity was started from. A page that is not in the
 * list is treated like an end: forward stops and backward goes to the start menu. Escape handling
 * and page names are fixed for each page, whatever the activity.
 */
#include "wizardflow.h"

#include <algorithm>

namespace {
using P = WizardPage;
} // namespace

namespace WizardFlow {

// Statistics and graph-paper activities are started from their own menus; every other family goes
// back to the main menu.
WizardExit startMenu(ActivityCode code)
{
    switch (activityInfo(code).family) {
    case ActivityFamily::Statistics:
        return WizardExit::StatisticsMenu;
    case ActivityFamily::GraphPaper:
        return WizardExit::GraphPaperMenu;
    default:
        break;
    }
    return WizardExit::MainMenu;
}

const std::vector<WizardPage> &pages(ActivityCode code)
{
    return activityInfo(code).pages;
}

WizardStep forward(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &list = pages(code);
    const auto it = std::find(list.begin(), list.end(), page);
    // isPage false here ends the wizard; the exit field carries no meaning for forward.
    if (it == list.end() || it + 1 == list.end())
        return {false, page, WizardExit::MainMenu};
    return {true, *(it + 1), WizardExit::MainMenu};
}

WizardStep backward(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &list = pages(code);
    const auto it = std::find(list.begin(), list.end(), page);
    // Both a page missing from the list and the first page lead back to startMenu.
    if (it == list.end() || it == list.begin())
        return {false, page, startMenu(code)};
    return {true, *(it - 1), WizardExit::MainMenu};
}

bool escapeLeavesWizard(WizardPage page)
{
    switch (page) {
    case P::ChooseMinMax:
    case P::ChoosePatLen:
    case P::GetFunctionTable:
    case P::ChooseSkill:
    case P::ChooseHowMany:
    case P::GetBlanks:
    case P::RiddleOption1:
    case P::GetGraphSize:
    case P::ChooseDifficulty:
        return true;
    case P::ChooseHeading:
    case P::ChooseSlopes:
    case P::ChoosePicGraph:
        break;
    }
    return false;
}

QString pageName(WizardPage page)
{
    switch (page) {
    case P::ChooseMinMax:
        return QStringLiteral("ChooseMinMax");
    case P::ChoosePatLen:
        return QStringLiteral("ChoosePatLen");
    case P::GetFunctionTable:
        return QStringLiteral("GetFunctionTable");
    case P::ChooseSkill:
        return QStringLiteral("ChooseSkill");
    case P::ChooseHowMany:
        return QStringLiteral("ChooseHowMany");
    case P::GetGraphSize:
        return QStringLiteral("GetGraphSize");
    case P::ChooseSlopes:
        return QStringLiteral("ChooseSlopes");
    case P::ChoosePicGraph:
        return QStringLiteral("ChoosePicGraph");
    case P::RiddleOption1:
        return QStringLiteral("RiddleOption1");
    case P::ChooseHeading:
        return QStringLiteral("ChooseHeading");
    case P::GetBlanks:
        return QStringLiteral("GetBlanks");
    case P::ChooseDifficulty:
        return QStringLiteral("ChooseDifficulty");
    }
    return QString();
}

} // namespace WizardFlow
