/*
 * Drives the worksheet wizard end to end under Qt Test. The tests open real windows: the splash,
 * the main menu, the category menus, each wizard page, the generation window and the viewer. They
 * check captions, twip-based sizes, page order, the settings each page stores and the prompts it
 * raises. initTestCase registers every activity, then gives thirteen of them generators that
 * append fixed text and a default answer-key checker kept for the whole run. init resets the
 * shared Fixture and cleanup closes every window and clears the application's prompts, so each
 * case starts with no window open. Prompts go to a scripted object whose answers must be queued
 * before the click that asks, and whose recorded texts the tests compare.
 */
#include "activities.h"
#include "answerkeycheck.h"
#include "categorymenus.h"
#include "datafiletestsupport.h"
#include "difficultypage.h"
#include "documentfiles.h"
#include "equationwords.h"
#include "functiontablewizardpage.h"
#include "generation.h"
#include "generationwindow.h"
#include "graphingwords.h"
#include "graphpaperprinting.h"
#include "graphsizepage.h"
#include "mainmenu.h"
#include "picturepage.h"
#include "quizform.h"
#include "slopespage.h"
#include "splash.h"
#include "viewerservices.h"
#include "windowkit.h"
#include "wizardchecks.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <memory>

using namespace WizardTest;
namespace T = WizardChecks::Text;

namespace {

// The pages of a PDF file, counted in its own objects.
int pdfPageCount(const QString &path)
{
    QFile pdf(path);
    // An unopenable file gives -1, which is never the expected count of 2, so a missing PDF fails
    // the comparison instead of passing as a file with no pages.
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps every byte to exactly one character, so binary stream bytes cannot fail
    // decoding and the object markers can still be matched as plain text.
    const QString bytes = QString::fromLatin1(pdf.readAll());
    int pages = 0;
    // The [^s] after /Page keeps the page-tree node, whose type is /Pages, out of the count. Each
    // remaining match is one page object, so a two-copy print is expected to give 2.
    for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(bytes); it.hasNext();
         it.next())
        ++pages;
    return pages;
}

// Turns a UTF-8 message constant from the checks or word tables into a QString, so it can be
// compared with the texts the scripted prompts recorded.
QString msg(const char *text)
{
    return QString::fromUtf8(text);
}

// This test program makes no real worksheets: the activities whose pages are all there get a
// stand-in generator, and no answer-key check, since a stand-in key answers nothing. The test
// object keeps the returned checkers for the whole run (never a static: see ScopedChecker).
std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> registerStandIns()
{
    std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> noChecks;
    for (ActivityCode code :
         {ActivityType::Statistics, ActivityType::PracticeSheet, ActivityType::MultipleChoiceQuiz,
          ActivityType::MatchingQuiz, ActivityType::FillInQuiz, ActivityType::RiddleWorksheet,
          ActivityType::SimplifyingFunctions, ActivityType::SlopeAndIntercepts, ActivityType::GraphingPoints,
          ActivityType::ReadingGraphedPoints, ActivityType::PictureGraphs, ActivityType::FunctionTables,
          ActivityType::GraphingLinearFunctions}) {
        // Each generator captures its code by value and writes it into both the quiz and the
        // answer document. The viewer's text therefore names the activity that ran, which
        // generationFinishes looks for with code 15.
        Generation::registerGenerator(code, [code](GenerationContext &context) {
            context.quiz.appendText(QStringLiteral("stand-in worksheet %1").arg(code));
            context.answer.appendText(QStringLiteral("stand-in answers %1").arg(code));
            return GenerationResult::success();
        });
        // One checker per activity, built from a default Checker. They are held through
        // unique_ptr, so each keeps one address while the vector grows and lives as long as the
        // vector that owns it.
        noChecks.push_back(std::make_unique<AnswerKeyCheck::ScopedChecker>(code, AnswerKeyCheck::Checker()));
    }
    return noChecks;
}

// Walks forward to the page at `index` of the activity's sequence.
void walkTo(ActivityCode code, int index)
{
    // startFromMenu opens the activity's first page. Each loop turn first confirms that the wizard
    // shows the page the flow lists at that position, then passes it, so a wrong order fails at
    // the first page that differs. With index 0 the loop does not run and only the first page is
    // checked.
    startFromMenu(code);
    const std::vector<WizardPage> &pages = WizardFlow::pages(code);
    for (int i = 0; i < index; ++i) {
        QCOMPARE(pageName(), WizardFlow::pageName(pages.at(i)));
        passPage();
    }
    QCOMPARE(pageName(), WizardFlow::pageName(pages.at(index)));
}

int lastPage(ActivityCode code)
{
    // Index of the final page in the activity's sequence, for use with walkTo. For the six-page
    // equation sequence of the practice sheet this is 5.
    return int(WizardFlow::pages(code).size()) - 1;
}

void sendFocusOut(QWidget *widget)
{
    // The Tab reason makes this count as the teacher leaving the box. minMaxFocusLeave contrasts
    // it with ActiveWindowFocusReason, which the page does not treat as leaving.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

void typeInto(QLineEdit *box, const QString &text)
{
    // Clears the box, then types key by key, so every character passes through the box's own key
    // handling and length limit. numberBoxFilter relies on this; setText would skip the key
    // handling.
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data fills the table that the slot
// of the same name runs once per row. Qt Test calls initTestCase once, then init before and
// cleanup after every case.
class WizardTestCase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Start-up and menus
    void splashOpensOneMainMenu_data();
    void splashOpensOneMainMenu();
    void mainMenuButtons();
    void mainMenuLayout_data();
    void mainMenuLayout();
    void mainMenuToolBar();
    void openSavedWorksheet();
    void startWithWorksheet();
    void startWithUnreadableWorksheet_data();
    void startWithUnreadableWorksheet();
    void missingPicturesLeaveWindowsUsable();
    void unavailableActivities_data();
    void unavailableActivities();
    void statisticsMenu();
    void categoryMenusReturn_data();
    void categoryMenusReturn();

    // Navigation
    void flowTable_data();
    void flowTable();
    void forwardWalk_data();
    void forwardWalk();
    void backwardAndEscape_data();
    void backwardAndEscape();
    void pageReopensWithDefaults();

    // Pages
    void minMaxChecks_data();
    void minMaxChecks();
    void minMaxEquationLayout();
    void minMaxFocusLeave();
    void numberBoxFilter();
    void numberBoxSelectsProposalOnFocus_data();
    void numberBoxSelectsProposalOnFocus();
    void numberBoxEditingShortcuts_data();
    void numberBoxEditingShortcuts();
    void patLen_data();
    void patLen();
    void skillBoxes();
    void greyedSkillBoxesLookDisabled();
    void skillQuestions_data();
    void skillQuestions();
    void howMany_data();
    void howMany();
    void headingAndBlanks();
    void graphSizePage_data();
    void graphSizePage();
    void functionTablePage();
    void enterPressesNext();
    void riddlePage();
    void slopesPage_data();
    void slopesPage();
    void difficultyPage();
    void picturePicker();
    void graphPaperPrintsWithoutAPrinter_data();
    void graphPaperPrintsWithoutAPrinter();
    void graphPaperWithoutADefaultPrinterOffersTheDialog_data();
    void graphPaperWithoutADefaultPrinterOffersTheDialog();

    // Generation window
    void generationFinishes();
    void generationMissingGenerator();
    void generationRefusalReturnsToPage();

private:
    // Reset in init before every case. Its prompts record what was shown and hand out queued
    // answers, and its worksheets directory holds the files the tests save and open.
    Fixture m_fixture;
    // Owns the answer-key checkers made in initTestCase for the whole run, so they outlive every
    // test case.
    std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> m_noChecks;
};

void WizardTestCase::initTestCase()
{
    quietenOffscreenWarnings();
    // The activities' rows; the stand-ins take their generators' places.
    registerAllActivities();
    m_noChecks = registerStandIns();
}

void WizardTestCase::init()
{
    // Each case starts with the fixture's recorded prompts and queued answers fresh, which the
    // many shown.empty() checks depend on.
    m_fixture.reset();
}

void WizardTestCase::cleanup()
{
    // Closing every window between cases lets each test find the menus and pages it opens by
    // object name, without meeting one left over from an earlier case.
    closeAllWindows();
    // Drops the application's prompt object. Some tests install a local one, as
    // startWithUnreadableWorksheet does, and that local object ends with the test.
    setAppPrompts(nullptr);
}

// Start-up and menus ---------------------------------------------------------------------------

void WizardTestCase::splashOpensOneMainMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("timer") << "timer";
    QTest::newRow("click") << "click";
    QTest::newRow("key") << "key";
}

void WizardTestCase::splashOpensOneMainMenu()
{
    QFETCH(QString, how);
    // The timer row needs a short splash that ends by itself. The click and key rows use 300 ms,
    // so a menu found right after the input can only have come from that input and not from the
    // timer.
    WizardTimings::setSplashMs(how == QLatin1String("timer") ? 50 : 300);
    auto *back = qobject_cast<SplashBack *>(Navigation::showStartWindow());
    QVERIFY(back);
    QCOMPARE(back->objectName(), QStringLiteral("SplashBack"));
    // The start window is the back window; the splash is reached through it and becomes visible
    // only after the event loop runs, hence the poll.
    QTRY_VERIFY(back->splash() && back->splash()->isVisible());
    SplashScreen *splash = back->splash();
    QCOMPARE(splash->size(), QSize(512, 332)); // 7680 x 4980 twips
    // No main menu may exist while the splash is up: only the timer or an input opens it.
    QVERIFY(!mainMenu());

    if (how == QLatin1String("click"))
        QTest::mouseClick(splash, Qt::LeftButton);
    else if (how == QLatin1String("key"))
        QTest::keyClick(splash, Qt::Key_Space);
    if (how != QLatin1String("timer"))
        QVERIFY(mainMenu()); // at once, not after the wait
    QTRY_VERIFY(mainMenu());
    // The back window must also be gone once the menu is open, not left behind it.
    QTRY_VERIFY(!window(QStringLiteral("SplashBack")));
    // The splash's own timer must not open a second menu later.
    QTest::qWait(400);
    // Counted by the main menu's object name. After waiting longer than the 300 ms splash time, a
    // second menu opened by a still-running timer would show up here as a count of 2.
    QCOMPARE(visibleCount(QStringLiteral("Title")), 1);
}

void WizardTestCase::mainMenuButtons()
{
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();
    QVERIFY(menu);
    QCOMPARE(menu->windowTitle(), QStringLiteral("Pre-Algebra Zephyra"));

    // Rows are in caption order, not index order. Index is the button's place in the Command1
    // array and code is the activity it starts; for example, index 11 is the riddle worksheet with
    // code 17.
    const struct
    {
        int index;
        const char *caption;
        ActivityCode code;
    } expected[] = {
        {0, "Equations Practice Sheet", 12},
        {11, "Equations Riddle Worksheet", 17},
        {1, "Equations Quiz: Multiple Choice", 13},
        {2, "Equations Quiz: Matching", 14},
        {3, "Equations Quiz: Fill-In w/ Solve Space", 15},
        {4, "Simplifying Functions", 7},
        {5, "Filling a Function Table", 6},
        {6, "Reading Graphed Points", 9},
        {7, "Graphing Points", 8},
        {8, "Graphing Linear Functions", 10},
        {9, "Finding Slope and Intercepts", 11},
        {10, "Fun Picture-Graphing Worksheets", 16},
    };
    // All twelve activity buttons share one object name as a control array and are told apart by
    // their index property.
    const QList<QPushButton *> array = menu->findChildren<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(array.size(), 12);
    for (const auto &row : expected) {
        QPushButton *button = menu->activityButton(row.index);
        QVERIFY(button);
        QCOMPARE(button->property("index").toInt(), row.index);
        QCOMPARE(button->text(), QString::fromUtf8(row.caption));
        // Every button uses the same bold 14.25 pt Times New Roman and a size of 333 x 34 pixels;
        // at 15 twips per pixel, 333 x 15 = 4995 twips.
        QCOMPARE(button->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(button->font().pointSizeF(), 14.25);
        QVERIFY(button->font().bold());
        QCOMPARE(button->size(), QSize(333, 34)); // 4995 x 510 twips
    }
    // Category buttons 4 and 5 open the statistics and graph paper menus that other tests reach.
    QCOMPARE(menu->categoryButton(4)->text(), QStringLiteral("Statistics Worksheets"));
    QCOMPARE(menu->categoryButton(5)->text(), QStringLiteral("Print Graph Paper"));

    // The activity each button starts, for one button of the table.
    menu->activityButton(11)->click();
    // The click sets the activity at once, but the page appears later, hence the polling compare.
    // By then the main menu has closed.
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::RiddleWorksheet);
    QTRY_COMPARE(pageName(), QStringLiteral("RiddleOption1"));
    QVERIFY(!mainMenu());
}

void WizardTestCase::mainMenuLayout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("800x600") << QSize(800, 600);
}

