// Version numbers as a teacher meets them: the viewer's status bar, "New Version" on the
// toolbar, File > "Version...", the answer key's last line, and the same number making the same
// files in the viewer and on the command line. Also what the viewer says about the answer-key
// check.
#include "activities.h"
#include "answerkeycheck.h"
#include "categorymenus.h"
#include "commands.h"
#include "documentfiles.h"
#include "generation.h"
#include "generationwindow.h"
#include "mainmenu.h"
#include "picturepage.h"
#include "printedpage.h"
#include "quizform.h"
#include "versions.h"
#include "wizarddefaults.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

using namespace WizardTest;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QLabel *statusLabel(QuizForm *viewer, const char *name)
{
    return viewer->statusBar()->findChild<QLabel *>(QLatin1String(name));
}

// What the status bar shows, as the teacher reads it: its visible labels, left to right.
QString statusText(QuizForm *viewer)
{
    QStringList shown;
    for (const char *name : {"keyCheckLabel", "versionLabel"}) {
        QLabel *label = statusLabel(viewer, name);
        if (label && label->isVisible() && !label->text().isEmpty())
            shown << label->text();
    }
    return shown.join(QStringLiteral(" | "));
}

// The status bar of a generation whose key checked out: the summary with every problem agreeing
// (for an activity whose key is checked), then the number.
bool showsCheckedVersion(QuizForm *viewer, ActivityCode activity, quint64 version)
{
    static const QRegularExpression allAgree(QStringLiteral("^Answer key checked: (\\d+) of \\1 \\| "));
    QString text = statusText(viewer);
    const QRegularExpressionMatch summary = allAgree.match(text);
    if (summary.hasMatch())
        text.remove(0, summary.capturedLength());
    else if (AnswerKeyCheck::hasChecker(activity))
        return false;
    return text == Versions::text(version);
}

QAction *viewerAction(QuizForm *viewer, const char *name)
{
    return viewer->findChild<QAction *>(QLatin1String(name));
}

void clickToolbar(QuizForm *viewer, const char *actionName)
{
    auto *toolBar = viewer->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolBar);
    QWidget *button = toolBar->widgetForAction(viewerAction(viewer, actionName));
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// File > item, with the mouse: the menu bar's "File", then the item in the menu that opens.
void clickFileMenu(QuizForm *viewer, const char *actionName)
{
    QMenuBar *bar = viewer->menuBar();
    auto *file = viewer->findChild<QMenu *>(QStringLiteral("Go"));
    QVERIFY(file);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());
    QAction *item = viewerAction(viewer, actionName);
    QVERIFY(item && item->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item).center());
    QTRY_VERIFY(!file->isVisible());
}

// Walks the wizard with what each page proposes (Adding/Subtracting on the skills page, the
// first picture on the picture page, every question answered Yes) to the finished viewer.
QuizForm *walkToViewer(ActivityCode code)
{
    startFromMenu(code);
    for (int guard = 0; guard < 12 && page() && !window(QStringLiteral("PleaseWait")); ++guard) {
        if (auto *picker = qobject_cast<ChoosePicGraphPage *>(page())) {
            const QRect first = picker->list()->visualItemRect(picker->list()->item(0));
            QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, first.center());
        }
        passPage();
    }
    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    if (!wait)
        return nullptr;
    QPointer<QuizForm> viewer = wait->viewer();
    [&] { QTRY_VERIFY(!window(QStringLiteral("PleaseWait"))); }();
    return viewer;
}

// The same entries on the command line.
QStringList commandOptions(ActivityCode code)
{
    QStringList options{QString::fromLatin1(activityInfo(code).commandName)};
    const std::vector<WizardPage> &pages = WizardFlow::pages(code);
    const auto visits = [&](WizardPage page) {
        return std::find(pages.begin(), pages.end(), page) != pages.end();
    };
    if (code == ActivityType::Statistics)
        options << QStringLiteral("--stats") << QStringLiteral("mean");
    if (visits(WizardPage::ChooseSkill)) {
        options << QStringLiteral("--skills") << QStringLiteral("add-subtract");
        if (ActivityType::isEquationActivity(code))
            options << QStringLiteral("--both-sides");
    }
    // The graph-size page's box is left unticked; the picture page asks, and is answered Yes.
    if (visits(WizardPage::ChoosePicGraph))
        options << QStringLiteral("--labels") << QStringLiteral("--pictures") << QStringLiteral("car");
    return options;
}

