/*
 * Checks a statistics answer key against the group of whole numbers it works on: the mean, median,
 * mode and range it states, and the worked step lines that lead to them. checkBlock feeds each
 * step line to a BlockChecker. The checker lists the parts the asked statistics need in a fixed
 * order (sum, count, mean, ordered values, median, mode, range, answers) and tracks the part the
 * key has reached, faulting parts shown out of order, skipped or never shown. Each line's reason
 * is parsed into a Reason and its equation is checked against the correct values. Sums and ordered
 * lists may run over several lines, so state carries from one call to the next.
 */
#include "statisticscheck.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace AnswerKeyCheck::Statistics {

// The four statistics, in the order answerFaults reports them.
const QStringList names = {QStringLiteral("Mean"), QStringLiteral("Median"), QStringLiteral("Mode"),
                           QStringLiteral("Range")};

namespace {

std::optional<qint64> readWhole(const QString &text)
{
    // Accepts only an optional minus and one to nine digits after trimming. Anything else gives
    // nothing, including the empty piece between the commas of "1,,2".
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}

// Rounds numerator / denominator (denominator > 0) to the nearest whole number, halves up.
qint64 roundHalfUp(qint64 numerator, qint64 denominator)
{
    // Computes floor((2n + d) / 2d), which is floor(n/d + 1/2). For 7/2 that is 16/4 = 4. For -8/3
    // it is -13/6, which truncates to -2 and is stepped down to -3.
    const qint64 twice = 2 * numerator + denominator;
    const qint64 quotient = twice / (2 * denominator);
    // Division truncates toward zero; rounding down is what halves-up needs.
    return (twice % (2 * denominator) != 0 && twice < 0) ? quotient - 1 : quotient;
}

QString modeText(const std::vector<qint64> &values)
{
    // An empty list of modes prints as NONE, the same word compare reads back as no mode.
    if (values.empty())
        return QStringLiteral("NONE");
    QStringList texts;
    for (const qint64 v : values)
        texts << QString::number(v);
    // Modes are joined by a comma and two spaces, as in "9,  22".
    return texts.join(QStringLiteral(",  "));
}

QString listText(const std::vector<qint64> &values, const QString &separator = QStringLiteral(", "))
{
    QStringList texts;
    for (const qint64 v : values)
        texts << QString::number(v);
    return texts.join(separator);
}

// "Mean: 14          Median: 12          Mode: 9,  22          Range: 13" as label -> value.
std::map<QString, QString> keyAnswers(const QString &line)
{
    std::map<QString, QString> answers;
    // Each label lazily takes everything up to the next label or the end of the line, so the
    // padding between answers is trimmed off. A label given twice keeps its later value.
    static const QRegularExpression answer(
        QStringLiteral("\\b(Mean|Median|Mode|Range):(.*?)(?=\\b(?:Mean|Median|Mode|Range):|$)"));
    for (auto it = answer.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        answers[match.captured(1)] = match.captured(2).trimmed();
    }
    return answers;
}

// The key's answer against the worked one; a fault line, or nothing when they agree.
std::optional<QString> compare(const QString &name, const QString &given, const std::vector<qint64> &values)
{
    // A mode answer is compared as a set. NONE, in any letter case, reads as an empty list;
    // anything else must be a comma list of whole numbers, or it is faulted.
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
    // Every name other than Mean, Median and Mode is worked as Range; answerFaults passes only the
    // four names.
    qint64 expected = 0;
    if (name == QLatin1String("Mean"))
        expected = mean(values);
    else if (name == QLatin1String("Median"))
        expected = median(values);
    else
        expected = range(values);
    const auto read = readWhole(given);
    // The answer must be one whole number equal to the rounded value, so "14.0" is faulted even
    // where the mean is 14.
    if (read && *read == expected)
        return std::nullopt;
    return QStringLiteral("the key gives %1: %2; the numbers give %3.").arg(name, given).arg(expected);
}

// The parts of a worked group, in the order a block shows them. A sum and an ordered list may
// take several lines.
enum class Part
{
    Sum,
    Count,
    Mean,
    Order,
    Median,
    Mode,
    Range,
    Answers
};

// Names a part inside fault messages such as "no step shows the mean".
QString partName(Part part)
{
    switch (part) {
    case Part::Sum:
        return QStringLiteral("the sum");
    case Part::Count:
        return QStringLiteral("the count");
    case Part::Mean:
        return QStringLiteral("the mean");
    case Part::Order:
        return QStringLiteral("the values in order");
    case Part::Median:
        return QStringLiteral("the median");
    case Part::Mode:
        return QStringLiteral("the mode");
    case Part::Range:
        return QStringLiteral("the range");
    case Part::Answers:
        return QStringLiteral("the key's answers");
    }
    return QString();
}

// What a reason says: the part it works, and for the lines of a sum how many values it adds
// and where they stand.
struct Reason
{
    // Where a line stands within its part. All is a one-line sum; First, Next and Last are pieces
    // of a longer sum. Order uses First and Next for its first and continued lines, and Median
    // uses Next for the form with two middle values.
    enum class Place
    {
        All,
        First,
        Next,
        Last
    };
    Part part = Part::Answers;
    Place place = Place::All;
    qint64 values = 0; // a sum line's number of values
    // Set for a reason ending in ", round". divisionFaults then requires the division to be
    // inexact.
    bool rounds = false;
    bool several = false; // the mode: "values", not "value"
    bool none = false;    // the mode: "no value repeats"
};

std::optional<Reason> readReason(const QString &text)
{
    static const QRegularExpression sumPart(
        QStringLiteral("^add the (first|next|last) (?:value|(\\d{1,6}) values)$"));
    Reason reason;
    if (text == QLatin1String("add the values")) {
        reason.part = Part::Sum;
        return reason;
    }
    if (const QRegularExpressionMatch match = sumPart.match(text); match.hasMatch()) {
        reason.part = Part::Sum;
        const QString place = match.captured(1);
        reason.place = place == QLatin1String("first")  ? Reason::Place::First
                       : place == QLatin1String("next") ? Reason::Place::Next
                                                        : Reason::Place::Last;
        // "add the next 3 values" gives Next and 3; "add the last value" gives Last and 1.
        reason.values = match.captured(2).isEmpty() ? 1 : match.captured(2).toLongLong();
        // "add the first value" alone is no sum to carry on; "add the next 1 values" is not how
        // it is said.
        const bool counted = !match.captured(2).isEmpty();
        if ((reason.place == Reason::Place::First && !counted) || (counted && reason.values == 1))
            return std::nullopt;
        return reason;
    }
    // Braced Reasons fill fields in declaration order: part, place, values, rounds, several, none.
    const std::map<QString, Reason> fixed = {
        {QStringLiteral("count the values"), Reason{Part::Count}},
        {QStringLiteral("divide the sum by the count"), Reason{Part::Mean}},
        {QStringLiteral("divide the sum by the count, round"), Reason{Part::Mean, {}, 0, true}},
        {QStringLiteral("order the values"), Reason{Part::Order, Reason::Place::First}},
        {QStringLiteral("order the values, continued"), Reason{Part::Order, Reason::Place::Next}},
        {QStringLiteral("the middle value"), Reason{Part::Median}},
        {QStringLiteral("the mean of the two middle values"), Reason{Part::Median, Reason::Place::Next}},
        {QStringLiteral("the mean of the two middle values, round"),
         Reason{Part::Median, Reason::Place::Next, 0, true}},
        {QStringLiteral("the value that occurs most often"), Reason{Part::Mode}},
        {QStringLiteral("the values that occur most often"), Reason{Part::Mode, {}, 0, false, true}},
        {QStringLiteral("no value repeats"), Reason{Part::Mode, {}, 0, false, false, true}},
        {QStringLiteral("largest minus smallest"), Reason{Part::Range}},
    };
    const auto found = fixed.find(text);
    if (found == fixed.end())
        return std::nullopt;
    return found->second;
}

// "1 value", "7 values".
QString valueCount(qint64 count)
{
    return count == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(count);
}

// "a + b + c" as whole numbers.
std::optional<std::vector<qint64>> readTerms(const QString &text)
{
    std::vector<qint64> terms;
    // Splits on " + " with its spaces, so "3+4" stays one piece and fails readWhole. A negative
    // term is written "+ -3".
    for (const QString &piece : text.split(QStringLiteral(" + "))) {
        const auto value = readWhole(piece);
        if (!value)
            return std::nullopt;
        terms.push_back(*value);
    }
    return terms;
}

// "= 13" or "≈ 13" after a division: whether it says exact, and its value.
struct Quotient
{
    // True for "=", false for almostEqual.
    bool exact = true;
    qint64 value = 0;
};

// The division and almost-equal signs, used both in the line patterns and in fault messages.
const QString divisionSign = QString(QChar(0x00F7));
const QString almostEqual = QString(QChar(0x2248));

// The faults of a division written "numerator ÷ denominator = / ≈ shown", with the reason's
// rounding: none when it is right.
QStringList divisionFaults(qint64 numerator, qint64 denominator, const Quotient &shown, bool reasonRounds,
                           const QString &reason, const QString &text)
{
    QStringList faults;
    // Only the first fault that applies is reported: a wrong value, then the wrong sign for
    // exactness, then a reason whose rounding disagrees. For example, 29 divided by 2 shown as "=
    // 15" has the right value, but 29 is odd, so it must be written with almostEqual. The
    // denominator must not be 0; the mean case rejects that first.
    const qint64 right = roundHalfUp(numerator, denominator);
    const bool exact = numerator % denominator == 0;
    const QString division = QStringLiteral("%1 %2 %3").arg(numerator).arg(divisionSign).arg(denominator);
    if (shown.value != right)
        faults << QStringLiteral("%1 rounds to %2, not %3").arg(division).arg(right).arg(shown.value);
    else if (shown.exact != exact)
        faults
            << (exact
                    ? QStringLiteral("%1 is %2 exactly, not %3 %2").arg(division).arg(right).arg(almostEqual)
                    : QStringLiteral("%1 is not a whole number: %3 %2, not = %2")
                          .arg(division)
                          .arg(right)
                          .arg(almostEqual));
    else if (reasonRounds != !exact)
        faults << QStringLiteral("\"%1\" does not go with %2").arg(reason, text);
    return faults;
}

class BlockChecker
{
public:
    // The parts follow the fixed order whatever order the labels were asked in, and Answers always
    // comes last. A block asking only for Range expects a range line and then the answer line.
    BlockChecker(const std::vector<qint64> &values, const QStringList &asked) : m_values(values)
    {
        m_sorted = values;
        std::sort(m_sorted.begin(), m_sorted.end());
        m_sum = std::accumulate(values.begin(), values.end(), qint64(0));
        if (asked.contains(QLatin1String("Mean")))
            m_parts << Part::Sum << Part::Count << Part::Mean;
        if (asked.contains(QLatin1String("Median")))
            m_parts << Part::Order << Part::Median;
        if (asked.contains(QLatin1String("Mode")))
            m_parts << Part::Mode;
        if (asked.contains(QLatin1String("Range")))
            m_parts << Part::Range;
        m_parts << Part::Answers;
        m_asked = asked;
    }

