/*
 * Finds where the problems start in a worksheet text (below its directions) and an answer key text
 * (below its title), each searched only after the padded heading line, then reads numbered lines
 * and worked blocks into number-keyed maps and gathers faults in a ReportBuilder. open pairs the
 * two body finders and falls back to unreadableSheet; savedSettings rebuilds settings for a file
 * by taking the heading above the key's title and confirming the directions stand on a line of
 * their own. Numbered keeps the first text per number and lists later ones as repeated, which
 * checkNumbering turns into faults. ReportBuilder either groups faults per problem and counts
 * agreement in finish(int), or keeps them in order and counts agreement as checkNumbering(int)
 * takes each problem.
 */
#include "answerkeyreading.h"

#include "activitysettings.h"
#include "generation.h"

#include <algorithm>
#include <set>

namespace AnswerKeyCheck::Reading {

namespace {

QString headingLine(const ActivitySettings &settings)
{
    // The heading is searched as its own padded line, so a heading "Quiz" is looked for as "  Quiz
    // " plus a newline.
    return QStringLiteral("  ") + settings.heading + QStringLiteral("  \n");
}

// Where the text below the heading starts; the start when the heading is not found (a teacher
// may have typed one that the document does not keep as typed).
qsizetype belowHeading(const QString &text, const ActivitySettings &settings)
{
    const QString heading = headingLine(settings);
    const qsizetype at = text.indexOf(heading);
    // The search for the body starts just past the heading line, or at 0 when it is absent.
    return at < 0 ? 0 : at + heading.size();
}

struct Split
{
    QStringView first;
    std::optional<QStringView> second;
};

// Cuts a line holding problem `number` and perhaps `number + 1`. Each place after the label where
// "N+1" plus the suffix occurs is a candidate, and a candidate counts only when both sides are
// readable. For "3) 2(x + 4) = 12     4) x - 1 = 5", the "4) " inside the brackets leaves "2(x + "
// on the left; if `readable` rejects that, only the later "4) " is a good split.
Split splitLine(QStringView line, int number, qsizetype labelLength, const QString &labelSuffix,
                int secondColumn, const std::function<bool(QStringView)> &readable)
{
    const QStringView rest = line.mid(labelLength);
    // A negative column means one problem per line, and the whole text after the label is it.
    if (secondColumn < 0)
        return {rest, std::nullopt};
    const QString next = QString::number(number + 1) + labelSuffix;
    QList<qsizetype> candidates;
    for (qsizetype q = line.indexOf(next, labelLength); q >= 0; q = line.indexOf(next, q + 1))
        candidates << q;
    const auto left = [&](qsizetype q) { return line.mid(labelLength, q - labelLength); };
    const auto right = [&](qsizetype q) { return line.mid(q + next.size()); };

    QList<qsizetype> good;
    for (const qsizetype q : std::as_const(candidates)) {
        if (readable(left(q)) && readable(right(q)))
            good << q;
    }
    qsizetype split = -1;
    if (good.size() == 1)
        split = good.first();
    else if (good.size() > 1)
        split = good.contains(secondColumn) ? secondColumn : good.first();
    else if (!readable(rest)) {
        // Nothing reads: split where the layout puts the second problem, so that the fault
        // names the problem that is wrong.
        if (candidates.contains(secondColumn)) {
            split = secondColumn;
        } else {
            for (auto it = candidates.crbegin(); it != candidates.crend(); ++it) {
                // Taken from the right, the first candidate with whitespace before it is used, so
                // a label glued to text such as "2(x + 4)" is passed over. Candidates start at or
                // after the label, so the character before them exists whenever the label is not
                // empty.
                if (line.at(*it - 1).isSpace()) {
                    split = *it;
                    break;
                }
            }
        }
    }
    // With no split, the rest of the line stays whole as one problem.
    if (split < 0)
        return {rest, std::nullopt};
    return {left(split), right(split)};
}

const QString answerKeyTitle = QStringLiteral("--  ANSWER KEY  --");

// The heading written above the answer key's title, "  Unit 4 Quiz  ". A line that does not
// have the padding is taken as it stands; the checker then reads from the top.
QString keyHeading(const QString &answerKeyText)
{
    const QStringList lines = answerKeyText.split(QLatin1Char('\n'));
    const qsizetype title = lines.indexOf(answerKeyTitle);
    // A title that is missing (-1) or is the first line has no heading above it, and the empty
    // heading is given.
    if (title <= 0)
        return QString();
    const QString &line = lines.at(title - 1);
    const QString padding = QStringLiteral("  ");
    // The padding is stripped only when both ends have it: "  Unit 4 Quiz  " gives "Unit 4 Quiz".
    if (line.size() >= 2 * padding.size() && line.startsWith(padding) && line.endsWith(padding))
        return line.mid(padding.size(), line.size() - 2 * padding.size());
    return line;
}

} // namespace

std::optional<ActivitySettings> savedSettings(const QString &worksheetText, const QString &answerKeyText,
                                              ActivityCode code,
                                              const std::function<void(ActivitySettings &)> &variant)
{
    ActivitySettings settings;
    settings.activityType = code;
    if (variant)
        variant(settings);
    // The key's heading stands in for the worksheet's, so belowHeading looks for that same line in
    // the worksheet.
    settings.heading = keyHeading(answerKeyText);
    const QString directions = Generation::directions(settings);
    if (directions.isEmpty())
        return std::nullopt;
    // The directions are a line of their own: a line that merely ends with them (a heading
    // typed to read like them, another activity's longer directions) is not the layout.
    const DrawnPictures none;
    const std::optional<QString> body = worksheetBody(Input{settings, worksheetText, answerKeyText, none});
    if (!body)
        return std::nullopt;
    // The body is what follows the directions and their newline, so this is where the directions
    // line begins. For "  Q  \nSolve.\n1) x" (17 characters) with directions "Solve.", the body
    // "1) x" gives 17 - 4 - 6 - 1 = 6, and character 5 is the newline.
    const qsizetype start = worksheetText.size() - body->size() - directions.size() - 1;
    if (start > 0 && worksheetText.at(start - 1) != QLatin1Char('\n'))
        return std::nullopt;
    return settings;
}

std::optional<QString> worksheetBody(const Input &input)
{
    const QString &text = input.worksheetText;
    const QString directions = Generation::directions(input.settings);
    if (directions.isEmpty())
        return std::nullopt;
    const QString line = directions + QLatin1Char('\n');
    const qsizetype at = text.indexOf(line, belowHeading(text, input.settings));
    if (at < 0)
        return std::nullopt;
    return text.mid(at + line.size());
}

std::optional<QString> answerKeyBody(const Input &input)
{
    const QString &text = input.answerKeyText;
    const QString title = answerKeyTitle + QLatin1Char('\n');
    const qsizetype at = text.indexOf(title, belowHeading(text, input.settings));
    if (at < 0)
        return std::nullopt;
    return text.mid(at + title.size());
}

int expectedProblems(const ActivitySettings &settings)
{
    // Negative counts read as 0, and the upper bound keeps the count within 32767.
    return std::clamp(settings.problemCount, 0, 32767);
}

const QString *Numbered::find(int number) const
{
    const auto it = texts.find(number);
    return it == texts.end() ? nullptr : &it->second;
}

Numbered numberedItems(const QStringList &lines, const QString &labelSuffix, int secondColumn,
                       const std::function<bool(QStringView)> &readable)
{
    // At most six digits are read as the number, so toInt cannot overflow; the suffix is escaped,
    // so ")" is matched literally.
    const QRegularExpression label(QStringLiteral("^(\\d{1,6})") + QRegularExpression::escape(labelSuffix));
    Numbered items;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = label.match(line);
        if (!match.hasMatch())
            continue;
        const int number = match.captured(1).toInt();
        const Split split =
            splitLine(line, number, match.capturedLength(0), labelSuffix, secondColumn, readable);
        // Both halves go through add, so a second-column number that repeats an earlier one is
        // listed as repeated.
        items.add(number, split.first.toString());
        if (split.second)
            items.add(number + 1, split.second->toString());
    }
    return items;
}

