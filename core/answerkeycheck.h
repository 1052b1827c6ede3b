#pragma once

#include "activitytype.h"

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
    int problems = 0;  // problems found on the worksheet
    int agreeing = 0;  // of those, the ones the key answers correctly
    // One line per fault, each naming its problem: "Problem 7: the key gives x = 3; the
    // equation gives x = 4."
    QStringList faults;
    // Set when there was a key to check but the checker could not read the documents (a saved
    // worksheet of a layout it does not know): why, in plain words. Such a key is never wrong.
    QString notChecked;

    // A worksheet of no problems (the teacher may ask for none) has a key with nothing wrong in it.
    bool ok() const { return !applies || (faults.isEmpty() && agreeing == problems); }
    // Whether there is anything to tell the teacher: a check made, or one that could not be.
    bool told() const { return applies || !notChecked.isEmpty(); }
    // "Answer key checked: 20 of 20", or "Answer key not checked: " and why.
    QString summary() const;
};

namespace AnswerKeyCheck {

// Everything a checker may look at. The texts are the documents as a teacher would read them
// (pictures written as their stand-ins); the checker works from them, never from the values a
// generator kept, and solves each problem with its own arithmetic.
struct Input
{
    const ActivitySettings &settings;
    QString worksheetText;
    QString answerKeyText;
    const DrawnPictures &drawn;
};

using Checker = std::function<AnswerKeyReport(const Input &)>;

// Reads the two documents against each other with the activity's checker. An activity without
// one gives a report that does not apply.
AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn);
AnswerKeyReport check(const Input &input);

bool hasChecker(ActivityCode code);

// A worksheet and its answer key read back from files, where neither the settings nor the drawn
// pictures are at hand. Which activity made them, and what its checker needs of the settings,
// is read from the documents themselves: the directions line, the key's title, the layout of the
// problems. Documents the checker cannot read so, and activities whose check needs the pictures
// as drawn, give a report that is not checked, never one at fault.
AnswerKeyReport checkSaved(const QString &worksheetText, const QString &answerKeyText);
AnswerKeyReport checkSaved(const WorksheetDocument &worksheet, const WorksheetDocument &answerKey);

// Puts a checker in place of an activity's own for as long as it lives, for tests.
class ScopedChecker
{
public:
    ScopedChecker(ActivityCode code, Checker checker);
    ~ScopedChecker();
    ScopedChecker(const ScopedChecker &) = delete;
    ScopedChecker &operator=(const ScopedChecker &) = delete;

private:
    ActivityCode m_code;
    Checker m_previous;
};

} // namespace AnswerKeyCheck
