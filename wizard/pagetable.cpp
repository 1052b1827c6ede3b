/*
 * Maps each wizard page id to a function that builds that page's widget, so a page counts as built
 * exactly when it has a row in the table. isBuilt and create both look the id up in the same
 * lazily built static map.
 */
#include "pagetable.h"

#include "difficultypage.h"
#include "functiontablewizardpage.h"
#include "graphsizepage.h"
#include "picturepage.h"
#include "riddlepage.h"
#include "sharedpages.h"
#include "slopespage.h"

#include <map>

namespace WizardPages {

namespace {

using Factory = WizardPageWidget *(*)(QWidget *parent);

// One instantiation per page class yields a plain function pointer that the map can hold.
template<class Page> WizardPageWidget *make(QWidget *parent)
{
    return new Page(parent);
}

const std::map<WizardPage, Factory> &factories()
{
    static const std::map<WizardPage, Factory> table = {
        {WizardPage::ChooseMinMax, &make<ChooseMinMaxPage>},
        {WizardPage::ChoosePatLen, &make<ChoosePatLenPage>},
        {WizardPage::ChooseSkill, &make<ChooseSkillPage>},
        {WizardPage::ChooseHowMany, &make<ChooseHowManyPage>},
        {WizardPage::ChooseHeading, &make<ChooseHeadingPage>},
        {WizardPage::GetBlanks, &make<GetBlanksPage>},
        {WizardPage::RiddleOption1, &make<RiddlePage>},
        {WizardPage::ChooseSlopes, &make<ChooseSlopesPage>},
        {WizardPage::GetGraphSize, &make<GetGraphSizePage>},
        {WizardPage::ChoosePicGraph, &make<ChoosePicGraphPage>},
        {WizardPage::GetFunctionTable, &make<GetFunctionTablePage>},
        {WizardPage::ChooseDifficulty, &make<ChooseDifficultyPage>},
    };
    return table;
}

} // namespace

bool isBuilt(WizardPage page)
{
    return factories().count(page) > 0;
}

WizardPageWidget *create(WizardPage page, QWidget *parent)
{
    const auto it = factories().find(page);
    // An id with no row gives nullptr instead of a widget, so callers must check.
    return it == factories().end() ? nullptr : it->second(parent);
}

} // namespace WizardPages
