// The viewer's file operations: open, save, print, the QuickWord export and its file name.

#include "activities.h"
#include "activitysettings.h"
#include "exportname.h"
#include "generation.h"
#include "printedpage.h"
#include "programpaths.h"
#include "quizform.h"
#include "randomsource.h"
#include "viewertestsupport.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <algorithm>

namespace {

// Finds an action by object name and stops the whole run with qFatal if it is missing, rather than
// handing a null pointer to the trigger() that follows.
QAction *action(QuizForm &form, const char *name)
{
    auto *found = form.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Fills both boxes as generation would. The worksheet gets its own font, size and bold, so
// save/load round trips can check the attributes at position 0, and each box gets a distinct
// marker line that the PDF text checks search for. select(0, 0) leaves an empty selection at the
// start of each box.
void fillGenerated(QuizForm &form)
{
    form.quizBox().setFontName(QStringLiteral("Courier New"));
    form.quizBox().setFontSize(10);
    form.quizBox().setBold(true);
    form.quizBox().appendText(QStringLiteral("WORKSHEET LINE\n1) x + 2 = 5"));
    form.answerBox().setFontName(QStringLiteral("Times New Roman"));
    form.answerBox().appendText(QStringLiteral("ANSWER KEY LINE\n1)   3"));
    form.quizBox().select(0, 0);
    form.answerBox().select(0, 0);
}

// Returns the PDF's text as laid out by pdftotext (written to standard output by "-"), or an empty
// string when the tool is not installed; callers skip their text checks on an empty result. The
// wait is capped at 30 seconds.
QString pdfText(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page's MediaBox, in points.
QSizeF pdfPageSize(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads the whole PDF and parses the first "/MediaBox [x1 y1 x2 y2]" text it finds.
    const QByteArray bytes = file.readAll();
    const int at = bytes.indexOf("/MediaBox");
    const int open = bytes.indexOf('[', at);
    const int close = bytes.indexOf(']', open);
    // simplified() collapses the whitespace inside the brackets, so "[0 0 595 842]" splits into
    // exactly four numbers.
    const QList<QByteArray> numbers = bytes.mid(open + 1, close - open - 1).simplified().split(' ');
    if (numbers.size() != 4)
        return {};
    // The size is (x2 - x1, y2 - y1); for example, [0 0 595 842] gives 595x842 points, an upright
    // A4 page. Anything other than four numbers gives an empty size.
    return QSizeF(numbers[2].toDouble() - numbers[0].toDouble(),
                  numbers[3].toDouble() - numbers[1].toDouble());
}

// Wider than tall.
bool pdfIsLandscape(const QString &pdf)
{
    const QSizeF size = pdfPageSize(pdf);
    // An empty size compares 0 > 0, so a PDF that cannot be read counts as not landscape.
    return size.width() > size.height();
}

// Whether the PDF's first page is the paper, turned as given (sizes within a point).
bool pdfPageIs(const QString &pdf, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // The expected size comes from QPageSize in points and is swapped for landscape, so A4
    // landscape expects about 842x595; each side may be off by one point.
    QSizeF expected = QPageSize(paper).size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape)
        expected.transpose();
    const QSizeF size = pdfPageSize(pdf);
    return qAbs(size.width() - expected.width()) <= 1 && qAbs(size.height() - expected.height()) <= 1;
}

// Copies the global ActivitySettings on construction and assigns the copy back on destruction, so
// a test that changes the heading, skills or range leaves the shared record as it found it for the
// next test.
struct SettingsGuard
{
    ActivitySettings saved = ActivitySettings::instance();
    ~SettingsGuard() { ActivitySettings::instance() = saved; }
};

// A practice sheet made in the viewer as the wizard makes it, the key check shown.
void generatePracticeSheet(QuizForm &form, quint64 version)
{
    registerAllActivities();
    ActivitySettings settings;
    settings.activityType = ActivityType::PracticeSheet;
    settings.heading = QStringLiteral("Unit 3");
    settings.skills.addSubtract = settings.skills.multiplyDivide = true;
    settings.minValue = 2;
    settings.maxValue = 25;
    settings.problemCount = 20;
    DefaultRandomSource random;
    // The version is also the seed, so the same version always produces the same problems;
    // openingChecksTheKeySavedBeside relies on version 3 containing an answer of -12.
    random.setSeed(version);
    // The order matters: beginGeneration comes before the run writes into both boxes, and
    // generationFinished comes after it, before the key is made available and the key check is
    // shown.
    form.beginGeneration();
    GenerationContext context{settings, random, form.quizBox(), form.answerBox(), appPrompts()};
    context.version = version;
    const GenerationResult result = Generation::run(context);
    QVERIFY2(result.ok, qPrintable(result.message));
    form.generationFinished();
    form.setAnswerKeyAvailable(true);
    form.showKeyCheck(result.keyCheck);
}

// Returns an empty array when the file cannot be opened, so later comparisons fail instead of
// reading from an invalid file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns true only if the file opened and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The label that shows the answer-key check; it is found by object name.
QLabel *keyCheckLabel(QuizForm &form)
{
    return form.findChild<QLabel *>(QStringLiteral("keyCheckLabel"));
}

} // namespace

// The slots fall into four groups: export file names, opening and saving, printing, and the
// QuickWord export. Paths queued in prompts.fileAnswers answer the file dialogs in order and an
// empty queue cancels a dialog; booleans in prompts.answers answer yes/no questions;
// scope.services records printed files, dialog settings and opened files.
class ViewerFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportFileName_data();
    void exportFileName();
    void exportPathStaysInWorksheetsFolder_data();
    void exportPathStaysInWorksheetsFolder();

    void openBadFileLeavesWindowAsItWas_data();
    void openBadFileLeavesWindowAsItWas();
    void cancelledDialogsDoNothing();
    void saveWritesWorksheetAndAnswerKey_data();
    void saveWritesWorksheetAndAnswerKey();
    void saveAfterOpeningWritesOnlyWorksheet();
    void savesOpenDocumentText_data();
    void savesOpenDocumentText();
    void openWorksheetFromMainMenu();
    void saveFailureIsReported();
    void saveProposesTheWorksheetsFile();
    void typedNameAsksBeforeReplacingItsRtf();
    void answerKeyFailureKeepsTheOldWorksheet();
    void lostPicturesAreToldOnceAfterOpening();
    void openingChecksTheKeySavedBeside_data();
    void openingChecksTheKeySavedBeside();
    void opensOpenDocumentAndChecksTheKeyBeside();

    void printWorksheetThenAnswerKeyInLandscape();
    void printWhileAnswerKeyShownStartsWithWorksheet();
    void printSelectionOnly();
    void printCancelledKeepsWorksheetView();
    void printAfterOpeningDoesNotAskForKey();
    void printToFileSaysWhere();
    void printsEachDocumentOnItsPageUnderItsTitle();
    void printDialogOffersNoPageRanges();

    void quickWordExportsAndOpens();
    void quickWordMarginNote_data();
    void quickWordMarginNote();
    void quickWordWithoutWordProcessor();
    void quickWordGoesByTheWorksheetOnShow();
};

