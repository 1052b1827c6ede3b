#pragma once

#include "wizardpage.h"

class QCheckBox;
class QLabel;

// The six pages that several activities share. Each opens with its defaults for the current
// activityType and, going forward, stores its entries in ActivitySettings and runs the checks
// of WizardChecks with the program's prompts.

// Minimum and maximum values.
class ChooseMinMaxPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseMinMaxPage(QWidget *parent = nullptr);

    NumberBox *minimumBox() const { return m_minimum; }
    NumberBox *maximumBox() const { return m_maximum; }
    QLabel *instruction() const { return m_instruction; }

protected:
    bool goForward() override;

private:
    void boxLeft(NumberBox *box);

    QLabel *m_instruction;
    NumberBox *m_minimum;
    NumberBox *m_maximum;
};

// Values per series, or coordinate pairs per graph.
class ChoosePatLenPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChoosePatLenPage(QWidget *parent = nullptr);

    NumberBox *valuesBox() const { return m_values; }
    QLabel *instruction() const { return m_instruction; }

protected:
    bool goForward() override;

private:
    QLabel *m_instruction;
    NumberBox *m_values;
};

// The skills the equations use.
class ChooseSkillPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseSkillPage(QWidget *parent = nullptr);

    QCheckBox *addSubtractBox() const { return m_addSubtract; }
    QCheckBox *multiplyDivideBox() const { return m_multiplyDivide; }
    QCheckBox *distributiveBox() const { return m_distributive; }

protected:
    bool goForward() override;

private:
    void boxClicked();

    QCheckBox *m_addSubtract;
    QCheckBox *m_multiplyDivide;
    QCheckBox *m_distributive;
};

// Number of problems or graphs.
class ChooseHowManyPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseHowManyPage(QWidget *parent = nullptr);

    NumberBox *countBox() const { return m_count; }
    QLabel *instruction() const { return m_instruction; }

protected:
    bool goForward() override;

private:
    QLabel *m_instruction;
    NumberBox *m_count;
};

// The worksheet's heading.
class ChooseHeadingPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChooseHeadingPage(QWidget *parent = nullptr);

    QLineEdit *headingBox() const { return m_heading; }

protected:
    bool goForward() override;

private:
    QLineEdit *m_heading;
};

// The blanks printed at the top of the worksheet; the last page of every activity.
class GetBlanksPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit GetBlanksPage(QWidget *parent = nullptr);

    QCheckBox *nameBox() const { return m_name; }
    QCheckBox *dateBox() const { return m_date; }
    QCheckBox *classBox() const { return m_class; }
    QCheckBox *periodBox() const { return m_period; }

protected:
    bool goForward() override;

private:
    QCheckBox *m_name;
    QCheckBox *m_date;
    QCheckBox *m_class;
    QCheckBox *m_period;
};
