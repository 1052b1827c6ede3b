// Checkers of the graphing worksheets, whose pictures cannot be read back: the text beside each
// picture is compared with the values that drew it.
//
// Graphing points and reading graphed points: the coordinate pairs written beside the graphs
// against the points that drew them. Graphing points lists the pairs on the worksheet and
// plots them in the key; reading graphed points does the opposite.
//
// Function tables and graphing linear functions: each equation is read from the worksheet and
// solved for y here; the tables' Y values in the key, and the line drawn in each key graph,
// must follow from it.

#include "answerkeyreading.h"
#include "checkertable.h"
#include "keyalgebra.h"
#include "layoutfacts.h"
#include "promisecheck.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>
#include <optional>

namespace AnswerKeyCheck {

using Reading::ReportBuilder;

namespace {

const QLatin1String graphStandIn(LayoutFacts::graphStandIn);

QString pairText(const QPoint &point)
{
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

// "  (3,-4)    (-12,7)  ": nothing but pairs and spaces, or nothing read at all.
std::optional<QList<QPoint>> readPairs(const QString &text)
{
    static const QRegularExpression pair(QStringLiteral("\\G\\s*\\((-?\\d{1,6}),(-?\\d{1,6})\\)"));
    QList<QPoint> points;
    int at = 0;
    for (;;) {
        const QRegularExpressionMatch match = pair.match(text, at);
        if (!match.hasMatch())
            break;
        points.append(QPoint(match.captured(1).toInt(), match.captured(2).toInt()));
        at = match.capturedEnd(0);
    }
    if (!text.mid(at).trimmed().isEmpty())
        return std::nullopt;
    return points;
}

// Lines that start with `label` followed by a graph number and a colon, as number -> the rest
// of the line. A number given twice is reported, and its last line read.
std::map<int, QString> labelledLines(const QString &text, const QString &label, ReportBuilder &report,
                                     const QString &where)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(label) +
                                  QStringLiteral(" (\\d+):(.*)$"));
    std::map<int, QString> found;
    for (const Reading::NumberedLine &each : Reading::numberedLines(text.split(QLatin1Char('\n')), line)) {
        if (found.count(each.number))
            report.fault(each.number, where + QStringLiteral(" lists it twice."));
        found[each.number] = each.text;
    }
    return found;
}

std::map<int, QList<QPoint>> plottedGraphs(const DrawnPictures &drawn, ReportBuilder &report,
                                           const QString &where)
{
    std::map<int, QList<QPoint>> plotted;
    for (const DrawnPictures::PlottedGraph &graph : drawn.graphs) {
        if (plotted.count(graph.graph))
            report.fault(graph.graph, where + QStringLiteral(" draws it twice."));
        plotted[graph.graph] = graph.points;
    }
    return plotted;
}

// One fault line (without the graph's name) when the written pairs are not the plotted ones.
std::optional<QString> comparePoints(const QList<QPoint> &written, const QString &writtenWhere,
                                     const QList<QPoint> &plotted, const QString &plottedWhere)
{
    for (int j = 0; j < std::min(written.size(), plotted.size()); ++j) {
        if (written.at(j) != plotted.at(j))
            return QStringLiteral("%1 %2 as point %3; %4 %5.")
                .arg(writtenWhere, pairText(written.at(j)))
                .arg(j + 1)
                .arg(plottedWhere, pairText(plotted.at(j)));
    }
    if (written.size() != plotted.size())
        return QStringLiteral("%1 %2 points; %3 %4.")
            .arg(writtenWhere)
            .arg(written.size())
            .arg(plottedWhere)
            .arg(plotted.size());
    return std::nullopt;
}

struct PointsLayout
{
    // Where the pairs are written and how that document labels each graph's pairs.
    bool pairsOnWorksheet = true;
    QString pairsLabel;
    // The worksheet's own label for each graph: every graph on the sheet is a problem.
    QString sheetLabel;
    QString writtenWhere;  // "the worksheet lists"
    QString plottedWhere;  // "the key's graph plots"
    QString picturesWhere; // "the key"
};

AnswerKeyReport checkPoints(const Input &input, const PointsLayout &layout)
{
    ReportBuilder report(ReportBuilder::Lines::AsFound, QStringLiteral("Graph"));
    const QString &pairsText = layout.pairsOnWorksheet ? input.worksheetText : input.answerKeyText;
    const QString &picturesText = layout.pairsOnWorksheet ? input.answerKeyText : input.worksheetText;

    const std::map<int, QString> sheetGraphs =
        labelledLines(input.worksheetText, layout.sheetLabel, report, QStringLiteral("the worksheet"));
    const std::map<int, QString> written =
        layout.pairsLabel == layout.sheetLabel
            ? sheetGraphs
            : labelledLines(pairsText, layout.pairsLabel, report, QStringLiteral("the key"));
    const std::map<int, QList<QPoint>> plotted = plottedGraphs(input.drawn, report, layout.picturesWhere);
    const int pictures = int(picturesText.count(graphStandIn));

    for (const auto &[graph, rest] : sheetGraphs) {
        if (!report.checkNumbering(graph))
            continue;
        if (graph > pictures) {
            report.fault(graph, QStringLiteral("%1 has no picture of it.").arg(layout.picturesWhere));
            continue;
        }
        const auto line = written.find(graph);
        if (line == written.end()) {
            report.fault(graph, layout.pairsOnWorksheet ? QStringLiteral("its points cannot be read.")
                                                        : QStringLiteral("the key lists no points."));
            continue;
        }
        const auto points = readPairs(line->second);
        if (!points || points->isEmpty()) {
            report.fault(graph, QStringLiteral("the points %1 cannot be read.")
                                    .arg(layout.pairsOnWorksheet ? QStringLiteral("on the worksheet")
                                                                 : QStringLiteral("in the key")));
            continue;
        }
        const auto drawn = plotted.find(graph);
        if (drawn == plotted.end()) {
            report.fault(graph, QStringLiteral("%1 plots no points on it.").arg(layout.picturesWhere));
            continue;
        }
        if (const auto fault =
                comparePoints(*points, layout.writtenWhere, drawn->second, layout.plottedWhere))
            report.fault(graph, *fault);
    }
    // A graph the worksheet prints out of order is still one it has.
    QList<int> writtenElsewhere;
    for (const auto &[graph, rest] : written)
        if (!sheetGraphs.count(graph))
            writtenElsewhere << graph;
    report.checkNumbering(writtenElsewhere,
                          QStringLiteral("the key lists points for a graph the worksheet does not have."));
    QList<int> plottedElsewhere;
    for (const auto &[graph, points] : plotted)
        if (!sheetGraphs.count(graph))
            plottedElsewhere << graph;
    report.checkNumbering(
        plottedElsewhere,
        QStringLiteral("%1 plots a graph the worksheet does not have.").arg(layout.picturesWhere));
    return report.finish();
}

} // namespace