// The rows define the naming rules: path separators and characters refused on Windows become "_";
// names left with nothing usable fall back to "Worksheet.rtf"; leading dots are dropped and
// trailing dots and spaces trimmed; line breaks, tabs and NUL become spaces; a device name gets a
// "_" prefix only when it makes up the whole base name; and ".rtf" is always appended.
void ViewerFilesTest::exportFileName_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("plain") << "Equations Practice"
                           << "Equations Practice.rtf";
    QTest::newRow("empty") << ""
                           << "Worksheet.rtf";
    QTest::newRow("only spaces") << "   "
                                 << "Worksheet.rtf";
    QTest::newRow("only dots") << "..."
                               << "Worksheet.rtf";
    QTest::newRow("slash") << "Unit 3/4 Review"
                           << "Unit 3_4 Review.rtf";
    QTest::newRow("backslash") << "Unit 3\\4"
                               << "Unit 3_4.rtf";
    // Traced: "../../etc/passwd" becomes ".._.._etc_passwd" once the slashes are replaced, and
    // dropping the leading dots leaves "_.._etc_passwd".
    QTest::newRow("parent folders") << "../../etc/passwd"
                                    << "_.._etc_passwd.rtf";
    QTest::newRow("dot dot alone") << ".."
                                   << "Worksheet.rtf";
    QTest::newRow("absolute path") << "/tmp/x"
                                   << "_tmp_x.rtf";
    QTest::newRow("windows refused") << "a:b*c?d\"e<f>g|h"
                                     << "a_b_c_d_e_f_g_h.rtf";
    QTest::newRow("colon in title") << "Unit 3: Equations"
                                    << "Unit 3_ Equations.rtf";
    QTest::newRow("hidden file") << ".profile"
                                 << "profile.rtf";
    QTest::newRow("trailing dot and space") << "Quiz 1. "
                                            << "Quiz 1.rtf";
    // The newline and tab become spaces and the trailing "\r\n" is trimmed away, giving "Line one
    // Line two".
    QTest::newRow("line breaks and tabs") << "Line one\nLine\ttwo\r\n"
                                          << "Line one Line two.rtf";
    // The NUL between "a" and "b" becomes a space: "a b.rtf".
    QTest::newRow("nul character") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "a b.rtf";
    QTest::newRow("accents kept") << "Révision d'algèbre"
                                  << "Révision d'algèbre.rtf";
    QTest::newRow("device name") << "CON"
                                 << "_CON.rtf";
    // Only the part before the first dot is compared with device names, so "nul.txt" is prefixed,
    // while "Contest", which merely starts like "CON", is not.
    QTest::newRow("device name with extension") << "nul.txt"
                                                << "_nul.txt.rtf";
    QTest::newRow("device-like word") << "Contest"
                                      << "Contest.rtf";
    QTest::newRow("already rtf") << "quiz.rtf"
                                 << "quiz.rtf.rtf";
}

void ViewerFilesTest::exportFileName()
{
    QFETCH(QString, heading);
    QFETCH(QString, fileName);
    QCOMPARE(ExportName::fileNameFor(heading), fileName);
}

// Headings that could escape the folder or exceed name limits. 300 CJK characters take 900 bytes
// in UTF-8, well over 255. The emoji is two UTF-16 units after 199 "a"s, so a cut that fell
// between those units would leave half a pair.
void ViewerFilesTest::exportPathStaysInWorksheetsFolder_data()
{
    QTest::addColumn<QString>("heading");
    QTest::newRow("parent folders") << "../../../x";
    QTest::newRow("separators only") << "///";
    QTest::newRow("very long") << QString(5000, QLatin1Char('x'));
    QTest::newRow("very long non-latin") << QString(300, QChar(0x4E2D)) + QStringLiteral("😀😀😀");
    QTest::newRow("emoji cut") << QString(199, QLatin1Char('a')) + QStringLiteral("😀");
}

void ViewerFilesTest::exportPathStaysInWorksheetsFolder()
{
    QFETCH(QString, heading);
    QTemporaryDir folder;
    const QString path = ExportName::pathFor(heading, folder.path());
    const QFileInfo info(path);
    // The file's parent must be the given folder itself, so no heading can place the file
    // elsewhere.
    QCOMPARE(info.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY(info.fileName().endsWith(QLatin1String(".rtf")));
    // The name must fit in 255 bytes of UTF-8, and it must not contain U+FFFD, which is what half
    // of a split surrogate pair would turn into.
    QVERIFY(info.fileName().toUtf8().size() <= 255);
    QVERIFY(!info.fileName().contains(QChar(0xFFFD)));
    // The name is one the file system accepts.
    QFile file(path);
    // Actually creating the file proves the name is accepted; the temporary folder is removed at
    // the end of the test.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
}

// An empty name means the path is never created. The other rows each write content that cannot be
// opened as a worksheet: nothing, plain text, a PNG header, 4096 0xff bytes, or a zip header cut
// short under .odt.
void ViewerFilesTest::openBadFileLeavesWindowAsItWas_data()
{
    QTest::addColumn<QByteArray>("content"); // empty name = no file at all
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QByteArray() << QString();
    QTest::newRow("empty file") << QByteArray() << "empty.rtf";
    QTest::newRow("plain text") << QByteArray("just some words\n") << "words.rtf";
    QTest::newRow("picture named rtf") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "picture.rtf";
    QTest::newRow("binary garbage") << QByteArray(4096, '\xff') << "garbage.rtf";
    QTest::newRow("damaged odt") << QByteArray("PK\x03\x04 half a package", 23) << "damaged.odt";
}

// A failed open, by File > Open or by openWorksheet, must leave the generated worksheet, its bold
// start, the window title and the answer key's availability exactly as they were, and show one
// message that names the file.
void ViewerFilesTest::openBadFileLeavesWindowAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    ViewerTestScope scope;
    QString path = scope.path(QStringLiteral("missing.rtf"));
    if (!name.isEmpty()) {
        path = scope.path(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QuizForm form;
    fillGenerated(form);
    form.show();
    form.quizBox().setColor(Qt::red); // a current attribute that must survive
    const QString sheet = form.quizBox().text();
    const QString key = form.answerBox().text();
    const QString title = form.windowTitle();

    // The queued path is the answer to the open dialog.
    scope.prompts.fileAnswers.push_back(path);
    action(form, "actionOpenFile")->trigger();
    // The first prompt is the open dialog itself with its title; the single text message that
    // follows names the file.
    QCOMPARE(scope.prompts.shown.front().kind, ScriptedPrompts::Shown::OpenFile);
    QCOMPARE(scope.prompts.shown.front().title, QStringLiteral("Open a Saved Worksheet"));
    QCOMPARE(scope.prompts.texts().size(), 1);
    QVERIFY(scope.prompts.lastText().contains(QFileInfo(path).fileName()));

    QCOMPARE(form.quizBox().text(), sheet);
    QCOMPARE(form.answerBox().text(), key);
    QVERIFY(form.quizBox().attributesAt(0).bold);
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(form.answerKeyAvailable());

    // The main menu's way in fails the same way, and says so.
    QVERIFY(!form.openWorksheet(path));
    QCOMPARE(form.quizBox().text(), sheet);
    QVERIFY(form.answerKeyAvailable());
    // The second failure adds exactly one more message.
    QCOMPARE(scope.prompts.texts().size(), 2);
}

// No file answers are queued, so both the open and the save dialogs are cancelled: exactly those
// two dialogs are recorded, no message appears, and nothing is written to the folder.
void ViewerFilesTest::cancelledDialogsDoNothing()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    action(form, "actionAnswers")->trigger();
    action(form, "actionOpenFile")->trigger(); // cancelled: no file answer
    QVERIFY(!form.answerKeyShown());           // Open returns to the worksheet first
    QVERIFY(form.answerKeyAvailable());
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(scope.prompts.shown.size(), size_t(2));
    QVERIFY(scope.prompts.texts().isEmpty());
    QVERIFY(QDir(scope.folder.path()).isEmpty());
}

// The key name inserts "(Answer Key)" before the extension and keeps the extension's case
// ("QUIZ1.RTF" gives "QUIZ1(Answer Key).RTF"). ".2" is not an RTF extension, so "week.2" becomes
// "week.2.rtf".
void ViewerFilesTest::saveWritesWorksheetAndAnswerKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<QString>("answerKey");
    QTest::newRow("with extension") << "Unit 3.rtf"
                                    << "Unit 3.rtf"
                                    << "Unit 3(Answer Key).rtf";
    QTest::newRow("without extension") << "Unit 3"
                                       << "Unit 3.rtf"
                                       << "Unit 3(Answer Key).rtf";
    QTest::newRow("upper-case extension") << "QUIZ1.RTF"
                                          << "QUIZ1.RTF"
                                          << "QUIZ1(Answer Key).RTF";
    QTest::newRow("dotted name") << "week.2"
                                 << "week.2.rtf"
                                 << "week.2(Answer Key).rtf";
}

