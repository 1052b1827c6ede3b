#pragma once

// The options of `zephyra generate`: one row per option, and the readers that turn an option's
// text into what a page's box or list would hold.

#include "activitytype.h"
#include "commandrun.h"
#include "printedpage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace Cli {

struct CommandOption
{
    const char *name;      // as typed after "--"
    const char *valueName; // nullptr for a switch
    const char *help;
    // Whether the activity's pages read it; options that do not apply are ignored with a warning.
    std::function<bool(ActivityCode)> appliesTo;
    // The default shown by --help; empty for none.
    std::function<QString(ActivityCode)> defaultText;
};

// Every option, in the order --help lists them.
const std::vector<CommandOption> &options();
// nullptr for an option that does not exist.
const CommandOption *findOption(const QString &name);

bool visitsPage(ActivityCode code, WizardPage page);

// "a,b , c" -> {"a", "b", "c"}, each checked against the allowed words.
QStringList listValue(const QString &option, const QString &text, const QStringList &allowed);
// One of the allowed words, in any case; anything else is refused with the words it takes.
QString oneWordValue(const QString &option, const QString &text, const QStringList &allowed);
// The wizard's number boxes take only digits and a decimal point, and at most so many
// characters; the command line refuses what the box could not hold.
QString boxText(const PageRun &run, const char *option, const QString &fallback, int maxLength);
// ChooseMinMax reads the longest leading number of each box; text that starts with none is
// "Invalid entry...", the box's own message.
double minMaxValue(const PageRun &run, const char *option, const QString &fallback, int maxLength);

// A text option that the worksheet prints as one line (the heading, the riddle, the punchline):
// a line break is refused. The heading box holds one line; and a line break would let the text
// pass for the key's own lines, which the key check then reads wrongly.
QString oneLineValue(const PageRun &run, const char *option, const QString &fallback);

// The value of --paper ("a4", "letter", in any case), for generate and convert alike; anything
// else is refused with the names it takes. `command` is the command's name for the message.
PrintedPage::Paper paperValue(const char *command, const QString &text);
// "a4" or "letter", whichever the system's locale prints on.
QString localePaperText();

} // namespace Cli
