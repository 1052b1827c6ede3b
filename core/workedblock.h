#pragma once

#include <QList>
#include <QString>

class WorksheetDocument;

// One line of a worked solution: the equation it reaches and the move that reached it, in the
// words the answer key prints ("subtract 6 from both sides").
struct WorkedStep
{
    QString equation;
    QString reason;
};

// A worked problem in an answer key, one block per problem:
//
//   3)<TAB>3(x + 2) = 21
//   <TAB>3x + 6 = 21<TAB>distribute 3
//   <TAB>3x = 15<TAB>subtract 6 from both sides
//   <TAB>x = 5<TAB>divide both sides by 3
//
// The paragraphs carry two tab stops, so the equations stand in one column after the numbers and
// the reasons in a column of their own, in any font. A block is kept on one page, and a blank
// line follows it.
namespace WorkedBlock {

// The stops, in twips from the left margin: the equations' column and the reasons'. A block
// whose widest equation comes within `reasonGapTwips` of the reasons' stop has its reasons at
// the next whole `reasonStepTwips` clear of it (so blocks share a few columns at most).
constexpr int equationStop = 720;
constexpr int reasonStop = 5040;
constexpr int reasonGapTwips = 360;
constexpr int reasonStepTwips = 720;

// Writes a block in the document's current character attributes. `label` is the problem's
// number as the key writes it ("3)"), `problem` the first line's text (the equation as printed).
void append(WorksheetDocument &answer, const QString &label, const QString &problem,
            const QList<WorkedStep> &steps);

} // namespace WorkedBlock
