#pragma once

struct GenerationContext;
struct GenerationResult;

// The equations practice sheet (code 12): two equations per row, four empty lines of working
// space under each pair.
GenerationResult generatePracticeSheet(GenerationContext &context);

// The equations fill-in quiz (code 15): two equations per row divided by a bar, a ruled solve
// area under each pair.
GenerationResult generateFillInQuiz(GenerationContext &context);
