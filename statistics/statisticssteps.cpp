/*
 * Builds the answer key's worked steps for one group of numbers. Each chosen statistic, in the
 * order mean, median, mode and range, adds lines of text, each with a reason, and the key's answer
 * line comes last with no reason. The caller's `fits` test decides whether a line is short enough.
 * lineLengths uses that test to spread long sums and sorted lists over several lines. Final
 * numbers come from roundedMean, roundedMedian, modeText and range, so each step ends on the same
 * value the answer line prints.
 */
#include "statisticssteps.h"

#include "activitysettings.h"
#include "statisticsworksheet.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <numeric>

namespace StatisticsWorksheet {

namespace {

// "÷" and "≈": both are in Times New Roman, and the RTF writer spells them out for readers of
// older code pages.
const QChar divisionSign(0x00F7);
const QChar almostEqual(0x2248);

// Writes the values in [from, to) as decimal numbers with `separator` between them.
QString joined(std::vector<int>::const_iterator from, std::vector<int>::const_iterator to,
               const QString &separator)
{
    QStringList texts;
    for (auto it = from; it != to; ++it)
        texts << QString::number(*it);
    return texts.join(separator);
}

// "= 13" when the division comes out whole, "≈ 13" when it was rounded.
QString result(bool exact, long long value)
{
    return (exact ? QStringLiteral(" = ") : QStringLiteral(" ") + almostEqual + QLatin1Char(' ')) +
           QString::number(value);
}

// How many values each line takes when `total` values run on over lines that `line` makes:
// as few lines as will fit, sharing the values out evenly rather than leaving a lone value on
// the last one. Every line takes at least one.
template<typename Line>
std::vector<std::size_t> lineLengths(std::size_t total, const Line &line,
                                     const std::function<bool(const QString &)> &fits)
{
    // Each line starts with up to `most` values and drops one at a time until it fits. A single
    // value is kept even when it overflows, so `from` always moves on and the loop ends.
    const auto split = [&](std::size_t most) {
        std::vector<std::size_t> lengths;
        for (std::size_t from = 0; from < total;) {
            std::size_t count = std::min(most, total - from);
            while (count > 1 && !fits(line(from, count)))
                --count;
            lengths.push_back(count);
            from += count;
        }
        return lengths;
    };
    // With no cap, the greedy pass gives the fewest lines the fit test allows. Callers pass at
    // least one value, because its line count is the divisor below.
    const std::vector<std::size_t> greedy = split(total);
    // The cap is the ceiling of total over the greedy line count. Example: 10 values split
    // greedily as 8 + 2 give a cap of 5, so the lines become 5 + 5.
    const std::vector<std::size_t> even = split((total + greedy.size() - 1) / greedy.size());
    // Shrinking lines to fit can leave the capped split with more lines than the greedy one. In
    // that case the greedy split is kept.
    return even.size() <= greedy.size() ? even : greedy;
}

void addSum(QList<WorkedStep> &steps, const std::vector<int> &values,
            const std::function<bool(const QString &)> &fits)
{
    // Summed as long long, starting from 0LL, so a long group of large ints cannot overflow int.
    const long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    const QString plus = QStringLiteral(" + ");
    const QString whole = QStringLiteral("sum = ") + joined(values.begin(), values.end(), plus) +
                          QStringLiteral(" = ") + QString::number(sum);
    if (fits(whole)) {
        steps.append({whole, QStringLiteral("add the values")});
        return;
    }
    // Too long for one line: added up a line at a time, the total so far leading the next line,
    // as a pupil would add a long column of numbers.
    const auto totalUpTo = [&](std::size_t end) {
        // Sum of the first `end` values, worked out again on each call.
        return std::accumulate(values.begin(), values.begin() + std::ptrdiff_t(end), 0LL);
    };
    // Example: 22, 22, 8, 5, 10, 8, 19 with start 3 and count 4. The line is "52 + 5 + 10 + 8 + 19
    // = 94", where 52 = 22 + 22 + 8. It gets "sum = " in front because it reaches the last value.
    const auto line = [&](std::size_t start, std::size_t count) {
        const auto first = values.begin() + std::ptrdiff_t(start);
        QString text = joined(first, first + std::ptrdiff_t(count), plus) + QStringLiteral(" = ") +
                       QString::number(totalUpTo(start + count));
        if (start > 0)
            text.prepend(QString::number(totalUpTo(start)) + plus);
        if (start + count == values.size())
            text.prepend(QStringLiteral("sum = "));
        return text;
    };
    std::size_t from = 0;
    for (const std::size_t count : lineLengths(values.size(), line, fits)) {
        QString reason;
        // The first line always says "first %1", even for one value. Later lines say "next" or
        // "last" depending on whether values remain after them.
        if (from == 0)
            reason = QStringLiteral("add the first %1 values").arg(count);
        else if (from + count < values.size())
            reason = count == 1 ? QStringLiteral("add the next value")
                                : QStringLiteral("add the next %1 values").arg(count);
        else
            reason = count == 1 ? QStringLiteral("add the last value")
                                : QStringLiteral("add the last %1 values").arg(count);
        steps.append({line(from, count), reason});
        from += count;
    }
}

void addMean(QList<WorkedStep> &steps, const std::vector<int> &values,
             const std::function<bool(const QString &)> &fits)
{
    // The sum is worked out again for the division. The count is never zero, because workedSteps
    // returns before this on an empty group.
    addSum(steps, values, fits);
    const long long sum = std::accumulate(values.begin(), values.end(), 0LL);
    const long long count = static_cast<long long>(values.size());
    steps.append({QStringLiteral("count = ") + QString::number(count), QStringLiteral("count the values")});
    // Example: sum 94, count 7. 94 % 7 = 3, so the line reads "94 ÷ 7 ≈ 13". roundedMean adds 1
    // only when 2 × 3 ≥ 7, and it is not.
    const bool exact = sum % count == 0;
    steps.append({QStringLiteral("mean = %1 ").arg(sum) + divisionSign + QStringLiteral(" %1").arg(count) +
                      result(exact, roundedMean(values)),
                  exact ? QStringLiteral("divide the sum by the count")
                        : QStringLiteral("divide the sum by the count, round")});
}

// Takes `values` by value, so sorting here leaves the caller's drawing order alone.
void addMedian(QList<WorkedStep> &steps, std::vector<int> values,
               const std::function<bool(const QString &)> &fits)
{
    std::sort(values.begin(), values.end());
    const QString comma = QStringLiteral(", ");
    const auto line = [&](std::size_t start, std::size_t count) {
        const auto first = values.begin() + std::ptrdiff_t(start);
        QString text = joined(first, first + std::ptrdiff_t(count), comma);
        // Every line except the last ends in a comma, to show the list carries on.
        if (start + count < values.size())
            text += QLatin1Char(','); // the list runs on
        return text;
    };
    std::size_t from = 0;
    for (const std::size_t count : lineLengths(values.size(), line, fits)) {
        steps.append({line(from, count), from == 0 ? QStringLiteral("order the values")
                                                   : QStringLiteral("order the values, continued")});
        from += count;
    }
    const std::size_t t = values.size();
    // An odd count has a single middle value. Seven values give index 3.
    if (t % 2 == 1) {
        steps.append({QStringLiteral("median = ") + QString::number(values.at(t / 2)),
                      QStringLiteral("the middle value")});
        return;
    }
    const int p = values.at(t / 2 - 1);
    const int q = values.at(t / 2);
    // Example: middle values 8 and 11 sum to 19, which is odd. The line reads "(8 + 11) ÷ 2 ≈ 10",
    // because roundedMedian rounds 9.5 up.
    const bool exact = (static_cast<long long>(p) + q) % 2 == 0;
    steps.append({QStringLiteral("median = (%1 + %2) ").arg(p).arg(q) + divisionSign + QStringLiteral(" 2") +
                      result(exact, roundedMedian(values)),
                  exact ? QStringLiteral("the mean of the two middle values")
                        : QStringLiteral("the mean of the two middle values, round")});
}

void addMode(QList<WorkedStep> &steps, const std::vector<int> &values)
{
    std::map<int, int> occurrences;
    for (const int v : values)
        ++occurrences[v];
    int most = 0;
    int mostOften = 0; // how many values occur `most` times
    // A new highest count resets mostOften to 0, and the equality test below then counts that
    // value as the first. Example: counts {5:1, 8:2, 22:2} give most 2 and mostOften 2, which
    // produces "each".
    for (const auto &[value, count] : occurrences) {
        if (count > most) {
            most = count;
            mostOften = 0;
        }
        if (count == most)
            ++mostOften;
    }
    // A top count below 2 means every value occurs once.
    if (most < 2) {
        steps.append({QStringLiteral("mode = NONE (each value once)"), QStringLiteral("no value repeats")});
        return;
    }
    const bool several = mostOften > 1;
    // The numbers come from modeText, in order of first appearance. `most` is the number of times
    // each of them occurs.
    steps.append({QStringLiteral("mode = %1 (%2 times%3)")
                      .arg(modeText(values))
                      .arg(most)
                      .arg(several ? QStringLiteral(" each") : QString()),
                  several ? QStringLiteral("the values that occur most often")
                          : QStringLiteral("the value that occurs most often")});
}

void addRange(QList<WorkedStep> &steps, const std::vector<int> &values)
{
    // The group is not empty here, so both iterators can be dereferenced.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    steps.append({QStringLiteral("range = %1 - %2 = %3").arg(*high).arg(*low).arg(range(values)),
                  QStringLiteral("largest minus smallest")});
}

} // namespace

QList<WorkedStep> workedSteps(const std::vector<int> &values, const ActivitySettings &settings,
                              const QString &answers, const std::function<bool(const QString &)> &fits)
{
    QList<WorkedStep> steps;
    // An empty group gets no steps at all, not even the answer line.
    if (values.empty())
        return steps;
    if (settings.statMean)
        addMean(steps, values, fits);
    if (settings.statMedian)
        addMedian(steps, values, fits);
    if (settings.statMode)
        addMode(steps, values);
    if (settings.statRange)
        addRange(steps, values);
    // The answer line comes last with an empty reason, after the steps of every chosen statistic.
    steps.append({answers, QString()});
    return steps;
}

} // namespace StatisticsWorksheet
