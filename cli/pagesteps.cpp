/*
 * Maps each wizard page, and the statistics start menu, to a step that reads the command's options
 * for that page, checks them as the page would, and stores the result in `run.settings`. Each step
 * reads options by the names of the option table in options.cpp, through `run.has` and `run.value`
 * with the page's default as the fallback. Text the page's controls could not hold throws
 * `Refusal` at once. Checks that belong to the page itself are passed to the matching
 * `WizardChecks` function, whose boolean the step returns. `findPageStep` and `findMenuStep` look
 * the steps up in two static tables, so the pointers they return stay valid for the life of the
 * program.
 */
#include "pagesteps.h"

#include "options.h"
#include "picturegraphs.h"
#include "programpaths.h"
#include "riddlefile.h"
#include "wizarddefaults.h"

#include <QDir>

namespace Cli {

namespace {

// The riddle the page opens on. What the reader had to say about the file (missing, a riddle
// left without its punchline) is passed on, so an empty box has a reason.
std::optional<Riddle> firstRiddle(Prompts &prompts)
{
    // The riddle file is read anew on every call. Its error and each warning are passed to the
    // prompts before the first riddle is taken, so a missing file still explains itself.
    const RiddleCollection riddles = RiddleFile::read(ProgramPaths::riddleFile());
    if (!riddles.readable())
        prompts.message(riddles.error);
    for (const QString &warning : riddles.warnings)
        prompts.message(warning);
    if (riddles.riddles.isEmpty())
        return std::nullopt;
    return riddles.riddles.first();
}

// One row of the page table: the page, and the step that reads its options.
struct PageStepRow
{
    WizardPage page;
    PageStep forward;
};

const std::vector<PageStepRow> &pageSteps()
{
    // A static table, so the `PageStep` pointers that `findPageStep` returns stay valid.
    static const std::vector<PageStepRow> table = {
        {WizardPage::ChooseMinMax,
         [](PageRun &run) {
             const ActivityCode code = run.settings.activityType;
             // The equation activities hide the minimum box; it keeps its 2.
             const double minimum =
                 ActivityType::isEquationActivity(code)
                     ? WizardDefaults::minimum().toDouble()
                     : minMaxValue(run, "min", WizardDefaults::minimum(), WizardDefaults::minimumLength);
             // The maximum's default depends on the activity. Comparing minimum with maximum is
             // left to `minMaxForward`.
             const double maximum =
                 minMaxValue(run, "max", WizardDefaults::maximum(code), WizardDefaults::maximumLength);
             return WizardChecks::minMaxForward(run.settings, run.prompts, minimum, maximum);
         }},
        {WizardPage::ChoosePatLen,
         [](PageRun &run) {
             // The text is only length-checked here; reading it as a number is left to
             // `patLenForward`.
             return WizardChecks::patLenForward(run.settings, run.prompts,
                                                boxText(run, "values", WizardDefaults::valuesPerItem(),
                                                        WizardDefaults::valuesPerItemLength));
         }},
        {WizardPage::ChooseSkill,
         [](PageRun &run) {
             // Without `--skills` the text is empty, so nothing is ticked and `skillForward`
             // judges the page as the wizard would with no box ticked.
             const QStringList skills =
                 listValue(QStringLiteral("skills"), run.value("skills", QString()),
                           {QStringLiteral("add-subtract"), QStringLiteral("multiply-divide"),
                            QStringLiteral("distributive")});
             ActivitySettings::Skills ticked;
             ticked.addSubtract = skills.contains(QStringLiteral("add-subtract"));
             ticked.multiplyDivide = skills.contains(QStringLiteral("multiply-divide"));
             ticked.distributive = skills.contains(QStringLiteral("distributive"));
             return WizardChecks::skillForward(run.settings, run.prompts, ticked);
         }},
        {WizardPage::ChooseHowMany,
         [](PageRun &run) {
             // The default count depends on the activity, as the page's box does.
             return WizardChecks::howManyForward(run.settings, run.prompts,
                                                 boxText(run, "count",
                                                         WizardDefaults::count(run.settings.activityType),
                                                         WizardDefaults::countLength));
         }},
        {WizardPage::ChooseHeading,
         [](PageRun &run) {
             // Falls back to the activity's own heading. The text is not trimmed, and an empty
             // `--heading ""` is passed on as typed.
             return WizardChecks::headingForward(
                 run.settings, oneLineValue(run, "heading", defaultHeading(run.settings.activityType)));
         }},
        {WizardPage::GetBlanks,
         [](PageRun &run) {
             // Start from the page's defaults; they are replaced only when `--blanks` is given.
             bool name = WizardDefaults::blankName;
             bool date = WizardDefaults::blankDate;
             bool classBlank = WizardDefaults::blankClass;
             bool period = WizardDefaults::blankPeriod;
             if (run.has("blanks")) {
                 // When `--blanks` is given, exactly the listed blanks are ticked: "Date,Period"
                 // turns date and period on and name and class off. "none", in any case, clears
                 // them all.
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
             // The blanks page has no check that can fail, so this step always goes forward.
             WizardChecks::blanksForward(run.settings, name, date, classBlank, period);
             return true;
         }},
        {WizardPage::RiddleOption1,
         [](PageRun &run) {
             // The page opens on the file's first riddle; either box can be retyped.
             QString riddle = oneLineValue(run, "riddle", QString());
             // Each box is read before the file, so a line break in either is refused even when
             // the other box comes from the file.
             QString punchline = oneLineValue(run, "punchline", QString());
             // The file is read only when a box was left out, and each missing box is filled on
             // its own: giving only `--riddle` keeps that riddle and takes the file's first
             // punchline.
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
                 run.prompts.message(QStringLiteral("A riddle and its punchline are both needed "
                                                    "(--riddle TEXT --punchline TEXT)."));
                 return false;
             }
             return true;
         }},
        {WizardPage::ChooseSlopes,
         [](PageRun &run) {
             // Without `--exercises` all three are ticked. `--exercises ""` gives an empty list,
             // which `slopesForward` then judges.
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
             // `toInt` fails on "3.5" and on any sign or space inside, so only whole numbers reach
             // the range check; 2 to 7 pass.
             const int rows = text.toInt(&ok);
             if (!ok || rows < WizardDefaults::fewestTableRows || rows > WizardDefaults::mostTableRows) {
                 throw Refusal(QStringLiteral("%1: --rows takes a whole number from %2 to %3, as the page's "
                                              "bar does.")
                                   .arg(QLatin1String(commandName))
                                   .arg(WizardDefaults::fewestTableRows)
                                   .arg(WizardDefaults::mostTableRows));
             }
             // The X values are given unless `--no-x-values` is present.
             WizardChecks::functionTableForward(run.settings, rows, !run.has("no-x-values"));
             return true;
         }},
        {WizardPage::ChooseDifficulty,
         [](PageRun &run) {
             // The preset first, then each option typed beside it, as the page's list fills in the
             // controls that the teacher may then change.
             Difficulty chosen;
             // Without `--difficulty`, `chosen` stays a default-constructed `Difficulty`. With it,
             // the first preset word is left out of the words accepted, yet `indexOf` is taken in
             // the full list, so the index still matches the `Preset` enum's order.
             if (run.has("difficulty")) {
                 const QStringList words = Difficulty::presetWords();
                 const QString word =
                     oneWordValue(QStringLiteral("difficulty"), run.value("difficulty", {}), words.mid(1));
                 chosen = WizardChecks::presetFor(run.settings,
                                                  static_cast<Difficulty::Preset>(words.indexOf(word)));
             }
             // These options are applied after the preset, so each one overrides the matching
             // field of the preset; swapping the order would let the preset undo them.
             if (run.has("negatives")) {
                 const QStringList words = Difficulty::negativesWords();
                 chosen.negatives = static_cast<Difficulty::Negatives>(words.indexOf(
                     oneWordValue(QStringLiteral("negatives"), run.value("negatives", {}), words)));
             }
             // The switches can only turn a field on; a preset that turns one on cannot be turned
             // off from here.
             if (run.has("no-unit-coefficients"))
                 chosen.noUnitCoefficients = true;
             if (run.has("no-repeats"))
                 chosen.noRepeats = true;
             if (run.has("digits")) {
                 bool ok = false;
                 // The digit cap is parsed as a whole number and must lie between `fewestDigits`
                 // and `mostDigits`; help gives that range as 1 to 6.
                 const int digits = run.value("digits", {}).trimmed().toInt(&ok);
                 if (!ok || digits < Difficulty::fewestDigits || digits > Difficulty::mostDigits) {
                     throw Refusal(QStringLiteral("%1: --digits takes a whole number from %2 to %3.")
                                       .arg(QLatin1String(commandName))
                                       .arg(Difficulty::fewestDigits)
                                       .arg(Difficulty::mostDigits));
                 }
                 chosen.digits = digits;
             }
             if (run.has("choices")) {
                 // The chosen word's index in `choicesWords` becomes the `WrongChoices` value, so
                 // that list and the enum must keep the same order.
                 const QStringList words = Difficulty::choicesWords();
                 chosen.wrongChoices = static_cast<Difficulty::WrongChoices>(
                     words.indexOf(oneWordValue(QStringLiteral("choices"), run.value("choices", {}), words)));
             }
             return WizardChecks::difficultyForward(run.settings, run.prompts, chosen);
         }},
        {WizardPage::GetGraphSize,
         [](PageRun &run) {
             // The page's slider reaches every whole number from 10 to 150 and nothing else.
             const QString text =
                 run.value("square", QString::number(WizardDefaults::graphSquareSize)).trimmed();
             bool ok = false;
             // The same whole-number rule as `--rows`, checked against the slider's range, which
             // help gives as 10 to 150.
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
             // Printed material asks for the number of sheets on this page.
             if (ActivityType::isPrintedMaterial(run.settings.activityType)) {
                 // The number of copies is read only for printed material and defaults to "1".
                 // Text `readCopyCount` cannot read is refused with the page's own message.
                 const std::optional<qint16> copies =
                     WizardChecks::readCopyCount(run.value("copies", QStringLiteral("1")));
                 if (!copies)
                     throw Refusal(QString::fromUtf8(WizardChecks::Text::invalidCopies));
                 run.settings.copyCount = *copies;
             }
             // `--labels` is a switch: present means the graphs are labelled.
             WizardChecks::graphSizeForward(run.settings, square, run.has("labels"));
             return true;
         }},
        {WizardPage::ChoosePicGraph,
         [](PageRun &run) {
             // Names as the picker lists them, without regard to case; "all" for every picture.
             const PictureGraphs::PictureList listed = PictureGraphs::listPictures(ProgramPaths::graphsDir());
             // Only readable pictures have titles here; the unreadable ones are checked in the
             // loop below.
             QStringList titles;
             for (const PictureGraphs::PictureFile &picture : listed.pictures)
                 titles << picture.title;
             QStringList wanted;
             const QString text = run.value("pictures", QString()).trimmed();
             // "all" is matched in any case and replaces the list. Otherwise each comma-separated
             // name is trimmed and kept in its typed case, because names are compared without
             // regard to case later.
             const bool all = text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
             if (!all) {
                 for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                     const QString name = part.trimmed();
                     if (!name.isEmpty())
                         wanted << name;
                 }
             }
             // A file that cannot be used is refused when it is asked for ("all" asks for every
             // file of the folder): a worksheet without it is not what was asked for. Other such
             // files are named, as the picker names them.
             for (const PictureGraphs::UnusableFile &file : listed.unreadable) {
                 // The file name without its last four characters, so that it can be compared with
                 // the titles typed.
                 const QString title = file.fileName.left(file.fileName.size() - 4);
                 // A broken file that was asked for, or any broken file under "all", refuses the
                 // whole run. Others are only reported.
                 if (all || wanted.contains(title, Qt::CaseInsensitive)) {
                     throw Refusal(QStringLiteral("%1: the picture \"%2\" cannot be used: %3.")
                                       .arg(QLatin1String(commandName), title, file.description()));
                 }
                 run.prompts.message(
                     QStringLiteral("Not listed, since it cannot be used: %1.").arg(file.description()));
             }
             for (const QString &name : std::as_const(wanted)) {
                 // Every name typed must match a listed title. The message lists the available
                 // titles, or "none" when the folder has none.
                 if (!titles.contains(name, Qt::CaseInsensitive)) {
                     throw Refusal(QStringLiteral("%1: no picture \"%2\" in %3 (the pictures: %4).")
                                       .arg(QLatin1String(commandName), name,
                                            QDir::toNativeSeparators(ProgramPaths::graphsDir()),
                                            titles.isEmpty() ? QStringLiteral("none")
                                                             : titles.join(QStringLiteral(", "))));
                 }
             }
             // In the picker's order, whatever the order they were named in.
             QStringList chosen;
             // The order follows the listing, not the typing. A name typed twice still adds its
             // file once, since each listed picture is visited once.
             for (const PictureGraphs::PictureFile &picture : listed.pictures) {
                 if (all || wanted.contains(picture.title, Qt::CaseInsensitive))
                     chosen << picture.fileName;
             }
             // An empty selection, as with no `--pictures`, is left for `picturesForward` to
             // judge.
             return WizardChecks::picturesForward(run.settings, run.prompts, chosen);
         }},
    };
    return table;
}

const std::vector<MenuStep> &menuSteps()
{
    // There is one menu row, the statistics menu. Its name is what help prints first on an
    // activity's "Pages:" line.
    static const std::vector<MenuStep> table = {
        {WizardExit::StatisticsMenu, "statistics menu",
         [](PageRun &run) {
             // The same list rules as the other list options: no `--stats` ticks nothing, and
             // `statisticsMenuForward` decides what that means.
             const QStringList stats = listValue(QStringLiteral("stats"), run.value("stats", QString()),
                                                 {QStringLiteral("mean"), QStringLiteral("median"),
                                                  QStringLiteral("mode"), QStringLiteral("range")});
             return WizardChecks::statisticsMenuForward(
                 run.settings, run.prompts, stats.contains(QStringLiteral("mean")),
                 stats.contains(QStringLiteral("median")), stats.contains(QStringLiteral("mode")),
                 stats.contains(QStringLiteral("range")));
         }},
    };
    return table;
}

} // namespace

const PageStep *findPageStep(WizardPage page)
{
    // A linear search of the page table; null for a page without a step.
    for (const PageStepRow &row : pageSteps()) {
        if (row.page == page)
            return &row.forward;
    }
    return nullptr;
}

const MenuStep *findMenuStep(ActivityCode code)
{
    // The activity's start menu is matched against the menu rows. Null means no menu, and
    // `printHelp` then describes the activity by its button caption rather than its heading.
    const WizardExit menu = WizardFlow::startMenu(code);
    for (const MenuStep &step : menuSteps()) {
        if (step.menu == menu)
            return &step;
    }
    return nullptr;
}

} // namespace Cli