// Saving writes exactly two files without any message; both are then reloaded to check their text
// and the worksheet's bold.
void ViewerFilesTest::saveWritesWorksheetAndAnswerKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, worksheet);
    QFETCH(QString, answerKey);
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.prompts.fileAnswers.push_back(scope.path(typed));
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(scope.prompts.shown.front().title, QStringLiteral("Save Worksheet"));
    QVERIFY2(scope.prompts.texts().isEmpty(), qPrintable(scope.prompts.texts().join('\n')));
    // Sorted by name, the key comes first because "(" sorts before ".": "Unit 3(..." precedes
    // "Unit 3.rtf".
    QCOMPARE(QDir(scope.folder.path()).entryList(QDir::Files, QDir::Name),
             QStringList({answerKey, worksheet}));

    WorksheetDocument sheet;
    QVERIFY(DocumentFiles::loadRtf(sheet, scope.path(worksheet)));
    QCOMPARE(sheet.text(), form.quizBox().text());
    QVERIFY(sheet.attributesAt(0).bold);
    WorksheetDocument key;
    QVERIFY(DocumentFiles::loadRtf(key, scope.path(answerKey)));
    QCOMPARE(key.text(), form.answerBox().text());
}

// Rows give the typed name, whether the OpenDocument type is chosen in the dialog, the resulting
// worksheet name, and whether both files turn out to be OpenDocument. A typed extension wins over
// the chosen type.
void ViewerFilesTest::savesOpenDocumentText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("chooseOdt"); // in the dialog's list of types
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<bool>("odt"); // what the files are
    QTest::newRow("no extension, OpenDocument chosen") << "Unit 3" << true << "Unit 3.odt" << true;
    QTest::newRow(".odt typed, type left at RTF") << "Unit 3.odt" << false << "Unit 3.odt" << true;
    QTest::newRow(".rtf typed, OpenDocument chosen") << "Unit 3.rtf" << true << "Unit 3.rtf" << false;
}

// Save (Ctrl+S) offers RTF and OpenDocument text; the extension decides what is written, and a
// name without one takes the chosen type's. The next Save opens on the file's own name and type,
// so it writes OpenDocument text again under an .odt name, never RTF.
void ViewerFilesTest::savesOpenDocumentText()
{
    QFETCH(QString, typed);
    QFETCH(bool, chooseOdt);
    QFETCH(QString, worksheet);
    QFETCH(bool, odt);
    const QString rtfType = QStringLiteral("Worksheets (*.rtf)");
    const QString odtType = QStringLiteral("OpenDocument Text (*.odt)");
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    // The window must be active before key presses sent to the editor can trigger the Ctrl+S
    // shortcut.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // An OpenDocument file is a zip starting with the local header signature; after the 30-byte
    // fixed header comes the first entry's name, "mimetype" (8 bytes), followed by its stored
    // contents (39 bytes), 47 bytes in all.
    const auto isOdt = [](const QString &path) {
        const QByteArray bytes = fileBytes(path);
        return bytes.startsWith("PK\x03\x04") &&
               bytes.mid(30, 47) == QByteArray("mimetypeapplication/vnd.oasis.opendocument.text");
    };
    // Reads content.xml out of the package with "unzip -p", which writes it to standard output.
    const auto content = [](const QString &path) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    // The key's name follows from the worksheet's by the same rule the save uses.
    const QString answerKey = DocumentFiles::answerKeyFileName(worksheet);

    scope.prompts.fileAnswers.push_back(scope.path(typed));
    if (chooseOdt)
        scope.prompts.filterAnswers.push_back(odtType);
    // Saving through the keyboard shortcut on the editor exercises the shortcut itself, not just
    // the action.
    QTest::keyClick(form.quizEditor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(scope.prompts.shown.size(), size_t(1));
    // On a first save the dialog always opens with the RTF type selected, whatever the row
    // chooses.
    QCOMPARE(scope.prompts.shown.front().filter, rtfType);
    QCOMPARE(QDir(scope.folder.path()).entryList(QDir::Files, QDir::Name),
             QStringList({answerKey, worksheet}));
    QCOMPARE(isOdt(scope.path(worksheet)), odt);
    QCOMPARE(isOdt(scope.path(answerKey)), odt);
    // After saving, the form remembers the worksheet's path and its document is no longer marked
    // modified.
    QCOMPARE(form.filePath(), scope.path(worksheet));
    QVERIFY(!form.quizBox().textDocument()->isModified());
    // RTF rows end here; the content checks and the second save apply only to OpenDocument files.
    if (!odt)
        return;
    QVERIFY(content(scope.path(worksheet)).contains(QLatin1String("WORKSHEET LINE")));
    QVERIFY(content(scope.path(answerKey)).contains(QLatin1String("ANSWER KEY LINE")));

    // An edit, then Save with what the dialog proposes.
    QTest::keyClicks(form.quizEditor(), QStringLiteral("EDITED "));
    // Clearing the recorded prompts makes the next dialog the only one shown; it must propose the
    // saved path with the OpenDocument type selected, so accepting it writes OpenDocument again.
    scope.prompts.reset();
    scope.prompts.fileAnswers.push_back(scope.path(worksheet));
    QTest::keyClick(form.quizEditor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(scope.prompts.shown.size(), size_t(1));
    QCOMPARE(scope.prompts.shown.front().proposed, scope.path(worksheet));
    QCOMPARE(scope.prompts.shown.front().filter, odtType);
    QVERIFY(isOdt(scope.path(worksheet)));
    QVERIFY(content(scope.path(worksheet)).contains(QLatin1String("EDITED WORKSHEET LINE")));
    QVERIFY(!form.quizBox().textDocument()->isModified());
}

// Opening a file the form saved drops the answer key: the worksheet view returns, the key becomes
// unavailable, and a later save writes only the worksheet.
void ViewerFilesTest::saveAfterOpeningWritesOnlyWorksheet()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("first.rtf")));
    action(form, "actionSaveFile")->trigger();

    action(form, "actionAnswers")->trigger();
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("first.rtf")));
    action(form, "actionOpenFile")->trigger();
    QVERIFY(!form.answerKeyShown());
    QVERIFY(!form.answerKeyAvailable());
    // "[*]" is the placeholder Qt replaces with the modified marker, so it is removed before
    // comparing the bare title.
    QCOMPARE(form.windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Loaded Worksheet"));
    QCOMPARE(form.quizEditor()->textCursor().position(), 1);
    // The colour combo shows "Black" without any entry selected (index -1).
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("cmbFontColor"))->currentText(),
             QStringLiteral("Black"));
    QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("cmbFontColor"))->currentIndex(), -1);

    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("second.rtf")));
    action(form, "actionSaveFile")->trigger();
    QVERIFY(QFile::exists(scope.path(QStringLiteral("second.rtf"))));
    QVERIFY(!QFile::exists(scope.path(QStringLiteral("second(Answer Key).rtf"))));
    QVERIFY(scope.prompts.texts().isEmpty());
}