    // The faults of one line, without its "step N: ".
    QStringList line(const QString &stepLine)
    {
        const QString trimmed = stepLine.trimmed();
        static const QRegularExpression answersLine(QStringLiteral("^(Mean|Median|Mode|Range):"));
        if (answersLine.match(trimmed).hasMatch()) {
            // The answers' own padding is part of the line, never a separator before a reason.
            QStringList faults = enter(Part::Answers);
            faults << answerFaults(trimmed, m_asked, m_values);
            return faults;
        }
        // readStepLine splits a worked line into its equation and its reason. A line that cannot
        // be split is still placed by its form before it is faulted.
        const std::optional<WorkedSteps::StepLine> read = WorkedSteps::readStepLine(stepLine);
        if (!read)
            return standsFor(trimmed) << QStringLiteral("%1 has no reason").arg(trimmed);
        const std::optional<Reason> reason = readReason(read->reason);
        if (!reason)
            return standsFor(read->equation) << QStringLiteral("\"%1\" is not a reason").arg(read->reason);
        // A reason naming a part that is not asked for is faulted without moving m_current, so
        // later lines are judged as if this line were absent.
        if (!m_parts.contains(reason->part))
            return {QStringLiteral("the worksheet does not ask for %1").arg(partName(reason->part))};
        const QStringList worked = check(*reason, read->reason, read->equation);
        const QString mismatch = mismatched(read->reason, read->equation);
        // `worked` equals the bare mismatch text only when the line's form did not fit its reason.
        // That line is placed by its form instead. A line whose form fits but whose numbers are
        // wrong still enters the reason's part.
        if (worked == QStringList{mismatch}) {
            // A reason that does not go with its line is that line's one fault: the line still
            // stands for the part its own form shows, so the lines after it are not faulted for
            // a part passed over.
            return standsFor(read->equation) << mismatch;
        }
        // enter runs first, so any order fault comes before the line's own faults.
        return enter(reason->part) << worked;
    }

