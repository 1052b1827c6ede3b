// File > Export Questions…: the worksheet's problems as questions for a learning-management
// system's quiz.

#include "activitysettings.h"
#include "documentfiles.h"
#include "prompts.h"
#include "qtprompts.h"
#include "questionexport.h"
#include "quizform.h"
#include "versions.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace {

// The two filter strings are later compared with the filter the dialog hands back, so they must
// match the texts offered to it exactly.
const QString exportTitle = QStringLiteral("Export Questions");
const QString moodleXmlFilter = QStringLiteral("Moodle XML (*.xml)");
const QString giftFilter = QStringLiteral("GIFT (*.gift)");

// Adapts defaultHeading to the form cannotExport takes.
QString headingOf(ActivityCode code)
{
    return defaultHeading(code);
}

} // namespace

void QuizForm::exportQuestions()
{
    // A disabled action exports nothing.
    if (!m_exportQuestionsAction->isEnabled())
        return;
    const ActivitySettings settings = *m_generatedWith;
    const quint64 version = *m_version;
    if (!QuestionExport::exportable(settings.activityType)) {
        appPrompts().message(QuestionExport::cannotExport(settings.activityType, headingOf), exportTitle);
        return;
    }
    const QFileInfo saved(proposedSavePath());
    // The save path keeps its folder and complete base name and swaps only the last extension, for
    // example "work/sheet.v2.doc" becomes "work/sheet.v2.xml".
    const QString proposed = QDir(saved.path()).filePath(saved.completeBaseName() + QStringLiteral(".xml"));
    QString filter = moodleXmlFilter;
    QString path =
        appPrompts().saveFileNameOfType(exportTitle, {moodleXmlFilter, giftFilter}, proposed, &filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // A name typed without an extension takes the chosen type's.
    if (QuestionExport::formatForPath(path) == QuestionExport::Format::None)
        path += filter == giftFilter ? QStringLiteral(".gift") : QStringLiteral(".xml");

    // The version is made again for its questions, and its key checked again: a quiz marks
    // students by these answers with no teacher looking.
    const GenerationResult made = QuestionExport::makeVersion(settings, version, m_paper, appPrompts());
    // A failed generation reports its own message. A generation that worked but whose key check
    // failed reports that check's summary.
    if (!made.ok || !made.keyCheck.ok()) {
        appPrompts().message(QStringLiteral("The questions were not exported: %1")
                                 .arg(made.ok ? made.keyCheck.summary() : made.message),
                             exportTitle);
        return;
    }
    // The bank holds just one version: the one on show, with its freshly made questions.
    QuestionExport::Bank bank{QuestionExport::heading(settings), {{version, made.questions}}, false};
    QString error;
    // Once the path has an extension, the format comes from that extension, not from the filter
    // chosen.
    if (!DocumentFiles::saveBytes(QuestionExport::write(bank, QuestionExport::formatForPath(path)), path,
                                  &error)) {
        appPrompts().message(QStringLiteral("The questions could not be exported.\n\n%1").arg(error),
                             exportTitle);
        return;
    }
    QString done = QuestionExport::writtenMessage(path, QuestionExport::questionCount(bank));
    // Edits to either box since the sheet was made are not in the export, and the message says so.
    if (m_quizBox->textDocument()->isModified() || m_answerBox->textDocument()->isModified()) {
        done +=
            QStringLiteral("\n\nThey are the questions of %1 as it was made: changes made to it here are not "
                           "in them.")
                .arg(Versions::text(version));
    }
    appPrompts().message(done, exportTitle);
}
