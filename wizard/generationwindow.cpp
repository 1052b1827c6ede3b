#include "generationwindow.h"

#include "activitysettings.h"
#include "generation.h"
#include "navigation.h"
#include "qtprompts.h"
#include "quizform.h"
#include "versions.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

GenerationWindow::GenerationWindow(QWidget *parent)
    : PictureWindow(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("PleaseWait"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackground(QColor(192, 192, 255));
    setPicture(QStringLiteral("zpybacky.jpg"));
    setFixedSize(Twips::toPixels(7020, 3270));

    auto *caption = new QLabel(QStringLiteral("Please wait while this activity is created..."), this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(timesFont(36));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    // The window has no title bar: a screen reader announces it by what it says.
    setAccessibleName(caption->text());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &GenerationWindow::timer1);
}

void GenerationWindow::start()
{
    centreOnScreen(this);
    // The viewer's documents are empty while it loads; the worksheet is written into them.
    m_viewer = Navigation::createViewer();
    m_viewer->beginGeneration();
    showMaximisedOnScreen(m_viewer);
    show();
    raise();
    activateWindow();
    m_timer1->start(WizardTimings::generationDelayMs());
}

void GenerationWindow::timer1()
{
    m_timer1->stop();
    raise();
    if (!m_viewer) {
        // The viewer was closed while we waited: there is nowhere to put the worksheet.
        Navigation::showMainMenu();
        Q_EMIT failed();
        close();
        return;
    }
    // Every worksheet has a version number, the seed of its draws: the same number makes it
    // again, here through the viewer's "Version..." or on the command line with --seed. The
    // viewer keeps its own copy of the settings, for its later versions, whatever the wizard is
    // given next.
    const quint64 version = Versions::newNumber();
    const ActivitySettings generatedWith = ActivitySettings::instance();
    // The worksheet is laid out for the paper the teacher's printer is likely to hold.
    const PrintedPage::Paper paper = PrintedPage::localePaper();
    const GenerationResult result = Generation::runVersion(generatedWith, version, paper, m_viewer->quizBox(),
                                                           m_viewer->answerBox(), appPrompts());
    if (result.ok)
        finish(generatedWith, version, paper, result);
    else
        fail(result);
}

void GenerationWindow::finish(const ActivitySettings &generatedWith, quint64 version,
                              PrintedPage::Paper paper, const GenerationResult &result)
{
    // Generation::run has put both carets at the start; the viewer's editors follow them and
    // the teacher's editing (and undo history) starts here.
    m_viewer->generationFinished();
    m_viewer->setAnswerKeyAvailable(hasAnswerKey(ActivitySettings::instance().activityType));
    m_viewer->setGeneratedFrom(generatedWith, version, paper);
    m_viewer->showMaximized();
    m_viewer->raise();
    m_viewer->activateWindow();
    Q_EMIT finished();
    // A key that does not agree is said in front of the viewer, not behind this window.
    hide();
    const QPointer<QuizForm> viewer = m_viewer;
    if (viewer)
        viewer->showKeyCheck(result.keyCheck);
    close();
}

void GenerationWindow::fail(const GenerationResult &result)
{
    // The message must not hide behind this always-on-top window.
    hide();
    appPrompts().message(result.message);
    if (m_viewer)
        m_viewer->close();
    if (result.backToPage) {
        Q_EMIT refused(*result.backToPage);
    } else {
        Navigation::showMainMenu();
        Q_EMIT failed();
    }
    close();
}
