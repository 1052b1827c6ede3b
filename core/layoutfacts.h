#pragma once

// Layout facts that a worksheet's writer and the answer-key checker both rely on: the writer lays
// the text out by them and the checker finds the problems by them, so each is stated once here.
// Constants only: the checker must not depend on the libraries that write the worksheets.

namespace LayoutFacts {

// Where the second problem of a row starts (its column from the start of the line), when the
// first problem is shorter: the first is padded to it.
constexpr int practiceSecondColumn = 40;
constexpr int riddleSecondColumn = 40;
constexpr int simplifyingSecondColumn = 40;
constexpr int slopeSecondColumn = 50;
// The function tables' equations each take this many characters with their padding, so each
// starts over its own table.
constexpr int functionTableColumn = 46;
// Graphing linear functions: the second equation of a pair starts this many characters after the
// first, which a longer equation overruns.
constexpr int linearGraphsSecondColumn = 30;

// What follows a problem's number: "7) 3x + 4 = 10", the riddle's "7)  3X = 9", the function
// tables' "7)   y = 2x".
inline constexpr char problemLabelSuffix[] = ") ";
inline constexpr char riddleLabelSuffix[] = ")  ";
inline constexpr char functionTableLabelSuffix[] = ")   ";

// The stand-ins a picture is read as in the documents' text.
inline constexpr char graphStandIn[] = "[graph]";
inline constexpr char tableStandIn[] = "[table]";

} // namespace LayoutFacts
