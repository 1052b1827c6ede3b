#include "activitysettings.h"
#include "generation.h"
#include "graphrenderer.h"
#include "picturegraphs.h"
#include "programpaths.h"
#include "prompts.h"
#include "randomsource.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Fixture
{
    QTemporaryDir dataDir;
    ActivitySettings settings;
    WorksheetDocument quiz{QStringLiteral("QuizBox")};
    WorksheetDocument answer{QStringLiteral("AnswerBox")};
    ScriptedPrompts prompts;
    DefaultRandomSource random;

    Fixture()
    {
        QDir(dataDir.path()).mkdir(QStringLiteral("graphs"));
        ProgramPaths::setDataDir(dataDir.path());
        settings.activityType = ActivityType::PictureGraphs;
        settings.graphSquareSize = 60;
        settings.heading = QStringLiteral("Pictures");
    }
    ~Fixture() { ProgramPaths::setDataDir(QString()); }

    QString graphs() const { return dataDir.path() + QStringLiteral("/graphs"); }
    void addPicture(const QString &name, const QByteArray &content) { writeFile(graphs() + '/' + name, content); }

    GenerationResult generate()
    {
        GenerationContext context{settings, random, quiz, answer, prompts};
        return PictureGraphs::generatePictureGraphs(context);
    }
};

} // namespace

class TestPictureGraphs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedPicturesDrawWithinTheGraph();
    void longLinesBreakBeforeAParenthesis_data();
    void longLinesBreakBeforeAParenthesis();
    void linesEndAtCarriageReturns();
    void listNamesTitleAndPointsAndLeavesOutUnreadableFiles();
    void worksheetNumbersChosenPicturesInFileOrder();
    void numberLabelsFollowTheLastAnswer();
    void fileGoneSinceChoosingIsRefusedBeforeWriting();
};

void TestPictureGraphs::shippedPicturesDrawWithinTheGraph()
{
    const QString folder = QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR "/graphs");
    const QStringList names = PictureGraphs::pictureFileNames(folder);
    QVERIFY2(names.size() >= 10, qPrintable(names.join(", ")));
    const QRegularExpression pair(QStringLiteral("\\((-?\\d+),(-?\\d+)\\)"));
    for (const QString &name : names) {
        const std::optional<PictureGraphs::PictureFile> picture = PictureGraphs::readPicture(folder, name);
        QVERIFY2(picture, qPrintable(name));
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
                QVERIFY2(x >= -16 && x <= 16 && y >= -16 && y <= 16, qPrintable(where));
                ++shapePoints;
            }
            QVERIFY2(shapePoints >= 3, qPrintable(where));
            points += shapePoints;
        }
        // The count the picker shows is the count the student plots.
        QCOMPARE(picture->pointCount.toInt(), points);
    }
}

void TestPictureGraphs::longLinesBreakBeforeAParenthesis_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("broken");
    const QString indent(22, QLatin1Char(' '));

    // 69 characters, "(" at position 70, 21 characters in all from there: 90.
    const QString head = QString(69, QLatin1Char('a'));
    const QString tail = QStringLiteral("(1,2) and (3,4) (5,6)");
    QCOMPARE(tail.size(), 21);
    QTest::newRow("last ( within 77 at position 70") << head + tail << head + '\n' + indent + tail;

    const QString noParen = QString(80, QLatin1Char('b')) + QStringLiteral("(1,1)");
    QTest::newRow("no ( within the first 77") << noParen << QStringLiteral("\n") + indent + noParen;

    const QString exactly77 = QString(70, QLatin1Char('c')) + QStringLiteral("(10,10)");
    QCOMPARE(exactly77.size(), 77);
    QTest::newRow("77 characters stay whole") << exactly77 << exactly77;

    // A "(" at position 77 is still inside; the rest may stay longer than 77.
    const QString at77 = QString(76, QLatin1Char('d')) + QStringLiteral("(") + QString(90, QLatin1Char('e'));
    QTest::newRow("( at 77, long rest broken once")
        << at77 << QString(76, QLatin1Char('d')) + '\n' + indent + '(' + QString(90, QLatin1Char('e'));

    const QString at78 = QString(60, QLatin1Char('f')) + QStringLiteral("(1,1)") +
                         QString(12, QLatin1Char('g')) + QStringLiteral("(2,2)");
    QCOMPARE(at78.indexOf(QLatin1Char('('), 61), 77);
    QTest::newRow("( at 78 does not count")
        << at78 << QString(60, QLatin1Char('f')) + '\n' + indent + at78.mid(60);
}

void TestPictureGraphs::longLinesBreakBeforeAParenthesis()
{
    QFETCH(QString, line);
    QFETCH(QString, broken);
    QCOMPARE(PictureGraphs::breakLongLine(line), broken);
}