void WizardTestCase::mainMenuLayout()
{
    QFETCH(QSize, size);
    MainMenu menu;
    menu.show();
    menu.resize(size);
    QTRY_COMPARE(menu.size(), size);

    // Positions are computed in twips from the window size. The two columns are centred with each
    // button 4995 twips wide and a gap of a tenth of that. Rows start at 40% of the height and are
    // 1.2 button heights apart.
    const double w = Twips::fromPixels(size.width());
    const double h = Twips::fromPixels(size.height());
    // For 1024 x 768: w = 15360, so left = (15360 - 10489.5) / 2 = 2435.25, and 0.4 x 11520 =
    // 4608, the first button's position checked below. Column 1 adds 5494.5 twips and each row
    // after row 1 adds 612.
    const double left = (w - 2.1 * 4995) / 2;
    auto check = [&](QPushButton *button, int column, int row) {
        const double x = left + column * 1.1 * 4995;
        const double y = 0.4 * h + (row - 1) * 1.2 * 510;
        // One pixel is 15 twips: positions are whole pixels.
        QVERIFY2(qAbs(Twips::fromPixels(button->x()) - x) <= 7.5 + 1e-9, qPrintable(button->text()));
        QVERIFY2(qAbs(Twips::fromPixels(button->y()) - y) <= 7.5 + 1e-9, qPrintable(button->text()));
    };
    // Every button in the menu's own tables is checked at its column and its row, where rows are
    // numbered from 1.
    for (const MainMenu::Button &button : MainMenu::activityButtons())
        check(menu.activityButton(button.index), button.column, button.row);
    for (const MainMenu::Button &button : MainMenu::categoryButtons())
        check(menu.categoryButton(button.index), button.column, button.row);

    // A worked case in fixed numbers, so that changing the formula in both the menu and the lambda
    // cannot go unnoticed.
    if (size == QSize(1024, 768)) {
        QVERIFY(qAbs(Twips::fromPixels(menu.activityButton(0)->y()) - 4608) <= 7.5);
        QVERIFY(qAbs(Twips::fromPixels(menu.activityButton(0)->x()) - 2435.25) <= 7.5);
    }
    // The toolbar runs along the top; the buttons never hide under it.
    QCOMPARE(menu.toolBar()->geometry().top(), 0);
    QCOMPARE(menu.toolBar()->width(), size.width());
    // Buttons must start below the toolbar at every size in the table. At 800 x 600 the first row
    // sits at 0.4 x 9000 = 3600 twips, 240 pixels.
    QVERIFY(menu.activityButton(0)->y() > menu.toolBar()->height());
    menu.leave();
}

void WizardTestCase::mainMenuToolBar()
{
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();
    // By the time the menu is shown, a worksheets subfolder exists under the fixture's directory.
    QVERIFY(QDir(m_fixture.worksheets.path() + QStringLiteral("/worksheets")).exists());

    const QStringList captions = {QStringLiteral("Open Saved Worksheet"), QStringLiteral("Program Options"),
                                  QStringLiteral("Program Information"), QStringLiteral("Quit")};
    const QStringList tips = {QStringLiteral("Open a Saved Worksheet"),
                              QStringLiteral("Adjust Program Options"),
                              QStringLiteral("About Pre-Algebra Zephyra"), QStringLiteral("Exit Program")};
    // Four actions in this order, each with its caption and a longer tooltip.
    const QList<QAction *> actions = menu->toolBar()->actions();
    QCOMPARE(actions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(actions.at(i)->text(), captions.at(i));
        QCOMPARE(actions.at(i)->toolTip(), tips.at(i));
    }

    // Program Options opens nothing a test can see: the same menu stays and no prompt is recorded.
    menu->toolBarAction(QStringLiteral("Program Options"))->trigger();
    QCOMPARE(mainMenu(), menu);
    QVERIFY(m_fixture.prompts.shown.empty());

    menu->toolBarAction(QStringLiteral("Program Information"))->trigger();
    // The about box is found by name as a child of the menu. Its labels are compared in the order
    // findChildren returns them.
    QWidget *about = menu->findChild<QWidget *>(QStringLiteral("AboutBox"));
    QVERIFY(about && about->isVisible());
    QStringList texts;
    for (QLabel *label : about->findChildren<QLabel *>())
        texts << label->text();
    QCOMPARE(texts, QStringList({QStringLiteral("Pre-Algebra"), QStringLiteral("Zephyra"),
                                 QStringLiteral("Version 2.1")}));
    // QPointer turns null when the box is deleted, so the wait after OK checks that the box was
    // deleted, not only hidden.
    QPointer<QWidget> guard(about);
    about->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(mainMenu(), menu);

    // "Quit" ends the program at once.
    struct Services : ViewerServices
    {
        // Counts calls instead of ending the test process.
        int ended = 0;
        void endProgram() override { ++ended; }
    } services;
    // Installed only for the Quit action and removed before the local object goes out of scope, so
    // no later code can reach it.
    setViewerServices(&services);
    menu->toolBarAction(QStringLiteral("Quit"))->trigger();
    setViewerServices(nullptr);
    QCOMPARE(services.ended, 1);
}

void WizardTestCase::openSavedWorksheet()
{
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();

    // Cancelled: nothing happens.
    menu->toolBarAction(QStringLiteral("Open Saved Worksheet"))->trigger();
    // With no file answer queued, the open dialog returns with nothing chosen. One OpenFile prompt
    // is recorded with the dialog's title, and the activity stays None.
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1));
    QCOMPARE(m_fixture.prompts.shown.front().kind, ScriptedPrompts::Shown::OpenFile);
    QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Open a Saved Worksheet"));
    QCOMPARE(mainMenu(), menu);
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::None);

    // A file that is no worksheet: the viewer says so and the main menu stays.
    const QString bad = m_fixture.worksheets.filePath(QStringLiteral("notes.rtf"));
    // Plain text under an .rtf name, so the extension alone does not make a file readable.
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    badFile.write("this is not RTF");
    badFile.close();
    // Queued before the trigger, since the scripted open dialog hands out its file answer when it
    // is shown.
    m_fixture.prompts.fileAnswers.push_back(bad);
    menu->toolBarAction(QStringLiteral("Open Saved Worksheet"))->trigger();
    QCOMPARE(m_fixture.prompts.shown.back().kind, ScriptedPrompts::Shown::Message);
    QVERIFY(!window(QStringLiteral("QuizForm")));
    QCOMPARE(mainMenu(), menu);

    // A saved worksheet: code 99, the viewer with the file, the main menu closed.
    const QString path = m_fixture.worksheets.filePath(QStringLiteral("Unit 3.rtf"));
    // Saved through DocumentFiles, so this is a file the viewer can load back; the viewer check
    // looks for the text set here.
    WorksheetDocument saved;
    saved.setText(QStringLiteral("Unit 3 worksheet"));
    QVERIFY(DocumentFiles::save(saved, path));
    m_fixture.prompts.fileAnswers.push_back(path);
    menu->toolBarAction(QStringLiteral("Open Saved Worksheet"))->trigger();
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::OpenedFile);
    QCOMPARE(ActivitySettings::instance().openFileName, path);
    auto *viewer = qobject_cast<QuizForm *>(window(QStringLiteral("QuizForm")));
    QVERIFY(viewer);
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("Unit 3 worksheet")));
    // The main menu closes after the viewer opens, hence the poll.
    QTRY_VERIFY(!mainMenu());
}

// Started from the desktop on a saved worksheet ("zephyra Unit 3.rtf"): the viewer with it, as
// "Open Saved Worksheet" leaves it, and no splash or main menu in front of it.
void WizardTestCase::startWithWorksheet()
{
    const QString path = m_fixture.worksheets.filePath(QStringLiteral("Unit 3.rtf"));
    WorksheetDocument saved;
    saved.setText(QStringLiteral("Unit 3 worksheet\nProblem 1"));
    QVERIFY(DocumentFiles::save(saved, path));

    // Given a path, showStartWindow returns the viewer itself as the first window, with no splash
    // or menu before it.
    QWidget *first = Navigation::showStartWindow(path);
    auto *viewer = qobject_cast<QuizForm *>(window(QStringLiteral("QuizForm")));
    QVERIFY(viewer);
    QCOMPARE(first, viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->quizBox().text().startsWith(QStringLiteral("Unit 3 worksheet\nProblem 1")));
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::OpenedFile);
    QCOMPARE(ActivitySettings::instance().openFileName, path);
    // [*] is Qt's placeholder for the modified mark in a window title. It is removed so the check
    // reads the same whether or not the mark is shown.
    QCOMPARE(viewer->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Loaded Worksheet"));
    // A loaded file carries no answer key, so the viewer neither offers one nor shows one.
    QVERIFY(!viewer->answerKeyAvailable());
    QVERIFY(!viewer->answerKeyShown());
    QVERIFY(!viewer->hasUnsavedEdits());
    QVERIFY(m_fixture.prompts.shown.empty());
    QTest::qWait(50); // a splash would be up by now
    QVERIFY(!window(QStringLiteral("SplashBack")) && !window(QStringLiteral("SplashScreen")));
    QVERIFY(!mainMenu());

    // The teacher can type into it at once, and leaving it reaches the main menu.
    viewer->activateWindow();
    // Typing through the viewer's editor changes the text and sets the unsaved-edits flag, which
    // loading the file left clear.
    QTest::keyClicks(viewer->quizEditor(), QStringLiteral("Name: "));
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("Name: ")));
    QVERIFY(viewer->hasUnsavedEdits());
    // Emitting the viewer's signal directly, as its button would, must open a main menu at once.
    Q_EMIT viewer->backToMainMenuRequested();
    QVERIFY(mainMenu());
}

void WizardTestCase::startWithUnreadableWorksheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // a null array: no such file
    QTest::newRow("not RTF") << "notes.rtf" << QByteArray("this is not RTF");
    // Three ways a file fails to load: wrong content, no file at all, and a zero-length file. The
    // empty file is written because an empty QByteArray literal is not null.
    QTest::newRow("missing") << "gone.rtf" << QByteArray();
    QTest::newRow("empty") << "empty.rtf" << QByteArray("");
}

// A file the program cannot read: the same message as "Open Saved Worksheet" gives for it,
// shown before anything else, then the main menu.
void WizardTestCase::startWithUnreadableWorksheet()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = m_fixture.worksheets.filePath(name);
    // Only a non-null array is written, so the missing row leaves no file at the path.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Records which top-level windows are visible when the message comes, then records the message
    // as usual. An empty list proves the message came before any window.
    struct Watching : ScriptedPrompts
    {
        QStringList windowsAtMessage;
        void message(const QString &text, const QString &title) override
        {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible())
                    windowsAtMessage << widget->objectName();
            }
            ScriptedPrompts::message(text, title);
        }
    } prompts;
    setAppPrompts(&prompts);
    // Declared after prompts, so it runs first when the test exits and puts the fixture's prompts
    // back before this local object is destroyed.
    const auto restore = qScopeGuard([this] { setAppPrompts(&m_fixture.prompts); });
    QWidget *first = Navigation::showStartWindow(path);
    QCOMPARE(prompts.shown.size(), size_t(1));
    QCOMPARE(prompts.shown.front().kind, ScriptedPrompts::Shown::Message);
    // On failure, the joined window names show which window came up too early.
    QVERIFY2(prompts.windowsAtMessage.isEmpty(), qPrintable(prompts.windowsAtMessage.join(u',')));
    const QString startMessage = prompts.shown.front().text;
    // The message names the file by its native path; on Windows, for example, it uses backslashes.
    QVERIFY(startMessage.contains(QDir::toNativeSeparators(path)));
    MainMenu *menu = mainMenu();
    QVERIFY(menu);
    QCOMPARE(first, menu);
    QVERIFY(!window(QStringLiteral("QuizForm")));
    QVERIFY(!window(QStringLiteral("SplashBack")));
    // The activity is set to the opened-file type even though the file failed to load.
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::OpenedFile);

    // The same file through the main menu's "Open Saved Worksheet".
    prompts.fileAnswers.push_back(path);
    // The same path through the open dialog must give identical text, so both routes lead to one
    // message.
    menu->toolBarAction(QStringLiteral("Open Saved Worksheet"))->trigger();
    QCOMPARE(prompts.shown.back().kind, ScriptedPrompts::Shown::Message);
    QCOMPARE(prompts.shown.back().text, startMessage);
    QCOMPARE(mainMenu(), menu);
}

void WizardTestCase::missingPicturesLeaveWindowsUsable()
{
    QTemporaryDir empty;
    // An empty data directory means no picture files. The menu, the first page and the backdrop
    // must all open without them, and the wizard must still move on.
    ProgramPaths::setDataDir(empty.path());
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();
    QVERIFY(menu && !menu->hasPicture());
    menu->activityButton(0)->click();
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    QVERIFY(!page()->hasPicture());
    QVERIFY(!backdrop()->hasPicture());
    passPage();
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
}

void WizardTestCase::unavailableActivities_data()
{
    // Every main-menu activity, with its generator taken away for the test: its pages may all
    // be there, but nothing would make its worksheet.
    QTest::addColumn<int>("code");
    // One row per main-menu activity button, named by its command name and carrying its activity
    // code.
    for (const MainMenu::Button &button : MainMenu::activityButtons())
        QTest::newRow(findActivity(button.code)->commandName) << int(button.code);
}

void WizardTestCase::unavailableActivities()
{
    QFETCH(int, code);
    // An empty function replaces the activity's generator for the lifetime of this object, so its
    // pages may open but nothing could make the sheet.
    const Generation::ScopedGenerator nothing(ActivityCode(code), {});
    Navigation::showMainMenu();
    QWidget *menu = mainMenu();
    if (code <= 4) {
        mainMenu()->categoryButton(5)->click();
        menu = window(QStringLiteral("WorksheetChooseMAN"));
        QVERIFY(menu);
        for (QPushButton *button : menu->findChildren<QPushButton *>(QStringLiteral("Command1"))) {
            if (button->property("activityType").toInt() == code)
                button->click();
        }
    } else {
        for (const MainMenu::Button &button : MainMenu::activityButtons()) {
            if (button.code == code)
                mainMenu()->activityButton(button.index)->click();
        }
    }
    // Exactly one prompt is shown, the not-available message for this code, and no wizard backdrop
    // opens.
    QCOMPARE(m_fixture.prompts.texts(), QStringList(Navigation::notAvailableMessage(ActivityCode(code))));
    QVERIFY(m_fixture.prompts.lastText().contains(QStringLiteral("not available yet")));
    QVERIFY(!backdrop());
    // The menu holding the clicked button stays visible, and the activity setting is not switched
    // to this code.
    QVERIFY(menu->isVisible());
    QVERIFY(ActivitySettings::instance().activityType != code);
}