    // The faults of the block's end: the parts no line showed.
    QStringList end()
    {
        QStringList faults;
        // Every part after the furthest one reached counts as unshown, Answers included when no
        // answer line came.
        for (qsizetype i = m_current + 1; i < m_parts.size(); ++i)
            faults << QStringLiteral("no step shows %1").arg(partName(m_parts.at(i)));
        return faults;
    }

private:
    // A line whose reason cannot be taken at its word still stands for the part its own form
    // shows, so that the lines after it are not faulted for a part passed over.
    QStringList standsFor(const QString &text)
    {
        const std::optional<Part> shown = partOfText(text);
        if (shown && m_parts.contains(*shown))
            return enter(*shown);
        return {};
    }

    // Moves on to the part a line works: faults for a part the worksheet does not ask for, one
    // shown out of order, and the parts passed over.
    QStringList enter(Part part)
    {
        // m_current starts at -1, so the first line may be any first part. When more parts are
        // skipped, only the first skipped part is named. With parts Sum, Count, Mean, Answers,
        // m_current at 0 and a Mean line, the index is 2, which is more than 1, so the fault names
        // the count.
        const qsizetype index = m_parts.indexOf(part);
        if (index < 0)
            return {QStringLiteral("the worksheet does not ask for %1").arg(partName(part))};
        // An earlier part leaves m_current where it is.
        if (index < m_current)
            return {QStringLiteral("%1 comes before %2, not after it")
                        .arg(partName(part), partName(m_parts.at(m_current)))};
        QStringList faults;
        if (index > m_current + 1)
            faults << QStringLiteral("no step before it shows %1").arg(partName(m_parts.at(m_current + 1)));
        else if (index > m_current && m_current >= 0 && m_parts.at(m_current) == Part::Sum && !m_sumDone &&
                 !m_sumFaulted)
            faults << QStringLiteral("the sum is not finished");
        // m_current never moves backwards. Re-entering the current part, as a sum's later lines
        // do, adds no fault.
        m_current = std::max(m_current, index);
        return faults;
    }

