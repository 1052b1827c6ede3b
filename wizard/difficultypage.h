#pragma once

#include "difficulty.h"
#include "wizardpage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// How hard the problems are (ChooseDifficulty), for the activities whose problems can promise it:
// a preset that fills in the options, and the options themselves. It opens on what the settings
// hold, As described for a new sheet.
class ChooseDifficultyPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseDifficultyPage(QWidget *parent = nullptr);

    QComboBox *presetBox() const { return m_preset; }
    QComboBox *negativesBox() const { return m_negatives; }
    QCheckBox *noUnitBox() const { return m_noUnit; }
    QCheckBox *digitCapBox() const { return m_digitCap; }
    QSpinBox *digitsBox() const { return m_digits; }
    QCheckBox *noRepeatsBox() const { return m_noRepeats; }
    // Null for an activity without wrong choices.
    QComboBox *wrongChoicesBox() const { return m_wrongChoices; }

    // The options as the controls show them.
    Difficulty chosen() const;

protected:
    bool goForward() override;

private:
    void presetChosen(int index);
    void show(const Difficulty &difficulty);
    void optionChanged();

    QComboBox *m_preset;
    QLabel *m_summary;
    QComboBox *m_negatives;
    QCheckBox *m_noUnit;
    QCheckBox *m_digitCap;
    QSpinBox *m_digits;
    QCheckBox *m_noRepeats;
    QComboBox *m_wrongChoices = nullptr;
    bool m_showing = false;
};
