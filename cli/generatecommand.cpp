// zephyra generate ACTIVITY [options] --out FILE
//
// Walks the activity's wizard pages without windows: each option stands for an entry on a
// page, a left-out option is what the page proposes, and each page's forward step is the very
// one the wizard runs (WizardChecks), in the activity's page order. A refused entry prints the
// page's message and stops before anything is written.
//
// To add an activity's options: a row in options() (options.cpp) and, for a page of its own, a
// row in pageSteps() (pagesteps.cpp).

#include "activitysettings.h"
#include "activitytype.h"
#include "commandrun.h"
#include "commands.h"
#include "documentfiles.h"
#include "generation.h"
#include "graphpaper.h"
#include "options.h"
#include "output.h"
#include "pagesteps.h"
#include "printedpage.h"
#include "questionexport.h"
#include "versions.h"
#include "wizardflow.h"
#include "worksheetdocument.h"

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <limits>
#include <optional>

using namespace Cli;

namespace {

struct Arguments
{
    QString activity;
    OptionValues values;
};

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
        // "--out a.rtf --out b.rtf" may be a typo either way; neither is taken silently.
        if (parsed.values.contains(name)) {
            throw Refusal(
                QStringLiteral("%1: --%2 is given more than once.").arg(QLatin1String(commandName), name));
        }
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
            value = arguments.at(++i);
        }
        parsed.values.insert(name, *value);
    }
    return parsed;
}

// Options the activity's pages don't read are ignored, and said to be.
QStringList unusedOptionWarnings(const ActivityInfo &activity, const OptionValues &values)
{
    QStringList warnings;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const CommandOption *option = findOption(it.key());
        if (option && !option->appliesTo(activity.code)) {
            warnings << QStringLiteral("--%1 is not used by %2; ignored.")
                            .arg(it.key(), QLatin1String(activity.commandName));
        }
    }
    warnings.sort(); // the hash has no order; the warnings should have one
    return warnings;
}

// "Quiz.rtf" -> "Quiz A.rtf", "Quiz B.rtf" ...: the letter before the extension, so that the
// answer key's name ("Quiz A(Answer Key).rtf") still follows from the worksheet's.
QString versionFileName(const QString &path, int index)
{
    const QString letter = QStringLiteral(" ") + QChar(u'A' + index);
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (dot <= slash)
        return path + letter;
    return path.left(dot) + letter + path.mid(dot);
}

// --large-print, --font and --per-page: the accommodated copy, as the viewer's Accommodations
// dialog makes it.
Accommodations accommodationsValue(const Arguments &parsed)
{
    Accommodations accommodations;
    if (parsed.values.contains(QStringLiteral("large-print"))) {
        const QString text = parsed.values.value(QStringLiteral("large-print")).trimmed();
        bool ok = false;
        const double scale = text.toDouble(&ok);
        const auto &allowed = Accommodations::largePrintScales;
        if (!ok || std::find(std::begin(allowed), std::end(allowed), scale) == std::end(allowed)) {
            throw Refusal(QStringLiteral("%1: --large-print takes 1.5 or 2 (times the usual size).")
                              .arg(QLatin1String(commandName)));
        }
        accommodations.printScale = scale;
    }
    if (parsed.values.contains(QStringLiteral("font"))) {
        if (parsed.values.value(QStringLiteral("font")).trimmed().toLower() != QLatin1String("dyslexic")) {
            throw Refusal(QStringLiteral("%1: --font takes dyslexic (a font for readers with dyslexia).")
                              .arg(QLatin1String(commandName)));
        }
        accommodations.dyslexiaFont = true;
    }
    if (parsed.values.contains(QStringLiteral("per-page"))) {
        bool ok = false;
        const int count = parsed.values.value(QStringLiteral("per-page")).trimmed().toInt(&ok);
        if (!ok || count < 1 || count > Accommodations::mostProblemsPerPage) {
            throw Refusal(QStringLiteral("%1: --per-page takes a whole number from 1 to %2.")
                              .arg(QLatin1String(commandName))
                              .arg(Accommodations::mostProblemsPerPage));
        }
        accommodations.problemsPerPage = count;
    }
    return accommodations;
}

void printWarnings(QTextStream &err, const QStringList &warnings)
{
    for (const QString &warning : warnings)
        err << "Warning: " << warning << '\n';
}

// What the pages said, and what a generator says again for every version, is said once: the
// warnings of a version's generation (`said`), printed with those not printed yet.
void printVersionWarnings(QTextStream &err, QStringList &warnings, QStringList said, bool first)
{
    if (!first) {
        said.erase(std::remove_if(said.begin(), said.end(),
                                  [&](const QString &line) { return warnings.contains(line); }),
                   said.end());
    }
    printWarnings(err, first ? warnings + said : said);
    warnings += said;
}

