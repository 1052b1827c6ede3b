#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QFont;
class QPainter;

// A white picture measured in twips (origin top left, y downwards), painted through a QPainter
// whose transform maps twips to pixels. At scale 1 a pixel is 15 twips (96 dots per inch); a
// scale of 4 draws the same picture four times finer for print.
//
// Lines, dots and text corners are snapped to whole pixels: twip t falls on pixel
// round(t * scale / 15), and a pen w pixels wide at scale 1 covers w * scale pixels, from
// w * scale / 2 before that pixel. A line includes the pixels of both its ends.
class TwipCanvas
{
public:
    static constexpr int twipsPerPixel = 15;

    TwipCanvas(QSize sizeTwips, int scale);

    QSize sizeTwips() const { return m_sizeTwips; }
    int scale() const { return m_scale; }
    const QImage &image() const { return m_image; }
    // Hands the picture over without a copy; the canvas starts a new, white one when it is
    // next drawn on or cleared.
    QImage takeImage();

    // The pixel that twip coordinate t falls on.
    int pixelOf(double twips) const;

    void clear();

    // Pen widths are in pixels of scale 1.
    void horizontalLine(double y, double x1, double x2, int penWidth, const QColor &color);
    void verticalLine(double x, double y1, double y2, int penWidth, const QColor &color);
    void dot(double x, double y, int penWidth, const QColor &color);
    void circle(double centreX, double centreY, double radius, int penWidth, const QColor &color);
    // Text with the top-left corner of its cell at (x, y), on a transparent background. A cell
    // size other than empty centres the text in that cell (as a label of that size would).
    void text(double x, double y, const QString &text, const QFont &font, const QColor &color,
              QSize cellTwips = QSize());

    // A font of the given point size, measured in twips as the canvas draws.
    static QFont font(const QString &family, double points, bool bold);

private:
    // A new white picture after takeImage().
    void ensureImage();
    void begin(QPainter &painter);
    // Fills whole pixels [x0, x1) x [y0, y1).
    void fillPixels(int x0, int y0, int x1, int y1, const QColor &color);

    QSize m_sizeTwips;
    int m_scale;
    QImage m_image;
};
