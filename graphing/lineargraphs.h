#pragma once

#include "generation.h"

#include <optional>

class GraphRenderer;
class WorksheetDocument;
struct LinearFunction;

// Graphing Linear Functions (code 10): pairs of random equations in x and y, each beside an
// empty graph, and an answer key of the same graphs with each line drawn in red.
namespace LinearGraphs {

// The answer graph of `function`: the line of the equation solved for y, whatever the
// equation's layout, inserted at the caret of `answer` and followed by 20 spaces. Gives the
// line as the renderer drew it (no problem number yet).
std::optional<DrawnPictures::AnswerLine> writeAnswerGraph(WorksheetDocument &answer, GraphRenderer &renderer,
                                                          const LinearFunction &function);

GenerationResult generateLinearGraphs(GenerationContext &context);

} // namespace LinearGraphs