const QRegularExpression &keyLine()
{
    // The lazy answer group together with the trailing \s* drops the padding after the answer; at
    // least one space must follow ")".
    static const QRegularExpression line(QStringLiteral("^(\\d{1,6})\\)\\s+(.*?)\\s*$"));
    return line;
}

QList<NumberedLine> numberedLines(const QStringList &lines, const QRegularExpression &pattern)
{
    QList<NumberedLine> found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QRegularExpressionMatch match = pattern.match(lines.at(i));
        if (match.hasMatch())
            found.append({match.captured(1).toInt(), match.captured(2), i, std::move(match)});
    }
    return found;
}

void Numbered::add(int number, const QString &text)
{
    // The first text of a number is kept; a repeat is only listed, and may be listed more than
    // once.
    if (texts.count(number))
        repeated << number;
    else
        texts[number] = text;
}

Numbered byNumber(const QList<NumberedLine> &lines)
{
    Numbered numbered;
    for (const NumberedLine &line : lines)
        numbered.add(line.number, line.text);
    return numbered;
}

std::optional<Opened> open(const Input &input, AnswerKeyReport &unreadable)
{
    std::optional<QString> worksheet = worksheetBody(input);
    std::optional<QString> key = answerKeyBody(input);
    if (!worksheet || !key) {
        // When the worksheet was found, it was the key's title that was missing, and the report
        // says so.
        unreadable = unreadableSheet(input, worksheet.has_value());
        return std::nullopt;
    }
    return Opened{std::move(*worksheet), std::move(*key)};
}