    // check and line both build this text, so line can tell a bare mismatch from real faults by
    // comparing strings.
    static QString mismatched(const QString &reasonText, const QString &text)
    {
        return QStringLiteral("\"%1\" does not go with %2").arg(reasonText, text);
    }

    // The part a step's text is written as, whatever its reason says.
    static std::optional<Part> partOfText(const QString &text)
    {
        // The forms are tried in order and the first match wins. A bare list such as "3, 7, 9,"
        // reads as Order, and "3 + 4 = 7" without "sum = " reads as Sum, like the unnamed lines of
        // a longer sum.
        static const std::vector<std::pair<QRegularExpression, Part>> forms = {
            {QRegularExpression(QStringLiteral("^sum = ")), Part::Sum},
            {QRegularExpression(QStringLiteral("^count = ")), Part::Count},
            {QRegularExpression(QStringLiteral("^mean = ")), Part::Mean},
            {QRegularExpression(QStringLiteral("^median = ")), Part::Median},
            {QRegularExpression(QStringLiteral("^mode = ")), Part::Mode},
            {QRegularExpression(QStringLiteral("^range = ")), Part::Range},
            {QRegularExpression(QStringLiteral("^-?\\d+(, -?\\d+)*,?$")), Part::Order},
            {QRegularExpression(QStringLiteral("^-?\\d+( \\+ -?\\d+)+ = -?\\d+$")), Part::Sum},
        };
        for (const auto &[form, part] : forms) {
            if (form.match(text).hasMatch())
                return part;
        }
        return std::nullopt;
    }

