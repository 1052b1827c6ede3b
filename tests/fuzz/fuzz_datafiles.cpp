// The data-file readers: every input is read as a picture file and as the riddle file, from
// bytes, as the program reads them from disk. Beyond "no crash, no leak, no undefined
// behaviour" it checks what the readers promise of what they accept: a picture's points lie on
// the grid and add up to its count, what was accepted fits on a worksheet with room for its top,
// and what was accepted reads the same again written with other line ends.

#include "datafile.h"
#include "fuzzsupport.h"
#include "picturegraphs.h"
#include "riddlefile.h"
#include "riddleworksheet.h"
#include "worksheetsize.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

using FuzzSupport::check;

namespace {

// Small worksheets, so that inputs of a few kilobytes (-max_len=4096) reach the readers' limits:
// the room for one file's content is what is left after the top of the sheet, 200 paragraphs and
// 4,000 characters.
RtfReadLimits limits()
{
    RtfReadLimits limits;
    limits.maxParagraphs = 300;
    limits.maxCharacters = 24'000;
    return limits;
}

bool fits(const WorksheetSize &size, const WorksheetSize &room)
{
    return size.paragraphs <= room.paragraphs && size.characters <= room.characters &&
           size.picturePixels <= room.picturePixels;
}

bool endsNoLine(const QString &line)
{
    for (const QChar c : line) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// Lines written back as UTF-8 with CR LF: the byte-order mark keeps a line that starts with one
// as it was read.
QByteArray rewritten(const QStringList &lines)
{
    return "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool validText(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.isValidUtf16())
            return false;
    }
    return true;
}

void checkPicture(const QByteArray &bytes, const RtfReadLimits &limits, const WorksheetSize &room)
{
    const QString name = QStringLiteral("Fuzz.dat");
    const PictureGraphs::PictureReading reading = PictureGraphs::parsePicture(bytes, name, limits);
    if (!reading.picture) {
        check(!reading.problem.isNull());
        check(reading.problem.line >= 0 && reading.problem.line <= DataFile::maxLines + 1);
        check(!DataFile::describe(name, reading.problem).isEmpty());
        return;
    }
    const PictureGraphs::PictureFile &picture = *reading.picture;
    check(reading.problem.isNull());
    check(picture.title == QStringLiteral("Fuzz"));
    check(fits(PictureGraphs::pictureSize(picture), room));
    // Spaces as the reader trims them (a no-break space too), digits only 0 ... 9.
    static const QRegularExpression point(QStringLiteral("\\(\\s*([-+]?[0-9]+)\\s*,\\s*([-+]?[0-9]+)\\s*\\)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    qint64 points = 0;
    for (const QString &line : picture.instructions) {
        check(endsNoLine(line));
        for (auto it = point.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            bool xOk = false;
            bool yOk = false;
            const qint64 x = m.captured(1).toLongLong(&xOk);
            const qint64 y = m.captured(2).toLongLong(&yOk);
            check(xOk && yOk && std::llabs(x) <= PictureGraphs::gridReach &&
                  std::llabs(y) <= PictureGraphs::gridReach);
            ++points;
        }
    }
    // The pattern finds no more points than the reader counted: a bracket with a digit that is
    // not a point is refused.
    check(picture.pointCount.toLongLong() == points);

    const QStringList lines = QStringList{picture.pointCount} + picture.instructions;
    if (!validText(lines))
        return;
    const PictureGraphs::PictureReading again = PictureGraphs::parsePicture(rewritten(lines), name, limits);
    check(again.picture && again.picture->instructions == picture.instructions &&
          again.picture->pointCount == picture.pointCount);
}

void checkRiddles(const QByteArray &bytes, const RtfReadLimits &limits, const WorksheetSize &room)
{
    const RiddleCollection collection = RiddleFile::parse(bytes, QStringLiteral("Riddles.dat"), limits);
    if (!collection.readable()) {
        check(collection.riddles.isEmpty());
        return;
    }
    QStringList lines;
    for (const Riddle &riddle : collection.riddles) {
        check(!riddle.riddle.isEmpty() && !riddle.punchline.isEmpty());
        check(endsNoLine(riddle.riddle) && endsNoLine(riddle.punchline));
        const RiddleWorksheet::Size size = RiddleWorksheet::worksheetSize(riddle.riddle, riddle.punchline);
        check(fits(size.quiz, room) && fits(size.answer, room));
        lines << riddle.riddle << riddle.punchline;
    }
    if (lines.isEmpty() || !validText(lines))
        return;
    const RiddleCollection again = RiddleFile::parse(rewritten(lines), QStringLiteral("Riddles.dat"), limits);
    check(again.readable() && again.riddles == collection.riddles);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const RtfReadLimits readLimits = limits();
    static const WorksheetSize room = WorksheetSize::roomForContent(readLimits);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    checkPicture(bytes, readLimits, room);
    checkRiddles(bytes, readLimits, room);
    return 0;
}
