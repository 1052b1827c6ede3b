#pragma once

#include "accommodations.h"
#include "activitytype.h"
#include "difficulty.h"

#include <QString>
#include <QStringList>

// The options of the current activity and the last generated problem. There is one
// process-wide instance (instance()); tests construct their own.
struct ActivitySettings
{
    struct Skills
    {
        bool addSubtract = false;
        bool multiplyDivide = false;
        bool distributive = false;

        void clear() { *this = Skills(); }
        bool any() const { return addSubtract || multiplyDivide || distributive; }
    };

    ActivityCode activityType = ActivityType::None;

    double minValue = 0;
    double maxValue = 0;
    int problemCount = 0;
    qint16 valuesPerItem = 0;
    Skills skills;
    bool variablesBothSides = false;
    // What the teacher asks of the problems beyond range and skills (the difficulty page).
    Difficulty difficulty;

    // The answer key shows each problem worked step by step (activities that can: their
    // row's workedSteps). Asked for in the viewer and on the command line, not in the wizard.
    bool showSteps = false;
    // A copy for a student who needs large print, a readable font or fewer problems a page.
    // Asked for in the viewer and on the command line, not in the wizard.
    Accommodations accommodations;

    QString heading;
    bool blankName = false;
    bool blankDate = false;
    bool blankClass = false;
    bool blankPeriod = false;

    bool statMean = false;
    bool statMedian = false;
    bool statMode = false;
    bool statRange = false;

    qint16 tableRows = 0;
    bool provideXValues = false;

    bool findSlope = false;
    bool findXIntercept = false;
    bool findYIntercept = false;

    qint16 graphSquareSize = 0;
    bool showNumberLabels = false;
    qint16 copyCount = 0;
    QStringList selectedPictures; // file names of the chosen picture graphs

    QString riddleText;
    QString punchlineText;
    QString openFileName;

    // The record the whole program shares.
    static ActivitySettings &instance();
};
