// The whole road of an equations practice sheet, as a teacher walks it: from the main menu
// through every page, with the questions answered, to the viewer holding the finished worksheet
// and answer key made by the real generators.
#include "activities.h"
#include "documentfiles.h"
#include "filetestsupport.h"
#include "functiontablewizardpage.h"
#include "generation.h"
#include "generationwindow.h"
#include "graphsizepage.h"
#include "mainmenu.h"
#include "quizform.h"
#include "rtfwriter.h"
#include "slopespage.h"
#include "wizarddefaults.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Clicks the viewer's "Answers"/"Worksheet" toolbar button.
void clickAnswersButton(QuizForm *viewer)
{
    // The toolbar and its action are looked up by object name, so renaming either in the viewer
    // breaks this helper. A failed QVERIFY here returns only from this helper; the failure is
    // still recorded against the calling test.
    auto *toolBar = viewer->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(toolBar);
    // widgetForAction gives the button the toolbar made for the action. Clicking that widget takes
    // the same path as a user's click, instead of calling trigger() on the action.
    QWidget *button = toolBar->widgetForAction(viewer->findChild<QAction *>(QStringLiteral("actionAnswers")));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Sends Ctrl+Z to the editor the given number of times. If the undo stack holds nothing from
// generation, the document comes out unchanged however many presses arrive.
void pressUndo(QTextEdit *editor, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
}

// The caret at a plain start and the view at its top.
void checkAtTop(QTextEdit *editor)
{
    // All three must hold at once: the caret at the document start, no selection anchored further
    // down, and the vertical scroll bar at 0.
    QCOMPARE(editor->textCursor().position(), 0);
    QVERIFY(!editor->textCursor().hasSelection());
    QCOMPARE(editor->verticalScrollBar()->value(), 0);
}

} // namespace

using namespace WizardTest;

// Each slot drives the real windows from the main menu onward. m_fixture queues the answers given
// to questions and file dialogs, records every prompt shown, and supplies the worksheets folder
// used for saving.
class WizardRoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once before all the other slots. If it fails, every test function
    // is skipped.
    void initTestCase();
    // Qt Test calls init before each test function and cleanup after it. Every test therefore
    // begins with m_fixture reset and ends with all windows closed, so queued answers and open
    // viewers do not pass from one test to the next.
    void init() { m_fixture.reset(); }
    void cleanup() { closeAllWindows(); }
    void practiceSheetFromMainMenuToViewer();
    void fillInQuizKeyShowsStepsAndBack();
    void accommodatedCopyOfTheSameVersion();
    void slopeAndInterceptsFromMainMenuToViewer();
    void simplifyingRefusesRangeWithoutFunctions();
    // The _data slot adds one row per activity, and Qt Test runs the slot of the same name without
    // _data once per row.
    void generatedViewerStartsAtTopWithNothingToUndo_data();
    void generatedViewerStartsAtTopWithNothingToUndo();
    void graphingPointsFromMainMenuToViewer();
    void functionTablesFromMainMenuToViewer();
    void linearGraphsFromMainMenuToViewer();

private:
    Fixture m_fixture;
};

// Activities are registered once for the whole run. The three hasGenerator checks confirm that the
// generators these tests reach through the wizard are present before any test starts.
void WizardRoadTest::initTestCase()
{
    quietenOffscreenWarnings();
    registerAllActivities();
    QVERIFY(Generation::hasGenerator(ActivityType::PracticeSheet));
    QVERIFY(Generation::hasGenerator(ActivityType::SimplifyingFunctions));
    QVERIFY(Generation::hasGenerator(ActivityType::SlopeAndIntercepts));
}

