// Statistics: each group's numbers are read from the worksheet, its mean, median, mode and
// range worked out here with whole-number arithmetic, and compared with the key's line.

#include "answerkeyreading.h"
#include "checkertable.h"
#include "statisticscheck.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace AnswerKeyCheck {

using namespace Statistics;

namespace {

// Each group of the worksheet worked step by step in its block of the key.
void checkWorkedGroups(Reading::ReportBuilder &report, const QStringList &sheetLines,
                       const QList<Reading::NumberedLine> &groups, const QList<Reading::KeyBlock> &blocks)
{
    Reading::Numbered numbers;
    std::map<int, const Reading::KeyBlock *> byNumber;
    for (const Reading::KeyBlock &block : blocks) {
        numbers.add(block.number, block.firstLine);
        byNumber.emplace(block.number, &block);
    }
    for (const int number : numbers.repeated)
        report.fault(number, QStringLiteral("the key answers it twice."));

    for (const Reading::NumberedLine &group : groups) {
        const int n = group.number;
        if (!report.checkNumbering(n))
            continue;
        const auto values = readList(group.text);
        const QString asksLine =
            group.index + 1 < sheetLines.size() ? sheetLines.at(group.index + 1) : QString();
        const QStringList asked = askedStatistics(asksLine);
        if (!values) {
            report.fault(n, QStringLiteral("its numbers cannot be read from the worksheet."));
            continue;
        }
        if (asked.isEmpty()) {
            report.fault(n, QStringLiteral("the worksheet asks for no statistic."));
            continue;
        }
        const auto block = byNumber.find(n);
        if (block == byNumber.end()) {
            report.fault(n, QStringLiteral("the key has no answer."));
            continue;
        }
        if (block->second->steps.isEmpty()) {
            report.fault(n, QStringLiteral("the key shows no steps."));
            continue;
        }
        const WorkedSteps::BlockResult worked =
            checkBlock(group.text, *values, asked, block->second->firstLine, block->second->steps);
        report.steps(n, worked.steps, worked.faultySteps, worked.faults);
    }
    QList<int> answered;
    for (const auto &[number, text] : numbers.texts)
        answered << number;
    report.checkNumbering(answered, QStringLiteral("the key answers a problem the worksheet does not have."));
}

} // namespace

std::optional<ActivitySettings> readStatistics(const QString &worksheetText, const QString &answerKeyText)
{
    // The directions name the statistics chosen: one of the fifteen lists the wizard allows.
    for (int chosen = 1; chosen < 16; ++chosen) {
        const std::optional<ActivitySettings> settings = Reading::savedSettings(
            worksheetText, answerKeyText, ActivityType::Statistics, [chosen](ActivitySettings &s) {
                s.statMean = chosen & 1;
                s.statMedian = chosen & 2;
                s.statMode = chosen & 4;
                s.statRange = chosen & 8;
            });
        if (settings)
            return settings;
    }
    return std::nullopt;
}

AnswerKeyReport checkStatistics(const Input &input)
{
    using Reading::ReportBuilder;
    ReportBuilder report(ReportBuilder::Lines::AsFound);
    const QStringList sheetLines = input.worksheetText.split(QLatin1Char('\n'));
    // The groups are numbered lines of the worksheet, "3)   14,  9,  22".
    const QList<Reading::NumberedLine> groups = Reading::numberedLines(sheetLines);
    const QStringList keyLines = input.answerKeyText.split(QLatin1Char('\n'));
    // A key that works each group shows its blocks; one asked for with steps must show them.
    const QList<Reading::KeyBlock> blocks = Reading::keyBlocks(keyLines);
    if (input.settings.showSteps || Reading::showsSteps(blocks)) {
        checkWorkedGroups(report, sheetLines, groups, blocks);
        return report.finish();
    }
    const Reading::Numbered answers = Reading::byNumber(Reading::numberedLines(keyLines));
    for (const int number : answers.repeated)
        report.fault(number, QStringLiteral("the key answers it twice."));

    for (const Reading::NumberedLine &group : groups) {
        const int n = group.number;
        if (!report.checkNumbering(n))
            continue;
        const auto values = readList(group.text);
        const QString asksLine =
            group.index + 1 < sheetLines.size() ? sheetLines.at(group.index + 1) : QString();
        const QStringList asked = askedStatistics(asksLine);
        if (!values) {
            report.fault(n, QStringLiteral("its numbers cannot be read from the worksheet."));
            continue;
        }
        if (asked.isEmpty()) {
            report.fault(n, QStringLiteral("the worksheet asks for no statistic."));
            continue;
        }
        const QString *answer = answers.find(n);
        if (!answer) {
            report.fault(n, QStringLiteral("the key has no answer."));
            continue;
        }
        for (const QString &fault : answerFaults(*answer, asked, *values))
            report.fault(n, fault);
    }
    QList<int> answered;
    for (const auto &[number, text] : answers.texts)
        answered << number;
    report.checkNumbering(answered, QStringLiteral("the key answers a problem the worksheet does not have."));
    return report.finish();
}

// Statistics: the mean, median, mode and range of each group; the statistics asked are named
// in the directions.
CheckerRows statisticsCheckers()
{
    return {{ActivityType::Statistics, {checkStatistics, readStatistics}}};
}

} // namespace AnswerKeyCheck
