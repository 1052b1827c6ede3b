#include "picturegraphs.h"

#include "accommodations.h"
#include "activitysettings.h"
#include "graphrenderer.h"
#include "pointsworksheets.h"
#include "printedpage.h"
#include "programpaths.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

namespace PictureGraphs {

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");

// The grid of a picture graph is grey so the student's lines stand out; numbers stay black.
const QColor pictureGridColor(128, 128, 128);

} // namespace

QStringList pictureFileNames(const QString &folder)
{
    QDir dir(folder);
    // Name order as a person reads it, whatever the letters' case. System entries are pipes,
    // devices and links to nothing; they are listed to be refused with a reason.
    return dir.entryList({QStringLiteral("*.dat")},
                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

namespace {

// A piece of a line as a message quotes it: whole when short, else its start.
QString quoted(QStringView text)
{
    constexpr qsizetype longest = 40;
    if (text.size() <= longest)
        return QLatin1Char('"') + text.toString() + QLatin1Char('"');
    return QLatin1Char('"') + text.first(longest - 3).toString() + QStringLiteral("...\"");
}

// A whole number as written ("-3", "+12", "007"): nullopt for anything else. Numbers too long
// for any grid are kept at a size that is still beyond every grid.
std::optional<qint64> wholeNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), qint64(1) << 40);
    }
    return negative ? -value : value;
}

// The points of one instruction line, counted onto `points`; the reason for refusing the line,
// or empty. One pass over the line, however many brackets it has.
QString checkPoints(const QString &line, qint64 &points)
{
    const QStringView text(line);
    qsizetype open = -1;
    bool digit = false;
    const auto group = [&](qsizetype end, bool closed) -> QString {
        const QStringView inside = text.sliced(open + 1, end - open - 1);
        // Brackets without a digit are words of the instructions: "(the ears)".
        if (!digit)
            return QString();
        const QStringView written = text.sliced(open, closed ? end - open + 1 : end - open);
        const QString notAPoint =
            QStringLiteral("%1 is not a point: a point is two whole numbers in brackets, such as (3,-2)")
                .arg(quoted(written));
        const qsizetype comma = inside.indexOf(QLatin1Char(','));
        if (!closed || comma < 0 || inside.indexOf(QLatin1Char(','), comma + 1) >= 0)
            return notAPoint;
        const std::optional<qint64> x = wholeNumber(inside.first(comma));
        const std::optional<qint64> y = wholeNumber(inside.sliced(comma + 1));
        if (!x || !y)
            return notAPoint;
        if (std::abs(*x) > gridReach || std::abs(*y) > gridReach) {
            return QStringLiteral("the point %1 lies off the grid, which runs from %2 to %3")
                .arg(quoted(written))
                .arg(-gridReach)
                .arg(gridReach);
        }
        ++points;
        return QString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(')) {
            if (open >= 0) {
                if (QString why = group(i, false); !why.isEmpty())
                    return why;
            }
            open = i;
            digit = false;
        } else if (c == QLatin1Char(')') && open >= 0) {
            if (QString why = group(i, true); !why.isEmpty())
                return why;
            open = -1;
        } else if (open >= 0 && c.isDigit()) {
            digit = true;
        }
    }
    if (open >= 0)
        return group(text.size(), false);
    return QString();
}

// What one instruction line adds to the worksheet: itself, broken once when long, its line
// feed and the next line's indent.
WorksheetSize lineSize(const QString &line)
{
    const bool broken = line.size() > lineWidth;
    return {broken ? 2 : 1, line.size() + (broken ? continuationIndent : 0) + lineIndent, 0};
}

// The number before the first line with its spaces ("9999)     "), and after the last line
// the line feed before the graph and the two after it.
const WorksheetSize pictureFrame{3, 10, 0};

} // namespace

