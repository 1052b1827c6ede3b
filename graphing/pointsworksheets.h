#pragma once

#include "accommodations.h"
#include "generation.h"
#include "graphrenderer.h"

class RandomSource;
class WorksheetDocument;

// Graphing Points (code 8) and Reading Graphed Points (code 9): random coordinate pairs, the
// graphs that show them and the lists that name them. Each generator runs its steps in the
// order the activity hands over between worksheet and answer key; the graph pictures go
// straight into the documents.
namespace PointsWorksheets {

// One pair: X and Y from 1 to `largest`, each then negated with a chance of one half. Four
// draws, in this order: X, Y, sign of X, sign of Y.
GraphPoints::Point drawPair(RandomSource &random, int largest);

// Inserts a graph picture at the document's caret, shown at 4005 twips, "[graph]" in plain text.
void insertGraph(WorksheetDocument &document, const QImage &graph);

// How wide `text` in `font` prints in a copy with `accommodations`, measured on the page the copy
// is laid out on: its own width, or for a copy in a font for readers with dyslexia, that font's
// (whose spaces grow more than its letters, so rows of mostly spaces grow more than most text).
double shownWidthTwips(const QString &text, CharAttributes font, const Accommodations &accommodations);

// In an accommodated copy (nothing else changes), from `from` on: a kept run (a graph with its
// header and lines) taller than a page is kept only as far as a page holds it, and the empty
// lines after a run that cannot share a page with the next run, or that end the document, are
// taken out: the next run starts a page anyway, and lines spilt over from a
// full page would leave a page empty. Heights are those the copy prints.
void fitRunsToPages(WorksheetDocument &document, int from, const Accommodations &accommodations);

// How many pictures `pictureTwips` wide stand side by side on a line of `document`'s page, at
// least a space of `gapFont` apart and after `besideTwips` of other text: `most` where they fit,
// down to one, and a number that divides `problemsPerPage` (0: any), so that pages of so many
// problems never break a row.
int picturesPerRow(const WorksheetDocument &document, double pictureTwips, const CharAttributes &gapFont,
                   int most, int problemsPerPage = 0, double besideTwips = 0);

// Code 8: the worksheet (blank graphs, then each graph's list), then the answer-key graphs.
GenerationResult generateGraphingPoints(GenerationContext &context);
// Writes the worksheet and fills `points`; every graph is `blankGraph`.
void writeGraphingPointsSheet(GenerationContext &context, const QImage &blankGraph, GraphPoints &points);
void writeGraphingPointsKey(GenerationContext &context, GraphRenderer &renderer, const GraphPoints &points);

// Code 9: the answer key (each graph's pairs) first, then the worksheet graphs.
GenerationResult generateReadingPoints(GenerationContext &context);
// Writes the answer key and fills `points`.
void writeReadingPointsKey(GenerationContext &context, GraphPoints &points);
void writeReadingPointsSheet(GenerationContext &context, GraphRenderer &renderer, const GraphPoints &points);

} // namespace PointsWorksheets
