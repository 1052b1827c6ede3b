#pragma once

// The wizard's pages and menus as steps of `zephyra generate`: each runs the very forward step
// the window runs (WizardChecks), fed from the options instead of the controls.

#include "commandrun.h"
#include "wizardflow.h"

#include <functional>

namespace Cli {

using PageStep = std::function<bool(PageRun &)>;

// The step of a wizard page; nullptr for a page without one.
const PageStep *findPageStep(WizardPage page);

// The menu an activity starts from, when that menu checks something before the wizard opens:
// its name for --help and its step; nullptr when there is nothing to check.
struct MenuStep
{
    WizardExit menu;
    const char *name;
    PageStep forward;
};
const MenuStep *findMenuStep(ActivityCode code);

} // namespace Cli
