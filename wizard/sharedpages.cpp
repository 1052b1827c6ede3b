/*
 * Builds the wizard pages several activities share: the number range, values per series or
 * coordinate pairs, skills, question or graph count, heading, and the blanks printed at the top.
 * Most constructors take the current activity from the ActivitySettings singleton to choose their
 * wording, layout or defaults, so activityType must be set before such a page is made. Each
 * goForward passes the page's entries, with the settings, to a WizardChecks function. Only
 * ChooseMinMax tests its boxes itself first, and boxLeft adds a check each time one of them is
 * left.
 */
#include "sharedpages.h"

#include "activitysettings.h"
#include "qtprompts.h"
#include "wizardchecks.h"
#include "wizarddefaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Turns WizardChecks' UTF-8 message texts into QStrings for the prompts.
QString text(const char *message)
{
    return QString::fromUtf8(message);
}

ActivityCode currentActivity()
{
    return ActivitySettings::instance().activityType;
}

const ActivityInfo &currentActivityInfo()
{
    // Looked up from the settings at the moment of the call, so a page reflects the activity that
    // is current when it is built.
    return activityInfo(currentActivity());
}

QCheckBox *makeCheckBox(const QString &caption, const QString &name, const QFont &font, const QColor &colour,
                        QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(font);
    box->setCursor(Qt::PointingHandCursor);
    // Every box passes the same first colour to styleCheckBox; only the second varies, red for the
    // skills and black for the blanks.
    styleCheckBox(box, QColor(255, 255, 192), colour);
    return box;
}

const QFont buttonFont()
{
    return timesFont(20.25);
}

} // namespace

// ChooseMinMax ---------------------------------------------------------------------------------

ChooseMinMaxPage::ChooseMinMaxPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseMinMax, 8850, 5850, parent)
{
    // Read once: the wording, layout and default maximum below stay fixed for the page's lifetime.
    const ActivityCode code = currentActivity();
    const bool equations = currentActivityInfo().family == ActivityFamily::Equations;
    const QFont labelFont = timesFont(15.75);

    m_instruction = addLabel(
        equations ? QStringLiteral("Please choose the maximum value to be used for the equations.")
                  : QStringLiteral("Type the minimum and maximum values to be used on the worksheet."),
        timesFont(20.25), 300, 300, 8250, 1300);
    m_instruction->setObjectName(QStringLiteral("Instruction"));

    QLabel *minimumLabel = addLabel(QStringLiteral("Minimum"), labelFont, 1100, 1900, 2325, 500);
    m_minimum = new NumberBox(WizardDefaults::minimumLength, this);
    m_minimum->setObjectName(QStringLiteral("MinimumBox"));
    m_minimum->setFont(timesFont(24));
    place(m_minimum, 1100, 2450, 2325, 750);
    QLabel *through = addLabel(QStringLiteral("through"), labelFont, 3425, 2450, 2000, 750);

    // The equation activities ask for the maximum alone, centred; their minimum stays 2.
    const double maximumLeft = equations ? 3263 : 5425;
    // Centring for equations: 3263 + 2325 / 2 is about 4425, half of the page's 8850 width.
    QLabel *maximumLabel = addLabel(QStringLiteral("Maximum"), labelFont, maximumLeft, 1900, 2325, 500);
    maximumLabel->setObjectName(QStringLiteral("MaximumLabel"));
    m_maximum = new NumberBox(WizardDefaults::maximumLength, this);
    m_maximum->setObjectName(QStringLiteral("MaximumBox"));
    m_maximum->setFont(timesFont(21.75));
    place(m_maximum, maximumLeft, 2450, 2325, 750);
    // A screen reader names each box by the word above it.
    minimumLabel->setBuddy(m_minimum);
    maximumLabel->setBuddy(m_maximum);

    m_minimum->setText(WizardDefaults::minimum());
    // The maximum default is chosen per activity code.
    m_maximum->setText(WizardDefaults::maximum(code));
    // Hidden rather than left out, so m_minimum still exists for boxLeft and goForward, which read
    // its default text even on the equation pages.
    if (equations) {
        minimumLabel->hide();
        m_minimum->hide();
        through->hide();
    }

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), buttonFont());
    // Focus goes to the first box the teacher can see.
    setFocusProxy(equations ? m_maximum : m_minimum);

    // Both boxes share one handler; each lambda tells it which box was left.
    connect(m_minimum, &NumberBox::left, this, [this] { boxLeft(m_minimum); });
    connect(m_maximum, &NumberBox::left, this, [this] { boxLeft(m_maximum); });
}

