#include "quizform.h"

// The viewer's file and printer operations: opening a saved worksheet (and checking the key
// saved beside it), saving, printing the worksheet and its key, and the QuickWord export to
// the word processor.

#include "activitysettings.h"
#include "answerkeycheck.h"
#include "documentfiles.h"
#include "exportname.h"
#include "programpaths.h"
#include "prompts.h"
#include "qtprompts.h"
#include "viewerservices.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

namespace {

const QString worksheetFilter = QStringLiteral("Worksheets (*.rtf)");
const QString openDocumentFilter = QStringLiteral("OpenDocument Text (*.odt)");
// What File > Open offers: every format the viewer saves a worksheet in and can read again.
const QString openFilter = QStringLiteral("Worksheets (*.rtf *.odt)");

// The document's margins on whatever paper the printer is set to. Where the printer cannot
// print that close to the edge it keeps its own, and the print keeps the page's margins all
// the same (see PrintedPage::fitToPage).
void keepMargins(QPrinter &printer, const QPageLayout &page)
{
    printer.setPageMargins(page.margins(), page.units());
}

// The print dialog opens on the document's own paper, upright or on its side as the document
// is laid out; the teacher may still choose another.
void presetPage(QPrinter &printer, const QPageLayout &page)
{
    printer.setPageSize(page.pageSize());
    printer.setPageOrientation(page.orientation());
    keepMargins(printer, page);
}

// Where files the teacher has not placed yet are proposed: the documents folder, or home.
QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString answerKeyTitle(const QString &worksheetTitle)
{
    return worksheetTitle + QStringLiteral(" (Answer Key)");
}

} // namespace