PictureReading parsePicture(const QByteArray &bytes, const QString &fileName, const RtfReadLimits &limits)
{
    PictureReading reading;
    const auto refuse = [&reading](qsizetype line, const QString &reason) {
        reading.problem = DataFile::Problem{line, reason};
        return reading;
    };
    DataFile::Text text = DataFile::parse(bytes);
    if (!text.ok()) {
        reading.problem = text.problem;
        return reading;
    }
    if (text.lines.isEmpty())
        return refuse(0,
                      QStringLiteral("the file is empty; its first line should give the number of points"));

    const QString countText = text.lines.first().trimmed();
    const std::optional<qint64> count = wholeNumber(countText);
    if (!count || !countText.front().isDigit()) {
        return refuse(1, QStringLiteral("the number of points, %1, is not a whole number")
                             .arg(quoted(text.lines.first())));
    }

    const WorksheetSize room = WorksheetSize::roomForContent(limits);
    WorksheetSize size = pictureFrame;
    qint64 points = 0;
    for (qsizetype i = 1; i < text.lines.size(); ++i) {
        const QString &line = text.lines.at(i);
        if (const QString why = checkPoints(line, points); !why.isEmpty())
            return refuse(i + 1, why);
        size += lineSize(line);
        if (const QString full = size.excess(room, WorksheetSize::capacity(limits)); !full.isEmpty()) {
            return refuse(i + 1,
                          QStringLiteral("the picture is too long for one worksheet with a heading and "
                                         "directions (%1)")
                              .arg(full));
        }
    }
    if (points != *count) {
        return refuse(1, QStringLiteral("it gives %1 points, but the lines below list %2")
                             .arg(countText.size() > 12 ? quoted(countText) : countText)
                             .arg(points));
    }

    PictureFile picture;
    picture.fileName = fileName;
    picture.title = fileName.left(fileName.size() - 4);
    picture.pointCount = countText;
    picture.instructions = text.lines.mid(1);
    reading.picture = std::move(picture);
    return reading;
}

PictureReading readPicture(const QString &folder, const QString &fileName)
{
    DataFile::Problem problem;
    const std::optional<QByteArray> bytes = DataFile::readBytes(QDir(folder).filePath(fileName), &problem);
    if (!bytes)
        return {std::nullopt, problem};
    return parsePicture(*bytes, fileName);
}

PictureList listPictures(const QString &folder)
{
    PictureList list;
    for (const QString &name : pictureFileNames(folder)) {
        PictureReading reading = readPicture(folder, name);
        if (reading.picture)
            list.pictures << *reading.picture;
        else
            list.unreadable << UnusableFile{name, reading.problem};
    }
    return list;
}

QString listItemText(const PictureFile &picture)
{
    return picture.title + QStringLiteral(" (") + picture.pointCount + QStringLiteral(" points)");
}

QString breakLongLine(const QString &line)
{
    if (line.size() <= lineWidth)
        return line;
    const int k = line.lastIndexOf(QLatin1Char('('), lineWidth - 1);
    const int cut = k < 0 ? 0 : k;
    return line.left(cut) + QLatin1Char('\n') + QString(continuationIndent, QLatin1Char(' ')) + line.mid(cut);
}

namespace {

// `line` as it follows `lead` on its paragraph: broken once as described where its parts fit the
// page's line, else broken at spaces wherever the next word would not fit, each further part
// indented as a broken line's rest is.
QString brokenToFit(const WorksheetDocument &quiz, const QString &lead, const QString &line,
                    const Accommodations &accommodations)
{
    const CharAttributes font = quiz.currentAttributes();
    // The room to spare spacesThatFit leaves: word processors round positions to whole twips.
    const double room = PrintedPage::textWidthTwips(quiz.pageLayout()) - 30;
    const auto fits = [&](const QString &text) {
        return PointsWorksheets::shownWidthTwips(text, font, accommodations) <= room;
    };
    const QString broken = breakLongLine(line);
    const QStringList parts = broken.split(QLatin1Char('\n'));
    if (fits(lead + parts.first()) && (parts.size() < 2 || fits(parts.at(1))))
        return broken;

    const QString indent(continuationIndent, QLatin1Char(' '));
    QStringList lines;
    QString current;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString before = lines.isEmpty() ? lead : indent;
        if (current.isEmpty() || fits(before + current + QLatin1Char(' ') + word)) {
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            continue;
        }
        lines << (lines.isEmpty() ? QString() : indent) + current;
        current = word;
    }
    lines << (lines.isEmpty() ? QString() : indent) + current;
    return lines.join(QLatin1Char('\n'));
}