ReportBuilder::ReportBuilder(Lines lines, const QString &name) : m_lines(lines), m_name(name) {}

void ReportBuilder::fault(int problem, const QString &what)
{
    if (m_lines == Lines::ByProblem) {
        m_byProblem[problem] << what;
        return;
    }
    m_found << QStringLiteral("%1 %2: ").arg(m_name).arg(problem) + what;
    // A fault marks the current problem as disagreeing only while a problem is taken, so faults
    // before the first problem or after endProblem leave the count alone.
    m_currentFaulty = m_current;
}

void ReportBuilder::fault(const QString &what)
{
    if (m_lines == Lines::ByProblem) {
        m_general << what;
        return;
    }
    m_found << what;
    m_currentFaulty = m_current;
}

void ReportBuilder::endProblem()
{
    // Closes the problem being read: it agrees when it was taken and no fault was recorded against
    // it.
    if (m_current && !m_currentFaulty)
        ++m_agreeing;
    m_current = false;
    m_currentFaulty = false;
}

bool ReportBuilder::checkNumbering(int number)
{
    endProblem();
    m_current = true;
    ++m_taken;
    // Numbers must run 1, 2, 3, and so on. Because m_taken still advances after a fault, a
    // worksheet numbered 1, 2, 4, 5 gives faults for both 4 and 5, and neither is added to
    // m_inOrder.
    if (number != m_taken) {
        fault(number, QStringLiteral("the worksheet numbers it out of order."));
        return false;
    }
    m_inOrder.insert(number);
    return true;
}

void ReportBuilder::checkNumbering(const QList<int> &keyNumbers, const QString &what)
{
    // The last worksheet problem is closed first, so faults for the key's numbers do not mark it
    // as faulty.
    endProblem();
    for (const int number : keyNumbers) {
        if (!m_inOrder.count(number))
            fault(number, what);
    }
}

void ReportBuilder::checkNumbering(const Numbered &worksheet, const Numbered &key, int problems)
{
    // Repeats are deduplicated through a set, so a number given three times gives one fault.
    for (const int number : std::set<int>(worksheet.repeated.cbegin(), worksheet.repeated.cend()))
        fault(number, QStringLiteral("the worksheet shows this number more than once."));
    for (const int number : std::set<int>(key.repeated.cbegin(), key.repeated.cend()))
        fault(number, QStringLiteral("the key answers it more than once."));
    for (const auto &[number, text] : key.texts) {
        if (number < 1 || number > problems)
            fault(number, QStringLiteral("the key answers a problem the worksheet does not have."));
    }
}

void ReportBuilder::steps(int problem, int read, int faulty, const QStringList &faults)
{
    // Step counts add up in both modes, even when the step faults are empty.
    m_steps += read;
    m_faultySteps += faulty;
    if (faults.isEmpty())
        return;
    if (m_lines == Lines::ByProblem) {
        m_stepFaults[problem] << faults;
        return;
    }
    for (const QString &what : faults)
        m_found << QStringLiteral("%1 %2, ").arg(m_name).arg(problem) + what;
    m_currentFaulty = m_current;
}

