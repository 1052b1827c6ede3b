#pragma once

#include "activitytype.h"

#include <QString>

// What the shared wizard pages propose when they open, as the text their boxes show, and how
// much their boxes take. The command line uses the same values for options that are left out,
// so a worksheet made with no options matches one made by pressing Next on every page.
namespace WizardDefaults {

// ChooseMinMax: the minimum box (hidden for the equation activities, whose minimum stays 2).
QString minimum();
// ChooseMinMax: the maximum box, as the activity's catalogue row proposes.
QString maximum(ActivityCode code);
// ChooseHowMany: about as many problems as fit on one printed page; empty for activities
// without that page.
QString count(ActivityCode code);
// ChoosePatLen.
QString valuesPerItem();

// How many characters the teacher can type into each number box.
constexpr int minimumLength = 5;
constexpr int maximumLength = 3;
constexpr int countLength = 3;
constexpr int valuesPerItemLength = 3;

// GetGraphSize: squares of 60 twips (the slider runs from 10 to 150), no numbers on the graphs.
// Graphs of activities that do not ask for a size are drawn with the proposed squares.
constexpr int graphSquareSize = 60;
constexpr int smallestGraphSquare = 10;
constexpr int largestGraphSquare = 150;
constexpr bool showNumberLabels = false;

// GetFunctionTable: tables of 5 rows (the bar runs from 2 to 7) with the X values given. The
// worksheet and its answer key take any other number of rows as the nearest of these bounds.
constexpr int tableRows = 5;
constexpr int fewestTableRows = 2;
constexpr int mostTableRows = 7;
constexpr bool provideXValues = true;

// GetBlanks: Name and Date ticked, Class and Period not.
constexpr bool blankName = true;
constexpr bool blankDate = true;
constexpr bool blankClass = false;
constexpr bool blankPeriod = false;

} // namespace WizardDefaults
