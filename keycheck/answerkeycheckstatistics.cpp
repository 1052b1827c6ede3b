// Statistics: each group's numbers are read from the worksheet, its mean, median, mode and
// range worked out here with whole-number arithmetic, and compared with the key's line.

#include "answerkeyreading.h"
#include "checkertable.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace AnswerKeyCheck {

namespace {

const QStringList statisticNames = {QStringLiteral("Mean"), QStringLiteral("Median"), QStringLiteral("Mode"),
                                    QStringLiteral("Range")};

std::optional<qint64> readWhole(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

// "14,  9,  22": every piece must be a whole number.
std::optional<std::vector<qint64>> readList(const QString &text)
{
    std::vector<qint64> values;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const auto value = readWhole(piece);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// Rounds numerator / denominator (denominator > 0) to the nearest whole number, halves up.
qint64 roundHalfUp(qint64 numerator, qint64 denominator)
{
    const qint64 twice = 2 * numerator + denominator;
    const qint64 quotient = twice / (2 * denominator);
    // Division truncates toward zero; rounding down is what halves-up needs.
    return (twice % (2 * denominator) != 0 && twice < 0) ? quotient - 1 : quotient;
}

qint64 mean(const std::vector<qint64> &values)
{
    qint64 sum = 0;
    for (const qint64 v : values)
        sum += v;
    return roundHalfUp(sum, qint64(values.size()));
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t t = values.size();
    if (t % 2 == 1)
        return values[t / 2];
    return roundHalfUp(values[t / 2 - 1] + values[t / 2], 2);
}

// The most frequent numbers, when some number occurs more than once, in order of first
// appearance; empty when every number occurs once.
std::vector<qint64> modes(const std::vector<qint64> &values)
{
    std::map<qint64, int> occurrences;
    for (const qint64 v : values)
        ++occurrences[v];
    int most = 0;
    for (const auto &[value, count] : occurrences)
        most = std::max(most, count);
    std::vector<qint64> result;
    if (most < 2)
        return result;
    for (const qint64 v : values)
        if (occurrences[v] == most && std::find(result.begin(), result.end(), v) == result.end())
            result.push_back(v);
    return result;
}

qint64 range(const std::vector<qint64> &values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

QString modeText(const std::vector<qint64> &values)
{
    if (values.empty())
        return QStringLiteral("NONE");
    QStringList texts;
    for (const qint64 v : values)
        texts << QString::number(v);
    return texts.join(QStringLiteral(",  "));
}

// The statistics a worksheet line asks for, "Mean:      Median:      ", in the order written.
QStringList askedStatistics(const QString &line)
{
    QStringList asked;
    static const QRegularExpression label(QStringLiteral("\\b(Mean|Median|Mode|Range):"));
    for (auto it = label.globalMatch(line); it.hasNext();)
        asked << it.next().captured(1);
    return asked;
}

// "Mean: 14          Median: 12          Mode: 9,  22          Range: 13" as label -> value.
std::map<QString, QString> keyAnswers(const QString &rest)
{
    std::map<QString, QString> answers;
    static const QRegularExpression answer(
        QStringLiteral("\\b(Mean|Median|Mode|Range):(.*?)(?=\\b(?:Mean|Median|Mode|Range):|$)"));
    for (auto it = answer.globalMatch(rest); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        answers[match.captured(1)] = match.captured(2).trimmed();
    }
    return answers;
}

// The key's answer against the worked one; a fault line, or nothing when they agree.
std::optional<QString> compare(const QString &name, const QString &given, const std::vector<qint64> &values)
{
    if (name == QLatin1String("Mode")) {
        const std::vector<qint64> expected = modes(values);
        std::optional<std::vector<qint64>> read;
        if (given.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
            read = std::vector<qint64>();
        else
            read = readList(given);
        // Several modes are one answer whatever order they are listed in.
        if (read) {
            std::vector<qint64> a = *read, b = expected;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a == b)
                return std::nullopt;
        }
        return QStringLiteral("the key gives Mode: %1; the numbers give %2.").arg(given, modeText(expected));
    }
    qint64 expected = 0;
    if (name == QLatin1String("Mean"))
        expected = mean(values);
    else if (name == QLatin1String("Median"))
        expected = median(values);
    else
        expected = range(values);
    const auto read = readWhole(given);
    if (read && *read == expected)
        return std::nullopt;
    return QStringLiteral("the key gives %1: %2; the numbers give %3.").arg(name, given).arg(expected);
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
    const Reading::Numbered answers =
        Reading::byNumber(Reading::numberedLines(input.answerKeyText.split(QLatin1Char('\n'))));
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
        const std::map<QString, QString> given = keyAnswers(*answer);
        for (const QString &name : statisticNames) {
            const bool isAsked = asked.contains(name);
            const auto it = given.find(name);
            if (!isAsked && it == given.end())
                continue;
            if (!isAsked)
                report.fault(
                    n, QStringLiteral("the key gives %1, which the worksheet does not ask for.").arg(name));
            else if (it == given.end())
                report.fault(n, QStringLiteral("the key gives no %1.").arg(name));
            else if (const auto fault = compare(name, it->second, *values))
                report.fault(n, *fault);
        }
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
