#pragma once

#include "quizform.h"
#include "windowkit.h"

#include <QPointer>

class QTimer;
class WizardBackdrop;
struct GenerationResult;

// The generation window (PleaseWait). It loads the viewer, waits a moment so that both windows
// are on screen, builds the worksheet and its answer key into the viewer's documents, then
// shows the viewer and closes the wizard.
class GenerationWindow : public PictureWindow
{
    Q_OBJECT

public:
    explicit GenerationWindow(WizardBackdrop *backdrop);

    // Loads the viewer, shows this window in front of it and arms Timer1.
    void start();

    QuizForm *viewer() const { return m_viewer; }

private:
    void timer1();
    void finish();
    void fail(const GenerationResult &result);

    QPointer<WizardBackdrop> m_backdrop;
    QPointer<QuizForm> m_viewer;
    QTimer *m_timer1;
};
