#pragma once

#include "windowkit.h"

class QTimer;
class SplashScreen;

// The black full-screen window behind the splash at program start (SplashBack).
class SplashBack : public QWidget
{
    Q_OBJECT

public:
    explicit SplashBack(QWidget *parent = nullptr);

    SplashScreen *splash() const { return m_splash; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showSplash();

    SplashScreen *m_splash = nullptr;
};

// The splash (SplashScreen): the program's picture for two seconds, or until a click or key.
// It then shows the main menu and closes itself and SplashBack.
class SplashScreen : public PictureWindow
{
    Q_OBJECT

public:
    explicit SplashScreen(SplashBack *back);

    void finish();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SplashBack *m_back;
    QTimer *m_timer;
    bool m_finished = false;
};
