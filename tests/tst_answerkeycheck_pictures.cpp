// The answer-key checkers of statistics, function tables and the graphing activities: every
// generated key passes over many seeds and options, and a key, worksheet or drawn picture
// with one thing changed fails and names the problem.

#include "activitysettings.h"
#include "answerkeychecktestsupport.h"
#include "generation.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

namespace {

// A generation and what its check found, for a failure message.
QString describe(const CheckedSheet &g, quint64 seed)
{
    // The message combines the seed, all faults, and both full texts, so a failing generation can
    // be inspected without rerunning it.
    return QStringLiteral("seed %1: %2\n--- worksheet\n%3\n--- key\n%4")
        .arg(seed)
        .arg(g.result.keyCheck.faults.join(QLatin1Char('\n')), g.worksheet, g.answerKey);
}

// Options as a teacher might choose them, drawn from the seed so a failure can be replayed.
ActivitySettings statisticsSettings(QRandomGenerator &options)
{
    ActivitySettings s;
    s.activityType = ActivityType::Statistics;
    // chosen runs from 1 to 15, so at least one statistic is always asked; for example, 10 asks
    // for median and range.
    const int chosen = options.bounded(1, 16);
    s.statMean = chosen & 1;
    s.statMedian = chosen & 2;
    s.statMode = chosen & 4;
    s.statRange = chosen & 8;
    // valuesPerItem runs from 2 to 25, minValue from 2 to 59, and problemCount from 1 to 30.
    s.valuesPerItem = qint16(options.bounded(2, 26));
    s.minValue = options.bounded(2, 60);
    // Narrow ranges give repeats, so modes (and ties between them) turn up often.
    s.maxValue =
        s.minValue + 8 +
        (options.bounded(3) == 0 ? options.bounded(0, 900 - int(s.minValue)) : options.bounded(0, 12));
    s.problemCount = options.bounded(1, 31);
    s.heading = QStringLiteral("Statistics Worksheet");
    // bounded(2) yields 0 or 1, so each blank is switched on about half the time.
    s.blankName = options.bounded(2);
    s.blankDate = options.bounded(2);
    return s;
}

// Settings shared by the graph activities: 1 to 4 graphs, 2 to 25 values, and one of five square
// sizes. Because the calls to options come in a fixed order, a seed always replays the same
// settings.
ActivitySettings pointsSettings(ActivityCode code, QRandomGenerator &options)
{
    ActivitySettings s;
    s.activityType = code;
    s.problemCount = options.bounded(1, 5);
    s.valuesPerItem = qint16(options.bounded(2, 26));
    static const int squareSizes[] = {10, 25, 60, 100, 150};
    s.graphSquareSize = qint16(squareSizes[options.bounded(5)]);
    s.showNumberLabels = options.bounded(2);
    s.heading = QStringLiteral("Graphs");
    return s;
}

ActivitySettings::Skills someSkills(QRandomGenerator &options)
{
    // chosen runs from 1 to 7, so at least one skill is always on.
    const int chosen = options.bounded(1, 8);
    ActivitySettings::Skills skills;
    skills.addSubtract = chosen & 1;
    skills.multiplyDivide = chosen & 2;
    skills.distributive = chosen & 4;
    return skills;
}

ActivitySettings functionTablesSettings(QRandomGenerator &options)
{
    ActivitySettings s;
    s.activityType = ActivityType::FunctionTables;
    s.skills = someSkills(options);
    // minValue runs from 2 to 7; one draw in eight widens maxValue up to min + 67, and otherwise
    // it lies between min + 8 and min + 17.
    s.minValue = options.bounded(2, 8);
    // Wide ranges make the search for whole slopes long; a few of them are enough.
    s.maxValue = s.minValue + 8 + (options.bounded(8) == 0 ? options.bounded(0, 60) : options.bounded(0, 10));
    s.problemCount = options.bounded(1, 31);
    // tableRows runs from 2 to 7, and x-values are provided three times in four.
    s.tableRows = qint16(options.bounded(2, 8));
    s.provideXValues = options.bounded(4) != 0;
    s.heading = QStringLiteral("Function Tables Worksheet");
    return s;
}

ActivitySettings linearGraphsSettings(QRandomGenerator &options)
{
    // pointsSettings draws first, so the draws for skills and ranges here follow its draws in the
    // seeded sequence.
    ActivitySettings s = pointsSettings(ActivityType::GraphingLinearFunctions, options);
    s.skills = someSkills(options);
    // Wide ranges print equations too long for their column, which run into the next number.
    const bool wide = options.bounded(4) == 0;
    // Wide settings take min from 2 to 599 and max up to 997, while narrow ones stay between min +
    // 8 and min + 15.
    s.minValue = wide ? options.bounded(2, 600) : options.bounded(2, 10);
    s.maxValue = s.minValue + 8 + (wide ? options.bounded(0, 990 - int(s.minValue)) : options.bounded(0, 8));
    return s;
}

ActivitySettings settingsFor(ActivityCode code, QRandomGenerator &options)
{
    switch (code) {
    case ActivityType::Statistics:
        return statisticsSettings(options);
    case ActivityType::FunctionTables:
        return functionTablesSettings(options);
    case ActivityType::GraphingLinearFunctions:
        return linearGraphsSettings(options);
    default:
        // Graphing points and reading graphed points share the plain graph settings.
        return pointsSettings(code, options);
    }
}

// What a corruption works on: both texts and the drawn pictures, as the checker is handed them.
struct Documents
{
    QString sheet;
    QString key;
    DrawnPictures drawn;
    // A corruption helper sets applied only after it has actually changed something; the test then
    // requires it to be true.
    bool applied = false;
};

using Corruption = std::function<void(Documents &)>;

// y = slope x + intercept, as a test expects an equation to read.
struct SolvedLine
{
    double slope = 0;
    double intercept = 0;
};

// The first line matching `line`: its `index`-th whole number (negative: from the end) moved
// by `delta`.
void bumpNumber(QString &text, const QString &line, int index, int delta, bool &applied)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression pattern(line);
    for (QString &each : lines) {
        if (!pattern.match(each).hasMatch())
            continue;
        QList<QRegularExpressionMatch> numbers;
        static const QRegularExpression number(QStringLiteral("-?\\d+"));
        for (auto it = number.globalMatch(each); it.hasNext();)
            numbers << it.next();
        const int at = index < 0 ? int(numbers.size()) + index : index;
        if (at < 0 || at >= numbers.size())
            return;
        const QRegularExpressionMatch &m = numbers.at(at);
        // toInt() turns the matched digits back into a number so delta can be added;
        // QString::number then writes the result over the old digits.
        each.replace(m.capturedStart(), m.capturedLength(), QString::number(m.captured().toInt() + delta));
        text = lines.join(QLatin1Char('\n'));
        applied = true;
        return;
    }
}

