#pragma once

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QString>
#include <algorithm>

// Whether the rows of an equation worksheet stand side by side on the page a document is laid
// out on, or re-flow to fewer items a row.
namespace RowFit {

// A page narrower than a worksheet's on either paper (a large-print copy is laid out on one).
// Only such a page re-flows rows: on a worksheet's own page a row keeps the layout it has always
// had, even where equations with very high values overrun it (the wizard warns of those).
inline bool narrowerThanWorksheet(const QPageLayout &page)
{
    using PrintedPage::Paper;
    const double narrowest = std::min(PrintedPage::textWidthTwips(PrintedPage::worksheetPage(Paper::A4)),
                                      PrintedPage::textWidthTwips(PrintedPage::worksheetPage(Paper::Letter)));
    // Within a twip: widths computed from points and millimetres need not agree to the last bit.
    return PrintedPage::textWidthTwips(page) < narrowest - 1;
}

// How wide `text` is in `attributes`, without the spaces it ends in: those hang past the margin
// instead of wrapping the line.
inline double shownWidthTwips(const QString &text, const CharAttributes &attributes)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return PrintedPage::textWidthTwips(text.left(end), attributes);
}

// Whether `text` set in `attributes` stands on one line of `page`.
inline bool fits(const QPageLayout &page, const QString &text, const CharAttributes &attributes)
{
    return shownWidthTwips(text, attributes) <= PrintedPage::textWidthTwips(page);
}

// The longest run of `c` up to `wanted` that stands on one line of `page` beside `usedTwips` of
// other content; at least one.
inline int repeatsThatFit(const QPageLayout &page, QChar c, int wanted, const CharAttributes &attributes,
                          double usedTwips = 0)
{
    const double each = PrintedPage::textWidthTwips(QString(c), attributes);
    if (each <= 0)
        return wanted;
    const double room = PrintedPage::textWidthTwips(page) - usedTwips;
    return std::clamp(int(room / each), 1, std::max(1, wanted));
}

} // namespace RowFit
