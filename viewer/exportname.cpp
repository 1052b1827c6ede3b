#include "exportname.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ExportName {

namespace {

// Room for ".rtf" and for a file system's 255-byte name limit with some to spare.
constexpr int maximumBaseBytes = 200;

bool refusedCharacter(QChar c)
{
    // Path separators, and the characters that Windows file systems (a USB stick, a shared
    // folder) refuse, so that the exported file can be copied anywhere.
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    return refused.contains(c);
}

bool controlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool reservedDeviceName(const QString &name)
{
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return reserved.contains(stem, Qt::CaseInsensitive);
}

// Leading dots would hide the file (or make "." and ".."); trailing dots and spaces are
// dropped by some file systems, which would then name a different file.
QString trimDotsAndSpaces(const QString &text)
{
    int first = 0;
    int last = text.size();
    while (first < last && (text[first] == QLatin1Char('.') || text[first].isSpace()))
        ++first;
    while (last > first && (text[last - 1] == QLatin1Char('.') || text[last - 1].isSpace()))
        --last;
    return text.mid(first, last - first);
}

QString limitBytes(const QString &text)
{
    QString result = text;
    while (result.toUtf8().size() > maximumBaseBytes) {
        result.chop(1);
        if (!result.isEmpty() && result.back().isHighSurrogate())
            result.chop(1);
    }
    return result;
}

} // namespace

QString fileNameFor(const QString &heading)
{
    QString base;
    base.reserve(heading.size());
    for (const QChar c : heading) {
        if (controlCharacter(c))
            base += QLatin1Char(' ');
        else if (refusedCharacter(c))
            base += QLatin1Char('_');
        else
            base += c;
    }
    base = trimDotsAndSpaces(limitBytes(trimDotsAndSpaces(base.simplified())));
    if (base.isEmpty())
        base = QStringLiteral("Worksheet");
    else if (reservedDeviceName(base))
        base.prepend(QLatin1Char('_'));
    return base + QStringLiteral(".rtf");
}

QString pathFor(const QString &heading, const QString &folder)
{
    return QDir(folder).filePath(fileNameFor(heading));
}

QString freePathFor(const QString &heading, const QString &folder)
{
    const QString path = pathFor(heading, folder);
    if (!QFileInfo::exists(path))
        return path;
    QString base = fileNameFor(heading);
    base.chop(4);
    const QDir dir(folder);
    for (int n = 2;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2).rtf").arg(base).arg(n));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace ExportName