int runCommand(const QStringList &arguments, QString *output = nullptr)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = runGenerateCommand(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    if (status != 0)
        qWarning("%s", qPrintable(err));
    if (output)
        *output = out;
    return status;
}

// A stand-in for an activity's checker: every problem agrees, or the listed ones do not.
AnswerKeyCheck::Checker checkerFinding(int problems, const QStringList &faults)
{
    return [problems, faults](const AnswerKeyCheck::Input &) {
        AnswerKeyReport report;
        report.applies = true;
        report.problems = problems;
        report.agreeing = problems - int(faults.size());
        report.faults = faults;
        return report;
    };
}

// Acts on the next modal dialog of that kind once it is on show, without the test waiting on it.
template<typename Dialog> void whenDialogOpens(const std::function<void(Dialog *)> &act)
{
    QTimer::singleShot(10, qApp, [act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            act(dialog);
        else
            whenDialogOpens<Dialog>(act);
    });
}

// Types into the number dialog and presses a key: Return accepts, Escape cancels.
void typeInNumberDialog(const QString &text, Qt::Key key)
{
    whenDialogOpens<QInputDialog>([text, key](QInputDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
    });
}

} // namespace

class VersionsTest : public QObject
{
    Q_OBJECT

public:
    // Before the application reads its locale: the wizard makes worksheets for the paper of
    // the locale, the command line for Letter unless told otherwise, so the bytes compared here
    // are those of a locale that measures in inches. (LC_ALL would outrank the measurement
    // setting; the rest of it is kept as LANG.)
    static void initMain()
    {
        if (qEnvironmentVariableIsSet("LC_ALL")) {
            qputenv("LANG", qgetenv("LC_ALL"));
            qunsetenv("LC_ALL");
        }
        qputenv("LC_MEASUREMENT", "en_US.UTF-8");
    }

private Q_SLOTS:
    void initTestCase();
    void init() { m_fixture.reset(); }
    void cleanup() { closeAllWindows(); }
    void sameNumberSameBytesAsCommandLine_data();
    void sameNumberSameBytesAsCommandLine();
    void newVersionMakesAnotherSheet();
    void editsAreOfferedForSavingFirst_data();
    void editsAreOfferedForSavingFirst();
    void versionDialog();
    void refusedVersionKeepsTheWorksheet();
    void laterSettingsDoNotChangeTheVersions();
    void openedFileHasNoVersion();
    void keyCheckInTheStatusBar();
    void faultyKeyIsSaid();
    void numberDialog();
    void versionsKeepTheirPaper();
    void questionsExportedFromTheVersionOnShow_data();
    void questionsExportedFromTheVersionOnShow();
    void questionsOfGraphsAreRefused();
    void questionsThatCannotBeWrittenLeaveNoFile();

private:
    // A practice sheet generated through the generation window, as the wizard's last page
    // starts it.
    QuizForm *generatePracticeSheet();

    Fixture m_fixture;
};

void VersionsTest::initTestCase()
{
    quietenOffscreenWarnings();
    registerAllActivities();
}

QuizForm *VersionsTest::generatePracticeSheet()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityType::PracticeSheet;
    settings.minValue = 2;
    settings.maxValue = 25;
    settings.problemCount = 20;
    settings.skills.addSubtract = true;
    settings.skills.multiplyDivide = true;
    settings.heading = QStringLiteral("Unit 3 Review");
    settings.blankName = settings.blankDate = true;
    auto *generation = new GenerationWindow(nullptr);
    generation->start();
    QPointer<QuizForm> viewer = generation->viewer();
    [&] { QTRY_VERIFY(!window(QStringLiteral("PleaseWait"))); }();
    return viewer;
}

