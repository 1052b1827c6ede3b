// Screen readers and the keyboard: every control of the wizard and the viewer tells an
// assistive technology what it is, and every page can be walked with Tab alone.

#include "accommodationsdialog.h"
#include "activities.h"
#include "answerkeycheck.h"
#include "clipartdialog.h"
#include "functiontablewizardpage.h"
#include "generation.h"
#include "generationwindow.h"
#include "graphsizepage.h"
#include "picturepage.h"
#include "quizform.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace WizardTest;

namespace {

// Stand-in generators, so that the walk reaches the viewer without making real worksheets.
std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> registerStandIns()
{
    // For every catalogued activity, registers a generator that writes one line into each document
    // and succeeds, and builds a ScopedChecker with a default Checker for that code; the vector
    // goes back to the caller, who decides how long those objects live.
    std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> noChecks;
    for (const ActivityInfo &info : activityCatalogue()) {
        const ActivityCode code = info.code;
        // The code is captured by value, so each generator writes its own activity code into its
        // text.
        Generation::registerGenerator(code, [code](GenerationContext &context) {
            context.quiz.appendText(QStringLiteral("stand-in worksheet %1").arg(code));
            context.answer.appendText(QStringLiteral("stand-in answers %1").arg(code));
            return GenerationResult::success();
        });
        noChecks.push_back(std::make_unique<AnswerKeyCheck::ScopedChecker>(code, AnswerKeyCheck::Checker()));
    }
    return noChecks;
}

// Parts that a widget makes for itself (a scroll area's bars, a combo box's or spin box's
// text box, a toolbar's extension arrow): their owner speaks for them.
bool isInternalPart(const QWidget *widget)
{
    // Walks from the widget up through every ancestor: any one named with the "qt_" prefix marks
    // the widget as internal, for example a scroll bar inside a scroll area's own container.
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (up->objectName().startsWith(QLatin1String("qt_")))
            return true;
    }
    // Direct children of combo boxes and spin boxes, such as their line edit, carry no such name
    // and are caught here instead.
    const QWidget *parent = widget->parentWidget();
    return parent &&
           (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent));
}

bool isControl(const QWidget *widget)
{
    // Tab focus is enough on its own; the type list also takes in controls whose focus policy
    // leaves Tab out.
    return (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSlider *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget);
}

QString describe(const QString &where, const QWidget *widget)
{
    // Failure messages read "where: objectName (ClassName)", with a placeholder when the widget
    // has no objectName.
    return QStringLiteral("%1: %2 (%3)")
        .arg(where, widget->objectName().isEmpty() ? QStringLiteral("<no objectName>") : widget->objectName(),
             QString::fromLatin1(widget->metaObject()->className()));
}

// The visible controls of a window, and the widgets given as its pictures.
QList<QWidget *> controlsOf(QWidget *window, const QList<QWidget *> &pictures = {})
{
    QList<QWidget *> controls;
    // findChildren is recursive, so nested widgets count; isVisibleTo judges visibility as if the
    // window were shown. Widgets listed as pictures are taken even though they are not controls.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(window) && !isInternalPart(widget) &&
            (isControl(widget) || pictures.contains(widget)))
            controls << widget;
    }
    return controls;
}

// Each control answers with a role and a name; returns how many were asked.
int checkNames(QWidget *window, const QString &where, const QList<QWidget *> &pictures = {})
{
    const QList<QWidget *> controls = controlsOf(window, pictures);
    for (QWidget *widget : controls) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        // A control without an accessible interface ends the whole run through qFatal, not just
        // the current test.
        if (!face)
            qFatal("%s has no accessible interface", qPrintable(describe(where, widget)));
        const QString failure = describe(where, widget);
        // QVERIFY2 expands to a plain return, which cannot stand in a function returning int; the
        // lambda called on the spot gives it a void function to leave, and the check after it
        // passes the failure on.
        [&] {
            QVERIFY2(face->role() != QAccessible::NoRole && face->role() != QAccessible::Client,
                     qPrintable(failure + QStringLiteral(": no role")));
            QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(failure + QStringLiteral(": no name")));
        }();
        // Returning 0 on failure also makes the callers' "> 0" checks fail.
        if (QTest::currentTestFailed())
            return 0;
    }
    return int(controls.size());
}

