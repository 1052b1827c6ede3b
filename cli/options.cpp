/*
 * Holds the table of `generate` options and the readers that turn an option's text into a checked
 * value. Each row pairs an option's name and help with two functions of the activity: whether the
 * activity's pages read it, and the default that help prints. Most rows tie an option to one
 * wizard page through `onPage`, so an option applies exactly when the activity's flow visits that
 * page. The readers are called by the page steps of pagesteps.cpp. Each of them either returns the
 * value or throws `Refusal` with a message that names the command and the option.
 */
#include "options.h"

#include "wizarddefaults.h"
#include "wizardflow.h"

#include <algorithm>

namespace Cli {

namespace {

// Builds an `appliesTo` predicate that is true when the activity's flow includes `page`. The page
// is captured by value, so the returned function stands alone.
std::function<bool(ActivityCode)> onPage(WizardPage page)
{
    return [page](ActivityCode code) { return visitsPage(code, page); };
}

// Builds a `defaultText` function that ignores the activity. Only the pointer is captured, so
// `text` must outlive the table; every row here passes a string literal.
std::function<QString(ActivityCode)> fixed(const char *text)
{
    return [text](ActivityCode) { return QString::fromUtf8(text); };
}

} // namespace

// Searches the activity's page list from `WizardFlow::pages` linearly; true when `page` appears
// anywhere in it.
bool visitsPage(ActivityCode code, WizardPage page)
{
    const std::vector<WizardPage> &pages = WizardFlow::pages(code);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// The table is a function-local static, built once on the first call and kept until exit, so
// `findOption` can hand out pointers into it. Its order is the order in which help lists the
// options.
const std::vector<CommandOption> &options()
{
    static const std::vector<CommandOption> table = {
        {"min", "N", "smallest value (equation activities: always 2)",
         [](ActivityCode code) {
             // The ChooseMinMax step never reads `--min` for an equation activity; it keeps the
             // default minimum there, so the option is not offered for those activities.
             return visitsPage(code, WizardPage::ChooseMinMax) && !ActivityType::isEquationActivity(code);
         },
         [](ActivityCode) { return WizardDefaults::minimum(); }},
        {"max", "N", "largest value", onPage(WizardPage::ChooseMinMax),
         [](ActivityCode code) {
             // `None` is the code help passes when no activity is named, so the general help
             // prints one line covering all activities rather than one activity's maximum.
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
             // Shares the skill page with `--skills`, but only equation activities offer it.
             return visitsPage(code, WizardPage::ChooseSkill) && ActivityType::isEquationActivity(code);
         },
         fixed("off")},
        {"difficulty", "easy|medium|hard", "a preset of the options below, which may follow to change it",
         onPage(WizardPage::ChooseDifficulty), fixed("as described")},
        {"negatives", "anywhere|answers-positive|none", "where negative numbers may stand",
         onPage(WizardPage::ChooseDifficulty), fixed("anywhere")},
        {"no-unit-coefficients", nullptr, "no coefficient or slope of 0, 1 or -1",
         onPage(WizardPage::ChooseDifficulty), fixed("off")},
        {"digits", "N", "every printed number at most N digits long, 1 to 6",
         onPage(WizardPage::ChooseDifficulty), fixed("no cap")},
        {"no-repeats", nullptr, "no two problems alike on a sheet", onPage(WizardPage::ChooseDifficulty),
         fixed("off")},
        {"choices", "random|mistakes", "wrong choices at random, or from common mistakes",
         [](ActivityCode code) {
             // Needs both the difficulty page and the activity's own `difficulty.wrongChoices`
             // flag; other activities on that page do not show `--choices`.
             return visitsPage(code, WizardPage::ChooseDifficulty) &&
                    activityInfo(code).difficulty.wrongChoices;
         },
         fixed("random")},
        {"exercises", "LIST", "slope,x-intercept,y-intercept (any)", onPage(WizardPage::ChooseSlopes),
         fixed("slope,x-intercept,y-intercept")},
        {"stats", "LIST", "mean,median,mode,range (any)",
         [](ActivityCode code) { return WizardFlow::startMenu(code) == WizardExit::StatisticsMenu; },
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
        {"labels", nullptr, "print numbers on the graphs",
         [](ActivityCode code) {
             return (visitsPage(code, WizardPage::GetGraphSize) && !ActivityType::isPrintedMaterial(code)) ||
                    visitsPage(code, WizardPage::ChoosePicGraph);
         },
         fixed("off")},
        {"pictures", "LIST", "picture names as listed in the graphs folder, or all",
         onPage(WizardPage::ChoosePicGraph), fixed("none; choose one or more")},
        {"copies", "N", "sheets to print (rounded down; 0 or less prints none)",
         [](ActivityCode code) { return ActivityType::isPrintedMaterial(code); }, fixed("1")},
        {"dpi", "N", "dots per inch of the PDF; a square is N dots of it",
         [](ActivityCode code) { return ActivityType::isPrintedMaterial(code); },
         [](ActivityCode) { return QString::number(pdfDotsPerInch); }},
        {"heading", "TEXT", "heading (may be empty)", onPage(WizardPage::ChooseHeading),
         [](ActivityCode code) {
             return code == ActivityType::None ? QStringLiteral("the activity's own heading")
                                               : QLatin1Char('"') + defaultHeading(code) + QLatin1Char('"');
         }},
        {"blanks", "LIST", "name,date,class,period (any) or none", onPage(WizardPage::GetBlanks),
         fixed("name,date")},
        {"steps", nullptr, "the answer key shows each problem worked step by step, each step checked",
         [](ActivityCode code) { return activityInfo(code).workedSteps; }, fixed("off")},
        {"large-print", "1.5|2", "large print: text, graphs and tables this many times their size",
         ActivityType::isGenerated, fixed("off")},
        {"font", "dyslexic", "a font for readers with dyslexia (OpenDyslexic, or a clear sans-serif)",
         ActivityType::isGenerated, fixed("the worksheet's own")},
        {"per-page", "N",
         "at most N problems on a page of the worksheet, 1 to 50, each group on its own page",
         ActivityType::isGenerated, fixed("as many as fit")},
        {"seed", "N", "the version number: the same N makes the same files", ActivityType::isGenerated,
         fixed("a new number every run")},
        {"versions", "N", "versions lettered A, B ..., 1 to 26, each with its own number",
         ActivityType::isGenerated, fixed("1, written as FILE")},
        {"paper", "a4|letter", "the paper the files are laid out and printed on",
         [](ActivityCode) { return true; },
         [](ActivityCode) { return QStringLiteral("the locale's: ") + localePaperText(); }},
        {"out", "FILE", "the worksheet file (.rtf, .odt, .pdf, .txt), or its questions (.gift, .xml)",
         [](ActivityCode) { return true; }, fixed("required")},
        {"help", nullptr, "this text; after ACTIVITY, its own options", [](ActivityCode) { return true; },
         nullptr},
    };
    return table;
}

// Returns a pointer into the static table, or null for an unknown name. The comparison is exact
// and case-sensitive: `--Seed` does not find `seed`.
const CommandOption *findOption(const QString &name)
{
    for (const CommandOption &option : options()) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Splits on commas, then trims and lowercases each part. Parts that are empty after trimming are
// skipped, so " Mean, ,RANGE" gives {"mean", "range"}, and empty text gives an empty list without
// a refusal. Duplicates are kept ("mean,mean" gives two entries); callers only test `contains`.
// `allowed` must hold lowercase words, since items are compared after lowering.
QStringList listValue(const QString &option, const QString &text, const QStringList &allowed)
{
    QStringList items;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed().toLower();
        if (item.isEmpty())
            continue;
        // The first unknown item stops the whole list. The message shows the lowered item and
        // every allowed word.
        if (!allowed.contains(item)) {
            throw Refusal(
                QStringLiteral("%1: --%2 does not know \"%3\" (use %4).")
                    .arg(QLatin1String(commandName), option, item, allowed.join(QStringLiteral(", "))));
        }
        items << item;
    }
    return items;
}

// Trims and lowercases before the lookup, so " Hard " matches "hard". Empty text is refused unless
// `allowed` holds an empty word. The message quotes the trimmed text in its typed case. The
// lowercase word is returned so that callers can `indexOf` it in the same list.
QString oneWordValue(const QString &option, const QString &text, const QStringList &allowed)
{
    const QString word = text.trimmed().toLower();
    if (!allowed.contains(word)) {
        throw Refusal(
            QStringLiteral("%1: --%2 does not know \"%3\" (use %4).")
                .arg(QLatin1String(commandName), option, text.trimmed(), allowed.join(QStringLiteral(", "))));
    }
    return word;
}

QString boxText(const PageRun &run, const char *option, const QString &fallback, int maxLength)
{
    // The length is checked after trimming, so surrounding spaces never count against `maxLength`.
    // `size()` counts UTF-16 code units.
    const QString text = run.value(option, fallback).trimmed();
    if (text.size() > maxLength) {
        throw Refusal(QStringLiteral("%1: --%2 takes at most %3 characters, as the page's box does.")
                          .arg(QLatin1String(commandName), QLatin1String(option))
                          .arg(maxLength));
    }
    return text;
}

double minMaxValue(const PageRun &run, const char *option, const QString &fallback, int maxLength)
{
    const QString text = boxText(run, option, fallback, maxLength);
    // Only ASCII digits and '.' pass, so "-3", "1e3", "+5" and non-ASCII digits are refused before
    // any parsing, as the box would refuse them.
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            throw Refusal(QString::fromUtf8(WizardChecks::Text::invalidEntry));
    }
    // Characters alone do not prove a number: text such as "." passes the loop above. Text from
    // which `readLeadingNumber` gets no number is refused with the same message.
    const std::optional<double> value = WizardChecks::readLeadingNumber(text);
    if (!value)
        throw Refusal(QString::fromUtf8(WizardChecks::Text::invalidEntry));
    return *value;
}

QString oneLineValue(const PageRun &run, const char *option, const QString &fallback)
{
    // The text is not trimmed, so leading and trailing spaces reach the worksheet. Only line
    // breaks are refused: LF, CR, VT, FF, NEL (U+0085) and the Unicode line and paragraph
    // separators. A tab passes.
    const QString text = run.value(option, fallback);
    const auto lineBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
               c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    if (std::any_of(text.begin(), text.end(), lineBreak)) {
        throw Refusal(QStringLiteral("%1: --%2 cannot hold a line break; type it on one line.")
                          .arg(QLatin1String(commandName), QLatin1String(option)));
    }
    return text;
}

PrintedPage::Paper paperValue(const char *command, const QString &text)
{
    // Name matching is left to `PrintedPage::paperNamed`. `command` is a parameter rather than
    // `commandName` so that the message names whichever command read `--paper`.
    if (const std::optional<PrintedPage::Paper> paper = PrintedPage::paperNamed(text))
        return *paper;
    throw Refusal(QStringLiteral("%1: --paper does not know \"%2\" (use %3 or %4).")
                      .arg(QLatin1String(command), text, PrintedPage::paperName(PrintedPage::Paper::A4),
                           PrintedPage::paperName(PrintedPage::Paper::Letter)));
}

QString localePaperText()
{
    return PrintedPage::paperName(PrintedPage::localePaper());
}

} // namespace Cli
