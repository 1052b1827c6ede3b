#pragma once

#include "generation.h"

#include <QString>
#include <vector>

// The statistics worksheet: groups of random whole numbers, a labelled blank for each chosen
// statistic under every group, and the values in the answer key.
namespace StatisticsWorksheet {

GenerationResult generate(GenerationContext &context);

// The answers, in exact integer arithmetic. Values are the group's numbers in drawing order.
// A half always rounds up: 13.5 gives 14.
int roundedMean(const std::vector<int> &values);
int roundedMedian(std::vector<int> values);
// "NONE" when no number repeats; otherwise every number repeated most often, in order of first
// appearance, joined by a comma and two spaces ("9,  22").
QString modeText(const std::vector<int> &values);
int range(const std::vector<int> &values);

} // namespace StatisticsWorksheet
