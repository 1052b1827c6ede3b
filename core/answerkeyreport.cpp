/*
 * Formats a report's one-line summary and holds the one checker behind KeyCheckHook; install()
 * replaces it, and check() calls it or, with none installed, returns a default report whose
 * applies is false.
 */
#include "answerkeyreport.h"

QString AnswerKeyReport::summary() const
{
    if (!applies && !notChecked.isEmpty())
        return QStringLiteral("Answer key not checked: ") + notChecked;
    QString text = QStringLiteral("Answer key checked: %1 of %2").arg(agreeing).arg(problems);
    // Steps are added only for keys that show worked steps.
    if (steps > 0)
        text += QStringLiteral(", steps %1 of %2").arg(stepsAgreeing).arg(steps);
    return text;
}

namespace KeyCheckHook {

namespace {

Check &installed()
{
    static Check check;
    return check;
}

} // namespace

void install(Check check)
{
    installed() = std::move(check);
}

AnswerKeyReport check(const ActivitySettings &settings, const WorksheetDocument &worksheet,
                      const WorksheetDocument &answerKey, const DrawnPictures &drawn)
{
    const Check &check = installed();
    return check ? check(settings, worksheet, answerKey, drawn) : AnswerKeyReport();
}

} // namespace KeyCheckHook