void VersionsTest::sameNumberSameBytesAsCommandLine_data()
{
    QTest::addColumn<int>("code");
    for (const ActivityInfo &info : activityCatalogue()) {
        if (ActivityType::isGenerated(info.code))
            QTest::newRow(info.commandName) << int(info.code);
    }
}

// Walked through the wizard, then made again as version 48213 from File > Version... and saved:
// the very bytes `zephyra generate ... --seed 48213` writes, worksheet and answer key.
void VersionsTest::sameNumberSameBytesAsCommandLine()
{
    QFETCH(int, code);
    const auto activity = ActivityCode(code);
    QPointer<QuizForm> viewer = walkToViewer(activity);
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->version());
    const quint64 first = *viewer->version();
    QVERIFY(first >= 10000 && first <= 99999);
    const bool versions = drawsAtRandom(activity);
    if (versions) {
        QVERIFY2(showsCheckedVersion(viewer, activity, first), qPrintable(statusText(viewer)));
    } else {
        // Nothing drawn at random: every number makes this very worksheet, so none is shown and
        // no other can be made.
        QCOMPARE(statusText(viewer), QString());
        QVERIFY(!viewerAction(viewer, "actionNewVersion")->isEnabled());
        QVERIFY(!viewerAction(viewer, "actionVersion")->isEnabled());
    }
    // The number the generation window drew is the seed it ran on.
    const QString firstSheet = m_fixture.worksheets.filePath(QStringLiteral("first %1.rtf").arg(code));
    m_fixture.prompts.fileAnswers.push_back(firstSheet);
    QVERIFY(viewer->saveFile());
    const QString firstCli = m_fixture.worksheets.filePath(QStringLiteral("first cli %1.rtf").arg(code));
    QCOMPARE(runCommand(commandOptions(activity) +
                        QStringList{"--seed", QString::number(first), "--out", firstCli}),
             0);
    QVERIFY(readAll(firstSheet) == readAll(firstCli));
    QVERIFY(readAll(DocumentFiles::answerKeyFileName(firstSheet)) ==
            readAll(DocumentFiles::answerKeyFileName(firstCli)));
    if (!versions)
        return;

    m_fixture.prompts.reset();
    m_fixture.prompts.numberAnswers.push_back(48213);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1));
    QCOMPARE(m_fixture.prompts.shown.front().kind, ScriptedPrompts::Shown::NumberInput);
    QCOMPARE(viewer->version(), std::optional<quint64>(48213));
    QVERIFY2(showsCheckedVersion(viewer, activity, 48213), qPrintable(statusText(viewer)));

    const QString gui = m_fixture.worksheets.filePath(QStringLiteral("gui %1.rtf").arg(code));
    m_fixture.prompts.fileAnswers.push_back(gui);
    QVERIFY(viewer->saveFile());
    const QString cli = m_fixture.worksheets.filePath(QStringLiteral("cli %1.rtf").arg(code));
    QCOMPARE(runCommand(commandOptions(activity) + QStringList{"--seed", "48213", "--out", cli}), 0);

    const QByteArray sheet = readAll(gui);
    QVERIFY(!sheet.isEmpty());
    QVERIFY(sheet == readAll(cli));
    const QByteArray key = readAll(DocumentFiles::answerKeyFileName(gui));
    QCOMPARE(key.isEmpty(), !hasAnswerKey(activity));
    QVERIFY(key == readAll(DocumentFiles::answerKeyFileName(cli)));
    if (hasAnswerKey(activity)) {
        QVERIFY(viewer->answerBox().text().endsWith(QStringLiteral("\nVersion 48213")));
        QVERIFY(key.contains("Version 48213"));
    }
}