void WizardTestCase::statisticsMenu()
{
    Navigation::showMainMenu();
    mainMenu()->categoryButton(4)->click();
    auto *menu = qobject_cast<StatisticsMenu *>(window(QStringLiteral("WorksheetChooseSTAT")));
    QVERIFY(menu);
    QVERIFY(!mainMenu());
    QCOMPARE(menu->windowTitle(), QStringLiteral("Pre-Algebra Zephyra"));
    QLabel *instruction = menu->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(instruction->text(),
             QStringLiteral("Choose which statistics skill(s) you want to practice, then "
                            "click the \"Create Worksheet\" button."));
    auto *create = menu->findChild<QPushButton *>(QStringLiteral("Create"));

    // Create with no statistic ticked is refused with one message, and this menu stays open
    // without a wizard.
    create->click();
    QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::noStatistic)));
    QVERIFY(menu->isVisible());
    QVERIFY(!backdrop());

    // Ticking only range stores the four statistic flags as exactly that choice and opens the
    // wizard at its first page, closing this menu.
    menu->range()->setChecked(true);
    create->click();
    const ActivitySettings &settings = ActivitySettings::instance();
    QCOMPARE(settings.activityType, ActivityType::Statistics);
    QVERIFY(!settings.statMean && !settings.statMedian && !settings.statMode && settings.statRange);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    QVERIFY(!window(QStringLiteral("WorksheetChooseSTAT")));
}

void WizardTestCase::categoryMenusReturn_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<bool>("escape");
    QTest::newRow("statistics-cancel") << 4 << "WorksheetChooseSTAT" << false;
    QTest::newRow("statistics-escape") << 4 << "WorksheetChooseSTAT" << true;
    QTest::newRow("graph-paper-cancel") << 5 << "WorksheetChooseMAN" << false;
    QTest::newRow("graph-paper-escape") << 5 << "WorksheetChooseMAN" << true;
}

void WizardTestCase::categoryMenusReturn()
{
    QFETCH(int, category);
    QFETCH(QString, menuName);
    QFETCH(bool, escape);
    Navigation::showMainMenu();
    mainMenu()->categoryButton(category)->click();
    QWidget *menu = window(menuName);
    QVERIFY(menu);
    // Escape and Cancel are checked as the same way back; each row opens the menu anew from the
    // main menu.
    if (escape)
        QTest::keyClick(menu, Qt::Key_Escape);
    else
        menu->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    QVERIFY(mainMenu());
    QVERIFY(!window(menuName));
}

// Navigation -----------------------------------------------------------------------------------

void WizardTestCase::flowTable_data()
{
    // Backward targets as the teacher meets them, page by page: a page name, or the menu the
    // wizard returns to ("main", "statistics", "graph paper").
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("back");
    // Each row lists the codes that share one backward target from one page. The loop below
    // expands it into one test row per code, named page-code.
    const struct
    {
        const char *page;
        std::vector<int> codes;
        const char *back;
    } rows[] = {
        {"ChooseMinMax", {5}, "statistics"},
        {"ChooseMinMax", {6, 7, 10, 12, 13, 14, 15}, "main"},
        {"ChooseMinMax", {11}, "ChooseSlopes"},
        {"ChooseMinMax", {17}, "RiddleOption1"},
        {"ChoosePatLen", {5}, "ChooseMinMax"},
        {"ChoosePatLen", {8, 9}, "GetGraphSize"},
        {"GetFunctionTable", {6}, "ChooseMinMax"},
        {"ChooseSkill", {6}, "GetFunctionTable"},
        {"ChooseSkill", {7, 10, 11, 12, 13, 14, 15, 17}, "ChooseMinMax"},
        {"ChooseHowMany", {5, 8, 9}, "ChoosePatLen"},
        {"ChooseHowMany", {6, 7, 10, 11, 12, 13, 14, 15}, "ChooseSkill"},
        {"GetGraphSize", {1, 2, 3, 4}, "graph paper"},
        {"GetGraphSize", {8, 9}, "main"},
        {"ChooseDifficulty", {6, 7, 10, 11, 12, 13, 14, 15}, "ChooseHowMany"},
        {"ChooseDifficulty", {17}, "ChooseSkill"},
        {"GetGraphSize", {10}, "ChooseDifficulty"},
        {"ChooseSlopes", {11}, "main"},
        {"ChoosePicGraph", {16}, "main"},
        {"RiddleOption1", {17}, "main"},
        {"ChooseHeading", {10}, "GetGraphSize"},
        {"ChooseHeading", {16}, "ChoosePicGraph"},
        {"ChooseHeading", {6, 7, 11, 12, 13, 14, 15, 17}, "ChooseDifficulty"},
        {"ChooseHeading", {5, 8, 9}, "ChooseHowMany"},
        {"GetBlanks", {3, 4}, "GetGraphSize"},
        {"GetBlanks", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, "ChooseHeading"},
    };
    for (const auto &row : rows) {
        for (int code : row.codes)
            QTest::addRow("%s-%d", row.page, code) << code << row.page << row.back;
    }
}

void WizardTestCase::flowTable()
{
    QFETCH(int, code);
    QFETCH(QString, page);
    QFETCH(QString, back);
    // The page is looked up by name in the activity's own sequence. If it is not there, found
    // stays false and the test fails with its message.
    WizardPage which = WizardPage::ChooseMinMax;
    bool found = false;
    for (WizardPage candidate : WizardFlow::pages(ActivityCode(code))) {
        if (WizardFlow::pageName(candidate) == page) {
            which = candidate;
            found = true;
        }
    }
    QVERIFY2(found, "the activity does not visit this page");
    // Backward from the page gives either another page or an exit to one of three menus; exits are
    // mapped to the row's short names.
    const WizardStep step = WizardFlow::backward(ActivityCode(code), which);
    QString target;
    if (step.isPage)
        target = WizardFlow::pageName(step.page);
    else if (step.exit == WizardExit::MainMenu)
        target = QStringLiteral("main");
    else if (step.exit == WizardExit::StatisticsMenu)
        target = QStringLiteral("statistics");
    else
        target = QStringLiteral("graph paper");
    QCOMPARE(target, back);
    // Forward is the same road the other way.
    if (step.isPage) {
        // For a page target, forward from it must land on the original page, so backward and
        // forward stay mirror images of one road.
        const WizardStep forward = WizardFlow::forward(ActivityCode(code), step.page);
        QVERIFY(forward.isPage);
        QCOMPARE(WizardFlow::pageName(forward.page), page);
    }
}

void WizardTestCase::forwardWalk_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("sequence");
    // The six pages that codes 12 to 15 and code 7 all visit in this order.
    const QStringList equations = {"ChooseMinMax",     "ChooseSkill",   "ChooseHowMany",
                                   "ChooseDifficulty", "ChooseHeading", "GetBlanks"};
    QTest::newRow("statistics") << 5
                                << QStringList{"ChooseMinMax", "ChoosePatLen", "ChooseHowMany",
                                               "ChooseHeading", "GetBlanks"};
    for (ActivityCode code : {12, 13, 14, 15})
        QTest::newRow(findActivity(code)->commandName) << int(code) << equations;
    QTest::newRow("riddle-worksheet") << 17 << QStringList{"RiddleOption1",    "ChooseMinMax",  "ChooseSkill",
                                                           "ChooseDifficulty", "ChooseHeading", "GetBlanks"};
    QTest::newRow("simplifying-functions") << 7 << equations;
    QTest::newRow("slope-and-intercepts")
        << 11 << QStringList{"ChooseSlopes",     "ChooseMinMax",  "ChooseSkill", "ChooseHowMany",
                             "ChooseDifficulty", "ChooseHeading", "GetBlanks"};
    for (ActivityCode code : {8, 9}) {
        QTest::newRow(findActivity(code)->commandName)
            << int(code)
            << QStringList{"GetGraphSize", "ChoosePatLen", "ChooseHowMany", "ChooseHeading", "GetBlanks"};
    }
    QTest::newRow("function-tables") << 6 << QStringList{"ChooseMinMax",  "GetFunctionTable", "ChooseSkill",
                                                         "ChooseHowMany", "ChooseDifficulty", "ChooseHeading",
                                                         "GetBlanks"};
    QTest::newRow("graphing-linear-functions")
        << 10 << QStringList{"ChooseMinMax", "ChooseSkill",   "ChooseHowMany", "ChooseDifficulty",
                             "GetGraphSize", "ChooseHeading", "GetBlanks"};
}

void WizardTestCase::forwardWalk()
{
    QFETCH(int, code);
    QFETCH(QStringList, sequence);
    WizardTimings::setGenerationDelayMs(60000); // stay in front of the generation window
    startFromMenu(ActivityCode(code));
    QVERIFY(!mainMenu());
    // The backdrop covers the whole screen while the wizard runs.
    QCOMPARE(backdrop()->geometry().size(), Twips::screenSize());
    for (const QString &name : sequence) {
        QCOMPARE(pageName(), name);
        QVERIFY(page()->isVisible());
        passPage();
    }
    // After the last page the wait window appears and the page is gone. The viewer already exists
    // before anything is generated, since the long delay holds generation back.
    QTRY_VERIFY(window(QStringLiteral("PleaseWait")));
    QVERIFY(!page());
    QVERIFY(backdrop()); // stays until generation has finished
    QVERIFY(window(QStringLiteral("QuizForm")));
    QCOMPARE(window(QStringLiteral("PleaseWait"))->size(), QSize(468, 218)); // 7020 x 3270 twips
}

void WizardTestCase::backwardAndEscape_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("back"); // a page, or the window of a menu
    QTest::addColumn<bool>("escapes");
    // One entry per page of the activity, in page order, giving where Previous leads from it.
    // Title is the main menu and WorksheetChooseSTAT the statistics menu.
    const struct
    {
        ActivityCode code;
        std::vector<const char *> back;
    } rows[] = {
        {5, {"WorksheetChooseSTAT", "ChooseMinMax", "ChoosePatLen", "ChooseHowMany", "ChooseHeading"}},
        {12, {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "ChooseHeading"}},
        {13, {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "ChooseHeading"}},
        {14, {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "ChooseHeading"}},
        {15, {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "ChooseHeading"}},
        {17, {"Title", "RiddleOption1", "ChooseMinMax", "ChooseSkill", "ChooseDifficulty", "ChooseHeading"}},
        {7, {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "ChooseHeading"}},
        {11,
         {"Title", "ChooseSlopes", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty",
          "ChooseHeading"}},
        {8, {"Title", "GetGraphSize", "ChoosePatLen", "ChooseHowMany", "ChooseHeading"}},
        {9, {"Title", "GetGraphSize", "ChoosePatLen", "ChooseHowMany", "ChooseHeading"}},
        {6,
         {"Title", "ChooseMinMax", "GetFunctionTable", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty",
          "ChooseHeading"}},
        {10,
         {"Title", "ChooseMinMax", "ChooseSkill", "ChooseHowMany", "ChooseDifficulty", "GetGraphSize",
          "ChooseHeading"}},
    };
    for (const auto &row : rows) {
        const std::vector<WizardPage> &pages = WizardFlow::pages(row.code);
        for (int i = 0; i < int(row.back.size()); ++i) {
            const QString page = WizardFlow::pageName(pages.at(i));
            // Escape is expected to reach the main menu from every page except ChooseHeading and
            // ChooseSlopes, where it leaves the page as it is.
            QTest::addRow("%s-%s", findActivity(row.code)->commandName, qPrintable(page))
                << int(row.code) << i << QString::fromLatin1(row.back.at(i))
                << (page != QLatin1String("ChooseHeading") && page != QLatin1String("ChooseSlopes"));
        }
    }
}

void WizardTestCase::backwardAndEscape()
{
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(QString, back);
    QFETCH(bool, escapes);
    // Going back to either menu closes the wizard's backdrop; any other target is a page name.
    const bool toMenu = back == QLatin1String("Title") || back == QLatin1String("WorksheetChooseSTAT");

    walkTo(ActivityCode(code), index);
    // Prompts from the walk, such as the both-sides question, are cleared so the check below sees
    // only what Previous raised.
    m_fixture.prompts.reset();
    page()->previousButton()->click();
    if (toMenu) {
        QVERIFY(window(back));
        QVERIFY(!backdrop());
    } else {
        QCOMPARE(pageName(), back);
    }
    QVERIFY(m_fixture.prompts.shown.empty()); // backward checks nothing

    // The escape half starts over with a fresh walk, since Previous has already left the page.
    closeAllWindows();
    walkTo(ActivityCode(code), index);
    // The key goes to the page's focus proxy when it has one, the widget that holds focus on a
    // real page, and to the page otherwise.
    QWidget *focus = page()->focusProxy() ? page()->focusProxy() : page();
    QTest::keyClick(focus, Qt::Key_Escape);
    if (escapes) {
        QVERIFY(mainMenu());
        QVERIFY(!backdrop());
    } else {
        QVERIFY(!mainMenu());
        QVERIFY(page() && page()->isVisible());
    }
}

