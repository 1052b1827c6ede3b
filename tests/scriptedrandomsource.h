#pragma once

#include "randomsource.h"

#include <cstddef>
#include <utility>
#include <vector>

// Hands out a fixed list of values, for tests. Running out is a test bug: it is recorded and
// 0 is returned from then on.
class ScriptedRandomSource : public RandomSource
{
public:
    explicit ScriptedRandomSource(std::vector<double> values) : m_values(std::move(values)) {}

    double next() override;
    void reseed() override { ++m_reseeds; }

    bool exhausted() const { return m_exhausted; }
    std::size_t consumed() const { return m_next; }
    int reseedCount() const { return m_reseeds; }

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
    bool m_exhausted = false;
    int m_reseeds = 0;
};
