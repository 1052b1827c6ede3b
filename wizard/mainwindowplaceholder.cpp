/*
 * Opens an empty maximised main window titled with the program caption, which deletes itself when
 * closed.
 */
#include "mainwindowplaceholder.h"

#include "prompts.h"

#include <QMainWindow>

QWidget *showStartWindow()
{
    auto *window = new QMainWindow;
    window->setObjectName(QStringLiteral("Title"));
    window->setWindowTitle(Prompts::programCaption());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}