AnswerKeyReport ReportBuilder::finish(int problems) const
{
    AnswerKeyReport report;
    report.applies = true;
    report.problems = problems;
    std::set<int> numbers;
    for (const auto &[number, faults] : m_byProblem)
        numbers.insert(number);
    for (const auto &[number, faults] : m_stepFaults)
        numbers.insert(number);
    int wrong = 0;
    for (const int number : numbers) {
        // Only faulted numbers inside 1..problems lower the agreement count: with 10 problems and
        // faults on 3 and 12, agreeing is 9, while 12's line is still reported.
        if (number >= 1 && number <= problems)
            ++wrong;
        // "Problem 3: the key gives x = 4; the equation gives x = 5."
        if (const auto found = m_byProblem.find(number); found != m_byProblem.end()) {
            QStringList parts = found->second;
            for (QString &part : parts) {
                // Each part's closing period is dropped, so the joined line ends with exactly one
                // period.
                if (part.endsWith(QLatin1Char('.')))
                    part.chop(1);
            }
            report.faults
                << QStringLiteral("%1 %2: %3.").arg(m_name).arg(number).arg(parts.join(QStringLiteral("; ")));
        }
        // "Problem 7, step 3: subtract 6 from both sides gives 3x = 15, not 3x = 27"
        if (const auto found = m_stepFaults.find(number); found != m_stepFaults.end()) {
            for (const QString &what : found->second)
                report.faults << QStringLiteral("%1 %2, ").arg(m_name).arg(number) + what;
        }
    }
    // Whole-sheet faults come after every problem's lines.
    report.faults << m_general;
    report.agreeing = problems - wrong;
    report.steps = m_steps;
    report.stepsAgreeing = m_steps - m_faultySteps;
    return report;
}

AnswerKeyReport ReportBuilder::finish() const
{
    AnswerKeyReport report;
    report.problems = m_taken;
    // The last problem taken is never closed by endProblem, so it is counted here when it has no
    // fault.
    report.agreeing = m_agreeing + (m_current && !m_currentFaulty ? 1 : 0);
    report.faults = m_found;
    report.steps = m_steps;
    report.stepsAgreeing = m_steps - m_faultySteps;
    report.applies = report.problems > 0 || !report.faults.isEmpty();
    return report;
}

QList<KeyBlock> keyBlocks(const QStringList &lines)
{
    // The number may follow one leading space; spaces or tabs must separate it from text that does
    // not begin with a space.
    static const QRegularExpression numberLine(QStringLiteral("^ ?(\\d{1,6})\\)[ \\t]+(\\S.*)$"));
    QList<KeyBlock> blocks;
    KeyBlock *current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // A blank or whitespace-only line is not indented, so it ends the block just as an
        // unindented line does.
        const bool indented = !line.isEmpty() && line.at(0).isSpace() && !line.trimmed().isEmpty();
        if (current && indented) {
            current->steps << line;
            continue;
        }
        // Any line that is not a step closes the current block before a new number line can open
        // the next.
        current = nullptr;
        const QRegularExpressionMatch match = numberLine.match(line);
        if (!match.hasMatch())
            continue;
        blocks.append(KeyBlock{match.captured(1).toInt(), match.captured(2).trimmed(), {}, i});
        current = &blocks.last();
    }
    return blocks;
}

bool showsSteps(const QList<KeyBlock> &blocks)
{
    return std::any_of(blocks.cbegin(), blocks.cend(),
                       [](const KeyBlock &block) { return !block.steps.isEmpty(); });
}

WorkedKey::WorkedKey(const QList<KeyBlock> &blocks)
{
    for (const KeyBlock &block : blocks) {
        m_firstLines.add(block.number, block.firstLine);
        // emplace leaves an existing entry in place, so the first block of a number is the one
        // kept. The stored pointers refer into `blocks`, which must outlive this WorkedKey.
        m_blocks.emplace(block.number, &block);
    }
}

const KeyBlock *WorkedKey::withSteps(ReportBuilder &report, int problem, const QString &noAnswer,
                                     const std::function<bool(const KeyBlock &)> &worked) const
{
    const auto found = m_blocks.find(problem);
    if (found == m_blocks.end()) {
        report.fault(problem, noAnswer);
        return nullptr;
    }
    // A block counts as worked only when it has step lines and, if `worked` is given, that check
    // also accepts it.
    if (found->second->steps.isEmpty() || (worked && !worked(*found->second))) {
        report.fault(problem, QStringLiteral("the key shows no steps."));
        return nullptr;
    }
    return found->second;
}

AnswerKeyReport unreadableSheet(const Input &input, bool worksheetFound)
{
    AnswerKeyReport report;
    report.applies = true;
    report.problems = expectedProblems(input.settings);
    report.faults
        << (worksheetFound
                ? QStringLiteral("The answer key's title cannot be found, so its answers cannot be read.")
                : QStringLiteral(
                      "The worksheet's directions cannot be found, so its problems cannot be read."));
    return report;
}

QString quoted(QStringView text)
{
    // Padding inside the quotes is trimmed: "  x = 4 " is shown as "x = 4" in quotation marks.
    return QLatin1Char('"') + text.trimmed().toString() + QLatin1Char('"');
}

} // namespace AnswerKeyCheck::Reading
