#include "workedblock.h"

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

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

void appendFitting(WorksheetDocument &answer, const QString &label, const QString &problem,
                   const QList<WorkedStep> &steps, int reasonColumn)
{
    // Room between an equation and its reason, as the usual columns leave at the least.
    constexpr double gap = 360;
    const CharAttributes font = answer.currentAttributes();
    const double line = PrintedPage::textWidthTwips(answer.pageLayout());
    double widestEquation = PrintedPage::textWidthTwips(problem, font);
    double widestReason = 0;
    for (const WorkedStep &step : steps) {
        widestEquation = std::max(widestEquation, PrintedPage::textWidthTwips(step.equation, font));
        widestReason = std::max(widestReason, PrintedPage::textWidthTwips(step.reason, font));
    }
    if (reasonColumn + widestReason <= line || widestReason == 0) {
        append(answer, label, problem, steps, reasonColumn);
        return;
    }
    const int nearer = int(std::ceil(equationStop + widestEquation + gap));
    if (nearer < reasonColumn && nearer + widestReason <= line) {
        append(answer, label, problem, steps, nearer);
        return;
    }
    QList<WorkedStep> below;
    for (const WorkedStep &step : steps) {
        below << WorkedStep{step.equation, QString()};
        if (!step.reason.isEmpty())
            below << WorkedStep{QLatin1Char('\t') + step.reason, QString()};
    }
    append(answer, label, problem, below, reasonBelowStop);
}

} // namespace WorkedBlock
