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

// The stops, in twips from the left margin: the equations' column and the reasons'.
constexpr int equationStop = 720;
constexpr int reasonStop = 5760;

// Writes a block in the document's current character attributes. `label` is the problem's
// number as the key writes it ("3)"), `problem` the first line's text (the equation as printed).
// A step with no reason (a closing line of answers) has no tab after its text. A family whose
// steps are longer than equations puts its reasons' column further right.
void append(WorksheetDocument &answer, const QString &label, const QString &problem,
            const QList<WorkedStep> &steps, int reasonColumn = reasonStop);

} // namespace WorkedBlock
