#pragma once

#include "generation.h"
#include "punchlineletters.h"
#include "worksheetsize.h"

#include <QHash>
#include <QPageLayout>
#include <QString>
#include <QStringList>

// The coded riddle worksheet: the riddle, one equation per distinct letter of the punchline
// with that letter in place of x, and the punchline as blanks with the letters' numbers under
// them.
GenerationResult generateRiddleWorksheet(GenerationContext &context);

namespace RiddleWorksheet {

using PunchlineLetters::codedLetter;

// The distinct coded letters of a punchline, lower case, in order of first appearance.
QString distinctLetters(const QString &punchline);

// Line breaks, tabs and other control characters count as spaces: the grid has one character
// per cell.
QString normalizedPunchline(const QString &punchline);

// The rows of the punchline grid as written to the worksheet, without line feeds: blocks of
// five rows (blanks, numbers, three empty rows). numbers maps each coded letter to its number.
//
// A block holds about one line of the punchline: after a space, a word of more than ten
// characters or a column past 70 starts the next block, and so does a word that would carry
// the row past column 88, where a printed row would wrap. A word too long for one row
// continues in the next block rather than being cut off, and there is no limit on the number
// of blocks.
//
// On a narrower page (`width`) a block ends as much sooner, and rows are padded only to its width.
struct GridWidth
{
    // The last column a blank may reach. The grid is written in 8-point Courier New, 4.8 points
    // a character: the 6-inch line of a word processor's default page (Letter, 1.25-inch
    // margins, as an RTF file without margins of its own opens) holds 90 of them. Past that, a
    // printed row wraps and its numbers no longer stand under their blanks.
    int printable = 88;
    // Empty cells from this column on are left off the end of a row, so rows carry no long run
    // of trailing spaces.
    int padded = 120;
};
QStringList punchlineGrid(const QString &punchline, const QHash<QChar, qint64> &numbers,
                          GridWidth width = {});
// The grid is written in Courier New of this size.
constexpr double gridFontSize = 8;
// The width of the grid on a page: the usual one on a worksheet's own page.
GridWidth gridWidth(const QPageLayout &page);

// What a riddle adds to the worksheet and to its answer key, at most: the grid is laid out
// without being built, so a riddle far too long for a worksheet costs no memory to measure.
struct Size
{
    WorksheetSize quiz;
    WorksheetSize answer;
};
Size worksheetSize(const QString &riddle, const QString &punchline);

} // namespace RiddleWorksheet
