// zephyra generate ACTIVITY [options] --out FILE
//
// Walks the activity's wizard pages without windows: each option stands for an entry on a
// page, a left-out option is what the page proposes, and each page's forward step is the very
// one the wizard runs (WizardChecks), in the activity's page order. A refused entry prints the
// page's message and stops before anything is written.
//
// To add an activity's options: a row in options() and, for a page of its own, a row in
// pageSteps().

#include "activitysettings.h"
#include "activitytype.h"
#include "commands.h"
#include "documentfiles.h"
#include "generation.h"
#include "programpaths.h"
#include "prompts.h"
#include "randomsource.h"
#include "riddlefile.h"
#include "wizardchecks.h"
#include "wizarddefaults.h"
#include "wizardflow.h"
#include "worksheetdocument.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QHashSeed>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Exit statuses: 0 on success, 1 when a file cannot be written, and 2 for every refusal, because
// runGenerateCommand turns each Refusal into statusRefused.
constexpr int statusDone = 0;
constexpr int statusFileError = 1;
constexpr int statusRefused = 2;

// Prefix of the command's own messages, so they read like "zephyra generate: --out FILE is
// required.".
const char *const commandName = "zephyra generate";

// Exit codes are part of the contract, so refusals all go through one place.
class Refusal
{
public:
    // Thrown from any depth below and caught only in runGenerateCommand, which prints the text and
    // returns statusRefused.
    explicit Refusal(QString text) : m_text(std::move(text)) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The command line's answers to the pages' messages and questions. Nothing waits for a person:
// a message that stops a page is the refusal, every other message and every question (answered
// Yes) is passed on as a warning. The both-sides question is answered by --both-sides.
class CommandPrompts : public Prompts
{
public:
    explicit CommandPrompts(bool bothSides) : m_bothSides(bothSides) {}

    // Messages are only collected. After each page, generate decides whether the last one is the
    // refusal and the others are warnings.
    void message(const QString &text, const QString & = QString()) override { m_messages << text; }

    bool askYesNo(const QString &text, const QString & = QString()) override
    {
        // The both-sides question is matched by its exact text. It is answered from --both-sides
        // and leaves no warning.
        if (text == QString::fromUtf8(WizardChecks::Text::bothSidesQuestion))
            return m_bothSides;
        m_messages << text + QStringLiteral(" (answered Yes)");
        return true;
    }

    // A text prompt counts as accepted with its proposed value, and the file dialogs return an
    // empty name.
    std::optional<QString> getText(const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &, const QString &) override { return QString(); }

    // Hands over what was said since the last call.
    QStringList take() { return std::exchange(m_messages, QStringList()); }

private:
    bool m_bothSides;
    QStringList m_messages;
};

// What the command line said, by option name (without "--"). A switch holds an empty value.
using OptionValues = QHash<QString, QString>;

// What each page step reads and writes. It holds references to objects owned by generate, so it
// must not outlive that call.
struct PageRun
{
    ActivitySettings &settings;
    CommandPrompts &prompts;
    const OptionValues &values;