void ChooseMinMaxPage::boxLeft(NumberBox *box)
{
    // Nothing is checked while the page is leaving or hidden, so a box that is left at that point
    // raises no message.
    if (isLeaving() || !isVisible())
        return;
    Prompts &prompts = appPrompts();
    // Only the box just left is tested here; an entry without a leading number is cleared and
    // focus goes back to that box.
    if (!WizardChecks::readLeadingNumber(box->text())) {
        prompts.message(text(WizardChecks::Text::invalidEntry), QStringLiteral("Oops!"));
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto minimum = WizardChecks::readLeadingNumber(m_minimum->text());
    const auto maximum = WizardChecks::readLeadingNumber(m_maximum->text());
    // The range is compared only when both boxes read as numbers; an unreadable other box waits
    // for its own turn. Example: minimum 5 and maximum 3 set the maximum to "5".
    if (!minimum || !maximum || *minimum <= *maximum)
        return;
    // A maximum below the minimum is raised to it; only leaving the maximum box says so.
    m_maximum->setText(m_minimum->text());
    if (box == m_maximum)
        prompts.message(text(WizardChecks::Text::maxBelowMin), QStringLiteral("Hey!"));
}

bool ChooseMinMaxPage::goForward()
{
    Prompts &prompts = appPrompts();
    // The minimum is tested first, so with both boxes wrong only the minimum is cleared and
    // focused, and the page stays.
    for (NumberBox *box : {m_minimum, m_maximum}) {
        if (!WizardChecks::readLeadingNumber(box->text())) {
            prompts.message(text(WizardChecks::Text::invalidEntry), QStringLiteral("Oops!"));
            box->clear();
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // The loop above has shown that both boxes hold a number, so the results are dereferenced
    // directly.
    return WizardChecks::minMaxForward(ActivitySettings::instance(), prompts,
                                       *WizardChecks::readLeadingNumber(m_minimum->text()),
                                       *WizardChecks::readLeadingNumber(m_maximum->text()));
}

// ChoosePatLen ---------------------------------------------------------------------------------

ChoosePatLenPage::ChoosePatLenPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChoosePatLen, 8070, 5445, parent)
{
    // The graphing activities count coordinate pairs per graph.
    const bool pairs = currentActivityInfo().family == ActivityFamily::Graphing;
    m_instruction = addLabel(pairs ? QStringLiteral("How many coordinate pairs do you want per graph?")
                                   : QStringLiteral("What's the highest number of values a series can have?"),
                             timesFont(15.75, true, false, true), 300, 400, 7470, 1100);
    m_instruction->setObjectName(QStringLiteral("Instruction"));

    m_values = new NumberBox(WizardDefaults::valuesPerItemLength, this);
    m_values->setObjectName(QStringLiteral("ValuesBox"));
    m_values->setFont(timesFont(20.25));
    m_values->setText(WizardDefaults::valuesPerItem());
    place(m_values, 2835, 1900, 2400, 800);
    m_instruction->setBuddy(m_values);

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), buttonFont());
    setFocusProxy(m_values);
}

bool ChoosePatLenPage::goForward()
{
    // The raw text is passed as typed, with the prompts, so any check of it happens in
    // patLenForward.
    return WizardChecks::patLenForward(ActivitySettings::instance(), appPrompts(), m_values->text());
}