// openWorksheet may be called before the form is shown, as the main menu does; the opened sheet
// has no key, a loaded title, the caret at 1 and no modified mark.
void ViewerFilesTest::openWorksheetFromMainMenu()
{
    ViewerTestScope scope;
    WorksheetDocument saved;
    saved.setText(QStringLiteral("Saved sheet\nline two"));
    const QString path = scope.path(QStringLiteral("saved.rtf"));
    QVERIFY(DocumentFiles::save(saved, path));

    QuizForm form;
    QVERIFY(form.openWorksheet(path));
    form.show();
    QCOMPARE(form.quizBox().text(), saved.text());
    QVERIFY(!form.answerKeyAvailable());
    QVERIFY(!form.findChild<QAction *>(QStringLiteral("actionAnswers"))->isEnabled());
    QCOMPARE(form.windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Loaded Worksheet"));
    QCOMPARE(form.quizEditor()->textCursor().position(), 1);
    QVERIFY(!form.isWindowModified());
    QVERIFY(scope.prompts.texts().isEmpty());
}

// A path inside a folder that does not exist makes saveFile return false with one message; the
// form does not need to be shown for this.
void ViewerFilesTest::saveFailureIsReported()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("no such folder/x.rtf")));
    QVERIFY(!form.saveFile());
    QCOMPARE(scope.prompts.texts().size(), 1);
    QVERIFY(scope.prompts.lastText().startsWith(QLatin1String("The worksheet could not be saved.")));
}

// The save dialog asks before replacing the name it was given; "Unit 3" is saved as
// "Unit 3.rtf", so replacing that file is asked about here.
// The save dialog proposes the file the worksheet came from or was last saved as; a new
// worksheet is proposed under its heading in the documents folder.
void ViewerFilesTest::saveProposesTheWorksheetsFile()
{
    // The lambda returns the proposed path of the most recent save dialog among the recorded
    // prompts.
    ViewerTestScope scope;
    SettingsGuard guard;
    ActivitySettings::instance().heading = QStringLiteral("Unit 3: Equations");
    QuizForm form;
    fillGenerated(form);
    form.show();
    const auto proposed = [&] {
        QString path;
        for (const ScriptedPrompts::Shown &shown : scope.prompts.shown) {
            if (shown.kind == ScriptedPrompts::Shown::SaveFile)
                path = shown.proposed;
        }
        return path;
    };

    action(form, "actionSaveFile")->trigger(); // cancelled
    // The cancelled dialog still proposed a name: the heading "Unit 3: Equations" with its colon
    // made safe, in a folder that exists.
    QCOMPARE(QFileInfo(proposed()).fileName(), QStringLiteral("Unit 3_ Equations.rtf"));
    QVERIFY(QFileInfo(QFileInfo(proposed()).path()).isDir());

    // Typed without its extension: the name it was saved under.
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("Unit 3")));
    // The first save uses the queued "Unit 3" and writes "Unit 3.rtf"; the second finds no answer
    // and is cancelled, only to record what it proposes.
    action(form, "actionSaveFile")->trigger();
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(proposed(), scope.path(QStringLiteral("Unit 3.rtf")));

    // Opened (File > Open, as from the main menu or the command line): that file.
    WorksheetDocument other;
    other.setText(QStringLiteral("another sheet"));
    const QString otherPath = scope.path(QStringLiteral("elsewhere/Week 2.rtf"));
    QVERIFY(QDir().mkpath(scope.path(QStringLiteral("elsewhere"))));
    QVERIFY(DocumentFiles::save(other, otherPath));
    scope.prompts.fileAnswers.push_back(otherPath);
    // After opening, the proposal follows the opened file, even though it lies in another folder.
    action(form, "actionOpenFile")->trigger();
    QCOMPARE(form.quizBox().text(), other.text());
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(proposed(), otherPath);

    // A second form that opened the file through openWorksheet proposes the same path and reports
    // it as its filePath.
    QuizForm opened;
    QVERIFY(opened.openWorksheet(otherPath));
    opened.show();
    scope.prompts.reset();
    action(opened, "actionSaveFile")->trigger();
    QCOMPARE(proposed(), otherPath);
    QCOMPARE(opened.filePath(), otherPath);
}

// "Unit 3" has no extension, so the save dialog had no reason to ask about "Unit 3.rtf"; the form
// asks itself before replacing that file.
void ViewerFilesTest::typedNameAsksBeforeReplacingItsRtf()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    const QString existing = scope.path(QStringLiteral("Unit 3.rtf"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const QString question = QStringLiteral("\"Unit 3.rtf\" already exists.\nDo you want to replace it?");
    // Counts only the save dialogs among the recorded prompts.
    const auto saveDialogs = [&scope] {
        return std::count_if(scope.prompts.shown.begin(), scope.prompts.shown.end(),
                             [](const ScriptedPrompts::Shown &shown) {
                                 return shown.kind == ScriptedPrompts::Shown::SaveFile;
                             });
    };

    // No: back to the dialog (cancelled here); nothing is written.
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("Unit 3")));
    // Answering No returns to the save dialog, which has no answer left and is cancelled, so the
    // existing "kept" content stays and no key file is created.
    scope.prompts.answers.push_back(false);
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(scope.prompts.texts(), QStringList(question));
    // The second prompt, the replace question, carries the save dialog's title.
    QCOMPARE(scope.prompts.shown[1].title, QStringLiteral("Save Worksheet"));
    QCOMPARE(saveDialogs(), 2);
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    file.close();
    QVERIFY(!QFile::exists(scope.path(QStringLiteral("Unit 3(Answer Key).rtf"))));

    // No, then another name: saved under that one.
    scope.prompts.reset();
    // After No, the reopened dialog takes the second name, "Unit 4", which is new, so the pair is
    // saved under it without a second question.
    scope.prompts.fileAnswers = {scope.path(QStringLiteral("Unit 3")), scope.path(QStringLiteral("Unit 4"))};
    scope.prompts.answers.push_back(false);
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(scope.prompts.texts(), QStringList(question));
    QVERIFY(QFile::exists(scope.path(QStringLiteral("Unit 4.rtf"))));
    QVERIFY(QFile::exists(scope.path(QStringLiteral("Unit 4(Answer Key).rtf"))));

    // Yes: replaced, with its answer key.
    scope.prompts.reset();
    // Yes replaces the old "Unit 3.rtf" with the worksheet and also writes its key.
    scope.prompts.fileAnswers.push_back(scope.path(QStringLiteral("Unit 3")));
    scope.prompts.answers.push_back(true);
    action(form, "actionSaveFile")->trigger();
    QCOMPARE(scope.prompts.texts(), QStringList(question));
    WorksheetDocument saved;
    QVERIFY(DocumentFiles::loadRtf(saved, existing));
    QCOMPARE(saved.text(), form.quizBox().text());
    QVERIFY(QFile::exists(scope.path(QStringLiteral("Unit 3(Answer Key).rtf"))));

    // A name with its extension was the dialog's to ask about; a new name asks nothing.
    scope.prompts.reset();
    scope.prompts.fileAnswers = {existing, scope.path(QStringLiteral("Unit 5"))};
    // Each trigger consumes one queued name: first the full existing path, then the new "Unit 5".
    action(form, "actionSaveFile")->trigger();
    action(form, "actionSaveFile")->trigger();
    QVERIFY(scope.prompts.texts().isEmpty());
    QVERIFY(QFile::exists(scope.path(QStringLiteral("Unit 5.rtf"))));
}

