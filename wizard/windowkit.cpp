/*
 * Holds the geometry and look helpers that the wizard windows share: twip-to-pixel conversion,
 * Times fonts, check-box style sheets, window placement and picture loading. PictureWindow
 * combines them. Its auto-filled palette colour is the background, and paintEvent draws the loaded
 * picture over it, either stretched or at its own size.
 */
#include "windowkit.h"

#include "programpaths.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace Twips {

int toPixels(double twips)
{
    // Rounds to the nearest pixel, with halves going away from zero: 7680 twips gives 512 pixels,
    // and 173 gives 11.53, so 12.
    return static_cast<int>(std::lround(twips / perPixel));
}

QRect toPixels(double left, double top, double width, double height)
{
    // Each value is rounded on its own, so a right edge can land one pixel away from the rounded
    // sum of left and width: 7 plus 7 twips gives 0 plus 0, but 14 gives 1.
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QSize toPixels(double width, double height)
{
    return QSize(toPixels(width), toPixels(height));
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the size falls back to 1024 by 768.
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace Twips

QFont timesFont(double points, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void styleCheckBox(QWidget *box, const QColor &background, const QColor &text)
{
    // A box that cannot be clicked must look it: grey text on a paler band. (The colours of
    // the sheet would otherwise apply to both states alike.)
    const QColor paleBackground = QColor::fromRgbF(
        0.5 * background.redF() + 0.5, 0.5 * background.greenF() + 0.5, 0.5 * background.blueF() + 0.5);
    // Each channel of the disabled band lies halfway to white, so a blue of 128 becomes about 191.
    // The four arg values fill %1 to %4 in order as #rrggbb names.
    box->setStyleSheet(
        QStringLiteral("QCheckBox { background-color: %1; color: %2; padding-left: 6px; }"
                       "QCheckBox:disabled { background-color: %3; color: %4; }"
                       "QCheckBox::indicator { width: 18px; height: 18px; }")
            .arg(background.name(), text.name(), paleBackground.name(), QColor(128, 128, 128).name()));
}

void showMaximisedOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

void centreOnScreen(QWidget *window)
{
    // Prefers the window's own screen, then the primary one. With neither, it centres on a
    // screen-sized area at the origin.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), Twips::screenSize());
    // A window larger than the area gets a negative offset, so it overhangs both sides equally.
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void centreInParent(QWidget *child)
{
    const QWidget *parent = child->parentWidget();
    if (!parent)
        return;
    // A child's coordinates are relative to its parent, so the parent's own position is not added.
    child->move((parent->width() - child->width()) / 2, (parent->height() - child->height()) / 2);
}

QPixmap windowPicture(const QString &name)
{
    const QString path = ProgramPaths::imageFile(name);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

PictureWindow::PictureWindow(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setAutoFillBackground(true);
}

void PictureWindow::setBackground(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void PictureWindow::setPicture(const QString &name, Fit fit)
{
    m_picture = windowPicture(name);
    m_fit = fit;
    update();
}

void PictureWindow::setPictureArea(const QRect &area)
{
    m_area = area;
    update();
}

void PictureWindow::paintEvent(QPaintEvent *)
{
    // With no picture, only the auto-filled background shows.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_fit == Fit::AtOwnSize) {
        painter.drawPixmap(0, 0, m_picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled to fill the rectangle without keeping its aspect ratio.
    painter.drawPixmap(m_area.isNull() ? rect() : m_area, m_picture);
}
