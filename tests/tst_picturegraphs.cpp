/*
 * Tests the picture-graph activity: reading picture data files from a graphs folder, listing them
 * for the picker, breaking long instruction lines, and building a quiz worksheet from the chosen
 * pictures. A Fixture makes a temporary data folder with a graphs subfolder and points
 * ProgramPaths at it while the Fixture lives. It also builds a GenerationContext from its
 * settings, random source, quiz and answer documents and scripted prompts. Tests write .dat files
 * into that folder, then call readPicture, listPictures or generate and compare the picture, the
 * problem text, the result message and the document text. Some tests also read the picture files
 * shipped in the source data folder.
 */
#include "accommodations.h"
#include "activitysettings.h"
#include "datafiletestsupport.h"
#include "generation.h"
#include "graphrenderer.h"
#include "picturegraphs.h"
#include "printedpage.h"
#include "programpaths.h"
#include "prompts.h"
#include "randomsource.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "scriptedprompts.h"
#include "worksheetdocument.h"
#include "worksheetsize.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <cstdlib>

// Registered so the paper size can be a QTest data column; QFETCH in
// largePrintBreaksLinesToThePage needs the type known to the meta-type system.
Q_DECLARE_METATYPE(PrintedPage::Paper)

namespace {

// A failed open records the failure and returns from this helper only, so the calling test runs on
// without the file. For a QFile, WriteOnly truncates, so writing to an existing name replaces the
// old content.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test that builds a Fixture gets its own empty data folder. The data folder set on
// ProgramPaths is shared program state, so the constructor points it at the temporary folder and
// the destructor clears it. The destructor body runs before dataDir is destroyed, so the folder
// still exists while the setting is cleared.
struct Fixture
{
    // Declared first, so it exists before the constructor body uses its path and is removed only
    // after every other member is gone.
    QTemporaryDir dataDir;
    ActivitySettings settings;
    WorksheetDocument quiz{QStringLiteral("QuizBox")};
    WorksheetDocument answer{QStringLiteral("AnswerBox")};
    ScriptedPrompts prompts;
    DefaultRandomSource random;

    Fixture()
    {
        // Pictures are written to and read from this graphs subfolder. Generation receives only
        // file names through selectedPictures, so it reaches the files through the data folder set
        // on the next line.
        QDir(dataDir.path()).mkdir(QStringLiteral("graphs"));
        ProgramPaths::setDataDir(dataDir.path());
        settings.activityType = ActivityType::PictureGraphs;
        // numberLabelsFollowTheLastAnswer builds its expected blank graph with this same square
        // size of 60.
        settings.graphSquareSize = 60;
        settings.heading = QStringLiteral("Pictures");
    }
    ~Fixture() { ProgramPaths::setDataDir(QString()); }

    // No trailing slash: callers add '/' before a file name.
    QString graphs() const { return dataDir.path() + QStringLiteral("/graphs"); }
    void addPicture(const QString &name, const QByteArray &content)
    {
        // Writing an existing name replaces the file;
        // picturesTogetherFillTheSheetToItsLastParagraph uses this to swap B.dat for a longer one.
        writeFile(graphs() + '/' + name, content);
    }

    GenerationResult generate()
    {
        // A new context is built on each call, so settings changed since the last call are the
        // ones used. The quiz and answer are not cleared here, so a test that generates twice
        // clears the quiz itself.
        GenerationContext context{settings, random, quiz, answer, prompts};
        return PictureGraphs::generatePictureGraphs(context);
    }
};

} // namespace

// QtTest runs these slots in the order declared; each _data slot supplies the rows for the test
// slot of the same name.
class TestPictureGraphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedPicturesDrawWithinTheGraph();
    void longLinesBreakBeforeAParenthesis_data();
    void longLinesBreakBeforeAParenthesis();
    void largePrintBreaksLinesToThePage_data();
    void largePrintBreaksLinesToThePage();
    void dataFileShapes_data();
    void dataFileShapes();
    void aLongPictureNamesTheFirstLineThatDoesNotFit();
    void picturesTogetherFillTheSheetToItsLastParagraph();
    void listNamesTitleAndPointsAndLeavesOutUnreadableFiles();
    void worksheetNumbersChosenPicturesInFileOrder();
    void numberLabelsFollowTheLastAnswer();
    void fileGoneSinceChoosingIsRefusedBeforeWriting();
};