// Every enabled control that Tab can reach is reached by pressing Tab from the first one, with
// the focus never leaving the window.
void checkTabWalk(QWidget *window, const QString &where)
{
    QList<QWidget *> expected;
    for (QWidget *widget : controlsOf(window)) {
        // Disabled controls and those without Tab focus are not expected, since Tab passes over
        // them.
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            expected << widget;
    }
    if (expected.isEmpty())
        return;
    // The window is made active and awaited first, so that setting the focus and the key clicks
    // take effect in it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    expected.first()->setFocus(Qt::TabFocusReason);
    QSet<QWidget *> visited;
    // With n expected widgets there are 2n+2 presses (12 for 5), letting the walk go round the
    // chain more than once from whichever widget it started at, with room for focus stops outside
    // the list.
    for (int i = 0; i < 2 * expected.size() + 2; ++i) {
        QWidget *focused = QApplication::focusWidget();
        // Checked before every press, so the first time focus escapes the window the test fails,
        // naming where it went.
        QVERIFY2(focused && (focused == window || window->isAncestorOf(focused)),
                 qPrintable(where + QStringLiteral(": Tab left the window for ") +
                            (focused ? describe(QString(), focused) : QStringLiteral("nothing"))));
        visited << focused;
        // The key goes to the widget that has the focus, so that widget's own Tab handling decides
        // where the focus moves.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // Only reaching each widget is checked, not the order in which they were reached.
    for (QWidget *widget : expected) {
        QVERIFY2(visited.contains(widget),
                 qPrintable(describe(where, widget) + QStringLiteral(": not reached by Tab")));
    }
}

QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // An empty string when there is no interface, so callers' checks for a non-empty name fail.
    return face ? face->text(which) : QString();
}

// Starts an activity from the main menu, or from the graph-paper menu for the printed paper.
void startActivity(ActivityCode code)
{
    if (!ActivityType::isPrintedMaterial(code)) {
        startFromMenu(code);
        return;
    }
    Navigation::showMainMenu();
    // Tries each category button until one opens the window named "WorksheetChooseMAN"; any other
    // window is closed and the main menu shown again before the next try, and the loop stops if no
    // main menu is left.
    for (const MainMenu::Button &button : MainMenu::categoryButtons()) {
        if (!mainMenu())
            break;
        mainMenu()->categoryButton(button.index)->click();
        auto *paper = qobject_cast<GraphPaperMenu *>(window(QStringLiteral("WorksheetChooseMAN")));
        if (!paper) {
            closeAllWindows();
            Navigation::showMainMenu();
            continue;
        }
        // Clicks every button whose activityType property equals the code; with no match no page
        // appears and the QTRY_VERIFY below fails.
        for (QPushButton *choice : paper->findChildren<QPushButton *>()) {
            if (choice->property("activityType").toInt() == int(code))
                choice->click();
        }
        break;
    }
    // Polls until a wizard page exists or the wait times out.
    QTRY_VERIFY(page());
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Resets the fixture before each test function and before each data row.
    void init() { m_fixture.reset(); }
    void cleanup() { closeAllWindows(); }

    void mainMenuAndCategoryMenus();
    void everyWizardPage_data();
    void everyWizardPage();
    void previewsSayWhatTheyShow();
    void viewer();
    void dialogs_data();
    void dialogs();

private:
    Fixture m_fixture;
    std::vector<std::unique_ptr<AnswerKeyCheck::ScopedChecker>> m_noChecks;
};

void AccessibilityTest::initTestCase()
{
    quietenOffscreenWarnings();
    registerAllActivities();
    // Registered once for all tests; m_noChecks keeps the checker objects alive until the test
    // object is destroyed.
    m_noChecks = registerStandIns();
}

