#pragma once

#include "activitytype.h"

#include <QString>
#include <vector>

struct WizardStep
{
    bool isPage = true;
    WizardPage page = WizardPage::ChooseMinMax;
    WizardExit exit = WizardExit::MainMenu; // when !isPage
};

namespace WizardFlow {

// The pages of the activity, first to last (its catalogue row); empty for codes that start
// no wizard (0, 99).
const std::vector<WizardPage> &pages(ActivityCode code);

// The page after `page` for the activity; isPage false means the wizard ends (generation or
// printing) and `exit` is meaningless.
WizardStep forward(ActivityCode code, WizardPage page);
// The page before `page`, or the menu the activity was started from.
WizardStep backward(ActivityCode code, WizardPage page);

// Whether Escape on the page returns to the main menu. GetGraphSize does so only while its
// scroll bar has the focus; the page itself decides that.
bool escapeLeavesWizard(WizardPage page);

QString pageName(WizardPage page);

// The menu the activity is chosen from, where the backward button of its first page leads.
WizardExit startMenu(ActivityCode code);

} // namespace WizardFlow