    QStringList check(const Reason &reason, const QString &reasonText, const QString &text)
    {
        const QString mismatch = mismatched(reasonText, text);
        switch (reason.part) {
        case Part::Sum:
            return checkSum(reason, mismatch, text);
        case Part::Count: {
            // A count longer than nine digits fails the pattern and is a mismatch. The written
            // count is kept even when wrong, so the mean line may divide by it.
            static const QRegularExpression count(QStringLiteral("^count = (\\d{1,9})$"));
            const QRegularExpressionMatch match = count.match(text);
            if (!match.hasMatch())
                return {mismatch};
            m_count = match.captured(1).toLongLong();
            if (*m_count != qint64(m_values.size()))
                return {QStringLiteral("the group has %1 values, not %2").arg(m_values.size()).arg(*m_count)};
            return {};
        }
        case Part::Mean: {
            static const QRegularExpression meanLine(
                QStringLiteral("^mean = (-?\\d{1,12}) %1 (\\d{1,9}) (=|%2) (-?\\d{1,12})$")
                    .arg(divisionSign, almostEqual));
            const QRegularExpressionMatch match = meanLine.match(text);
            if (!match.hasMatch())
                return {mismatch};
            const qint64 sum = match.captured(1).toLongLong();
            const qint64 count = match.captured(2).toLongLong();
            // The mean may use either the true sum or the total the key's sum line last wrote, so
            // an error already faulted on the sum is not faulted again. The count works the same
            // way.
            if (sum != m_sum && sum != m_sumWritten.value_or(m_sum))
                return {QStringLiteral("the sum is %1, not %2").arg(m_sum).arg(sum)};
            const qint64 t = qint64(m_values.size());
            if (count != t && count != m_count.value_or(t))
                return {QStringLiteral("the count is %1, not %2").arg(t).arg(count)};
            // The group is never empty here, because checkBlock returns first. A count of 0
            // therefore passes only when the key's own count line wrote 0.
            if (count == 0)
                return {QStringLiteral("a division by 0")};
            return divisionFaults(
                sum, count, Quotient{match.captured(3) == QLatin1String("="), match.captured(4).toLongLong()},
                reason.rounds, reasonText, text);
        }
        case Part::Order:
            return checkOrder(reason, mismatch, text);
        case Part::Median:
            return checkMedian(reason, mismatch, text);
        case Part::Mode:
            return checkMode(reason, mismatch, text);
        case Part::Range: {
            static const QRegularExpression rangeLine(
                QStringLiteral("^range = (-?\\d{1,9}) - (-?\\d{1,9}) = (-?\\d{1,12})$"));
            const QRegularExpressionMatch match = rangeLine.match(text);
            if (!match.hasMatch())
                return {mismatch};
            const qint64 largest = match.captured(1).toLongLong();
            const qint64 smallest = match.captured(2).toLongLong();
            const qint64 difference = match.captured(3).toLongLong();
            QStringList faults;
            // m_sorted is never empty here, so front() and back() are defined. The difference is
            // checked against the key's own ends, so one wrong end is faulted only once.
            if (largest != m_sorted.back())
                faults << QStringLiteral("the largest value is %1, not %2").arg(m_sorted.back()).arg(largest);
            if (smallest != m_sorted.front())
                faults
                    << QStringLiteral("the smallest value is %1, not %2").arg(m_sorted.front()).arg(smallest);
            if (difference != largest - smallest)
                faults << QStringLiteral("%1 - %2 = %3, not %4")
                              .arg(largest)
                              .arg(smallest)
                              .arg(largest - smallest)
                              .arg(difference);
            return faults;
        }
        case Part::Answers:
            break;
        }
        return {};
    }

    QStringList checkSum(const Reason &reason, const QString &mismatch, const QString &text)
    {
        // The "sum = " prefix marks the line that ends the sum. A one-line sum and a Last line
        // must carry it; First and Next lines must not.
        static const QRegularExpression sumLine(QStringLiteral("^(sum = )?(.+) = (-?\\d{1,12})$"));
        const QRegularExpressionMatch match = sumLine.match(text);
        const std::optional<std::vector<qint64>> terms =
            match.hasMatch() ? readTerms(match.captured(2)) : std::nullopt;
        const bool named = !match.captured(1).isEmpty();
        const bool carries = reason.place == Reason::Place::Next || reason.place == Reason::Place::Last;
        const bool ends = reason.place == Reason::Place::All || reason.place == Reason::Place::Last;
        const bool starts = reason.place == Reason::Place::All || reason.place == Reason::Place::First;
        // A carried line begins with the total so far, so it needs that and at least one value. A
        // line that starts a sum already begun, continues one not begun, or follows a finished sum
        // is a mismatch. The mismatch also sets m_sumFaulted, so enter adds no "not finished"
        // fault.
        if (!terms || named != ends || terms->size() < (carries ? 2u : 1u) || starts != (m_added == 0) ||
            m_sumDone) {
            m_sumFaulted = true;
            return {mismatch};
        }
        const qint64 total = match.captured(3).toLongLong();
        const std::size_t t = m_values.size();
        // Drops the carried total, so `added` holds only the new values.
        std::vector<qint64> added(terms->begin() + (carries ? 1 : 0), terms->end());
        // Where this line's values should stop: the reason's count, or the whole group.
        const std::size_t upTo = reason.place == Reason::Place::All || reason.place == Reason::Place::Last
                                     ? t
                                     : std::min(t, m_added + std::size_t(reason.values));
        // The sum follows the group's own order, not the sorted order. With values 4, 9, 2, 7,
        // m_added 2 and "add the last 2 values", expected is 2, 7 and sofar is 13, so "sum = 13 +
        // 2 + 7 = 22" passes.
        const std::vector<qint64> expected(m_values.begin() + std::ptrdiff_t(std::min(m_added, t)),
                                           m_values.begin() + std::ptrdiff_t(upTo));
        const qint64 sofar = std::accumulate(
            m_values.begin(), m_values.begin() + std::ptrdiff_t(std::min(m_added, t)), qint64(0));
        QStringList faults;
        if (reason.place != Reason::Place::All && qint64(added.size()) != reason.values)
            faults << QStringLiteral("it adds %1, not the %2 its reason names")
                          .arg(valueCount(qint64(added.size())), valueCount(reason.values));
        else if (added != expected)
            faults << (reason.place == Reason::Place::All
                           ? QStringLiteral("it adds %1, not the group's values %2")
                           : QStringLiteral("it adds %1, not the values %2"))
                          .arg(listText(added), listText(expected));
        // The carried total may be the true running sum or the total the key last wrote, so a slip
        // is faulted once, on the line where it happened.
        if (carries && terms->front() != sofar && terms->front() != m_runningWritten)
            faults << QStringLiteral("the total so far is %1, not %2").arg(sofar).arg(terms->front());
        const qint64 written = std::accumulate(terms->begin(), terms->end(), qint64(0));
        if (total != written)
            faults << QStringLiteral("%1 = %2, not %3").arg(match.captured(2)).arg(written).arg(total);
        // The position moves to where the line should have stopped even when its values were
        // wrong, so the next line is judged against the values that follow.
        m_added = upTo;
        m_runningWritten = total;
        if (ends) {
            m_sumDone = true;
            m_sumWritten = total;
        }
        if (!faults.isEmpty())
            m_sumFaulted = true;
        return faults;
    }

