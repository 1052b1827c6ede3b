#include "statisticsworksheet.h"

#include "activitysettings.h"
#include "printedpage.h"
#include "randomsource.h"
#include "statisticssteps.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace StatisticsWorksheet {

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString tenSpaces(10, QLatin1Char(' '));
const QString twentySpaces(20, QLatin1Char(' '));

// Int(x): rounding down, as every draw on the worksheet is written.
int whole(double x)
{
    return static_cast<int>(std::floor(x));
}

// One group, in drawing order. lo itself never occurs; M may.
std::vector<int> drawGroup(RandomSource &random, int valuesPerItem, double lo, double maximum,
                           bool modeChosen)
{
    const int v = valuesPerItem;
    const int count = std::max(2, whole(v - v * random.next() / 3.0));
    std::vector<int> values;
    values.reserve(count);
    for (int j = 1; j <= count; ++j) {
        int value = whole(maximum * random.next() + 1);
        // Without the occasional copy, long groups would almost never have a mode worth asking for.
        if (modeChosen && j > 1 && whole(10 * random.next() + 1) == 1) {
            const int k = whole((j - 1) * random.next() + 1);
            value = values.at(k - 1);
        }
        while (value <= lo)
            value = whole(maximum * random.next() + 1);
        values.push_back(value);
    }
    return values;
}

QString numberText(int value)
{
    return QString::number(value);
}

// A mode the key writes as more than one number, or as NONE, is a question of words: the
// numbers as the key lists them, or in order from least to greatest, parted by a comma, a comma
// and a space, or a space.
QStringList acceptedModes(const QString &printed)
{
    QStringList numbers = printed.split(QStringLiteral(",  "));
    QStringList accepted{printed};
    QStringList sorted = numbers;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    for (const QStringList &order : {numbers, sorted}) {
        for (const QString &between : {QStringLiteral(", "), QStringLiteral(","), QStringLiteral(" ")}) {
            const QString text = order.join(between);
            if (!accepted.contains(text))
                accepted << text;
        }
    }
    return accepted;
}

// The group's statistics as questions, one each, in the worksheet's order. A mean or median is
// rounded to a whole number on the sheet, so any answer that rounds to it is right.
void recordQuestions(GenerationContext &context, int group, const QString &numbers,
                     const std::vector<int> &values)
{
    const ActivitySettings &settings = context.settings;
    const auto place = [group](const char *statistic) {
        return QStringLiteral("Problem %1 (%2)").arg(group).arg(QLatin1String(statistic));
    };
    if (settings.statMean) {
        context.questions << QuizQuestion::numerical(
            place("Mean"), QStringLiteral("Find the mean, to the nearest whole number: ") + numbers,
            numberText(roundedMean(values)), 0.5);
    }
    if (settings.statMedian) {
        context.questions << QuizQuestion::numerical(
            place("Median"), QStringLiteral("Find the median, to the nearest whole number: ") + numbers,
            numberText(roundedMedian(values)), 0.5);
    }
    if (settings.statMode) {
        const QString mode = modeText(values);
        QuizQuestion question = QuizQuestion::numerical(
            place("Mode"),
            QStringLiteral(
                "Find the mode (every number that occurs most often, or NONE if no number repeats): ") +
                numbers,
            mode);
        bool single = false;
        mode.toLongLong(&single);
        if (!single) {
            question.type = QuizQuestion::Type::ShortAnswer;
            question.answers = acceptedModes(mode);
        }
        context.questions << question;
    }
    if (settings.statRange) {
        context.questions << QuizQuestion::numerical(
            place("Range"), QStringLiteral("Find the range: ") + numbers, numberText(range(values)));
    }
}

} // namespace

int roundedMean(const std::vector<int> &values)
{
    if (values.empty())
        return 0;
    long long sum = 0;
    for (const int v : values)
        sum += v;
    const long long count = static_cast<long long>(values.size());
    // Values are positive here; the remainder test is "at least half of the count", done
    // without fractions so that 2.5 can never come out as 2.
    const long long quotient = sum / count;
    const long long remainder = sum % count;
    return static_cast<int>(quotient + (2 * remainder >= count ? 1 : 0));
}

int roundedMedian(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t t = values.size();
    if (t % 2 == 1)
        return values.at(t / 2);
    const long long pair = static_cast<long long>(values.at(t / 2 - 1)) + values.at(t / 2);
    return static_cast<int>(pair / 2 + (pair % 2 != 0 ? 1 : 0));
}

