#include "splash.h"

#include "navigation.h"

#include <QKeyEvent>
#include <QTimer>

SplashBack::SplashBack(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashBack"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window would not keep the program running on its own; this one must until the
    // main menu is up.
    setAttribute(Qt::WA_QuitOnClose, true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    resize(Twips::screenSize());
    // The splash appears once the black window is on screen.
    QTimer::singleShot(1, this, &SplashBack::showSplash);
}

void SplashBack::showSplash()
{
    if (m_splash)
        return;
    m_splash = new SplashScreen(this);
    centreInParent(m_splash);
    m_splash->show();
    m_splash->setFocus(Qt::OtherFocusReason);
}

void SplashBack::keyPressEvent(QKeyEvent *event)
{
    if (m_splash)
        m_splash->finish();
    else
        event->ignore();
}

void SplashBack::resizeEvent(QResizeEvent *)
{
    if (m_splash)
        centreInParent(m_splash);
}

SplashScreen::SplashScreen(SplashBack *back) : PictureWindow(back), m_back(back), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("SplashScreen"));
    setBackground(QColor(192, 255, 192));
    setPicture(QStringLiteral("qvsplash.jpg"), Fit::AtOwnSize);
    setFixedSize(Twips::toPixels(7680, 4980));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    m_timer->setSingleShot(true);
    m_timer->setInterval(WizardTimings::splashMs());
    connect(m_timer, &QTimer::timeout, this, &SplashScreen::finish);
    m_timer->start();
}

void SplashScreen::finish()
{
    // A click just before the timer fires must not open a second main menu.
    if (m_finished)
        return;
    m_finished = true;
    m_timer->stop();
    Navigation::showMainMenu();
    m_back->close(); // takes this splash with it
}

void SplashScreen::mousePressEvent(QMouseEvent *)
{
    finish();
}

void SplashScreen::keyPressEvent(QKeyEvent *)
{
    finish();
}
