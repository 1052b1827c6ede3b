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

// A group of the worksheet: its numbers, and the statistics the line under it asks for.
struct Group
{
    std::vector<qint64> values;
    QStringList asked;
};

// Nothing, and the fault said, when either cannot be read.
std::optional<Group> readGroup(Reading::ReportBuilder &report, const Reading::NumberedLine &group,
                               const QStringList &sheetLines)
{
    const auto values = readList(group.text);
    // The blanks under the group: one line, or more on a large-print copy, up to a blank line
    // (or the next group, where the blank lines were taken out).
    QString asksLines;
    for (qsizetype i = group.index + 1; i < sheetLines.size(); ++i) {
        const QString &line = sheetLines.at(i);
        if (line.trimmed().isEmpty() || Reading::keyLine().match(line).hasMatch())
            break;
        asksLines += line + QLatin1Char(' ');
    }
    const QStringList asked = askedStatistics(asksLines);
    if (!values) {
        report.fault(group.number, QStringLiteral("its numbers cannot be read from the worksheet."));
        return std::nullopt;
    }
    if (asked.isEmpty()) {
        report.fault(group.number, QStringLiteral("the worksheet asks for no statistic."));
        return std::nullopt;
    }
    return Group{*values, asked};
}

// Each group of the worksheet worked step by step in its block of the key.
void checkWorkedGroups(Reading::ReportBuilder &report, const QStringList &sheetLines,
                       const QList<Reading::NumberedLine> &groups, const QList<Reading::KeyBlock> &blocks)
{
    const Reading::WorkedKey key(blocks);
    for (const int number : key.firstLines().repeated)
        report.fault(number, QStringLiteral("the key answers it twice."));

    for (const Reading::NumberedLine &group : groups) {
        const int n = group.number;
        if (!report.checkNumbering(n))
            continue;
        const std::optional<Group> read = readGroup(report, group, sheetLines);
        if (!read)
            continue;
        const Reading::KeyBlock *block = key.withSteps(report, n, QStringLiteral("the key has no answer."));
        if (!block)
            continue;
        const WorkedSteps::BlockResult worked =
            checkBlock(group.text, read->values, read->asked, block->firstLine, block->steps);
        report.steps(n, worked.steps, worked.faultySteps, worked.faults);
    }
    QList<int> answered;
    for (const auto &[number, text] : key.firstLines().texts)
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
        const std::optional<Group> read = readGroup(report, group, sheetLines);
        if (!read)
            continue;
        const QString *answer = answers.find(n);
        if (!answer) {
            report.fault(n, QStringLiteral("the key has no answer."));
            continue;
        }
        for (const QString &fault : answerFaults(*answer, read->asked, read->values))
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
