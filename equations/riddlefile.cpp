#include "riddlefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace RiddleFile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 ... 0x9F, where it has the curly quotes,
// dashes and the euro sign that word processors put into text files. Undefined bytes map to
// the replacement character.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code <= 0x9F)
            text.append(QChar(windows1252High[code - 0x80]));
        else
            text.append(QChar(code));
    }
    return text;
}

QString cleanLine(const QString &line)
{
    QString cleaned = line;
    for (QChar &c : cleaned) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return cleaned.trimmed();
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QByteArray content = bytes;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(content);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(content);
}

RiddleCollection parse(const QByteArray &bytes, const QString &name)
{
    RiddleCollection result;
    QString text = decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QString pendingRiddle;
    int pendingLine = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = cleanLine(lines.at(i));
        if (line.isEmpty())
            continue;
        if (pendingRiddle.isEmpty()) {
            pendingRiddle = line;
            pendingLine = i + 1;
        } else {
            result.riddles.append(Riddle{pendingRiddle, line});
            pendingRiddle.clear();
        }
    }
    if (!pendingRiddle.isEmpty()) {
        result.warnings << QStringLiteral(
                               "The last riddle in \"%1\" (line %2) has no punchline and was left out.")
                               .arg(name)
                               .arg(pendingLine);
    }
    if (text.contains(QChar::ReplacementCharacter)) {
        result.warnings << QStringLiteral("\"%1\" holds characters that could not be read; they show as %2.")
                               .arg(name, QString(QChar::ReplacementCharacter));
    }
    return result;
}

RiddleCollection read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RiddleCollection result;
        result.error = QStringLiteral("The riddle file \"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // A riddle file is a few kilobytes; anything huge is not one, and reading it whole would
    // only stall the page.
    constexpr qint64 largestFile = 16 * 1024 * 1024;
    if (file.size() > largestFile) {
        RiddleCollection result;
        result.error = QStringLiteral("The riddle file \"%1\" is too large to be a riddle file.")
                           .arg(QDir::toNativeSeparators(path));
        return result;
    }
    return parse(file.readAll(), QFileInfo(path).fileName());
}

} // namespace RiddleFile
