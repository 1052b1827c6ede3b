#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

struct ActivitySettings;
class WorksheetDocument;

// What the generators drew into pictures. A picture cannot be read back as text, so the checker
// compares the text beside it with the values that drew it.
struct DrawnPictures
{
    // The points plotted on one numbered graph (graphing and reading points), in the order
    // plotted, in graph coordinates.
    struct PlottedGraph
    {
        int graph = 0;
        QList<QPoint> points;
    };
    // The line drawn as the answer to one numbered problem: y = slope x + intercept.
    struct AnswerLine
    {
        int problem = 0;
        double slope = 0;
        double intercept = 0;
    };
    // The X values written into the table of one numbered problem (empty: left for the student)
    // and the number of rows the table has.
    struct TableColumn
    {
        int problem = 0;
        QList<int> xValues;
        int rows = 0;
    };

    QList<PlottedGraph> graphs;
    QList<AnswerLine> lines;
    QList<TableColumn> tables;

    void clear() { *this = {}; }
};

// The outcome of reading a worksheet and its answer key against each other.
struct AnswerKeyReport
{
    // False for an activity whose key the checker does not read (no key at all, or nothing in it
    // to compare): then the counts mean nothing and no line is shown.
    bool applies = false;
    int problems = 0; // problems found on the worksheet
    int agreeing = 0; // of those, the ones the key answers correctly
    // A key that shows worked steps: the step lines read, and of those the ones that follow from
    // the line before them by the move they name. Both 0 for a key of answers only.
    int steps = 0;
    int stepsAgreeing = 0;
    // One line per fault, each naming its problem: "Problem 7: the key gives x = 3; the
    // equation gives x = 4."
    QStringList faults;
    // Set when there was a key to check but the checker could not read the documents (a saved
    // worksheet of a layout it does not know): why, in plain words. Such a key is never wrong.
    QString notChecked;

    // A worksheet of no problems (the teacher may ask for none) has a key with nothing wrong in it.
    bool ok() const
    {
        return !applies || (faults.isEmpty() && agreeing == problems && stepsAgreeing == steps);
    }
    // Whether there is anything to tell the teacher: a check made, or one that could not be.
    bool told() const { return applies || !notChecked.isEmpty(); }
    // "Answer key checked: 20 of 20" (with steps: "Answer key checked: 20 of 20, steps 64 of
    // 64"), or "Answer key not checked: " and why.
    QString summary() const;
};

// The answer-key checker is a library of its own (keycheck/), kept apart from the generators it
// checks; the pipeline reaches it through this hook, which the checker fills at start-up beside
// the generators' registration (registerAllActivities()).
namespace KeyCheckHook {

using Check =
    std::function<AnswerKeyReport(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                                  const WorksheetDocument &answerKey, const DrawnPictures &drawn)>;

void install(Check check);
// The installed checker's report on a worksheet just made; without one, a report that does not
// apply (no line is shown, as for an activity the checker does not read).
AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn);

} // namespace KeyCheckHook
