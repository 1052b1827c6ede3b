/*
 * A wizard page where the teacher either picks a difficulty preset or sets its options directly.
 * The preset list always shows which preset the current options match, or "Your own". show()
 * writes a Difficulty into the controls with m_showing raised, so their change signals do nothing,
 * then runs optionChanged once. optionChanged reads the controls back through chosen(), compares
 * the result with each preset from WizardChecks::presetFor, selects the matching row and rewrites
 * the summary. Choosing a preset goes through presetChosen to show; goForward hands chosen() to
 * WizardChecks. The wrong-choices list exists only when the activity's difficulty rules have wrong
 * choices.
 */
#include "difficultypage.h"

#include "activitysettings.h"
#include "qtprompts.h"
#include "wizardchecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

using Preset = Difficulty::Preset;
using Negatives = Difficulty::Negatives;
using Choices = Difficulty::WrongChoices;

// The presets in the order the list shows them; after them the list's last row, "Your own",
// stands for options that match none of them.
constexpr Preset presets[] = {Preset::AsDescribed, Preset::Easy, Preset::Medium, Preset::Hard};
// Equals the number of presets, so for rows 0 to 3, row k is presets[k].
constexpr int ownChoicesRow = 4;
// A cap the box proposes when the teacher ticks it.
constexpr int proposedDigits = 3;

// Builds a ticked option in the page's style.
QCheckBox *makeOption(const QString &caption, const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(timesFont(14.25, true));
    box->setCursor(Qt::PointingHandCursor);
    styleCheckBox(box, QColor(255, 255, 192), QColor(Qt::black));
    return box;
}

QComboBox *makeList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setFont(timesFont(13.5, false));
    list->addItems(items);
    return list;
}

} // namespace

ChooseDifficultyPage::ChooseDifficultyPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChooseDifficulty, 9000, 7290, parent)
{
    const ActivitySettings &settings = ActivitySettings::instance();
    // These rules decide whether the wrong-choices list is built.
    const DifficultyRules &rules = activityInfo(settings.activityType).difficulty;

    addLabel(QStringLiteral("How hard should the problems be?"), timesFont(20.25, true, false, true), 300,
             200, 8400, 600)
        ->setObjectName(QStringLiteral("Instruction"));

    const QFont labelFont = timesFont(14.25);
    QLabel *presetLabel = addLabel(QStringLiteral("Difficulty:"), labelFont, 600, 960, 2850, 450,
                                   Qt::AlignLeft | Qt::AlignVCenter);
    QStringList presetCaptions;
    for (const Preset preset : presets)
        presetCaptions << Difficulty::presetCaption(preset);
    presetCaptions << QStringLiteral("Your own");
    m_preset = makeList(QStringLiteral("PresetBox"), presetCaptions, this);
    // "Your own" names what the options make; it is shown, never chosen.
    if (auto *rows = qobject_cast<QStandardItemModel *>(m_preset->model()))
        rows->item(ownChoicesRow)->setEnabled(false);
    place(m_preset, 3500, 920, 3400, 520);
    presetLabel->setBuddy(m_preset);

    m_summary = addLabel(QString(), timesFont(11.25, false, true), 600, 1560, 7800, 900,
                         Qt::AlignLeft | Qt::AlignTop);
    m_summary->setObjectName(QStringLiteral("PresetSummary"));
    m_summary->setWordWrap(true);

    QLabel *negativesLabel = addLabel(QStringLiteral("Negative numbers:"), labelFont, 600, 2600, 2850, 450,
                                      Qt::AlignLeft | Qt::AlignVCenter);
    // The row order must follow the Negatives enum, because chosen() casts the row index straight
    // to that enum.
    m_negatives = makeList(QStringLiteral("NegativesBox"),
                           {QStringLiteral("anywhere (as described)"), QStringLiteral("answers positive"),
                            QStringLiteral("none anywhere on the sheet")},
                           this);
    place(m_negatives, 3500, 2560, 4900, 520);
    negativesLabel->setBuddy(m_negatives);

    m_noUnit = makeOption(QStringLiteral("No coefficient or slope of 0, 1 or -1"),
                          QStringLiteral("NoUnitCoefficients"), this);
    place(m_noUnit, 600, 3260, 7800, 480);

    m_digitCap = makeOption(QStringLiteral("Every number at most"), QStringLiteral("DigitCap"), this);
    place(m_digitCap, 600, 3880, 4000, 480);
    m_digits = new QSpinBox(this);
    m_digits->setObjectName(QStringLiteral("DigitsBox"));
    m_digits->setFont(timesFont(14.25));
    m_digits->setRange(Difficulty::fewestDigits, Difficulty::mostDigits);
    // The proposed 3 is only what the spin box holds; while the box is unticked, chosen() reports
    // 0 digits.
    m_digits->setValue(proposedDigits);
    m_digits->setAccessibleName(QStringLiteral("Digits"));
    place(m_digits, 4700, 3860, 1000, 520);
    addLabel(QStringLiteral("digits long"), labelFont, 5800, 3880, 2000, 480,
             Qt::AlignLeft | Qt::AlignVCenter);

    m_noRepeats = makeOption(QStringLiteral("No two problems alike"), QStringLiteral("NoRepeats"), this);
    place(m_noRepeats, 600, 4500, 7800, 480);

    if (rules.wrongChoices) {
        QLabel *choicesLabel = addLabel(QStringLiteral("Wrong choices:"), labelFont, 600, 5160, 2850, 450,
                                        Qt::AlignLeft | Qt::AlignVCenter);
        // Row 1 means common mistakes; every other row leaves the wrong-choices setting as
        // Difficulty constructs it.
        m_wrongChoices = makeList(
            QStringLiteral("WrongChoicesBox"),
            {QStringLiteral("at random (as described)"), QStringLiteral("from common mistakes")}, this);
        place(m_wrongChoices, 3500, 5120, 4900, 520);
        choicesLabel->setBuddy(m_wrongChoices);
    }

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), timesFont(20.25));
    setFocusProxy(m_preset);

    // The controls are filled before any signal is connected, so construction never calls the
    // slots.
    show(settings.difficulty);
    // activated fires only on the teacher's own pick, so optionChanged setting the row itself
    // never calls presetChosen back.
    connect(m_preset, &QComboBox::activated, this, &ChooseDifficultyPage::presetChosen);
    connect(m_negatives, &QComboBox::currentIndexChanged, this, &ChooseDifficultyPage::optionChanged);
    for (QCheckBox *box : {m_noUnit, m_digitCap, m_noRepeats})
        connect(box, &QCheckBox::toggled, this, &ChooseDifficultyPage::optionChanged);
    connect(m_digits, &QSpinBox::valueChanged, this, &ChooseDifficultyPage::optionChanged);
    if (m_wrongChoices)
        connect(m_wrongChoices, &QComboBox::currentIndexChanged, this, &ChooseDifficultyPage::optionChanged);
}

