#pragma once

#include "activitytype.h"

#include <QString>

class QuizForm;
class QWidget;

// The program's windows and the moves between them that start or end in a menu. Every window
// is created when it is shown and closes itself when it is left, so each opens with its
// defaults; only ActivitySettings carries anything from one window to the next.
namespace Navigation {

// Program start: the black backdrop and the splash, then the main menu. Started on a saved
// worksheet (opened from the desktop), the program goes straight to the viewer with it, as
// "Open Saved Worksheet" would; a file it cannot read is reported and the main menu follows.
// Returns the first window shown.
QWidget *showStartWindow(const QString &worksheet = QString());

// A fresh main menu (Title), statistics menu (WorksheetChooseSTAT) or graph-paper menu
// (WorksheetChooseMAN).
QWidget *showMainMenu();
QWidget *showStatisticsMenu();
QWidget *showGraphPaperMenu();

// An activity can be started once every page of its wizard exists and its worksheet can be
// made. The rest say so when chosen instead of leading the teacher into a dead end.
bool isActivityAvailable(ActivityCode code);
QString notAvailableMessage(ActivityCode code);

// Sets activityType, shows the wizard backdrop WizBack and closes `from` (the menu the choice
// was made in). An activity that is not available yet only shows its message and returns
// nullptr; the menu stays.
QWidget *startActivity(ActivityCode code, QWidget *from);

// A new viewer whose "Back to Main Screen" leads to a fresh main menu.
QuizForm *createViewer();

// "Open Saved Worksheet": the open dialog, then the viewer with the file (activityType 99).
// Returns the viewer, or nullptr when the teacher cancelled or the file could not be read.
QuizForm *openSavedWorksheet(QWidget *from);

// The viewer with the worksheet at `path` (activityType 99), closing `from` (may be null).
// A file that cannot be read is reported and nullptr returned; `from` then stays.
QuizForm *openWorksheetFile(const QString &path, QWidget *from);

} // namespace Navigation

// The pauses the teacher sees: the splash (2000 ms) and the wait before generation (1000 ms).
// Tests shorten them.
namespace WizardTimings {
int splashMs();
int generationDelayMs();
void setSplashMs(int milliseconds);
void setGenerationDelayMs(int milliseconds);
} // namespace WizardTimings
