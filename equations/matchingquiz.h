#pragma once

#include "generation.h"

// The matching quiz: numbered equations, each row with a lettered solution from a shuffled
// answer column; the answer key names for each equation the letter of its solution's row.
GenerationResult generateMatchingQuiz(GenerationContext &context);
