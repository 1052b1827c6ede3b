#pragma once

#include "quizform.h"
#include "windowkit.h"
#include "wizardflow.h"

#include <QPointer>

class QTimer;
struct ActivitySettings;
struct GenerationResult;

// The generation window (PleaseWait). It loads the viewer, waits a moment so that both windows
// are on screen, builds the worksheet and its answer key into the viewer's documents, then
// shows the viewer and says how it went; the wizard decides where that leads.
class GenerationWindow : public PictureWindow
{
    Q_OBJECT

public:
    explicit GenerationWindow(QWidget *parent = nullptr);

    // Loads the viewer, shows this window in front of it and arms Timer1.
    void start();

    QuizForm *viewer() const { return m_viewer; }

Q_SIGNALS:
    // The worksheet is in the viewer, which is on screen.
    void finished();
    // The generator refused the settings; the page holds the setting at fault.
    void refused(WizardPage page);
    // Nothing was made (the message has been shown); the main menu is on screen.
    void failed();

private:
    void timer1();
    void finish(const ActivitySettings &generatedWith, quint64 version, PrintedPage::Paper paper,
                const GenerationResult &result);
    void fail(const GenerationResult &result);

    QPointer<QuizForm> m_viewer;
    QTimer *m_timer1;
};