AnswerKeyReport checkGraphingPoints(const Input &input)
{
    // The worksheet lists each graph's pairs under "Points for Graph k:"; the key plots them.
    const PointsLayout layout{true,
                              QStringLiteral("Points for Graph"),
                              QStringLiteral("Points for Graph"),
                              QStringLiteral("the worksheet lists"),
                              QStringLiteral("the key's graph plots"),
                              QStringLiteral("the key")};
    return checkPoints(input, layout);
}

AnswerKeyReport checkReadingGraphedPoints(const Input &input)
{
    // The worksheet plots each graph and leaves "Points for graph k: ____" for the student; the
    // key lists the pairs after "Graph k:".
    const PointsLayout layout{false,
                              QStringLiteral("Graph"),
                              QStringLiteral("Points for graph"),
                              QStringLiteral("the key lists"),
                              QStringLiteral("the worksheet's graph plots"),
                              QStringLiteral("the worksheet")};
    return checkPoints(input, layout);
}

// Function tables and graphing linear functions.

namespace {

using KeyAlgebra::Fraction;
using KeyAlgebra::SlopeIntercept;

struct Item
{
    int number = 0;
    QString text;
};

std::optional<SlopeIntercept> solved(const QString &equation)
{
    const auto read = KeyAlgebra::readEquation(equation);
    if (!read)
        return std::nullopt;
    return KeyAlgebra::solveForY(*read);
}

// The numbered equations of the worksheet. Several stand on one line, "1)   eq   2)   eq",
// each padded to `width` characters unless it is longer. An equation may itself hold "3) "
// (a bracket closing after 3), so the next item is where the text before it reads as an
// equation, or failing that where the padding puts it.
QList<Item> numberedEquations(const QString &sheet, const QString &separator, int width)
{
    const QRegularExpression lineStart(QStringLiteral("^(\\d+)") + QRegularExpression::escape(separator));
    QList<Item> items;
    for (const QString &line : sheet.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch first = lineStart.match(line);
        if (!first.hasMatch())
            continue;
        int number = first.captured(1).toInt();
        int itemStart = 0;
        int textStart = first.capturedEnd(0);
        for (;;) {
            const QString next = QString::number(number + 1) + separator;
            int chosen = -1;
            int byLayout = -1;
            // Without padding the number follows the equation directly, even its last digit:
            // "= 9970022) " is "= 997002" and item 2.
            for (int at = line.indexOf(next, textStart); at >= 0; at = line.indexOf(next, at + 1)) {
                if (at == itemStart + width && byLayout < 0)
                    byLayout = at;
                if (solved(line.mid(textStart, at - textStart).trimmed())) {
                    chosen = at;
                    break;
                }
            }
            if (chosen < 0)
                chosen = byLayout;
            if (chosen < 0) {
                items.append({number, line.mid(textStart).trimmed()});
                break;
            }
            items.append({number, line.mid(textStart, chosen - textStart).trimmed()});
            ++number;
            itemStart = chosen;
            textStart = chosen + int(next.size());
        }
    }
    return items;
}

struct TableRow
{
    qint64 x = 0;
    qint64 y = 0;
};

// "X= -2, Y= 4    |    X= -1, Y= 1    |    ": nothing else may stand between the rows.
std::optional<QList<TableRow>> readTableRows(const QString &text)
{
    static const QRegularExpression row(
        QStringLiteral("\\G\\s*\\|?\\s*X\\s*=\\s*(-?\\d{1,12})\\s*,\\s*Y\\s*=\\s*(-?\\d{1,12})\\s*"));
    QList<TableRow> rows;
    int at = 0;
    for (;;) {
        const QRegularExpressionMatch match = row.match(text, at);
        if (!match.hasMatch())
            break;
        rows.append({match.captured(1).toLongLong(), match.captured(2).toLongLong()});
        at = match.capturedEnd(0);
    }
    const QString rest = text.mid(at).trimmed();
    if (!(rest.isEmpty() || rest == QLatin1String("|")))
        return std::nullopt;
    return rows;
}

QString listText(const QList<qint64> &values)
{
    QStringList texts;
    for (const qint64 v : values)
        texts << QString::number(v);
    return texts.join(QStringLiteral(", "));
}

QString lineText(const Fraction &slope, const Fraction &intercept)
{
    return QStringLiteral("slope %1 and intercept %2").arg(slope.toString(), intercept.toString());
}

QString lineText(double slope, double intercept)
{
    return QStringLiteral("slope %1 and intercept %2").arg(slope, 0, 'g', 12).arg(intercept, 0, 'g', 12);
}

// The renderer draws from double-precision values; a fraction such as 2/3 arrives rounded.
bool drawnAs(double drawn, const Fraction &exact)
{
    const double value = double(exact.numerator()) / double(exact.denominator());
    return std::abs(drawn - value) <= 1e-9 * std::max(1.0, std::abs(value));
}

} // namespace