// A folder named like the key file makes saving the key impossible; the save fails with a message
// naming the folder problem, and the old worksheet's bytes must still be there afterwards.
void ViewerFilesTest::answerKeyFailureKeepsTheOldWorksheet()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    const QString sheet = scope.path(QStringLiteral("Unit 8.rtf"));
    {
        QFile old(sheet);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("{\\rtf1 the old worksheet}");
    }
    QVERIFY(QDir(scope.folder.path()).mkdir(QStringLiteral("Unit 8(Answer Key).rtf")));
    scope.prompts.fileAnswers.push_back(sheet);
    QVERIFY(!form.saveFile());
    QCOMPARE(scope.prompts.texts().size(), 1);
    QVERIFY2(scope.prompts.lastText().startsWith(QLatin1String("The worksheet could not be saved.")) &&
                 scope.prompts.lastText().contains(QLatin1String("it is a folder, not a file")),
             qPrintable(scope.prompts.lastText()));
    QFile old(sheet);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("{\\rtf1 the old worksheet}"));
}

void ViewerFilesTest::lostPicturesAreToldOnceAfterOpening()
{
    ViewerTestScope scope;
    // Two pictures the viewer cannot show: a metafile and PNG data that is damaged inside.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
    }
    // One byte, six bytes past the "IDAT" tag, is XORed so that the picture data no longer
    // decodes, while the PNG's structure stays in place.
    png[png.indexOf("IDAT") + 6] = char(png[png.indexOf("IDAT") + 6] ^ 0x5A);
    const QString path = scope.path(QStringLiteral("pictures.rtf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The PNG goes in as hex after \pngblip, and a metafile \pict follows it; the viewer can
        // show neither.
        file.write("{\\rtf1 Graph 1:{\\pict\\pngblip " + png.toHex() + "}Graph 2:{\\pict\\wmetafile8 0100}}");
    }
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.prompts.fileAnswers.push_back(path);
    action(form, "actionOpenFile")->trigger();
    // Both pictures are dropped and only the surrounding text remains, and a single message counts
    // them both.
    QCOMPARE(form.quizBox().text(), QStringLiteral("Graph 1:Graph 2:"));
    QCOMPARE(
        scope.prompts.texts(),
        QStringList{QStringLiteral("2 pictures in this worksheet could not be shown and were left out.")});
}

// Each row gives an edit to the saved pair, the status text it should produce (empty means the
// label is hidden), and whether disagreement is reported in red with a message.
void ViewerFilesTest::openingChecksTheKeySavedBeside_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("status"); // empty: nothing shown
    QTest::addColumn<bool>("fault");
    QTest::newRow("key as saved") << ""
                                  << "Answer key checked: 20 of 20" << false;
    QTest::newRow("answer edited by hand") << "-12 to -13"
                                           << "Answer key checked: 19 of 20" << true;
    QTest::newRow("worksheet of an unknown layout")
        << "letter"
        << "Answer key not checked: the layout of this worksheet cannot be read" << false;
    QTest::newRow("key that cannot be read")
        << "damaged key"
        << "Answer key not checked: \"Unit 3(Answer Key).rtf\" could not be read" << false;
    QTest::newRow("no key beside") << "no key"
                                   << "" << false;
    QTest::newRow("long sheet, every answer wrong") << "wrong throughout"
                                                    << "Answer key checked: 0 of 50" << true;
}

