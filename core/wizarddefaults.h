#pragma once

#include "activitytype.h"

#include <QString>

// What the shared wizard pages propose when they open, as the text their boxes show. The
// command line uses the same values for options that are left out, so a worksheet made with
// no options matches one made by pressing Next on every page.
namespace WizardDefaults {

// ChooseMinMax: the minimum box (hidden for the equation activities, whose minimum stays 2).
QString minimum();
// ChooseMinMax: the maximum box; 10 for graphing linear functions, 25 otherwise.
QString maximum(ActivityCode code);
// ChooseHowMany: about as many problems as fit on one printed page; empty for activities
// without that page.
QString count(ActivityCode code);
// ChoosePatLen.
QString valuesPerItem();

// GetGraphSize: squares of 60 twips (the slider runs from 10 to 150), no numbers on the graphs.
constexpr int graphSquareSize = 60;
constexpr int smallestGraphSquare = 10;
constexpr int largestGraphSquare = 150;
constexpr bool showNumberLabels = false;

// GetBlanks: Name and Date ticked, Class and Period not.
constexpr bool blankName = true;
constexpr bool blankDate = true;
constexpr bool blankClass = false;
constexpr bool blankPeriod = false;

} // namespace WizardDefaults