    QStringList checkOrder(const Reason &reason, const QString &mismatch, const QString &text)
    {
        QString list = text;
        // A trailing comma marks a list continued on the next line. Only a line without one
        // finishes the order.
        const bool runsOn = list.endsWith(QLatin1Char(','));
        if (runsOn)
            list.chop(1);
        const std::optional<std::vector<qint64>> read = readList(list);
        const bool first = reason.place == Reason::Place::First;
        // A First line must begin an empty list and a continued line must extend a started one.
        // Nothing may follow a finished list.
        if (!read || first != m_ordered.empty() || m_orderDone)
            return {mismatch};
        const std::size_t from = m_ordered.size();
        m_ordered.insert(m_ordered.end(), read->begin(), read->end());
        m_orderDone = !runsOn;
        // After one piece is faulted, later pieces are still appended but not compared, so a
        // single slip does not fault every continuation.
        if (m_orderFaulted)
            return {};
        // Each piece is compared with the same stretch of the sorted values. For the group 5, 1,
        // 3, the lines "1, 3," and then "5" each match their stretch, and "5" ends the order with
        // nothing left out.
        const std::size_t upTo = std::min(m_sorted.size(), m_ordered.size());
        const std::vector<qint64> expected(m_sorted.begin() + std::ptrdiff_t(std::min(from, upTo)),
                                           m_sorted.begin() + std::ptrdiff_t(upTo));
        QStringList faults;
        if (*read != expected || m_ordered.size() > m_sorted.size())
            faults << (first && !runsOn ? QStringLiteral("%1 is not the group's values in order, %2")
                                              .arg(listText(*read), listText(m_sorted))
                                        : QStringLiteral("%1 are not the next values in order, %2")
                                              .arg(listText(*read), listText(expected)));
        else if (m_orderDone && m_ordered.size() < m_sorted.size())
            faults << QStringLiteral("the values in order leave out %1")
                          .arg(listText(std::vector<qint64>(
                              m_sorted.begin() + std::ptrdiff_t(m_ordered.size()), m_sorted.end())));
        if (!faults.isEmpty())
            m_orderFaulted = true;
        return faults;
    }

