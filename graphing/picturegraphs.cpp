#include "picturegraphs.h"

#include "activitysettings.h"
#include "graphrenderer.h"
#include "pointsworksheets.h"
#include "programpaths.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFile>

namespace PictureGraphs {

namespace {

const QString timesNewRoman = QStringLiteral("Times New Roman");

// The grid of a picture graph is grey so the student's lines stand out; numbers stay black.
const QColor pictureGridColor(128, 128, 128);

} // namespace

QStringList pictureFileNames(const QString &folder)
{
    QDir dir(folder);
    // Name order as a person reads it, whatever the letters' case.
    return dir.entryList({QStringLiteral("*.dat")}, QDir::Files | QDir::Readable | QDir::Hidden,
                         QDir::Name | QDir::IgnoreCase);
}

std::optional<QStringList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Latin-1 keeps every byte of a file written by any editor; the files are plain ASCII.
    const QString text = QString::fromLatin1(bytes);
    QStringList lines;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            lines << current;
            current.clear();
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        current += c;
    }
    // A last line without its line end still counts; the line end after the last line does
    // not start another.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

std::optional<PictureFile> readPicture(const QString &folder, const QString &fileName)
{
    const std::optional<QStringList> lines = readLines(QDir(folder).filePath(fileName));
    if (!lines || lines->isEmpty())
        return std::nullopt;
    PictureFile picture;
    picture.fileName = fileName;
    picture.title = fileName.left(fileName.size() - 4);
    picture.pointCount = lines->first();
    picture.instructions = lines->mid(1);
    return picture;
}

PictureList listPictures(const QString &folder)
{
    PictureList list;
    for (const QString &name : pictureFileNames(folder)) {
        if (std::optional<PictureFile> picture = readPicture(folder, name))
            list.pictures << *picture;
        else
            list.unreadable << name;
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

void writePicture(WorksheetDocument &quiz, int number, const PictureFile &picture, const QImage &blankGraph)
{
    const int start = quiz.caretPosition();
    quiz.setFontName(timesNewRoman);
    quiz.setFontSize(12);
    // The number and the instructions print on the page of their graph.
    quiz.setKeepWithNext(true);
    quiz.appendText(QString::number(number) + QStringLiteral(")     "));
    for (const QString &line : picture.instructions) {
        quiz.appendText(breakLongLine(line) + QLatin1Char('\n'));
        quiz.appendText(QString(lineIndent, QLatin1Char(' ')));
    }
    quiz.select(start, quiz.caretPosition() - start);
    quiz.setFontName(timesNewRoman);
    quiz.setFontSize(12);
    quiz.moveToEnd();

    quiz.appendText(QStringLiteral("\n"));
    quiz.setAlignment(ParagraphAlignment::Centre);
    quiz.setKeepWithNext(false);
    PointsWorksheets::insertGraph(quiz, blankGraph);
    quiz.appendText(QStringLiteral("\n\n"));
    quiz.setAlignment(ParagraphAlignment::Left);
}

GenerationResult generatePictureGraphs(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    const QString folder = ProgramPaths::graphsDir();

    // Every chosen file is read before the first is written, so a file that went missing since
    // the picker listed it leaves no half-written worksheet.
    QList<PictureFile> chosen;
    for (const QString &name : pictureFileNames(folder)) {
        if (!settings.selectedPictures.contains(name))
            continue;
        std::optional<PictureFile> picture = readPicture(folder, name);
        if (!picture) {
            return GenerationResult::refusal(
                QStringLiteral("The picture file \"%1\" could not be read. Please choose the pictures again.")
                    .arg(name),
                WizardPage::ChoosePicGraph);
        }
        chosen << *picture;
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
    int number = 0;
    for (const PictureFile &picture : chosen)
        writePicture(context.quiz, ++number, picture, blankGraph);
    return GenerationResult::success();
}

} // namespace PictureGraphs