void WizardRoadTest::practiceSheetFromMainMenuToViewer()
{
    // With a one-second pause, the PleaseWait window is still up when the test looks it up after
    // the last page. The later QTRY_VERIFY waits up to its default five seconds for that window to
    // close.
    WizardTimings::setGenerationDelayMs(1000); // the real pause
    ActivitySettings &settings = ActivitySettings::instance();
    Navigation::showMainMenu();
    // qobject_cast yields null if the window named Title is missing or of another type, and the
    // QVERIFY below stops the test in that case.
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    // Slot 0 is taken as the practice sheet button, as the QCOMPARE that follows confirms through
    // the settings.
    QTest::mouseClick(menu->activityButton(0), Qt::LeftButton);
    QCOMPARE(settings.activityType, ActivityType::PracticeSheet);

    // Maximum value: the proposed 25 replaced by 30.
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    // selectAll before typing replaces the proposed 25. Without it, the keys would be added to the
    // existing text instead of giving 30.
    minMax->maximumBox()->selectAll();
    QTest::keyClicks(minMax->maximumBox(), QStringLiteral("30"));
    QTest::mouseClick(minMax->nextButton(), Qt::LeftButton);

    // Skills: adding/subtracting and multiplying/dividing; no variables on both sides.
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    // The click lands 10 pixels from the left edge at half height, where the check box draws its
    // indicator.
    QTest::mouseClick(skills->addSubtractBox(), Qt::LeftButton, {},
                      QPoint(10, skills->addSubtractBox()->height() / 2));
    QTest::mouseClick(skills->multiplyDivideBox(), Qt::LeftButton, {},
                      QPoint(10, skills->multiplyDivideBox()->height() / 2));
    // The answer is queued before Next, because clicking Next asks the both-sides question and the
    // fixture answers it from this queue. Here false means No.
    m_fixture.prompts.answers.push_back(false);
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    // texts() lists every question asked so far. Exactly one entry means Next asked only this
    // question and raised no error.
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList(QStringLiteral(
                 "Do you want to have variables on both sides of the equation? (More challenging)")));

    // Twelve problems instead of twenty.
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    // Twenty is the count this page proposes for a practice sheet, checked before it is
    // overwritten with 12.
    QCOMPARE(howMany->countBox()->text(), QStringLiteral("20"));
    howMany->countBox()->selectAll();
    QTest::keyClicks(howMany->countBox(), QStringLiteral("12"));
    QTest::mouseClick(howMany->nextButton(), Qt::LeftButton);

    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // the problems as described
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    auto *heading = qobject_cast<ChooseHeadingPage *>(page());
    QCOMPARE(heading->headingBox()->text(), QStringLiteral("Solving Equations Practice"));
    heading->headingBox()->selectAll();
    QTest::keyClicks(heading->headingBox(), QStringLiteral("Unit 3 Review"));
    QTest::mouseClick(heading->nextButton(), Qt::LeftButton);

    // Blanks: Name and Date as proposed, and Class.
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    auto *blanks = qobject_cast<GetBlanksPage *>(page());
    QTest::mouseClick(blanks->classBox(), Qt::LeftButton, {}, QPoint(10, blanks->classBox()->height() / 2));
    QTest::mouseClick(blanks->nextButton(), Qt::LeftButton);

    // The settings are read only after the last page's Next. Of the values checked, 2 is the
    // proposed minimum, which was left untouched, and the distributive skill was never ticked.
    QCOMPARE(settings.maxValue, 30.0);
    QCOMPARE(settings.minValue, 2.0);
    QVERIFY(settings.skills.addSubtract && settings.skills.multiplyDivide && !settings.skills.distributive);
    QVERIFY(!settings.variablesBothSides);
    QCOMPARE(settings.problemCount, 12);
    QCOMPARE(settings.heading, QStringLiteral("Unit 3 Review"));
    QVERIFY(settings.blankName && settings.blankDate && settings.blankClass && !settings.blankPeriod);

    // The generation window in front of the viewer, then the viewer alone.
    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    // viewer() gives the viewer already shown behind the wait window. QPointer turns null if that
    // viewer is deleted, so the checks below fail cleanly instead of touching freed memory.
    QPointer<QuizForm> viewer = wait->viewer();
    QVERIFY(viewer && viewer->isVisible());
    // Only once the wait window is gone must the wizard window (WizBack) also be gone, leaving the
    // viewer alone on screen.
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!window(QStringLiteral("WizBack")));
    QVERIFY(viewer && viewer->isVisible());
    // shown records every prompt, including error messages. A size of 1 means the both-sides
    // question was the only one.
    QCOMPARE(m_fixture.prompts.shown.size(), size_t(1)); // the one question, no error

    const QString quiz = viewer->quizBox().text();
    const QString answers = viewer->answerBox().text();
    QVERIFY(quiz.startsWith(QStringLiteral("Name______________________________________")));
    QVERIFY(quiz.contains(QStringLiteral("Class____________________")));
    // The heading sits on its own line with two spaces on each side. In the answer key the same
    // line comes first, followed by the answer-key banner.
    QVERIFY(quiz.contains(QStringLiteral("  Unit 3 Review  \n")));
    QVERIFY(quiz.contains(QStringLiteral("Find the value of X in each equation below.\n\n\n")));
    QVERIFY(answers.startsWith(QStringLiteral("  Unit 3 Review  \n--  ANSWER KEY  --\n")));
    // Twelve numbered problems and twelve numbered answers, in order.
    for (int i = 1; i <= 12; ++i) {
        // The worksheet check only needs "i) " somewhere. The answer pattern is stricter: the
        // start of the text or a newline, the number, ")", three spaces, an optional minus,
        // digits, then a newline. For i = 7, "\n7)   -4\n" matches.
        QVERIFY2(quiz.contains(QStringLiteral("%1) ").arg(i)), qPrintable(QString::number(i)));
        QVERIFY2(answers.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\)   -?\\d+\\n").arg(i))),
                 qPrintable(QString::number(i)));
    }
    // A thirteenth problem would start a line or follow a column's spaces; "(-13) " is an answer.
    QVERIFY(!quiz.contains(QRegularExpression(QStringLiteral("(^|[\\n ])13\\) "))));
    // Both documents must leave their carets at the start once generation has written them.
    QCOMPARE(viewer->quizBox().caretPosition(), 0);
    QCOMPARE(viewer->answerBox().caretPosition(), 0);

    // Nothing the generator wrote can be undone: ten times Ctrl+Z in each document changes
    // nothing, and the title shows no unsaved change.
    const QString quizHtml = viewer->quizBox().textDocument()->toHtml();
    const QString answerHtml = viewer->answerBox().textDocument()->toHtml();
    QVERIFY(!viewer->isWindowModified());
    checkAtTop(viewer->quizEditor());
    pressUndo(viewer->quizEditor(), 10);
    // The answer key is shown before its undo presses, so that Ctrl+Z reaches the answer editor
    // while it is the visible one.
    clickAnswersButton(viewer);
    QVERIFY(viewer->answerKeyShown());
    checkAtTop(viewer->answerEditor());
    pressUndo(viewer->answerEditor(), 10);
    QCOMPARE(viewer->quizBox().textDocument()->toHtml(), quizHtml);
    QCOMPARE(viewer->answerBox().textDocument()->toHtml(), answerHtml);
    QVERIFY(!viewer->isWindowModified());

    // A letter typed goes to the top of the worksheet; undoing it gives back the generated one.
    clickAnswersButton(viewer);
    QVERIFY(!viewer->answerKeyShown());
    // The caret is still at position 0, so the typed Q becomes the first character of the
    // worksheet.
    QTest::keyClicks(viewer->quizEditor(), QStringLiteral("Q"));
    QVERIFY(viewer->quizBox().text().startsWith(QLatin1Char('Q')));
    QVERIFY(viewer->isWindowModified());
    // One press removes the Q. The two extra presses would uncover anything of the generation left
    // on the undo stack, so both the text and the HTML must still equal the generated ones.
    pressUndo(viewer->quizEditor(), 3);
    QCOMPARE(viewer->quizBox().text(), quiz);
    QCOMPARE(viewer->quizBox().textDocument()->toHtml(), quizHtml);
    // The modified mark must clear once undo has returned the worksheet to its generated state.
    QVERIFY(!viewer->isWindowModified());

    // Saved, both files hold every problem.
    const QString sheetPath = m_fixture.worksheets.filePath(QStringLiteral("Unit 3.rtf"));
    m_fixture.prompts.fileAnswers.push_back(sheetPath);
    // The Ctrl+S shortcut reaches the viewer only when its window is active, so the test waits for
    // activation first.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->quizEditor(), Qt::Key_S, Qt::ControlModifier);
    WorksheetDocument savedSheet;
    WorksheetDocument savedKey;
    QVERIFY(DocumentFiles::loadRtf(savedSheet, sheetPath));
    QVERIFY(DocumentFiles::loadRtf(savedKey,
                                   m_fixture.worksheets.filePath(QStringLiteral("Unit 3(Answer Key).rtf"))));
    // Loading the saved RTF back must give exactly the text shown in the viewer, for both the
    // worksheet and the key.
    QCOMPARE(savedSheet.text(), quiz);
    QCOMPARE(savedKey.text(), answers);
    for (int i = 1; i <= 12; ++i)
        QVERIFY2(
            savedKey.text().contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\)   -?\\d+\\n").arg(i))),
            qPrintable(QString::number(i)));
}

