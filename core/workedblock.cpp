#include "workedblock.h"

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace WorkedBlock {

void append(WorksheetDocument &answer, const QString &label, const QString &problem,
            const QList<WorkedStep> &steps)
{
    QStringList lines{label + QLatin1Char('\t') + problem};
    for (const WorkedStep &step : steps)
        lines << QLatin1Char('\t') + step.equation + QLatin1Char('\t') + step.reason;
    // An equation that reaches the reasons' stop would send its reason on to a default stop,
    // which Qt and word processors place differently: the block's reasons then stand further
    // right, all of them, clear of its widest equation.
    const CharAttributes font = answer.currentAttributes();
    double widest = 0;
    for (const WorkedStep &step : steps)
        widest = std::max(widest, PrintedPage::textWidthTwips(step.equation, font));
    const int reasons =
        std::max(reasonStop, reasonStepTwips *
                                 int(std::ceil((equationStop + widest + reasonGapTwips) / reasonStepTwips)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        answer.setTabStops({equationStop, reasons});
        answer.setKeepWithNext(i + 1 < lines.size());
        answer.appendText(lines.at(i) + QLatin1Char('\n'));
    }
    answer.setTabStops({});
    answer.appendText(QStringLiteral("\n"));
}

} // namespace WorkedBlock
