#pragma once

#include "linearfunction.h"

#include <optional>

struct GenerationContext;
struct GenerationResult;

struct SlopeAndIntercepts
{
    Rational slope;
    // Where the line crosses the x axis; none for a horizontal line (which the generator never
    // makes for this activity).
    std::optional<Rational> xIntercept;
    Rational yIntercept;
};

// The slope, the x-intercept (-intercept / slope, 0 through the origin) and the y-intercept of
// the function as written. Does not change it.
SlopeAndIntercepts computeSlopeAndIntercepts(const LinearFunction &function);

// The slope-and-intercepts worksheet (code 11): two equations to a line, under each pair the
// labels of the chosen exercises; the answer key lists the chosen values of every equation.
GenerationResult generateSlopeAndIntercepts(GenerationContext &context);