void VersionsTest::newVersionMakesAnotherSheet()
{
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const quint64 first = *viewer->version();
    QVERIFY(viewer->answerBox().text().endsWith(Versions::text(first)));
    const QString sheet = viewer->quizBox().text();
    const QString key = viewer->answerBox().text();

    clickToolbar(viewer, "actionNewVersion");
    QVERIFY(m_fixture.prompts.shown.empty()); // nothing to save, nothing asked
    QVERIFY(viewer->version());
    const quint64 second = *viewer->version();
    QVERIFY(second != first);
    QVERIFY(second >= 10000 && second <= 99999);
    QVERIFY2(showsCheckedVersion(viewer, ActivityType::PracticeSheet, second),
             qPrintable(statusText(viewer)));
    QVERIFY(viewer->quizBox().text() != sheet);
    QVERIFY(viewer->answerBox().text() != key);
    QVERIFY(viewer->answerBox().text().endsWith(QStringLiteral("\n") + Versions::text(second)));
    // The same settings: the same heading and as many problems.
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("  Unit 3 Review  \n")));
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("\n20) ")) ||
            viewer->quizBox().text().contains(QStringLiteral(" 20) ")));

    // As after a first generation: nothing to undo, nothing to save, carets at the top.
    QVERIFY(!viewer->isWindowModified());
    QVERIFY(!viewer->hasUnsavedEdits());
    QVERIFY(!viewer->quizBox().textDocument()->isUndoAvailable());
    QVERIFY(!viewer->answerBox().textDocument()->isUndoAvailable());
    QCOMPARE(viewer->quizEditor()->textCursor().position(), 0);
    const QString regenerated = viewer->quizBox().text();
    QTest::keyClick(viewer->quizEditor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(viewer->quizBox().text(), regenerated);

    // With the answer key on show, the new key is what is shown.
    viewerAction(viewer, "actionAnswers")->trigger();
    QVERIFY(viewer->answerKeyShown());
    clickToolbar(viewer, "actionNewVersion");
    QVERIFY(viewer->answerKeyShown());
    QVERIFY(viewer->answerBox().text().endsWith(Versions::text(*viewer->version())));
}

void VersionsTest::editsAreOfferedForSavingFirst_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("regenerated");
    QTest::addColumn<bool>("saved");
    QTest::newRow("new version, cancel") << false << int(Prompts::Choice::Cancel) << false << false;
    QTest::newRow("new version, don't save") << false << int(Prompts::Choice::No) << true << false;
    QTest::newRow("new version, save") << false << int(Prompts::Choice::Yes) << true << true;
    QTest::newRow("version..., cancel") << true << int(Prompts::Choice::Cancel) << false << false;
    QTest::newRow("version..., save") << true << int(Prompts::Choice::Yes) << true << true;
}

// Unsaved edits are not thrown away without the question every other way out asks.
void VersionsTest::editsAreOfferedForSavingFirst()
{
    QFETCH(bool, fromMenu);
    QFETCH(int, choice);
    QFETCH(bool, regenerated);
    QFETCH(bool, saved);
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const quint64 first = *viewer->version();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClicks(viewer->quizEditor(), QStringLiteral("Q"));
    QVERIFY(viewer->hasUnsavedEdits());
    const QString edited = viewer->quizBox().text();

    m_fixture.prompts.reset();
    m_fixture.prompts.choices.push_back(Prompts::Choice(choice));
    const QString path =
        m_fixture.worksheets.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".rtf"));
    m_fixture.prompts.fileAnswers.push_back(path);
    if (fromMenu)
        clickFileMenu(viewer, "actionVersion");
    else
        clickToolbar(viewer, "actionNewVersion");

    QCOMPARE(m_fixture.prompts.shown.front().kind, ScriptedPrompts::Shown::Question);
    QCOMPARE(m_fixture.prompts.shown.front().text, QStringLiteral("Save changes to this worksheet?"));
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        WorksheetDocument reopened;
        QVERIFY(DocumentFiles::loadRtf(reopened, path));
        QCOMPARE(reopened.text(), edited);
    }
    // The number is asked for only once the edits are dealt with.
    const bool asked = std::any_of(
        m_fixture.prompts.shown.begin(), m_fixture.prompts.shown.end(),
        [](const ScriptedPrompts::Shown &s) { return s.kind == ScriptedPrompts::Shown::NumberInput; });
    QCOMPARE(asked, fromMenu && regenerated);
    QCOMPARE(viewer->version() != std::optional<quint64>(first), regenerated);
    QCOMPARE(viewer->quizBox().text() == edited, !regenerated);
    QCOMPARE(viewer->hasUnsavedEdits(), !regenerated);
}

