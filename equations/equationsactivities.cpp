#include "equationsactivities.h"

#include "generation.h"
#include "matchingquiz.h"
#include "multiplechoice.h"
#include "practicesheet.h"
#include "riddleworksheet.h"

void registerEquationsActivities()
{
    Generation::registerGenerator(ActivityType::PracticeSheet, generatePracticeSheet);
    Generation::registerGenerator(ActivityType::MultipleChoiceQuiz, generateMultipleChoiceQuiz);
    Generation::registerGenerator(ActivityType::MatchingQuiz, generateMatchingQuiz);
    Generation::registerGenerator(ActivityType::FillInQuiz, generateFillInQuiz);
    Generation::registerGenerator(ActivityType::RiddleWorksheet, generateRiddleWorksheet);
}