QString modeText(const std::vector<int> &values)
{
    const std::size_t t = values.size();
    std::vector<int> repeats(t, 0);
    for (std::size_t j = 0; j < t; ++j)
        for (std::size_t k = 0; k < t; ++k)
            if (k != j && values[k] == values[j])
                ++repeats[j];

    std::vector<std::size_t> listed;
    int most = 0;
    for (std::size_t j = 0; j < t; ++j) {
        if (repeats[j] == 0)
            continue;
        const bool seen =
            std::any_of(listed.begin(), listed.end(), [&](std::size_t p) { return values[p] == values[j]; });
        if (!seen)
            listed.push_back(j);
        most = std::max(most, repeats[j]);
    }
    if (listed.empty())
        return QStringLiteral("NONE");

    QStringList modes;
    for (const std::size_t p : listed)
        if (repeats[p] == most)
            modes << numberText(values[p]);
    return modes.join(QStringLiteral(",  "));
}

int range(const std::vector<int> &values)
{
    if (values.empty())
        return 0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

// The pieces of a line side by side where they fit the page's line, and on lines below each other
// where they do not (a large-print copy): on as few lines as they fit, as evenly as they fit (two
// and two rather than three and one).
QString lineUp(const QStringList &pieces, const WorksheetDocument &document)
{
    const double line = PrintedPage::textWidthTwips(document.pageLayout());
    const CharAttributes font = document.currentAttributes();
    const auto fits = [&](const QString &text) {
        return PrintedPage::textWidthTwips(text.trimmed(), font) <= line;
    };
    const auto split = [&](qsizetype each) {
        QStringList lines;
        for (qsizetype k = 0; k < pieces.size(); k += each)
            lines << pieces.mid(k, each).join(QString());
        return lines;
    };
    for (qsizetype count = 1; count <= pieces.size(); ++count) {
        const QStringList lines = split((pieces.size() + count - 1) / count);
        if (std::all_of(lines.begin(), lines.end(), fits))
            return lines.join(QLatin1Char('\n'));
    }
    return pieces.join(QLatin1Char('\n'));
}

GenerationResult generate(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    RandomSource &random = context.random;

    const int groups = settings.problemCount;
    random.reseed();

    // A step stops short of the reasons' column, so that each reason stands in it: measured in
    // the key's own font, which the loop sets before each block.
    constexpr double gapBeforeReasons = 144;
    const double room = reasonColumn - WorkedBlock::equationStop - gapBeforeReasons;
    const auto fits = [&answer, room](const QString &text) {
        return PrintedPage::textWidthTwips(text, answer.currentAttributes()) <= room;
    };

    for (int i = 1; i <= groups; ++i) {
        quiz.setFontName(timesNewRoman);
        quiz.setFontSize(12);
        quiz.setBold(false);
        quiz.markProblems();
        quiz.appendText(numberText(i) + QStringLiteral(")   "));
        quiz.setBold(true);

        const std::vector<int> values = drawGroup(random, settings.valuesPerItem, settings.minValue,
                                                  settings.maxValue, settings.statMode);
        QStringList shown;
        for (const int v : values)
            shown << numberText(v);
        quiz.appendText(shown.join(QStringLiteral(",  ")));
        quiz.appendText(QStringLiteral("\n"));
        recordQuestions(context, i, shown.join(QStringLiteral(",  ")), values);
        quiz.setBold(false);

        answer.setBold(false);
        answer.setFontName(timesNewRoman);
        answer.setFontSize(14);

        // The key's answers, in the worksheet's order of the statistics; each one's trailing
        // spaces part its text.
        QStringList answers;
        QStringList blanks;
        if (settings.statMean) {
            blanks << QStringLiteral("Mean:") + twentySpaces;
            answers << QStringLiteral("Mean: ") + numberText(roundedMean(values)) + tenSpaces;
        }
        if (settings.statMedian) {
            blanks << QStringLiteral("Median:") + twentySpaces;
            answers << QStringLiteral("Median: ") + numberText(roundedMedian(values)) + tenSpaces;
        }
        if (settings.statMode) {
            blanks << QStringLiteral("Mode:") + twentySpaces;
            answers << QStringLiteral("Mode: ") + modeText(values) + tenSpaces;
        }
        if (settings.statRange) {
            blanks << QStringLiteral("Range:") + twentySpaces;
            answers << QStringLiteral("Range: ") + numberText(range(values));
        }
        // The blanks to write in: all on one line, as the plain worksheet has them whatever their
        // width, or on as many lines as a large-print page needs.
        quiz.appendText(context.settings.accommodations.any() ? lineUp(blanks, quiz)
                                                              : blanks.join(QString()));

        quiz.appendText(QStringLiteral("\n\n"));
        if (settings.showSteps) {
            WorkedBlock::append(answer, numberText(i) + QLatin1Char(')'), shown.join(QStringLiteral(",  ")),
                                workedSteps(values, settings, answers.join(QString()), fits), reasonColumn);
        } else {
            answer.appendText(numberText(i) + QStringLiteral(")     "));
            for (const QString &text : std::as_const(answers))
                answer.appendText(text);
            answer.appendText(QStringLiteral("\n\n"));
        }
    }
    return GenerationResult::success();
}

} // namespace StatisticsWorksheet