    // A switch counts as given even though its value is empty.
    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    // The fallback is used only when the option is absent, so "--heading=" gives an empty heading,
    // not the default.
    QString value(const char *name, const QString &fallback) const
    {
        return values.value(QLatin1String(name), fallback);
    }
};

// ---------------------------------------------------------------------------------------------
// Options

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

// Linear search of the activity's page list. An activity whose pages include `page` makes the
// options of that page apply.
bool visitsPage(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &pages = WizardFlow::pages(code);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

std::function<bool(ActivityCode)> onPage(WizardPage page)
{
    return [page](ActivityCode code) { return visitsPage(code, page); };
}

// The text is the same for every activity and is read from a string literal each time.
std::function<QString(ActivityCode)> fixed(const char *text)
{
    return [text](ActivityCode) { return QString::fromUtf8(text); };
}

// The riddle the page opens on. What the reader had to say about the file (missing, a riddle
// left without its punchline) is passed on, so an empty box has a reason.
std::optional<Riddle> firstRiddle(Prompts &prompts)
{
    // The riddle file is read on each call, and any read error or warning goes to prompts. Through
    // CommandPrompts, it therefore becomes a warning or, when the riddle page then refuses, part
    // of what is printed.
    const RiddleCollection riddles = RiddleFile::read(ProgramPaths::riddleFile());
    if (!riddles.readable())
        prompts.message(riddles.error);
    for (const QString &warning : riddles.warnings)
        prompts.message(warning);
    if (riddles.riddles.isEmpty())
        return std::nullopt;
    return riddles.riddles.first();
}

const std::vector<CommandOption> &options()
{
    // Built once, on first use. The row order is the order --help prints. appliesTo also decides
    // which given options get an "ignored" warning.
    static const std::vector<CommandOption> table = {
        {"min", "N", "smallest value (equation activities: always 2)",
         [](ActivityCode code) {
             // Equation activities hide the minimum box, so --min given to them is only warned
             // about.
             return visitsPage(code, WizardPage::ChooseMinMax) && !ActivityType::isEquationActivity(code);
         },
         [](ActivityCode) { return WizardDefaults::minimum(); }},
        {"max", "N", "largest value", onPage(WizardPage::ChooseMinMax),
         [](ActivityCode code) {
             // ActivityCode None comes from the general --help, which has no single activity's
             // default to show.
             return code == ActivityType::None ? QStringLiteral("25; 10 for graphing-linear-functions")
                                               : WizardDefaults::maximum(code);
         }},
        {"count", "N", "number of problems (graphs)", onPage(WizardPage::ChooseHowMany),
         [](ActivityCode code) {
             return code == ActivityType::None ? QStringLiteral("one page; see ACTIVITY --help")
                                               : WizardDefaults::count(code);
         }},
        {"values", "N", "values per group, points per graph", onPage(WizardPage::ChoosePatLen),
         [](ActivityCode) { return WizardDefaults::valuesPerItem(); }},
        {"skills", "LIST", "add-subtract,multiply-divide,distributive (any)", onPage(WizardPage::ChooseSkill),
         fixed("none; choose one or more")},
        {"both-sides", nullptr, "variables on both sides of the equations",
         [](ActivityCode code) {
             // Only equation activities that show the skill page offer the both-sides question.
             return visitsPage(code, WizardPage::ChooseSkill) && ActivityType::isEquationActivity(code);
         },
         fixed("off")},
        {"exercises", "LIST", "slope,x-intercept,y-intercept (any)", onPage(WizardPage::ChooseSlopes),
         fixed("slope,x-intercept,y-intercept")},
        {"stats", "LIST", "mean,median,mode,range (any)",
         [](ActivityCode code) { return code == ActivityType::Statistics; },
         fixed("none; choose one or more")},
        {"riddle", "TEXT", "the riddle", onPage(WizardPage::RiddleOption1),
         fixed("the first riddle of Riddles.dat")},
        {"punchline", "TEXT", "its punchline", onPage(WizardPage::RiddleOption1),
         fixed("the first riddle's punchline")},
        {"rows", "N", "rows of each function table, 2 to 7", onPage(WizardPage::GetFunctionTable),
         [](ActivityCode) { return QString::number(WizardDefaults::tableRows); }},
        {"no-x-values", nullptr, "leave the tables' X column empty for the student to choose",
         onPage(WizardPage::GetFunctionTable), fixed("X values given")},
        {"square", "N", "side of a graph square in twips, 10 to 150", onPage(WizardPage::GetGraphSize),
         [](ActivityCode) { return QString::number(WizardDefaults::graphSquareSize); }},
        {"labels", nullptr, "print numbers on the graphs", onPage(WizardPage::GetGraphSize), fixed("off")},
        {"heading", "TEXT", "heading (may be empty)", onPage(WizardPage::ChooseHeading),
         [](ActivityCode code) {
             return code == ActivityType::None ? QStringLiteral("the activity's own heading")
                                               : QLatin1Char('"') + defaultHeading(code) + QLatin1Char('"');
         }},
        {"blanks", "LIST", "name,date,class,period (any) or none", onPage(WizardPage::GetBlanks),
         fixed("name,date")},
        {"seed", "N", "the same N makes the same files", [](ActivityCode) { return true; },
         fixed("new files every run")},
        {"out", "FILE", "the worksheet file (.rtf, .pdf, .txt)", [](ActivityCode) { return true; },
         fixed("required")},
        {"help", nullptr, "this text; after ACTIVITY, its own options", [](ActivityCode) { return true; },
         nullptr},
    };
    // The returned reference, and pointers into the table, stay valid for the rest of the program.
    return table;
}

// The name has no "--" and must match exactly, so case matters. An empty name, as from a bare
// "--", finds nothing.
const CommandOption *findOption(const QString &name)
{
    for (const CommandOption &option : options()) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// "a,b , c" -> {"a", "b", "c"}, each checked against the allowed words.
QStringList listValue(const QString &option, const QString &text, const QStringList &allowed)
{
    // Empty text gives an empty list rather than a refusal, leaving it to the page to decide
    // whether none is enough. Items are lower-cased and duplicates are kept, so "Slope, slope"
    // gives {"slope", "slope"}.
    QStringList items;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed().toLower();
        if (item.isEmpty())
            continue;
        if (!allowed.contains(item)) {
            throw Refusal(
                QStringLiteral("%1: --%2 does not know \"%3\" (use %4).")
                    .arg(QLatin1String(commandName), option, item, allowed.join(QStringLiteral(", "))));
        }
        items << item;
    }
    return items;
}

// The wizard's number boxes take only digits and a decimal point, and at most so many
// characters; the command line refuses what the box could not hold.
QString boxText(const PageRun &run, const char *option, const QString &fallback, int maxLength)
{
    // Trimmed before the length is measured, so with a limit of 3, " 120 " passes and "1000" is
    // refused.
    const QString text = run.value(option, fallback).trimmed();
    if (text.size() > maxLength) {
        throw Refusal(QStringLiteral("%1: --%2 takes at most %3 characters, as the page's box does.")
                          .arg(QLatin1String(commandName), QLatin1String(option))
                          .arg(maxLength));
    }
    return text;
}

// ChooseMinMax reads the longest leading number of each box; text that starts with none is
// "Invalid entry...", the box's own message.
double minMaxValue(const PageRun &run, const char *option, const QString &fallback, int maxLength)
{
    // Only ASCII digits and '.' pass this loop, so "-5", "1e3" and "½" all get the box's "Invalid
    // entry" message. Text such as "1.2.3" passes the loop and is left to readLeadingNumber.
    const QString text = boxText(run, option, fallback, maxLength);
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            throw Refusal(QString::fromUtf8(WizardChecks::Text::invalidEntry));
    }
    const std::optional<double> value = WizardChecks::readLeadingNumber(text);
    if (!value)
        throw Refusal(QString::fromUtf8(WizardChecks::Text::invalidEntry));
    return *value;
}

// ---------------------------------------------------------------------------------------------
// Pages: each forward step as the wizard runs it, fed from the options.

using PageStep = std::function<bool(PageRun &)>;

struct PageStepRow
{
    WizardPage page;
    PageStep forward;
};

const std::vector<PageStepRow> &pageSteps()
{
    // Pages without a row here are passed through as accepted by generate. A step throws Refusal
    // when an option could not have been typed on the page, and returns false when the page's own
    // check stops it.
    static const std::vector<PageStepRow> table = {
        {WizardPage::ChooseMinMax,
         [](PageRun &run) {
             // For equation activities, any --min is ignored: the minimum stays at the default,
             // and generate has already warned about the option.
             const ActivityCode code = run.settings.activityType;
             // The equation activities hide the minimum box; it keeps its 2.
             const double minimum =
                 ActivityType::isEquationActivity(code)
                     ? WizardDefaults::minimum().toDouble()
                     : minMaxValue(run, "min", WizardDefaults::minimum(), WizardDefaults::minimumLength);
             const double maximum =
                 minMaxValue(run, "max", WizardDefaults::maximum(code), WizardDefaults::maximumLength);
             // minMaxForward may say something through prompts. When it returns false, generate
             // takes the last thing said as the refusal.
             return WizardChecks::minMaxForward(run.settings, run.prompts, minimum, maximum);
         }},
        {WizardPage::ChoosePatLen,
         [](PageRun &run) {
             // Only the box's length is enforced here. The text itself goes raw to patLenForward,
             // which makes the page's checks.
             return WizardChecks::patLenForward(run.settings, run.prompts,
                                                boxText(run, "values", WizardDefaults::valuesPerItem(),
                                                        WizardDefaults::valuesPerItemLength));
         }},
        {WizardPage::ChooseSkill,
         [](PageRun &run) {
             // Without --skills the list is empty and no box is ticked. skillForward then gives
             // the page's answer to that.
             const QStringList skills =
                 listValue(QStringLiteral("skills"), run.value("skills", QString()),
                           {QStringLiteral("add-subtract"), QStringLiteral("multiply-divide"),
                            QStringLiteral("distributive")});
             ActivitySettings::Skills ticked;
             ticked.addSubtract = skills.contains(QStringLiteral("add-subtract"));
             ticked.multiplyDivide = skills.contains(QStringLiteral("multiply-divide"));
             ticked.distributive = skills.contains(QStringLiteral("distributive"));
             // Ticking Distributive Operations ticks the other two on the page.
             if (ticked.distributive)
                 ticked.addSubtract = ticked.multiplyDivide = true;
             // The both-sides question, if skillForward asks it, is answered by CommandPrompts
             // from --both-sides.
             return WizardChecks::skillForward(run.settings, run.prompts, ticked);
         }},
        {WizardPage::ChooseHowMany,
         [](PageRun &run) {
             // The count's default depends on the activity, through WizardDefaults::count.
             return WizardChecks::howManyForward(run.settings, run.prompts,
                                                 boxText(run, "count",
                                                         WizardDefaults::count(run.settings.activityType),
                                                         WizardDefaults::countLength));
         }},
        {WizardPage::ChooseHeading,
         [](PageRun &run) {
             // Unlike the other steps, this one passes no prompts, so it cannot add a warning or
             // message of its own.
             return WizardChecks::headingForward(
                 run.settings, run.value("heading", defaultHeading(run.settings.activityType)));
         }},
        {WizardPage::GetBlanks,
         [](PageRun &run) {
             // Without --blanks the page's defaults stand. Any --blanks value replaces them
             // entirely, so "--blanks class" leaves only the class blank, with no name or date.
             bool name = WizardDefaults::blankName;
             bool date = WizardDefaults::blankDate;
             bool classBlank = WizardDefaults::blankClass;
             bool period = WizardDefaults::blankPeriod;
             if (run.has("blanks")) {
                 // "none" is compared after trimming and lower-casing, so "None" works.
                 // "none,name" goes to listValue, which refuses "none".
                 const QString text = run.value("blanks", QString()).trimmed().toLower();
                 const QStringList blanks =
                     text == QLatin1String("none")
                         ? QStringList()
                         : listValue(QStringLiteral("blanks"), text,
                                     {QStringLiteral("name"), QStringLiteral("date"), QStringLiteral("class"),
                                      QStringLiteral("period")});
                 name = blanks.contains(QStringLiteral("name"));
                 date = blanks.contains(QStringLiteral("date"));
                 classBlank = blanks.contains(QStringLiteral("class"));
                 period = blanks.contains(QStringLiteral("period"));
             }
             // This step never stops the run: whatever the blanks are, it returns true.
             WizardChecks::blanksForward(run.settings, name, date, classBlank, period);
             return true;
         }},
        {WizardPage::RiddleOption1,
         [](PageRun &run) {
             // The page opens on the file's first riddle; either box can be retyped.
             QString riddle = run.value("riddle", QString());
             QString punchline = run.value("punchline", QString());
             // The riddle file is read only when at least one of the two options is missing. With
             // an empty file, a missing box stays empty and is refused below.
             if (!run.has("riddle") || !run.has("punchline")) {
                 const std::optional<Riddle> first = firstRiddle(run.prompts);
                 if (!run.has("riddle") && first)
                     riddle = first->riddle;
                 if (!run.has("punchline") && first)
                     punchline = first->punchline;
             }
             run.settings.riddleText = riddle;
             run.settings.punchlineText = punchline;
             // The page stays open without a word when a box is empty; here that needs saying.
             if (riddle.isEmpty() || punchline.isEmpty()) {
                 // This is the last thing said on the page, so generate prints it as the refusal.
                 run.prompts.message(QStringLiteral("A riddle and its punchline are both needed "
                                                    "(--riddle TEXT --punchline TEXT)."));
                 return false;
             }
             return true;
         }},
        {WizardPage::ChooseSlopes,
         [](PageRun &run) {
             // --exercises absent ticks all three. "--exercises=" ticks none, and slopesForward
             // decides whether that is allowed.
             const QStringList exercises =
                 run.has("exercises")
                     ? listValue(QStringLiteral("exercises"), run.value("exercises", QString()),
                                 {QStringLiteral("slope"), QStringLiteral("x-intercept"),
                                  QStringLiteral("y-intercept")})
                     : QStringList{QStringLiteral("slope"), QStringLiteral("x-intercept"),
                                   QStringLiteral("y-intercept")};
             return WizardChecks::slopesForward(run.settings, run.prompts,
                                                exercises.contains(QStringLiteral("slope")),
                                                exercises.contains(QStringLiteral("x-intercept")),
                                                exercises.contains(QStringLiteral("y-intercept")));
         }},
        {WizardPage::GetFunctionTable,
         [](PageRun &run) {
             // The page's bar reaches every whole number from 2 to 7 and nothing else.
             const QString text = run.value("rows", QString::number(WizardDefaults::tableRows)).trimmed();
             bool ok = false;
             // toInt needs a plain whole number, so "3.0" or an empty value fails ok and is
             // refused like an out-of-range one.
             const int rows = text.toInt(&ok);
             if (!ok || rows < WizardDefaults::fewestTableRows || rows > WizardDefaults::mostTableRows) {
                 throw Refusal(QStringLiteral("%1: --rows takes a whole number from %2 to %3, as the page's "
                                              "bar does.")
                                   .arg(QLatin1String(commandName))
                                   .arg(WizardDefaults::fewestTableRows)
                                   .arg(WizardDefaults::mostTableRows));
             }
             // X values are given unless --no-x-values is present.
             WizardChecks::functionTableForward(run.settings, rows, !run.has("no-x-values"));
             return true;
         }},
        {WizardPage::GetGraphSize,
         [](PageRun &run) {
             // The page's slider reaches every whole number from 10 to 150 and nothing else.
             const QString text =
                 run.value("square", QString::number(WizardDefaults::graphSquareSize)).trimmed();
             bool ok = false;
             // As with --rows, "50.5" or "abc" fails ok and is refused with the range in the
             // message.
             const int square = text.toInt(&ok);
             if (!ok || square < WizardDefaults::smallestGraphSquare ||
                 square > WizardDefaults::largestGraphSquare) {
                 throw Refusal(
                     QStringLiteral("%1: --square takes a whole number from %2 to %3, as the page's "
                                    "slider does.")
                         .arg(QLatin1String(commandName))
                         .arg(WizardDefaults::smallestGraphSquare)
                         .arg(WizardDefaults::largestGraphSquare));
             }
             // Labels are printed only when --labels is given.
             WizardChecks::graphSizeForward(run.settings, square, run.has("labels"));
             return true;
         }},
    };
    return table;
}

const PageStep *findPageStep(WizardPage page)
{
    for (const PageStepRow &row : pageSteps()) {
        if (row.page == page)
            return &row.forward;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

void printHelp(QTextStream &out, const ActivityInfo *activity)
{
    // With no activity, ActivityCode None goes to every defaultText, and all options are listed.
    const ActivityCode code = activity ? activity->code : ActivityType::None;
    out << "Usage: zephyra generate ACTIVITY [options] --out FILE\n\n"
           "Makes a worksheet and its answer key without opening a window. The answer key is\n"
           "written beside FILE as NAME(Answer Key).EXT. The extension chooses the format: .rtf,\n"
           ".pdf (the pages as they would print) or .txt (the plain text, UTF-8).\n"
           "Entries are checked as the wizard checks them; a refused entry prints the wizard's\n"
           "message and exits with status 2 without writing anything. A file that cannot be\n"
           "written gives status 1.\n\n";
    if (!activity) {
        out << "Activities (name or code):\n";
        for (const ActivityInfo &info : activityCatalogue()) {
            // Only generated activities are listed. Those without a registered generator are still
            // shown, with a note.
            if (!ActivityType::isGenerated(info.code))
                continue;
            out << "  " << QString::number(info.code).rightJustified(2) << "  "
                << QString::fromLatin1(info.commandName).leftJustified(28)
                // The statistics button only says "Create Worksheet"; its heading says more.
                << (info.code == ActivityType::Statistics ? defaultHeading(info.code)
                                                          : QString::fromUtf8(info.buttonCaption));
            if (!Generation::hasGenerator(info.code))
                out << " (not available yet)";
            out << '\n';
        }
        out << "\nOptions (default in brackets):\n";
    } else {
        out << "Activity " << activity->code << ", " << activity->commandName << ": "
            << activity->buttonCaption << "\nPages: ";
        QStringList pages;
        // The statistics menu comes before the wizard, and WizardFlow::pages does not contain it,
        // so it is named here by hand.
        if (code == ActivityType::Statistics)
            pages << QStringLiteral("statistics menu");
        for (const WizardPage page : WizardFlow::pages(code))
            pages << WizardFlow::pageName(page);
        out << pages.join(QStringLiteral(", ")) << "\n\nOptions of this activity (default in brackets):\n";
    }
    for (const CommandOption &option : options()) {
        // With an activity, only its options are shown. The --help row has no defaultText, so it
        // is checked before being called.
        if (activity && !option.appliesTo(code))
            continue;
        QString left = QStringLiteral("--") + QLatin1String(option.name);
        if (option.valueName)
            left += QLatin1Char(' ') + QLatin1String(option.valueName);
        out << "  " << left.leftJustified(18) << ' ' << option.help;
        // An empty default shows no brackets.
        const QString fallback = option.defaultText ? option.defaultText(code) : QString();
        if (!fallback.isEmpty())
            out << " [" << fallback << ']';
        out << '\n';
    }
}

// With --seed the files must come out byte for byte the same: the PDF writer's font order
// follows Qt's hash seed, and its creation date the clock. Both are pinned while the command
// runs (the date to SOURCE_DATE_EPOCH when set, as reproducible builds do, else 1970-01-01).
class ReproducibleOutput
{
public:
    // Built only under --seed and destroyed when generate returns or throws, so both file saves
    // happen while the seed and timestamp are pinned. If SOURCE_DATE_EPOCH is unset or not a
    // number, the timestamp is 0, that is 1970-01-01 UTC.
    ReproducibleOutput()
    {
        QHashSeed::setDeterministicGlobalSeed();
        bool ok = false;
        const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
        DocumentFiles::setFixedTimestamp(QDateTime::fromSecsSinceEpoch(ok ? epoch : 0, Qt::UTC));
    }
    // Undoing both settings lets later code in the same process run with a random hash seed and
    // the real clock.
    ~ReproducibleOutput()
    {
        DocumentFiles::setFixedTimestamp(QDateTime());
        QHashSeed::resetRandomGlobalSeed();
    }
    // Not copyable, so the settings are undone exactly once.
    ReproducibleOutput(const ReproducibleOutput &) = delete;
    ReproducibleOutput &operator=(const ReproducibleOutput &) = delete;
};

struct Arguments
{
    QString activity;
    OptionValues values;
};

// Any word not starting with "--" is taken as the activity, so a second such word is refused. A
// value comes either after "=" or from the next argument. A repeated option overwrites the earlier
// one, so the last wins.
Arguments parseArguments(const QStringList &arguments)
{
    Arguments parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1String("--"))) {
            if (!parsed.activity.isEmpty()) {
                throw Refusal(QStringLiteral("%1: unexpected argument \"%2\" (one ACTIVITY only).")
                                  .arg(QLatin1String(commandName), argument));
            }
            parsed.activity = argument;
            continue;
        }
        // "--count=3" splits into name "count" and value "3". A bare "--" gives an empty name,
        // which is refused as unknown.
        QString name = argument.mid(2);
        std::optional<QString> value;
        const int equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        const CommandOption *option = findOption(name);
        if (!option) {
            throw Refusal(QStringLiteral("%1: unknown option --%2 (see zephyra generate --help).")
                              .arg(QLatin1String(commandName), name));
        }
        // A switch is stored with an empty value, and "--labels=yes" is refused.
        if (!option->valueName) {
            if (value)
                throw Refusal(
                    QStringLiteral("%1: --%2 takes no value.").arg(QLatin1String(commandName), name));
            parsed.values.insert(name, QString());
            continue;
        }
        if (!value) {
            // "--count --out x" is a forgotten value, not a count of "--out".
            const bool nextIsOption = i + 1 < arguments.size() &&
                                      arguments.at(i + 1).startsWith(QLatin1String("--")) &&
                                      findOption(arguments.at(i + 1).mid(2).section(QLatin1Char('='), 0, 0));
            if (i + 1 >= arguments.size() || nextIsOption) {
                throw Refusal(QStringLiteral("%1: --%2 needs a value (%3).")
                                  .arg(QLatin1String(commandName), name, QLatin1String(option->valueName)));
            }
            // The value is consumed, so the loop skips it.
            value = arguments.at(++i);
        }
        parsed.values.insert(name, *value);
    }
    return parsed;
}

