#pragma once

// The statistics of a group of numbers worked out with the checker's own whole-number
// arithmetic, the key's line of answers read against them, and the check of a group worked step
// by step:
//
//   1)<TAB>22,  22,  8,  5,  10,  8,  19
//   <TAB>sum = 22 + 22 + 8 + 5 + 10 + 8 + 19 = 94<TAB>add the values
//   <TAB>count = 7<TAB>count the values
//   <TAB>mean = 94 ÷ 7 ≈ 13<TAB>divide the sum by the count, round
//   <TAB>5, 8, 8, 10, 19, 22, 22<TAB>order the values
//   <TAB>median = 10<TAB>the middle value
//   <TAB>mode = 22,  8 (2 times each)<TAB>the values that occur most often
//   <TAB>range = 22 - 5 = 17<TAB>largest minus smallest
//   <TAB>Mean: 13          Median: 10          Mode: 22,  8          Range: 17
//
// A long sum is added up over several lines ("add the first 6 values", "add the next 5 values",
// "add the last 4 values"), each line's total leading the next, and a long ordered list runs on
// ("order the values, continued"); the last line is the key's usual line of answers.

#include "workedstepscheck.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace AnswerKeyCheck::Statistics {

// The statistics the directions can ask for, in the worksheet's order.
extern const QStringList names;

// "14,  9,  22": every piece a whole number.
std::optional<std::vector<qint64>> readList(const QString &text);

qint64 mean(const std::vector<qint64> &values);
qint64 median(std::vector<qint64> values);
// The most frequent numbers, when some number occurs more than once, in order of first
// appearance; empty when every number occurs once.
std::vector<qint64> modes(const std::vector<qint64> &values);
qint64 range(const std::vector<qint64> &values);

// The statistics a worksheet line asks for, "Mean:      Median:      ", in the order written.
QStringList askedStatistics(const QString &line);
// The faults of a key's line of answers ("Mean: 14          Median: 12          Range: 13",
// without its number) for a group that asks for `asked`; none when it agrees.
QStringList answerFaults(const QString &answers, const QStringList &asked, const std::vector<qint64> &values);

// Checks a worked group: `group` is the group as the worksheet prints it, `values` its numbers,
// `asked` the statistics asked for, `firstLine` the block's first line after its number and
// `stepLines` the lines under it as the key shows them. Faults read "step 3: ...", each line
// faulted at most once for each thing wrong in it; a step that follows from a wrong line as
// written is not faulted again.
WorkedSteps::BlockResult checkBlock(const QString &group, const std::vector<qint64> &values,
                                    const QStringList &asked, const QString &firstLine,
                                    const QStringList &stepLines);

} // namespace AnswerKeyCheck::Statistics