// The teacher's pair of files, saved with File > Save, perhaps changed in another program, then
// opened with File > Open and from the main menu (or the command line).
void ViewerFilesTest::openingChecksTheKeySavedBeside()
{
    QFETCH(QString, edit);
    QFETCH(QString, status);
    QFETCH(bool, fault);
    ViewerTestScope scope;
    const QString sheetPath = scope.path(QStringLiteral("Unit 3.rtf"));
    const QString keyPath = scope.path(QStringLiteral("Unit 3(Answer Key).rtf"));
    {
        // The generating form lives in its own block so that it is gone before the viewer opens
        // the files; it saves with Ctrl+S, and the key must exist beside the worksheet.
        QuizForm made;
        generatePracticeSheet(made, 3);
        made.show();
        QVERIFY(QTest::qWaitForWindowActive(&made));
        // A freshly generated sheet of 20 problems agrees fully with its own key.
        QCOMPARE(keyCheckLabel(made)->text(), QStringLiteral("Answer key checked: 20 of 20"));
        scope.prompts.fileAnswers.push_back(sheetPath);
        QTest::keyClick(made.quizEditor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(QFileInfo::exists(keyPath), qPrintable(scope.prompts.texts().join('\n')));
    }

    // The answer to problem 2 of this version is -12; "-13" is typed over it in the key's RTF.
    static const QRegularExpression answer(QStringLiteral("(\\d+)\\) \\{ \\}\\{ \\}-12\\\\par"));
    QByteArray key = fileBytes(keyPath);
    // The key is read as Latin-1 so that each byte maps to one character and the matched text can
    // be turned back into the same bytes.
    const QRegularExpressionMatch twelve = answer.match(QString::fromLatin1(key));
    QVERIFY2(twelve.hasMatch(), key.constData());
    const QString problem = twelve.captured(1);
    if (edit == QLatin1String("-12 to -13")) {
        // Only the matched line changes, from -12 to -13; the rest of the key's RTF is kept byte
        // for byte.
        key.replace(twelve.captured(0).toLatin1(),
                    twelve.captured(0).replace(QLatin1String("-12"), QLatin1String("-13")).toLatin1());
        QVERIFY(writeBytes(keyPath, key));
    } else if (edit == QLatin1String("letter")) {
        // The worksheet is replaced by prose with a single numbered line, whose layout the check
        // cannot read, so it reports "not checked" without a fault.
        QVERIFY(
            writeBytes(sheetPath, "{\\rtf1 Dear parents,\\par 1) 2x = 4\\par The trip is on Friday.\\par}"));
    } else if (edit == QLatin1String("damaged key")) {
        // Keeping only the first half of the key's bytes makes it unreadable.
        QVERIFY(writeBytes(keyPath, key.left(key.size() / 2)));
    } else if (edit == QLatin1String("no key")) {
        // Without a key beside the worksheet, no status is shown.
        QVERIFY(QFile::remove(keyPath));
    }
    QStringList faultLines{
        QStringLiteral("Problem %1: the key gives x = -13; the equation gives x = -12.").arg(problem)};
    if (edit == QLatin1String("wrong throughout")) {
        // A damaged pair: the message names the first twenty problems, the status bar counts them all.
        QByteArray sheet = "{\\rtf1 Find the value of X in each equation below.\\par ";
        QByteArray answers = "{\\rtf1 --  ANSWER KEY  --\\par ";
        faultLines.clear();
        // Problem n reads "n) x + n = 2n", so x = n, while the key says n + 1. For n = 3, the
        // lines are "3) x + 3 = 6" and "3)   4", giving "Problem 3: the key gives x = 4; the
        // equation gives x = 3." Only the first 20 are listed, followed by "... and 30 more." (50
        // - 20).
        for (int n = 1; n <= 50; ++n) {
            sheet += QByteArray::number(n) + ") x + " + QByteArray::number(n) + " = " +
                     QByteArray::number(2 * n) + "\\par ";
            answers += QByteArray::number(n) + ")   " + QByteArray::number(n + 1) + "\\par ";
            if (n <= 20)
                faultLines << QStringLiteral("Problem %1: the key gives x = %2; the equation gives x = %1.")
                                  .arg(n)
                                  .arg(n + 1);
        }
        faultLines << QStringLiteral("... and 30 more.");
        QVERIFY(writeBytes(sheetPath, sheet + "}"));
        QVERIFY(writeBytes(keyPath, answers + "}"));
    }

    // The window shows the check of the worksheet it made before; opening replaces it.
    QuizForm viewer;
    fillGenerated(viewer);
    // An earlier report of 7 agreeing out of 7 is on show, so each opening must replace it, hiding
    // the label when the new status is empty.
    AnswerKeyReport earlier;
    earlier.applies = true;
    earlier.problems = earlier.agreeing = 7;
    viewer.showKeyCheck(earlier);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    // Both ways of opening are run on the same viewer with the same expectations; prompts are
    // reset each time so the messages are counted per opening.
    for (const bool fromMainMenu : {false, true}) {
        const QString way = fromMainMenu ? QStringLiteral("main menu") : QStringLiteral("File > Open");
        scope.prompts.reset();
        if (fromMainMenu) {
            QVERIFY(viewer.openWorksheet(sheetPath));
        } else {
            scope.prompts.fileAnswers.push_back(sheetPath);
            QTest::keyClick(viewer.quizEditor(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(scope.prompts.shown.front().kind, ScriptedPrompts::Shown::OpenFile);
        }
        QCOMPARE(viewer.filePath(), sheetPath);
        // An opened worksheet still has no answer key of its own.
        QVERIFY(!viewer.answerKeyAvailable());
        QLabel *label = keyCheckLabel(viewer);
        // The label is visible exactly when a status is expected.
        QCOMPARE(label->isVisible(), !status.isEmpty());
        QCOMPARE(label->text(), status);
        // The red bold style appears only when key and worksheet disagree.
        QCOMPARE(label->styleSheet().contains(QLatin1String("color: #c00000; font-weight: bold;")), fault);
        // A disagreement also shows one message titled "Answer Key Check", whose text ends with a
        // blank line followed by the fault lines.
        if (fault) {
            QCOMPARE(scope.prompts.texts().size(), 1);
            QCOMPARE(scope.prompts.shown.back().title, QStringLiteral("Answer Key Check"));
            QVERIFY2(scope.prompts.lastText().endsWith(QStringLiteral("\n\n") +
                                                       faultLines.join(QLatin1Char('\n'))),
                     qPrintable(way + QStringLiteral(": ") + scope.prompts.lastText()));
        } else {
            QVERIFY2(scope.prompts.texts().isEmpty(),
                     qPrintable(way + QStringLiteral(": ") + scope.prompts.texts().join('\n')));
        }
    }
}

// A pair saved as OpenDocument text opens through File > Open (which offers both types), with the
// worksheet as it was made and the key beside it checked in the status bar.
void ViewerFilesTest::opensOpenDocumentAndChecksTheKeyBeside()
{
    // Saving under an .odt name writes both files as OpenDocument, as the zip signature confirms;
    // File > Open then offers both types, loads the worksheet exactly as it was made, and checks
    // the key beside it.
    ViewerTestScope scope;
    const QString sheetPath = scope.path(QStringLiteral("Unit 3.odt"));
    QString made;
    {
        QuizForm form;
        generatePracticeSheet(form, 3);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        made = form.quizBox().text();
        scope.prompts.fileAnswers.push_back(sheetPath);
        QTest::keyClick(form.quizEditor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(QFileInfo::exists(scope.path(QStringLiteral("Unit 3(Answer Key).odt"))),
                 qPrintable(scope.prompts.texts().join('\n')));
        QVERIFY(fileBytes(sheetPath).startsWith("PK\x03\x04"));
    }

    QuizForm viewer;
    fillGenerated(viewer);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    scope.prompts.reset();
    scope.prompts.fileAnswers.push_back(sheetPath);
    QTest::keyClick(viewer.quizEditor(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(scope.prompts.shown.front().kind, ScriptedPrompts::Shown::OpenFile);
    QCOMPARE(scope.prompts.shown.front().filter, QStringLiteral("Worksheets (*.rtf *.odt)"));
    QVERIFY2(scope.prompts.texts().isEmpty(), qPrintable(scope.prompts.texts().join('\n')));
    QCOMPARE(viewer.filePath(), sheetPath);
    QCOMPARE(viewer.quizBox().text(), made);
    QVERIFY(!viewer.answerKeyAvailable());
    QLabel *label = keyCheckLabel(viewer);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Answer key checked: 20 of 20"));
}

// With Yes answered, the worksheet and then the key are printed, neither with a selection to
// offer; the two prompts are the question and the "sent" message, and the view ends on the
// worksheet.
void ViewerFilesTest::printWorksheetThenAnswerKeyInLandscape()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.prompts.answers.push_back(true);
    action(form, "actionPrint")->trigger();

    QCOMPARE(scope.services.printedFiles.size(), 2);
    QCOMPARE(scope.services.selectionOffered, QList<bool>({false, false}));
    QCOMPARE(scope.prompts.shown.size(), size_t(2));
    QCOMPARE(scope.prompts.shown[0].kind, ScriptedPrompts::Shown::Question);
    QCOMPARE(scope.prompts.shown[0].text, QStringLiteral("Also Print Answer Key?"));
    QCOMPARE(scope.prompts.shown[0].title, QStringLiteral("Print Answer Key?"));
    QCOMPARE(scope.prompts.shown[1].text, QStringLiteral("This activity has been sent to your printer."));
    QCOMPARE(scope.prompts.shown[1].title, QStringLiteral("Activity Printed"));
    QVERIFY(!form.answerKeyShown());

    for (const QString &file : scope.services.printedFiles)
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    // The worksheet's PDF must be upright and the key's PDF on its side.
    QVERIFY(!pdfIsLandscape(scope.services.printedFiles[0]));
    QVERIFY(pdfIsLandscape(scope.services.printedFiles[1]));
    const QString sheet = pdfText(scope.services.printedFiles[0]);
    // The text checks run only where pdftotext is installed.
    if (!sheet.isEmpty()) {
        QVERIFY(sheet.contains(QLatin1String("WORKSHEET LINE")));
        QVERIFY(!sheet.contains(QLatin1String("ANSWER KEY LINE")));
        QVERIFY(pdfText(scope.services.printedFiles[1]).contains(QLatin1String("ANSWER KEY LINE")));
    }

    // "No" prints the worksheet alone.
    scope.prompts.reset();
    // printedFiles is cleared so that the No answer can be seen to produce exactly one file.
    scope.services.printedFiles.clear();
    scope.prompts.answers.push_back(false);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.printedFiles.size(), 1);
    QCOMPARE(scope.prompts.lastText(), QStringLiteral("This activity has been sent to your printer."));
}

// With the key on show, printing still starts with the worksheet, and afterwards the view and the
// Answers action's text are back to the worksheet state.
void ViewerFilesTest::printWhileAnswerKeyShownStartsWithWorksheet()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    action(form, "actionAnswers")->trigger();
    scope.prompts.answers.push_back(false);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.printedFiles.size(), 1);
    const QString text = pdfText(scope.services.printedFiles[0]);
    if (!text.isEmpty())
        QVERIFY(text.contains(QLatin1String("WORKSHEET LINE")));
    QVERIFY(!form.answerKeyShown());
    QCOMPARE(form.findChild<QAction *>(QStringLiteral("actionAnswers"))->text(), QStringLiteral("Answers"));
}

// "WORKSHEET LINE" is 14 characters plus a newline, so positions 15..17 select "1)".
void ViewerFilesTest::printSelectionOnly()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    QTextCursor cursor = form.quizEditor()->textCursor();
    cursor.setPosition(15);
    cursor.setPosition(17, QTextCursor::KeepAnchor); // "1)"
    form.quizEditor()->setTextCursor(cursor);
    // The services choose "Selection" in the print dialog; No is answered to the key question.
    scope.services.chooseSelection = true;
    scope.prompts.answers.push_back(false);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.selectionOffered.first(), true);
    QCOMPARE(scope.services.printedFiles.size(), 1);
    // Printing the selection leaves that selection in place.
    QCOMPARE(form.quizEditor()->textCursor().selectedText(), QStringLiteral("1)"));
    const QString text = pdfText(scope.services.printedFiles[0]);
    // Without pdftotext the rest of the test is skipped, including the second print.
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.contains(QLatin1String("1)")));
    QVERIFY(!text.contains(QLatin1String("WORKSHEET")));

    // Printing everything drops the selection but keeps the caret.
    scope.services.chooseSelection = false;
    scope.prompts.answers.push_back(false);
    action(form, "actionPrint")->trigger();
    QVERIFY(!form.quizEditor()->textCursor().hasSelection());
    QCOMPARE(form.quizEditor()->textCursor().position(), 17);
    QVERIFY(pdfText(scope.services.printedFiles[1]).contains(QLatin1String("WORKSHEET LINE")));
}

