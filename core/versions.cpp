/*
 * Makes, shows, reads and stamps worksheet version numbers. newNumber draws from a source of its
 * own, reseeded before every draw, and draws again until the number differs from `unlike`; read
 * accepts only ASCII digits that fit in 64 bits; writeKeyLine appends the text that `text` makes
 * at the end of an answer key, in a fixed small italic style.
 */
#include "versions.h"

#include "randomsource.h"
#include "worksheetdocument.h"

#include <limits>

namespace Versions {

quint64 newNumber(std::optional<quint64> unlike)
{
    static DefaultRandomSource source;
    // Count of possible new numbers: 99999 - 10000 + 1 = 90000.
    const double span = double(largestNew - smallestNew + 1);
    for (;;) {
        source.reseed();
        const quint64 number = smallestNew + quint64(source.drawInt(span));
        // An empty `unlike` never equals a number, so the first draw is kept.
        if (number != unlike)
            return number;
    }
}

QString text(quint64 version)
{
    return QStringLiteral("Version %1").arg(version);
}

std::optional<quint64> read(const QString &typed)
{
    const QString digits = typed.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        // toULongLong would also take "+5", "0x1F" or other scripts' digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // Digits past the 64-bit range, such as 18446744073709551616, leave ok false and are refused.
    const quint64 value = digits.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString rangeHint()
{
    return QStringLiteral("Type a whole number from 0 to %1.").arg(std::numeric_limits<quint64>::max());
}

void writeKeyLine(WorksheetDocument &answerKey, quint64 version)
{
    answerKey.moveToEnd();
    // The version goes on a line of its own after the key's last text.
    if (!answerKey.text().endsWith(QLatin1Char('\n')))
        answerKey.appendText(QStringLiteral("\n"));
    answerKey.setAlignment(ParagraphAlignment::Left);
    answerKey.setFontName(QStringLiteral("Times New Roman"));
    answerKey.setFontSize(8);
    answerKey.setBold(false);
    answerKey.setUnderline(false);
    answerKey.setColor(Qt::black);
    answerKey.setItalic(true);
    answerKey.appendText(text(version));
}

} // namespace Versions
