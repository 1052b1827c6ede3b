/*
 * Draws the empty X/Y function table on a TwipCanvas sized by displaySizeTwips: headings, a thick
 * rule under them and between the columns, one thin line per row, and optionally the X values in
 * blue. When asked, it reports through `drawn` the row count and the values actually written.
 */
#include "functiontabledrawing.h"

#include "twipcanvas.h"

#include <QFont>
#include <algorithm>

namespace FunctionTablePicture {

QImage draw(int rows, bool provideXValues, const QList<int> &xValues, int scale, Contents *drawn)
{
    // Clamping keeps the canvas height and rowLineTwips(rows - 1) in range, even for zero or
    // negative requests.
    rows = std::clamp(rows, 1, maxRows);
    Contents shown{rows, {}};
    const int lastLine = rowLineTwips(rows - 1);
    TwipCanvas canvas(displaySizeTwips(rows), scale);
    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);

    const QFont heading = TwipCanvas::font(QStringLiteral("Times New Roman"), 20.25, true);
    canvas.text(90, 0, QStringLiteral("X"), heading, black, QSize(465, 375));
    canvas.text(945, 0, QStringLiteral("Y"), heading, black, QSize(465, 375));
    canvas.horizontalLine(405, 0, widthTwips, 2, black);
    // From above the top edge, so it meets the edge without a gap.
    canvas.verticalLine(810, -45, lastLine, 2, black);
    for (int i = 0; i < rows; ++i)
        canvas.horizontalLine(rowLineTwips(i), 0, widthTwips, 1, black);

    if (provideXValues) {
        const QFont value = TwipCanvas::font(QStringLiteral("Times New Roman"), 14.25, true);
        // Only as many values as both rows and list hold are written, so 3 rows with 5 values
        // draws 3. The values written are copied into `shown` in order.
        for (int i = 0; i < std::min<int>(rows, int(xValues.size())); ++i) {
            // Value i is placed at 450 + 360i, the band just above row line i (720 + 360i), so
            // each value sits in its own row.
            canvas.text(105, 450 + 360 * i, QString::number(xValues.at(i)), value, blue, QSize(465, 285));
            shown.xValues.append(xValues.at(i));
        }
    }
    if (drawn)
        *drawn = shown;
    return canvas.image();
}

} // namespace FunctionTablePicture
