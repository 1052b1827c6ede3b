/*
 * Returns the scripted values in order; past the end it flags exhaustion and returns 0.
 */
#include "scriptedrandomsource.h"

double ScriptedRandomSource::next()
{
    if (m_next >= m_values.size()) {
        m_exhausted = true;
        return 0;
    }
    return m_values[m_next++];
}
