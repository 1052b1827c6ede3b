#pragma once

class QWidget;

// Shows the program's first window.
QWidget *showStartWindow();
