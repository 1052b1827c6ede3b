#include "randomsource.h"

#include <chrono>
#include <random>

namespace {

quint64 splitMix64(quint64 &x)
{
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

DefaultRandomSource::DefaultRandomSource()
{
    seedState(std::random_device{}() ^ (quint64(std::random_device{}()) << 32));
    reseed();
}

void DefaultRandomSource::seedState(quint64 value)
{
    for (quint64 &word : m_state)
        word = splitMix64(value);
}

void DefaultRandomSource::reseed()
{
    ++m_reseedCount;
    if (m_seeded) {
        seedState(m_seed ^ (m_reseedCount * 0xd1b54a32d192ed03ULL));
        return;
    }
    // Several reseeds inside one clock tick must still differ, so the clock is mixed into the
    // running state rather than replacing it.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seedState(nextBits() ^ quint64(now) ^ (m_reseedCount << 48));
}

void DefaultRandomSource::setSeed(quint64 seed)
{
    m_seeded = true;
    m_seed = seed;
    m_reseedCount = 0;
    seedState(seed);
}

void DefaultRandomSource::clearSeed()
{
    m_seeded = false;
    reseed();
}