// ChooseSkill ----------------------------------------------------------------------------------

ChooseSkillPage::ChooseSkillPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseSkill, 8220, 5730, parent)
{
    addLabel(QStringLiteral("Choose the skill(s) to use in the equations:"),
             timesFont(20.25, true, false, true), 300, 250, 7620, 900)
        ->setObjectName(QStringLiteral("Instruction"));

    const QFont font = timesFont(21.75, true, true);
    const QColor red(Qt::red);
    m_addSubtract =
        makeCheckBox(QStringLiteral("Add and Subtract"), QStringLiteral("AddSubtract"), font, red, this);
    m_multiplyDivide =
        makeCheckBox(QStringLiteral("Multiply/Divide"), QStringLiteral("MultiplyDivide"), font, red, this);
    m_distributive = makeCheckBox(QStringLiteral("Distributive Operations"), QStringLiteral("Distributive"),
                                  font, red, this);
    place(m_addSubtract, 1100, 1300, 5400, 620);
    place(m_multiplyDivide, 1100, 2100, 5400, 620);
    place(m_distributive, 1100, 2900, 5400, 620);
    addLabel(QStringLiteral("(   )"), font, 6550, 2900, 1100, 620);

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), buttonFont());
    // Next stays off until the first click on any skill box, even a click that leaves all three
    // unticked.
    nextButton()->setEnabled(false);
    setFocusProxy(m_addSubtract);

    // clicked fires for the teacher's clicks, not for setChecked, so boxClicked's own changes
    // don't call it again.
    for (QCheckBox *box : {m_addSubtract, m_multiplyDivide, m_distributive})
        connect(box, &QCheckBox::clicked, this, &ChooseSkillPage::boxClicked);
}

void ChooseSkillPage::boxClicked()
{
    nextButton()->setEnabled(true);
    // What Distributive Operations implies is ticked, and stays ticked while it is.
    ActivitySettings::Skills ticked;
    ticked.addSubtract = m_addSubtract->isChecked();
    ticked.multiplyDivide = m_multiplyDivide->isChecked();
    ticked.distributive = m_distributive->isChecked();
    // The ticks go through withImpliedSkills and the result is put back on the first two boxes;
    // Distributive itself stays as the teacher set it.
    const ActivitySettings::Skills implied = WizardChecks::withImpliedSkills(ticked);
    m_addSubtract->setChecked(implied.addSubtract);
    m_multiplyDivide->setChecked(implied.multiplyDivide);
    // Whether the first two can be changed follows the Distributive box alone.
    m_addSubtract->setEnabled(!ticked.distributive);
    m_multiplyDivide->setEnabled(!ticked.distributive);
}

bool ChooseSkillPage::goForward()
{
    // By now the boxes already show any implied skills, since boxClicked put them there.
    ActivitySettings::Skills ticked;
    ticked.addSubtract = m_addSubtract->isChecked();
    ticked.multiplyDivide = m_multiplyDivide->isChecked();
    ticked.distributive = m_distributive->isChecked();
    return WizardChecks::skillForward(ActivitySettings::instance(), appPrompts(), ticked);
}

// ChooseHowMany --------------------------------------------------------------------------------

ChooseHowManyPage::ChooseHowManyPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseHowMany, 8475, 5445, parent)
{
    const ActivityCode code = currentActivity();
    // The wording follows the activity's count unit: graphs or questions.
    m_instruction = addLabel(currentActivityInfo().countUnit == CountUnit::Graphs
                                 ? QStringLiteral("How many graphs on this worksheet?")
                                 : QStringLiteral("How many questions on this worksheet?"),
                             timesFont(20.25, true, false, true), 300, 300, 7875, 900);
    m_instruction->setObjectName(QStringLiteral("Instruction"));

    m_count = new NumberBox(WizardDefaults::countLength, this);
    m_count->setObjectName(QStringLiteral("CountBox"));
    m_count->setFont(timesFont(36));
    m_count->setText(WizardDefaults::count(code));
    place(m_count, 2837, 1300, 2800, 1050);
    m_instruction->setBuddy(m_count);

    QLabel *note = addLabel(
        QStringLiteral("Generally, the default number above is how many problems will fit on one page. "
                       "(This will vary depending on your printer and settings...)"),
        timesFont(12, true, true), 600, 2550, 7275, 1100);
    // The note under the box becomes its description, so a screen reader also hears it.
    m_count->setAccessibleDescription(note->text());

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), buttonFont());
    setFocusProxy(m_count);
}

