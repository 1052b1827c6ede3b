#pragma once

#include <QImage>
#include <QList>
#include <QSize>

// The empty X/Y table of the function-tables worksheet, 1590 twips wide: "X" and "Y" headings,
// a thick rule under them and between the columns, one thin line under each row and, when
// X values are provided, those values in blue in the X column.
namespace FunctionTablePicture {

constexpr int widthTwips = 1590;
constexpr int maxRows = 7;

// The y of row line i (0-based), in twips from the top.
constexpr int rowLineTwips(int row)
{
    return 720 + 360 * row;
}
// The last row line in use plus 50: 1130 twips for 2 rows, 2930 for 7.
constexpr int heightTwips(int rows)
{
    return rowLineTwips(rows - 1) + 50;
}
inline QSize displaySizeTwips(int rows)
{
    return {widthTwips, heightTwips(rows)};
}

// What a drawn table shows: its rows and the X values written into them, top to bottom
// (none when they are left for the student).
struct Contents
{
    int rows = 0;
    QList<int> xValues;
};

// rows is clamped to 1..7; xValues are the X column, top to bottom (ignored when
// provideXValues is false; missing entries stay empty). `drawn`, when given, receives what
// the picture shows.
QImage draw(int rows, bool provideXValues, const QList<int> &xValues, int scale = 1,
            Contents *drawn = nullptr);

} // namespace FunctionTablePicture
