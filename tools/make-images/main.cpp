// Draws the window pictures of data/images: the splash, the main-menu title picture, the
// wizard page background and the wizard backdrop. Run it after changing the drawing and
// commit the JPEGs it writes:
//   cmake --build build --target make-images && build/bin/make-images data/images
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

// Sizes are set in pixels rather than points, so text size is fixed in image pixels whatever the
// screen; fractional sizes are rounded, e.g. 17.6 becomes 18.
QFont font(const QString &family, double pixels, bool bold = true, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(qRound(pixels));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Faint squared paper.
void drawGrid(QPainter &p, const QRect &area, int step, const QColor &colour)
{
    // save and restore keep the caller's pen intact for the drawing after the grid.
    p.save();
    p.setPen(QPen(colour, 1));
    // For the 512-wide splash with step 16, the vertical lines fall at x = 0, 16, …, 496. right()
    // is 511, so no line lands on the last column.
    for (int x = area.left(); x <= area.right(); x += step)
        p.drawLine(x, area.top(), x, area.bottom());
    for (int y = area.top(); y <= area.bottom(); y += step)
        p.drawLine(area.left(), y, area.right(), y);
    p.restore();
}

// Symbols of the subject scattered lightly over an area; the generator is seeded so that
// every run draws the same picture.
void scatterSymbols(QPainter &p, const QRect &area, int count, const QColor &colour, double minSize,
                    double maxSize, quint32 seed, const QRect &keepClear = QRect())
{
    static const QStringList symbols = {QStringLiteral("x"),      QStringLiteral("y"),  QStringLiteral("="),
                                        QStringLiteral("+"),      QStringLiteral("−"),  QStringLiteral("÷"),
                                        QStringLiteral("×"),      QStringLiteral("2x"), QStringLiteral("( )"),
                                        QStringLiteral("3"),      QStringLiteral("7"),  QStringLiteral("m"),
                                        QStringLiteral("y=mx+b"), QStringLiteral("½"),  QStringLiteral("%")};
    // One generator supplies position, size, angle and symbol in a fixed order each iteration, so
    // reordering those draws changes every later symbol even with the same seed.
    QRandomGenerator random(seed);
    p.save();
    p.setPen(colour);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + random.bounded(area.width()),
                         area.top() + random.bounded(area.height()));
        // A symbol whose anchor falls in keepClear is dropped, not moved, so fewer than count may
        // be drawn, and its size, angle and symbol draws are skipped too. The default empty QRect
        // contains no point, so nothing is dropped.
        if (keepClear.contains(at.toPoint()))
            continue;
        // bounded(double) returns a value in [0, max − min), so for the title the sizes run from
        // 26 up to just under 60.
        const double size = minSize + random.bounded(maxSize - minSize);
        p.save();
        p.translate(at);
        // bounded(50) gives 0..49, so the rotations run from −25 to +24 degrees.
        p.rotate(random.bounded(50) - 25);
        // The painter was translated to the anchor before rotating, so each symbol turns about its
        // own baseline start rather than the image origin.
        p.setFont(font(QStringLiteral("DejaVu Serif"), size, true, true));
        // The int cast matches the bounded(int) overload to the list's size type.
        p.drawText(QPointF(0, 0), symbols.at(random.bounded(int(symbols.size()))));
        p.restore();
    }
    p.restore();
}

// A small coordinate plane with a line through it, as decoration.
void drawPlane(QPainter &p, const QRectF &box, const QColor &axes, const QColor &line)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(axes.lighter(150), 1));
    // The step comes from the width alone and serves both directions, so the ten cells fill the
    // box only when it is square, as the 150×150 box in splash is.
    const double step = box.width() / 10;
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(QPointF(box.left() + i * step, box.top()), QPointF(box.left() + i * step, box.bottom()));
        p.drawLine(QPointF(box.left(), box.top() + i * step), QPointF(box.right(), box.top() + i * step));
    }
    // The axes go through the centre and are drawn after the light grid, so they sit on top of it.
    p.setPen(QPen(axes, 2));
    p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    p.setPen(QPen(line, 3));
    // The line runs from one cell in at the bottom-left to two cells in at the top-right. For the
    // splash box (step 15) that is (355, 265) to (460, 145).
    p.drawLine(QPointF(box.left() + step, box.bottom() - step),
               QPointF(box.right() - step * 2, box.top() + step));
    p.setBrush(line);
    // The dots at i = 2, 4, 6 lie on that line, which rises 8 cells per 7 across. For i = 2: x =
    // 340 + 2.75 × 15 = 381.25 and y = 280 − 3 × 15 = 235.
    for (int i : {2, 4, 6})
        p.drawEllipse(QPointF(box.left() + (1 + i * 0.875) * step, box.bottom() - (1 + i) * step), 4, 4);
    p.restore();
}