void TestPictureGraphs::linesEndAtCarriageReturns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Mixed.dat"));
    writeFile(path, "3\r\nShape 1: (1,1)\rShape 2: a\nb\r\nlast without end");
    const std::optional<QStringList> lines = PictureGraphs::readLines(path);
    QVERIFY(lines);
    QCOMPARE(*lines, (QStringList{QStringLiteral("3"), QStringLiteral("Shape 1: (1,1)"),
                                  QStringLiteral("Shape 2: a\nb"), QStringLiteral("last without end")}));
    QVERIFY(!PictureGraphs::readLines(dir.filePath(QStringLiteral("missing.dat"))));
}

void TestPictureGraphs::listNamesTitleAndPointsAndLeavesOutUnreadableFiles()
{
    Fixture f;
    f.addPicture(QStringLiteral("Cat.dat"), "12\r\nShape 1: (0,0) (1,1) (2,0)\r\n");
    f.addPicture(QStringLiteral("bee.dat"), "7\r\n");
    f.addPicture(QStringLiteral("Empty.dat"), "");
    f.addPicture(QStringLiteral("notes.txt"), "not a picture\r\n");
    QDir(f.graphs()).mkdir(QStringLiteral("Folder.dat"));

    const PictureGraphs::PictureList list = PictureGraphs::listPictures(f.graphs());
    QStringList items;
    for (const PictureGraphs::PictureFile &picture : list.pictures)
        items << PictureGraphs::listItemText(picture);
    QCOMPARE(items, (QStringList{QStringLiteral("bee (7 points)"), QStringLiteral("Cat (12 points)")}));
    QCOMPARE(list.unreadable, QStringList{QStringLiteral("Empty.dat")});
}

void TestPictureGraphs::worksheetNumbersChosenPicturesInFileOrder()
{
    Fixture f;
    const QString longLine = QStringLiteral("Shape 1: ") + QString(60, QLatin1Char('x')) +
                             QStringLiteral(" (1,2) (3,4) (5,6) join them");
    f.addPicture(QStringLiteral("A.dat"), "1\r\nShape 1: (0,0) (1,0) (1,1)\r\n");
    f.addPicture(QStringLiteral("B.dat"), "1\r\nShape 1: (0,0) (2,0) (2,2)\r\n");
    f.addPicture(QStringLiteral("C.dat"), "1\r\nShape 1: (0,0) (3,0) (3,3)\r\n");
    f.addPicture(QStringLiteral("D.dat"), "2\r\n" + longLine.toLatin1() + "\r\nShape 2: (9,9) (8,8) (7,7)\r\n");
    f.addPicture(QStringLiteral("E.dat"), "0\r\n");
    // Chosen as the teacher clicked: last, first, fourth.
    f.settings.selectedPictures = {QStringLiteral("E.dat"), QStringLiteral("A.dat"), QStringLiteral("D.dat")};
    f.settings.problemCount = 3;

    GenerationContext context{f.settings, f.random, f.quiz, f.answer, f.prompts};
    Generation::startGeneration(context);
    const int top = f.quiz.length();
    const QString answerBefore = f.answer.readableText();
    QVERIFY(f.generate().ok);

    const QString s8(8, QLatin1Char(' '));
    const QString expected =
        QStringLiteral("1)     Shape 1: (0,0) (1,0) (1,1)\n") + s8 + QStringLiteral("\n[graph]\n\n") +
        QStringLiteral("2)     ") + PictureGraphs::breakLongLine(longLine) + '\n' + s8 +
        QStringLiteral("Shape 2: (9,9) (8,8) (7,7)\n") + s8 + QStringLiteral("\n[graph]\n\n") +
        QStringLiteral("3)     \n[graph]\n\n");
    QVERIFY(PictureGraphs::breakLongLine(longLine).contains(QStringLiteral("\n") + QString(22, ' ') + "(3,4)"));
    QCOMPARE(f.quiz.readableText().mid(f.quiz.readableText().size() - expected.size()), expected);

    // Instructions in Times New Roman 12; each graph alone on a centred line.
    const CharAttributes first = f.quiz.attributesAt(top + 2);
    QVERIFY(WorksheetDocument::sameFontName(first.fontName, QStringLiteral("Times New Roman")));
    QCOMPARE(first.fontSize, 12.0);
    int graphs = 0;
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

void TestPictureGraphs::numberLabelsFollowTheLastAnswer()
{
    Fixture f;
    f.addPicture(QStringLiteral("A.dat"), "3\r\nShape 1: (0,0) (1,0) (1,1)\r\n");
    f.settings.selectedPictures = {QStringLiteral("A.dat")};
    f.settings.problemCount = 1;

    const QColor grey(128, 128, 128);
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

    f.quiz.clear();
    f.settings.showNumberLabels = false;
    QVERIFY(f.generate().ok);
    QCOMPARE(graphOf(), GraphRenderer(60, false, GraphRenderer::worksheetScale).blankGraph(grey));
    QVERIFY(graphOf() != withLabels);
}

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

QTEST_MAIN(TestPictureGraphs)
#include "tst_picturegraphs.moc"