// Where a picture's instructions and its graph together are taller than a page, only as many of
// the instructions' last lines as fit are kept with the graph; the first ones print before it.
// Heights are those the copy prints: a font for readers with dyslexia sets taller lines.
void keepTailWithGraph(WorksheetDocument &quiz, int start, int graphAt, const Accommodations &accommodations)
{
    Accommodations font = accommodations;
    font.printScale = 1;
    font.problemsPerPage = 0;
    WorksheetDocument printed;
    const WorksheetDocument *measured = &quiz;
    if (font.any()) {
        printed.replaceContent(quiz);
        Accommodation::apply(printed, font, quiz.pageLayout());
        measured = &printed;
    }
    const double page = PrintedPage::textHeightTwips(quiz.pageLayout());
    const QTextBlock graph = measured->textDocument()->findBlock(graphAt);
    double height = PrintedPage::lineHeightTwips(graph);
    for (QTextBlock block = graph.previous(); block.isValid() && block.position() + block.length() > start;
         block = block.previous()) {
        height += PrintedPage::lineHeightTwips(block);
        if (height <= page)
            continue;
        quiz.select(start, block.position() + block.length() - 1 - start);
        quiz.setKeepWithNext(false);
        quiz.moveToEnd();
        return;
    }
}

} // namespace

void writePicture(WorksheetDocument &quiz, int number, const PictureFile &picture, const QImage &blankGraph,
                  const Accommodations &accommodations)
{
    const int start = quiz.caretPosition();
    quiz.setFontName(timesNewRoman);
    quiz.setFontSize(12);
    // The number and the instructions print on the page of their graph.
    quiz.setKeepWithNext(true);
    quiz.markProblems();
    QString lead = QString::number(number) + QStringLiteral(")     ");
    quiz.appendText(lead);
    for (const QString &line : picture.instructions) {
        quiz.appendText(brokenToFit(quiz, lead, line, accommodations) + QLatin1Char('\n'));
        lead = QString(lineIndent, QLatin1Char(' '));
        quiz.appendText(lead);
    }
    quiz.select(start, quiz.caretPosition() - start);
    quiz.setFontName(timesNewRoman);
    quiz.setFontSize(12);
    quiz.moveToEnd();

    quiz.appendText(QStringLiteral("\n"));
    quiz.setAlignment(ParagraphAlignment::Centre);
    quiz.setKeepWithNext(false);
    const int graphAt = quiz.caretPosition();
    PointsWorksheets::insertGraph(quiz, blankGraph);
    quiz.appendText(QStringLiteral("\n\n"));
    quiz.setAlignment(ParagraphAlignment::Left);
    keepTailWithGraph(quiz, start, graphAt, accommodations);
}

WorksheetSize pictureSize(const PictureFile &picture)
{
    WorksheetSize size = pictureFrame;
    for (const QString &line : picture.instructions)
        size += lineSize(line);
    return size;
}

GenerationResult generatePictureGraphs(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    const QString folder = ProgramPaths::graphsDir();

    // Every chosen file is read before the first is written, so a file that went missing or
    // changed since the picker listed it leaves no half-written worksheet.
    QList<PictureFile> chosen;
    for (const QString &name : pictureFileNames(folder)) {
        if (!settings.selectedPictures.contains(name))
            continue;
        PictureReading reading = readPicture(folder, name);
        if (!reading.picture) {
            return GenerationResult::refusal(
                QStringLiteral("A chosen picture cannot be used: %1. Please choose the pictures again.")
                    .arg(DataFile::describe(name, reading.problem)),
                WizardPage::ChoosePicGraph);
        }
        chosen << *reading.picture;
    }
    if (chosen.size() != settings.selectedPictures.size()) {
        return GenerationResult::refusal(
            QStringLiteral("Some of the chosen picture files are no longer in the graphs folder. Please "
                           "choose the pictures again."),
            WizardPage::ChoosePicGraph);
    }

    GraphRenderer renderer(settings.graphSquareSize > 0 ? settings.graphSquareSize : 60,
                           settings.showNumberLabels, GraphRenderer::worksheetScale);
    const QImage blankGraph = renderer.blankGraph(pictureGridColor);

    // Each picture fits on a sheet of its own (the reader saw to that); together they may not.
    WorksheetSize size = WorksheetSize::of(context.quiz);
    for (const PictureFile &picture : chosen) {
        size += pictureSize(picture);
        size.picturePixels += qint64(blankGraph.width()) * blankGraph.height();
        if (const QString full = size.excess(WorksheetSize::capacity()); !full.isEmpty()) {
            return GenerationResult::refusal(
                QStringLiteral(
                    "The chosen pictures do not fit on one worksheet (%1); the sheet is full before "
                    "%2. Please choose fewer pictures.")
                    .arg(full, picture.fileName),
                WizardPage::ChoosePicGraph);
        }
    }

    int number = 0;
    for (const PictureFile &picture : chosen)
        writePicture(context.quiz, ++number, picture, blankGraph, settings.accommodations);
    return GenerationResult::success();
}

} // namespace PictureGraphs