// Each entry of acceptDialogs answers one print dialog in order. Cancelling the worksheet's dialog
// prints nothing and asks nothing.
void ViewerFilesTest::printCancelledKeepsWorksheetView()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.services.acceptDialogs = {false};
    action(form, "actionPrint")->trigger();
    QVERIFY(scope.services.printedFiles.isEmpty());
    QVERIFY(scope.prompts.shown.empty());

    // Cancelling the answer key's dialog ends there, back on the worksheet, without the
    // "sent to your printer" message.
    scope.services.acceptDialogs = {true, false};
    scope.prompts.answers.push_back(true);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.printedFiles.size(), 1);
    QCOMPARE(scope.prompts.texts(), QStringList({QStringLiteral("Also Print Answer Key?")}));
    QVERIFY(!form.answerKeyShown());
    QVERIFY(form.quizEditor()->isVisible());
}

// Disabling the Answers action stands for an opened worksheet; printing then asks no key question
// and shows only the "sent" message.
void ViewerFilesTest::printAfterOpeningDoesNotAskForKey()
{
    ViewerTestScope scope;
    QuizForm form;
    fillGenerated(form);
    form.show();
    // As after opening a saved worksheet: no answer key belongs to it.
    form.findChild<QAction *>(QStringLiteral("actionAnswers"))->setEnabled(false);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.printedFiles.size(), 1);
    QCOMPARE(scope.prompts.texts(),
             QStringList({QStringLiteral("This activity has been sent to your printer.")}));
}

// Printed into a file (no printer, or the teacher chose "Print to File"): the answer key goes
// into a file beside it, without a second dialog, and the message says where both are.
void ViewerFilesTest::printToFileSaysWhere()
{
    ViewerTestScope scope;
    // The services report output to a file; only the worksheet goes through them, and the key's
    // PDF is written beside it as "print1(Answer Key).pdf".
    scope.services.printsToFile = true;
    QuizForm form;
    fillGenerated(form);
    form.show();
    scope.prompts.answers.push_back(true);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.printedFiles.size(), 1);
    const QString sheet = scope.services.printedFiles[0];
    const QString key = scope.path(QStringLiteral("print1(Answer Key).pdf"));
    QCOMPARE(DocumentFiles::answerKeyFileName(sheet), key);
    QVERIFY(QFileInfo(sheet).size() > 0);
    QVERIFY(QFileInfo(key).size() > 0);
    QVERIFY(!pdfIsLandscape(sheet));
    QVERIFY(pdfIsLandscape(key));
    const QString text = pdfText(key);
    if (!text.isEmpty())
        QVERIFY(text.contains(QLatin1String("ANSWER KEY LINE")));
    // The message names both files with native separators.
    const QString expected = QStringLiteral("This activity has been saved to \"%1\" and \"%2\".")
                                 .arg(QDir::toNativeSeparators(sheet), QDir::toNativeSeparators(key));
    QCOMPARE(scope.prompts.lastText(), expected);
    QCOMPARE(scope.prompts.shown.back().title, QStringLiteral("Activity Printed"));
    QVERIFY(!form.answerKeyShown());

    // Only the prompts are reset, so the new worksheet file is the second entry in printedFiles,
    // and the message names just that one.
    scope.prompts.reset();
    scope.prompts.answers.push_back(false);
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.prompts.lastText(), QStringLiteral("This activity has been saved to \"%1\".")
                                           .arg(QDir::toNativeSeparators(scope.services.printedFiles[1])));
}

// Each print dialog opens on its document's own page (the worksheet upright, its key on its
// side, on the paper they were made for), and each job carries the worksheet's heading.
void ViewerFilesTest::printsEachDocumentOnItsPageUnderItsTitle()
{
    // presetPages records the layout each print dialog was opened with: A4 upright with 0.75-inch
    // margins for the worksheet, A4 on its side for the key. jobTitles records the heading, plus "
    // (Answer Key)" for the key.
    ViewerTestScope scope;
    SettingsGuard guard;
    ActivitySettings::instance().heading = QStringLiteral("Unit 3 Review");
    QuizForm form;
    fillGenerated(form);
    form.quizBox().setPageLayout(PrintedPage::worksheetPage(PrintedPage::Paper::A4));
    form.answerBox().setPageLayout(PrintedPage::answerKeyPage(PrintedPage::Paper::A4));
    form.show();
    scope.prompts.answers.push_back(true);
    action(form, "actionPrint")->trigger();

    QCOMPARE(scope.services.presetPages.size(), 2);
    const QPageLayout sheetPage = scope.services.presetPages[0];
    const QPageLayout keyPage = scope.services.presetPages[1];
    QCOMPARE(sheetPage.pageSize().id(), QPageSize::A4);
    QCOMPARE(sheetPage.orientation(), QPageLayout::Portrait);
    QCOMPARE(keyPage.pageSize().id(), QPageSize::A4);
    QCOMPARE(keyPage.orientation(), QPageLayout::Landscape);
    QCOMPARE(sheetPage.margins(QPageLayout::Inch), QMarginsF(0.75, 0.75, 0.75, 0.75));
    QCOMPARE(scope.services.jobTitles,
             (QStringList{QStringLiteral("Unit 3 Review"), QStringLiteral("Unit 3 Review (Answer Key)")}));
    // The PDFs themselves must match those pages within a point.
    QVERIFY(pdfPageIs(scope.services.printedFiles[0], QPageSize::A4, QPageLayout::Portrait));
    QVERIFY(pdfPageIs(scope.services.printedFiles[1], QPageSize::A4, QPageLayout::Landscape));

    // A worksheet opened from a file goes by the file's name.
    const QString path = scope.path(QStringLiteral("Fractions Test.rtf"));
    QVERIFY(DocumentFiles::save(form.quizBox(), path));
    QVERIFY(form.openWorksheet(path));
    scope.services.jobTitles.clear();
    action(form, "actionPrint")->trigger();
    QCOMPARE(scope.services.jobTitles, QStringList{QStringLiteral("Fractions Test")});
}

// The real print dialog, answered by a timer: "Print all" and "Selection", no page ranges.
void ViewerFilesTest::printDialogOffersNoPageRanges()
{
    // A real printer writing to a PDF and a real print dialog are used here; every 100 ms a timer
    // looks for a visible QPrintDialog, records the enabled radio buttons without their "&"
    // mnemonic marks, and rejects the dialog.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    QStringList enabledChoices;
    bool seen = false;
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPrintDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            seen = true;
            for (QRadioButton *choice : dialog->findChildren<QRadioButton *>()) {
                if (choice->isEnabled())
                    enabledChoices << choice->text().remove(QLatin1Char('&'));
            }
            dialog->reject();
        }
    });
    answer.start();
    bool selectionOnly = true;
    // Rejected by the timer, choosePrinter returns false; seen proves the dialog really appeared.
    QVERIFY(!ViewerServices().choosePrinter(printer, true, &selectionOnly, nullptr));
    answer.stop();
    QVERIFY(seen);
    // filter() matches substrings, so each label only needs to contain the expected words, and no
    // enabled label may contain "Pages".
    QVERIFY2(!enabledChoices.filter(QStringLiteral("Print all")).isEmpty(),
             qPrintable(enabledChoices.join(',')));
    QVERIFY2(!enabledChoices.filter(QStringLiteral("Selection")).isEmpty(),
             qPrintable(enabledChoices.join(',')));
    QVERIFY2(enabledChoices.filter(QStringLiteral("Pages")).isEmpty(), qPrintable(enabledChoices.join(',')));
}