    QStringList checkMedian(const Reason &reason, const QString &mismatch, const QString &text)
    {
        const std::size_t t = m_sorted.size();
        // The middle of the list as the key orders it, when that list has the group's length;
        // a middle taken from it is right as written even where the order was wrong.
        const bool ownList = m_ordered.size() == t;
        // The reason must suit the group's size: the single middle value for an odd count, which
        // is m_sorted[2] for 5 values, or two middle values for an even count, which are
        // m_sorted[1] and m_sorted[2] for 4 values.
        const bool even = reason.place == Reason::Place::Next;
        if (even != (t % 2 == 0))
            return {mismatch};
        if (!even) {
            static const QRegularExpression middle(QStringLiteral("^median = (-?\\d{1,9})$"));
            const QRegularExpressionMatch match = middle.match(text);
            if (!match.hasMatch())
                return {mismatch};
            const qint64 shown = match.captured(1).toLongLong();
            if (shown != m_sorted[t / 2] && !(ownList && shown == m_ordered[t / 2]))
                return {QStringLiteral("the middle value is %1, not %2").arg(m_sorted[t / 2]).arg(shown)};
            return {};
        }
        static const QRegularExpression pair(
            QStringLiteral("^median = \\((-?\\d{1,9}) \\+ (-?\\d{1,9})\\) %1 2 (=|%2) (-?\\d{1,12})$")
                .arg(divisionSign, almostEqual));
        const QRegularExpressionMatch match = pair.match(text);
        if (!match.hasMatch())
            return {mismatch};
        const qint64 p = match.captured(1).toLongLong();
        const qint64 q = match.captured(2).toLongLong();
        const bool sortedPair = p == m_sorted[t / 2 - 1] && q == m_sorted[t / 2];
        const bool ownPair = ownList && p == m_ordered[t / 2 - 1] && q == m_ordered[t / 2];
        if (!sortedPair && !ownPair)
            return {QStringLiteral("the two middle values are %1 and %2, not %3 and %4")
                        .arg(m_sorted[t / 2 - 1])
                        .arg(m_sorted[t / 2])
                        .arg(p)
                        .arg(q)};
        // The reason text is rebuilt from the rounding flag. For 9 and 12, the sum 21 is odd, so
        // 21 divided by 2 must be shown with almostEqual as 11 and with the rounding reason.
        return divisionFaults(
            p + q, 2, Quotient{match.captured(3) == QLatin1String("="), match.captured(4).toLongLong()},
            reason.rounds,
            reason.rounds ? QStringLiteral("the mean of the two middle values, round")
                          : QStringLiteral("the mean of the two middle values"),
            text);
    }

    QStringList checkMode(const Reason &reason, const QString &mismatch, const QString &text)
    {
        static const QRegularExpression modeLine(
            QStringLiteral("^mode = (.+) \\((each value once|(\\d{1,9}) times( each)?)\\)$"));
        const QRegularExpressionMatch match = modeLine.match(text);
        if (!match.hasMatch())
            return {mismatch};
        const bool none = match.captured(1) == QLatin1String("NONE");
        const bool once = match.captured(3).isEmpty();
        // NONE, "each value once" and the "no value repeats" reason must all agree, or the line is
        // a mismatch.
        if (none != once || none != reason.none)
            return {mismatch};
        const std::vector<qint64> expected = modes(m_values);
        if (none)
            return expected.empty()
                       ? QStringList()
                       : QStringList{QStringLiteral("the mode is %1, not NONE").arg(modeText(expected))};
        const std::optional<std::vector<qint64>> listed = readList(match.captured(1));
        if (!listed)
            return {mismatch};
        const bool each = !match.captured(4).isEmpty();
        // " each" and the plural reason must both match whether more than one value is listed.
        if (each != (listed->size() > 1) || reason.several != (listed->size() > 1))
            return {mismatch};
        QStringList faults;
        std::vector<qint64> a = *listed, b = expected;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            faults << QStringLiteral("the values that occur most often are %1, not %2")
                          .arg(modeText(expected), match.captured(1));
        if (!expected.empty()) {
            // Every mode shares the highest count, so counting the first one is enough.
            const qint64 most = std::count(m_values.begin(), m_values.end(), expected.front());
            const qint64 shown = match.captured(3).toLongLong();
            if (shown != most)
                faults << QStringLiteral("%1 occurs %2 times, not %3")
                              .arg(expected.front())
                              .arg(most)
                              .arg(shown);
        }
        return faults;
    }

    std::vector<qint64> m_values;
    std::vector<qint64> m_sorted;
    qint64 m_sum = 0;
    QStringList m_asked;
    QList<Part> m_parts;
    // The index in m_parts of the furthest part reached, or -1 before any line.
    qsizetype m_current = -1;

    // The sum as far as the key has added it: how many values, the total it last wrote.
    std::size_t m_added = 0;
    qint64 m_runningWritten = 0;
    // The total the sum's ending line wrote, which the mean line may divide.
    std::optional<qint64> m_sumWritten;
    bool m_sumDone = false;
    // Set by any faulted sum line, so moving past an unfinished sum adds no second fault.
    bool m_sumFaulted = false;
    // The count line's value, kept even when it is wrong.
    std::optional<qint64> m_count;

