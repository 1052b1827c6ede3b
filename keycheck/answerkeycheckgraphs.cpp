// Graphing points and reading graphed points: the coordinate pairs written beside the graphs
// against the points that drew them. Graphing points lists the pairs on the worksheet and
// plots them in the key; reading graphed points does the opposite.

#include "answerkeycheckers.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <optional>

namespace AnswerKeyCheck {

namespace {

const QString graphStandIn = QStringLiteral("[graph]");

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
// of the line. A number given twice is reported.
std::map<int, QString> labelledLines(const QString &text, const QString &label, QStringList &faults,
                                     const QString &where)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(label) +
                                  QStringLiteral(" (\\d+):(.*)$"));
    std::map<int, QString> found;
    for (const QString &each : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(each);
        if (!match.hasMatch())
            continue;
        const int graph = match.captured(1).toInt();
        if (found.count(graph))
            faults << QStringLiteral("Graph %1: %2 lists it twice.").arg(graph).arg(where);
        found[graph] = match.captured(2);
    }
    return found;
}

std::map<int, QList<QPoint>> plottedGraphs(const DrawnPictures &drawn, QStringList &faults,
                                           const QString &where)
{
    std::map<int, QList<QPoint>> plotted;
    for (const DrawnPictures::PlottedGraph &graph : drawn.graphs) {
        if (plotted.count(graph.graph))
            faults << QStringLiteral("Graph %1: %2 draws it twice.").arg(graph.graph).arg(where);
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
    AnswerKeyReport report;
    report.applies = true;
    const QString &pairsText = layout.pairsOnWorksheet ? input.worksheetText : input.answerKeyText;
    const QString &picturesText = layout.pairsOnWorksheet ? input.answerKeyText : input.worksheetText;

    const std::map<int, QString> sheetGraphs =
        labelledLines(input.worksheetText, layout.sheetLabel, report.faults, QStringLiteral("the worksheet"));
    const std::map<int, QString> written =
        layout.pairsLabel == layout.sheetLabel
            ? sheetGraphs
            : labelledLines(pairsText, layout.pairsLabel, report.faults, QStringLiteral("the key"));
    const std::map<int, QList<QPoint>> plotted =
        plottedGraphs(input.drawn, report.faults, layout.picturesWhere);
    const int pictures = int(picturesText.count(graphStandIn));

    for (const auto &[graph, rest] : sheetGraphs) {
        ++report.problems;
        const QString name = QStringLiteral("Graph %1: ").arg(graph);
        if (graph != report.problems) {
            report.faults << name + QStringLiteral("the worksheet numbers it out of order.");
            continue;
        }
        if (graph > pictures) {
            report.faults << name + QStringLiteral("%1 has no picture of it.").arg(layout.picturesWhere);
            continue;
        }
        const auto line = written.find(graph);
        if (line == written.end()) {
            report.faults << name + (layout.pairsOnWorksheet ? QStringLiteral("its points cannot be read.")
                                                             : QStringLiteral("the key lists no points."));
            continue;
        }
        const auto points = readPairs(line->second);
        if (!points || points->isEmpty()) {
            report.faults << name + QStringLiteral("the points %1 cannot be read.")
                                        .arg(layout.pairsOnWorksheet ? QStringLiteral("on the worksheet")
                                                                     : QStringLiteral("in the key"));
            continue;
        }
        const auto drawn = plotted.find(graph);
        if (drawn == plotted.end()) {
            report.faults << name + QStringLiteral("%1 plots no points on it.").arg(layout.picturesWhere);
            continue;
        }
        if (const auto fault =
                comparePoints(*points, layout.writtenWhere, drawn->second, layout.plottedWhere)) {
            report.faults << name + *fault;
            continue;
        }
        ++report.agreeing;
    }
    for (const auto &[graph, rest] : written)
        if (!sheetGraphs.count(graph))
            report.faults << QStringLiteral(
                                 "Graph %1: the key lists points for a graph the worksheet does not have.")
                                 .arg(graph);
    for (const auto &[graph, points] : plotted)
        if (!sheetGraphs.count(graph))
            report.faults << QStringLiteral("Graph %1: %2 plots a graph the worksheet does not have.")
                                 .arg(graph)
                                 .arg(layout.picturesWhere);
    // No problems asked and none answered (a worksheet of zero problems): nothing to compare.
    report.applies = report.problems > 0 || !report.faults.isEmpty();
    return report;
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

} // namespace AnswerKeyCheck