// Every picture file shipped in the source data folder must read without a problem and write each
// instruction line as a shape. Every point must lie inside gridReach, and the first-line count
// must equal the points listed. The pair pattern below accepts only a compact (x,y) with no spaces
// and no sign but minus. A shipped point written any other way goes uncounted and fails the final
// comparison.
void TestPictureGraphs::shippedPicturesDrawWithinTheGraph()
{
    const QString folder = QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/graphs");
    const QStringList names = PictureGraphs::pictureFileNames(folder);
    // At least ten files are expected; on failure the names found are printed.
    QVERIFY2(names.size() >= 10, qPrintable(names.join(", ")));
    const QRegularExpression pair(QStringLiteral("\\((-?\\d+),(-?\\d+)\\)"));
    for (const QString &name : names) {
        const PictureGraphs::PictureReading reading = PictureGraphs::readPicture(folder, name);
        QVERIFY2(reading.picture, qPrintable(DataFile::describe(name, reading.problem)));
        const std::optional<PictureGraphs::PictureFile> &picture = reading.picture;
        QVERIFY2(!picture->instructions.isEmpty(), qPrintable(name));
        int points = 0;
        for (const QString &line : picture->instructions) {
            const QString where = name + QStringLiteral(": ") + line;
            QVERIFY2(line.startsWith(QStringLiteral("Shape ")), qPrintable(where));
            int shapePoints = 0;
            for (auto it = pair.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int x = m.captured(1).toInt();
                const int y = m.captured(2).toInt();
                // Both coordinates are checked by magnitude against the one reach, so the grid is
                // taken as symmetric about the origin.
                QVERIFY2(std::abs(x) <= PictureGraphs::gridReach && std::abs(y) <= PictureGraphs::gridReach,
                         qPrintable(where));
                ++shapePoints;
            }
            // A shipped shape needs at least three points here, even though readPicture accepts
            // lines of one or two points (see the LF and mixed rows of dataFileShapes).
            QVERIFY2(shapePoints >= 3, qPrintable(where));
            points += shapePoints;
        }
        // The count the picker shows is the count the student plots.
        QCOMPARE(picture->pointCount.toInt(), points);
    }
}

// The rows pin down breakLongLine. A line of 77 characters or fewer is left whole. A longer line
// gets one break, a newline and 22 spaces, placed just before the last "(" among its first 77
// characters. When none of those is a "(", the break goes at the very front. Only one break is
// made, so the remainder may still exceed 77.
void TestPictureGraphs::longLinesBreakBeforeAParenthesis_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("broken");
    // The continuation indent: 22 spaces after the inserted newline.
    const QString indent(22, QLatin1Char(' '));

    // 69 characters, "(" at position 70, 21 characters in all from there: 90.
    const QString head = QString(69, QLatin1Char('a'));
    const QString tail = QStringLiteral("(1,2) and (3,4) (5,6)");
    QCOMPARE(tail.size(), 21);
    QTest::newRow("last ( within 77 at position 70") << head + tail << head + '\n' + indent + tail;

    // 85 characters whose only "(" is at position 81, so the break goes before the first character
    // and the whole line moves to the indented second line.
    const QString noParen = QString(80, QLatin1Char('b')) + QStringLiteral("(1,1)");
    QTest::newRow("no ( within the first 77") << noParen << QStringLiteral("\n") + indent + noParen;

    // Exactly at the limit: 70 + 7 = 77, so no break.
    const QString exactly77 = QString(70, QLatin1Char('c')) + QStringLiteral("(10,10)");
    QCOMPARE(exactly77.size(), 77);
    QTest::newRow("77 characters stay whole") << exactly77 << exactly77;

    // A "(" at position 77 is still inside; the rest may stay longer than 77.
    const QString at77 = QString(76, QLatin1Char('d')) + QStringLiteral("(") + QString(90, QLatin1Char('e'));
    QTest::newRow("( at 77, long rest broken once")
        << at77 << QString(76, QLatin1Char('d')) + '\n' + indent + '(' + QString(90, QLatin1Char('e'));

    // Worked: this 82-character line has "(" at positions 61 and 78. Only 61 lies within 77, so
    // the break falls before index 60, leaving the 60 f's on the first line.
    const QString at78 = QString(60, QLatin1Char('f')) + QStringLiteral("(1,1)") +
                         QString(12, QLatin1Char('g')) + QStringLiteral("(2,2)");
    QCOMPARE(at78.indexOf(QLatin1Char('('), 61), 77);
    QTest::newRow("( at 78 does not count")
        << at78 << QString(60, QLatin1Char('f')) + '\n' + indent + at78.mid(60);
}