// The first line matching `line`: the first match of `what` in it replaced by `with`.
void replaceInLine(QString &text, const QString &line, const QString &what, const QString &with,
                   bool &applied)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const QRegularExpression pattern(line);
    for (QString &each : lines) {
        if (!pattern.match(each).hasMatch())
            continue;
        const QRegularExpressionMatch m = QRegularExpression(what).match(each);
        if (!m.hasMatch())
            return;
        each.replace(m.capturedStart(), m.capturedLength(), with);
        text = lines.join(QLatin1Char('\n'));
        applied = true;
        return;
    }
}

// The last occurrence belongs to the highest-numbered graph or table, which is why the rows that
// use this helper expect the final problem, such as Graph 4 or Problem 9.
void removeLastStandIn(QString &text, const QString &standIn, bool &applied)
{
    const auto at = text.lastIndexOf(standIn);
    if (at < 0)
        return;
    text.remove(at, standIn.size());
    applied = true;
}

// Returns the index-th point of the first plotted graph with that number that holds enough points,
// or null, so a corruption that finds nothing leaves applied false.
QPoint *drawnPoint(DrawnPictures &drawn, int graph, int index)
{
    for (DrawnPictures::PlottedGraph &g : drawn.graphs)
        if (g.graph == graph && index < g.points.size())
            return &g.points[index];
    return nullptr;
}

} // namespace

// Both types must be registered with the meta-type system before they can serve as QTest data
// columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Corruption)
Q_DECLARE_METATYPE(QList<SolvedLine>)

class AnswerKeyCheckPicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyKeyPasses_data();
    void everyKeyPasses();
    void noProblemsNothingToCheck_data();
    void noProblemsNothingToCheck();
    void equationsAreSplitAsPrinted_data();
    void equationsAreSplitAsPrinted();
    void statisticsRules_data();
    void statisticsRules();
    void corruptionIsFoundAndNamed_data();
    void corruptionIsFoundAndNamed();
};