void WizardTestCase::pageReopensWithDefaults()
{
    startFromMenu(ActivityType::Statistics);
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    typeInto(minMax->minimumBox(), QStringLiteral("5"));
    typeInto(minMax->maximumBox(), QStringLiteral("40"));
    passPage();
    // Next stores the typed values, here a maximum of 40.
    QCOMPARE(ActivitySettings::instance().maxValue, 40.0);
    page()->previousButton()->click();
    minMax = qobject_cast<ChooseMinMaxPage *>(page());
    QVERIFY(minMax);
    // Yet the page rebuilt by Previous shows its defaults, 2 and 25, not the stored 5 and 40.
    QCOMPARE(minMax->minimumBox()->text(), QStringLiteral("2"));
    QCOMPARE(minMax->maximumBox()->text(), QStringLiteral("25"));
}

// Pages ----------------------------------------------------------------------------------------

void WizardTestCase::minMaxChecks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("minimum"); // ignored where the minimum box is hidden
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("answer");   // to the question, if one is asked
    QTest::addColumn<QString>("shown"); // the message or question, empty for none
    QTest::addColumn<bool>("accepted");

    // Equation activities hide the minimum box, so only the maximum is typed. Code 12 refuses 9
    // and accepts 10, and code 15 refuses 9 in the same way.
    QTest::newRow("practice-9") << 12 << ""
                                << "9" << true << msg(T::equationMax) << false;
    QTest::newRow("practice-10") << 12 << ""
                                 << "10" << true << "" << true;
    QTest::newRow("fill-in-9") << 15 << ""
                               << "9" << true << msg(T::equationMax) << false;
    // Matching quizzes and riddle worksheets need a larger maximum: each refuses 19 with its own
    // message and accepts 20.
    QTest::newRow("matching-19") << 14 << ""
                                 << "19" << true << msg(EquationWords::matchingMax) << false;
    QTest::newRow("matching-20") << 14 << ""
                                 << "20" << true << "" << true;
    QTest::newRow("riddle-19") << 17 << ""
                               << "19" << true << msg(EquationWords::riddleMax) << false;
    QTest::newRow("riddle-20") << 17 << ""
                               << "20" << true << "" << true;
    // Statistics needs a wide enough range. Minimum 2 with maximum 9 is refused and maximum 10 is
    // accepted; 9 - 2 = 7 and 10 - 2 = 8 give the row names.
    QTest::newRow("statistics-range-7") << 5 << "2"
                                        << "9" << true << msg(T::widerRange) << false;
    QTest::newRow("statistics-range-8") << 5 << "2"
                                        << "10" << true << "" << true;
    // A minimum of 1, or no minimum at all, is refused with the minimum-range message, whatever
    // the maximum.
    QTest::newRow("statistics-minimum-1") << 5 << "1"
                                          << "900" << true << msg(T::minimumRange) << false;
    QTest::newRow("statistics-minimum-empty") << 5 << ""
                                              << "25" << true << msg(T::minimumRange) << false;
    // Graphing linear functions accepts 10 silently. At 11 it asks a question, and the answer
    // alone decides whether the page moves on.
    QTest::newRow("lines-default-10") << 10 << "2"
                                      << "10" << true << "" << true;
    QTest::newRow("lines-11-yes") << 10 << "2"
                                  << "11" << true << msg(T::graphMaxQuestion) << true;
    QTest::newRow("lines-11-no") << 10 << "2"
                                 << "11" << false << msg(T::graphMaxQuestion) << false;
    // A fractional minimum is allowed.
    QTest::newRow("fraction-minimum") << 5 << "2.5"
                                      << "25" << true << "" << true;
}

void WizardTestCase::minMaxChecks()
{
    QFETCH(int, code);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, answer);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    ActivitySettings &settings = ActivitySettings::instance();
    // The page reads the activity type when it is built, so the type is set before construction.
    settings.activityType = ActivityCode(code);
    ChooseMinMaxPage minMax;
    minMax.show();
    QSignalSpy forward(&minMax, &WizardPageWidget::forwardAccepted);
    // A hidden minimum box keeps its default, so the row's minimum is ignored and
    // settings.minValue is then expected to be 2.
    if (!minMax.minimumBox()->isHidden())
        typeInto(minMax.minimumBox(), minimum);
    typeInto(minMax.maximumBox(), maximum);
    // One answer is queued for every row. Rows that ask nothing expect an empty prompt list, so
    // for them the answer has no visible effect.
    m_fixture.prompts.answers.push_back(answer);
    minMax.nextButton()->click();

    QCOMPARE(m_fixture.prompts.texts(), shown.isEmpty() ? QStringList() : QStringList(shown));
    QCOMPARE(forward.count(), accepted ? 1 : 0);
    // Stored before the checks, whatever they say.
    QCOMPARE(settings.maxValue, maximum.toDouble());
    QCOMPARE(settings.minValue, minMax.minimumBox()->isHidden() ? 2.0 : minimum.toDouble());
    // Messages, unlike questions, must carry the program's name as their title; question titles
    // are left unchecked here.
    if (!shown.isEmpty() && m_fixture.prompts.shown.front().kind == ScriptedPrompts::Shown::Message)
        QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Pre-Algebra Zephyra"));
}

void WizardTestCase::minMaxEquationLayout()
{
    // Equations layout: a 590 x 390 page with a single maximum box at 3263 twips from the left and
    // a default of 25.
    ActivitySettings::instance().activityType = ActivityType::PracticeSheet;
    ChooseMinMaxPage equations;
    QCOMPARE(equations.size(), QSize(590, 390)); // 8850 x 5850 twips
    QCOMPARE(equations.instruction()->text(),
             QStringLiteral("Please choose the maximum value to be used for the equations."));
    QVERIFY(equations.minimumBox()->isHidden());
    QCOMPARE(equations.maximumBox()->x(), Twips::toPixels(3263));
    QCOMPARE(equations.maximumBox()->text(), QStringLiteral("25"));
    QCOMPARE(equations.nextButton()->text(), QStringLiteral("Next >"));
    QCOMPARE(equations.previousButton()->text(), QStringLiteral("< Previous"));

    // Statistics shows the minimum box with a default of 2 and its own instruction; graphing lines
    // defaults its maximum to 10.
    ActivitySettings::instance().activityType = ActivityType::Statistics;
    ChooseMinMaxPage statistics;
    QCOMPARE(statistics.instruction()->text(),
             QStringLiteral("Type the minimum and maximum values to be used on the worksheet."));
    QVERIFY(!statistics.minimumBox()->isHidden());
    QCOMPARE(statistics.minimumBox()->text(), QStringLiteral("2"));

    ActivitySettings::instance().activityType = ActivityType::GraphingLinearFunctions;
    ChooseMinMaxPage lines;
    QCOMPARE(lines.maximumBox()->text(), QStringLiteral("10"));
}

void WizardTestCase::minMaxFocusLeave()
{
    ActivitySettings::instance().activityType = ActivityType::Statistics;
    ChooseMinMaxPage minMax;
    minMax.show();
    QSignalSpy forward(&minMax, &WizardPageWidget::forwardAccepted);

    // Leaving the minimum above the maximum raises the maximum silently...
    typeInto(minMax.minimumBox(), QStringLiteral("30"));
    sendFocusOut(minMax.minimumBox());
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("30"));
    QVERIFY(m_fixture.prompts.shown.empty());
    // ...and the range is then refused.
    minMax.nextButton()->click();
    QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::widerRange)));
    QCOMPARE(forward.count(), 0);

    // Leaving the maximum below the minimum says so.
    m_fixture.prompts.reset();
    typeInto(minMax.maximumBox(), QStringLiteral("12"));
    sendFocusOut(minMax.maximumBox());
    // The refused 12 is replaced by 30 again, and the message is titled Hey!.
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("30"));
    QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::maxBelowMin)));
    QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Hey!"));

    // The minimum may be longer than the maximum box lets one type: it is copied whole.
    m_fixture.prompts.reset();
    typeInto(minMax.minimumBox(), QStringLiteral("1000"));
    sendFocusOut(minMax.minimumBox());
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("1000"));

    // Text that is no number is refused and emptied.
    m_fixture.prompts.reset();
    // A lone point is not a number: the message is titled Oops! and the box is emptied.
    typeInto(minMax.maximumBox(), QStringLiteral("."));
    sendFocusOut(minMax.maximumBox());
    QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::invalidEntry)));
    QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Oops!"));
    QCOMPARE(minMax.maximumBox()->text(), QString());

    // Focus that goes to a message box or another program is not leaving the box.
    m_fixture.prompts.reset();
    typeInto(minMax.maximumBox(), QStringLiteral("5"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(minMax.maximumBox(), &away);
    QVERIFY(m_fixture.prompts.shown.empty());
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("5"));
}

void WizardTestCase::numberBoxFilter()
{
    ActivitySettings::instance().activityType = ActivityType::Statistics;
    ChooseMinMaxPage minMax;
    minMax.show();
    NumberBox *minimum = minMax.minimumBox();
    // Typed key by key, letters, minus and space are dropped, so "a1.b2-x " keeps 1, the point and
    // 2.
    typeInto(minimum, QStringLiteral("a1.b2-x "));
    QCOMPARE(minimum->text(), QStringLiteral("1.2"));
    QTest::keyClick(minimum, Qt::Key_Backspace);
    QCOMPARE(minimum->text(), QStringLiteral("1."));
    // Return leaves the text as "1.", neither typing a character nor clearing the box.
    QTest::keyClick(minimum, Qt::Key_Return);
    QCOMPARE(minimum->text(), QStringLiteral("1."));

    // Other control-key combinations type nothing; a paste keeps only the number characters.
    QTest::keyClick(minimum, Qt::Key_B, Qt::ControlModifier);
    // Alt+5 types nothing, although 5 on its own would be accepted.
    QTest::keyClick(minimum, Qt::Key_5, Qt::AltModifier);
    QCOMPARE(minimum->text(), QStringLiteral("1."));
    // Pasting "9x9" at the caret after "1." drops the x, giving "1.99".
    QGuiApplication::clipboard()->setText(QStringLiteral("9x9"));
    QTest::keyClick(minimum, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(minimum->text(), QStringLiteral("1.99"));

    // At most 5 characters in the minimum box, 3 in the maximum box.
    typeInto(minimum, QStringLiteral("1234567"));
    // Typing stops at the box's limit: "1234567" keeps "12345" in the minimum box, and "98765"
    // keeps "987" in the maximum box.
    QCOMPARE(minimum->text(), QStringLiteral("12345"));
    typeInto(minMax.maximumBox(), QStringLiteral("98765"));
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("987"));
    // A selection typed over does not count against the limit.
    minMax.maximumBox()->selectAll();
    // With all three characters selected, the 4 replaces them instead of being refused as a fourth
    // character.
    QTest::keyClicks(minMax.maximumBox(), QStringLiteral("4"));
    QCOMPARE(minMax.maximumBox()->text(), QStringLiteral("4"));
}

// Every number box, reached by Tab or by a click: the proposal is selected, so typing "30"
// gives 30 (not "2530" or "253").
void WizardTestCase::numberBoxSelectsProposalOnFocus_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byClick");
    const struct
    {
        const char *name;
        ActivityCode code;
        int pageIndex;
        const char *box;
    } boxes[] = {
        {"statistics minimum", ActivityType::Statistics, 0, "MinimumBox"},
        {"statistics maximum", ActivityType::Statistics, 0, "MaximumBox"},
        {"statistics values per series", ActivityType::Statistics, 1, "ValuesBox"},
        {"statistics count", ActivityType::Statistics, 2, "CountBox"},
        {"practice sheet maximum", ActivityType::PracticeSheet, 0, "MaximumBox"},
        {"practice sheet count", ActivityType::PracticeSheet, 2, "CountBox"},
    };
    // Each box is tried twice, once reached by Tab and once by a click, giving twelve rows for the
    // six boxes.
    for (const auto &box : boxes) {
        for (bool byClick : {false, true}) {
            QTest::addRow("%s by %s", box.name, byClick ? "click" : "Tab")
                << int(box.code) << box.pageIndex << QString::fromLatin1(box.box) << byClick;
        }
    }
}

void WizardTestCase::numberBoxSelectsProposalOnFocus()
{
    QFETCH(int, code);
    QFETCH(int, pageIndex);
    QFETCH(QString, box);
    QFETCH(bool, byClick);
    walkTo(ActivityCode(code), pageIndex);
    m_fixture.prompts.reset(); // the questions of the pages walked through
    WizardPageWidget *current = page();
    auto *numberBox = current->findChild<NumberBox *>(box);
    QVERIFY(numberBox && numberBox->isVisible());
    // The backdrop must be the active window before the focus checks mean anything.
    QVERIFY(QTest::qWaitForWindowActive(backdrop()));
    // The proposal is the box's text as the page opened it. It must not be empty, since selecting
    // empty text would prove nothing.
    const QString proposal = numberBox->text();
    QVERIFY(!proposal.isEmpty());

    // The page opens with its first box focused and its proposal selected.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(qobject_cast<NumberBox *>(first));
    QCOMPARE(static_cast<NumberBox *>(first)->selectedText(), static_cast<NumberBox *>(first)->text());

    // Under a window manager the page's window is activated after the page has opened: that
    // focus, too, selects the proposal.
    static_cast<NumberBox *>(first)->deselect();
    // A second window takes activation away and the backdrop takes it back, as a window manager
    // may do after a page opens. Focus must return to the same box with its text selected again.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    backdrop()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(backdrop()));
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(static_cast<NumberBox *>(first)->selectedText(), static_cast<NumberBox *>(first)->text());

    // Somewhere else first, with the caret left at the end of the box.
    numberBox->deselect();
    // Deselecting and moving the caret to the end means any selection seen afterwards can only
    // come from the focus change.
    numberBox->end(false);
    current->previousButton()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), current->previousButton());
    if (byClick) {
        // A click near the right edge would normally put the caret at the end, so typing would
        // append and give "2530".
        QTest::mouseClick(numberBox, Qt::LeftButton, {},
                          QPoint(numberBox->width() - 4, numberBox->height() / 2));
    } else {
        // Tab steps from Previous through the page's focus order, at most ten times, so a box
        // outside the chain fails instead of looping.
        for (int i = 0; i < 10 && QApplication::focusWidget() != numberBox; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), numberBox);
    QCOMPARE(numberBox->selectedText(), proposal);
    // Typing over the selection replaces the whole proposal: the box ends as "30" and no prompt is
    // raised.
    QTest::keyClicks(numberBox, QStringLiteral("30"));
    QCOMPARE(numberBox->text(), QStringLiteral("30"));
    QVERIFY(m_fixture.prompts.shown.empty());
}