// Prints the faults of a key that does not agree with its worksheet, `which` naming the key.
void printKeyFaults(QTextStream &err, const QString &which, const AnswerKeyReport &keyCheck)
{
    err << commandName << ": the answer key " << which << " does not agree with its worksheet:\n";
    const QStringList faults = keyCheck.faults.isEmpty() ? QStringList{keyCheck.summary()} : keyCheck.faults;
    for (const QString &fault : faults)
        err << "  " << fault << '\n';
}

QString commandNameOf(ActivityCode code)
{
    return QString::fromLatin1(activityInfo(code).commandName);
}

// The versions' questions in one file for a quiz's question bank. A version whose answer key
// does not agree with its worksheet is never exported: the quiz would mark students by it.
int exportQuestions(const ActivitySettings &settings, const QList<quint64> &numbers, bool categories,
                    PrintedPage::Paper paper, const QString &outPath, QuestionExport::Format format,
                    CommandPrompts &prompts, QStringList warnings, QTextStream &out, QTextStream &err)
{
    QuestionExport::Bank bank{QuestionExport::heading(settings), {}, categories};
    QList<AnswerKeyReport> keyChecks;
    bool keyFault = false;
    for (int k = 0; k < numbers.size(); ++k) {
        const GenerationResult result = QuestionExport::makeVersion(settings, numbers.at(k), paper, prompts);
        printVersionWarnings(err, warnings, prompts.take(), k == 0);
        if (!result.ok)
            throw Refusal(result.message);
        if (!result.keyCheck.ok()) {
            keyFault = true;
            printKeyFaults(err, QStringLiteral("of ") + Versions::text(numbers.at(k)), result.keyCheck);
        }
        keyChecks << result.keyCheck;
        bank.versions.append({numbers.at(k), result.questions});
    }
    if (keyFault) {
        err << commandName << ": no questions were written.\n";
        return statusKeyFault;
    }
    QString error;
    if (!DocumentFiles::saveBytes(QuestionExport::write(bank, format), outPath, &error))
        return fileFailure(err, error, 1);
    out << QuestionExport::writtenMessage(outPath, QuestionExport::questionCount(bank)) << '\n';
    for (int k = 0; k < numbers.size(); ++k) {
        if (categories)
            out << QChar(u'A' + k) << ": ";
        out << Versions::text(numbers.at(k)) << '\n';
        if (keyChecks.at(k).applies)
            out << keyChecks.at(k).summary() << '\n';
    }
    return statusDone;
}

// Graph paper and graph-grid sheets: the pages' entries as the wizard checks them, then the
// sheets as a PDF, one page per sheet of `paper`, in the dots of --dpi.
int printGraphPaper(const ActivityInfo &activity, const Arguments &parsed, PrintedPage::Paper paper,
                    QTextStream &out, QTextStream &err)
{
    const ActivityCode code = activity.code;
    const QString outPath = parsed.values.value(QStringLiteral("out"));
    if (!outPath.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        throw Refusal(
            QStringLiteral("%1: %2 is printed, so it can only be written as a PDF file: end the --out "
                           "name in .pdf.")
                .arg(QLatin1String(commandName), QLatin1String(activity.commandName)));
    }
    int dpi = pdfDotsPerInch;
    if (parsed.values.contains(QStringLiteral("dpi"))) {
        bool ok = false;
        dpi = parsed.values.value(QStringLiteral("dpi")).trimmed().toInt(&ok);
        if (!ok || dpi < smallestDpi || dpi > largestDpi) {
            throw Refusal(QStringLiteral("%1: --dpi takes a whole number from %2 to %3.")
                              .arg(QLatin1String(commandName))
                              .arg(smallestDpi)
                              .arg(largestDpi));
        }
    }
    QStringList warnings = unusedOptionWarnings(activity, parsed.values);

    ActivitySettings settings;
    CommandPrompts prompts(false, false);
    settings.activityType = code;
    PageRun run{settings, prompts, parsed.values};
    for (const WizardPage page : WizardFlow::pages(code)) {
        const PageStep *step = findPageStep(page);
        if (step)
            (*step)(run);
        warnings += prompts.take();
    }
    printWarnings(err, warnings);
    if (settings.copyCount <= 0) {
        // As typed: "--copies 0.5" prints none because it is rounded down, which "0" would hide.
        out << "No sheets to print (--copies " << parsed.values.value(QStringLiteral("copies")).trimmed()
            << "); nothing written.\n";
        return statusDone;
    }
    const GraphPaper::Blanks blanks{settings.blankName, settings.blankDate, settings.blankClass,
                                    settings.blankPeriod};
    QString error;
    if (!GraphPaper::writePdf(outPath, paper, code, settings.graphSquareSize, blanks, settings.copyCount, dpi,
                              &error)) {
        err << error << '\n';
        return statusFileError;
    }
    out << wroteLine({outPath}) << " (" << settings.copyCount
        << (settings.copyCount == 1 ? " sheet" : " sheets") << ")\n";
    return statusDone;
}

