#include "functionworksheet.h"

#include "activitysettings.h"
#include "generation.h"
#include "linearfunction.h"

#include <algorithm>

namespace FunctionWorksheet {

int problemTotal(const ActivitySettings &settings)
{
    return std::clamp(settings.problemCount, 0, 32767);
}

GenerationResult noAcceptableFunction()
{
    return GenerationResult::refusal(QString::fromUtf8(LinearFunctions::Text::noAcceptableFunction),
                                     WizardPage::ChooseHowMany);
}

} // namespace FunctionWorksheet