// The whole result is compared, so an extra break or a different indent fails a row.
void TestPictureGraphs::longLinesBreakBeforeAParenthesis()
{
    QFETCH(QString, line);
    QFETCH(QString, broken);
    QCOMPARE(PictureGraphs::breakLongLine(line), broken);
}

using DataFileShapes::Made;
using DataFileShapes::make;
using DataFileShapes::repeated;

// Every shape a picture file has been found in: read by the picker, listed or named with the
// reason, and a worksheet made of it or refused before anything is written.
void TestPictureGraphs::largePrintBreaksLinesToThePage_data()
{
    // One row per paper size; each row runs the large-print check on that page.
    QTest::addColumn<PrintedPage::Paper>("paper");
    QTest::newRow("letter") << PrintedPage::Paper::Letter;
    QTest::newRow("a4") << PrintedPage::Paper::A4;
}

// At twice the size every instruction line is broken to fit the page's line, with the words of
// the plain sheet; each picture is marked as a problem; and what is kept with a graph fits a page.
void TestPictureGraphs::largePrintBreaksLinesToThePage()
{
    QFETCH(PrintedPage::Paper, paper);
    const QString folder = QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/graphs");
    // Print scale 2 enlarges the copy; its text is laid out on the working page derived from the
    // plain page and this scale.
    Accommodations large;
    large.printScale = 2;
    WorksheetDocument plain;
    WorksheetDocument copy;
    plain.setPageLayout(PrintedPage::worksheetPage(paper));
    copy.setPageLayout(Accommodation::workingPage(PrintedPage::worksheetPage(paper), large));
    // The graph's pixels are not examined; only the paragraphs around each picture are measured.
    const QImage graph(8, 8, QImage::Format_RGB32);
    int number = 0;
    for (const QString &name : PictureGraphs::pictureFileNames(folder)) {
        const PictureGraphs::PictureReading reading = PictureGraphs::readPicture(folder, name);
        QVERIFY(reading.picture);
        ++number;
        PictureGraphs::writePicture(plain, number, *reading.picture, graph);
        PictureGraphs::writePicture(copy, number, *reading.picture, graph, large);
    }
    // simplified() folds every run of whitespace, including inserted newlines and indents, to one
    // space. This therefore holds when the large copy differs from the plain sheet only in where
    // lines break.
    QCOMPARE(copy.readableText().simplified(), plain.readableText().simplified());

    // Both limits are in twips, taken from the enlarged copy's page.
    const double line = PrintedPage::textWidthTwips(copy.pageLayout());
    const double page = PrintedPage::textHeightTwips(copy.pageLayout());
    double kept = 0;
    int marked = 0;
    // Three checks run on each paragraph. Its width must fit the line. A paragraph marked as
    // holding problems must begin with the next number, "1)", "2)" and so on. Heights are summed
    // along each run of paragraphs that keep with the next, and the sum resets after one that does
    // not, so no such run may be taller than the page.
    for (QTextBlock block = copy.textDocument()->begin(); block.isValid(); block = block.next()) {
        const QString text = WorksheetDocument::readableText(block);
        QVERIFY2(PrintedPage::textWidthTwips(text, copy.attributesAt(block.position())) <= line,
                 qPrintable(text));
        if (copy.problemsAt(block.position()) > 0) {
            ++marked;
            QVERIFY2(text.startsWith(QStringLiteral("%1)").arg(marked)), qPrintable(text));
        }
        kept += PrintedPage::lineHeightTwips(block);
        QVERIFY2(kept <= page, qPrintable(text));
        if (!PrintedPage::keepsWithNext(block))
            kept = 0;
    }
    // Exactly one marked paragraph per picture written.
    QCOMPARE(marked, number);
}

