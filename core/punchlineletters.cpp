/*
 * Maps a punchline character to the plain lowercase letter whose blank it fills, or to a null
 * QChar.
 */
#include "punchlineletters.h"

#include <QString>

namespace PunchlineLetters {

QChar codedLetter(QChar c)
{
    const QChar lower = c.toLower();
    if (lower >= QLatin1Char('a') && lower <= QLatin1Char('z'))
        return lower;
    if (c.unicode() < 128 || c.decompositionTag() != QChar::Canonical)
        return QChar();
    // A canonical decomposition starts with the base letter, so é gives e.
    const QChar base = c.decomposition().at(0).toLower();
    if (base >= QLatin1Char('a') && base <= QLatin1Char('z'))
        return base;
    return QChar();
}

} // namespace PunchlineLetters