void WizardTestCase::numberBoxEditingShortcuts_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>(
        "keys"); // a = Ctrl+A, c = Ctrl+C, x = Ctrl+X, v = Ctrl+V, z = Ctrl+Z, digits typed
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");
    // Typing 7 at the end of "25" gives "257", within three characters; Ctrl+A then "30" replaces
    // it, and the clipboard stays empty.
    QTest::newRow("select all, type") << ""
                                      << "7a30"
                                      << "30"
                                      << "";
    QTest::newRow("copy") << ""
                          << "ac"
                          << "25"
                          << "25";
    // Cut empties the box and puts the selected "25" on the clipboard; copy leaves the box as it
    // was.
    QTest::newRow("cut") << ""
                         << "ax"
                         << ""
                         << "25";
    QTest::newRow("paste over the selection") << "42"
                                              << "av"
                                              << "42"
                                              << "42";
    // Paste keeps only number characters and the three-character limit: "4 a.5" gives "4.5" and
    // "12345" gives "123". The clipboard itself is left unchanged.
    QTest::newRow("paste keeps the number characters") << "4 a.5"
                                                       << "av"
                                                       << "4.5"
                                                       << "4 a.5";
    QTest::newRow("paste stops at the limit") << "12345"
                                              << "av"
                                              << "123"
                                              << "12345";
    // Undo after replacing the selected "25" with 7 brings back "25".
    QTest::newRow("undo typing") << ""
                                 << "a7z"
                                 << "25"
                                 << "";
}

void WizardTestCase::numberBoxEditingShortcuts()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);
    walkTo(ActivityType::PracticeSheet, 0);
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    QVERIFY(minMax);
    NumberBox *box = minMax->maximumBox();
    QCOMPARE(box->text(), QStringLiteral("25"));
    QGuiApplication::clipboard()->setText(clipboard);
    // Every row starts with the caret at the end of "25" and no selection.
    box->end(false);
    for (const QChar key : keys) {
        if (key.isDigit()) {
            QTest::keyClick(box, key.toLatin1());
            continue;
        }
        // Letters are mapped by their offset from a, since Qt's key codes for A to Z are
        // consecutive; each one is sent with Control.
        const Qt::Key letter = Qt::Key(Qt::Key_A + (key.toLatin1() - 'a'));
        QTest::keyClick(box, letter, Qt::ControlModifier);
    }
    QCOMPARE(box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
}

void WizardTestCase::patLen_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");
    // Values per series: 2 to 25 are accepted and 1 and 26 refused. The typed number is stored
    // even when it is refused.
    QTest::newRow("1") << 5 << "1" << false << 1;
    QTest::newRow("2") << 5 << "2" << true << 2;
    QTest::newRow("25") << 5 << "25" << true << 25;
    QTest::newRow("26") << 5 << "26" << false << 26;
    // 7.5 is stored as 7, its whole part.
    QTest::newRow("seven-point-five") << 5 << "7.5" << true << 7;
    // Text that is no number leaves the -1 set before the page was built, which shows the page
    // stored nothing.
    QTest::newRow("empty") << 5 << "" << false << -1;
    QTest::newRow("only-point") << 5 << "." << false << -1;
    QTest::newRow("two-points") << 5 << "1.." << false << -1;
    // Graphing points refuses 26 with the same range message.
    QTest::newRow("graph-points-26") << 8 << "26" << false << 26;
}

void WizardTestCase::patLen()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityCode(code);
    settings.valuesPerItem = -1;
    ChoosePatLenPage patLen;
    // The box opens at 10 whatever the setting. The question depends on the activity: coordinate
    // pairs for code 8, series values otherwise.
    QCOMPARE(patLen.valuesBox()->text(), QStringLiteral("10"));
    QCOMPARE(patLen.instruction()->text(),
             code == 8 ? QStringLiteral("How many coordinate pairs do you want per graph?")
                       : QStringLiteral("What's the highest number of values a series can have?"));
    QSignalSpy forward(&patLen, &WizardPageWidget::forwardAccepted);
    typeInto(patLen.valuesBox(), typed);
    patLen.nextButton()->click();
    QCOMPARE(forward.count(), accepted ? 1 : 0);
    QCOMPARE(m_fixture.prompts.texts(), accepted ? QStringList() : QStringList(msg(T::valuesPerItemRange)));
    QCOMPARE(int(settings.valuesPerItem), stored);
}

void WizardTestCase::skillBoxes()
{
    ActivitySettings::instance().activityType = ActivityType::PracticeSheet;
    ChooseSkillPage skills;
    QSignalSpy forward(&skills, &WizardPageWidget::forwardAccepted);
    // Next starts disabled while no box is ticked.
    QVERIFY(!skills.nextButton()->isEnabled());
    for (QCheckBox *box : {skills.addSubtractBox(), skills.multiplyDivideBox(), skills.distributiveBox()})
        QVERIFY(!box->isChecked());
    QCOMPARE(skills.addSubtractBox()->text(), QStringLiteral("Add and Subtract"));
    QCOMPARE(skills.multiplyDivideBox()->text(), QStringLiteral("Multiply/Divide"));
    QCOMPARE(skills.distributiveBox()->text(), QStringLiteral("Distributive Operations"));

    // Distributive ticks and greys the other two; unticking enables them and leaves them ticked.
    skills.distributiveBox()->click();
    // The first box clicked also enables Next.
    QVERIFY(skills.nextButton()->isEnabled());
    QVERIFY(skills.addSubtractBox()->isChecked() && !skills.addSubtractBox()->isEnabled());
    QVERIFY(skills.multiplyDivideBox()->isChecked() && !skills.multiplyDivideBox()->isEnabled());
    skills.distributiveBox()->click();
    QVERIFY(skills.addSubtractBox()->isChecked() && skills.addSubtractBox()->isEnabled());
    QVERIFY(skills.multiplyDivideBox()->isChecked() && skills.multiplyDivideBox()->isEnabled());

    // Ticked and unticked again: Next is enabled but refuses an empty choice.
    skills.addSubtractBox()->click();
    // Both boxes were left ticked above, so one click each unticks them and no skill remains. The
    // refusal is titled Hey!.
    skills.multiplyDivideBox()->click();
    QVERIFY(skills.nextButton()->isEnabled());
    skills.nextButton()->click();
    QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::noSkill)));
    QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Hey!"));
    QCOMPARE(forward.count(), 0);
}

// With "Distributive Operations" ticked the other two boxes are greyed: they must not look like
// boxes the teacher can click.
void WizardTestCase::greyedSkillBoxesLookDisabled()
{
    walkTo(ActivityType::PracticeSheet, 1);
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    QVERIFY(skills);
    QCheckBox *distributive = skills->distributiveBox();
    // A mouse click 10 pixels in, on the tick mark, as the teacher would click.
    QTest::mouseClick(distributive, Qt::LeftButton, {}, QPoint(10, distributive->height() / 2));
    QCheckBox *addSubtract = skills->addSubtractBox();
    QVERIFY(addSubtract->isChecked() && !addSubtract->isEnabled());
    // The same box is grabbed greyed and then enabled, so the two images differ only by the
    // enabled state.
    const QImage greyed = addSubtract->grab().toImage();
    addSubtract->setEnabled(true);
    const QImage enabled = addSubtract->grab().toImage();
    QVERIFY(greyed != enabled);
    // The caption's red is gone: no pixel of the greyed box is the enabled caption's red.
    auto hasRed = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as the caption's red when red is above 200 and green and blue are
                // below 60. The enabled image must have such a pixel and the greyed image none.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(hasRed(enabled));
    QVERIFY(!hasRed(greyed));
}

void WizardTestCase::skillQuestions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ticked"); // a = add/subtract, m = multiply/divide, d = distributive
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<bool>("xIntercept");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("accepted");

    // Every equation activity asks the both-sides question, here with add/subtract ticked and the
    // answer yes.
    const QString bothSides = msg(T::bothSidesQuestion);
    for (ActivityCode code : {12, 13, 14, 15, 17}) {
        QTest::addRow("%s-both-sides-yes", findActivity(code)->commandName)
            << int(code) << "a" << 25.0 << false << true << QStringList(bothSides) << true;
    }
    QTest::newRow("practice-both-sides-no")
        << 12 << "m" << 25.0 << false << false << QStringList(bothSides) << true;
    // Codes 6, 7, 10 and 11 ask nothing for add/subtract alone.
    for (ActivityCode code : {6, 7, 10, 11}) {
        QTest::addRow("%s-no-question", findActivity(code)->commandName)
            << int(code) << "a" << 25.0 << false << true << QStringList() << true;
    }
    // Above a maximum of 100, the distributive notice comes before the both-sides question; at
    // exactly 100 it is not shown.
    QTest::newRow("distributive-over-100")
        << 12 << "d" << 101.0 << false << true << QStringList{msg(T::distributiveNotice), bothSides} << true;
    QTest::newRow("distributive-100")
        << 12 << "d" << 100.0 << false << true << QStringList{bothSides} << true;
    // For slopes and intercepts, multiply/divide alone with X-intercepts wanted asks a question,
    // and its answer decides acceptance. Without X-intercepts, or with both operations, nothing is
    // asked.
    QTest::newRow("slopes-only-multiply-yes")
        << 11 << "m" << 25.0 << true << true << QStringList{msg(T::onlyMultiplyQuestion)} << true;
    QTest::newRow("slopes-only-multiply-no")
        << 11 << "m" << 25.0 << true << false << QStringList{msg(T::onlyMultiplyQuestion)} << false;
    QTest::newRow("slopes-only-slope") << 11 << "m" << 25.0 << false << true << QStringList() << true;
    QTest::newRow("slopes-both-operations") << 11 << "am" << 25.0 << true << true << QStringList() << true;
}

void WizardTestCase::skillQuestions()
{
    QFETCH(int, code);
    QFETCH(QString, ticked);
    QFETCH(double, maxValue);
    QFETCH(bool, xIntercept);
    QFETCH(bool, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, accepted);
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityCode(code);
    // Settings the page reads: the maximum and which slope exercise is wanted. findSlope is the
    // opposite of findXIntercept, so each row wants exactly one of the two.
    settings.maxValue = maxValue;
    settings.findSlope = !xIntercept;
    settings.findXIntercept = xIntercept;
    // Preset to the opposite of the answer, so after a question the stored value can only equal
    // the answer if the page stored it.
    settings.variablesBothSides = !answer;
    ChooseSkillPage skills;
    QSignalSpy forward(&skills, &WizardPageWidget::forwardAccepted);
    if (ticked.contains(QLatin1Char('a')))
        skills.addSubtractBox()->click();
    if (ticked.contains(QLatin1Char('m')))
        skills.multiplyDivideBox()->click();
    if (ticked.contains(QLatin1Char('d')))
        skills.distributiveBox()->click();
    // Queued before Next, so the answer is there when the page asks.
    m_fixture.prompts.answers.push_back(answer);
    skills.nextButton()->click();

    QCOMPARE(m_fixture.prompts.texts(), shown);
    QCOMPARE(forward.count(), accepted ? 1 : 0);
    // Distributive implies add/subtract, so that flag is expected when either a or d is ticked.
    QCOMPARE(settings.skills.addSubtract,
             ticked.contains(QLatin1Char('a')) || ticked.contains(QLatin1Char('d')));
    QCOMPARE(settings.skills.distributive, ticked.contains(QLatin1Char('d')));
    if (shown.contains(msg(T::bothSidesQuestion)))
        QCOMPARE(settings.variablesBothSides, answer);
    if (shown.contains(msg(T::onlyMultiplyQuestion)))
        QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Notice:"));
}

void WizardTestCase::howMany_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("typed"); // empty: keep the default
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    const struct
    {
        ActivityCode code;
        int count;
    } defaults[] = {{5, 20},  {6, 9},   {7, 18},  {8, 4},   {9, 4},  {10, 4},
                    {11, 10}, {12, 20}, {13, 15}, {14, 20}, {15, 10}};
    // Default counts per activity, kept by pressing Next without typing; each default is accepted
    // silently.
    for (const auto &row : defaults)
        QTest::addRow("default-%s", findActivity(row.code)->commandName) << int(row.code) << ""
                                                                         << "" << row.count;
    // Matching accepts 26 but refuses 27 with its limit message, and 27 is still stored.
    QTest::newRow("matching-26") << 14 << "26"
                                 << "" << 26;
    QTest::newRow("matching-27") << 14 << "27" << msg(EquationWords::matchingLimit) << 27;
    // Graph activities 8, 9 and 10 refuse 5 graphs with the graph-limit message.
    for (ActivityCode code : {8, 9, 10})
        QTest::addRow("%s-5-graphs", findActivity(code)->commandName)
            << int(code) << "5" << msg(GraphingWords::graphLimit) << 5;
    // 12.9 is stored as 12, and 0 is accepted without a message.
    QTest::newRow("twelve-point-nine") << 12 << "12.9"
                                       << "" << 12;
    QTest::newRow("zero") << 12 << "0"
                          << "" << 0;
    // A lone point is not a number and leaves the -1; graph activities word the message
    // differently.
    QTest::newRow("only-point") << 12 << "." << msg(T::countNotANumber) << -1;
    QTest::newRow("graphs-only-point") << 8 << "." << msg(T::graphCountNotANumber) << -1;
}