    // The ordered list as the key writes it across its lines. m_orderDone is set once a line
    // without a trailing comma comes, and m_orderFaulted once any piece disagrees.
    std::vector<qint64> m_ordered;
    bool m_orderDone = false;
    bool m_orderFaulted = false;
};

} // namespace

std::optional<std::vector<qint64>> readList(const QString &text)
{
    std::vector<qint64> values;
    // Splits on commas alone and trims each piece, so "9,  22" and "9,22" read alike. An empty
    // text is one empty piece and so gives no list.
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const auto value = readWhole(piece);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

qint64 mean(const std::vector<qint64> &values)
{
    const qint64 sum = std::accumulate(values.begin(), values.end(), qint64(0));
    // Expects at least one value, because roundHalfUp divides by the count.
    return roundHalfUp(sum, qint64(values.size()));
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t t = values.size();
    if (t % 2 == 1)
        return values[t / 2];
    // For an even count the two middle values are averaged with halves rounded up: 4 and 7 give
    // 5.5, which becomes 6.
    return roundHalfUp(values[t / 2 - 1] + values[t / 2], 2);
}

std::vector<qint64> modes(const std::vector<qint64> &values)
{
    std::map<qint64, int> occurrences;
    for (const qint64 v : values)
        ++occurrences[v];
    // A value must occur at least twice to be a mode. All values tied at the highest count are
    // returned, in the order they first occur: 9, 22, 9, 5, 22 gives 9, 22.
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
    // Expects a non-empty group, so that both iterators point at values.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

QStringList askedStatistics(const QString &line)
{
    QStringList asked;
    // Lists the labels in the order the line shows them, repeats included.
    static const QRegularExpression label(QStringLiteral("\\b(Mean|Median|Mode|Range):"));
    for (auto it = label.globalMatch(line); it.hasNext();)
        asked << it.next().captured(1);
    return asked;
}

QStringList answerFaults(const QString &answers, const QStringList &asked, const std::vector<qint64> &values)
{
    QStringList faults;
    const std::map<QString, QString> given = keyAnswers(answers);
    // Walks the four names in a fixed order, so faults come as Mean, Median, Mode, Range whatever
    // order the key uses. A statistic that is neither asked for nor given is skipped.
    for (const QString &name : names) {
        const bool isAsked = asked.contains(name);
        const auto it = given.find(name);
        if (!isAsked && it == given.end())
            continue;
        if (!isAsked)
            faults << QStringLiteral("the key gives %1, which the worksheet does not ask for.").arg(name);
        else if (it == given.end())
            faults << QStringLiteral("the key gives no %1.").arg(name);
        else if (const auto fault = compare(name, it->second, values))
            faults << *fault;
    }
    return faults;
}

WorkedSteps::BlockResult checkBlock(const QString &group, const std::vector<qint64> &values,
                                    const QStringList &asked, const QString &firstLine,
                                    const QStringList &stepLines)
{
    WorkedSteps::BlockResult result;
    result.steps = int(stepLines.size());
    // Compared after simplified(), so only differences in spacing are forgiven.
    if (firstLine.simplified() != group.simplified())
        result.faults << QStringLiteral("the first line %1 is not the group %2")
                             .arg(firstLine.trimmed(), group.trimmed());
    // An empty group gets only the first-line check: no step is judged and no part is reported
    // missing.
    if (values.empty())
        return result;
    BlockChecker checker(values, asked);
    bool lastFaulty = false;
    for (int index = 0; index < stepLines.size(); ++index) {
        const QStringList faults = checker.line(stepLines.at(index));
        // A step with any faults counts once in faultySteps, however many it has. lastFaulty
        // records whether the final step was one of them.
        lastFaulty = !faults.isEmpty();
        if (!lastFaulty)
            continue;
        ++result.faultySteps;
        for (QString fault : faults) {
            // A trailing period is dropped so each fault reads as "step N: ..." with no period of
            // its own.
            if (fault.endsWith(QLatin1Char('.')))
                fault.chop(1);
            result.faults << QStringLiteral("step %1: ").arg(index + 1) + fault;
        }
    }
    const QStringList missing = checker.end();
    if (!missing.isEmpty()) {
        result.faults << missing;
        // Missing parts add one faulty step, except when there are no steps or the last step is
        // already counted as faulty.
        if (!stepLines.isEmpty() && !lastFaulty)
            ++result.faultySteps;
    }
    return result;
}

} // namespace AnswerKeyCheck::Statistics
