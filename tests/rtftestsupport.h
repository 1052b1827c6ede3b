#pragma once

// Helpers shared by the RTF tests: sample pictures and a position-by-position comparison of two
// documents that names the first difference.

#include "worksheetdocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

namespace RtfTestSupport {

// A small picture with a gradient, an opaque and a transparent area, so that lost alpha, swapped
// channels or a shifted row all show.
inline QImage samplePicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = (x + y) % 7 == 0 ? 0 : 255;
            image.setPixel(
                x, y,
                qRgba((x * 13 + seed) & 0xFF, (y * 29 + seed * 3) & 0xFF, (x * y + seed) & 0xFF, alpha));
        }
    }
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray pngHex(const QImage &image)
{
    return encoded(image, "png").toHex();
}

// Straight alpha, so a transparent pixel compares equal whatever colour it carried.
inline QImage comparable(const QImage &image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < converted.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(converted.scanLine(y));
        for (int x = 0; x < converted.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = 0;
        }
    }
    return converted;
}

inline QString describe(const CharAttributes &a)
{
    return QStringLiteral("%1 %2pt%3%4%5 %6")
        .arg(a.fontName)
        .arg(a.fontSize)
        .arg(a.bold ? QStringLiteral(" bold") : QString())
        .arg(a.italic ? QStringLiteral(" italic") : QString())
        .arg(a.underline ? QStringLiteral(" underline") : QString())
        .arg(a.color.name());
}

// Empty when equal; otherwise the first position where they differ and how.
inline QString firstDifference(const WorksheetDocument &expected, const WorksheetDocument &actual)
{
    if (expected.text() != actual.text())
        return QStringLiteral("text differs:\n  expected %1\n  actual   %2")
            .arg(expected.text(), actual.text());
    if (expected.length() != actual.length())
        return QStringLiteral("length %1 != %2").arg(expected.length()).arg(actual.length());
    for (int position = 0; position < expected.length(); ++position) {
        const CharAttributes a = expected.attributesAt(position);
        const CharAttributes b = actual.attributesAt(position);
        if (a != b)
            return QStringLiteral("attributes at %1: %2 != %3").arg(position).arg(describe(a), describe(b));
        if (expected.alignmentAt(position) != actual.alignmentAt(position))
            return QStringLiteral("alignment at %1").arg(position);
        if (expected.isPictureAt(position) != actual.isPictureAt(position))
            return QStringLiteral("picture presence at %1").arg(position);
        if (expected.isPictureAt(position) &&
            comparable(expected.pictureAt(position)) != comparable(actual.pictureAt(position)))
            return QStringLiteral("picture pixels at %1").arg(position);
    }
    return QString();
}

// Number of picture positions in a document.
inline int pictureCount(const WorksheetDocument &document)
{
    int count = 0;
    for (int position = 0; position < document.length(); ++position)
        count += document.isPictureAt(position) ? 1 : 0;
    return count;
}

} // namespace RtfTestSupport