void AccessibilityTest::mainMenuAndCategoryMenus()
{
    Navigation::showMainMenu();
    MainMenu *menu = mainMenu();
    QVERIFY(menu);
    // Requiring more than zero also fails when no control was found to check at all.
    QVERIFY(checkNames(menu, QStringLiteral("Title")) > 0);
    if (QTest::currentTestFailed())
        return;
    checkTabWalk(menu, QStringLiteral("Title"));
    if (QTest::currentTestFailed())
        return;
    // Tab reads the buttons as the eye does: down the left column, then down the right one.
    std::vector<MainMenu::Button> buttons = MainMenu::activityButtons();
    std::vector<QPushButton *> expected;
    for (const MainMenu::Button &button : MainMenu::categoryButtons())
        buttons.push_back(button);
    // Activity and category buttons are merged and ordered by column first, then row, so (0,2)
    // comes before (1,0); stable_sort keeps the catalogue order for buttons that share a position.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const MainMenu::Button &a, const MainMenu::Button &b) {
                         return std::make_pair(a.column, a.row) < std::make_pair(b.column, b.row);
                     });
    for (const MainMenu::Button &button : buttons)
        expected.push_back(button.code ? menu->activityButton(button.index)
                                       : menu->categoryButton(button.index));
    expected.front()->setFocus(Qt::TabFocusReason);
    // Each Tab must land on the next button in the sorted list; the first is already focused, so
    // the loop starts at index 1.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
    for (const MainMenu::Button &button : MainMenu::categoryButtons()) {
        closeAllWindows();
        Navigation::showMainMenu();
        mainMenu()->categoryButton(button.index)->click();
        // The active window is the first guess; any visible CategoryMenu among the top-level
        // windows replaces it, so the check does not hang on which window became active.
        QWidget *category = QApplication::activeWindow();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<CategoryMenu *>(top) && top->isVisible())
                category = top;
        }
        QVERIFY(qobject_cast<CategoryMenu *>(category));
        QVERIFY(checkNames(category, category->objectName()) > 0);
        if (QTest::currentTestFailed())
            return;
        checkTabWalk(category, category->objectName());
        if (QTest::currentTestFailed())
            return;
    }
}

void AccessibilityTest::everyWizardPage_data()
{
    QTest::addColumn<int>("code");
    for (const ActivityInfo &info : activityCatalogue()) {
        // Only activities with wizard pages get a row, each named after the activity's command
        // name.
        if (!WizardFlow::pages(info.code).empty())
            QTest::newRow(info.commandName) << int(info.code);
    }
}

void AccessibilityTest::everyWizardPage()
{
    QFETCH(int, code);
    // A long delay keeps the please-wait window up after the last page, so that it can be checked.
    WizardTimings::setGenerationDelayMs(60000); // the generation window stays to be looked at
    startActivity(ActivityCode(code));
    int controls = 0;
    const std::vector<WizardPage> &pages = WizardFlow::pages(ActivityCode(code));
    for (WizardPage expected : pages) {
        // The pages must appear in exactly the order WizardFlow gives for the activity.
        QCOMPARE(pageName(), WizardFlow::pageName(expected));
        WizardPageWidget *current = page();
        QList<QWidget *> pictures;
        // The graph-size square and the function table's preview are not controls, so they are
        // passed as pictures and must carry a role and a name too.
        if (auto *size = qobject_cast<GetGraphSizePage *>(current))
            pictures << size->square();
        if (auto *table = qobject_cast<GetFunctionTablePage *>(current))
            pictures << table->preview();
        controls += checkNames(current, pageName(), pictures);
        if (QTest::currentTestFailed())
            return;
        checkTabWalk(current, pageName());
        if (QTest::currentTestFailed())
            return;
        // Printed paper goes to the printer from its last page: no dialog in a test.
        if (ActivityType::isPrintedMaterial(ActivityCode(code)) && expected == pages.back()) {
            qDebug("%d controls named on the pages", controls);
            return;
        }
        if (auto *pictures = qobject_cast<ChoosePicGraphPage *>(current)) {
            // The picture list must offer at least one picture; the first is selected before the
            // page is passed.
            QVERIFY(pictures->list()->count() > 0);
            pictures->list()->item(0)->setSelected(true);
        }
        passPage();
    }
    // After the last page the please-wait window must appear and have a name; its controls are
    // checked too, though it may have none, so their count is not required to be above zero.
    QTRY_VERIFY(window(QStringLiteral("PleaseWait")));
    QWidget *wait = window(QStringLiteral("PleaseWait"));
    QVERIFY(!accessibleText(wait, QAccessible::Name).isEmpty());
    checkNames(wait, QStringLiteral("PleaseWait"));
    qDebug("%d controls named on the pages", controls);
}

