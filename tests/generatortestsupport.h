#pragma once

// Shared by the generator tests: one generation's worth of objects, and the reader that checks
// printed equations against their printed answers.

#include "activitysettings.h"
#include "equationcheck.h"
#include "generation.h"
#include "prompts.h"
#include "scriptedprompts.h"
#include "worksheetdocument.h"

class RandomSource;

// The settings, both documents and prompts answered from a script. Test programs derive their
// own fixture from it to set the settings their cases start from.
struct GeneratorFixture
{
    ActivitySettings settings;
    WorksheetDocument quiz{QStringLiteral("QuizBox")};
    WorksheetDocument answer{QStringLiteral("AnswerBox")};
    ScriptedPrompts prompts;

    // The paper the generators lay rows out for; Generation::run() would give the documents its
    // pages, as context() does here for generators called on their own.
    PrintedPage::Paper paper = PrintedPage::Paper::Letter;

    GenerationContext context(RandomSource &random)
    {
        GenerationContext made{settings, random, quiz, answer, prompts};
        made.paper = paper;
        Generation::setPages(made);
        return made;
    }
};