std::optional<ActivitySettings> readFunctionTables(const QString &worksheetText, const QString &answerKeyText)
{
    for (const bool given : {true, false}) {
        const std::optional<ActivitySettings> settings =
            Reading::savedSettings(worksheetText, answerKeyText, ActivityType::FunctionTables,
                                   [given](ActivitySettings &s) { s.provideXValues = given; });
        if (settings)
            return settings;
    }
    return std::nullopt;
}

AnswerKeyReport checkFunctionTables(const Input &input)
{
    ReportBuilder report(ReportBuilder::Lines::AsFound);
    const QList<Item> equations =
        numberedEquations(input.worksheetText, QLatin1String(LayoutFacts::functionTableLabelSuffix),
                          LayoutFacts::functionTableColumn);
    const Reading::Numbered answers =
        Reading::byNumber(Reading::numberedLines(input.answerKeyText.split(QLatin1Char('\n'))));
    for (const int number : answers.repeated)
        report.fault(number, QStringLiteral("the key answers it twice."));
    std::map<int, DrawnPictures::TableColumn> tables;
    for (const DrawnPictures::TableColumn &table : input.drawn.tables)
        tables[table.problem] = table;
    const int tablesShown = int(input.worksheetText.count(QLatin1String(LayoutFacts::tableStandIn)));
    Promises::Check promises(input.settings.difficulty);

    for (const Item &item : equations) {
        const int n = item.number;
        if (!report.checkNumbering(n))
            continue;
        const auto line = solved(item.text);
        // Each table's X values are printed on the sheet, and its Y values are the key's answers.
        Promises::Problem promised = Promises::function(n, item.text, line);
        if (const auto table = tables.find(n); table != tables.end()) {
            for (const int x : table->second.xValues)
                promised.printed << QString::number(x);
        }
        if (const QString *answer = answers.find(n)) {
            if (const auto rows = readTableRows(*answer)) {
                for (const TableRow &row : *rows)
                    promised.answers << QString::number(row.y);
            }
        }
        promises.problem(report, promised);
        if (!line) {
            report.fault(n, QStringLiteral("the equation \"%1\" cannot be read.").arg(item.text));
            continue;
        }
        const auto table = tables.find(n);
        if (table == tables.end() || n > tablesShown) {
            report.fault(n, QStringLiteral("the worksheet has no table for it."));
            continue;
        }
        const QString *answer = answers.find(n);
        if (!answer) {
            report.fault(n, QStringLiteral("the key has no answer."));
            continue;
        }
        const auto rows = readTableRows(*answer);
        if (!rows || rows->isEmpty()) {
            report.fault(n, QStringLiteral("the key's table cannot be read."));
            continue;
        }
        QList<qint64> keyXs;
        for (const TableRow &row : *rows)
            keyXs << row.x;
        const DrawnPictures::TableColumn &drawn = table->second;
        if (!drawn.xValues.isEmpty()) {
            QList<qint64> tableXs;
            for (const int x : drawn.xValues)
                tableXs << x;
            if (keyXs != tableXs) {
                report.fault(n, QStringLiteral("the key lists X = %1; the table gives X = %2.")
                                    .arg(listText(keyXs), listText(tableXs)));
                continue;
            }
        } else if (rows->size() != drawn.rows) {
            report.fault(
                n,
                QStringLiteral("the key fills %1 rows; the table has %2.").arg(rows->size()).arg(drawn.rows));
            continue;
        }
        for (const TableRow &row : *rows) {
            const Fraction y = line->slope * Fraction(row.x) + line->intercept;
            if (y.isValid() && y == Fraction(row.y))
                continue;
            report.fault(n, QStringLiteral("for X = %1 the key gives Y = %2; the equation gives Y = %3.")
                                .arg(row.x)
                                .arg(row.y)
                                .arg(y.toString()));
            break;
        }
    }
    QList<int> answered;
    for (const auto &[number, text] : answers.texts)
        answered << number;
    report.checkNumbering(answered, QStringLiteral("the key answers a problem the worksheet does not have."));
    return report.finish();
}