void AnswerKeyCheckPicturesTest::initTestCase()
{
    // Runs once before all test functions, so every activity is registered before any sheet is
    // generated.
    registerAllActivities();
}

void AnswerKeyCheckPicturesTest::everyKeyPasses_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("seeds");
    // Graph pictures take their time to draw: fewer seeds, each with up to four graphs.
    QTest::newRow("statistics") << int(ActivityType::Statistics) << 400;
    QTest::newRow("function tables") << int(ActivityType::FunctionTables) << 200;
    QTest::newRow("graphing points") << int(ActivityType::GraphingPoints) << 25;
    QTest::newRow("reading graphed points") << int(ActivityType::ReadingGraphedPoints) << 25;
    QTest::newRow("graphing linear functions") << int(ActivityType::GraphingLinearFunctions) << 30;
}

void AnswerKeyCheckPicturesTest::everyKeyPasses()
{
    QFETCH(int, code);
    QFETCH(int, seeds);
    int problems = 0;
    for (quint64 seed = 1; seed <= quint64(seeds); ++seed) {
        // Mixing the code into the seed keeps the option draws of different activities apart, and
        // the same seed and code always replay the same options.
        QRandomGenerator options(quint32(seed * 104729 + code));
        const CheckedSheet g = generateChecked(settingsFor(ActivityCode(code), options), seed);
        QVERIFY(g.result.ok);
        QVERIFY2(g.result.keyCheck.applies, qPrintable(describe(g, seed)));
        QVERIFY2(g.result.keyCheck.ok(), qPrintable(describe(g, seed)));
        // The checker must count exactly the number of problems requested.
        QCOMPARE(g.result.keyCheck.problems, int(g.settings.problemCount));
        problems += g.result.keyCheck.problems;
    }
    // The total number of problems is printed so a run shows how much was actually checked.
    qInfo("activity %d: %d problems checked", code, problems);
}

void AnswerKeyCheckPicturesTest::noProblemsNothingToCheck_data()
{
    QTest::addColumn<int>("code");
    for (const ActivityCode code :
         {ActivityType::Statistics, ActivityType::FunctionTables, ActivityType::GraphingPoints,
          ActivityType::ReadingGraphedPoints, ActivityType::GraphingLinearFunctions})
        QTest::addRow("activity %d", int(code)) << int(code);
}

// The how-many page accepts 0: an empty sheet with an empty key is no fault of the key.
void AnswerKeyCheckPicturesTest::noProblemsNothingToCheck()
{
    QFETCH(int, code);
    QRandomGenerator options(1);
    ActivitySettings settings = settingsFor(ActivityCode(code), options);
    settings.problemCount = 0;
    const CheckedSheet g = generateChecked(settings, 3);
    QVERIFY(g.result.ok);
    // With no problems the check does not apply, yet it must still report ok with a count of zero.
    QVERIFY(!g.result.keyCheck.applies);
    QVERIFY(g.result.keyCheck.ok());
    QCOMPARE(g.result.keyCheck.problems, 0);
}

