#pragma once

#include "activitysettings.h"

#include <QString>
#include <optional>

class Prompts;

// What the shared wizard pages do when the teacher goes forward: store the entries, run the
// checks in order, show the message of the first that fails. The pages and the command line
// both go through these, so both refuse the same values with the same words.
//
// Each returns true when the wizard may go on to the next page.
namespace WizardChecks {

// ChooseMinMax: the longest leading decimal number of the text; empty reads as 0, text with
// no leading number cannot be read.
std::optional<double> readLeadingNumber(const QString &text);
// ChooseHowMany, ChoosePatLen: the whole text as an unsigned decimal number, fraction dropped.
std::optional<int> readWholeNumber(const QString &text);

bool minMaxForward(ActivitySettings &settings, Prompts &prompts, double minimum, double maximum);
bool patLenForward(ActivitySettings &settings, Prompts &prompts, const QString &text);
// ChooseSkill: distributive problems need the other two operations as well, so ticking
// Distributive Operations ticks the other two.
ActivitySettings::Skills withImpliedSkills(ActivitySettings::Skills ticked);
// The skills as ticked, with what they imply.
bool skillForward(ActivitySettings &settings, Prompts &prompts, const ActivitySettings::Skills &ticked);
bool howManyForward(ActivitySettings &settings, Prompts &prompts, const QString &text);
bool headingForward(ActivitySettings &settings, const QString &text);
void blanksForward(ActivitySettings &settings, bool name, bool date, bool classBlank, bool period);
// ChooseSlopes: the exercises of the slope-and-intercepts worksheet; at least one.
bool slopesForward(ActivitySettings &settings, Prompts &prompts, bool slope, bool xIntercept,
                   bool yIntercept);
// ChooseDifficulty: stores the options as chosen, then asks the activity whether its problems
// can keep them. Refused with the activity's message (naming, for a cap too small, the smallest
// that works) where they cannot; where the sheet still cannot promise something, that is said
// and the wizard goes on.
bool difficultyForward(ActivitySettings &settings, Prompts &prompts, const Difficulty &chosen);
// A preset's options, leaving out what the activity or its skills cannot keep.
Difficulty presetFor(const ActivitySettings &settings, Difficulty::Preset preset);

// GetGraphSize, for the worksheets with graphs: the slider's square size, in twips, and whether
// the graphs carry numbers.
void graphSizeForward(ActivitySettings &settings, int squareSize, bool showNumberLabels);
// GetFunctionTable: the bar's number of table rows and whether the tables give the X values.
void functionTableForward(ActivitySettings &settings, int rows, bool provideXValues);

// ChoosePicGraph: the chosen picture files, in list order. None chosen is refused; otherwise
// the number-labels question decides showNumberLabels.
bool picturesForward(ActivitySettings &settings, Prompts &prompts, const QStringList &chosenFiles);

// GetGraphSize for printed graph material: the copies question. The answer is read as a
// number and rounded down; it must fit copyCount. False (with the message) when it does not.
std::optional<qint16> readCopyCount(const QString &answer);
bool copiesForward(ActivitySettings &settings, Prompts &prompts);

// The statistics menu checks before it stores.
bool statisticsMenuForward(ActivitySettings &settings, Prompts &prompts, bool mean, bool median, bool mode,
                           bool range);

// The messages, for tests and for pages that show them on their own (focus-leave rules).
namespace Text {
inline const char *const minimumRange = "You must choose a minimum value between 2 and 999";
inline const char *const equationMax = "Please choose a number greater than 9 as your max.";
inline const char *const widerRange = "Please choose a wider range of values for creating this worksheet.";
inline const char *const graphMaxQuestion = "Note: Choosing a max value over 10 will make some functions "
                                            "difficult to graph on the size graph provided on "
                                            "the worksheet. Do you still wish to continue?";
inline const char *const maxBelowMin = "The maximum value must be higher or equal to the minimum.";
inline const char *const invalidEntry = "Invalid entry...";
inline const char *const valuesPerItemRange = "Please choose a number between 2 and 25";
inline const char *const onlyMultiplyQuestion = "Choosing ONLY multipication will make the X-Intercept and "
                                                "Y-Intercept values always equal zero. Do you wish "
                                                "to continue?";
inline const char *const distributiveNotice =
    "Because you have chosen such high values for a distributive operations worksheet, some of the numbers "
    "in the "
    "problems may be too large for the default format of the worksheet. If you choose to continue with these "
    "settings, you may notice some formatting problems...";
inline const char *const noSkill = "Please choose at least one skill...";
inline const char *const bothSidesQuestion =
    "Do you want to have variables on both sides of the equation? (More challenging)";
inline const char *const countNotANumber = "Please type the number of questions as a whole number.";
inline const char *const graphCountNotANumber = "Please type the number of graphs as a whole number.";
inline const char *const noExercise = "You must choose at least one before continuing!";
inline const char *const noStatistic =
    "You must check at least one of the statistic types before continuing...";
inline const char *const noPicture = "You must choose at least one picture graph to continue...";
inline const char *const labelsQuestion = "Print number labels on the graphing sheets?";
inline const char *const labelsTitle = "Number labels?";
inline const char *const pagesQuestion = "Print how many pages of graph paper?";
inline const char *const worksheetsQuestion = "Print how many worksheets?";
inline const char *const copiesTitle = "Number of copies";
inline const char *const invalidCopies = "Error: Please enter a valid number of copies to print.";
} // namespace Text

} // namespace WizardChecks