bool QuizForm::openWorksheet(const QString &path)
{
    QString error;
    int picturesLost = 0;
    if (!DocumentFiles::load(*m_quizBox, path, &error, &picturesLost)) {
        // The reason carries the numbers (sizes, limits) a teacher needs to act on.
        appPrompts().message(QStringLiteral("The file \"%1\" could not be opened as a worksheet.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    if (m_answerKeyShown)
        showWorksheet();
    // The answer key in memory (if any) belongs to another worksheet, and nothing says how
    // the file was made.
    setAnswerKeyAvailable(false);
    forgetVersion();
    m_quizBox->textDocument()->clearUndoRedoStacks();
    m_quizBox->textDocument()->setModified(false);
    putWorksheetCaret(1);
    refreshFromSelection();
    showBlackInColourList();
    m_caption = QStringLiteral("Loaded Worksheet");
    updateCaption();
    m_filePath = path;
    // Shown on the page the file names (the reader gives the worksheet its page).
    layoutDocuments();
    if (picturesLost > 0) {
        appPrompts().message(
            picturesLost == 1
                ? QStringLiteral("1 picture in this worksheet could not be shown and was left out.")
                : QStringLiteral("%1 pictures in this worksheet could not be shown and were left out.")
                      .arg(picturesLost));
    }
    checkKeyBeside(path);
    return true;
}

void QuizForm::checkKeyBeside(const QString &worksheetPath)
{
    const QString keyPath = DocumentFiles::answerKeyFileName(worksheetPath);
    // A worksheet saved on its own says nothing about a key.
    if (!QFileInfo::exists(keyPath))
        return;
    WorksheetDocument key;
    QString error;
    AnswerKeyReport report;
    if (DocumentFiles::load(key, keyPath, &error))
        report = AnswerKeyCheck::checkSaved(*m_quizBox, key);
    else
        report.notChecked = QStringLiteral("\"%1\" could not be read").arg(QFileInfo(keyPath).fileName());
    showKeyCheck(report);
    // The reader's reason names sizes and limits; it is there for whoever asks.
    m_keyCheckLabel->setToolTip(error);
}

void QuizForm::openFile()
{
    showWorksheet();
    if (!mayDiscardEdits())
        return;
    const QString path = appPrompts().openFileName(QStringLiteral("Open a Saved Worksheet"), openFilter);
    if (path.isEmpty())
        return;
    openWorksheet(path);
}

bool QuizForm::saveFile()
{
    QString path;
    // The file's extension decides what is written: a worksheet last saved as .odt is offered as
    // .odt again, and saved as such, never as RTF under that name.
    QString filter = DocumentFiles::formatForPath(proposedSavePath()) == DocumentFiles::Format::Odt
                         ? openDocumentFilter
                         : worksheetFilter;
    for (;;) {
        path = appPrompts().saveFileNameOfType(QStringLiteral("Save Worksheet"),
                                               {worksheetFilter, openDocumentFilter}, proposedSavePath(),
                                               &filter);
        if (path.isEmpty())
            return false;
        if (DocumentFiles::formatForPath(path) != DocumentFiles::Format::Unknown)
            break;
        // "Unit 3" is saved as "Unit 3.rtf" (and its key as "Unit 3(Answer Key).rtf"), or .odt
        // with that type chosen, not as a file without a type whose key name would lose the
        // "it 3". The dialog only asked about replacing "Unit 3", so replacing "Unit 3.rtf" is
        // asked here; No goes back to the dialog, as the dialog's own question does.
        path += filter == openDocumentFilter ? QStringLiteral(".odt") : QStringLiteral(".rtf");
        if (!QFileInfo::exists(path) ||
            appPrompts().askYesNo(QStringLiteral("\"%1\" already exists.\nDo you want to replace it?")
                                      .arg(QFileInfo(path).fileName()),
                                  QStringLiteral("Save Worksheet")))
            break;
    }
    QString error;
    // The worksheet and its key are saved as one: a new sheet never stands beside an old key.
    const bool saved = answerKeyAvailable()
                           ? DocumentFiles::savePair(*m_quizBox, path, *m_answerBox,
                                                     DocumentFiles::answerKeyFileName(path), &error)
                           : DocumentFiles::save(*m_quizBox, path, &error);
    if (!saved) {
        appPrompts().message(QStringLiteral("The worksheet could not be saved.\n\n%1").arg(error));
        return false;
    }
    m_quizBox->textDocument()->setModified(false);
    if (answerKeyAvailable())
        m_answerBox->textDocument()->setModified(false);
    m_filePath = path;
    return true;
}

QString QuizForm::worksheetTitle() const
{
    QString title;
    if (m_generatedWith)
        title = m_generatedWith->heading;
    else if (!m_filePath.isEmpty())
        title = QFileInfo(m_filePath).completeBaseName();
    else
        title = ActivitySettings::instance().heading;
    title = title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Worksheet");
    // An accommodated copy is saved, printed and exported under a name of its own.
    return m_generatedWith ? m_generatedWith->accommodations.appliedToName(title) : title;
}

QString QuizForm::proposedSavePath() const
{
    // The file the worksheet came from or went to, so that saving again replaces it (the
    // dialog asks first); a new worksheet is proposed under its heading.
    if (!m_filePath.isEmpty())
        return m_filePath;
    return QDir(documentsFolder()).filePath(ExportName::fileNameFor(worksheetTitle()));
}

bool QuizForm::printDocument(QTextEdit *source, const WorksheetDocument &document, QPrinter &printer,
                             bool selectionOnly)
{
    std::unique_ptr<QTextDocument> copy(source->document()->clone());
    if (selectionOnly) {
        const QTextCursor selection = source->textCursor();
        QTextCursor cut(copy.get());
        cut.setPosition(selection.selectionEnd());
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    // Laid out as pages of the paper the printer is set to, with the document's margins: the
    // dialog may have changed the paper, and with it the printer's margins.
    keepMargins(printer, document.pageLayout());
    PrintedPage::fitToPage(*copy, printer.pageLayout());
    if (!PrintedPage::print(*copy, printer))
        return false;
    return printer.printerState() != QPrinter::Error;
}

void QuizForm::print()
{
    printWorksheet(worksheetTitle(), answerKeyAvailable());
}

void QuizForm::printWorksheet(const QString &title, bool offerAnswerKey)
{
    showWorksheet();
    QPrinter printer(QPrinter::HighResolution);
    // The job's title in the print queue, and the PDF's.
    printer.setDocName(title);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No default printer: offer a PDF file named after the worksheet in the documents
        // folder rather than "print.pdf" somewhere.
        QString name = ExportName::fileNameFor(title);
        name.chop(4);
        printer.setOutputFileName(QDir(documentsFolder()).filePath(name + QStringLiteral(".pdf")));
    }
    presetPage(printer, m_quizBox->pageLayout());

    bool selectionOnly = false;
    const bool hasSelection = m_quizEditor->textCursor().hasSelection();
    if (!viewerServices().choosePrinter(printer, hasSelection, &selectionOnly, this))
        return;
    if (!selectionOnly) {
        QTextCursor cursor = m_quizEditor->textCursor();
        cursor.clearSelection();
        m_quizEditor->setTextCursor(cursor);
    }
    bool printed = printDocument(m_quizEditor, *m_quizBox, printer, selectionOnly);
    const QString sheetFile = viewerServices().printedFile(printer);
    QStringList printedFiles;
    if (!sheetFile.isEmpty())
        printedFiles << sheetFile;

    if (printed && offerAnswerKey &&
        appPrompts().askYesNo(QStringLiteral("Also Print Answer Key?"),
                              QStringLiteral("Print Answer Key?"))) {
        showAnswerKey();
        printer.setDocName(answerKeyTitle(title));
        presetPage(printer, m_answerBox->pageLayout());
        if (sheetFile.isEmpty()) {
            // On paper: the key's own dialog, on the sheet's printer and the key's page.
            if (!viewerServices().choosePrinter(printer, false, nullptr, this)) {
                showWorksheet();
                return;
            }
        } else {
            // Into a file: the key goes beside it, "NAME(Answer Key).pdf". No second dialog: the
            // printer list of a fresh dialog starts on the default printer, and one press of
            // Print would send the key there instead.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(DocumentFiles::answerKeyFileName(sheetFile));
        }
        QTextCursor cursor = m_answerEditor->textCursor();
        cursor.clearSelection();
        m_answerEditor->setTextCursor(cursor);
        printed = printDocument(m_answerEditor, *m_answerBox, printer, false);
        if (const QString file = viewerServices().printedFile(printer); !file.isEmpty())
            printedFiles << file;
        showWorksheet();
    }
    if (!printed) {
        appPrompts().message(
            QStringLiteral("The activity could not be printed: the printer reported an error."));
        return;
    }
    // Printed into PDF files (no printer, or the teacher chose a file): say where they are.
    if (!printedFiles.isEmpty()) {
        QStringList lines;
        for (const QString &file : printedFiles)
            lines << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(file));
        appPrompts().message(
            QStringLiteral("This activity has been saved to %1.").arg(lines.join(QStringLiteral(" and "))),
            QStringLiteral("Activity Printed"));
        return;
    }
    appPrompts().message(QStringLiteral("This activity has been sent to your printer."),
                         QStringLiteral("Activity Printed"));
}

void QuizForm::quickWord()
{
    // The settings the worksheet on show was made with, never those of a worksheet the wizard
    // may have been given since. A worksheet opened from a file has none of its own and goes by
    // the settings record, the last worksheet made.
    const ActivitySettings &settings = m_generatedWith ? *m_generatedWith : ActivitySettings::instance();
    if (settings.skills.distributive && settings.maxValue - settings.minValue > 25) {
        appPrompts().message(
            QStringLiteral("Because of the length of the equations in this worksheet, you may need to make "
                           "the left and right "
                           "margins smaller once the sheet has been exported to your Word Processor."));
    }
    // An earlier export may have been edited in the word processor since: it is kept, and
    // this one gets a name of its own.
    const QString name =
        m_generatedWith && settings.accommodations.any() ? worksheetTitle() : settings.heading;
    const QString path = ExportName::freePathFor(name, ProgramPaths::worksheetsDir());
    QString error;
    if (!DocumentFiles::save(*m_quizBox, path, &error)) {
        appPrompts().message(QStringLiteral("The worksheet could not be exported.\n\n%1").arg(error));
        return;
    }
    if (!viewerServices().openInDefaultApplication(path))
        appPrompts().message(QStringLiteral("No default Word Processor found on this machine.\n\n"
                                            "The worksheet has been saved as \"%1\".")
                                 .arg(QDir::toNativeSeparators(path)));
}