// The fill-in quiz tells students to show each step; its key can show them too. From the main
// menu to the viewer, then "Show Steps" on the toolbar: only the key is made again, the worksheet
// and the version stay as they were, and turning the steps off gives back the key made first.
void WizardRoadTest::fillInQuizKeyShowsStepsAndBack()
{
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    // The button is found through the activity's menu slot rather than a fixed index, so the test
    // follows the menu if its order changes.
    QTest::mouseClick(menu->activityButton(activityInfo(ActivityType::FillInQuiz).menuSlot.index),
                      Qt::LeftButton);
    QCOMPARE(ActivitySettings::instance().activityType, ActivityType::FillInQuiz);

    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    // The proposed minimum and maximum are kept.
    QTest::mouseClick(minMax->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    // The casts give the initializer list a single element type, QWidget*, for the three different
    // check box accessors.
    for (QWidget *box : {static_cast<QWidget *>(skills->addSubtractBox()),
                         static_cast<QWidget *>(skills->multiplyDivideBox()),
                         static_cast<QWidget *>(skills->distributiveBox())})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
    // True answers Yes to the question that Next asks.
    m_fixture.prompts.answers.push_back(true); // variables on both sides
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    // Return presses each page's default button, taking the proposed values on four pages. Each
    // page name is checked before its press, so a page that fails to advance stops the test at
    // that page.
    for (const char *next : {"ChooseHowMany", "ChooseDifficulty", "ChooseHeading", "GetBlanks"}) {
        QCOMPARE(pageName(), QLatin1String(next));
        QTest::keyClick(page(), Qt::Key_Return);
    }

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    const auto *checkLabel = viewer->findChild<QLabel *>(QStringLiteral("keyCheckLabel"));
    QVERIFY(checkLabel);
    // Ten is this activity's proposed count, and every one of the ten answers must have passed the
    // check.
    QCOMPARE(checkLabel->text(), QStringLiteral("Answer key checked: 10 of 10"));
    // The version is kept in order to prove that Show Steps rebuilds only the key and does not
    // start a new version.
    const std::optional<quint64> version = viewer->version();
    QVERIFY(version);
    // Byte snapshots of both documents, taken as RTF, are compared after saving and after turning
    // the steps off again.
    const QByteArray sheetBytes = RtfWriter::write(viewer->quizBox());
    const QByteArray keyBytes = RtfWriter::write(viewer->answerBox());
    const QString key = viewer->answerBox().text();
    // The plain key has no tabs. Below, a line starting with a tab is counted as a step line, and
    // this check keeps that count from picking up lines of the plain key.
    QVERIFY(!key.contains(QLatin1Char('\t')));

    // The action is in the View menu and on the toolbar.
    auto *steps = viewer->findChild<QAction *>(QStringLiteral("actionShowSteps"));
    // The action must start enabled, checkable and unchecked, and be reachable both from the View
    // menu and from a visible toolbar button.
    QVERIFY(steps && steps->isEnabled() && steps->isCheckable() && !steps->isChecked());
    auto *viewMenu = viewer->menuBar()->findChild<QMenu *>(QStringLiteral("mnuView"));
    QVERIFY(viewMenu && viewMenu->actions().contains(steps));
    QWidget *button = viewer->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->widgetForAction(steps);
    QVERIFY(button && button->isVisible());

    // Turning the steps on also brings the answer key to the front, as the next checks show.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(steps->isChecked());
    QVERIFY(viewer->answerKeyShown());
    // An unchanged version and worksheet bytes mean that only the key was made again.
    QCOMPARE(viewer->version(), version);
    QCOMPARE(RtfWriter::write(viewer->quizBox()), sheetBytes);
    const QString worked = viewer->answerBox().text();
    QVERIFY(worked.startsWith(QStringLiteral("  Equations Quiz  \n--  ANSWER KEY  --\n")));
    QVERIFY(worked.endsWith(QStringLiteral("\nVersion %1").arg(*version)));
    int stepLines = 0;
    for (int i = 1; i <= 10; ++i) {
        // The block's first line is the problem as the worksheet prints it.
        const QRegularExpressionMatch first =
            QRegularExpression(QStringLiteral("(?:^|\n)%1\\)\t([^\n]+)\n").arg(i)).match(worked);
        QVERIFY2(first.hasMatch(), qPrintable(QString::number(i)));
        QVERIFY2(viewer->quizBox().text().contains(QStringLiteral("%1) %2").arg(i).arg(first.captured(1))),
                 qPrintable(first.captured(1)));
    }
    // Every line that starts with a tab counts as one step line. At least ten means an average of
    // at least one step for each of the ten problems.
    for (const QString &line : worked.split(QLatin1Char('\n')))
        stepLines += line.startsWith(QLatin1Char('\t')) ? 1 : 0;
    QVERIFY(stepLines >= 10);
    // The label appends "steps N of N", where N is the number of step lines counted. For example,
    // 34 tab lines give "steps 34 of 34".
    QCOMPARE(checkLabel->text(),
             QStringLiteral("Answer key checked: 10 of 10, steps %1 of %1").arg(stepLines));
    // Rebuilding the key neither marks the window as modified nor raises any prompt besides the
    // one question.
    QVERIFY(!viewer->isWindowModified());
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList(QStringLiteral(
                 "Do you want to have variables on both sides of the equation? (More challenging)")));

    // Saved, the worksheet is the same file as before and the key keeps its blocks.
    const QString sheetPath = m_fixture.worksheets.filePath(QStringLiteral("Steps.rtf"));
    m_fixture.prompts.fileAnswers.push_back(sheetPath);
    // Ctrl+S pressed in the answer editor still writes both files. The worksheet file must equal,
    // byte for byte, the snapshot taken before the steps were shown.
    QTest::keyClick(viewer->answerEditor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FileTestSupport::readAll(sheetPath), sheetBytes);
    WorksheetDocument savedKey;
    QVERIFY(DocumentFiles::loadRtf(savedKey,
                                   m_fixture.worksheets.filePath(QStringLiteral("Steps(Answer Key).rtf"))));
    QCOMPARE(savedKey.text(), worked);

    // Off again: the key made first, byte for byte.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!steps->isChecked());
    QCOMPARE(viewer->answerBox().text(), key);
    QCOMPARE(RtfWriter::write(viewer->answerBox()), keyBytes);
    QCOMPARE(RtfWriter::write(viewer->quizBox()), sheetBytes);
    QCOMPARE(checkLabel->text(), QStringLiteral("Answer key checked: 10 of 10"));
}