void WizardTestCase::howMany()
{
    QFETCH(int, code);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityCode(code);
    settings.problemCount = -1;
    ChooseHowManyPage howMany;
    // Codes 8 to 10 count graphs rather than questions.
    const bool graphs = code >= 8 && code <= 10;
    QCOMPARE(howMany.instruction()->text(), graphs ? QStringLiteral("How many graphs on this worksheet?")
                                                   : QStringLiteral("How many questions on this worksheet?"));
    QSignalSpy forward(&howMany, &WizardPageWidget::forwardAccepted);
    if (!typed.isEmpty())
        typeInto(howMany.countBox(), typed);
    howMany.nextButton()->click();
    QCOMPARE(m_fixture.prompts.texts(), shown.isEmpty() ? QStringList() : QStringList(shown));
    // The page moves on exactly when no message was shown.
    QCOMPARE(forward.count(), shown.isEmpty() ? 1 : 0);
    QCOMPARE(settings.problemCount, stored);
}

void WizardTestCase::headingAndBlanks()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityType::MatchingQuiz;
    {
        ChooseHeadingPage heading;
        QCOMPARE(heading.headingBox()->text(), QStringLiteral("Equations Matching Quiz"));
        QSignalSpy forward(&heading, &WizardPageWidget::forwardAccepted);
        // An emptied heading is accepted and stored as an empty string.
        heading.headingBox()->clear();
        heading.nextButton()->click();
        QCOMPARE(forward.count(), 1);
        QCOMPARE(settings.heading, QString());
    }
    {
        GetBlanksPage blanks;
        QCOMPARE(blanks.nextButton()->text(), QStringLiteral("Next>"));
        QCOMPARE(blanks.previousButton()->text(), QStringLiteral("<Previous"));
        // Name and date start ticked. Clicking name and period flips them: name off, date on,
        // class off, period on.
        QVERIFY(blanks.nameBox()->isChecked() && blanks.dateBox()->isChecked());
        QVERIFY(!blanks.classBox()->isChecked() && !blanks.periodBox()->isChecked());
        blanks.nameBox()->click();
        blanks.periodBox()->click();
        blanks.nextButton()->click();
        QVERIFY(!settings.blankName && settings.blankDate && !settings.blankClass && settings.blankPeriod);
    }
}

void WizardTestCase::functionTablePage()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityType::FunctionTables;
    GetFunctionTablePage table;
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QScrollBar *bar = table.rowsBar();
    QCheckBox *xValues = table.xValuesBox();
    QCOMPARE(bar->objectName(), QStringLiteral("RowsBar"));
    QCOMPARE(xValues->objectName(), QStringLiteral("Check1"));
    QCOMPARE(xValues->text(), QStringLiteral("Provide X Values"));
    QCOMPARE(table.nextButton()->text(), QStringLiteral("Next>"));
    QCOMPARE(table.previousButton()->text(), QStringLiteral("<Previous"));
    QCOMPARE(table.size(), QSize(588, 411)); // 8820 x 6165 twips
    // The rows slider runs from 2 to 7.
    QCOMPARE(bar->minimum(), 2);
    QCOMPARE(bar->maximum(), 7);

    // The preview: the rows in use with their lines and, when ticked, their blue X values; the
    // column rule ends at the last row line.
    const auto check = [&](const QStringList &values, bool shown) {
        // The slider value equals the number of rows in use. Lines and X labels beyond that count
        // must be hidden, and every label is hidden when the box is unticked.
        const int rows = int(values.size());
        QCOMPARE(bar->value(), rows);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(table.rowLines()[i]->isVisible(), i < rows);
            QCOMPARE(table.xLabels()[i]->isVisible(), shown && i < rows);
            if (i < rows)
                QCOMPARE(table.xLabels()[i]->text(), values[i]);
        }
        // The column rule's bottom edge must match that of the last row line in use.
        const QRect last = table.rowLines()[rows - 1]->geometry();
        QCOMPARE(table.columnRule()->geometry().bottom(), last.bottom());
    };
    // Opening state: 5 rows with X values -2 to 2, labels in blue.
    check({"-2", "-1", "0", "1", "2"}, true);
    QCOMPARE(table.xLabels()[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    bar->setFocus();
    // End gives 7 rows (-3 to 3), Home gives 2 rows (-2 and 2), and one Right gives 3 rows (-1 to
    // 1).
    QTest::keyClick(bar, Qt::Key_End);
    check({"-3", "-2", "-1", "0", "1", "2", "3"}, true);
    QTest::keyClick(bar, Qt::Key_Home);
    check({"-2", "2"}, true);
    QTest::keyClick(bar, Qt::Key_Right);
    check({"-1", "0", "1"}, true);

    // Unticked, moving the bar keeps every X value hidden; ticked again, exactly the rows in use.
    QTest::mouseClick(xValues, Qt::LeftButton, {}, QPoint(10, xValues->height() / 2));
    QVERIFY(!xValues->isChecked());
    check({"-1", "0", "1"}, false);
    // Three Rights from 3 give 6 rows, -2 to 3; while the box is unticked, no label shows.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    check({"-2", "-1", "0", "1", "2", "3"}, false);
    QTest::mouseClick(xValues, Qt::LeftButton, {}, QPoint(10, xValues->height() / 2));
    check({"-2", "-1", "0", "1", "2", "3"}, true);

    // This third click leaves the box unticked, so Next stores 6 rows and no X values.
    QTest::mouseClick(xValues, Qt::LeftButton, {}, QPoint(10, xValues->height() / 2));
    QSignalSpy forward(&table, &WizardPageWidget::forwardAccepted);
    table.nextButton()->click();
    QCOMPARE(forward.count(), 1);
    QCOMPARE(settings.tableRows, qint16(6));
    QVERIFY(!settings.provideXValues);
}

void WizardTestCase::graphSizePage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("numbersShown");
    // The numbers box shows for graphing activities 8 to 10 but not for code 3, the four-graph
    // sheet.
    QTest::newRow("graphing-points") << 8 << true;
    QTest::newRow("reading-graphed-points") << 9 << true;
    QTest::newRow("graphing-linear-functions") << 10 << true;
    QTest::newRow("four-graph-sheet") << 3 << false;
}

void WizardTestCase::graphSizePage()
{
    QFETCH(int, code);
    QFETCH(bool, numbersShown);
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityCode(code);
    GetGraphSizePage graphSize;
    graphSize.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graphSize));
    QScrollBar *bar = graphSize.sizeBar();
    QCOMPARE(bar->objectName(), QStringLiteral("HScroll1"));
    // The slider runs from 10 to 150 and starts at 60.
    QCOMPARE(bar->minimum(), 10);
    QCOMPARE(bar->maximum(), 150);
    QCOMPARE(bar->value(), 60);
    QCOMPARE(graphSize.numbersBox()->text(), QStringLiteral("Print Numbers on Graph"));
    QVERIFY(!graphSize.numbersBox()->isChecked());
    QCOMPARE(graphSize.numbersBox()->isVisible(), numbersShown);

    // The square shows 5 twips per step of the slider, growing from its top-left corner.
    const QPoint corner = graphSize.square()->pos();
    // At 60 steps the square is 60 x 5 = 300 twips, 20 pixels. End gives 150 x 5 = 750 twips, 50
    // pixels.
    QCOMPARE(graphSize.square()->size(), QSize(20, 20)); // 300 twips
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(bar->value(), 150);
    QCOMPARE(graphSize.square()->size(), QSize(50, 50)); // 750 twips
    QTest::keyClick(bar, Qt::Key_Home);
    // Home gives 10 x 5 = 50 twips. That is no whole number of pixels, so it is compared through
    // the same conversion.
    QCOMPARE(graphSize.square()->width(), Twips::toPixels(50));
    // Twenty Right presses from 10 reach 30, one step each: 150 twips, 10 pixels, with the
    // top-left corner unmoved.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->value(), 30);
    QCOMPARE(graphSize.square()->size(), QSize(10, 10)); // 150 twips
    QCOMPARE(graphSize.square()->pos(), corner);

    // Escape does nothing away from the slider.
    QSignalSpy escape(&graphSize, &WizardPageWidget::escapePressed);
    // Escape on the Next button emits nothing; on the slider it emits escapePressed once.
    graphSize.nextButton()->setFocus();
    QTest::keyClick(graphSize.nextButton(), Qt::Key_Escape);
    QCOMPARE(escape.count(), 0);
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(escape.count(), 1);

    // For activities that show it, the numbers box is ticked, so the stored flag equals
    // numbersShown.
    if (numbersShown)
        QTest::mouseClick(graphSize.numbersBox(), Qt::LeftButton, {},
                          QPoint(10, graphSize.numbersBox()->height() / 2));
    QSignalSpy forward(&graphSize, &WizardPageWidget::forwardAccepted);
    graphSize.nextButton()->click();
    QCOMPARE(forward.count(), 1);
    // Next stores the slider's value of 30.
    QCOMPARE(int(settings.graphSquareSize), 30);
    QCOMPARE(settings.showNumberLabels, numbersShown);
}

void WizardTestCase::enterPressesNext()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityType::PracticeSheet;
    ChooseHowManyPage howMany;
    QSignalSpy forward(&howMany, &WizardPageWidget::forwardAccepted);
    // Return in the count box acts as Next: forward is emitted once and 12 is stored.
    typeInto(howMany.countBox(), QStringLiteral("12"));
    QTest::keyClick(howMany.countBox(), Qt::Key_Return);
    QCOMPARE(forward.count(), 1);
    QCOMPARE(settings.problemCount, 12);
    // With the focus on the backward button, Enter presses that one.
    QSignalSpy backward(&howMany, &WizardPageWidget::backwardRequested);
    // Shown so the button can really take focus. Enter on the focused Previous requests backward
    // and does not press Next again.
    howMany.show();
    howMany.previousButton()->setFocus();
    QTRY_VERIFY(howMany.previousButton()->hasFocus());
    QTest::keyClick(howMany.previousButton(), Qt::Key_Enter);
    QCOMPARE(backward.count(), 1);
    QCOMPARE(forward.count(), 1);

    // Next is disabled here, so Return in a check box neither moves on nor raises the no-skill
    // message.
    ChooseSkillPage skills; // Next is disabled until a box is clicked
    QSignalSpy skillsForward(&skills, &WizardPageWidget::forwardAccepted);
    QTest::keyClick(skills.addSubtractBox(), Qt::Key_Return);
    QCOMPARE(skillsForward.count(), 0);
    QVERIFY(m_fixture.prompts.shown.empty());
}

void WizardTestCase::riddlePage()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityType::RiddleWorksheet;
    // Counts the beeps among everything the scripted prompts recorded.
    auto beeps = [&] {
        return std::count_if(
            m_fixture.prompts.shown.begin(), m_fixture.prompts.shown.end(),
            [](const ScriptedPrompts::Shown &s) { return s.kind == ScriptedPrompts::Shown::Beep; });
    };
    QTemporaryDir data;
    // The page reads the riddle file from the data directory when it is built: three riddle and
    // punchline pairs on CRLF lines.
    ProgramPaths::setDataDir(data.path());
    QFile file(data.filePath(QStringLiteral("Riddles.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("First riddle?\r\nFirst punchline\r\nSecond riddle?\r\nSecond punchline\r\n"
               "Third riddle?\r\nThird punchline\r\n");
    file.close();

    RiddlePage riddles;
    QVERIFY(riddles.fileNote()->isHidden());
    QSignalSpy forward(&riddles, &WizardPageWidget::forwardAccepted);
    QCOMPARE(riddles.riddleBox()->toPlainText(), QStringLiteral("First riddle?"));
    QCOMPARE(riddles.punchBox()->toPlainText(), QStringLiteral("First punchline"));

    // Previous on the first riddle beeps and stays at index 0.
    riddles.previousRiddleButton()->click();
    QCOMPARE(beeps(), 1);
    QCOMPARE(riddles.currentIndex(), 0);

    // Typed text does not block moving on: two presses of the next arrow reach index 2 without a
    // beep.
    riddles.riddleBox()->setPlainText(QStringLiteral("typed over"));
    riddles.nextRiddleButton()->click();
    riddles.nextRiddleButton()->click();
    QCOMPARE(riddles.currentIndex(), 2);
    QCOMPARE(beeps(), 1);
    // At the last riddle the next arrow beeps and stays, and the box shows the file's riddle again
    // instead of the typed text.
    riddles.riddleBox()->setPlainText(QStringLiteral("typed over"));
    riddles.nextRiddleButton()->click();
    QCOMPARE(beeps(), 2);
    QCOMPARE(riddles.currentIndex(), 2);
    QCOMPARE(riddles.riddleBox()->toPlainText(), QStringLiteral("Third riddle?")); // typing replaced

    // Continue needs text in both boxes and says nothing otherwise.
    riddles.punchBox()->clear();
    // An empty punchline keeps the page without a message. The riddle text is still stored, and
    // every recorded prompt is a beep.
    riddles.nextButton()->click();
    QCOMPARE(forward.count(), 0);
    QCOMPARE(settings.riddleText, QStringLiteral("Third riddle?"));
    QCOMPARE(beeps(), qsizetype(m_fixture.prompts.shown.size()));
    riddles.punchBox()->setPlainText(QStringLiteral("My own punchline"));
    riddles.nextButton()->click();
    QCOMPARE(forward.count(), 1);
    QCOMPARE(settings.punchlineText, QStringLiteral("My own punchline"));

    // No riddle file at all: empty boxes with a note, and the arrows beep.
    QVERIFY(file.remove());
    // Built after the file is removed: both boxes are empty, the note is shown, and the arrow
    // beeps at index 0.
    RiddlePage empty;
    QVERIFY(empty.riddleBox()->toPlainText().isEmpty() && empty.punchBox()->toPlainText().isEmpty());
    QVERIFY(!empty.fileNote()->isHidden());
    empty.nextRiddleButton()->click();
    QCOMPARE(empty.currentIndex(), 0);
    QCOMPARE(beeps(), 3);

    // A pipe in the file's place is not waited on: the page opens with empty boxes and says why.
    DataFileShapes::make(DataFileShapes::Made::Pipe, file.fileName());
    // A pipe at the file's path must not block the page. It opens with empty boxes and a note
    // naming the path and the reason.
    RiddlePage piped;
    piped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&piped));
    QVERIFY(piped.riddleBox()->toPlainText().isEmpty() && piped.punchBox()->toPlainText().isEmpty());
    QVERIFY(piped.fileNote()->isVisible());
    QCOMPARE(
        piped.fileNote()->text(),
        QStringLiteral("No riddles could be read from the riddle file: type a riddle and its punchline of "
                       "your own.\nThe riddle file \"%1\" could not be read: it is a pipe, not a file")
            .arg(QDir::toNativeSeparators(file.fileName())));
}