AnswerKeyReport checkLinearGraphs(const Input &input)
{
    ReportBuilder report(ReportBuilder::Lines::AsFound);
    const QList<Item> equations =
        numberedEquations(input.worksheetText, QLatin1String(LayoutFacts::problemLabelSuffix),
                          LayoutFacts::linearGraphsSecondColumn);
    std::map<int, DrawnPictures::AnswerLine> lines;
    for (const DrawnPictures::AnswerLine &line : input.drawn.lines) {
        if (lines.count(line.problem))
            report.fault(line.problem, QStringLiteral("the key draws it twice."));
        lines[line.problem] = line;
    }
    const int graphsShown = int(input.answerKeyText.count(graphStandIn));
    Promises::Check promises(input.settings.difficulty);

    for (const Item &item : equations) {
        const int n = item.number;
        if (!report.checkNumbering(n))
            continue;
        const auto line = solved(item.text);
        promises.problem(report, Promises::function(n, item.text, line));
        if (!line) {
            report.fault(n, QStringLiteral("the equation \"%1\" cannot be read.").arg(item.text));
            continue;
        }
        const auto drawn = lines.find(n);
        if (drawn == lines.end() || n > graphsShown) {
            report.fault(n, QStringLiteral("the key has no graph of it."));
            continue;
        }
        const DrawnPictures::AnswerLine &shown = drawn->second;
        if (!drawnAs(shown.slope, line->slope) || !drawnAs(shown.intercept, line->intercept))
            report.fault(
                n, QStringLiteral("the key's graph draws the line of %1; the equation gives %2.")
                       .arg(lineText(shown.slope, shown.intercept), lineText(line->slope, line->intercept)));
    }
    QList<int> graphed;
    for (const auto &[number, line] : lines)
        graphed << number;
    report.checkNumbering(graphed, QStringLiteral("the key graphs a problem the worksheet does not have."));
    return report.finish();
}

// Graphing points: the worksheet's pairs against the points plotted in the key. Reading
// graphed points: the key's pairs against the points plotted on the worksheet. Function tables:
// each table's Y values in the key from the worksheet's equation (whether the X values are given
// changes the directions). Graphing linear functions: the line drawn in each key graph against
// the equation.
CheckerRows graphingCheckers()
{
    return {
        {ActivityType::GraphingPoints,
         {checkGraphingPoints, byDirections(ActivityType::GraphingPoints), true}},
        {ActivityType::ReadingGraphedPoints,
         {checkReadingGraphedPoints, byDirections(ActivityType::ReadingGraphedPoints), true}},
        {ActivityType::FunctionTables, {checkFunctionTables, readFunctionTables, true}},
        {ActivityType::GraphingLinearFunctions,
         {checkLinearGraphs, byDirections(ActivityType::GraphingLinearFunctions), true}},
    };
}

} // namespace AnswerKeyCheck