// Worksheet lines as the two activities print them: each item padded to its column unless it
// is longer, then the next item straight after it.
void AnswerKeyCheckPicturesTest::equationsAreSplitAsPrinted_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<SolvedLine>>("solved");
    // Items shorter than width are padded with spaces; longer ones keep their full length. For
    // example, "1) 4(x + 2) = 4y" is 16 characters and gets 14 spaces to reach 30.
    const auto pad = [](const QString &item, int width) {
        return item + QString(std::max(0, width - int(item.size())), QLatin1Char(' '));
    };
    const int graphs = ActivityType::GraphingLinearFunctions;
    // 999(-999y + 998x) = 997002 becomes 998x - 999y = 998, so y = (998x - 998)/999, and its last
    // digit runs straight into "2)".
    QTest::newRow("graphs: a long equation runs into the next number")
        << graphs << QStringLiteral("1) 999(-999y + 998x) = 9970022) 3(x + 2) = 3y")
        << QList<SolvedLine>{{998.0 / 999, -998.0 / 999}, {1, 2}};
    QTest::newRow("graphs: a bracket closes on the next number")
        << graphs << pad(QStringLiteral("1) 4(x + 2) = 4y"), 30) + QStringLiteral("2) x = y + 2")
        << QList<SolvedLine>{{1, 2}, {1, -2}};
    QTest::newRow("graphs: equations ending in a space")
        << graphs << pad(QStringLiteral("1) y + 3x = 7 "), 30) + QStringLiteral("2) 3x = 7 - y ")
        << QList<SolvedLine>{{-3, 7}, {-3, 7}};
    // Starting at 3 makes the test prepend an earlier line holding problems 1 and 2.
    QTest::newRow("graphs: a fraction for a slope")
        << graphs << pad(QStringLiteral("3) 4x = 6y"), 30) + QStringLiteral("4) -8x = 3(y + 2)")
        << QList<SolvedLine>{{2.0 / 3, 0}, {-8.0 / 3, -2}};
    const int tables = ActivityType::FunctionTables;
    // Table lines pad each item to 46 characters and hold three problems per line.
    QTest::newRow("tables: brackets closing on every next number")
        << tables
        << pad(QStringLiteral("1)   3(x + 2) = 3y"), 46) + pad(QStringLiteral("2)   4(-3y + 3) = -12x"), 46) +
               QStringLiteral("3)   2(y - 3) = 2x ")
        << QList<SolvedLine>{{1, 2}, {1, 1}, {1, 3}};
}

void AnswerKeyCheckPicturesTest::equationsAreSplitAsPrinted()
{
    QFETCH(int, code);
    QFETCH(QString, line);
    QFETCH(QList<SolvedLine>, solved);
    ActivitySettings settings;
    settings.activityType = ActivityCode(code);
    // The first character of the line gives the first problem number, so only a single-digit start
    // is supported.
    const int first = line.left(1).toInt();
    QString sheet = QStringLiteral("Heading\n\n") + line + QStringLiteral("\n\n");
    QString key = QStringLiteral("Heading\n--  ANSWER KEY  --\n\n");
    DrawnPictures drawn;
    for (int i = 0; i < solved.size(); ++i) {
        const int problem = first + i;
        if (code == ActivityType::FunctionTables) {
            sheet += QStringLiteral("[table]  ");
            // For tables, the worksheet gets a "[table]" marker and a drawn table with x-values
            // -1, 0 and 1, and the key gets rows of Y = slope * x + intercept. For example, {1, 2}
            // produces Y values 1, 2 and 3.
            drawn.tables.append({problem, {-1, 0, 1}, 3});
            key += QStringLiteral("%1)   ").arg(problem);
            for (int x = -1; x <= 1; ++x)
                key += QStringLiteral("X= %1, Y= %2    |    ")
                           .arg(x)
                           .arg(solved.at(i).slope * x + solved.at(i).intercept);
            key += QStringLiteral("\n\n");
        } else {
            // For graphs, the key gets a "[graph]" marker padded by 20 spaces and the drawn
            // picture gets the answer line.
            key += QStringLiteral("[graph]") + QString(20, QLatin1Char(' '));
            drawn.lines.append({problem, solved.at(i).slope, solved.at(i).intercept});
        }
    }
    // Numbering starts at 1 on a real sheet; earlier problems stand on an earlier line.
    for (int problem = first - 1; problem >= 1; problem -= 2) {
        const QString earlier = QStringLiteral("%1) x = y").arg(problem - 1).leftJustified(30) +
                                QStringLiteral("%1) x = y\n").arg(problem);
        sheet.prepend(earlier);
        key.prepend(QStringLiteral("[graph][graph]"));
        drawn.lines.append({problem - 1, 1, 0});
        drawn.lines.append({problem, 1, 0});
    }
    const AnswerKeyReport report = AnswerKeyCheck::check({settings, sheet, key, drawn});
    QVERIFY2(report.ok(), qPrintable(report.faults.join(QLatin1Char('\n'))));
    // For first = 3 with two solved lines, the earlier problems are counted too, giving 2 + 2 = 4.
    QCOMPARE(report.problems, first - 1 + int(solved.size()));

    // The same sheet with the last equation's line drawn wrong names that problem alone.
    const int last = first + int(solved.size()) - 1;
    // A slope raised by 1, or a first table x of 5 instead of -1, must produce exactly one fault,
    // and it must name the last problem.
    for (DrawnPictures::AnswerLine &l : drawn.lines)
        if (l.problem == last)
            l.slope += 1;
    for (DrawnPictures::TableColumn &t : drawn.tables)
        if (t.problem == last)
            t.xValues[0] = 5;
    const AnswerKeyReport wrong = AnswerKeyCheck::check({settings, sheet, key, drawn});
    QCOMPARE(wrong.faults.size(), 1);
    QVERIFY2(wrong.faults.first().startsWith(QStringLiteral("Problem %1: ").arg(last)),
             qPrintable(wrong.faults.first()));
}