// The export goes into a worksheets folder inside the scope, named after the cleaned heading, and
// is opened through the services. Skills are cleared so that no margin note appears.
void ViewerFilesTest::quickWordExportsAndOpens()
{
    ViewerTestScope scope;
    SettingsGuard guard;
    ProgramPaths::setWorksheetsDir(scope.path(QStringLiteral("worksheets")));
    ActivitySettings::instance().heading = QStringLiteral("Unit 3: Equations");
    ActivitySettings::instance().skills = {};
    QuizForm form;
    fillGenerated(form);
    form.show();
    action(form, "actionAnswers")->trigger(); // the worksheet is exported whichever is shown
    action(form, "actionQuickWord")->trigger();
    // The folder override is removed right after the trigger, before any check, so a failing check
    // cannot leave it set for later tests.
    ProgramPaths::setWorksheetsDir(QString());

    const QString expected = scope.path(QStringLiteral("worksheets/Unit 3_ Equations.rtf"));
    QCOMPARE(scope.services.opened, QStringList({expected}));
    QVERIFY(scope.prompts.texts().isEmpty());
    WorksheetDocument exported;
    QVERIFY(DocumentFiles::loadRtf(exported, expected));
    QCOMPARE(exported.text(), form.quizBox().text());

    // The first export may have been edited in the word processor since: later exports keep
    // it and take names of their own.
    const QString first = exported.text();
    form.quizBox().setText(QStringLiteral("changed"));
    ProgramPaths::setWorksheetsDir(scope.path(QStringLiteral("worksheets")));
    action(form, "actionQuickWord")->trigger();
    action(form, "actionQuickWord")->trigger();
    ProgramPaths::setWorksheetsDir(QString());
    // The first file is left as it was, and each later export takes the next free number in
    // parentheses, " (2)" and then " (3)".
    const QString second = scope.path(QStringLiteral("worksheets/Unit 3_ Equations (2).rtf"));
    const QString third = scope.path(QStringLiteral("worksheets/Unit 3_ Equations (3).rtf"));
    QCOMPARE(scope.services.opened, QStringList({expected, second, third}));
    QVERIFY(DocumentFiles::loadRtf(exported, expected));
    QCOMPARE(exported.text(), first);
    QVERIFY(DocumentFiles::loadRtf(exported, second));
    QCOMPARE(exported.text(), QStringLiteral("changed"));
    QVERIFY(QFile::exists(third));
}

// With the distributive skill, a range of 26 (13 - (-13)) brings the margin note and a range of 25
// (25 - 0) does not; without that skill even a range of 100 brings none.
void ViewerFilesTest::quickWordMarginNote_data()
{
    QTest::addColumn<bool>("distributive");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<bool>("note");
    QTest::newRow("distributive, range 26") << true << -13.0 << 13.0 << true;
    QTest::newRow("distributive, range 25") << true << 0.0 << 25.0 << false;
    QTest::newRow("no distributive, wide range") << false << -50.0 << 50.0 << false;
}

void ViewerFilesTest::quickWordMarginNote()
{
    QFETCH(bool, distributive);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(bool, note);
    ViewerTestScope scope;
    SettingsGuard guard;
    ProgramPaths::setWorksheetsDir(scope.folder.path());
    ActivitySettings &settings = ActivitySettings::instance();
    settings.heading = QStringLiteral("Note");
    settings.skills = {};
    settings.skills.addSubtract = true;
    settings.skills.distributive = distributive;
    settings.minValue = minValue;
    settings.maxValue = maxValue;
    QuizForm form;
    fillGenerated(form);
    action(form, "actionQuickWord")->trigger();
    ProgramPaths::setWorksheetsDir(QString());
    // The note is one message starting with "Because of the length of the equations", and the
    // export is opened either way; the form need not be shown.
    QCOMPARE(scope.prompts.texts().size(), note ? 1 : 0);
    if (note)
        QVERIFY(scope.prompts.lastText().startsWith(QLatin1String("Because of the length of the equations")));
    QCOMPARE(scope.services.opened.size(), 1);
}

// When the services cannot open the export, the message gives its full native path; an empty
// heading names the file "Worksheet.rtf", and the file still exists.
void ViewerFilesTest::quickWordWithoutWordProcessor()
{
    ViewerTestScope scope;
    SettingsGuard guard;
    ProgramPaths::setWorksheetsDir(scope.folder.path());
    ActivitySettings::instance().heading.clear();
    ActivitySettings::instance().skills = {};
    scope.services.openResult = false;
    QuizForm form;
    fillGenerated(form);
    action(form, "actionQuickWord")->trigger();
    ProgramPaths::setWorksheetsDir(QString());
    // The teacher is told where the worksheet went.
    const QString path = scope.path(QStringLiteral("Worksheet.rtf"));
    QCOMPARE(scope.prompts.texts(),
             QStringList({QStringLiteral("No default Word Processor found on this machine.\n\n"
                                         "The worksheet has been saved as \"%1\".")
                              .arg(QDir::toNativeSeparators(path))}));
    QVERIFY(QFile::exists(path));
}

// The export goes by the settings the worksheet on show was made with: its heading names the
// file and its own range and skills decide the margin note, whatever the settings record has
// been given since.
void ViewerFilesTest::quickWordGoesByTheWorksheetOnShow()
{
    ViewerTestScope scope;
    SettingsGuard guard;
    registerAllActivities();
    ProgramPaths::setWorksheetsDir(scope.folder.path());
    ActivitySettings made;
    made.activityType = ActivityType::PracticeSheet;
    made.heading = QStringLiteral("Unit 3");
    made.skills.distributive = true;
    made.minValue = -13;
    made.maxValue = 13;
    ActivitySettings &record = ActivitySettings::instance();
    // The global record starts as the made settings and then has its heading and skills changed,
    // so it differs from what the worksheet was made with.
    record = made;
    record.heading = QStringLiteral("Fractions");
    record.skills = {};
    record.skills.addSubtract = true;
    QuizForm form;
    fillGenerated(form);
    // setGeneratedFrom ties the form to the made settings, version 7 and Letter paper; the export
    // must follow these, naming the file "Unit 3.rtf" and showing the note for the distributive
    // skill with a range of 26.
    form.setGeneratedFrom(made, 7, PrintedPage::Paper::Letter);
    form.show();
    // The window must be exposed so that the toolbar button has a place on screen before it is
    // clicked with the mouse, which exercises the toolbar's wiring to the action.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.findChild<QToolBar *>(QStringLiteral("Toolbar1"))
                          ->widgetForAction(action(form, "actionQuickWord")),
                      Qt::LeftButton);
    ProgramPaths::setWorksheetsDir(QString());
    QCOMPARE(scope.services.opened, QStringList{scope.path(QStringLiteral("Unit 3.rtf"))});
    QCOMPARE(scope.prompts.texts().size(), 1);
    QVERIFY2(scope.prompts.lastText().startsWith(QLatin1String("Because of the length of the equations")),
             qPrintable(scope.prompts.lastText()));
}

QTEST_MAIN(ViewerFilesTest)
#include "tst_viewer_files.moc"
