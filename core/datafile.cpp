#include "datafile.h"

#include "regularfile.h"
#include "rtfreader.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <filesystem>

namespace DataFile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 ... 0x9F, where it has the curly quotes,
// dashes and the euro sign that word processors put into text files. Undefined bytes map to
// the replacement character.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

QString decodeWindows1252(QByteArrayView bytes)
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

QString count(qint64 value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

Problem fileProblem(const QString &reason)
{
    return Problem{0, reason};
}

// Why a path that could not be opened gave nothing: a link to nothing is named as such, since a
// listing shows it as a file.
QString notThere(const QString &path, const QString &systemReason)
{
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::error_code code;
    if (std::filesystem::symlink_status(native, code).type() == std::filesystem::file_type::symlink &&
        !std::filesystem::exists(native, code)) {
        const std::filesystem::path target = std::filesystem::read_symlink(native, code);
        return QStringLiteral("it is a link to \"%1\", which is not there")
            .arg(QFile::decodeName(QByteArray(target.c_str())));
    }
    return QStringLiteral("it cannot be opened (%1)").arg(systemReason);
}

QString tooLarge(const QString &size)
{
    return QStringLiteral("it is too large for a data file (%1; the limit is %2)")
        .arg(size, RtfReadLimits::sizeText(maxBytes));
}

// Tab, the line ends, vertical tab and form feed are what text files hold of the control
// characters; the others (NUL above all) mean the bytes are no text. Nor are the
// noncharacters and the stand-in for an object, which the document uses for its own
// structure.
bool isNotText(char16_t c)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\v' && c != u'\f' && c != u'\r';
    return (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFC || c == 0xFFFE ||
           c == 0xFFFF;
}

// Unicode's own line and paragraph separators end a line as LF does.
bool endsLine(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

QString tooManyLines()
{
    return QStringLiteral("the file has more than %1 lines, more than any data file of the program")
        .arg(count(maxLines));
}

// The lines of `text`; with `problem` given, the checks of parse() are made on the way and
// the first problem ends the reading. Vertical tabs and form feeds become spaces: they mean
// nothing on a worksheet.
QStringList split(const QString &text, Problem *problem)
{
    QStringList lines;
    QString line;
    const qsizetype size = text.size();
    const auto endLine = [&]() {
        if (problem && lines.size() == maxLines) {
            *problem = Problem{maxLines + 1, tooManyLines()};
            return false;
        }
        lines << line;
        line.clear();
        return true;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (endsLine(c)) {
            if (!endLine())
                return {};
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (problem && isNotText(c)) {
            *problem =
                Problem{lines.size() + 1,
                        QStringLiteral("it holds the character U+%1, which plain text does not have; "
                                       "the file is not a text file")
                            .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')))};
            return {};
        }
        line.append(c == u'\v' || c == u'\f' ? QChar(u' ') : QChar(c));
    }
    if (!line.isEmpty() && !endLine())
        return {};
    return lines;
}

} // namespace

QString Problem::text() const
{
    if (line <= 0)
        return reason;
    return QStringLiteral("line %1: %2").arg(count(line), reason);
}

QString describe(const QString &name, const Problem &problem)
{
    if (problem.line <= 0)
        return QStringLiteral("%1: %2").arg(name, problem.reason);
    return QStringLiteral("%1, line %2: %3").arg(name, count(problem.line), problem.reason);
}

std::optional<QByteArray> readBytes(const QString &path, Problem *problem)
{
    RegularFile::Failure failure;
    std::optional<QByteArray> bytes = RegularFile::read(path, maxBytes, &failure);
    if (bytes || !problem)
        return bytes;
    switch (failure.kind) {
    case RegularFile::Failure::Kind::NotAFile:
        *problem = fileProblem(QStringLiteral("it is %1, not a file").arg(failure.detail));
        break;
    case RegularFile::Failure::Kind::CannotOpen:
        *problem = fileProblem(notThere(path, failure.detail));
        break;
    case RegularFile::Failure::Kind::TooLarge:
        *problem = fileProblem(tooLarge(failure.detail));
        break;
    default:
        *problem = fileProblem(QStringLiteral("it cannot be read (%1)").arg(failure.detail));
        break;
    }
    return std::nullopt;
}

Text read(const QString &path)
{
    Text result;
    const std::optional<QByteArray> bytes = readBytes(path, &result.problem);
    if (!bytes)
        return result;
    return parse(*bytes);
}

Text parse(const QByteArray &bytes)
{
    Text result;
    QString text = decode(bytes);
    // Editors of the DOS days ended a file with Ctrl+Z.
    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    result.lines = split(text, &result.problem);
    return result;
}

QString decode(const QByteArray &bytes)
{
    // One byte-order mark is skipped here; Qt's decoders would skip a second one too, and then a
    // line that starts with one would change when the file is written again.
    constexpr QStringDecoder::Flags bomKept =
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             bomKept);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QByteArrayView content(bytes);
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, bomKept);
    const QString text = utf8.decode(content);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(content);
}

QStringList splitLines(const QString &text)
{
    return split(text, nullptr);
}

} // namespace DataFile