// A copy for a student who needs large print and a readable font: View > Accommodations... on the
// viewer of a practice sheet, two boxes ticked, Make Copy. The same version, the same problems
// and the same key; the worksheet twice its size in the readable font, and saved under a name of
// its own beside the plain pair.
void WizardRoadTest::accommodatedCopyOfTheSameVersion()
{
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    QTest::mouseClick(menu->activityButton(activityInfo(ActivityType::PracticeSheet).menuSlot.index),
                      Qt::LeftButton);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    // Return accepts the proposed minimum and maximum.
    QTest::keyClick(page(), Qt::Key_Return);
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    QTest::mouseClick(skills->addSubtractBox(), Qt::LeftButton, {},
                      QPoint(10, skills->addSubtractBox()->height() / 2));
    // The queued false answers No to the both-sides question asked by Next.
    m_fixture.prompts.answers.push_back(false);
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    howMany->countBox()->selectAll();
    QTest::keyClicks(howMany->countBox(), QStringLiteral("8"));
    // Return on the page, as on the other pages here, takes its default button after the count is
    // typed.
    QTest::keyClick(page(), Qt::Key_Return);
    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // the problems as described
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    auto *heading = qobject_cast<ChooseHeadingPage *>(page());
    heading->headingBox()->selectAll();
    QTest::keyClicks(heading->headingBox(), QStringLiteral("Unit 3"));
    QTest::keyClick(page(), Qt::Key_Return);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::keyClick(page(), Qt::Key_Return);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    const std::optional<quint64> version = viewer->version();
    QVERIFY(version);
    const QString plainSheet = viewer->quizBox().text();
    const QByteArray plainKey = RtfWriter::write(viewer->answerBox());
    // The font size at the first character of the heading serves as the base against which the
    // copy's doubled size is checked.
    const double plainHeadingSize =
        viewer->quizBox().attributesAt(plainSheet.indexOf(QLatin1String("Unit 3"))).fontSize;

    // Saved plain first: the copy goes beside it under its own name.
    const QString plainPath = m_fixture.worksheets.filePath(QStringLiteral("Unit 3.rtf"));
    m_fixture.prompts.fileAnswers.push_back(plainPath);
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->quizEditor(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(plainPath));

    auto *viewMenu = viewer->menuBar()->findChild<QMenu *>(QStringLiteral("mnuView"));
    auto *accommodate = viewer->findChild<QAction *>(QStringLiteral("actionAccommodations"));
    QVERIFY(viewMenu && accommodate && accommodate->isEnabled() && viewMenu->actions().contains(accommodate));
    // Alt+V opens the View menu through its mnemonic. QTRY_VERIFY waits for the popup to appear.
    QTest::keyClick(viewer, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(viewMenu->isVisible());
    // Clicking the centre of the action's rectangle in the open menu triggers it, just as a user's
    // click would.
    QTest::mouseClick(viewMenu, Qt::LeftButton, {}, viewMenu->actionGeometry(accommodate).center());
    QTRY_VERIFY(viewer->accommodationsDialog() && viewer->accommodationsDialog()->isVisible());
    QDialog *dialog = viewer->accommodationsDialog();
    auto *largePrint = dialog->findChild<QCheckBox *>(QStringLiteral("chkLargePrint"));
    auto *scale = dialog->findChild<QComboBox *>(QStringLiteral("cboLargePrint"));
    auto *readable = dialog->findChild<QCheckBox *>(QStringLiteral("chkDyslexiaFont"));
    QVERIFY(largePrint && scale && readable);
    // The scale box stays disabled until Large Print is ticked, and its proposed scale is then
    // 2.0.
    QVERIFY(!largePrint->isChecked() && !scale->isEnabled());
    QTest::mouseClick(largePrint, Qt::LeftButton, {}, QPoint(8, largePrint->height() / 2));
    QVERIFY(scale->isEnabled());
    QCOMPARE(scale->currentData().toDouble(), 2.0);
    // Space sent to the focused check box toggles it through the keyboard path, unlike the mouse
    // click used for Large Print.
    QTest::keyClick(readable, Qt::Key_Space);
    QVERIFY(readable->isChecked());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdMakeCopy")), Qt::LeftButton);
    // After Make Copy, the viewer no longer holds a dialog.
    QTRY_VERIFY(!viewer->accommodationsDialog());

    // The copy keeps the version of the plain sheet.
    QCOMPARE(viewer->version(), version);
    const QString copy = viewer->quizBox().text();
    // Underscores are removed, the text is split on whitespace and the words are sorted. Line
    // breaks, blank lengths and reflow from the larger print then don't matter, but every word
    // must still appear the same number of times. For example, "Name____ 1) x" gives ["1)",
    // "Name", "x"].
    const auto sortedWords = [](const QString &text) {
        QStringList words = QString(text)
                                .remove(QLatin1Char('_'))
                                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        words.sort();
        return words;
    };
    QCOMPARE(sortedWords(copy), sortedWords(plainSheet));
    // The answer key is left exactly as it was; only the worksheet is restyled.
    QCOMPARE(RtfWriter::write(viewer->answerBox()), plainKey);
    const CharAttributes headingAttributes =
        viewer->quizBox().attributesAt(copy.indexOf(QLatin1String("Unit 3")));
    // The comparison is exact: a 14-point plain heading must become 28 points.
    QCOMPARE(headingAttributes.fontSize, 2 * plainHeadingSize);
    // The font name is checked only where that family is installed, so the test does not depend on
    // the machine's fonts.
    if (QFontDatabase::families().contains(QStringLiteral("OpenDyslexic")))
        QCOMPARE(headingAttributes.fontName, QStringLiteral("OpenDyslexic"));
    // The check label still counts all 8 answers, the number typed on the count page.
    QCOMPARE(viewer->findChild<QLabel *>(QStringLiteral("keyCheckLabel"))->text(),
             QStringLiteral("Answer key checked: 8 of 8"));

    // Save proposes the copy's own name; the plain pair stays as it was.
    const QByteArray plainFile = FileTestSupport::readAll(plainPath);
    // The offscreen platform activates no window when a dialog closes, as a desktop would.
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    // The fixture records the name proposed by the save dialog. For the copy, that name adds the
    // chosen accommodations in brackets to the plain name.
    QTest::keyClick(viewer->quizEditor(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_fixture.prompts.shown.empty());
    QCOMPARE(m_fixture.prompts.shown.back().proposed,
             m_fixture.worksheets.filePath(QStringLiteral("Unit 3 (Large Print, Dyslexia Font).rtf")));
    QCOMPARE(FileTestSupport::readAll(plainPath), plainFile);
}

// Whatever the activity, the finished viewer shows the top of the worksheet and of the answer
// key with plain carets at the start, and nothing of the generation is on the undo stack.
void WizardRoadTest::generatedViewerStartsAtTopWithNothingToUndo_data()
{
    // The activity is stored as an int and turned back into an ActivityCode when the test reads
    // it.
    QTest::addColumn<int>("code");
    QTest::newRow("statistics") << int(ActivityType::Statistics);
    QTest::newRow("practice sheet") << int(ActivityType::PracticeSheet);
    QTest::newRow("multiple choice") << int(ActivityType::MultipleChoiceQuiz);
    QTest::newRow("matching") << int(ActivityType::MatchingQuiz);
    QTest::newRow("fill-in") << int(ActivityType::FillInQuiz);
    QTest::newRow("riddle") << int(ActivityType::RiddleWorksheet);
    QTest::newRow("function tables") << int(ActivityType::FunctionTables);
    QTest::newRow("graphing linear functions") << int(ActivityType::GraphingLinearFunctions);
}

void WizardRoadTest::generatedViewerStartsAtTopWithNothingToUndo()
{
    QFETCH(int, code);
    ActivitySettings &settings = ActivitySettings::instance();
    settings.activityType = ActivityCode(code);
    settings.minValue = 2;
    settings.maxValue = 25;
    // Each row takes the count its activity proposes by default. The fields set below cover every
    // activity in the table, so a single setup serves all eight rows.
    settings.problemCount = WizardDefaults::count(settings.activityType).toInt();
    settings.valuesPerItem = 10;
    settings.skills.addSubtract = true;
    settings.skills.multiplyDivide = true;
    settings.statMean = settings.statMedian = settings.statMode = settings.statRange = true;
    settings.heading = defaultHeading(settings.activityType);
    settings.blankName = settings.blankDate = true;
    settings.riddleText = QStringLiteral("What did the typist practise?");
    settings.punchlineText = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG");
    settings.tableRows = WizardDefaults::tableRows;
    settings.provideXValues = true;
    settings.graphSquareSize = WizardDefaults::graphSquareSize;

    // The window is built without a parent and started directly, skipping the wizard pages and
    // relying only on the settings above.
    auto *generation = new GenerationWindow(nullptr);
    generation->start();
    QPointer<QuizForm> viewer = generation->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    // No prompt of any kind may appear for any row, not even an error.
    QVERIFY(m_fixture.prompts.shown.empty());

    // Long enough to scroll, so that the top is a real place.
    QVERIFY(viewer->quizEditor()->verticalScrollBar()->maximum() > 0);
    checkAtTop(viewer->quizEditor());
    const QString quizHtml = viewer->quizBox().textDocument()->toHtml();
    const QString answerHtml = viewer->answerBox().textDocument()->toHtml();
    pressUndo(viewer->quizEditor(), 10);
    QCOMPARE(viewer->quizBox().textDocument()->toHtml(), quizHtml);

    clickAnswersButton(viewer);
    QVERIFY(viewer->answerKeyShown());
    checkAtTop(viewer->answerEditor());
    pressUndo(viewer->answerEditor(), 10);
    QCOMPARE(viewer->answerBox().textDocument()->toHtml(), answerHtml);
    QVERIFY(!viewer->isWindowModified());
    // Both the window's modified mark and the viewer's own unsaved-edits flag must stay clear
    // after the undo presses.
    QVERIFY(!viewer->hasUnsavedEdits());
}

namespace {

// Shows the main menu and clicks the button whose code matches. It returns null only when the menu
// window is missing. If no button matches, nothing is clicked, so callers check the activity in
// the settings afterwards.
MainMenu *menuButtonClick(ActivityCode code)
{
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    if (!menu)
        return nullptr;
    for (const MainMenu::Button &button : MainMenu::activityButtons()) {
        if (button.code == code)
            QTest::mouseClick(menu->activityButton(button.index), Qt::LeftButton);
    }
    return menu;
}

// Each call toggles the box, so on a box that starts ticked it clears the tick.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
}

// Selecting all first makes the typed text replace the box's contents instead of adding to them.
void typeOver(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

void WizardRoadTest::slopeAndInterceptsFromMainMenuToViewer()
{
    ActivitySettings &settings = ActivitySettings::instance();
    QVERIFY(menuButtonClick(ActivityType::SlopeAndIntercepts));
    QCOMPARE(settings.activityType, ActivityType::SlopeAndIntercepts);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseSlopes"));
    auto *slopes = qobject_cast<ChooseSlopesPage *>(page());
    // The x-intercept box starts ticked here, so tick() clears it. The later absence of
    // "X-Intercept" in the worksheet confirms this.
    tick(slopes->xInterceptBox()); // slope and y-intercept only
    QTest::mouseClick(slopes->nextButton(), Qt::LeftButton);

    QCOMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    // For this activity the minimum and maximum page comes after the slopes page.
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // 2 to 25
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    tick(skills->distributiveBox());
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    // Ten is the count this activity proposes.
    QCOMPARE(howMany->countBox()->text(), QStringLiteral("10"));
    typeOver(howMany->countBox(), QStringLiteral("5"));
    QTest::mouseClick(howMany->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // the problems as described
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QCOMPARE(qobject_cast<ChooseHeadingPage *>(page())->headingBox()->text(),
             QStringLiteral("Finding Slope and Intercepts"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(m_fixture.prompts.shown.empty());
    const QString quiz = viewer->quizBox().text();
    const QString answers = viewer->answerBox().text();
    QVERIFY(quiz.contains(
        QStringLiteral("Find the slope and/or the requested intercepts for each equation below.")));
    // Each problem carries one Slope and one Y-Intercept label, so five problems give five of
    // each.
    QCOMPARE(quiz.count(QStringLiteral("Slope:")), 5); // two pairs and the last one alone
    QCOMPARE(quiz.count(QStringLiteral("Y-Intercept:")), 5);
    QVERIFY(!quiz.contains(QStringLiteral("X-Intercept")));
    // Each answer has the form "3)   Slope:   -2\n      Y-Intercept:   5\n\n", and there must be
    // exactly one per problem.
    QCOMPARE(answers.count(QRegularExpression(
                 QStringLiteral("\\d\\)   Slope:   -?\\d+\\n      Y-Intercept:   -?\\d+\\n\\n"))),
             5);
}

// Simplifying functions with multiplying alone cannot be made from 10 to 18: the teacher is told
// so and is back on the number-of-problems page, with no worksheet.
void WizardRoadTest::simplifyingRefusesRangeWithoutFunctions()
{
    QVERIFY(menuButtonClick(ActivityType::SimplifyingFunctions));
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    auto *minMax = qobject_cast<ChooseMinMaxPage *>(page());
    // The range is narrowed to 10 through 18 before the skill is chosen.
    typeOver(minMax->minimumBox(), QStringLiteral("10"));
    typeOver(minMax->maximumBox(), QStringLiteral("18"));
    QTest::mouseClick(minMax->nextButton(), Qt::LeftButton);
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    QVERIFY(skills);
    tick(skills->multiplyDivideBox());
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    // Three clicks on Next pass the count page and the two pages after it with their defaults,
    // ending on GetBlanks.
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    // The generation window appears before the failure is known.
    QVERIFY(window(QStringLiteral("PleaseWait")));

    // Once generation gives up, the wizard comes back on the count page. QTRY_COMPARE waits for
    // that, and the message must be the only prompt shown.
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    QCOMPARE(m_fixture.prompts.texts(),
             QStringList(QStringLiteral("Unable to generate acceptable functions with the "
                                        "limits provided. Please choose a greater Min/Max "
                                        "range...")));
    // No viewer is made, the wait window closes, and the main menu is not reopened; only the
    // wizard window remains.
    QTRY_VERIFY(!window(QStringLiteral("QuizForm")));
    QVERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(!window(QStringLiteral("Title")));
    QVERIFY(window(QStringLiteral("WizBack")));
}

void WizardRoadTest::graphingPointsFromMainMenuToViewer()
{
    ActivitySettings &settings = ActivitySettings::instance();
    Navigation::showMainMenu();
    auto *menu = qobject_cast<MainMenu *>(window(QStringLiteral("Title")));
    QVERIFY(menu);
    for (const MainMenu::Button &button : MainMenu::activityButtons()) {
        if (button.code == ActivityType::GraphingPoints)
            QTest::mouseClick(menu->activityButton(button.index), Qt::LeftButton);
    }
    QCOMPARE(settings.activityType, ActivityType::GraphingPoints);

    // Squares of 150 twips, with numbers.
    QTRY_COMPARE(pageName(), QStringLiteral("GetGraphSize"));
    auto *graphSize = qobject_cast<GetGraphSizePage *>(page());
    // End moves the size bar to its maximum, which the settings check below shows is 150 twips.
    QTest::keyClick(graphSize->sizeBar(), Qt::Key_End);
    QTest::mouseClick(graphSize->numbersBox(), Qt::LeftButton, {},
                      QPoint(10, graphSize->numbersBox()->height() / 2));
    QTest::mouseClick(graphSize->nextButton(), Qt::LeftButton);
    QCOMPARE(int(settings.graphSquareSize), 150);
    QVERIFY(settings.showNumberLabels);

    // Five pairs per graph, three graphs.
    QCOMPARE(pageName(), QStringLiteral("ChoosePatLen"));
    // On this page, the values box sets the number of point pairs for each graph.
    auto *patLen = qobject_cast<ChoosePatLenPage *>(page());
    patLen->valuesBox()->selectAll();
    QTest::keyClicks(patLen->valuesBox(), QStringLiteral("5"));
    QTest::mouseClick(patLen->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    auto *howMany = qobject_cast<ChooseHowManyPage *>(page());
    howMany->countBox()->selectAll();
    QTest::keyClicks(howMany->countBox(), QStringLiteral("3"));
    QTest::mouseClick(howMany->nextButton(), Qt::LeftButton);
    // For this activity no difficulty page follows the count; the heading page comes next.
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(m_fixture.prompts.shown.empty());

    // readableText shows each picture as "[graph]", so counting that marker counts the graphs in
    // each document.
    const QString quiz = viewer->quizBox().readableText();
    QVERIFY(quiz.contains(QStringLiteral("Mark the given points on each coordinate graph below.")));
    QCOMPARE(quiz.count(QStringLiteral("[graph]")), 3);
    QCOMPARE(viewer->answerBox().readableText().count(QStringLiteral("[graph]")), 3);
    for (int k = 1; k <= 3; ++k) {
        const QRegularExpression list(
            QStringLiteral("Points for Graph %1:(  \\(-?[1-6],-?[1-6]\\)  ){5}\\n").arg(k));
        QVERIFY2(quiz.contains(list), qPrintable(quiz));
    }
    // The graphs in the viewer: 1068 pixels shown at 4005 twips.
    const WorksheetDocument &sheet = viewer->quizBox();
    int pictures = 0;
    // Every position is scanned, and each picture must be 1068 pixels square and shown at 4005
    // twips. At 1440 twips to the inch, that is 384 pixels per inch.
    for (int p = 0; p < sheet.length(); ++p) {
        if (!sheet.isPictureAt(p))
            continue;
        ++pictures;
        QCOMPARE(sheet.pictureAt(p).size(), QSize(1068, 1068));
        QCOMPARE(sheet.pictureShownTwipsAt(p), QSizeF(4005, 4005));
    }
    // Exactly three pictures, one per graph.
    QCOMPARE(pictures, 3);
}

void WizardRoadTest::functionTablesFromMainMenuToViewer()
{
    ActivitySettings &settings = ActivitySettings::instance();
    QVERIFY(menuButtonClick(ActivityType::FunctionTables));
    QCOMPARE(settings.activityType, ActivityType::FunctionTables);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    // The proposed minimum and maximum are kept.
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    // Tables of 3 rows, X values left to the student.
    QCOMPARE(pageName(), QStringLiteral("GetFunctionTable"));
    auto *table = qobject_cast<GetFunctionTablePage *>(page());
    QVERIFY(table);
    // Each Left press lowers the row count by one step. The settings check below shows that two
    // presses reach 3.
    QTest::keyClick(table->rowsBar(), Qt::Key_Left);
    QTest::keyClick(table->rowsBar(), Qt::Key_Left);
    // Ticking the X-values box here turns off provideXValues, as the check below confirms.
    tick(table->xValuesBox());
    QTest::mouseClick(table->nextButton(), Qt::LeftButton);
    QCOMPARE(int(settings.tableRows), 3);
    QVERIFY(!settings.provideXValues);

    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    tick(skills->addSubtractBox());
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    typeOver(qobject_cast<ChooseHowManyPage *>(page())->countBox(), QStringLiteral("5"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // the problems as described
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(m_fixture.prompts.shown.empty());
    const QString quiz = viewer->quizBox().readableText();
    // The directions must be those the generator itself gives for these settings.
    QVERIFY(quiz.contains(Generation::directions(settings)));
    QCOMPARE(quiz.count(QStringLiteral("[table]")), 5);
    const QString answers = viewer->answerBox().readableText();
    // With 3 rows the X values are -1, 0 and 1, each followed by its Y and a " | " separator
    // padded with four spaces. For example: "2)   X= -1, Y= 4    |    X= 0, Y= 7    |    X= 1, Y=
    // 10    |    \n". There must be one such answer per table.
    QCOMPARE(answers.count(QRegularExpression(
                 QStringLiteral("\\d\\)   X= -1, Y= -?\\d+    \\|    X= 0, Y= -?\\d+    \\|    "
                                "X= 1, Y= -?\\d+    \\|    \\n"))),
             5);
}

void WizardRoadTest::linearGraphsFromMainMenuToViewer()
{
    ActivitySettings &settings = ActivitySettings::instance();
    QVERIFY(menuButtonClick(ActivityType::GraphingLinearFunctions));
    QCOMPARE(settings.activityType, ActivityType::GraphingLinearFunctions);
    QTRY_COMPARE(pageName(), QStringLiteral("ChooseMinMax"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseSkill"));
    auto *skills = qobject_cast<ChooseSkillPage *>(page());
    tick(skills->multiplyDivideBox());
    QTest::mouseClick(skills->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseHowMany"));
    typeOver(qobject_cast<ChooseHowManyPage *>(page())->countBox(), QStringLiteral("3"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("ChooseDifficulty"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton); // the problems as described
    // For this activity the graph size page comes after the difficulty page, whereas graphing
    // points starts with it.
    QCOMPARE(pageName(), QStringLiteral("GetGraphSize"));
    auto *graphSize = qobject_cast<GetGraphSizePage *>(page());
    // Ticking the numbers box sets showNumberLabels, checked right after Next.
    tick(graphSize->numbersBox());
    QTest::mouseClick(graphSize->nextButton(), Qt::LeftButton);
    QVERIFY(settings.showNumberLabels);
    QCOMPARE(pageName(), QStringLiteral("ChooseHeading"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);
    QCOMPARE(pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(page()->nextButton(), Qt::LeftButton);

    auto *wait = qobject_cast<GenerationWindow *>(window(QStringLiteral("PleaseWait")));
    QVERIFY(wait);
    QPointer<QuizForm> viewer = wait->viewer();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(m_fixture.prompts.shown.empty());
    const QString quiz = viewer->quizBox().readableText();
    QVERIFY(quiz.contains(QStringLiteral("Graph each equation on the graph space provided.")));
    QCOMPARE(quiz.count(QStringLiteral("[graph]")), 3);
    // "." does not match a newline, so problem 2 must start on the same line as problem 1, at
    // least 27 characters later: the two problems sit side by side.
    QVERIFY(quiz.contains(QRegularExpression(QStringLiteral("\\n1\\) .{27,}2\\) "))));
    // Each graph in the key is followed by 20 spaces, and there must be three such graphs.
    QCOMPARE(
        viewer->answerBox().readableText().count(QStringLiteral("[graph]") + QString(20, QLatin1Char(' '))),
        3);
}

// QTEST_MAIN supplies main(), creates the application and runs every private slot. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WizardRoadTest)
#include "tst_wizard_road.moc"