// Draws the 512×332 splash: a vertical gradient, a grid, the decorative plane on the right, the
// heading text, a version line and a border.
QImage splash()
{
    QImage image(512, 332, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(214, 245, 214));
    sky.setColorAt(1, QColor(150, 215, 185));
    p.fillRect(image.rect(), sky);
    drawGrid(p, image.rect(), 16, QColor(255, 255, 255, 110));
    drawPlane(p, QRectF(340, 130, 150, 150), QColor(40, 90, 70), QColor(200, 60, 60));

    p.setPen(QColor(20, 70, 55));
    p.setFont(font(QStringLiteral("Liberation Serif"), 40));
    p.drawText(QRect(24, 24, 470, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pre-Algebra"));
    p.setPen(QColor(180, 50, 50));
    p.setFont(font(QStringLiteral("Liberation Serif"), 64, true, true));
    p.drawText(QRect(40, 70, 470, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zephyra"));

    p.setPen(QColor(30, 60, 50));
    p.setFont(font(QStringLiteral("Liberation Serif"), 17, false, true));
    p.drawText(QRect(28, 165, 300, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Worksheets and answer keys for equations, functions, graphing and "
                              "statistics"));
    p.setFont(font(QStringLiteral("Liberation Sans"), 13, false));
    p.drawText(QRect(28, 290, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 2.1"));
    p.setPen(QPen(QColor(20, 70, 55), 2));
    p.setBrush(Qt::NoBrush);
    // A pen stroke is centred on its path, so insetting the rectangle by 1 keeps the whole 2-pixel
    // stroke inside the image.
    p.drawRect(QRectF(1, 1, image.width() - 2, image.height() - 2));
    return image;
}

QImage title()
{
    // Stretched under the toolbar over the whole screen; the buttons cover the lower 60%.
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient wash(0, 0, 0, image.height());
    wash.setColorAt(0, QColor(205, 225, 250));
    wash.setColorAt(0.35, QColor(238, 246, 255));
    wash.setColorAt(1, QColor(255, 255, 255));
    p.fillRect(image.rect(), wash);
    drawGrid(p, image.rect(), 40, QColor(170, 200, 235, 90));
    // The keep-clear rectangle spans x 260..1339 and y 380 to the bottom, so symbols land only
    // around the sides and in the heading band.
    scatterSymbols(p, image.rect(), 70, QColor(120, 150, 200, 70), 26, 60, 7, QRect(260, 380, 1080, 620));

    p.setPen(QColor(25, 50, 110));
    p.setFont(font(QStringLiteral("Liberation Serif"), 110));
    p.drawText(QRect(0, 70, 1600, 140), Qt::AlignCenter, QStringLiteral("Pre-Algebra Zephyra"));
    p.setPen(QColor(70, 90, 140));
    p.setFont(font(QStringLiteral("Liberation Serif"), 38, false, true));
    p.drawText(QRect(0, 225, 1600, 60), Qt::AlignCenter,
               QStringLiteral("Choose an activity to make a worksheet and its answer key"));
    p.setPen(QPen(QColor(180, 60, 60), 4));
    // A centred 600-pixel rule under the subtitle, from x 500 to 1100 of the 1600-pixel width.
    p.drawLine(QPointF(500, 305), QPointF(1100, 305));
    return image;
}

QImage pageBackground()
{
    // Behind the wizard pages and the menus: light enough for black text anywhere.
    QImage image(800, 560, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A diagonal gradient, from the top-left corner to the bottom-right.
    QLinearGradient wash(0, 0, image.width(), image.height());
    wash.setColorAt(0, QColor(236, 240, 255));
    wash.setColorAt(1, QColor(206, 216, 250));
    p.fillRect(image.rect(), wash);
    drawGrid(p, image.rect(), 20, QColor(255, 255, 255, 150));
    p.setPen(QPen(QColor(150, 165, 220), 6));
    p.setBrush(Qt::NoBrush);
    // Inset by 3, half of the 6-pixel pen, so the border stroke stays fully inside the image.
    p.drawRect(QRectF(3, 3, image.width() - 6, image.height() - 6));
    return image;
}

QImage backdrop()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred on the image with radius 1000, which is exactly the corner distance (√(800² + 600²)
    // = 1000), so the corners reach the dark end colour.
    QRadialGradient glow(800, 600, 1000);
    glow.setColorAt(0, QColor(120, 170, 230));
    glow.setColorAt(1, QColor(40, 80, 150));
    p.fillRect(image.rect(), glow);
    drawGrid(p, image.rect(), 50, QColor(255, 255, 255, 35));
    // No keep-clear area here, so symbols may fall anywhere, including under the band painted
    // next.
    scatterSymbols(p, image.rect(), 120, QColor(255, 255, 255, 55), 30, 90, 11);
    // The line of text in the top-left corner is black: give it a light band to stand on.
    QLinearGradient band(0, 0, 0, 70);
    band.setColorAt(0, QColor(235, 242, 255, 235));
    band.setColorAt(1, QColor(235, 242, 255, 0));
    // The band is painted after the symbols, with alpha fading from 235 at the top to 0 at 70
    // pixels, so it veils whatever lies beneath it.
    p.fillRect(QRect(0, 0, image.width(), 70), band);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is named, so the tool runs without a display.
    // QGuiApplication is still created because painting text needs it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // arguments() includes the program name, so one output folder means a size of 2. Wrong usage
    // exits with 2, a failed write with 1.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make-images OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // The array initialiser calls all four drawing functions, so every image is drawn before any
    // is written.
    const struct
    {
        const char *name;
        QImage image;
    } pictures[] = {
        {"qvsplash.jpg", splash()},
        {"zpytitle.jpg", title()},
        {"zpybacky.jpg", pageBackground()},
        {"qvadback.jpg", backdrop()},
    };
    for (const auto &picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.name));
        // 88 is the quality on QImage's 0–100 JPEG scale. The folder is not created here, and the
        // first failure stops the run with earlier files already written.
        if (!picture.image.save(path, "JPEG", 88)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
