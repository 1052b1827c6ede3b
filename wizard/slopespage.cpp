/*
 * Builds the page that asks which exercises the slopes worksheet includes: a heading label, three
 * check boxes that all start checked, and the two bottom buttons, each placed in twips. Pressing
 * Next runs goForward, which passes the three box states to WizardChecks::slopesForward. The base
 * page emits forwardAccepted only when that check returns true.
 */
#include "slopespage.h"

#include "activitysettings.h"
#include "qtprompts.h"
#include "wizardchecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The three boxes form the control array Check1 with the indexes 0, 2 and 4.
QCheckBox *makeExerciseBox(const QString &caption, int index, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("Check1"));
    box->setProperty("index", index);
    box->setFont(timesFont(21.75, true, true));
    box->setCursor(Qt::PointingHandCursor);
    // When a box is disabled, styleCheckBox gives it a paler band and grey text.
    styleCheckBox(box, QColor(255, 255, 128), QColor(Qt::red));
    box->setChecked(true);
    return box;
}

} // namespace

// 8580 by 5820 twips; at 15 twips a pixel, the page is fixed at 572 by 388 pixels.
ChooseSlopesPage::ChooseSlopesPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseSlopes, 8580, 5820, parent)
{
    ActivitySettings::instance().skills.clear();

    addLabel(QStringLiteral("Which exercises do you want to include?"), timesFont(20.25, true, false, true),
             173, 180, 7875, 525)
        ->setObjectName(QStringLiteral("Instruction"));

    m_slope = makeExerciseBox(QStringLiteral("Find the slope"), 0, this);
    m_xIntercept = makeExerciseBox(QStringLiteral("Find X-Intercept"), 2, this);
    m_yIntercept = makeExerciseBox(QStringLiteral("Find Y-Intercept"), 4, this);
    place(m_slope, 2370, 1215, 3840, 510);
    place(m_xIntercept, 2370, 2430, 3840, 510);
    place(m_yIntercept, 2370, 3555, 3840, 510);

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), timesFont(20.25));
    previousButton()->setObjectName(QStringLiteral("Command2"));
    nextButton()->setObjectName(QStringLiteral("Command1"));
    // These replace the places addBottomButtons worked out from its default size and its 300-twip
    // margin.
    place(previousButton(), 1135, 4890, 2500, 630);
    place(nextButton(), 4585, 4905, 2500, 630);
    // WizardBackdrop::openPage gives the focus to the page itself, so this proxy passes that focus
    // on to the first box.
    setFocusProxy(m_slope);
}

bool ChooseSlopesPage::goForward()
{
    return WizardChecks::slopesForward(ActivitySettings::instance(), appPrompts(), m_slope->isChecked(),
                                       m_xIntercept->isChecked(), m_yIntercept->isChecked());
}
