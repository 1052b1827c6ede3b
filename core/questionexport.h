#pragma once

// A worksheet's questions written for a learning-management system's question bank, in the two
// import formats of the best-known free one: GIFT (plain text) and its XML.

#include "activitytype.h"
#include "generation.h"
#include "quizquestions.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace QuestionExport {

enum class Format
{
    None,
    Gift,      // ".gift"
    MoodleXml, // ".xml"
};

// By the name's extension, in any case.
Format formatForPath(const QString &path);

struct Version
{
    quint64 number = 0;
    QuizQuestions questions;
};

// What one export holds: the questions of one or more versions of a worksheet.
struct Bank
{
    QString heading;
    QList<Version> versions;
    // Each place on the sheet its own category, "HEADING/Problem 3", holding that problem of
    // every version: a quiz that draws one random question from each category gives every
    // student a version of their own.
    bool categories = false;
};

int questionCount(const Bank &bank);

// The heading the questions are named by: the worksheet's, or its activity's when it has none.
QString heading(const ActivitySettings &settings);

// One version made again from its number, as the windows and the command line make it, for its
// questions (the result's) and the check of its answer key; the documents are thrown away.
GenerationResult makeVersion(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper,
                             Prompts &prompts);

// "Unit 3, Version 48213, Problem 3". A name the bank cannot keep whole (it keeps 255
// characters) has its heading shortened, with an ellipsis.
QString questionName(const QString &heading, quint64 version, const QString &place);
// "Unit 3/Problem 3", the heading shortened as in names and any "/" in it doubled, which is how
// the bank tells a slash in a name from one between categories.
QString categoryPath(const QString &heading, const QString &place);

QByteArray gift(const Bank &bank);
QByteArray moodleXml(const Bank &bank);
QByteArray write(const Bank &bank, Format format);

// Whether the activity's answers can be questions of a quiz (its catalogue row says so), and
// every activity whose can, in code order.
bool exportable(ActivityCode code);
QList<ActivityCode> exportableActivities();

// What a teacher is told for an activity that cannot be exported, naming those that can, each
// as `name` calls it (the command line's names, or the program's headings).
QString cannotExport(ActivityCode code, QString (*name)(ActivityCode));

// "Wrote 40 questions to /home/t/Unit 3.gift."
QString writtenMessage(const QString &path, int questions);

} // namespace QuestionExport
