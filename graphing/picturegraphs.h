#pragma once

#include "generation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QImage;
class WorksheetDocument;

// Fun Picture-Graphing Worksheets (code 16): the picture files of the graphs folder, each a
// count of points and lines of instructions whose coordinate pairs, joined in order, draw a
// picture; the worksheet copies the instructions of the chosen pictures above empty grey graphs.
namespace PictureGraphs {

// Instruction lines longer than this are broken once, before a "(".
constexpr int lineWidth = 77;
// The indent of every instruction line after the first, and of a broken line's continuation.
constexpr int lineIndent = 8;
constexpr int continuationIndent = 22;

struct PictureFile
{
    QString fileName;         // "Cat.dat"
    QString title;            // "Cat"
    QString pointCount;       // the first line, as written
    QStringList instructions; // the further lines
};

// The "*.dat" files of the folder, in file-name order (the order the picker lists them in).
QStringList pictureFileNames(const QString &folder);

// The file's lines: a carriage return ends a line, with or without its line feed; a line feed
// alone does not. nullopt when the file cannot be opened or read.
std::optional<QStringList> readLines(const QString &path);
// nullopt for a file that cannot be read or is empty (it has no count to show).
std::optional<PictureFile> readPicture(const QString &folder, const QString &fileName);

// What the picker can offer: every readable picture, and the files that could not be read.
struct PictureList
{
    QList<PictureFile> pictures;
    QStringList unreadable;
};
PictureList listPictures(const QString &folder);

// "Cat (12 points)"
QString listItemText(const PictureFile &picture);

// A line longer than 77 characters is broken once, before the last "(" within its first 77
// characters (or at its very start when there is none): first part, line feed, 22 spaces,
// the rest. The rest may still be longer than 77 characters.
QString breakLongLine(const QString &line);

// Appends one picture: its number, its instructions, the empty graph centred under them.
void writePicture(WorksheetDocument &quiz, int number, const PictureFile &picture, const QImage &blankGraph);

// The worksheet of the pictures named in `selectedPictures`, numbered in file order; the
// answer key keeps only the common top. A chosen file that cannot be read any more is refused
// before anything is written, with the page to choose again.
GenerationResult generatePictureGraphs(GenerationContext &context);

} // namespace PictureGraphs
