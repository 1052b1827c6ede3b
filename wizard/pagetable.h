#pragma once

#include "wizardflow.h"

class QWidget;
class WizardPageWidget;

// The wizard pages that exist, by WizardPage: one row per page class in pagetable.cpp.
namespace WizardPages {
bool isBuilt(WizardPage page);
// nullptr for a page that is not built.
WizardPageWidget *create(WizardPage page, QWidget *parent);
} // namespace WizardPages
