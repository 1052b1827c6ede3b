/*
 * Keeps one generator per activity code in a process-wide map and drives a generation around it.
 * run() looks the code up, sets both documents' pages, writes the shared top of worksheet and
 * answer key (header blanks, heading, key title, directions), calls the generator, then adds the
 * version line, enlarges an accommodated worksheet, resets both carets and reads the key back
 * against the worksheet. registerGenerator() fills the map at start-up and ScopedGenerator may
 * swap an entry for a while; run() reads the map on every call, so a swap takes effect on the next
 * run.
 */
#include "generation.h"

#include "accommodations.h"
#include "activitysettings.h"
#include "randomsource.h"
#include "versions.h"
#include "worksheetdocument.h"

#include <QStringList>
#include <map>

namespace {

// A function-local static, so the map exists on first use, even when a registration runs during
// another file's static initialization.
std::map<ActivityCode, ActivityGenerator> &registry()
{
    static std::map<ActivityCode, ActivityGenerator> generators;
    return generators;
}

const QString timesNewRoman = QStringLiteral("Times New Roman");
const QString courierNew = QStringLiteral("Courier New");

} // namespace

namespace Generation {

void registerGenerator(ActivityCode code, ActivityGenerator generator)
{
    // A second registration for the same code replaces the first.
    registry()[code] = std::move(generator);
}

bool hasGenerator(ActivityCode code)
{
    return registry().count(code) > 0;
}

namespace {
// An empty generator erases the entry rather than storing an empty function, so hasGenerator() and
// run() then treat the code as having none.
void replaceGenerator(ActivityCode code, ActivityGenerator generator)
{
    if (generator)
        registry()[code] = std::move(generator);
    else
        registry().erase(code);
}
} // namespace

ScopedGenerator::ScopedGenerator(ActivityCode code, ActivityGenerator generator) : m_code(code)
{
    const auto it = registry().find(code);
    if (it != registry().end())
        m_previous = it->second;
    replaceGenerator(code, std::move(generator));
}

ScopedGenerator::~ScopedGenerator()
{
    replaceGenerator(m_code, std::move(m_previous));
}

QString directions(const ActivitySettings &settings)
{
    const ActivityInfo &info = activityInfo(settings.activityType);
    return info.directions ? info.directions(settings) : QString();
}

void writeHeaderBlanks(WorksheetDocument &quiz, const ActivitySettings &settings)
{
    // Replaces the whole document with one line break, so the blanks start on the second
    // paragraph; the font set next is the one the widths below are measured in.
    quiz.setText(QStringLiteral("\n"));
    quiz.setFontSize(10);
    quiz.setBold(true);
    quiz.setAlignment(ParagraphAlignment::Centre);
    quiz.setFontName(courierNew);

    // Two blanks a line where they fit; on a page made narrow for large print, one a line, and
    // a blank no longer than the line.
    const double line = PrintedPage::textWidthTwips(quiz.pageLayout());
    const CharAttributes font = quiz.currentAttributes();
    // Chops underscores from the end until label and blank fit the text width; the label itself is
    // never cut, since the loop stops once no underscore is left at the end.
    const auto blank = [&](const char *label, int underscores) {
        QString text = QLatin1String(label) + QString(underscores, QLatin1Char('_'));
        while (text.endsWith(QLatin1Char('_')) && PrintedPage::textWidthTwips(text, font) > line)
            text.chop(1);
        return text;
    };
    QStringList labels;
    if (settings.blankName)
        labels << blank("Name", 38);
    if (settings.blankDate)
        labels << blank("Date", 22);
    if (settings.blankPeriod)
        labels << blank("Period", 9);
    if (settings.blankClass)
        labels << blank("Class", 20);

    // Only the first two labels are measured, the first left-justified to 45 characters as it will
    // be written. The longest label built here is "Name" plus 38 underscores, 42 characters, so
    // the padding below is never negative.
    const auto pairFits = [&](int k) {
        const QString pair = labels.at(k).leftJustified(45) + labels.at(k + 1);
        return PrintedPage::textWidthTwips(pair, font) <= line;
    };
    const bool pairs = labels.size() < 2 || pairFits(0);
    // With pairs, odd-numbered labels are padded with spaces to column 45 and even ones end the
    // row with a blank line: Name and Date give "Name" and 38 underscores, 3 spaces, then the Date
    // blank. Without pairs each label gets its own row.
    for (int k = 1; k <= labels.size(); ++k) {
        const QString &label = labels.at(k - 1);
        quiz.appendText(label);
        if (!pairs)
            quiz.appendText(QStringLiteral("\n\n"));
        else if (k % 2 == 0)
            quiz.appendText(QStringLiteral("\n\n"));
        else
            quiz.appendText(QString(45 - label.size(), QLatin1Char(' ')));
    }
    // An odd count leaves the last label's row open after its padding, so it is closed here.
    if (pairs && labels.size() % 2 == 1)
        quiz.appendText(QStringLiteral("\n\n"));
    if (settings.blankPeriod || settings.blankClass)
        quiz.appendText(QStringLiteral("\n"));
}

void writeDirections(WorksheetDocument &quiz, const ActivitySettings &settings)
{
    quiz.appendText(directions(settings) + QStringLiteral("\n\n\n"));
}

void startGeneration(GenerationContext &context)
{
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    const ActivitySettings &settings = context.settings;
    // Two spaces pad the heading on each side; the same line heads both documents.
    const QString headingLine = QStringLiteral("  ") + settings.heading + QStringLiteral("  ");

    quiz.clear();
    writeHeaderBlanks(quiz, settings);

    quiz.setFontSize(20);
    quiz.setBold(true);
    quiz.setFontName(timesNewRoman);
    quiz.appendText(headingLine);
    quiz.appendText(QStringLiteral("\n"));

    answer.clear();
    answer.setAlignment(ParagraphAlignment::Centre);
    answer.setFontSize(20);
    answer.setBold(true);
    answer.setFontName(timesNewRoman);
    answer.appendText(headingLine);
    answer.appendText(QStringLiteral("\n"));
    // The key title is underlined at 18 points; the key's body is then set to plain left-aligned
    // 12-point text before its blank line, which the generator appends after.
    answer.setUnderline(true);
    answer.setFontSize(18);
    answer.appendText(QStringLiteral("--  ANSWER KEY  --"));
    answer.appendText(QStringLiteral("\n"));
    answer.setFontSize(12);
    answer.setUnderline(false);
    answer.setBold(false);
    answer.setAlignment(ParagraphAlignment::Left);
    answer.appendText(QStringLiteral("\n"));

    // Directions are written bold italic and centred in Times New Roman; afterwards the worksheet
    // is left in plain, left-aligned 12-point Courier New for the generator.
    quiz.moveToEnd();
    quiz.setFontSize(12);
    quiz.setBold(false);
    quiz.setAlignment(ParagraphAlignment::Centre);
    quiz.moveToEnd();
    quiz.setBold(true);
    quiz.setItalic(true);
    quiz.setFontName(timesNewRoman);

    writeDirections(quiz, settings);

    quiz.moveToEnd();
    quiz.setItalic(false);
    quiz.setBold(false);
    quiz.setAlignment(ParagraphAlignment::Left);
    quiz.setFontName(courierNew);
}

void setPages(GenerationContext &context)
{
    context.quiz.setPageLayout(PrintedPage::worksheetPage(context.paper));
    context.answer.setPageLayout(PrintedPage::answerKeyPage(context.paper));
}

void finishGeneration(GenerationContext &context)
{
    context.quiz.select(0, 0);
    context.answer.select(0, 0);
}

GenerationResult run(GenerationContext &context)
{
    const ActivityCode code = context.settings.activityType;
    const auto it = registry().find(code);
    // Fails before either document or the context is touched, so a missing generator leaves the
    // previous documents and pages as they were.
    if (!ActivityType::isGenerated(code) || it == registry().end()) {
        const ActivityInfo *info = findActivity(code);
        return GenerationResult::failure(
            QStringLiteral("No worksheet generator is available for activity %1 (%2).")
                .arg(code)
                .arg(info ? QString::fromLatin1(info->symbolicName) : QStringLiteral("unknown")));
    }
    // Cleared so a context used for a second run does not carry over the previous run's pictures
    // or questions.
    context.drawn.clear();
    context.questions.clear();
    setPages(context);
    // An accommodated worksheet is laid out on a page as much smaller as its print will be
    // larger, then enlarged onto the real page: every row that fits the one fits the other. Its
    // answer key is the teacher's, and stays as it is: the same answers, the same version.
    const Accommodations &accommodations = context.settings.accommodations;
    // The real page is kept before the working page replaces it: Accommodation::apply() enlarges
    // onto it once the generator has run.
    const QPageLayout quizPage = context.quiz.pageLayout();
    if (accommodations.any())
        context.quiz.setPageLayout(Accommodation::workingPage(quizPage, accommodations));
    startGeneration(context);
    // On failure the documents keep whatever the top and the generator wrote; the version line,
    // enlargement, caret reset and key check run only on success.
    GenerationResult result = it->second(context);
    if (result.ok) {
        if (context.version && hasAnswerKey(code))
            Versions::writeKeyLine(context.answer, *context.version);
        if (accommodations.any())
            Accommodation::apply(context.quiz, accommodations, quizPage);
        finishGeneration(context);
        // The key is read back only after the worksheet was enlarged and both carets reset, so it
        // is checked against the finished worksheet.
        result.keyCheck = KeyCheckHook::check(context.settings, context.quiz, context.answer, context.drawn);
        result.questions = std::move(context.questions);
    }
    return result;
}

GenerationResult runVersion(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper,
                            WorksheetDocument &quiz, WorksheetDocument &answer, Prompts &prompts)
{
    DefaultRandomSource random;
    random.setSeed(version);
    // The version both seeds the random source and is stored in the context, so run() names it on
    // the key's last line.
    GenerationContext context{settings, random, quiz, answer, prompts};
    context.version = version;
    context.paper = paper;
    return run(context);
}

} // namespace Generation