// Hand-made groups for the rounding and mode rules, with a correct key and a wrong one.
void AnswerKeyCheckPicturesTest::statisticsRules_data()
{
    // Each row gives one group of numbers, a key the checker must accept, and a key it must
    // reject; for example, 9, 4, 22, 5 sorts to 4, 5, 9, 22, and the median (5 + 9)/2 = 7.
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("rightKey");
    QTest::addColumn<QString>("wrongKey");
    QTest::newRow("mean 2.5 rounds up") << "2,  3"
                                        << "Mean: 3          Median: 3"
                                        << "Mean: 2          Median: 3";
    QTest::newRow("mean 2.4 rounds down") << "2,  2,  3,  3,  2"
                                          << "Mean: 2          "
                                          << "Mean: 3          ";
    QTest::newRow("even median half up") << "9,  4,  22,  5"
                                         << "Median: 7          "
                                         << "Median: 6          ";
    QTest::newRow("odd median") << "9,  4,  22"
                                << "Median: 9          "
                                << "Median: 12          ";
    QTest::newRow("no mode") << "14,  9,  22"
                             << "Mode: NONE          "
                             << "Mode: 9          ";
    QTest::newRow("one mode") << "14,  9,  22,  9"
                              << "Mode: 9          "
                              << "Mode: NONE          ";
    QTest::newRow("two modes in order") << "9,  22,  14,  22,  9"
                                        << "Mode: 9,  22          "
                                        << "Mode: 9          ";
    QTest::newRow("two modes either order") << "9,  22,  14,  22,  9"
                                            << "Mode: 22,  9          "
                                            << "Mode: 9,  22,  14          ";
    QTest::newRow("most repeats wins") << "5,  5,  5,  7,  7"
                                       << "Mode: 5          "
                                       << "Mode: 5,  7          ";
    // 22 - 9 = 13, so the key giving the largest value instead of the difference must fail.
    QTest::newRow("range") << "14,  9,  22,  9"
                           << "Range: 13"
                           << "Range: 22";
}

void AnswerKeyCheckPicturesTest::statisticsRules()
{
    QFETCH(QString, numbers);
    QFETCH(QString, rightKey);
    QFETCH(QString, wrongKey);
    ActivitySettings settings;
    settings.activityType = ActivityType::Statistics;
    QString asked;
    // The sheet asks only for the statistics named in the right key, so the wrong key is judged
    // against the same questions. For the rounding row, the sheet asks for Mean and Median, each
    // followed by 20 spaces.
    for (const char *name : {"Mean", "Median", "Mode", "Range"})
        if (rightKey.contains(QLatin1String(name) + QLatin1Char(':')))
            asked += QLatin1String(name) + QStringLiteral(":") + QString(20, QLatin1Char(' '));
    const QString sheet =
        QStringLiteral("Statistics\n\n1)   ") + numbers + QLatin1Char('\n') + asked + "\n\n";
    const DrawnPictures none;
    const AnswerKeyReport right = AnswerKeyCheck::check(
        {settings, sheet, QStringLiteral("--  ANSWER KEY  --\n1)     ") + rightKey + "\n\n", none});
    QVERIFY2(right.ok(), qPrintable(right.faults.join(QLatin1Char('\n'))));
    // One problem that agrees shows that the right key was actually read and matched, not skipped.
    QCOMPARE(right.agreeing, 1);
    const AnswerKeyReport wrong = AnswerKeyCheck::check(
        {settings, sheet, QStringLiteral("--  ANSWER KEY  --\n1)     ") + wrongKey + "\n\n", none});
    QVERIFY(!wrong.ok());
    // A wrong key must produce exactly one fault, naming problem 1.
    QCOMPARE(wrong.faults.size(), 1);
    QVERIFY2(wrong.faults.first().startsWith(QLatin1String("Problem 1: ")), qPrintable(wrong.faults.first()));
}

