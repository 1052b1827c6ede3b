#include "wizardflow.h"

#include <algorithm>
#include <map>

namespace {

using P = WizardPage;

const std::map<ActivityCode, std::vector<WizardPage>> &sequences()
{
    // Each activity's pages, first to last. The backward targets are the same lists read
    // the other way, and the first page leads back to the menu the activity came from.
    static const std::map<ActivityCode, std::vector<WizardPage>> table = {
        {1, {P::GetGraphSize}},
        {2, {P::GetGraphSize}},
        {3, {P::GetGraphSize, P::GetBlanks}},
        {4, {P::GetGraphSize, P::GetBlanks}},
        {5, {P::ChooseMinMax, P::ChoosePatLen, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {6,
         {P::ChooseMinMax, P::GetFunctionTable, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading,
          P::GetBlanks}},
        {7, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {8, {P::GetGraphSize, P::ChoosePatLen, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {9, {P::GetGraphSize, P::ChoosePatLen, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {10,
         {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::GetGraphSize, P::ChooseHeading,
          P::GetBlanks}},
        {11,
         {P::ChooseSlopes, P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading,
          P::GetBlanks}},
        {12, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {13, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {14, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {15, {P::ChooseMinMax, P::ChooseSkill, P::ChooseHowMany, P::ChooseHeading, P::GetBlanks}},
        {16, {P::ChoosePicGraph, P::ChooseHeading, P::GetBlanks}},
        {17, {P::RiddleOption1, P::ChooseMinMax, P::ChooseSkill, P::ChooseHeading, P::GetBlanks}},
    };
    return table;
}

WizardExit startingMenu(ActivityCode code)
{
    if (code == ActivityType::Statistics)
        return WizardExit::StatisticsMenu;
    if (ActivityType::isPrintedMaterial(code))
        return WizardExit::GraphPaperMenu;
    return WizardExit::MainMenu;
}

} // namespace

namespace WizardFlow {

const std::vector<WizardPage> &pages(ActivityCode code)
{
    static const std::vector<WizardPage> none;
    const auto it = sequences().find(code);
    return it == sequences().end() ? none : it->second;
}

WizardStep forward(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &list = pages(code);
    const auto it = std::find(list.begin(), list.end(), page);
    if (it == list.end() || it + 1 == list.end())
        return {false, page, WizardExit::MainMenu};
    return {true, *(it + 1), WizardExit::MainMenu};
}

WizardStep backward(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &list = pages(code);
    const auto it = std::find(list.begin(), list.end(), page);
    if (it == list.end() || it == list.begin())
        return {false, page, startingMenu(code)};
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
    }
    return QString();
}

} // namespace WizardFlow
