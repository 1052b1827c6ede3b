/*
 * Paints white RGB pictures whose coordinates are twips and turns each twip position into a whole
 * device pixel before drawing. The constructor makes the picture at once. takeImage hands it away,
 * and ensureImage, called by clear and by each drawing method, makes a fresh white one when it is
 * next needed. Straight lines and dots go through fillPixels, which fills whole pixels found by
 * pixelOf, so their edges are never blurred. Circles and text go through a QPainter that begin()
 * sets to map twips to pixels with antialiasing off, and font() sizes fonts in twips to match that
 * transform.
 */
#include "twipcanvas.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <utility>
#include <cmath>

// A scale below 1 becomes 1, so the pixel size and the twips-per-device-pixel divisor used later
// are never zero or negative.
TwipCanvas::TwipCanvas(QSize sizeTwips, int scale) : m_sizeTwips(sizeTwips), m_scale(std::max(1, scale))
{
    ensureImage();
}

void TwipCanvas::ensureImage()
{
    if (!m_image.isNull())
        return;
    // Each side is at least one pixel, so even a zero twip size gives a picture that is not null.
    // For example, 3000 x 1500 twips at scale 4 gives 800 x 400 pixels.
    m_image = QImage(std::max(1, pixelOf(m_sizeTwips.width())), std::max(1, pixelOf(m_sizeTwips.height())),
                     QImage::Format_RGB32);
    // Marked with the resolution it is drawn at, so a program that reads the picture's own
    // density shows it at its real size.
    const int dotsPerMeter = qRound(96.0 * m_scale / 0.0254);
    // At scale 1 this is qRound(3779.5), which is 3780 dots per meter; at scale 4 it is 15118.
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(Qt::white);
}

QImage TwipCanvas::takeImage()
{
    // std::exchange leaves m_image null, and ensureImage checks for exactly that state before it
    // builds a new picture.
    return std::exchange(m_image, QImage());
}

int TwipCanvas::pixelOf(double twips) const
{
    // Rounds half up, as floor(t * scale / 15 + 0.5). At scale 1, twip 22 is 1.47 and falls on
    // pixel 1, while twip 23 is 1.53 and falls on pixel 2.
    return static_cast<int>(std::floor(twips * m_scale / twipsPerPixel + 0.5));
}

void TwipCanvas::clear()
{
    // A picture that ensureImage has just made is already white, so only a picture the canvas
    // still holds needs a fill.
    if (m_image.isNull())
        ensureImage();
    else
        m_image.fill(Qt::white);
}

void TwipCanvas::begin(QPainter &painter)
{
    // Antialiasing is off for both shapes and text, so every edge pixel is drawn in the full pen
    // colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const double pixelsPerTwip = double(m_scale) / twipsPerPixel;
    // From here on, every coordinate given to this painter is in twips. At scale 4, one twip is
    // 4/15 of a pixel.
    painter.setTransform(QTransform::fromScale(pixelsPerTwip, pixelsPerTwip));
}

void TwipCanvas::fillPixels(int x0, int y0, int x1, int y1, const QColor &color)
{
    // An empty or inverted range draws nothing, so a pen width of zero leaves the picture
    // untouched.
    if (x1 <= x0 || y1 <= y0)
        return;
    ensureImage();
    QPainter painter(&m_image);
    begin(painter);
    // Edges on whole pixels: the transform takes them back to exactly these pixels.
    const double twipsPerDevicePixel = double(twipsPerPixel) / m_scale;
    painter.fillRect(QRectF(x0 * twipsPerDevicePixel, y0 * twipsPerDevicePixel,
                            (x1 - x0) * twipsPerDevicePixel, (y1 - y0) * twipsPerDevicePixel),
                     color);
}

void TwipCanvas::horizontalLine(double y, double x1, double x2, int penWidth, const QColor &color)
{
    // Worked example: pen 1 at scale 4 gives a width of 4. A line at twip y 30 falls on pixel 8,
    // so it fills rows 6 to 9. Running x from twip 0 to 150 (pixels 0 and 40), it fills from -2 to
    // 42, which covers the pen around both end pixels.
    const int width = penWidth * m_scale;
    const int across = pixelOf(y) - width / 2;
    const int from = pixelOf(std::min(x1, x2)) - width / 2;
    const int to = pixelOf(std::max(x1, x2)) - width / 2 + width;
    fillPixels(from, across, to, across + width, color);
}

void TwipCanvas::verticalLine(double x, double y1, double y2, int penWidth, const QColor &color)
{
    // The same arithmetic as horizontalLine, with the axes swapped.
    const int width = penWidth * m_scale;
    const int across = pixelOf(x) - width / 2;
    const int from = pixelOf(std::min(y1, y2)) - width / 2;
    const int to = pixelOf(std::max(y1, y2)) - width / 2 + width;
    fillPixels(across, from, across + width, to, color);
}

void TwipCanvas::dot(double x, double y, int penWidth, const QColor &color)
{
    // The dot is a square of the pen's width, placed like a line's pen. With an even width it
    // starts width/2 pixels before the centre pixel, so at width 4 it covers p-2 to p+1.
    const int width = penWidth * m_scale;
    const int left = pixelOf(x) - width / 2;
    const int top = pixelOf(y) - width / 2;
    fillPixels(left, top, left + width, top + width, color);
}

void TwipCanvas::circle(double centreX, double centreY, double radius, int penWidth, const QColor &color)
{
    ensureImage();
    QPainter painter(&m_image);
    begin(painter);
    const double twipsPerDevicePixel = double(twipsPerPixel) / m_scale;
    QPen pen(color);
    // The pen width is given in twips: penWidth pixels at scale 1 is penWidth * 15 twips, which
    // the transform turns into penWidth * scale device pixels.
    pen.setWidthF(penWidth * twipsPerPixel);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Centred on the middle of the centre's pixel, so the ring is even around it.
    const QPointF centre((pixelOf(centreX) + 0.5) * twipsPerDevicePixel,
                         (pixelOf(centreY) + 0.5) * twipsPerDevicePixel);
    // Only the centre is snapped to a pixel; the radius stays in twips as given.
    painter.drawEllipse(centre, radius, radius);
}

void TwipCanvas::text(double x, double y, const QString &text, const QFont &font, const QColor &color,
                      QSize cellTwips)
{
    ensureImage();
    QPainter painter(&m_image);
    begin(painter);
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    const double twipsPerDevicePixel = double(twipsPerPixel) / m_scale;
    // The text corner is snapped to a whole pixel the same way lines are.
    const QPointF corner(pixelOf(x) * twipsPerDevicePixel, pixelOf(y) * twipsPerDevicePixel);
    // Without a cell, the text is laid out top-left in a rectangle twice the canvas size, and
    // TextDontClip lets it run past even that.
    if (cellTwips.isEmpty()) {
        painter.drawText(QRectF(corner, QSizeF(m_sizeTwips) * 2),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    } else {
        // With a cell, the text is centred across the cell's width and hangs from the cell's top
        // edge.
        painter.drawText(QRectF(corner, QSizeF(cellTwips)),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    }
}

QFont TwipCanvas::font(const QString &family, double points, bool bold)
{
    QFont font(family);
    // Twenty twips to the point: the painter's units are twips.
    font.setPixelSize(qRound(points * 20));
    font.setBold(bold);
    // A family name containing "Courier" asks for a typewriter fallback and any other name asks
    // for a serif one, for when the family is not installed.
    font.setStyleHint(family.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                     : QFont::Serif);
    // Glyphs are not fitted to a hinting grid before the twip transform scales them.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pure colours only: blue numbers stay blue, black labels black, on paper and in tests.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