void WizardTestCase::slopesPage_data()
{
    QTest::addColumn<QString>("untick"); // s, x, y: the boxes the teacher unticks
    QTest::addColumn<bool>("accepted");
    // Unticking all three boxes is the only row refused.
    QTest::newRow("all three") << "" << true;
    QTest::newRow("only y-intercept") << "sx" << true;
    QTest::newRow("only slope") << "xy" << true;
    QTest::newRow("none") << "sxy" << false;
}

void WizardTestCase::slopesPage()
{
    QFETCH(QString, untick);
    QFETCH(bool, accepted);
    ActivitySettings &settings = ActivitySettings::instance();
    // Skills and slope flags are set beforehand, so the checks below show the page clearing the
    // skills on opening and the boxes starting ticked.
    settings.skills.addSubtract = settings.skills.multiplyDivide = true;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    startFromMenu(ActivityType::SlopeAndIntercepts);
    auto *slopes = qobject_cast<ChooseSlopesPage *>(page());
    QVERIFY(slopes);
    // Page size of 8580 x 5820 twips.
    QCOMPARE(slopes->size(), Twips::toPixels(8580, 5820));
    QVERIFY(!settings.skills.any()); // opening the page clears the skills
    const QList<QCheckBox *> boxes{slopes->slopeBox(), slopes->xInterceptBox(), slopes->yInterceptBox()};
    const QStringList captions{"Find the slope", "Find X-Intercept", "Find Y-Intercept"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(boxes.at(i)->text(), captions.at(i));
        QCOMPARE(boxes.at(i)->objectName(), QStringLiteral("Check1"));
        // The three boxes form one control array named Check1 with indexes 0, 2 and 4.
        QCOMPARE(boxes.at(i)->property("index").toInt(), 2 * i);
        QVERIFY(boxes.at(i)->isChecked());
    }
    QCOMPARE(slopes->findChild<QLabel *>(QStringLiteral("Instruction"))->text(),
             QStringLiteral("Which exercises do you want to include?"));
    QCOMPARE(slopes->nextButton()->text(), QStringLiteral("Next >"));
    QCOMPARE(slopes->previousButton()->text(), QStringLiteral("< Previous"));

    const QString letters = QStringLiteral("sxy");
    for (int i = 0; i < 3; ++i) {
        if (untick.contains(letters.at(i)))
            QTest::mouseClick(boxes.at(i), Qt::LeftButton, {}, QPoint(10, boxes.at(i)->height() / 2));
    }
    // Next stores all three flags whether or not it accepts. A refusal shows the no-exercise
    // message under the program's caption and keeps the page.
    QTest::mouseClick(slopes->nextButton(), Qt::LeftButton);
    QCOMPARE(settings.findSlope, !untick.contains(QLatin1Char('s')));
    QCOMPARE(settings.findXIntercept, !untick.contains(QLatin1Char('x')));
    QCOMPARE(settings.findYIntercept, !untick.contains(QLatin1Char('y')));
    if (accepted) {
        QVERIFY(m_fixture.prompts.shown.empty());
        QCOMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    } else {
        QCOMPARE(m_fixture.prompts.texts(), QStringList(msg(T::noExercise)));
        QCOMPARE(m_fixture.prompts.shown.front().title, Prompts::programCaption());
        QCOMPARE(pageName(), QStringLiteral("ChooseSlopes"));
        QVERIFY(page()->isVisible());
    }
}

// The difficulty page of a multiple-choice quiz, as the teacher works it: a preset fills in the
// options, changing one makes them the teacher's own, a cap too small for the sheet is refused
// naming the one that works, and Next stores what the page shows.
void WizardTestCase::difficultyPage()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.difficulty.digits = 4; // left over from an earlier sheet: a new sheet starts as described
    // The walk: maximum 25 accepted, add/subtract and multiply/divide ticked, the both-sides
    // question answered no, and 15 questions accepted.
    startFromMenu(ActivityType::MultipleChoiceQuiz);
    passPage(); // maximum 25
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    QVERIFY(skills);
    for (QCheckBox *box : {skills->addSubtractBox(), skills->multiplyDivideBox()})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
    m_fixture.prompts.answers.push_back(false); // variables on one side
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    passPage(); // 15 questions
    auto *difficulty = qobject_cast<ChooseDifficultyPage *>(page());
    QVERIFY(difficulty);
    QCOMPARE(difficulty->findChild<QLabel *>(QStringLiteral("Instruction"))->text(),
             QStringLiteral("How hard should the problems be?"));
    QCOMPARE(difficulty->presetBox()->currentText(), QStringLiteral("As described"));
    // The page opens on the As described preset, equal to a default Difficulty despite the 4
    // digits left in the settings, with the digit count disabled.
    QCOMPARE(difficulty->chosen(), Difficulty());
    QVERIFY(difficulty->wrongChoicesBox());
    QCOMPARE(difficulty->wrongChoicesBox()->currentText(), QStringLiteral("at random (as described)"));
    QVERIFY(!difficulty->digitsBox()->isEnabled());

    // Easy, from the keyboard: the list has the focus when the page opens.
    QTRY_VERIFY(difficulty->presetBox()->hasFocus());
    // Down on the focused preset list selects Easy, which fills every option and the summary line.
    QTest::keyClick(difficulty->presetBox(), Qt::Key_Down);
    QCOMPARE(difficulty->presetBox()->currentText(), QStringLiteral("Easy"));
    QCOMPARE(difficulty->negativesBox()->currentText(), QStringLiteral("none anywhere on the sheet"));
    QVERIFY(difficulty->digitCapBox()->isChecked());
    QCOMPARE(difficulty->digitsBox()->value(), 2);
    QVERIFY(difficulty->digitsBox()->isEnabled());
    QVERIFY(difficulty->noRepeatsBox()->isChecked());
    QVERIFY(!difficulty->noUnitBox()->isChecked());
    QCOMPARE(difficulty->wrongChoicesBox()->currentText(), QStringLiteral("from common mistakes"));
    QCOMPARE(difficulty->findChild<QLabel *>(QStringLiteral("PresetSummary"))->text(),
             QStringLiteral(
                 "No negative numbers anywhere, any coefficient, numbers of at most 2 digits, no problem "
                 "twice, wrong choices from common mistakes."));

    // One option changed: the teacher's own.
    QTest::mouseClick(difficulty->noUnitBox(), Qt::LeftButton, {},
                      QPoint(10, difficulty->noUnitBox()->height() / 2));
    // Changing any option switches the preset list to Your own.
    QCOMPARE(difficulty->presetBox()->currentText(), QStringLiteral("Your own"));

    // One digit is too few for fifteen different problems with answers of 4 or more.
    difficulty->digitsBox()->setFocus();
    // A cap of 1 digit is refused on Next. The page stays, and its one message ends by naming 2 as
    // the smallest cap that works.
    difficulty->digitsBox()->selectAll();
    QTest::keyClicks(difficulty->digitsBox(), QStringLiteral("1"));
    QCOMPARE(difficulty->digitsBox()->value(), 1);
    // Cleared here so that the message count below is the refusal alone.
    m_fixture.prompts.reset();
    QTest::mouseClick(difficulty->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QCOMPARE(m_fixture.prompts.texts().size(), 1);
    QVERIFY2(
        m_fixture.prompts.lastText().endsWith(QStringLiteral("The smallest cap that works is 2 digits.")),
        qPrintable(m_fixture.prompts.lastText()));

    // With 2 digits, Next moves to the heading page and stores exactly the options the page
    // showed.
    difficulty->digitsBox()->selectAll();
    QTest::keyClicks(difficulty->digitsBox(), QStringLiteral("2"));
    QTest::mouseClick(difficulty->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QCOMPARE(settings.difficulty.negatives, Difficulty::Negatives::None);
    QVERIFY(settings.difficulty.noUnitCoefficients);
    QCOMPARE(settings.difficulty.digits, 2);
    QVERIFY(settings.difficulty.noRepeats);
    QCOMPARE(settings.difficulty.wrongChoices, Difficulty::WrongChoices::CommonMistakes);

    // Back on the page, it shows what was chosen.
    QTest::mouseClick(page()->previousButton(), Qt::LeftButton);
    // Previous rebuilds the page from the stored choice, unlike the min/max page, which reopens
    // with its defaults.
    difficulty = qobject_cast<ChooseDifficultyPage *>(page());
    QVERIFY(difficulty);
    QCOMPARE(difficulty->chosen(), settings.difficulty);
}

// Generation window ----------------------------------------------------------------------------

void WizardTestCase::generationFinishes()
{
    // A 50 ms delay keeps the wait window up long enough to see the empty viewer, then lets
    // generation finish within the poll.
    WizardTimings::setGenerationDelayMs(50);
    walkTo(ActivityType::FillInQuiz, lastPage(ActivityType::FillInQuiz));
    passPage();
    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    // A QPointer turns null if the viewer is deleted; the viewer must survive the wait window.
    QPointer<QuizForm> viewer = wait->viewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->quizBox().length(), 0); // nothing before the wait is over
    // Once the wait window goes, the backdrop goes too, and the viewer holds the generator's text
    // for code 15 together with the heading.
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!backdrop());
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("stand-in worksheet 15")));
    QVERIFY(viewer->quizBox().text().contains(QStringLiteral("Equations Quiz")));
    QVERIFY(viewer->answerBox().text().contains(QStringLiteral("stand-in answers 15")));
    // Both boxes leave the caret at the start of their text.
    QCOMPARE(viewer->quizBox().caretPosition(), 0);
    QCOMPARE(viewer->answerBox().caretPosition(), 0);
    QVERIFY(m_fixture.prompts.texts().size() == 1); // the both-sides question, nothing else

    // "Back to Main Screen" leads to a fresh main menu.
    Q_EMIT viewer->backToMainMenuRequested();
    QVERIFY(mainMenu());
}

void WizardTestCase::generationMissingGenerator()
{
    // The generator goes missing while the teacher is on the last page.
    walkTo(ActivityType::MultipleChoiceQuiz, lastPage(ActivityType::MultipleChoiceQuiz));
    // Removed only after the walk, so the earlier pages still have a generator and the missing one
    // is met on the final Next.
    const Generation::ScopedGenerator nothing(ActivityType::MultipleChoiceQuiz, {});
    passPage();
    // The run ends on the main menu with a message beginning "No worksheet generator"; the viewer,
    // the wait window and the backdrop are all closed.
    QTRY_VERIFY(mainMenu());
    QVERIFY(m_fixture.prompts.lastText().startsWith(QStringLiteral("No worksheet generator")));
    QTRY_VERIFY(!window(QStringLiteral("QuizForm")));
    QVERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!backdrop());
}

void WizardTestCase::generationRefusalReturnsToPage()
{
    const QString why = QStringLiteral("These settings admit no problem.");
    // The generator refuses with a reason and the page to return to. The wizard goes back to
    // ChooseHowMany and shows the reason as the last prompt, with no viewer, wait window or main
    // menu.
    const Generation::ScopedGenerator refusing(ActivityType::PracticeSheet, [why](GenerationContext &) {
        return GenerationResult::refusal(why, WizardPage::ChooseHowMany);
    });
    walkTo(ActivityType::PracticeSheet, lastPage(ActivityType::PracticeSheet));
    passPage();
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    QCOMPARE(m_fixture.prompts.lastText(), why);
    QTRY_VERIFY(!window(QStringLiteral("QuizForm")));
    QVERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!mainMenu());
}

