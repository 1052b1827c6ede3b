#pragma once

#include "generation.h"

// The multiple-choice quiz: each equation with a letter blank and four lettered choices, one
// of them its solution; the answer key gives the correct letter.
GenerationResult generateMultipleChoiceQuiz(GenerationContext &context);
