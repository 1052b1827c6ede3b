/*
 * Builds every line of the block first, the labelled problem and then one tab-led line per step,
 * and writes each line as its own paragraph with both tab stops. Every paragraph but the last is
 * kept with the next, so the block stays together, and the trailing blank line carries no tab
 * stops.
 */
#include "workedblock.h"

#include "worksheetdocument.h"

#include <QStringList>

namespace WorkedBlock {

void append(WorksheetDocument &answer, const QString &label, const QString &problem,
            const QList<WorkedStep> &steps, int reasonColumn)
{
    QStringList lines{label + QLatin1Char('\t') + problem};
    for (const WorkedStep &step : steps) {
        QString line = QLatin1Char('\t') + step.equation;
        if (!step.reason.isEmpty())
            line += QLatin1Char('\t') + step.reason;
        lines << line;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        answer.setTabStops({equationStop, reasonColumn});
        answer.setKeepWithNext(i + 1 < lines.size());
        answer.appendText(lines.at(i) + QLatin1Char('\n'));
    }
    answer.setTabStops({});
    answer.appendText(QStringLiteral("\n"));
}

} // namespace WorkedBlock
