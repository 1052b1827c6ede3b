#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QFont;

// Window geometry is given in twips (1/1440 inch). At 96 dots per inch a pixel is 15 twips;
// on a high-DPI screen Qt scales the device-independent pixels we work in.
namespace Twips {
constexpr double perPixel = 15.0;

constexpr double fromPixels(double pixels)
{
    return pixels * perPixel;
}
int toPixels(double twips);
QRect toPixels(double left, double top, double width, double height);
QSize toPixels(double width, double height);

// The whole screen (not just the part free of panels) the program runs on, in pixels.
QSize screenSize();
} // namespace Twips

// "Times New Roman" in the size (points) and styles of the program's windows.
QFont timesFont(double points, bool bold = true, bool italic = false, bool underline = false);

// The look of the program's check boxes: a coloured band with the text in the given colour and
// an indicator large enough to see at a glance.
void styleCheckBox(QWidget *box, const QColor &background, const QColor &text);

// Shows a window maximised; without a window manager to maximise it, it still covers the
// screen's free area.
void showMaximisedOnScreen(QWidget *window);

// Moves a top-level window so that it is centred on the screen.
void centreOnScreen(QWidget *window);
// Moves a child so that it is centred in its parent.
void centreInParent(QWidget *child);

// A window picture from the images folder, matched without regard to case. A missing or
// unreadable file gives a null pixmap: windows then show their background colour alone.
QPixmap windowPicture(const QString &name);

// A window or page painted with a background colour and a picture over it, either stretched
// over an area (the whole widget unless set) or drawn at its own size from the top-left corner.
class PictureWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Fit
    {
        Stretched,
        AtOwnSize
    };

    explicit PictureWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setBackground(const QColor &colour);
    void setPicture(const QString &name, Fit fit = Fit::Stretched);
    bool hasPicture() const { return !m_picture.isNull(); }
    // The area a stretched picture covers; a null rectangle means the whole widget.
    void setPictureArea(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    Fit m_fit = Fit::Stretched;
    QRect m_area;
};