bool ChooseHowManyPage::goForward()
{
    return WizardChecks::howManyForward(ActivitySettings::instance(), appPrompts(), m_count->text());
}

// ChooseHeading --------------------------------------------------------------------------------

ChooseHeadingPage::ChooseHeadingPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseHeading, 8355, 5145, parent)
{
    QLabel *instruction = addLabel(QStringLiteral("Type a heading for this worksheet"),
                                   timesFont(20.25, true, false, true), 300, 400, 7755, 800);
    instruction->setObjectName(QStringLiteral("Instruction"));

    m_heading = new QLineEdit(this);
    m_heading->setObjectName(QStringLiteral("HeadingBox"));
    m_heading->setFont(timesFont(20.25));
    m_heading->setAlignment(Qt::AlignCenter);
    // Starts with the activity's default heading, ready to be edited.
    m_heading->setText(defaultHeading(currentActivity()));
    place(m_heading, 600, 1600, 7155, 800);
    instruction->setBuddy(m_heading);

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), buttonFont());
    setFocusProxy(m_heading);
}

bool ChooseHeadingPage::goForward()
{
    // The heading is passed exactly as typed, empty included, and no prompts go with it.
    return WizardChecks::headingForward(ActivitySettings::instance(), m_heading->text());
}

// GetBlanks ------------------------------------------------------------------------------------

GetBlanksPage::GetBlanksPage(QWidget *parent) : WizardPageWidget(WizardPage::GetBlanks, 8940, 5520, parent)
{
    addLabel(QStringLiteral("Select the blanks that you would like printed at the top of the worksheet."),
             timesFont(15.75), 450, 300, 8040, 900, Qt::AlignLeft)
        ->setObjectName(QStringLiteral("Instruction"));

    const QFont font = timesFont(12);
    const QColor black(Qt::black);
    m_name = makeCheckBox(QStringLiteral("Name"), QStringLiteral("Name"), font, black, this);
    m_date = makeCheckBox(QStringLiteral("Date"), QStringLiteral("Date"), font, black, this);
    m_class = makeCheckBox(QStringLiteral("Class"), QStringLiteral("Class"), font, black, this);
    m_period = makeCheckBox(QStringLiteral("Period"), QStringLiteral("Period"), font, black, this);
    // The four boxes stack 620 apart from 1400: tops at 1400, 2020, 2640 and 3260, each 450 high,
    // leaving 170 between them.
    double top = 1400;
    for (QCheckBox *box : {m_name, m_date, m_class, m_period}) {
        place(box, 1200, top, 2400, 450);
        top += 620;
    }
    m_name->setChecked(WizardDefaults::blankName);
    m_date->setChecked(WizardDefaults::blankDate);
    m_class->setChecked(WizardDefaults::blankClass);
    m_period->setChecked(WizardDefaults::blankPeriod);

    addBottomButtons(QStringLiteral("<Previous"), QStringLiteral("Next>"), timesFont(18));
    setFocusProxy(m_name);
}

bool GetBlanksPage::goForward()
{
    // The page moves on whatever the four ticks are, since its result does not depend on
    // blanksForward.
    WizardChecks::blanksForward(ActivitySettings::instance(), m_name->isChecked(), m_date->isChecked(),
                                m_class->isChecked(), m_period->isChecked());
    return true;
}
