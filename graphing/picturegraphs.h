#pragma once

#include "accommodations.h"
#include "datafile.h"
#include "generation.h"
#include "graphrenderer.h"
#include "wizarddefaults.h"
#include "worksheetsize.h"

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
// The pictures are drawn on the graph of the wizard's square size, whose grid runs from
// -gridReach to gridReach on both axes: every point of a picture file must lie on it.
constexpr int gridReach = GraphRenderer::largestCoordinateAt(WizardDefaults::graphSquareSize);

struct PictureFile
{
    QString fileName;         // "Cat.dat"
    QString title;            // "Cat"
    QString pointCount;       // the first line, as written
    QStringList instructions; // the further lines
};

// What reading one picture file gave: the picture, or why it cannot be used.
struct PictureReading
{
    std::optional<PictureFile> picture;
    DataFile::Problem problem;
};

// The "*.dat" entries of the folder, in file-name order (the order the picker lists them in).
// Pipes, links to nothing and the like are there too, so that the picker can say why they
// cannot be used rather than leave them out without a word.
QStringList pictureFileNames(const QString &folder);

// Reads a picture file with the data-file reader's rules (any line ends, regular files only, a
// bounded amount, text only) and checks what the worksheet will need of it:
// - the first line is the number of points, and the lines below list exactly that many;
// - a point is two whole numbers in brackets, "(3,-2)", on the grid (-gridReach ... gridReach);
//   brackets without a digit in them, "(the ears)", are text;
// - the picture fits on a worksheet the program can open again, with room for its top.
// A problem names the line it is on (the count's line 1 for a count that does not match).
PictureReading readPicture(const QString &folder, const QString &fileName);
// The same for the file's bytes; the limits are the worksheet's (the defaults are the RTF
// reader's own).
PictureReading parsePicture(const QByteArray &bytes, const QString &fileName,
                            const RtfReadLimits &limits = RtfReadLimits());

// What the picker can offer: every usable picture, and the files that cannot be used, why.
struct UnusableFile
{
    QString fileName;
    DataFile::Problem problem;

    // "Cat.dat, line 4: the point (20,3) lies off the grid, which runs from -16 to 16"
    QString description() const { return DataFile::describe(fileName, problem); }
};
struct PictureList
{
    QList<PictureFile> pictures;
    QList<UnusableFile> unreadable;
};
PictureList listPictures(const QString &folder);

// "Cat (12 points)"
QString listItemText(const PictureFile &picture);

// A line longer than 77 characters is broken once, before the last "(" within its first 77
// characters (or at its very start when there is none): first part, line feed, 22 spaces,
// the rest. The rest may still be longer than 77 characters.
QString breakLongLine(const QString &line);

// Appends one picture: its number, its instructions, the empty graph centred under them. An
// instruction line wider than the page's line is broken at spaces instead, as often as it takes.
// The graph prints on the page of its instructions, or, where they are too long for that (in the
// font and size `accommodations` print them), on the page of as many of their last lines as fit.
void writePicture(WorksheetDocument &quiz, int number, const PictureFile &picture, const QImage &blankGraph,
                  const Accommodations &accommodations = Accommodations());
// What writePicture() adds to the worksheet, the graph aside (its pixels are the caller's to
// add). Numbers up to 9,999 are allowed for.
WorksheetSize pictureSize(const PictureFile &picture);

// The worksheet of the pictures named in `selectedPictures`, numbered in file order; the
// answer key keeps only the common top. A chosen file that cannot be used any more, or pictures
// that together would not fit on one worksheet, are refused before anything is written, with
// the page to choose again.
GenerationResult generatePictureGraphs(GenerationContext &context);

} // namespace PictureGraphs
