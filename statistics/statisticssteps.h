#pragma once

#include "workedblock.h"

#include <QString>
#include <functional>
#include <vector>

struct ActivitySettings;

// A group of numbers worked statistic by statistic in the answer key, one step a line:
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
// Only the statistics the teacher chose are worked, in the worksheet's order; the last line is
// the key's usual line of answers, with no reason.
namespace StatisticsWorksheet {

// The reasons' column, in twips from the left margin: a sum of a group's numbers needs more
// room than an equation does.
constexpr int reasonColumn = 7920;

// The steps of one group, `values` in drawing order, ending with `answers` (the key's line of
// answers as it follows the group's number without steps). `fits` says whether a step's text
// fits before the reasons' column: a sum that does not is added up in parts, each part's total
// carried into the next line, and the ordered values run on over lines. No random draws.
QList<WorkedStep> workedSteps(const std::vector<int> &values, const ActivitySettings &settings,
                              const QString &answers, const std::function<bool(const QString &)> &fits);

} // namespace StatisticsWorksheet