Difficulty ChooseDifficultyPage::chosen() const
{
    Difficulty difficulty;
    // A negative index, meaning no current row, would also be cast here.
    difficulty.negatives = static_cast<Negatives>(m_negatives->currentIndex());
    difficulty.noUnitCoefficients = m_noUnit->isChecked();
    // Ticked with 4 gives 4 digits; unticked gives 0 whatever the spin box holds, and show() reads
    // 0 as unticked.
    difficulty.digits = m_digitCap->isChecked() ? m_digits->value() : 0;
    difficulty.noRepeats = m_noRepeats->isChecked();
    if (m_wrongChoices && m_wrongChoices->currentIndex() == 1)
        difficulty.wrongChoices = Choices::CommonMistakes;
    return difficulty;
}

void ChooseDifficultyPage::presetChosen(int index)
{
    // The "Your own" row and a missing row (-1) change nothing.
    if (index < 0 || index >= ownChoicesRow)
        return;
    show(WizardChecks::presetFor(ActivitySettings::instance(), presets[index]));
}

// The controls show the options, and the list the preset they make (or "Your own").
void ChooseDifficultyPage::show(const Difficulty &difficulty)
{
    // Without this flag, each setter's signal would run optionChanged while the other controls
    // still held old values.
    m_showing = true;
    m_negatives->setCurrentIndex(static_cast<int>(difficulty.negatives));
    m_noUnit->setChecked(difficulty.noUnitCoefficients);
    m_digitCap->setChecked(difficulty.digits > 0);
    // A value of 0 keeps whatever the spin box held, such as the proposed 3.
    if (difficulty.digits > 0)
        m_digits->setValue(difficulty.digits);
    m_noRepeats->setChecked(difficulty.noRepeats);
    if (m_wrongChoices)
        m_wrongChoices->setCurrentIndex(difficulty.wrongChoices == Choices::CommonMistakes ? 1 : 0);
    m_showing = false;
    optionChanged();
}

void ChooseDifficultyPage::optionChanged()
{
    if (m_showing)
        return;
    // The spin box can be used only while its tick box is ticked.
    m_digits->setEnabled(m_digitCap->isChecked());
    const Difficulty now = chosen();
    int row = ownChoicesRow;
    // If two presets give the same options, the first in the list wins the row.
    for (int k = 0; k < ownChoicesRow; ++k) {
        if (WizardChecks::presetFor(ActivitySettings::instance(), presets[k]) == now) {
            row = k;
            break;
        }
    }
    // setCurrentIndex does not emit activated, so this cannot loop back through presetChosen.
    m_preset->setCurrentIndex(row);
    // describe is told whether the activity has wrong choices at all.
    m_summary->setText(now.describe(m_wrongChoices != nullptr));
}

bool ChooseDifficultyPage::goForward()
{
    // The settings are checked and stored only on Next, not as the controls change.
    return WizardChecks::difficultyForward(ActivitySettings::instance(), appPrompts(), chosen());
}
