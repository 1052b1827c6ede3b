/*
 * Measures worksheet content in paragraphs, characters and picture pixels, the same three measures
 * the RTF reader limits, and checks a measure against the room available. capacity copies the
 * reader's limits, and roomForContent takes a fixed allowance for the top of a sheet off them. of
 * counts a document already written, fragment by fragment, and ofText counts plain text before it
 * is appended. Measures add with + and +=, and excess reports the first measure that does not fit.
 */
#include "worksheetsize.h"

#include "worksheetdocument.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace {

// Fixed US English grouping, so 20000 reads "20,000" whatever the user's locale is.
QString count(qint64 value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

// Kept for the top of a sheet when one file's content is measured alone: a heading and its
// blanks, the directions, the answer key's title take a handful of paragraphs.
constexpr qint64 topParagraphs = 100;
constexpr qint64 topCharacters = 20'000;

} // namespace

WorksheetSize WorksheetSize::capacity(const RtfReadLimits &limits)
{
    return {limits.maxParagraphs, limits.maxCharacters, limits.maxTotalPicturePixels};
}

WorksheetSize WorksheetSize::roomForContent(const RtfReadLimits &limits)
{
    WorksheetSize room = capacity(limits);
    // Clamped at 0, so limits smaller than the allowance leave no room rather than a negative one.
    room.paragraphs = std::max<qint64>(0, room.paragraphs - topParagraphs);
    room.characters = std::max<qint64>(0, room.characters - topCharacters);
    return room;
}

WorksheetSize WorksheetSize::of(const WorksheetDocument &document)
{
    WorksheetSize size;
    const QTextDocument *text = document.textDocument();
    size.paragraphs = text->blockCount();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // Picture fragments count toward pixels only, so characters holds text alone.
            if (fragment.charFormat().isImageFormat()) {
                const QImage picture = text->resource(QTextDocument::ImageResource,
                                                      QUrl(fragment.charFormat().toImageFormat().name()))
                                           .value<QImage>();
                // A picture fragment of length n is n adjacent uses of one picture, so its pixels
                // count n times; the width is widened to qint64 before the multiplication.
                size.picturePixels += qint64(picture.width()) * picture.height() * fragment.length();
                continue;
            }
            size.characters += fragment.length();
        }
    }
    return size;
}

WorksheetSize WorksheetSize::ofText(const QString &text)
{
    // The characters a text cursor takes for the start of a new block.
    const qint64 breaks = std::count_if(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
               c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    });
    // Breaks become paragraphs and every other character counts as text: "ab\ncd" gives 1
    // paragraph and 4 characters, since the text joins a paragraph already counted.
    return {breaks, text.size() - breaks, 0};
}

WorksheetSize &WorksheetSize::operator+=(const WorksheetSize &other)
{
    paragraphs += other.paragraphs;
    characters += other.characters;
    picturePixels += other.picturePixels;
    return *this;
}

QString WorksheetSize::excess(const WorksheetSize &room, const WorksheetSize &shown) const
{
    // Only the first measure that overflows is reported, in the order paragraphs, characters,
    // pixels.
    if (paragraphs > room.paragraphs)
        return QStringLiteral("a worksheet has room for %1 paragraphs").arg(count(shown.paragraphs));
    if (characters > room.characters)
        return QStringLiteral("a worksheet has room for %1 characters of text").arg(count(shown.characters));
    if (picturePixels > room.picturePixels)
        return QStringLiteral("a worksheet has room for %1 pixels of pictures")
            .arg(count(shown.picturePixels));
    return QString();
}
