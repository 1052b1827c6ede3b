#pragma once

#include "activitytype.h"
#include "answerkeyreport.h"
#include "printedpage.h"
#include "quizquestions.h"
#include "wizardflow.h"

#include <QString>
#include <functional>
#include <optional>

struct ActivitySettings;
class Prompts;
class RandomSource;
class WorksheetDocument;

// Everything one generation works on. Generators read the settings, draw from the random
// source and append to the two documents; they never touch a window.
struct GenerationContext
{
    const ActivitySettings &settings; // what the teacher chose; generators only read it
    RandomSource &random;
    WorksheetDocument &quiz;   // QuizBox, the worksheet
    WorksheetDocument &answer; // AnswerBox, the answer key
    Prompts &prompts;
    // What the generator drew into pictures, for checking the answer key.
    DrawnPictures drawn = {};
    // The version number the random source was seeded with. The answer key names it on its last
    // line; without one (a test's scripted draws) the key has no such line.
    std::optional<quint64> version = {};
    // The paper the worksheet is made for: rows of pictures are laid out to fit its lines, and
    // both documents are given its pages (the answer key's on its side). The locale's, as the
    // viewer prints, unless the teacher names another (zephyra generate --paper).
    PrintedPage::Paper paper = PrintedPage::localePaper();
    // The problems as a quiz's questions, for activities that can be exported so.
    QuizQuestions questions = {};
};

// How a generator ended. A refusal (settings that admit no problem) carries the message the
// teacher is shown.
struct GenerationResult
{
    bool ok = true;
    QString message;
    // For a refusal the teacher can mend: the wizard page that takes them back to the setting
    // at fault. Without one the program returns to the main menu.
    std::optional<WizardPage> backToPage;
    // For a worksheet that was made: its answer key read back against it.
    AnswerKeyReport keyCheck = {};
    // For a worksheet that was made: the generator's questions (GenerationContext::questions).
    QuizQuestions questions = {};

    static GenerationResult success() { return {}; }
    static GenerationResult failure(const QString &why) { return {false, why, std::nullopt, {}, {}}; }
    static GenerationResult refusal(const QString &why, WizardPage backTo)
    {
        return {false, why, backTo, {}, {}};
    }
};

using ActivityGenerator = std::function<GenerationResult(GenerationContext &)>;

namespace Generation {

// Activity libraries register their generators here at start-up (see registerAllActivities()).
void registerGenerator(ActivityCode code, ActivityGenerator generator);
bool hasGenerator(ActivityCode code);

// Puts a generator in place of the registered one for as long as it lives, then restores what
// was there; an empty generator leaves the activity without one meanwhile. For tests that
// need a stand-in, or an activity with nothing to make it.
class ScopedGenerator
{
public:
    ScopedGenerator(ActivityCode code, ActivityGenerator generator);
    ~ScopedGenerator();
    ScopedGenerator(const ScopedGenerator &) = delete;
    ScopedGenerator &operator=(const ScopedGenerator &) = delete;

private:
    ActivityCode m_code;
    ActivityGenerator m_previous; // empty when there was none
};

// The directions line of an activity, as written under the heading (its row's).
QString directions(const ActivitySettings &settings);

// Gives the worksheet the upright page of the context's paper and the answer key the same
// paper on its side (the first step of run()).
void setPages(GenerationContext &context);

// Writes the common top of both documents: header blanks, heading, answer-key title and
// directions, leaving each document styled for the generator.
void startGeneration(GenerationContext &context);
void writeHeaderBlanks(WorksheetDocument &quiz, const ActivitySettings &settings);
void writeDirections(WorksheetDocument &quiz, const ActivitySettings &settings);
// Both carets to a plain caret at position 0.
void finishGeneration(GenerationContext &context);

// The whole road: top, the activity's generator, the version line of the answer key, finish,
// and the answer key read back against the worksheet. A code with no generator is an error,
// never an empty worksheet.
GenerationResult run(GenerationContext &context);

// One version of a worksheet, as the windows and the command line make it: run() with the
// program's random source seeded with the version number, which the key names on its last line,
// and both documents made for the paper.
GenerationResult runVersion(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper,
                            WorksheetDocument &quiz, WorksheetDocument &answer, Prompts &prompts);

} // namespace Generation
