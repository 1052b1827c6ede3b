#pragma once

// The answer-key checker's entry: what the pipeline, the viewer and the commands call.

#include "activitytype.h"
#include "answerkeyreport.h"
#include "checkerinterface.h"

#include <QString>

struct ActivitySettings;
class WorksheetDocument;

namespace AnswerKeyCheck {

// Reads the two documents against each other with the activity's checker. An activity without
// one gives a report that does not apply.
AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn);
AnswerKeyReport check(const Input &input);

bool hasChecker(ActivityCode code);

// Makes check() the one the generation pipeline runs on every worksheet it makes. Called with
// the generators' registration (registerAllActivities()); safe to call more than once.
void registerAnswerKeyCheck();

// A worksheet and its answer key read back from files, where neither the settings nor the drawn
// pictures are at hand. Which activity made them, and what its checker needs of the settings,
// is read from the documents themselves: the directions line, the key's title, the layout of the
// problems. Documents the checker cannot read so, and activities whose check needs the pictures
// as drawn, give a report that is not checked, never one at fault.
AnswerKeyReport checkSaved(const QString &worksheetText, const QString &answerKeyText);
AnswerKeyReport checkSaved(const WorksheetDocument &worksheet, const WorksheetDocument &answerKey);

// Puts a checker in place of an activity's own for as long as it lives, for tests. Never keep one
// in a static: it puts the old checker back into a table that is itself a static, which the
// program's exit may have destroyed first.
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