void AnswerKeyCheckPicturesTest::corruptionIsFoundAndNamed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<Corruption>("corruption");
    QTest::addColumn<QString>("named");

    // Each row supplies its own seed, an edit, and the prefix that every fault must carry. These
    // edits rely on the settings fixed in corruptionIsFoundAndNamed: 12 statistics problems asking
    // all four statistics, 9 tables, and 4 graphs.
    const int stats = ActivityType::Statistics;
    QTest::newRow("statistics: a mean in the key") << stats << quint64(11) << Corruption([](Documents &d) {
        // Index 0 is the label 4, so index 1 is the first number after it: the mean when all four
        // statistics are printed.
        bumpNumber(d.key, QStringLiteral("^4\\)"), 1, 1, d.applied);
    }) << "Problem 4: ";
    QTest::newRow("statistics: a median in the key") << stats << quint64(12) << Corruption([](Documents &d) {
        bumpNumber(d.key, QStringLiteral("^9\\)"), 2, -1, d.applied);
    }) << "Problem 9: ";
    QTest::newRow("statistics: a mode in the key") << stats << quint64(13) << Corruption([](Documents &d) {
        // No group holds 1: every value is above the minimum of 2.
        replaceInLine(d.key, QStringLiteral("^6\\)"), QStringLiteral("(?<=Mode: )(NONE|[\\d, ]*\\d)"),
                      QStringLiteral("1"), d.applied);
    }) << "Problem 6: ";
    QTest::newRow("statistics: a range in the key") << stats << quint64(14) << Corruption([](Documents &d) {
        // Index -1 picks the line's last number, which is the range when it is printed last.
        bumpNumber(d.key, QStringLiteral("^10\\)"), -1, 2, d.applied);
    }) << "Problem 10: ";
    QTest::newRow("statistics: a statistic left out of the key")
        << stats << quint64(15) << Corruption([](Documents &d) {
               // Deleting "Range: n" leaves problem 2's key without one of the statistics the
               // sheet asks for.
               replaceInLine(d.key, QStringLiteral("^2\\)"), QStringLiteral("Range: \\d+"), QString(),
                             d.applied);
           })
        << "Problem 2: ";
    QTest::newRow("statistics: a problem's answer missing")
        << stats << quint64(16) << Corruption([](Documents &d) {
               // "^.*$" matches the whole line, so problem 5's key line is emptied.
               replaceInLine(d.key, QStringLiteral("^5\\)"), QStringLiteral("^.*$"), QString(), d.applied);
           })
        << "Problem 5: ";
    QTest::newRow("statistics: a number on the worksheet")
        << stats << quint64(17)
        << Corruption([](Documents &d) { bumpNumber(d.sheet, QStringLiteral("^7\\)"), 1, 100, d.applied); })
        << "Problem 7: ";
    QTest::newRow("statistics: an unreadable number on the worksheet")
        << stats << quint64(18) << Corruption([](Documents &d) {
               // The lookbehind picks the first value preceded by a comma and two spaces, and it
               // is replaced by a digit followed by a letter.
               replaceInLine(d.sheet, QStringLiteral("^3\\)"), QStringLiteral("(?<=,  )\\d+"),
                             QStringLiteral("1O"), d.applied);
           })
        << "Problem 3: ";

    const int graphing = ActivityType::GraphingPoints;
    QTest::newRow("graphing points: a pair on the worksheet")
        << graphing << quint64(5) << Corruption([](Documents &d) {
               // In "Points for Graph 2: (x1, y1) (x2, y2) ...", index 0 is the graph number, so
               // index 3 is x2.
               bumpNumber(d.sheet, QStringLiteral("^Points for Graph 2:"), 3, 1, d.applied);
           })
        << "Graph 2: ";
    QTest::newRow("graphing points: a pair left off the worksheet")
        << graphing << quint64(6) << Corruption([](Documents &d) {
               // The pattern removes the parenthesised pair at the end of the line together with
               // the spaces around it.
               replaceInLine(d.sheet, QStringLiteral("^Points for Graph 1:"),
                             QStringLiteral("\\s*\\([^)]*\\)\\s*$"), QString(), d.applied);
           })
        << "Graph 1: ";
    QTest::newRow("graphing points: a point plotted in the key")
        << graphing << quint64(7) << Corruption([](Documents &d) {
               // The x of the fifth point drawn on graph 3 moves one unit; if the graph has fewer
               // points, nothing changes.
               if (QPoint *p = drawnPoint(d.drawn, 3, 4)) {
                   p->rx() += 1;
                   d.applied = true;
               }
           })
        << "Graph 3: ";
    QTest::newRow("graphing points: a graph missing from the key")
        << graphing << quint64(8)
        << Corruption([](Documents &d) { removeLastStandIn(d.key, QStringLiteral("[graph]"), d.applied); })
        << "Graph 4: ";

    const int reading = ActivityType::ReadingGraphedPoints;
    QTest::newRow("reading points: a pair in the key")
        << reading << quint64(9)
        << Corruption([](Documents &d) { bumpNumber(d.key, QStringLiteral("^Graph 2:"), 2, -1, d.applied); })
        << "Graph 2: ";
    QTest::newRow("reading points: a pair too many in the key")
        << reading << quint64(10) << Corruption([](Documents &d) {
               // "$" matches at the end of the line, so an extra pair is appended to graph 4's
               // answers.
               replaceInLine(d.key, QStringLiteral("^Graph 4:"), QStringLiteral("$"),
                             QStringLiteral(" (1,1) "), d.applied);
           })
        << "Graph 4: ";
    QTest::newRow("reading points: a point plotted on the worksheet")
        << reading << quint64(11) << Corruption([](Documents &d) {
               if (QPoint *p = drawnPoint(d.drawn, 1, 0)) {
                   // The first point drawn on graph 1 is reflected across the x-axis.
                   p->ry() = -p->y();
                   d.applied = true;
               }
           })
        << "Graph 1: ";
    QTest::newRow("reading points: a graph missing from the worksheet")
        << reading << quint64(12)
        << Corruption([](Documents &d) { removeLastStandIn(d.sheet, QStringLiteral("[graph]"), d.applied); })
        << "Graph 4: ";

    const int tables = ActivityType::FunctionTables;
    QTest::newRow("function tables: a Y in the key") << tables << quint64(21) << Corruption([](Documents &d) {
        // In "2)   X= a, Y= b    |    X= c, Y= d", the numbers run 2, a, b, c, d, so index 4 is
        // the second row's Y.
        bumpNumber(d.key, QStringLiteral("^2\\)"), 4, 1, d.applied);
    }) << "Problem 2: ";
    QTest::newRow("function tables: an X in the key")
        << tables << quint64(22)
        << Corruption([](Documents &d) { bumpNumber(d.key, QStringLiteral("^8\\)"), 1, -1, d.applied); })
        << "Problem 8: ";
    QTest::newRow("function tables: a row left out of the key")
        << tables << quint64(23) << Corruption([](Documents &d) {
               // The pattern only matches when the X= 2 row ends the line, since "$" anchors it to
               // the line's end.
               replaceInLine(d.key, QStringLiteral("^5\\)"), QStringLiteral("X= 2, Y= -?\\d+    \\|    $"),
                             QString(), d.applied);
           })
        << "Problem 5: ";
    QTest::newRow("function tables: a number of an equation")
        << tables << quint64(24)
        << Corruption([](Documents &d) { bumpNumber(d.sheet, QStringLiteral("^4\\)"), 1, 1, d.applied); })
        << "Problem 4: ";
    QTest::newRow("function tables: an equation that cannot be read")
        << tables << quint64(25) << Corruption([](Documents &d) {
               // Replacing " = " with " + " leaves the equation with no equals sign to split on.
               replaceInLine(d.sheet, QStringLiteral("^7\\)"), QStringLiteral(" = "), QStringLiteral(" + "),
                             d.applied);
           })
        << "Problem 7: ";
    QTest::newRow("function tables: an X drawn in a table")
        << tables << quint64(26) << Corruption([](Documents &d) {
               for (DrawnPictures::TableColumn &table : d.drawn.tables)
                   if (table.problem == 3 && !table.xValues.isEmpty()) {
                       table.xValues[0] -= 1;
                       d.applied = true;
                   }
           })
        << "Problem 3: ";
    QTest::newRow("function tables: a table missing from the worksheet")
        << tables << quint64(27)
        << Corruption([](Documents &d) { removeLastStandIn(d.sheet, QStringLiteral("[table]"), d.applied); })
        << "Problem 9: ";

    const int lines = ActivityType::GraphingLinearFunctions;
    QTest::newRow("linear graphs: a number of an equation")
        << lines << quint64(31)
        << Corruption([](Documents &d) { bumpNumber(d.sheet, QStringLiteral("^3\\)"), 1, 1, d.applied); })
        << "Problem 3: ";
    QTest::newRow("linear graphs: an equation that cannot be read")
        << lines << quint64(32) << Corruption([](Documents &d) {
               replaceInLine(d.sheet, QStringLiteral("^1\\)"), QStringLiteral(" = "), QStringLiteral(" + "),
                             d.applied);
           })
        << "Problem 1: ";
    QTest::newRow("linear graphs: the slope drawn") << lines << quint64(33) << Corruption([](Documents &d) {
        for (DrawnPictures::AnswerLine &line : d.drawn.lines)
            if (line.problem == 2) {
                // Every drawn line for problem 2 is made half a unit steeper.
                line.slope += 0.5;
                d.applied = true;
            }
    }) << "Problem 2: ";
    QTest::newRow("linear graphs: the intercept drawn")
        << lines << quint64(34) << Corruption([](Documents &d) {
               for (DrawnPictures::AnswerLine &line : d.drawn.lines)
                   if (line.problem == 4) {
                       line.intercept -= 1;
                       d.applied = true;
                   }
           })
        << "Problem 4: ";
    QTest::newRow("linear graphs: a graph missing from the key")
        << lines << quint64(35)
        << Corruption([](Documents &d) { removeLastStandIn(d.key, QStringLiteral("[graph]"), d.applied); })
        << "Problem 4: ";
}