// Each row describes one directory entry named Shape.dat. The made column holds a Made value as an
// int. bytes is the file content for Made::Bytes or, for SparseOfSize, the size as decimal text.
// An empty problem means the picture should be usable, with the given instructions. The two
// lambdas start a row and return it so the expectations can be streamed on.
void TestPictureGraphs::dataFileShapes_data()
{
    QTest::addColumn<int>("made");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("instructions"); // when the picture is usable
    QTest::addColumn<QString>("problem");          // when it is not, as the picker names it
    const auto bytes = [](const char *name, const QByteArray &content) -> QTestData & {
        return QTest::newRow(name) << int(Made::Bytes) << content;
    };
    const auto made = [](const char *name, Made how, const QByteArray &size = QByteArray()) -> QTestData & {
        return QTest::newRow(name) << int(how) << size;
    };
    const QString notAPoint =
        QStringLiteral(" is not a point: a point is two whole numbers in brackets, such "
                       "as (3,-2)");
    const QString offGrid = QStringLiteral(" lies off the grid, which runs from -16 to 16");

    bytes("CR LF", "3\r\nShape 1: (0,0) (1,1) (2,0)\r\n")
        << QStringList{"Shape 1: (0,0) (1,1) (2,0)"} << QString();
    bytes("LF", "4\nShape 1: (0,0) (1,1)\nShape 2: (2,0) (3,3)\n")
        << QStringList{"Shape 1: (0,0) (1,1)", "Shape 2: (2,0) (3,3)"} << QString();
    bytes("CR", "4\rShape 1: (0,0) (1,1)\rShape 2: (2,0) (3,3)\r")
        << QStringList{"Shape 1: (0,0) (1,1)", "Shape 2: (2,0) (3,3)"} << QString();
    bytes("mixed line ends, the last line without one",
          "4\r\nShape 1: (0,0)\nShape 2: (1,1)\rShape 3: (2,0)\r\nShape 4: (3,3)")
        << QStringList{"Shape 1: (0,0)", "Shape 2: (1,1)", "Shape 3: (2,0)", "Shape 4: (3,3)"} << QString();
    // Blank lines survive as empty instructions, but a final line end adds no line: the two
    // trailing LFs yield one empty instruction at the end.
    bytes("empty lines are copied", "2\n\nShape 1: (0,0) (1,1)\n\n")
        << QStringList{"", "Shape 1: (0,0) (1,1)", ""} << QString();
    // Points may hold spaces around the numbers and a leading + or -, and 16 and -16 count as on
    // the grid. A bracket holding words, as in (the ears), passes, while (1;2) below is refused.
    bytes("grid edges, signs, spaces and words in brackets",
          "4\r\nShape 1 (the ears): ( 16 , -16 ) (-16,+16) (0,0) (+0,-0)\r\n")
        << QStringList{"Shape 1 (the ears): ( 16 , -16 ) (-16,+16) (0,0) (+0,-0)"} << QString();
    // The source string is split so the hex escape \xA0 stops before the digit 2; written
    // together, \xA02 would be read as one escape. The lone byte 0xA0 comes back as U+00A0, and a
    // no-break space inside a point is allowed.
    bytes("no-break spaces in a point", "2\r\nShape 1: (0\xA0,-4) (\xA0"
                                        "2,11)\r\n")
        << QStringList{QString::fromUtf8("Shape 1: (0\u00A0,-4) (\u00A02,11)")} << QString();
    bytes("count does not match", "12\r\nShape 1: (0,0) (1,1) (2,0)\r\n")
        << QStringList()
        << QStringLiteral("Shape.dat, line 1: it gives 12 points, but the lines below list 3");
    bytes("count is not a number", "twelve\r\nShape 1: (0,0) (1,1) (2,0)\r\n")
        << QStringList()
        << QStringLiteral("Shape.dat, line 1: the number of points, \"twelve\", is not a whole number");
    bytes("point far off the grid", "3\r\nShape 1: (0,0) (1000,1000) (2,0)\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 2: the point \"(1000,1000)\"") + offGrid;
    bytes("point one past the edge", "3\r\nShape 1: (0,0) (1,1) (2,0)\r\nShape 2: (0,-17)\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 3: the point \"(0,-17)\"") + offGrid;
    // -99999999999 does not fit a 32-bit int, yet it is reported as off the grid rather than as
    // not a point.
    bytes("huge number", "3\r\nShape 1: (0,0)\r\nShape 2: (-99999999999,1) (2,0)\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 3: the point \"(-99999999999,1)\"") + offGrid;
    bytes("semicolon", "2\r\nShape 1: (1;2) (0,0)\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 2: \"(1;2)\"") + notAPoint;
    bytes("decimal", "2\r\nShape 1: (0,0) (1.5,2)\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 2: \"(1.5,2)\"") + notAPoint;
    bytes("bracket left open", "2\r\nShape 1: (0,0) (1,1\r\n")
        << QStringList() << QStringLiteral("Shape.dat, line 2: \"(1,1\"") + notAPoint;
    bytes("binary garbage", QByteArray("3\r\n\x7f"
                                       "ELF\x02\x01\x01\x00\x00\x00\xff\xfe\r\n",
                                       17))
        << QStringList()
        << QStringLiteral(
               "Shape.dat, line 2: it holds the character U+007F, which plain text does not have; the "
               "file is not a text file");
    bytes("empty file", "") << QStringList()
                            << QStringLiteral("Shape.dat: the file is empty; its first line should give the "
                                              "number of points");
    bytes("200,000 lines", "0\n" + repeated("Shape\n", 200'000))
        << QStringList()
        << QStringLiteral(
               "Shape.dat, line 100,001: the file has more than 100,000 lines, more than any data file "
               "of the program");
    bytes("a line longer than a worksheet holds", "0\r\n" + QByteArray(4'180'000, 'x'))
        << QStringList()
        << QStringLiteral("Shape.dat, line 2: the picture is too long for one worksheet with a heading and "
                          "directions (a worksheet has room for 4,194,304 characters of text)");
    // qint64(100) << 20 is 104,857,600 bytes, reported as 100 MB. The next row is 4 × 1,048,576 +
    // 1 = 4,194,305 bytes, reported in full bytes.
    made("100 MB", Made::SparseOfSize, QByteArray::number(qint64(100) << 20))
        << QStringList()
        << QStringLiteral("Shape.dat: it is too large for a data file (100 MB; the limit is 4 MB)");
    made("one byte over the limit", Made::SparseOfSize, QByteArray::number((qint64(4) << 20) + 1))
        << QStringList()
        << QStringLiteral("Shape.dat: it is too large for a data file (4,194,305 bytes; the limit is 4 MB)");
    // Entries that are not regular files are named by their kind; a dangling link also names its
    // target.
    made("pipe", Made::Pipe) << QStringList() << QStringLiteral("Shape.dat: it is a pipe, not a file");
    made("link to /dev/zero", Made::LinkToDevice)
        << QStringList() << QStringLiteral("Shape.dat: it is a device, not a file");
    made("link to nothing", Made::LinkToNothing)
        << QStringList() << QStringLiteral("Shape.dat: it is a link to \"nowhere.dat\", which is not there");
    made("folder", Made::Folder) << QStringList() << QStringLiteral("Shape.dat: it is a folder, not a file");
}

// One entry is made, and the same file then goes through readPicture, listPictures and a full
// generation with it as the only chosen picture. The reader, the picker and the generator must
// agree on every row.
void TestPictureGraphs::dataFileShapes()
{
    QFETCH(int, made);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, instructions);
    QFETCH(QString, problem);
    Fixture f;
    const QString name = QStringLiteral("Shape.dat");
    // make builds the entry of the kind given by made, using bytes as its content or its size.
    make(Made(made), f.graphs() + QLatin1Char('/') + name, bytes);

    const PictureGraphs::PictureReading reading = PictureGraphs::readPicture(f.graphs(), name);
    const PictureGraphs::PictureList list = PictureGraphs::listPictures(f.graphs());
    f.settings.selectedPictures = {name};
    f.settings.problemCount = 1;
    const GenerationResult result = f.generate();
    if (problem.isEmpty()) {
        QVERIFY2(reading.picture, qPrintable(DataFile::describe(name, reading.problem)));
        QCOMPARE(reading.picture->instructions, instructions);
        QCOMPARE(list.pictures.size(), 1);
        QVERIFY(list.unreadable.isEmpty());
        QVERIFY2(result.ok, qPrintable(result.message));
        // The first problem is "1)" and five spaces, then the first instruction line; for the
        // empty-lines row that line is empty.
        QVERIFY(f.quiz.readableText().startsWith(QStringLiteral("1)     ") + instructions.first() + '\n'));
        return;
    }
    QVERIFY(!reading.picture);
    QCOMPARE(DataFile::describe(name, reading.problem), problem);
    QVERIFY(list.pictures.isEmpty());
    QCOMPARE(list.unreadable.size(), 1);
    QCOMPARE(list.unreadable.first().description(), problem);
    // Chosen before the file went bad: refused with the reason, and nothing written.
    QVERIFY(!result.ok);
    QVERIFY(result.backToPage == WizardPage::ChoosePicGraph);
    QCOMPARE(result.message,
             QStringLiteral("A chosen picture cannot be used: %1. Please choose the pictures again.")
                 .arg(problem));
    // Length 0: the refusal comes before anything is written to the quiz.
    QCOMPARE(f.quiz.length(), 0);
}

// A picture longer than a worksheet is refused at the first line that does not fit, and the
// file cut before that line would be a picture.
void TestPictureGraphs::aLongPictureNamesTheFirstLineThatDoesNotFit()
{
    // A shape line with no points, so only the number of lines can make the picture fail.
    const QByteArray line = "Shape 1: join nothing\r\n";
    const PictureGraphs::PictureReading reading =
        PictureGraphs::parsePicture("0\r\n" + repeated(line, 25'000), QStringLiteral("Long.dat"));
    QVERIFY(!reading.picture);
    QCOMPARE(reading.problem.reason,
             QStringLiteral("the picture is too long for one worksheet with a heading and directions (a "
                            "worksheet has room for 20,000 paragraphs)"));
    const qsizetype first = reading.problem.line;
    // The failing line falls within the last thousand before 20,000, leaving room for the
    // paragraphs the heading and directions take; the exact figure is not pinned.
    QVERIFY2(first > 19'000 && first <= 20'000, qPrintable(reading.problem.text()));
    const PictureGraphs::PictureReading cut =
        PictureGraphs::parsePicture("0\r\n" + repeated(line, int(first) - 2), QStringLiteral("Long.dat"));
    QVERIFY2(cut.picture, qPrintable(cut.problem.text()));
}

// Pictures that fit one by one may not fit together: the worksheet is measured before it is
// written, to the last paragraph the program's own reader takes.
void TestPictureGraphs::picturesTogetherFillTheSheetToItsLastParagraph()
{
    Fixture f;
    GenerationContext context{f.settings, f.random, f.quiz, f.answer, f.prompts};
    // startGeneration writes the sheet's common top, so top counts the paragraphs used before any
    // picture.
    Generation::startGeneration(context);
    const qint64 top = WorksheetSize::of(f.quiz).paragraphs;
    const qint64 capacity = WorksheetSize::capacity().paragraphs;
    const auto picture = [](int lines) { return "0\r\n" + repeated("Shape 1: join nothing\r\n", lines); };
    // Each picture adds its lines and three paragraphs around its graph.
    const int first = 12'000;
    // Worked: top + (first + 3) + (second + 3) = capacity, so the two pictures fill the sheet
    // exactly. With a capacity of 20,000, second = 20,000 − top − 12,006.
    const int second = int(capacity - top - 3 - first - 3);
    f.addPicture(QStringLiteral("A.dat"), picture(first));
    f.addPicture(QStringLiteral("B.dat"), picture(second));
    f.settings.selectedPictures = {QStringLiteral("A.dat"), QStringLiteral("B.dat")};
    f.settings.problemCount = 2;
    const GenerationResult full = f.generate();
    QVERIFY2(full.ok, qPrintable(full.message));
    QCOMPARE(WorksheetSize::of(f.quiz).paragraphs, capacity);
    WorksheetDocument reopened;
    QString error;
    // The full sheet is written as RTF and must read back, so a sheet filled to capacity is still
    // accepted by the program's own reader.
    QVERIFY2(RtfReader::read(RtfWriter::write(f.quiz), reopened, &error), qPrintable(error));

    // The quiz is cleared and its top written again before the second attempt, so top still
    // matches.
    f.quiz.clear();
    Generation::startGeneration(context);
    // B.dat is replaced with one more line, which puts the pair one paragraph over capacity.
    f.addPicture(QStringLiteral("B.dat"), picture(second + 1));
    const GenerationResult over = f.generate();
    QVERIFY(!over.ok);
    QVERIFY(over.backToPage == WizardPage::ChoosePicGraph);
    QCOMPARE(over.message,
             QStringLiteral("The chosen pictures do not fit on one worksheet (a worksheet has room "
                            "for 20,000 paragraphs); the sheet is full before B.dat. Please "
                            "choose fewer pictures."));
    // Only the top remains: A.dat, which fits on its own, was not written either.
    QCOMPARE(WorksheetSize::of(f.quiz).paragraphs, top);
}

// notes.txt appears in neither list, so only .dat entries are considered. Items show the name
// without .dat and the point count, ordered without regard to case (bee before Cat). Files that
// cannot be read, including a folder named like a picture, go to the unreadable list with their
// reasons.
void TestPictureGraphs::listNamesTitleAndPointsAndLeavesOutUnreadableFiles()
{
    Fixture f;
    f.addPicture(QStringLiteral("Cat.dat"), "3\r\nShape 1: (0,0) (1,1) (2,0)\r\n");
    f.addPicture(QStringLiteral("bee.dat"),
                 "7\r\nShape 1: (0,0) (1,1) (2,0) (3,0)\r\nShape 2: (4,4) (5,5) (6,6)\r\n");
    f.addPicture(QStringLiteral("Empty.dat"), "");
    f.addPicture(QStringLiteral("notes.txt"), "not a picture\r\n");
    QDir(f.graphs()).mkdir(QStringLiteral("Folder.dat"));

    const PictureGraphs::PictureList list = PictureGraphs::listPictures(f.graphs());
    QStringList items;
    for (const PictureGraphs::PictureFile &picture : list.pictures)
        items << PictureGraphs::listItemText(picture);
    QCOMPARE(items, (QStringList{QStringLiteral("bee (7 points)"), QStringLiteral("Cat (3 points)")}));
    QStringList unreadable;
    for (const PictureGraphs::UnusableFile &file : list.unreadable)
        unreadable << file.description();
    QCOMPARE(
        unreadable,
        (QStringList{QStringLiteral("Empty.dat: the file is empty; its first line should give the number of "
                                    "points"),
                     QStringLiteral("Folder.dat: it is a folder, not a file")}));
}

// Pictures are numbered in file-name order, not the order chosen: chosen as E, A, D, they come out
// as A, D, E, numbered 1 to 3. E.dat has a count of 0 and no shape lines, yet still gets a number
// and a graph.
void TestPictureGraphs::worksheetNumbersChosenPicturesInFileOrder()
{
    Fixture f;
    // Worked: "Shape 1: " is 9 characters, plus 60 x's, so "(1,2)" starts at position 71 and
    // "(3,4)" at 77. The last "(" within 77 is at 77, so breakLongLine breaks before "(3,4)", as
    // checked below.
    const QString longLine = QStringLiteral("Shape 1: ") + QString(60, QLatin1Char('x')) +
                             QStringLiteral(" (1,2) (3,4) (5,6) join them");
    f.addPicture(QStringLiteral("A.dat"), "3\r\nShape 1: (0,0) (1,0) (1,1)\r\n");
    f.addPicture(QStringLiteral("B.dat"), "3\r\nShape 1: (0,0) (2,0) (2,2)\r\n");
    f.addPicture(QStringLiteral("C.dat"), "3\r\nShape 1: (0,0) (3,0) (3,3)\r\n");
    f.addPicture(QStringLiteral("D.dat"),
                 "6\r\n" + longLine.toLatin1() + "\r\nShape 2: (9,9) (8,8) (7,7)\r\n");
    f.addPicture(QStringLiteral("E.dat"), "0\r\n");
    // Chosen as the teacher clicked: last, first, fourth.
    f.settings.selectedPictures = {QStringLiteral("E.dat"), QStringLiteral("A.dat"), QStringLiteral("D.dat")};
    f.settings.problemCount = 3;

    GenerationContext context{f.settings, f.random, f.quiz, f.answer, f.prompts};
    Generation::startGeneration(context);
    // Measured after the common top, so positions from top on belong to the pictures.
    const int top = f.quiz.length();
    const QString answerBefore = f.answer.readableText();
    QVERIFY(f.generate().ok);

    // Expected tail: each picture starts with its number, ")" and five spaces, and later
    // instruction lines are indented eight spaces. The instructions are followed by a line of
    // eight spaces, then the graph alone, then an empty paragraph. A picture with no instructions
    // goes straight from its number to the graph.
    const QString s8(8, QLatin1Char(' '));
    const QString expected = QStringLiteral("1)     Shape 1: (0,0) (1,0) (1,1)\n") + s8 +
                             QStringLiteral("\n[graph]\n\n") + QStringLiteral("2)     ") +
                             PictureGraphs::breakLongLine(longLine) + '\n' + s8 +
                             QStringLiteral("Shape 2: (9,9) (8,8) (7,7)\n") + s8 +
                             QStringLiteral("\n[graph]\n\n") + QStringLiteral("3)     \n[graph]\n\n");
    QVERIFY(
        PictureGraphs::breakLongLine(longLine).contains(QStringLiteral("\n") + QString(22, ' ') + "(3,4)"));
    // Only the tail is compared, since the sheet starts with the common top.
    QCOMPARE(f.quiz.readableText().mid(f.quiz.readableText().size() - expected.size()), expected);

    // Instructions in Times New Roman 12; each graph alone on a centred line.
    const CharAttributes first = f.quiz.attributesAt(top + 2);
    QVERIFY(WorksheetDocument::sameFontName(first.fontName, QStringLiteral("Times New Roman")));
    QCOMPARE(first.fontSize, 12.0);
    int graphs = 0;
    // Each picture takes one position in the document, so every position from top is tested.
    for (int p = top; p < f.quiz.length(); ++p) {
        if (!f.quiz.isPictureAt(p))
            continue;
        ++graphs;
        QCOMPARE(f.quiz.alignmentAt(p), ParagraphAlignment::Centre);
    }
    QCOMPARE(graphs, 3);
    // No answer key: it keeps only what the pipeline wrote.
    QCOMPARE(f.answer.readableText(), answerBefore);
}

// The graph placed on the quiz equals the blank grid GraphRenderer draws in grey with square size
// 60, the showNumberLabels setting and the worksheet scale. Turning labels off must change the
// image.
void TestPictureGraphs::numberLabelsFollowTheLastAnswer()
{
    Fixture f;
    f.addPicture(QStringLiteral("A.dat"), "3\r\nShape 1: (0,0) (1,0) (1,1)\r\n");
    f.settings.selectedPictures = {QStringLiteral("A.dat")};
    f.settings.problemCount = 1;

    const QColor grey(128, 128, 128);
    // Returns the first picture in the quiz, or a null image when there is none.
    auto graphOf = [&f] {
        for (int p = 0; p < f.quiz.length(); ++p) {
            if (f.quiz.isPictureAt(p))
                return f.quiz.pictureAt(p);
        }
        return QImage();
    };
    f.settings.showNumberLabels = true;
    QVERIFY(f.generate().ok);
    const QImage withLabels = graphOf();
    QCOMPARE(withLabels, GraphRenderer(60, true, GraphRenderer::worksheetScale).blankGraph(grey));

    // The quiz is cleared so graphOf finds the second run's graph and not the first.
    f.quiz.clear();
    f.settings.showNumberLabels = false;
    QVERIFY(f.generate().ok);
    QCOMPARE(graphOf(), GraphRenderer(60, false, GraphRenderer::worksheetScale).blankGraph(grey));
    QVERIFY(graphOf() != withLabels);
}

// The second of two chosen pictures no longer exists. The whole worksheet is refused and the user
// is sent back to choose pictures; even the readable A.dat is not written.
void TestPictureGraphs::fileGoneSinceChoosingIsRefusedBeforeWriting()
{
    Fixture f;
    f.addPicture(QStringLiteral("A.dat"), "3\r\nShape 1: (0,0) (1,0) (1,1)\r\n");
    f.settings.selectedPictures = {QStringLiteral("A.dat"), QStringLiteral("Gone.dat")};
    f.settings.problemCount = 2;
    const GenerationResult result = f.generate();
    QVERIFY(!result.ok);
    QVERIFY(result.backToPage == WizardPage::ChoosePicGraph);
    QCOMPARE(f.quiz.length(), 0);
}

// Q_OBJECT is declared in this .cpp, so its moc output must be included here.
QTEST_MAIN(TestPictureGraphs)
#include "tst_picturegraphs.moc"