void printWarnings(QTextStream &err, const QStringList &warnings)
{
    for (const QString &warning : warnings)
        err << "Warning: " << warning << '\n';
}

int generate(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const Arguments parsed = parseArguments(arguments);
    const ActivityInfo *activity = parsed.activity.isEmpty() ? nullptr : findActivity(parsed.activity);
    // This check runs before --help, so "zephyra generate nosuch --help" is refused rather than
    // helped.
    if (!parsed.activity.isEmpty() && (!activity || !ActivityType::isGenerated(activity->code))) {
        throw Refusal(QStringLiteral("%1: \"%2\" is not a worksheet activity (see zephyra generate --help).")
                          .arg(QLatin1String(commandName), parsed.activity));
    }
    // --help is answered before --out or any other option is checked.
    if (parsed.values.contains(QStringLiteral("help"))) {
        printHelp(out, activity);
        return statusDone;
    }
    if (!activity)
        throw Refusal(QStringLiteral("%1: which activity? (see zephyra generate --help)")
                          .arg(QLatin1String(commandName)));

    const ActivityCode code = activity->code;
    // "--out=" with an empty value counts as missing.
    const QString outPath = parsed.values.value(QStringLiteral("out"));
    if (outPath.isEmpty())
        throw Refusal(QStringLiteral("%1: --out FILE is required.").arg(QLatin1String(commandName)));
    // The format is checked before anything is generated, so a bad extension costs no work.
    if (DocumentFiles::formatForPath(outPath) == DocumentFiles::Format::Unknown) {
        throw Refusal(QStringLiteral("%1: cannot tell the format of %2: end the name in .rtf, .pdf or .txt.")
                          .arg(QLatin1String(commandName), outPath));
    }

    DefaultRandomSource random;
    std::optional<ReproducibleOutput> reproducible;
    if (parsed.values.contains(QStringLiteral("seed"))) {
        bool ok = false;
        // Negative, fractional or over-large seeds fail ok. Surrounding spaces are trimmed first.
        const quint64 seed = parsed.values.value(QStringLiteral("seed")).trimmed().toULongLong(&ok);
        if (!ok) {
            throw Refusal(QStringLiteral("%1: --seed takes a whole number from 0 to 18446744073709551615.")
                              .arg(QLatin1String(commandName)));
        }
        random.setSeed(seed);
        // The pinning starts here and lasts until generate ends.
        reproducible.emplace();
    }

    QStringList warnings;
    // Options that apply to every activity (seed, out, help) are never warned about.
    for (auto it = parsed.values.cbegin(); it != parsed.values.cend(); ++it) {
        const CommandOption *option = findOption(it.key());
        if (option && !option->appliesTo(code)) {
            warnings << QStringLiteral("--%1 is not used by %2; ignored.")
                            .arg(it.key(), QLatin1String(activity->commandName));
        }
    }
    // QHash iteration order varies with the hash seed, so sorting keeps the output the same from
    // run to run.
    warnings.sort(); // the hash has no order; the warnings should have one

    ActivitySettings settings;
    // The both-sides answer is fixed before any page runs.
    CommandPrompts prompts(parsed.values.contains(QStringLiteral("both-sides")));
    settings.activityType = code;
    PageRun run{settings, prompts, parsed.values};

    // Statistics start from their menu, which checks before the wizard.
    if (code == ActivityType::Statistics) {
        // An unknown --stats word throws here, before any warning has been printed.
        const QStringList stats = listValue(QStringLiteral("stats"), run.value("stats", QString()),
                                            {QStringLiteral("mean"), QStringLiteral("median"),
                                             QStringLiteral("mode"), QStringLiteral("range")});
        const bool ok = WizardChecks::statisticsMenuForward(
            settings, prompts, stats.contains(QStringLiteral("mean")),
            stats.contains(QStringLiteral("median")), stats.contains(QStringLiteral("mode")),
            stats.contains(QStringLiteral("range")));
        if (!ok) {
            // The last thing the menu said becomes the refusal, and the warnings gathered so far
            // are printed before it.
            QStringList said = prompts.take();
            printWarnings(err, warnings);
            throw Refusal(said.isEmpty() ? QString() : said.takeLast());
        }
    }

    // Pages run in the wizard's order, so a later page sees the settings that earlier pages
    // stored.
    for (const WizardPage page : WizardFlow::pages(code)) {
        const PageStep *step = findPageStep(page);
        // A page without a step row is accepted as it stands.
        const bool ok = step ? (*step)(run) : true;
        // Taking the messages after every page keeps each page's messages apart from the next
        // page's.
        QStringList said = prompts.take();
        if (!ok) {
            // The page's last message is its refusal, and its other messages are printed as
            // warnings. A page that refused silently gets a generic message naming the page.
            const QString refusal = said.isEmpty() ? QString() : said.takeLast();
            printWarnings(err, warnings + said);
            throw Refusal(refusal.isEmpty() ? QStringLiteral("%1: the %2 page refused the settings.")
                                                  .arg(QLatin1String(commandName), WizardFlow::pageName(page))
                                            : refusal);
        }
        // An accepted page's messages become warnings, printed after generation.
        warnings += said;
    }

    WorksheetDocument quiz(QStringLiteral("QuizBox"));
    WorksheetDocument answer(QStringLiteral("AnswerBox"));
    // The context holds references to settings, the random source, both documents and prompts, all
    // of which live until generate returns.
    GenerationContext context{settings, random, quiz, answer, prompts};
    const GenerationResult result = Generation::run(context);
    // Warnings are printed before the result is checked, so they appear even when generation
    // fails.
    warnings += prompts.take();
    printWarnings(err, warnings);
    // A generation failure is a refusal (status 2), and neither file is written.
    if (!result.ok)
        throw Refusal(result.message);

    // The answer-key name is derived from outPath, as NAME(Answer Key).EXT according to --help.
    const QString answerPath = DocumentFiles::answerKeyFileName(outPath);
    QString error;
    // The worksheet is saved first. If the answer key then fails, the worksheet file is already on
    // disk, and error holds the answer key's message.
    if (!DocumentFiles::save(quiz, outPath, &error) || !DocumentFiles::save(answer, answerPath, &error)) {
        err << error << '\n';
        return statusFileError;
    }
    // Absolute paths are printed, so the line also says where relative names ended up.
    out << "Wrote " << QFileInfo(outPath).absoluteFilePath() << " and "
        << QFileInfo(answerPath).absoluteFilePath() << '\n';
    return statusDone;
}

} // namespace

// Only Refusal is caught here. Its text goes to err, and the status is 2.
int runGenerateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    try {
        return generate(arguments, out, err);
    } catch (const Refusal &refusal) {
        err << refusal.text() << '\n';
        return statusRefused;
    }
}