void VersionsTest::versionDialog()
{
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const quint64 first = *viewer->version();
    const QString sheet = viewer->quizBox().text();
    const QString key = viewer->answerBox().text();

    // Cancelled: nothing changes.
    m_fixture.prompts.numberAnswers.push_back(std::nullopt);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1));
    QCOMPARE(m_fixture.prompts.shown.back().title, QStringLiteral("Version"));
    QCOMPARE(*viewer->version(), first);
    QCOMPARE(viewer->quizBox().text(), sheet);

    // Left as proposed: a new number.
    clickFileMenu(viewer, "actionVersion");
    QVERIFY(*viewer->version() != first);
    QVERIFY(viewer->quizBox().text() != sheet);

    // The first number typed again: the first worksheet and key again.
    m_fixture.prompts.numberAnswers.push_back(first);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(*viewer->version(), first);
    QCOMPARE(viewer->quizBox().text(), sheet);
    QCOMPARE(viewer->answerBox().text(), key);
    QVERIFY(!viewer->hasUnsavedEdits());
}

// A generator that refuses (settings that admit no problem) leaves the worksheet on show as it
// was, and says why.
void VersionsTest::refusedVersionKeepsTheWorksheet()
{
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const quint64 first = *viewer->version();
    const QString sheet = viewer->quizBox().text();
    const QString key = viewer->answerBox().text();
    const Generation::ScopedGenerator refusing(ActivityType::PracticeSheet, [](GenerationContext &context) {
        context.quiz.appendText(QStringLiteral("half a worksheet"));
        return GenerationResult::failure(QStringLiteral("No equation fits these settings."));
    });
    clickToolbar(viewer, "actionNewVersion");
    QCOMPARE(m_fixture.prompts.texts(), QStringList{QStringLiteral("No equation fits these settings.")});
    QCOMPARE(viewer->quizBox().text(), sheet);
    QCOMPARE(viewer->answerBox().text(), key);
    QCOMPARE(*viewer->version(), first);
    QVERIFY2(showsCheckedVersion(viewer, ActivityType::PracticeSheet, first), qPrintable(statusText(viewer)));
    QVERIFY(!viewer->hasUnsavedEdits());
    QVERIFY(!viewer->quizBox().textDocument()->isUndoAvailable());
}

// The wizard's record is the next worksheet's: changing it after the viewer opened changes
// none of this viewer's versions.
void VersionsTest::laterSettingsDoNotChangeTheVersions()
{
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const quint64 first = *viewer->version();
    const QString sheet = viewer->quizBox().text();
    ActivitySettings &settings = ActivitySettings::instance();
    settings.heading = QStringLiteral("Something Else");
    settings.problemCount = 3;
    settings.activityType = ActivityType::Statistics;

    m_fixture.prompts.numberAnswers.push_back(first);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(viewer->quizBox().text(), sheet);
}

