#pragma once

#include "activitytype.h"
#include "answerkeyreport.h"

#include <QString>
#include <functional>

struct ActivitySettings;
class WorksheetDocument;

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
