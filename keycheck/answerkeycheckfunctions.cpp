// Checkers of the linear-function worksheets whose keys are text: each equation is read from
// the worksheet and solved for y exactly, and the key's answer is read as values, never
// compared as a string.

#include "activitysettings.h"
#include "answerkeyreading.h"
#include "checkertable.h"
#include "functionstepscheck.h"
#include "keyalgebra.h"
#include "layoutfacts.h"
#include "promisecheck.h"

#include <QRegularExpression>

namespace AnswerKeyCheck {

using namespace Reading;
using KeyAlgebra::Fraction;
using KeyAlgebra::SlopeIntercept;

namespace {

std::optional<SlopeIntercept> line(QStringView equation)
{
    const std::optional<KeyAlgebra::LinearEquation> read = KeyAlgebra::readEquation(equation);
    return read ? KeyAlgebra::solveForY(*read) : std::nullopt;
}

bool solvableForY(QStringView equation)
{
    return line(equation).has_value();
}

// Reports at most one fault for the problem: that it is absent (null text), that it cannot be
// read, or that it cannot be solved for y. It returns the solved line, or nullopt after that
// fault, so callers can skip the comparisons without reporting again.
std::optional<SlopeIntercept> solveProblem(ReportBuilder &report, int number, const QString *equation)
{
    if (!equation) {
        report.fault(number, QStringLiteral("it is not on the worksheet."));
        return std::nullopt;
    }
    const std::optional<KeyAlgebra::LinearEquation> read = KeyAlgebra::readEquation(*equation);
    if (!read) {
        report.fault(number, QStringLiteral("the equation %1 cannot be read.").arg(quoted(*equation)));
        return std::nullopt;
    }
    const std::optional<SlopeIntercept> solved = KeyAlgebra::solveForY(*read);
    if (!solved)
        report.fault(number,
                     QStringLiteral("the equation %1 cannot be solved for y.").arg(quoted(*equation)));
    return solved;
}

// The worksheet is split into lines and handed to numberedItems with the problem label suffix, the
// layout's second column and solvableForY as its test.
Numbered problemsOf(const Opened &opened, int secondColumn)
{
    return numberedItems(opened.worksheet.split(QLatin1Char('\n')),
                         QLatin1String(LayoutFacts::problemLabelSuffix), secondColumn, solvableForY);
}

// The answer lines of the slope-and-intercepts key: "3)   Slope:   4" starts a problem's block,
// "      X-Intercept:   1" continues it.
struct Exercises
{
    // A later line with the same label overwrites the earlier value; that label is also added to
    // repeated.
    std::map<QString, QString> values; // by label: "Slope", "X-Intercept", "Y-Intercept"
    QStringList repeated;
};

// Walks the key line by line. A line that keyLine() matches opens the block of its number, and a
// number seen before is added to repeatedProblems. blocks[number] then hands back the existing
// block, so both runs of lines merge into it. Lines before the first opening line are skipped
// because current is still null. current stays valid while blocks grows, because std::map
// insertions do not move existing elements.
std::map<int, Exercises> exerciseBlocks(const QString &key, QList<int> &repeatedProblems)
{
    // The value is captured lazily and the trailing whitespace is trimmed. The \s+ after the colon
    // requires at least one space or tab, so "Slope:" at the very end of a line is not an entry.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*(Slope|X-Intercept|Y-Intercept):\\s+(.*?)\\s*$"));
    std::map<int, Exercises> blocks;
    Exercises *current = nullptr;
    for (const QString &text : key.split(QLatin1Char('\n'))) {
        // A line that keyLine() does not match is read whole, as with "      X-Intercept:   1",
        // which gives label X-Intercept and value "1".
        QString rest = text;
        const QRegularExpressionMatch opens = keyLine().match(text);
        if (opens.hasMatch()) {
            const int number = opens.captured(1).toInt();
            if (blocks.count(number))
                repeatedProblems << number;
            current = &blocks[number];
            // Read with its padding: "Slope: " with nothing after it is a value left empty.
            rest = text.mid(opens.capturedStart(2));
        }
        const QRegularExpressionMatch value = entry.match(rest);
        if (!current || !value.hasMatch())
            continue;
        const QString label = value.captured(1);
        if (current->values.count(label))
            current->repeated << label;
        current->values[label] = value.captured(2);
    }
    return blocks;
}

// The answer lines of one problem against the exercises asked and the values of its line.
void compareExercises(ReportBuilder &report, int number, const ActivitySettings &settings,
                      const std::optional<SlopeIntercept> &solved, const Exercises &given)
{
    // Each exercise pairs its label in the key with whether the settings ask for it and the name
    // used in messages.
    const struct
    {
        QString label;
        bool asked;
        QString name;
    } exercises[] = {
        {QStringLiteral("Slope"), settings.findSlope, QStringLiteral("slope")},
        {QStringLiteral("X-Intercept"), settings.findXIntercept, QStringLiteral("x-intercept")},
        {QStringLiteral("Y-Intercept"), settings.findYIntercept, QStringLiteral("y-intercept")},
    };
    const QString none = QStringLiteral("none");
    // Repeated labels are reported before the values are checked; only the last value given for a
    // label is compared.
    for (const QString &label : given.repeated)
        report.fault(number, QStringLiteral("the key gives the %1 more than once.").arg(label));
    // For each exercise: a missing answer is a fault only if the exercise was asked, and an answer
    // given for an unasked exercise is a fault. Values are compared only when the equation was
    // solved, because solveProblem has already reported the other case.
    for (const auto &exercise : exercises) {
        const auto value = given.values.find(exercise.label);
        if (value == given.values.end()) {
            if (exercise.asked)
                report.fault(number, QStringLiteral("the key does not give the %1.").arg(exercise.name));
            continue;
        }
        if (!exercise.asked) {
            report.fault(number,
                         QStringLiteral("the key gives the %1, which was not asked for.").arg(exercise.name));
            continue;
        }
        if (!solved)
            continue;
        // A level line meets the x-axis nowhere (or everywhere): the key says "none".
        std::optional<Fraction> right = solved->slope;
        if (exercise.label == QLatin1String("X-Intercept"))
            right = solved->xIntercept();
        else if (exercise.label == QLatin1String("Y-Intercept"))
            right = solved->intercept;
        // rightText is used only in the message; a missing intercept prints as "none".
        const QString rightText = right ? right->toString() : none;
        const std::optional<Fraction> read = KeyAlgebra::readNumber(value->second);
        // With a right value, the key's text must read as a number equal to it. Without one, the
        // key must say exactly "none". For example, if xIntercept() gives nothing, "none" agrees,
        // while "0" is reported with "the equation gives none".
        const bool agrees = right ? (read && *read == *right) : value->second == none;
        if (!agrees)
            report.fault(number, QStringLiteral("the key gives the %1 %2; the equation gives %3.")
                                     .arg(exercise.name, value->second, rightText));
    }
}

// A worked block of the slope-and-intercepts key starts with its equation; the usual key's
// "3)   Slope:   4" is followed by indented answer lines, which are no steps.
bool workedSlopeBlock(const KeyBlock &block)
{
    // The block must have steps, and its first line must not read as an exercise line.
    return !block.steps.isEmpty() && !FunctionSteps::readExerciseLine(block.firstLine);
}

// Each problem worked step by step, one block each.
AnswerKeyReport checkWorkedFunctions(const Input &input, const Numbered &problems,
                                     const QList<KeyBlock> &blocks, FunctionSteps::Ending ending)
{
    // Only the Exercises ending compares slope and intercept answers. With any other ending every
    // block counts as showing work.
    const bool exercises = ending == FunctionSteps::Ending::Exercises;
    ReportBuilder report;
    // Taking the larger of the expected count and the highest number on the worksheet lets
    // problems missing from either end still be checked and reported.
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    const WorkedKey key(blocks);
    report.checkNumbering(problems, key.firstLines(), count);
    const auto showsWork = [exercises](const KeyBlock &block) {
        return !exercises || workedSlopeBlock(block);
    };
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        // A promise is collected for every problem on the worksheet, even one that could not be
        // solved; solved is then passed as nullopt.
        const std::optional<SlopeIntercept> solved = solveProblem(report, number, problems.find(number));
        if (const QString *text = problems.find(number))
            promised << Promises::function(number, *text, solved, exercises && input.settings.findXIntercept);
        const KeyBlock *block =
            key.withSteps(report, number, QStringLiteral("the key gives no answer."), showsWork);
        // solved is set only when problems.find(number) returned a text, so the dereference below
        // always has a problem.
        if (!block || !solved)
            continue;
        const FunctionSteps::BlockResult worked = FunctionSteps::checkBlock(
            *problems.find(number), block->firstLine, block->steps, *solved, ending);
        report.steps(number, worked.steps, worked.faultySteps, worked.faults);
        // The block's answer lines are wrapped as Exercises, so they go through the same
        // comparison as a key without steps.
        if (exercises)
            compareExercises(report, number, input.settings, solved,
                             Exercises{worked.exercises, worked.repeated});
    }
    // The loop does nothing when count is 0, so an empty worksheet with an empty key gives an
    // empty report without checking promises.
    if (count == 0 && blocks.isEmpty())
        return {};
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

// Whether a label ("Slope:") heads a line of the worksheet below its directions: the exercises
// asked are written under every problem.
bool asksFor(const QString &body, const QString &label)
{
    // MultilineOption makes ^ match at each line start, and the label is escaped so it matches
    // literally after optional indentation. "   Slope:" matches; "Find the Slope:" does not.
    const QRegularExpression line(QStringLiteral("^\\s*") + QRegularExpression::escape(label),
                                  QRegularExpression::MultilineOption);
    return line.match(body).hasMatch();
}

} // namespace

// Starts from the saved settings for this activity type, then sets the three exercise flags from
// the labels in the worksheet body, replacing any saved values. Returns nullopt when there are no
// saved settings, no readable body, or no label at all.
std::optional<ActivitySettings> readSlopeAndIntercepts(const QString &worksheetText,
                                                       const QString &answerKeyText)
{
    std::optional<ActivitySettings> settings =
        savedSettings(worksheetText, answerKeyText, ActivityType::SlopeAndIntercepts);
    if (!settings)
        return std::nullopt;
    const DrawnPictures none;
    // The Input is built with an empty DrawnPictures, only so that worksheetBody can find the
    // body.
    const std::optional<QString> body = worksheetBody(Input{*settings, worksheetText, answerKeyText, none});
    if (!body)
        return std::nullopt;
    settings->findSlope = asksFor(*body, QStringLiteral("Slope:"));
    settings->findXIntercept = asksFor(*body, QStringLiteral("X-Intercept:"));
    settings->findYIntercept = asksFor(*body, QStringLiteral("Y-Intercept:"));
    // Without a label nothing says what the key should give.
    if (!settings->findSlope && !settings->findXIntercept && !settings->findYIntercept)
        return std::nullopt;
    return settings;
}

// Keys that are worked step by step, by setting or because a block shows steps, go to
// checkWorkedFunctions. Otherwise each numbered key line is one answer equation for that problem.
AnswerKeyReport checkSimplifyingFunctions(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;
    const Numbered problems = problemsOf(*opened, LayoutFacts::simplifyingSecondColumn);
    const QStringList keyLines = opened->key.split(QLatin1Char('\n'));
    const QList<KeyBlock> blocks = keyBlocks(keyLines);
    if (input.settings.showSteps || showsSteps(blocks))
        return checkWorkedFunctions(input, problems, blocks, FunctionSteps::Ending::SolvedForY);
    const Numbered answers = byNumber(numberedLines(keyLines));

    ReportBuilder report;
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    // Returns the empty report before any numbering check when there are neither problems nor
    // answers.
    if (count == 0 && answers.texts.empty())
        return {};
    report.checkNumbering(problems, answers, count);
    // The key's left side is compared with this expression, so it must be exactly y.
    const KeyAlgebra::Linear y{0, 1, 0};
    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<SlopeIntercept> solved = solveProblem(report, number, problems.find(number));
        if (const QString *text = problems.find(number))
            promised << Promises::function(number, *text, solved);
        const QString *answer = answers.find(number);
        if (!answer) {
            report.fault(number, QStringLiteral("the key gives no answer."));
            continue;
        }
        // The key must give y alone on the left and no y on the right, as a student writes it.
        const std::optional<KeyAlgebra::LinearEquation> given = KeyAlgebra::readEquation(*answer);
        // Only the form is checked here. "y = 2x + 3" passes, but "2y = 4x + 6" is rejected
        // although it describes the same line, because its left side is 2y.
        if (!given || !(given->left == y) || !given->right.y.isZero()) {
            report.fault(
                number,
                QStringLiteral("the key's answer %1 is not an equation solved for y.").arg(quoted(*answer)));
            continue;
        }
        // The coefficients are compared as exact fractions. For example, the worksheet's "2y - 4x
        // = 6" solves to slope 2 and intercept 3, which agrees with the key "y = 2x + 3". This
        // check is skipped when the worksheet equation could not be solved.
        if (solved && (given->right.x != solved->slope || given->right.constant != solved->intercept))
            report.fault(number, QStringLiteral("the key gives %1, slope %2 and intercept %3; the equation "
                                                "gives slope %4 and intercept %5.")
                                     .arg(quoted(*answer), given->right.x.toString(),
                                          given->right.constant.toString(), solved->slope.toString(),
                                          solved->intercept.toString()));
    }
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

AnswerKeyReport checkSlopeAndIntercepts(const Input &input)
{
    AnswerKeyReport unreadable;
    const std::optional<Opened> opened = open(input, unreadable);
    if (!opened)
        return unreadable;
    const Numbered problems = problemsOf(*opened, LayoutFacts::slopeSecondColumn);
    const QList<KeyBlock> keyed = keyBlocks(opened->key.split(QLatin1Char('\n')));
    // One worked block is enough to send the whole key to the step-by-step check.
    if (input.settings.showSteps || std::any_of(keyed.cbegin(), keyed.cend(), workedSlopeBlock))
        return checkWorkedFunctions(input, problems, keyed, FunctionSteps::Ending::Exercises);
    Numbered answers;
    // exerciseBlocks writes the repeated problem numbers straight into answers. The empty texts
    // only mark which numbers the key gives, for checkNumbering.
    const std::map<int, Exercises> blocks = exerciseBlocks(opened->key, answers.repeated);
    for (const auto &[number, exercises] : blocks)
        answers.texts[number] = QString();

    ReportBuilder report;
    const int count = std::max(expectedProblems(input.settings), problems.highest());
    // With no problems and no answer blocks there is nothing to report.
    if (count == 0 && blocks.empty())
        return {};
    report.checkNumbering(problems, answers, count);

    QList<Promises::Problem> promised;
    for (int number = 1; number <= count; ++number) {
        const std::optional<SlopeIntercept> solved = solveProblem(report, number, problems.find(number));
        if (const QString *text = problems.find(number))
            promised << Promises::function(number, *text, solved, input.settings.findXIntercept);
        const auto block = blocks.find(number);
        if (block == blocks.end()) {
            report.fault(number, QStringLiteral("the key gives no answer."));
            continue;
        }
        // Each found block is compared even when solved is nullopt; compareExercises then reports
        // only missing, unasked or repeated answers.
        compareExercises(report, number, input.settings, solved, block->second);
    }
    Promises::check(report, input.settings.difficulty, promised);
    return report.finish(count);
}

// Linear functions whose keys are text: each equation solved for y. The exercises asked of
// slopes and intercepts are the labels under the problems.
CheckerRows functionCheckers()
{
    // Pairs each activity with its checker and its settings reader. Simplifying reads its settings
    // by its directions, while slope-and-intercepts reads them from the worksheet's labels.
    return {
        {ActivityType::SimplifyingFunctions,
         {checkSimplifyingFunctions, byDirections(ActivityType::SimplifyingFunctions)}},
        {ActivityType::SlopeAndIntercepts, {checkSlopeAndIntercepts, readSlopeAndIntercepts}},
    };
}

} // namespace AnswerKeyCheck
