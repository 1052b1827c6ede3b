#pragma once

#include <QtGlobal>
#include <array>
#include <cmath>

// A source of uniform values in [0, 1). Generators take one as a parameter so that tests can
// script the draws and a seed can reproduce a whole worksheet.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    virtual double next() = 0;
    // Called by the generators on entry. Never makes the following draws repeat earlier ones.
    virtual void reseed() = 0;

    // Int(scale * r + offset): a whole number, rounding down (also below zero).
    int drawInt(double scale, double offset = 0)
    {
        return static_cast<int>(std::floor(scale * next() + offset));
    }
};

// xoshiro256** behind a clock reseed. In seeded mode every reseed is derived from the seed
// and a reseed counter instead of the clock, so equal seeds give equal worksheets.
class DefaultRandomSource final : public RandomSource
{
public:
    DefaultRandomSource();

    // Inline: the generators' searches draw millions of values, called directly where the
    // source's type is known.
    double next() override { return double(nextBits() >> 11) * 0x1.0p-53; }
    void reseed() override;

    void setSeed(quint64 seed);
    void clearSeed();
    bool isSeeded() const { return m_seeded; }

private:
    void seedState(quint64 value);
    static constexpr quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 nextBits()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    std::array<quint64, 4> m_state{};
    bool m_seeded = false;
    quint64 m_seed = 0;
    quint64 m_reseedCount = 0;
};