void VersionsTest::openedFileHasNoVersion()
{
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    const QString path = m_fixture.worksheets.filePath(QStringLiteral("saved.rtf"));
    m_fixture.prompts.fileAnswers.push_back(path);
    QVERIFY(viewer->saveFile());

    // Opened in the viewer (File > Open File): the status bar says nothing of versions, only
    // what the key saved beside the sheet was found to be.
    const QString keyChecked = QStringLiteral("Answer key checked: 20 of 20");
    m_fixture.prompts.fileAnswers.push_back(path);
    viewerAction(viewer, "actionOpenFile")->trigger();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Loaded Worksheet[*]"));
    QVERIFY(!viewer->version());
    QCOMPARE(statusText(viewer), keyChecked);
    QVERIFY(!viewerAction(viewer, "actionNewVersion")->isEnabled());
    QVERIFY(!viewerAction(viewer, "actionVersion")->isEnabled());

    // Opened from the main menu.
    closeAllWindows();
    Navigation::showMainMenu();
    m_fixture.prompts.fileAnswers.push_back(path);
    QPointer<QuizForm> opened = Navigation::openSavedWorksheet(window(QStringLiteral("Title")));
    QVERIFY(opened);
    QVERIFY(!opened->version());
    QCOMPARE(statusText(opened), keyChecked);
    QVERIFY(!viewerAction(opened, "actionNewVersion")->isEnabled());
    QVERIFY(!viewerAction(opened, "actionVersion")->isEnabled());
}

void VersionsTest::keyCheckInTheStatusBar()
{
    const AnswerKeyCheck::ScopedChecker agrees(ActivityType::PracticeSheet, checkerFinding(20, {}));
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    QVERIFY(m_fixture.prompts.shown.empty());
    QCOMPARE(statusText(viewer),
             QStringLiteral("Answer key checked: 20 of 20 | ") + Versions::text(*viewer->version()));
    clickToolbar(viewer, "actionNewVersion");
    QVERIFY(m_fixture.prompts.shown.empty());
    QCOMPARE(statusText(viewer),
             QStringLiteral("Answer key checked: 20 of 20 | ") + Versions::text(*viewer->version()));
}

void VersionsTest::faultyKeyIsSaid()
{
    const QStringList faults{QStringLiteral("Problem 7: the key gives x = 3; the equation gives x = 4."),
                             QStringLiteral("Problem 12: no answer in the key.")};
    std::optional<AnswerKeyCheck::ScopedChecker> checker;
    checker.emplace(ActivityType::PracticeSheet, checkerFinding(20, faults));
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1));
    const QString said = m_fixture.prompts.shown.front().text;
    QVERIFY2(said.startsWith(QStringLiteral("The answer key does not agree with the worksheet.")),
             qPrintable(said));
    QVERIFY(said.endsWith(QStringLiteral("\n\n") + faults.join(QLatin1Char('\n'))));
    QCOMPARE(statusText(viewer),
             QStringLiteral("Answer key checked: 18 of 20 | ") + Versions::text(*viewer->version()));

    // A new version is checked again: a fault in it is said too, an agreeing key clears the fault.
    m_fixture.prompts.reset();
    checker.reset();
    checker.emplace(ActivityType::PracticeSheet, checkerFinding(20, {faults.first()}));
    clickToolbar(viewer, "actionNewVersion");
    QCOMPARE(m_fixture.prompts.texts().size(), 1);
    QVERIFY(m_fixture.prompts.texts().first().endsWith(QStringLiteral("\n\n") + faults.first()));
    QVERIFY(statusText(viewer).startsWith(QStringLiteral("Answer key checked: 19 of 20 | ")));

    m_fixture.prompts.reset();
    checker.reset();
    checker.emplace(ActivityType::PracticeSheet, checkerFinding(20, {}));
    m_fixture.prompts.numberAnswers.push_back(12345);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(m_fixture.prompts.texts(), QStringList());
    QCOMPARE(statusText(viewer), QStringLiteral("Answer key checked: 20 of 20 | Version 12345"));
}