void AccessibilityTest::previewsSayWhatTheyShow()
{
    // The graph-size square names its size, and follows the slider.
    startFromMenu(ActivityType::GraphingPoints);
    auto *size = qobject_cast<GetGraphSizePage *>(page());
    QVERIFY(size);
    const QString before = accessibleText(size->square(), QAccessible::Name);
    // The square's name must contain the slider's value, and after one Right key the name must
    // change and contain the new value.
    QVERIFY2(before.contains(QString::number(size->sizeBar()->value())), qPrintable(before));
    size->sizeBar()->setFocus();
    QTest::keyClick(size->sizeBar(), Qt::Key_Right);
    const QString after = accessibleText(size->square(), QAccessible::Name);
    QVERIFY2(after != before && after.contains(QString::number(size->sizeBar()->value())), qPrintable(after));

    // The function table's preview tells its rows and whether the x values are given.
    closeAllWindows();
    startFromMenu(ActivityType::FunctionTables);
    // One page is passed from the start of the function-tables wizard to reach the function table
    // page.
    passPage();
    auto *table = qobject_cast<GetFunctionTablePage *>(page());
    QVERIFY(table);
    const QString rows = accessibleText(table->preview(), QAccessible::Description);
    QVERIFY2(!rows.isEmpty(), "the preview describes nothing");
    table->xValuesBox()->click();
    // Toggling the x-values box must change the preview's description.
    QVERIFY(accessibleText(table->preview(), QAccessible::Description) != rows);
}

void AccessibilityTest::viewer()
{
    // With no delay the quiz form follows right after the last page; pages are passed until none
    // is left, then the please-wait window must close.
    WizardTimings::setGenerationDelayMs(0);
    startFromMenu(ActivityType::FillInQuiz);
    while (page())
        passPage();
    QTRY_VERIFY(!window(QStringLiteral("PleaseWait")));
    auto *form = qobject_cast<QuizForm *>(window(QStringLiteral("QuizForm")));
    QVERIFY(form);
    QVERIFY(checkNames(form, QStringLiteral("QuizForm")) > 0);
    if (QTest::currentTestFailed())
        return;
    // The version and key-check labels must each have a description, and a name equal to their
    // visible text.
    for (QLabel *label : {form->findChild<QLabel *>(QStringLiteral("versionLabel")),
                          form->findChild<QLabel *>(QStringLiteral("keyCheckLabel"))}) {
        QVERIFY(label);
        QVERIFY2(!accessibleText(label, QAccessible::Description).isEmpty(), qPrintable(label->objectName()));
        QCOMPARE(accessibleText(label, QAccessible::Name), label->text());
    }
    // Buttons that show a letter or a sign say the word.
    const std::pair<const char *, const char *> styleButtons[] = {
        {"BoldButton", "Bold"},     {"ItalicButton", "Italic"}, {"UnderlineButton", "Underline"},
        {"Command3", "Align Left"}, {"Command2", "Centre"},     {"Command1", "Align Right"}};
    for (const auto &[name, spoken] : styleButtons) {
        auto *button = form->findChild<QToolButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        QCOMPARE(accessibleText(button, QAccessible::Name), QString::fromLatin1(spoken));
    }
    // The lists are labelled by their headings.
    const std::pair<const char *, const char *> lists[] = {
        {"cmbFontColor", "Color:"}, {"cmbFontName", "Font:"}, {"cmbFontSize", "Size:"}};
    for (const auto &[name, heading] : lists) {
        auto *list = form->findChild<QComboBox *>(QLatin1String(name));
        QVERIFY2(list, name);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        // Each list must name a label through its accessibility relations, and the first label
        // found must read the heading.
        const auto labels = face->relations(QAccessible::Label);
        QVERIFY2(!labels.isEmpty(), name);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromLatin1(heading));
    }
    // The menus: every item a screen reader can reach has a name.
    for (QMenu *menu : form->menuBar()->findChildren<QMenu *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(face);
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *item = face->child(i);
            if (item->role() == QAccessible::Separator)
                continue;
            QVERIFY2(!item->text(QAccessible::Name).isEmpty(),
                     qPrintable(QStringLiteral("%1: item %2").arg(menu->objectName()).arg(i)));
        }
    }
}

void AccessibilityTest::dialogs_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("clip art") << QStringLiteral("ClipArtDialog");
    QTest::newRow("accommodations") << QStringLiteral("AccommodationsDialog");
}

void AccessibilityTest::dialogs()
{
    QFETCH(QString, name);
    // The dialog is made afresh for each row, shown and awaited until exposed before any check,
    // and deleted when the function returns.
    std::unique_ptr<QDialog> dialog;
    if (name == QLatin1String("ClipArtDialog"))
        dialog = std::make_unique<ClipArtDialog>();
    else
        dialog = std::make_unique<AccommodationsDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(checkNames(dialog.get(), name) > 0);
    if (QTest::currentTestFailed())
        return;
    checkTabWalk(dialog.get(), name);
}

// QTEST_MAIN creates the application and runs every test slot of AccessibilityTest in order.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
