#pragma once

#include <QString>
#include <algorithm>

// Worksheets line their problems up in columns of plain spaces.
namespace TextPadding {

// Spaces that fill `item` up to `width` characters; none for an item that is that long already,
// so a long item pushes what follows it to the right instead of being cut.
inline QString spacesAfter(const QString &item, int width)
{
    return QString(std::max(0, width - int(item.size())), QLatin1Char(' '));
}

} // namespace TextPadding
