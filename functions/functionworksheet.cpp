#include "functionworksheet.h"

#include "activitysettings.h"
#include "generation.h"
#include "linearfunction.h"

#include <algorithm>
#include <cmath>

namespace FunctionWorksheet {

int problemTotal(const ActivitySettings &settings)
{
    const double count = std::floor(settings.problemCount);
    return count > 0 ? static_cast<int>(std::min(count, 32767.0)) : 0;
}

GenerationResult noAcceptableFunction()
{
    return GenerationResult::refusal(QString::fromUtf8(LinearFunctions::Text::noAcceptableFunction),
                                     WizardPage::ChooseHowMany);
}

} // namespace FunctionWorksheet
