/*
 * Holds what the function worksheets share: a clamped problem count, refusals that send the
 * teacher back to a wizard page, and the check for two problems to a row. A refusal with a
 * difficulty reason goes to the difficulty page; one without a reason goes to the
 * number-of-problems page.
 */
#include "functionworksheet.h"

#include "activitysettings.h"
#include "generation.h"
#include "linearfunction.h"
#include "printedpage.h"
#include "textpadding.h"
#include "worksheetdocument.h"

#include <algorithm>

namespace FunctionWorksheet {

int problemTotal(const ActivitySettings &settings)
{
    return std::clamp(settings.problemCount, 0, 32767);
}

bool twoColumns(const WorksheetDocument &quiz, const ActivitySettings &settings, const QStringList &items,
                int secondColumn, const CharAttributes &font, const QStringList &alsoPaired)
{
    if (!settings.accommodations.any())
        return true;
    const double line = PrintedPage::textWidthTwips(quiz.pageLayout());
    const auto fits = [&](const QString &first, const QString &second) {
        return PrintedPage::textWidthTwips(first + TextPadding::spacesAfter(first, secondColumn) + second,
                                           font) <= line;
    };
    // Items are measured in pairs (0, 1), (2, 3) and so on; an odd last item stands alone and is
    // never measured.
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        if (!fits(items.at(k), items.at(k + 1)))
            return false;
    }
    // Each alsoPaired label is measured against a copy of itself, as if both columns of its row
    // held it.
    return std::all_of(alsoPaired.begin(), alsoPaired.end(),
                       [&](const QString &label) { return fits(label, label); });
}

GenerationResult noAcceptableFunction()
{
    return GenerationResult::refusal(QString::fromUtf8(LinearFunctions::Text::noAcceptableFunction),
                                     WizardPage::ChooseHowMany);
}

GenerationResult noAcceptableFunction(const SheetFunctions &sheet)
{
    const QString why = sheet.refused();
    // An empty reason from the sheet gives the plain refusal, which goes back to the
    // number-of-problems page.
    return why.isEmpty() ? noAcceptableFunction()
                         : GenerationResult::refusal(why, WizardPage::ChooseDifficulty);
}

std::optional<GenerationResult> difficultyRefusal(const ActivitySettings &settings,
                                                  const LinearFunctions::ActivityRules &rules, int problems)
{
    const QString why = LinearFunctions::difficultyRefusal(settings, rules, problems);
    if (why.isEmpty())
        return std::nullopt;
    return GenerationResult::refusal(why, WizardPage::ChooseDifficulty);
}

} // namespace FunctionWorksheet