// The number question as the teacher meets it: a dialog offering the new number, taking only
// digits, and saying so when the number is larger than any version.
void VersionsTest::numberDialog()
{
    QtPrompts prompts;
    const QString prompt = QStringLiteral("Version number:");
    QString offered;
    whenDialogOpens<QInputDialog>([&offered](QInputDialog *dialog) {
        offered = dialog->findChild<QLineEdit *>()->text();
        QTest::keyClick(dialog->findChild<QLineEdit *>(), Qt::Key_Return);
    });
    QCOMPARE(prompts.getWholeNumber(prompt, QStringLiteral("Version"), 48213), std::optional<quint64>(48213));
    QCOMPARE(offered, QStringLiteral("48213"));

    typeInNumberDialog(QStringLiteral("12a3"), Qt::Key_Return);
    QCOMPARE(prompts.getWholeNumber(prompt, QStringLiteral("Version"), 48213), std::optional<quint64>(123));
    typeInNumberDialog(QString(), Qt::Key_Return);
    QCOMPARE(prompts.getWholeNumber(prompt, QStringLiteral("Version"), 48213), std::optional<quint64>(48213));
    typeInNumberDialog(QStringLiteral("77"), Qt::Key_Escape);
    QCOMPARE(prompts.getWholeNumber(prompt, QStringLiteral("Version"), 48213), std::nullopt);

    // Past the largest number: said, then asked again.
    QString said;
    typeInNumberDialog(QStringLiteral("99999999999999999999"), Qt::Key_Return);
    whenDialogOpens<QMessageBox>([&said](QMessageBox *message) {
        said = message->text();
        message->accept();
        typeInNumberDialog(QStringLiteral("18446744073709551615"), Qt::Key_Return);
    });
    QCOMPARE(prompts.getWholeNumber(prompt, QStringLiteral("Version"), 48213),
             std::optional<quint64>(18446744073709551615ULL));
    QCOMPARE(said, QStringLiteral("Type a whole number from 0 to 18446744073709551615."));
}

// The wizard makes a worksheet for the locale's paper (Letter here), the answer key on its side;
// its later versions keep the paper the first was made on, whatever the locale says by then.
void VersionsTest::versionsKeepTheirPaper()
{
    using namespace PrintedPage;
    QPointer<QuizForm> viewer = generatePracticeSheet();
    QVERIFY(viewer);
    QCOMPARE(viewer->quizBox().pageLayout(), worksheetPage(Paper::Letter));
    QCOMPARE(viewer->answerBox().pageLayout(), answerKeyPage(Paper::Letter));

    // As if the first version had been made under an A4 locale.
    ActivitySettings settings = ActivitySettings::instance();
    viewer->setGeneratedFrom(settings, *viewer->version(), Paper::A4);
    clickToolbar(viewer, "actionNewVersion");
    QCOMPARE(viewer->quizBox().pageLayout(), worksheetPage(Paper::A4));
    QCOMPARE(viewer->answerBox().pageLayout(), answerKeyPage(Paper::A4));
    m_fixture.prompts.numberAnswers.push_back(12345);
    clickFileMenu(viewer, "actionVersion");
    QCOMPARE(*viewer->version(), quint64(12345));
    QCOMPARE(viewer->quizBox().pageLayout(), worksheetPage(Paper::A4));
}

void VersionsTest::questionsExportedFromTheVersionOnShow_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("multiple choice, no extension, the type proposed")
        << int(ActivityType::MultipleChoiceQuiz) << QStringLiteral("Quiz") << QString()
        << QStringLiteral("Quiz.xml");
    QTest::newRow("statistics, no extension, GIFT chosen")
        << int(ActivityType::Statistics) << QStringLiteral("Stats") << QStringLiteral("GIFT (*.gift)")
        << QStringLiteral("Stats.gift");
    // The extension typed decides, whatever the type chosen.
    QTest::newRow("riddle, .XML typed, GIFT chosen")
        << int(ActivityType::RiddleWorksheet) << QStringLiteral("Riddle.XML")
        << QStringLiteral("GIFT (*.gift)") << QStringLiteral("Riddle.XML");
}

