#include "equationsactivities.h"

#include "generation.h"
#include "practicesheet.h"

void registerEquationsActivities()
{
    Generation::registerGenerator(ActivityType::PracticeSheet, generatePracticeSheet);
    Generation::registerGenerator(ActivityType::FillInQuiz, generateFillInQuiz);
}