int generate(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const Arguments parsed = parseArguments(arguments);
    const ActivityInfo *activity = parsed.activity.isEmpty() ? nullptr : findActivity(parsed.activity);
    if (!parsed.activity.isEmpty() && (!activity || !(ActivityType::isGenerated(activity->code) ||
                                                      ActivityType::isPrintedMaterial(activity->code)))) {
        throw Refusal(QStringLiteral("%1: \"%2\" is not a worksheet activity (see zephyra generate --help).")
                          .arg(QLatin1String(commandName), parsed.activity));
    }
    if (parsed.values.contains(QStringLiteral("help"))) {
        printHelp(out, activity);
        return statusDone;
    }
    if (!activity)
        throw Refusal(QStringLiteral("%1: which activity? (see zephyra generate --help)")
                          .arg(QLatin1String(commandName)));

    const ActivityCode code = activity->code;
    const QString outPath = parsed.values.value(QStringLiteral("out"));
    if (outPath.isEmpty())
        throw Refusal(QStringLiteral("%1: --out FILE is required.").arg(QLatin1String(commandName)));
    // The paper the viewer would print on, unless the teacher names another.
    const PrintedPage::Paper paper =
        parsed.values.contains(QStringLiteral("paper"))
            ? paperValue(commandName, parsed.values.value(QStringLiteral("paper")))
            : PrintedPage::localePaper();
    if (ActivityType::isPrintedMaterial(code)) {
        // Lines on paper have no draws to number.
        if (parsed.values.contains(QStringLiteral("versions"))) {
            throw Refusal(QStringLiteral("%1: %2 has no versions; --versions is for worksheets.")
                              .arg(QLatin1String(commandName), QLatin1String(activity->commandName)));
        }
        return printGraphPaper(*activity, parsed, paper, out, err);
    }
    const QuestionExport::Format questionFormat = QuestionExport::formatForPath(outPath);
    if (questionFormat == QuestionExport::Format::None &&
        DocumentFiles::formatForPath(outPath) == DocumentFiles::Format::Unknown) {
        throw Refusal(
            QStringLiteral(
                "%1: cannot tell the format of %2: end the name in .rtf, .odt, .pdf or .txt (or, for questions, "
                ".gift or .xml).")
                .arg(QLatin1String(commandName), DocumentFiles::printablePath(outPath)));
    }
    if (questionFormat != QuestionExport::Format::None && !QuestionExport::exportable(code)) {
        throw Refusal(QStringLiteral("%1: %2").arg(QLatin1String(commandName),
                                                   QuestionExport::cannotExport(code, commandNameOf)));
    }

    std::optional<quint64> seed;
    std::optional<ReproducibleOutput> reproducible;
    if (parsed.values.contains(QStringLiteral("seed"))) {
        // Read as the viewer's version dialog reads a number: digits only, no sign.
        seed = Versions::read(parsed.values.value(QStringLiteral("seed")));
        if (!seed) {
            throw Refusal(QStringLiteral("%1: --seed takes a whole number from 0 to 18446744073709551615, in "
                                         "digits only.")
                              .arg(QLatin1String(commandName)));
        }
        reproducible.emplace();
    }
    // Without --versions one pair is written under the name given.
    int versionCount = 0;
    if (parsed.values.contains(QStringLiteral("versions"))) {
        bool ok = false;
        versionCount = parsed.values.value(QStringLiteral("versions")).trimmed().toInt(&ok);
        if (!ok || versionCount < 1 || versionCount > mostVersions) {
            throw Refusal(QStringLiteral("%1: --versions takes a whole number from 1 to %2 (one letter each, "
                                         "A to Z).")
                              .arg(QLatin1String(commandName))
                              .arg(mostVersions));
        }
    }
    const Accommodations accommodations = accommodationsValue(parsed);
    // The versions are numbered S, S+1 ...; past the largest number they would start again at 0.
    constexpr quint64 largestSeed = std::numeric_limits<quint64>::max();
    if (seed && versionCount > 1 && *seed > largestSeed - quint64(versionCount - 1)) {
        throw Refusal(QStringLiteral("%1: --seed %2 --versions %3 would number versions past %4; with %3 "
                                     "versions --seed takes at most %5.")
                          .arg(QLatin1String(commandName))
                          .arg(*seed)
                          .arg(versionCount)
                          .arg(largestSeed)
                          .arg(largestSeed - quint64(versionCount - 1)));
    }

    QStringList warnings = unusedOptionWarnings(*activity, parsed.values);

    ActivitySettings settings;
    CommandPrompts prompts(parsed.values.contains(QStringLiteral("both-sides")),
                           parsed.values.contains(QStringLiteral("labels")));
    settings.activityType = code;
    PageRun run{settings, prompts, parsed.values};

    // A menu that checks its choices (statistics) does so before the wizard opens.
    if (const MenuStep *menu = findMenuStep(code); menu && !menu->forward(run)) {
        QStringList said = prompts.take();
        printWarnings(err, warnings);
        throw Refusal(said.isEmpty() ? QString() : said.takeLast());
    }

    for (const WizardPage page : WizardFlow::pages(code)) {
        const PageStep *step = findPageStep(page);
        const bool ok = step ? (*step)(run) : true;
        QStringList said = prompts.take();
        if (!ok) {
            const QString refusal = said.isEmpty() ? QString() : said.takeLast();
            printWarnings(err, warnings + said);
            throw Refusal(refusal.isEmpty() ? QStringLiteral("%1: the %2 page refused the settings.")
                                                  .arg(QLatin1String(commandName), WizardFlow::pageName(page))
                                            : refusal);
        }
        warnings += said;
    }
    settings.showSteps = parsed.values.contains(QStringLiteral("steps"));
    settings.accommodations = accommodations;

    // Each version is its own generation from the settings as the pages left them, seeded with
    // its own number: --seed S --versions 3 gives S, S+1 and S+2, so any one of them can be
    // made again alone with its number.
    const int count = std::max(versionCount, 1);
    QList<quint64> numbers;
    for (int k = 0; k < count; ++k) {
        quint64 number = seed ? *seed + quint64(k) : Versions::newNumber();
        while (!seed && numbers.contains(number))
            number = Versions::newNumber();
        numbers << number;
    }

    if (questionFormat != QuestionExport::Format::None)
        return exportQuestions(settings, numbers, versionCount > 0, paper, outPath, questionFormat, prompts,
                               warnings, out, err);

    // Every target is looked at before anything is made: a folder in the way of the last version
    // should not cost the making of all the others.
    QList<QStringList> files;
    for (int k = 0; k < count; ++k)
        files << worksheetFiles(code, versionCount > 0 ? versionFileName(outPath, k) : outPath);
    for (const QStringList &versionFiles : files) {
        for (const QString &file : versionFiles) {
            QString error;
            if (!DocumentFiles::canSaveTo(file, &error))
                return fileFailure(err, error, count);
        }
    }

    // All versions are written beside their targets first and put in place together: a failure
    // on the way (a full disk at version M) leaves every earlier file as it was.
    DocumentFiles::SaveBatch batch;
    QList<AnswerKeyReport> keyChecks;
    for (int k = 0; k < count; ++k) {
        WorksheetDocument quiz(QStringLiteral("QuizBox"));
        WorksheetDocument answer(QStringLiteral("AnswerBox"));
        const GenerationResult result =
            Generation::runVersion(settings, numbers.at(k), paper, quiz, answer, prompts);
        printVersionWarnings(err, warnings, prompts.take(), k == 0);
        if (!result.ok)
            throw Refusal(result.message);

        const QStringList &versionFiles = files.at(k);
        QString error;
        if (!batch.addUsingUp(quiz, versionFiles.first(), &error) ||
            (versionFiles.size() > 1 && !batch.addUsingUp(answer, versionFiles.at(1), &error)))
            return fileFailure(err, error, count);
        keyChecks << result.keyCheck;
    }
    QString error;
    if (!batch.commit(&error))
        return fileFailure(err, error, count, batch.untouched());

    bool keyFault = false;
    for (int k = 0; k < count; ++k) {
        out << wroteLine(files.at(k)) << '\n';
        if (versionCount > 0)
            out << QChar(u'A' + k) << ": ";
        out << Versions::text(numbers.at(k)) << '\n';
        const AnswerKeyReport &keyCheck = keyChecks.at(k);
        if (keyCheck.applies)
            out << keyCheck.summary() << '\n';
        if (!keyCheck.ok()) {
            keyFault = true;
            printKeyFaults(
                err,
                DocumentFiles::printablePath(
                    QFileInfo(DocumentFiles::answerKeyFileName(files.at(k).first())).absoluteFilePath()),
                keyCheck);
        }
    }
    return keyFault ? statusKeyFault : statusDone;
}

} // namespace

int runGenerateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    try {
        return generate(arguments, out, err);
    } catch (const Refusal &refusal) {
        err << refusal.text() << '\n';
        return statusRefused;
    }
}