// File > Export Questions… writes the questions of the version on show: the very bytes the
// command line writes for the same number, and says where they went and how many there are.
void VersionsTest::questionsExportedFromTheVersionOnShow()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const auto activity = ActivityCode(code);
    QPointer<QuizForm> viewer = walkToViewer(activity);
    QVERIFY(viewer && viewer->version());
    const quint64 version = *viewer->version();
    // Edits stay the teacher's: the export says that they are not in the questions.
    QTest::keyClicks(viewer->quizEditor(), QStringLiteral("Name: Sam "));
    m_fixture.prompts.reset();
    const QString path = m_fixture.worksheets.filePath(written);
    m_fixture.prompts.fileAnswers.push_back(m_fixture.worksheets.filePath(typed));
    if (!chosen.isEmpty())
        m_fixture.prompts.filterAnswers.push_back(chosen);
    clickFileMenu(viewer, "actionExportQuestions");
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(2));
    const ScriptedPrompts::Shown &dialog = m_fixture.prompts.shown.front();
    QCOMPARE(dialog.kind, ScriptedPrompts::Shown::SaveFile);
    QCOMPARE(dialog.title, QStringLiteral("Export Questions"));
    QVERIFY2(dialog.proposed.endsWith(QLatin1String(".xml")), qPrintable(dialog.proposed));
    QCOMPARE(dialog.filter, QStringLiteral("Moodle XML (*.xml)"));

    const QString cli =
        m_fixture.worksheets.filePath(QStringLiteral("cli.") + QFileInfo(written).suffix().toLower());
    QString said;
    QCOMPARE(
        runCommand(commandOptions(activity) + QStringList{"--seed", QString::number(version), "--out", cli},
                   &said),
        0);
    const QByteArray questions = readAll(path);
    QVERIFY(!questions.isEmpty());
    QVERIFY(questions == readAll(cli));
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("^Wrote (\\d+) questions? to ")).match(said);
    QVERIFY2(count.hasMatch(), qPrintable(said));
    QCOMPARE(m_fixture.prompts.lastText(),
             QStringLiteral(
                 "Wrote %1 %2 to %3.\n\nThey are the questions of %4 as it was made: changes made to it "
                 "here are not in them.")
                 .arg(count.captured(1), count.captured(1) == QLatin1String("1") ? "question" : "questions",
                      QDir(m_fixture.worksheets.path()).absoluteFilePath(written), Versions::text(version)));
}

void VersionsTest::questionsOfGraphsAreRefused()
{
    QPointer<QuizForm> viewer = walkToViewer(ActivityType::GraphingLinearFunctions);
    QVERIFY(viewer);
    m_fixture.prompts.reset();
    clickFileMenu(viewer, "actionExportQuestions");
    // Said before any file is asked for.
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1));
    QCOMPARE(m_fixture.prompts.shown.front().kind, ScriptedPrompts::Shown::Message);
    const QString said = m_fixture.prompts.lastText();
    QVERIFY2(said.startsWith(QStringLiteral("The problems of %1 cannot be exported as questions")
                                 .arg(defaultHeading(ActivityType::GraphingLinearFunctions))),
             qPrintable(said));
    for (const ActivityCode each :
         {ActivityType::Statistics, ActivityType::PracticeSheet, ActivityType::MultipleChoiceQuiz,
          ActivityType::MatchingQuiz, ActivityType::FillInQuiz, ActivityType::RiddleWorksheet})
        QVERIFY2(said.contains(defaultHeading(each)), qPrintable(said));
}

// A folder in the way: nothing is written, nothing is left half-written, and the teacher is told.
void VersionsTest::questionsThatCannotBeWrittenLeaveNoFile()
{
    QPointer<QuizForm> viewer = walkToViewer(ActivityType::FillInQuiz);
    QVERIFY(viewer);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quiz.gift"));
    QVERIFY(QDir().mkpath(path));
    m_fixture.prompts.reset();
    m_fixture.prompts.fileAnswers.push_back(path);
    clickFileMenu(viewer, "actionExportQuestions");
    QVERIFY2(
        m_fixture.prompts.lastText().startsWith(QLatin1String("The questions could not be exported.\n\n")),
        qPrintable(m_fixture.prompts.lastText()));
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

QTEST_MAIN(VersionsTest)
#include "tst_versions.moc"