void AnswerKeyCheckPicturesTest::corruptionIsFoundAndNamed()
{
    QFETCH(int, code);
    QFETCH(quint64, seed);
    QFETCH(Corruption, corruption);
    QFETCH(QString, named);

    // Each activity gets fixed settings so the seed alone decides the content, and the problem
    // counts (12, 9, 4) fit the numbers the data rows name.
    ActivitySettings settings;
    settings.activityType = ActivityCode(code);
    settings.heading = QStringLiteral("Checked");
    if (code == ActivityType::Statistics) {
        settings.statMean = settings.statMedian = settings.statMode = settings.statRange = true;
        settings.valuesPerItem = 10;
        settings.minValue = 2;
        settings.maxValue = 20;
        settings.problemCount = 12;
    } else if (code == ActivityType::FunctionTables) {
        settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
        settings.minValue = 2;
        settings.maxValue = 12;
        settings.problemCount = 9;
        settings.tableRows = 5;
        settings.provideXValues = true;
    } else {
        settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
        settings.minValue = 2;
        settings.maxValue = 10;
        settings.problemCount = 4;
        settings.valuesPerItem = 10;
        settings.graphSquareSize = 60;
        settings.showNumberLabels = true;
    }
    const CheckedSheet g = generateChecked(settings, seed);
    QVERIFY(g.result.ok);
    QVERIFY2(g.result.keyCheck.ok(), qPrintable(describe(g, seed)));

    // g is const, so the texts and pictures are copied into a Documents that the corruption can
    // modify.
    Documents documents{g.worksheet, g.answerKey, g.drawn};
    corruption(documents);
    // An edit that matched nothing would leave the sheet unchanged and prove nothing about the
    // checker.
    QVERIFY2(documents.applied, "the corruption found nothing to change");
    const AnswerKeyReport report =
        AnswerKeyCheck::check({g.settings, documents.sheet, documents.key, documents.drawn});
    QVERIFY(report.applies);
    QVERIFY(!report.ok());
    QVERIFY(!report.faults.isEmpty());
    // Every fault must name the edited problem or graph; a fault anywhere else would be a false
    // alarm.
    for (const QString &fault : report.faults)
        QVERIFY2(fault.startsWith(named), qPrintable(fault));
    // The problem count stays the same and all but one problem still agree, so exactly one problem
    // was disturbed.
    QCOMPARE(report.problems, g.result.keyCheck.problems);
    QCOMPARE(report.agreeing, report.problems - 1);
}

QTEST_MAIN(AnswerKeyCheckPicturesTest)
#include "tst_answerkeycheck_pictures.moc"
