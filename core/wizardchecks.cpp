/*
 * Checks the wizard's steps: each *Forward function copies what the teacher entered into
 * ActivitySettings, tests it against the rules that activityInfo gives for the chosen activity,
 * reports any problem through Prompts, and returns whether the wizard may go on. Most steps store
 * the values before testing them, so a refused step still leaves them in settings;
 * statisticsMenuForward tests first. Some steps read values that earlier steps stored, such as the
 * intercept choices and maxValue that skillForward uses. readLeadingNumber, readWholeNumber and
 * readCopyCount turn typed text into numbers, each with its own rules.
 */
#include "wizardchecks.h"

#include "prompts.h"

#include <cmath>

namespace WizardChecks {

namespace {
// Returns the UTF-8 text as it is; no translation is looked up.
QString tr(const char *text)
{
    return QString::fromUtf8(text);
}
} // namespace

std::optional<double> readLeadingNumber(const QString &text)
{
    // An empty field reads as zero, not as a refusal.
    if (text.isEmpty())
        return 0.0;
    int end = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    // Takes the longest prefix of ASCII digits with at most one point: "12.5cm" gives 12.5,
    // "3.4.5" stops at the second point and gives 3.4, and a prefix with no digit, like "." or
    // "abc", gives nothing.
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    return QStringView(text).left(end).toDouble();
}

std::optional<int> readWholeNumber(const QString &text)
{
    int points = 0;
    int digits = 0;
    // Only ASCII digits and at most one point are allowed, so signs, spaces and exponents are
    // refused; the value is rounded down, "7.9" giving 7.
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    const double value = text.toDouble();
    // The cap of 32767 keeps every accepted value within qint16, where patLenForward stores it.
    if (!std::isfinite(value) || value > 32767)
        return std::nullopt;
    return static_cast<int>(std::floor(value));
}

bool minMaxForward(ActivitySettings &settings, Prompts &prompts, double minimum, double maximum)
{
    settings.minValue = minimum;
    settings.maxValue = maximum;
    const ActivityInfo &activity = activityInfo(settings.activityType);
    const bool equations = activity.family == ActivityFamily::Equations;

    // The checks run in this order, and only the first failure's message is shown; outside
    // equations a minimum of 2 with a maximum of 9 spans 7 and is refused, while a maximum of 10
    // passes.
    if (settings.minValue < 2) {
        prompts.message(tr(Text::minimumRange));
        return false;
    }
    if (activity.leastMaximum > 0 && settings.maxValue < activity.leastMaximum) {
        prompts.message(tr(activity.leastMaximumMessage));
        return false;
    }
    if (equations && settings.maxValue < 10) {
        prompts.message(tr(Text::equationMax));
        return false;
    }
    if (!equations && settings.maxValue - settings.minValue < 8) {
        prompts.message(tr(Text::widerRange));
        return false;
    }
    // Past the comfortable maximum the teacher decides: yes goes on, no stays on this step.
    if (activity.comfortableMaximum > 0 && settings.maxValue > activity.comfortableMaximum)
        return prompts.askYesNo(tr(Text::graphMaxQuestion));
    return true;
}

bool patLenForward(ActivitySettings &settings, Prompts &prompts, const QString &text)
{
    const std::optional<int> value = readWholeNumber(text);
    if (!value) {
        prompts.message(tr(Text::valuesPerItemRange));
        return false;
    }
    // The narrowing loses nothing because readWholeNumber caps at 32767; the range 2 to 25 is then
    // tested on the stored value.
    settings.valuesPerItem = static_cast<qint16>(*value);
    if (settings.valuesPerItem < 2 || settings.valuesPerItem > 25) {
        prompts.message(tr(Text::valuesPerItemRange));
        return false;
    }
    return true;
}

ActivitySettings::Skills withImpliedSkills(ActivitySettings::Skills ticked)
{
    // Distributive brings both add/subtract and multiply/divide with it.
    if (ticked.distributive)
        ticked.addSubtract = ticked.multiplyDivide = true;
    return ticked;
}

bool skillForward(ActivitySettings &settings, Prompts &prompts, const ActivitySettings::Skills &asTicked)
{
    const ActivitySettings::Skills ticked = withImpliedSkills(asTicked);
    settings.skills.clear();
    settings.skills = ticked;
    const ActivityInfo &activity = activityInfo(settings.activityType);

    // Reads the intercept choices already in settings; multiplication without addition needs the
    // teacher's confirmation, and declining stops before any other check.
    if (activity.hasInterceptExercises && (settings.findXIntercept || settings.findYIntercept) &&
        ticked.multiplyDivide && !ticked.addSubtract) {
        if (!prompts.askYesNo(tr(Text::onlyMultiplyQuestion), QStringLiteral("Notice:")))
            return false;
    }
    // Only a notice: the step still goes on.
    if (settings.skills.distributive && settings.maxValue > 100)
        prompts.message(tr(Text::distributiveNotice));
    if (!ticked.any()) {
        prompts.message(tr(Text::noSkill), QStringLiteral("Hey!"));
        return false;
    }
    // For equation activities the answer only sets variablesBothSides; either answer lets the step
    // go on.
    if (activity.family == ActivityFamily::Equations)
        settings.variablesBothSides = prompts.askYesNo(tr(Text::bothSidesQuestion));
    return true;
}

bool howManyForward(ActivitySettings &settings, Prompts &prompts, const QString &text)
{
    const ActivityInfo &activity = activityInfo(settings.activityType);
    const std::optional<int> value = readWholeNumber(text);
    if (!value) {
        prompts.message(
            tr(activity.countUnit == CountUnit::Graphs ? Text::graphCountNotANumber : Text::countNotANumber));
        return false;
    }
    settings.problemCount = *value;
    // A countLimit of 0 or less sets no upper limit.
    if (activity.countLimit > 0 && settings.problemCount > activity.countLimit) {
        prompts.message(tr(activity.countLimitMessage));
        return false;
    }
    return true;
}

bool headingForward(ActivitySettings &settings, const QString &text)
{
    settings.heading = text;
    return true;
}

void blanksForward(ActivitySettings &settings, bool name, bool date, bool classBlank, bool period)
{
    settings.blankName = name;
    settings.blankDate = date;
    settings.blankClass = classBlank;
    settings.blankPeriod = period;
}

bool slopesForward(ActivitySettings &settings, Prompts &prompts, bool slope, bool xIntercept, bool yIntercept)
{
    settings.findSlope = false;
    settings.findXIntercept = false;
    settings.findYIntercept = false;
    settings.findSlope = slope;
    settings.findXIntercept = xIntercept;
    settings.findYIntercept = yIntercept;
    if (!slope && !xIntercept && !yIntercept) {
        prompts.message(tr(Text::noExercise));
        return false;
    }
    return true;
}

bool difficultyForward(ActivitySettings &settings, Prompts &prompts, const Difficulty &chosen)
{
    const DifficultyRules &rules = activityInfo(settings.activityType).difficulty;
    settings.difficulty = chosen;
    // When the activity's rules give no wrongChoices, the choice is always AtRandom, whatever was
    // picked.
    if (!rules.wrongChoices)
        settings.difficulty.wrongChoices = Difficulty::WrongChoices::AtRandom;
    // Both rules are optional; non-empty text from refusal stops the step, while text from caveat
    // is only shown.
    if (rules.refusal) {
        if (const QString why = rules.refusal(settings); !why.isEmpty()) {
            prompts.message(why);
            return false;
        }
    }
    if (rules.caveat) {
        if (const QString note = rules.caveat(settings); !note.isEmpty())
            prompts.message(note);
    }
    return true;
}

Difficulty presetFor(const ActivitySettings &settings, Difficulty::Preset preset)
{
    const DifficultyRules &rules = activityInfo(settings.activityType).difficulty;
    Difficulty options = Difficulty::preset(preset);
    if (!rules.wrongChoices)
        options.wrongChoices = Difficulty::WrongChoices::AtRandom;
    // A preset's noUnitCoefficients is dropped when avoidsUnits says the current settings cannot
    // avoid unit coefficients.
    if (options.noUnitCoefficients && rules.avoidsUnits && !rules.avoidsUnits(settings))
        options.noUnitCoefficients = false;
    return options;
}

void graphSizeForward(ActivitySettings &settings, int squareSize, bool showNumberLabels)
{
    settings.showNumberLabels = showNumberLabels;
    settings.graphSquareSize = qint16(squareSize);
}

bool picturesForward(ActivitySettings &settings, Prompts &prompts, const QStringList &chosenFiles)
{
    settings.selectedPictures = chosenFiles;
    // The problem count is the number of chosen pictures, and it is set even when none is chosen.
    settings.problemCount = int(chosenFiles.size());
    if (chosenFiles.isEmpty()) {
        prompts.message(QString::fromUtf8(Text::noPicture));
        return false;
    }
    settings.showNumberLabels =
        prompts.askYesNo(QString::fromUtf8(Text::labelsQuestion), QString::fromUtf8(Text::labelsTitle));
    return true;
}

std::optional<qint16> readCopyCount(const QString &answer)
{
    bool ok = false;
    const double value = answer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double whole = std::floor(value);
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return qint16(whole);
}

bool copiesForward(ActivitySettings &settings, Prompts &prompts)
{
    const bool pages = activityInfo(settings.activityType).copies == CopyUnit::Pages;
    const std::optional<QString> answer =
        prompts.getText(QString::fromUtf8(pages ? Text::pagesQuestion : Text::worksheetsQuestion),
                        QString::fromUtf8(Text::copiesTitle), QStringLiteral("1"));
    // No answer from getText is treated like unreadable text.
    const std::optional<qint16> copies = answer ? readCopyCount(*answer) : std::nullopt;
    if (!copies) {
        prompts.message(QString::fromUtf8(Text::invalidCopies));
        return false;
    }
    settings.copyCount = *copies;
    return true;
}

void functionTableForward(ActivitySettings &settings, int rows, bool provideXValues)
{
    settings.tableRows = qint16(rows);
    settings.provideXValues = provideXValues;
}

bool statisticsMenuForward(ActivitySettings &settings, Prompts &prompts, bool mean, bool median, bool mode,
                           bool range)
{
    // Nothing is stored until at least one statistic is ticked; an accepted choice also switches
    // the activity to Statistics.
    if (!mean && !median && !mode && !range) {
        prompts.message(tr(Text::noStatistic));
        return false;
    }
    settings.activityType = ActivityType::Statistics;
    settings.statMean = mean;
    settings.statMedian = median;
    settings.statMode = mode;
    settings.statRange = range;
    return true;
}

} // namespace WizardChecks