void WizardTestCase::picturePicker()
{
    QTemporaryDir data;
    QDir(data.path()).mkdir(QStringLiteral("graphs"));
    // Writes a file with the given bytes into the graphs folder.
    auto add = [&data](const QString &name, const QByteArray &bytes) {
        QFile file(data.path() + QStringLiteral("/graphs/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Four readable files with CRLF lines and three points each.
    for (const char *name : {"Ant", "Bee", "Cat", "Dog"})
        add(QString::fromLatin1(name) + QStringLiteral(".dat"), "3\r\nShape 1: (0,0) (1,1) (2,0)\r\n");
    // Line feeds alone, as an editor of this system writes them.
    add(QStringLiteral("Eel.dat"), "4\nShape 1: (0,0) (1,1)\nShape 2: (2,0) (3,3)\n");
    // Files that cannot be used are named with the reason, not left out without a word.
    add(QStringLiteral("Broken.dat"), "");
    add(QStringLiteral("Far.dat"), "3\r\nShape 1: (0,0) (1,1)\r\nShape 2: (1000,1000)\r\n");
    const QString graphs = data.path() + QStringLiteral("/graphs/");
    // Three entries that are not plain files: a pipe, a link to a missing file and a link to a
    // device.
    DataFileShapes::make(DataFileShapes::Made::Pipe, graphs + QStringLiteral("Pipe.dat"));
    DataFileShapes::make(DataFileShapes::Made::LinkToNothing, graphs + QStringLiteral("Gone.dat"));
    DataFileShapes::make(DataFileShapes::Made::LinkToDevice, graphs + QStringLiteral("Zero.dat"));
    ProgramPaths::setDataDir(data.path());
    ActivitySettings &settings = ActivitySettings::instance();
    // Left over from before; opening the picker clears it and resets the square size to 60.
    settings.selectedPictures = {QStringLiteral("old.dat")};
    startFromMenu(ActivityType::PictureGraphs);
    auto *picker = qobject_cast<ChoosePicGraphPage *>(page());
    QVERIFY(picker);
    QCOMPARE(settings.graphSquareSize, qint16(60));
    QVERIFY(settings.selectedPictures.isEmpty());
    // The five readable files are listed in name order with their point counts. Eel's LF-only
    // lines read the same as CRLF lines.
    QCOMPARE(picker->list()->count(), 5);
    QCOMPARE(picker->list()->item(2)->text(), QStringLiteral("Cat (3 points)"));
    QCOMPARE(picker->list()->item(4)->text(), QStringLiteral("Eel (4 points)"));
    QLabel *note = picker->unreadableNote();
    QVERIFY(note->isVisible());
    // The note lists each unusable file in name order with its reason, and gives the line of a bad
    // point.
    QCOMPARE(
        note->text().split(QLatin1Char('\n')),
        (QStringList{
            QStringLiteral("Not listed, since they cannot be used:"),
            QStringLiteral("Broken.dat: the file is empty; its first line should give the number of points."),
            QStringLiteral(
                "Far.dat, line 3: the point \"(1000,1000)\" lies off the grid, which runs from -16 "
                "to 16."),
            QStringLiteral("Gone.dat: it is a link to \"nowhere.dat\", which is not there."),
            QStringLiteral("Pipe.dat: it is a pipe, not a file."),
            QStringLiteral("Zero.dat: it is a device, not a file."),
        }));
    // The note sits below the list, inside the page, and can be scrolled to its last line.
    const QRect noteArea(note->parentWidget()->mapTo(picker, QPoint(0, 0)), note->parentWidget()->size());
    // The note's scroll area lies inside the page and does not overlap the list. Scrolled to its
    // maximum, the note's last pixel row falls inside the viewport.
    const QRect listArea(picker->list()->mapTo(picker, QPoint(0, 0)), picker->list()->size());
    QVERIFY(picker->rect().contains(noteArea));
    QVERIFY(!noteArea.intersects(listArea));
    auto *scroll = qobject_cast<QScrollArea *>(note->parentWidget()->parentWidget());
    QVERIFY(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QPoint lastLine = note->mapTo(scroll->viewport(), QPoint(0, note->height() - 1));
    QVERIFY(scroll->viewport()->rect().contains(lastLine));

    // Next with no picture chosen is refused, and the page stays.
    picker->nextButton()->click();
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList{QStringLiteral("You must choose at least one picture graph to continue...")});
    QCOMPARE(pageName(), QStringLiteral("ChoosePicGraph"));

    // Clicks toggle; the order of clicking does not matter.
    for (int row : {4, 0, 3, 1, 1}) {
        // Clicks at item centres toggle: rows 4, 0 and 3 go on, and row 1 goes on then off. That
        // leaves Ant, Dog and Eel chosen, stored in list order.
        const QRect item = picker->list()->visualItemRect(picker->list()->item(row));
        QTest::mouseClick(picker->list()->viewport(), Qt::LeftButton, {}, item.center());
    }
    m_fixture.prompts.reset();
    // The number-labels question is answered no, which overrides the true set just before.
    m_fixture.prompts.answers = {false};
    settings.showNumberLabels = true;
    picker->nextButton()->click();
    QCOMPARE(m_fixture.prompts.shown.back().text,
             QStringLiteral("Print number labels on the graphing sheets?"));
    QCOMPARE(m_fixture.prompts.shown.back().title, QStringLiteral("Number labels?"));
    QCOMPARE(settings.selectedPictures,
             (QStringList{QStringLiteral("Ant.dat"), QStringLiteral("Dog.dat"), QStringLiteral("Eel.dat")}));
    // The question count becomes the number of pictures chosen, 3.
    QCOMPARE(settings.problemCount, 3);
    QVERIFY(!settings.showNumberLabels);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseHeading"));
}

void WizardTestCase::graphPaperPrintsWithoutAPrinter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("file");
    // Codes 1 and 2 ask for pages, and 3 and 4 ask for worksheets; each saves a PDF under its own
    // name.
    QTest::newRow("full page") << 1 << "Print how many pages of graph paper?"
                               << "Graph Paper.pdf";
    QTest::newRow("quadrants") << 2 << "Print how many pages of graph paper?"
                               << "Quadrant Graph Paper.pdf";
    QTest::newRow("four graphs") << 3 << "Print how many worksheets?"
                                 << "Four-Graph Worksheet.pdf";
    QTest::newRow("six graphs") << 4 << "Print how many worksheets?"
                                << "Six-Graph Worksheet.pdf";
}

void WizardTestCase::graphPaperPrintsWithoutAPrinter()
{
    QFETCH(int, code);
    QFETCH(QString, question);
    QFETCH(QString, file);
    // Whatever this machine has, there is no printer here.
    GraphPaperPrinting::setPrinterLookup([] { return GraphPaperPrinting::Printers{}; });
    // Restores the real printer lookup when the test leaves by any path, including a failed check.
    struct Restore
    {
        ~Restore() { GraphPaperPrinting::setPrinterLookup(nullptr); }
    } restore;
    Navigation::showMainMenu();
    mainMenu()->categoryButton(5)->click();
    QWidget *menu = window(QStringLiteral("WorksheetChooseMAN"));
    QVERIFY(menu);
    for (QPushButton *button : menu->findChildren<QPushButton *>(QStringLiteral("Command1"))) {
        if (button->property("activityType").toInt() == code)
            button->click();
    }
    QTRY_COMPARE(pageName(), QStringLiteral("GetGraphSize"));
    auto *graphSize = qobject_cast<GetGraphSizePage *>(page());
    QVERIFY(!graphSize->numbersBox()->isVisible());

    // A refused answer keeps the page and prints nothing.
    m_fixture.prompts.textAnswers = {QStringLiteral("many")};
    // "many" is refused with an error message, and the page stays.
    graphSize->nextButton()->click();
    QCOMPARE(m_fixture.prompts.shown.front().text, question);
    QCOMPARE(m_fixture.prompts.shown.front().title, QStringLiteral("Number of copies"));
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList{QStringLiteral("Error: Please enter a valid number of copies to print.")});
    QCOMPARE(pageName(), QStringLiteral("GetGraphSize"));

    m_fixture.prompts.reset();
    // "2.9" gives 2 copies; the slider is set to 100 to check that the square size is stored too.
    m_fixture.prompts.textAnswers = {QStringLiteral("2.9")};
    graphSize->sizeBar()->setValue(100);
    graphSize->nextButton()->click();
    // Worksheet codes 3 and 4 go on to the blanks page before printing, while graph paper prints
    // from the size page.
    if (code >= 3) {
        QTRY_COMPARE(pageName(), QStringLiteral("GetBlanks"));
        passPage();
    }
    // With no printer, the sheets are saved in the worksheets folder, and the one message names
    // that path.
    const QString path = ProgramPaths::worksheetsDir() + QLatin1Char('/') + file;
    QTRY_VERIFY(mainMenu());
    QVERIFY(!backdrop());
    QCOMPARE(m_fixture.prompts.texts().size(), 1);
    QVERIFY2(m_fixture.prompts.lastText().contains(QDir::toNativeSeparators(path)),
             qPrintable(m_fixture.prompts.lastText()));
    QCOMPARE(ActivitySettings::instance().copyCount, qint16(2));
    QCOMPARE(ActivitySettings::instance().graphSquareSize, qint16(100));
    // Two copies give two pages in the PDF.
    QCOMPARE(pdfPageCount(path), 2);
}

void WizardTestCase::graphPaperWithoutADefaultPrinterOffersTheDialog_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("printingPage");
    QTest::newRow("full page") << 1 << "GetGraphSize";
    QTest::newRow("six graphs") << 4 << "GetBlanks";
}

void WizardTestCase::graphPaperWithoutADefaultPrinterOffersTheDialog()
{
    // A printer is installed but none is the default: the print dialog is where the teacher
    // chooses one. Here it is answered with "Print to File (PDF)".
    QFETCH(int, code);
    QFETCH(QString, printingPage);
    // A null QPrinterInfo as the default, plus one installed printer name.
    GraphPaperPrinting::setPrinterLookup([] {
        return GraphPaperPrinting::Printers{QPrinterInfo(), {QStringLiteral("Classroom Printer")}};
    });
    // Acts as the print dialog. It counts offers, records whether a page selection was offered,
    // and accepts according to the front of the queue; an accepted offer prints to the PDF file.
    struct Dialog : ViewerServices
    {
        std::deque<bool> accept;
        QString file;
        int offered = 0;
        bool selectionOffered = false;
        bool choosePrinter(QPrinter &printer, bool allowSelection, bool *, QWidget *) override
        {
            ++offered;
            selectionOffered |= allowSelection;
            // An empty queue counts as closing the dialog.
            const bool accepted = !accept.empty() && accept.front();
            if (!accept.empty())
                accept.pop_front();
            if (accepted) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
            }
            return accepted;
        }
    } dialog;
    QTemporaryDir folder;
    dialog.file = folder.filePath(QStringLiteral("chosen.pdf"));
    setViewerServices(&dialog);
    // Both the lookup and the services are restored when the test exits, by any path.
    struct Restore
    {
        ~Restore()
        {
            GraphPaperPrinting::setPrinterLookup(nullptr);
            setViewerServices(nullptr);
        }
    } restore;

    // PDFs already in the worksheets folder, so the end can check that none were added.
    const QStringList pdfsBefore = QDir(ProgramPaths::worksheetsDir()).entryList({QStringLiteral("*.pdf")});
    Navigation::showMainMenu();
    mainMenu()->categoryButton(5)->click();
    QWidget *menu = window(QStringLiteral("WorksheetChooseMAN"));
    QVERIFY(menu);
    for (QPushButton *button : menu->findChildren<QPushButton *>(QStringLiteral("Command1"))) {
        if (button->property("activityType").toInt() == code)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_COMPARE(pageName(), QStringLiteral("GetGraphSize"));

    // Closed without printing: nothing printed, nothing said, the page stays.
    dialog.accept = {false, true};
    // The dialog's first offer is declined by the queue just set; the copies answer is queued
    // before the click that asks for it.
    m_fixture.prompts.reset();
    m_fixture.prompts.textAnswers = {QStringLiteral("2")};
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    // For code 4, printing starts from the blanks page, so Next is pressed there as well. After
    // the declined dialog, the page where printing was tried stays.
    if (code >= 3) {
        QTRY_COMPARE(pageName(), QStringLiteral("GetBlanks"));
        QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    }
    QCOMPARE(dialog.offered, 1);
    // The dialog is never offered a page selection.
    QVERIFY(!dialog.selectionOffered);
    QCOMPARE(pageName(), printingPage);
    QVERIFY(backdrop());
    QCOMPARE(m_fixture.prompts.texts(), QStringList());
    // When declined, no file is written and no message is shown.
    QVERIFY(!QFile::exists(dialog.file));

    m_fixture.prompts.reset();
    m_fixture.prompts.textAnswers = {QStringLiteral("2")};
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    // The second try accepts and writes two pages to the chosen file. It then reports that path
    // and returns to the main menu.
    QCOMPARE(dialog.offered, 2);
    QTRY_VERIFY(mainMenu());
    QVERIFY(!backdrop());
    QCOMPARE(m_fixture.prompts.texts(), QStringList{QStringLiteral("The sheets were saved as a PDF file:\n%1")
                                                        .arg(QDir::toNativeSeparators(dialog.file))});
    QCOMPARE(pdfPageCount(dialog.file), 2);
    // The worksheets folder's PDF is only for a machine without printers.
    QCOMPARE(QDir(ProgramPaths::worksheetsDir()).entryList({QStringLiteral("*.pdf")}), pdfsBefore);
}

// QTEST_MAIN creates the application object and runs every slot. Because Q_OBJECT is declared in
// this source file, the moc output is included below.
QTEST_MAIN(WizardTestCase)
#include "tst_wizard.moc"
