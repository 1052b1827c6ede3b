// The viewer window: switching between worksheet and answer key, formatting, the toolbar
// lists following the selection, the Edit menu's rules, layout and leaving the window.

#include "printedpage.h"
#include "quizform.h"
#include "viewertestsupport.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

namespace {

// Looks up a QAction among the form's descendants by object name. A missing name stops the whole
// test run through qFatal, so every caller can use the result without checking it.
QAction *action(QuizForm &form, const char *name)
{
    auto *found = form.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

// Looks up a combo box by object name. There is no fatal check as in action(): it returns nullptr
// when no combo box has that name, and callers use the result directly.
QComboBox *combo(QuizForm &form, const char *name)
{
    return form.findChild<QComboBox *>(QLatin1String(name));
}

// Finds the Edit menu by object name. Tests read its menuAction() to see whether the whole menu is
// enabled, and its actions() to see the order of its items.
QMenu *editMenu(QuizForm &form)
{
    return form.findChild<QMenu *>(QStringLiteral("mnuEdit"));
}

// Puts the anchor at start and the position at start + length with KeepAnchor. A length of 0
// therefore gives a bare caret at start. The tests expect the toolbar lists, the style buttons and
// the Edit menu to have followed this cursor as soon as the call returns, with no event processing
// in between.
void selectInEditor(QTextEdit *editor, int start, int length)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// "aaa bbb ccc": three words, the middle one styled.
void writeThreeWords(WorksheetDocument &document, void (WorksheetDocument::*style)(bool))
{
    // The document is cleared, then given its font name and size before any text is added. All 11
    // characters then share one font and size, which styleButtonsOnSelection checks did not
    // change.
    document.clear();
    document.setFontName(QStringLiteral("Times New Roman"));
    document.setFontSize(12);
    document.appendText(QStringLiteral("aaa "));
    (document.*style)(true);
    document.appendText(QStringLiteral("bbb"));
    (document.*style)(false);
    document.appendText(QStringLiteral(" ccc"));
}

} // namespace

// QTEST_MAIN runs each private slot as a test. A slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class ViewerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithDefaults();
    void answersButtonSwitchesDocumentsAndEditMenu();
    void answersButtonDisabledKeepsWorksheet();
    void formattingActsOnVisibleDocument();
    void styleButtonsOnSelection_data();
    void styleButtonsOnSelection();
    void styleButtonAtPlainCaretChangesTypingOnly();
    void styleShortcuts();
    void colourListShowsBlackWithoutEntry();
    void listsFollowWorksheetSelectionOnly();
    void typedSizeAppliesAndNonsenseIsRefused();
    void editMenuFollowsSelection();
    void editMenuActsOnWorksheet();
    void undoAndRedoFromTheKeyboard();
    void popupMenuIsTheEditMenu();
    void pageWidthLayout();
    void eachDocumentAtItsOwnPageWidth();
    void quitAndBackToMainScreen();
    void undoCoversEditsNotGeneration();
    void saveChangesQuestion_data();
    void saveChangesQuestion();
};

void ViewerTest::opensWithDefaults()
{
    // The scope is built before the form, so C++ destroys the form first and the scope last. Every
    // test keeps this order.
    ViewerTestScope scope;
    QuizForm form;
    // "[*]" is Qt's placeholder for the modified mark in a window title. It is removed so the
    // comparison does not depend on the modified state.
    QCOMPARE(form.windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Pre-Algebra Zephyra"));
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    QCOMPARE(form.quizBox().length(), 0);
    QCOMPARE(form.answerBox().length(), 0);
    // Until the answers button is used, the form's current editor is the worksheet editor.
    QCOMPARE(form.editor(), form.quizEditor());
    // Each editor shows its box's own QTextDocument object, so edits in the editor and calls on
    // the box reach the same text.
    QCOMPARE(form.quizEditor()->document(), form.quizBox().textDocument());
    QCOMPARE(form.answerEditor()->document(), form.answerBox().textDocument());
    // All four toolbar actions are expected to be enabled at once, even though both documents are
    // empty.
    for (const char *name : {"actionClipart", "actionQuickWord", "actionAnswers", "actionToolbarQuit"})
        QVERIFY2(action(form, name)->isEnabled(), name);
    QCOMPARE(action(form, "actionAnswers")->text(), QStringLiteral("Answers"));

    QComboBox *colours = combo(form, "cmbFontColor");
    QCOMPARE(colours->count(), 4);
    QCOMPARE(colours->itemText(0), QStringLiteral("Black"));
    QCOMPARE(colours->itemText(1), QStringLiteral("Blue"));
    QCOMPARE(colours->itemText(2), QStringLiteral("Red"));
    QCOMPARE(colours->itemText(3), QStringLiteral("Green"));

    QComboBox *sizes = combo(form, "cmbFontSize");
    // The size list is checked only at its ends. It holds 33 entries, starting with 10 and 12 and
    // ending with 72 and then 8. The starting size is 12.
    QCOMPARE(sizes->count(), 33);
    QCOMPARE(sizes->itemText(0), QStringLiteral("10"));
    QCOMPARE(sizes->itemText(1), QStringLiteral("12"));
    QCOMPARE(sizes->itemText(sizes->count() - 2), QStringLiteral("72"));
    QCOMPARE(sizes->itemText(sizes->count() - 1), QStringLiteral("8"));
    QCOMPARE(sizes->currentText(), QStringLiteral("12"));

    QComboBox *fonts = combo(form, "cmbFontName");
    QVERIFY(fonts->count() > 0);
    // Neighbouring font names must be in case-insensitive ascending order. With a single font the
    // loop does not run, and the count check above still needs at least one font.
    for (int i = 1; i < fonts->count(); ++i)
        QVERIFY(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive) <= 0);
}

void ViewerTest::answersButtonSwitchesDocumentsAndEditMenu()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("1) x + 2 = 5"));
    form.answerBox().setText(QStringLiteral("1)   3"));
    form.show();
    QAction *answers = action(form, "actionAnswers");
    QMenu *edit = editMenu(form);

    // The first trigger shows the answer key. The action becomes checked and its text changes to
    // the name of the document it will switch back to.
    answers->trigger();
    QVERIFY(form.answerKeyShown());
    QCOMPARE(answers->text(), QStringLiteral("Worksheet"));
    QVERIFY(answers->isChecked());
    QVERIFY(form.quizEditor()->isHidden());
    QVERIFY(form.answerEditor()->isVisible());
    QCOMPARE(form.editor(), form.answerEditor());
    // The whole Edit menu is disabled while the key is shown, not just its items.
    QVERIFY(!edit->menuAction()->isEnabled());
    // The answer key shows the very document the generator wrote, not a copy.
    QCOMPARE(form.answerEditor()->toPlainText(), QStringLiteral("1)   3"));
    // The key, printed on its side, is shown at least as wide as the worksheet, as tall.
    QVERIFY(form.answerEditor()->width() >= form.quizEditor()->width());
    QCOMPARE(form.answerEditor()->height(), form.quizEditor()->height());

    // A second trigger undoes every change the first one made, including enabling the Edit menu
    // again.
    answers->trigger();
    QVERIFY(!form.answerKeyShown());
    QCOMPARE(answers->text(), QStringLiteral("Answers"));
    QVERIFY(!answers->isChecked());
    QVERIFY(form.quizEditor()->isVisible());
    QVERIFY(form.answerEditor()->isHidden());
    QVERIFY(edit->menuAction()->isEnabled());
}

void ViewerTest::answersButtonDisabledKeepsWorksheet()
{
    ViewerTestScope scope;
    QuizForm form;
    QAction *answers = action(form, "actionAnswers");
    // Two triggers on a form that was never shown still go to the key and back, leaving the
    // worksheet current.
    answers->trigger();
    answers->trigger();
    QVERIFY(!form.answerKeyShown());
    // Calling the switch directly while the key is not available changes nothing either.
    answers->setEnabled(false);
    // The test expects showAnswerKey to honour the disabled action. The key stays hidden, and the
    // check mark and text are left as they were.
    form.showAnswerKey();
    QVERIFY(!form.answerKeyShown());
    QVERIFY(!answers->isChecked());
    QCOMPARE(answers->text(), QStringLiteral("Answers"));
}

void ViewerTest::formattingActsOnVisibleDocument()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("worksheet"));
    form.answerBox().setText(QStringLiteral("answers"));
    form.show();
    action(form, "actionAnswers")->trigger();
    // Positions 0 to 6 select the whole of "answers" in the key editor, which is the one shown
    // after the trigger.
    selectInEditor(form.answerEditor(), 0, 7);
    form.findChild<QToolButton *>(QStringLiteral("BoldButton"))->click();
    // The assertions below tie a click on Command2 to centred alignment of the selected paragraph.
    form.findChild<QToolButton *>(QStringLiteral("Command2"))->click();
    QComboBox *colours = combo(form, "cmbFontColor");
    // setCurrentIndex alone does not emit activated, which QComboBox emits only for user choices.
    // The test therefore emits it itself. Index 2 is Red, so position 6 of the key must become
    // (255, 0, 0).
    colours->setCurrentIndex(2);
    Q_EMIT colours->activated(2);

    QVERIFY(form.answerBox().attributesAt(0).bold);
    QCOMPARE(form.answerBox().attributesAt(6).color.rgb(), qRgb(255, 0, 0));
    QCOMPARE(form.answerBox().alignmentAt(0), ParagraphAlignment::Centre);
    // The hidden worksheet must keep its plain attributes: not bold, black, left aligned.
    QVERIFY(!form.quizBox().attributesAt(0).bold);
    QCOMPARE(form.quizBox().attributesAt(0).color.rgb(), qRgb(0, 0, 0));
    QCOMPARE(form.quizBox().alignmentAt(0), ParagraphAlignment::Left);
}

void ViewerTest::styleButtonsOnSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("expected");

    // The middle word "bbb" (positions 4-6) carries the style.
    for (const char *button : {"BoldButton", "ItalicButton", "UnderlineButton"}) {
        const QByteArray name(button);
        QTest::newRow(name + " mixed selection gets the style")
            << QString::fromLatin1(button) << 0 << 11 << true;
        QTest::newRow(name + " styled throughout loses it") << QString::fromLatin1(button) << 4 << 3 << false;
        QTest::newRow(name + " unstyled gets it") << QString::fromLatin1(button) << 0 << 3 << true;
        QTest::newRow(name + " half styled gets it") << QString::fromLatin1(button) << 2 << 4 << true;
    }
}

void ViewerTest::styleButtonsOnSelection()
{
    QFETCH(QString, button);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, expected);

    ViewerTestScope scope;
    QuizForm form;
    using Setter = void (WorksheetDocument::*)(bool);
    // The setter is chosen to match the button, so the middle word carries the very style that
    // button toggles. Any name other than Bold or Italic maps to underline, both here and in
    // styleAt.
    const Setter setter = button == QLatin1String("BoldButton")     ? &WorksheetDocument::setBold
                          : button == QLatin1String("ItalicButton") ? &WorksheetDocument::setItalic
                                                                    : &WorksheetDocument::setUnderline;
    writeThreeWords(form.quizBox(), setter);
    // styleAt reads only the one attribute the current button controls.
    const auto styleAt = [&](int position) {
        const CharAttributes attributes = form.quizBox().attributesAt(position);
        return button == QLatin1String("BoldButton")     ? attributes.bold
               : button == QLatin1String("ItalicButton") ? attributes.italic
                                                         : attributes.underline;
    };
    form.show();
    selectInEditor(form.quizEditor(), start, length);
    form.findChild<QToolButton *>(button)->click();

    // Every character inside the selection must now have the expected style.
    for (int position = start; position < start + length; ++position)
        QCOMPARE(styleAt(position), expected);
    // Outside the selection nothing changed, and no other attribute changed inside it.
    if (start > 0)
        QCOMPARE(styleAt(start - 1), start - 1 >= 4 && start - 1 < 7);
    // The limit is 11, the text length, so there is a neighbour after the selection only when it
    // ends before the text does. For row 4 (2, 4), position 6 must stay styled.
    if (start + length < 11)
        QCOMPARE(styleAt(start + length), start + length >= 4 && start + length < 7);
    // Font name and size at the start of the selection are checked to be those writeThreeWords
    // set.
    QCOMPARE(form.quizBox().attributesAt(start).fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(form.quizBox().attributesAt(start).fontSize, 12.0);
    // Clicking the button must leave the same selection in place, so the user can apply more
    // formatting to it.
    QCOMPARE(form.quizEditor()->textCursor().selectionStart(), start);
    QCOMPARE(form.quizEditor()->textCursor().selectionEnd(), start + length);
    // The button's checked state must show the style the selection now has.
    QCOMPARE(form.findChild<QToolButton *>(button)->isChecked(), expected);
}

void ViewerTest::styleButtonAtPlainCaretChangesTypingOnly()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("ab"));
    form.show();
    // A caret at position 1 with no selection. Bold then changes no existing character; it affects
    // only what is typed next.
    selectInEditor(form.quizEditor(), 1, 0);
    form.findChild<QToolButton *>(QStringLiteral("BoldButton"))->click();
    QVERIFY(!form.quizBox().attributesAt(0).bold);
    QVERIFY(!form.quizBox().attributesAt(1).bold);
    // The typed characters go in at the caret: "ab" becomes "aXYb". Positions 1 and 2 are bold,
    // while the "b" pushed to position 3 stays plain.
    QTest::keyClicks(form.quizEditor(), QStringLiteral("XY"));
    QCOMPARE(form.quizBox().text(), QStringLiteral("aXYb"));
    QVERIFY(form.quizBox().attributesAt(1).bold);
    QVERIFY(form.quizBox().attributesAt(2).bold);
    QVERIFY(!form.quizBox().attributesAt(3).bold);
}

void ViewerTest::styleShortcuts()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abc"));
    form.show();
    // The shortcuts are sent only after the window is active and the editor has focus, so the key
    // presses reach the form's shortcut handling.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.quizEditor()->setFocus();
    selectInEditor(form.quizEditor(), 0, 3);
    // The three shortcuts are applied in turn to the whole of "abc". Position 1 is then checked
    // for all three styles.
    QTest::keyClick(form.quizEditor(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(form.quizEditor(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(form.quizEditor(), Qt::Key_U, Qt::ControlModifier);
    const CharAttributes attributes = form.quizBox().attributesAt(1);
    QVERIFY(attributes.bold);
    QVERIFY(attributes.italic);
    QVERIFY(attributes.underline);
    // After Ctrl+B the whole selection is bold, so a second Ctrl+B removes bold rather than adding
    // it.
    QTest::keyClick(form.quizEditor(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!form.quizBox().attributesAt(1).bold);
}

void ViewerTest::colourListShowsBlackWithoutEntry()
{
    ViewerTestScope scope;
    QuizForm form;
    WorksheetDocument &quiz = form.quizBox();
    // The text is "black blue purple". "black " covers positions 0–5, "blue " 6–10 and "purple"
    // 11–16, 17 characters in all. Each colour set before an append applies to the text appended
    // after it.
    quiz.appendText(QStringLiteral("black "));
    quiz.setColor(QColor(0, 0, 255));
    quiz.appendText(QStringLiteral("blue "));
    quiz.setColor(QColor(128, 0, 128));
    quiz.appendText(QStringLiteral("purple"));
    form.show();
    QComboBox *colours = combo(form, "cmbFontColor");

    // Positions 6 to 9 are exactly "blue", a colour with an entry, so the list selects index 1.
    selectInEditor(form.quizEditor(), 6, 4); // blue
    QCOMPARE(colours->currentIndex(), 1);
    QCOMPARE(colours->currentText(), QStringLiteral("Blue"));

    selectInEditor(form.quizEditor(), 0, 5); // black
    // Black text gives no selected entry (index -1), yet the list still shows the text "Black".
    QCOMPARE(colours->currentIndex(), -1);
    QCOMPARE(colours->currentText(), QStringLiteral("Black"));

    // Choosing "Black" from the list colours the text and shows the text without an entry.
    selectInEditor(form.quizEditor(), 6, 4);
    // Choosing Black means setting the index and emitting activated, as a user choice would. The
    // blue word turns black, and the list returns to showing "Black" without an entry.
    colours->setCurrentIndex(0);
    Q_EMIT colours->activated(0);
    QCOMPARE(quiz.attributesAt(7).color.rgb(), qRgb(0, 0, 0));
    QCOMPARE(colours->currentIndex(), -1);
    QCOMPARE(colours->currentText(), QStringLiteral("Black"));

    // A colour of no entry, and a mixed selection, leave the list as it was.
    colours->setCurrentIndex(3);
    selectInEditor(form.quizEditor(), 11, 6); // purple
    QCOMPARE(colours->currentIndex(), 3);
    selectInEditor(form.quizEditor(), 0, 17); // mixed
    QCOMPARE(colours->currentIndex(), 3);
}

void ViewerTest::listsFollowWorksheetSelectionOnly()
{
    ViewerTestScope scope;
    QuizForm form;
    WorksheetDocument &quiz = form.quizBox();
    // "small " gets size 10 and a lower-case font name; "large" gets size 20 and another font. The
    // font list is expected to show the name capitalised when "small" is selected.
    quiz.setFontName(QStringLiteral("courier new"));
    quiz.setFontSize(10);
    quiz.appendText(QStringLiteral("small "));
    quiz.setFontName(QStringLiteral("Times New Roman"));
    quiz.setFontSize(20);
    quiz.appendText(QStringLiteral("large"));
    // The answer key's one word gets a size and font unlike either worksheet word. The test can
    // then tell whether a key selection moved the lists.
    form.answerBox().setFontSize(36);
    form.answerBox().setFontName(QStringLiteral("Arial"));
    form.answerBox().appendText(QStringLiteral("key"));
    form.show();
    QComboBox *sizes = combo(form, "cmbFontSize");
    QComboBox *fonts = combo(form, "cmbFontName");

    selectInEditor(form.quizEditor(), 0, 5);
    QCOMPARE(sizes->currentText(), QStringLiteral("10"));
    QCOMPARE(fonts->currentText(), QStringLiteral("Courier New"));
    selectInEditor(form.quizEditor(), 6, 5);
    QCOMPARE(sizes->currentText(), QStringLiteral("20"));
    QCOMPARE(fonts->currentText(), QStringLiteral("Times New Roman"));
    // Mixed values leave the lists alone.
    selectInEditor(form.quizEditor(), 0, 11);
    QCOMPARE(sizes->currentText(), QStringLiteral("20"));
    QCOMPARE(fonts->currentText(), QStringLiteral("Times New Roman"));

    action(form, "actionAnswers")->trigger();
    // Selecting in the answer key while it is shown does not update the lists. They keep the
    // worksheet's last values.
    selectInEditor(form.answerEditor(), 0, 3);
    QCOMPARE(sizes->currentText(), QStringLiteral("20"));
    QCOMPARE(fonts->currentText(), QStringLiteral("Times New Roman"));

    // Choosing from the lists still formats the answer key while it is shown.
    sizes->setCurrentIndex(0);
    Q_EMIT sizes->textActivated(QStringLiteral("10"));
    fonts->setEditText(QStringLiteral("Courier New"));
    Q_EMIT fonts->textActivated(QStringLiteral("Courier New"));
    QCOMPARE(form.answerBox().attributesAt(1).fontSize, 10.0);
    QCOMPARE(form.answerBox().attributesAt(1).fontName, QStringLiteral("Courier New"));
    QCOMPARE(quiz.attributesAt(7).fontSize, 20.0);
}

void ViewerTest::typedSizeAppliesAndNonsenseIsRefused()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abc"));
    form.show();
    QComboBox *sizes = combo(form, "cmbFontSize");
    selectInEditor(form.quizEditor(), 0, 3);

    // The size is typed into the editable list, and the line edit's returnPressed is emitted as if
    // Enter were pressed. That applies 11 to all of "abc".
    sizes->setEditText(QStringLiteral("11"));
    Q_EMIT sizes->lineEdit()->returnPressed();
    QCOMPARE(form.quizBox().attributesAt(0).fontSize, 11.0);

    // Each entry is refused: an empty text, a non-number, zero, a negative size and a very large
    // one. After each, position 0 must still be size 11. The selection is set again before every
    // attempt so each one starts from the same state.
    for (const char *nonsense : {"", "big", "0", "-4", "100000"}) {
        selectInEditor(form.quizEditor(), 0, 3);
        sizes->setEditText(QLatin1String(nonsense));
        Q_EMIT sizes->lineEdit()->returnPressed();
        QCOMPARE(form.quizBox().attributesAt(0).fontSize, 11.0);
    }
    // A refusal is expected to end in a beep, the last prompt recorded by the scope.
    QVERIFY(!scope.prompts.shown.empty());
    QCOMPARE(scope.prompts.shown.back().kind, ScriptedPrompts::Shown::Beep);
}

void ViewerTest::editMenuFollowsSelection()
{
    ViewerTestScope scope;
    QuizForm form;
    form.show();
    QAction *undo = action(form, "actionUndo");
    QAction *redo = action(form, "actionRedo");
    QAction *cut = action(form, "actionCut");
    QAction *copy = action(form, "actionCopy");
    QAction *paste = action(form, "actionPaste");
    QAction *remove = action(form, "actionDelete");
    QAction *selectAll = action(form, "actionSelectAll");
    // The menu has 9 items. Undo and Redo are at 0–1, Cut, Copy, Paste and Delete at 3–6, and
    // Select All at 8. Items 2 and 7 are not checked.
    const QList<QAction *> items = editMenu(form)->actions();
    QCOMPARE(items.size(), 9);
    QCOMPARE(items.mid(0, 2), (QList<QAction *>{undo, redo}));
    QCOMPARE(items.mid(3, 4), (QList<QAction *>{cut, copy, paste, remove}));
    QCOMPARE(items.at(8), selectAll);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // Redo answers to two shortcuts, in this order. undoAndRedoFromTheKeyboard presses both.
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));

    // Empty worksheet, empty clipboard: nothing to undo, select, cut or paste.
    QGuiApplication::clipboard()->clear();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY(!cut->isEnabled());
    QVERIFY(!copy->isEnabled());
    QVERIFY(!remove->isEnabled());
    QVERIFY(!selectAll->isEnabled());
    QVERIFY(!paste->isEnabled());
    // Paste follows the clipboard as soon as it changes. Text or an image enables it, and clearing
    // disables it again.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasteable"));
    QVERIFY(paste->isEnabled());
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(paste->isEnabled());
    QGuiApplication::clipboard()->clear();
    QVERIFY(!paste->isEnabled());

    // Typing enables Select All and Undo. Cut stays disabled because typing leaves a caret, not a
    // selection.
    QTest::keyClicks(form.quizEditor(), QStringLiteral("hello"));
    QVERIFY(selectAll->isEnabled());
    QVERIFY(undo->isEnabled());
    QVERIFY(!cut->isEnabled());
    selectInEditor(form.quizEditor(), 1, 2);
    QVERIFY(cut->isEnabled());
    QVERIFY(copy->isEnabled());
    QVERIFY(remove->isEnabled());
    // Copy puts the selected "bc" on the clipboard, which in turn enables Paste.
    action(form, "actionCopy")->trigger();
    QVERIFY(paste->isEnabled());
    // Collapsing the selection to a caret disables Cut, Copy and Delete, though the text is still
    // there.
    selectInEditor(form.quizEditor(), 1, 0);
    QVERIFY(!cut->isEnabled());
    QVERIFY(!copy->isEnabled());
    QVERIFY(!remove->isEnabled());
}

void ViewerTest::editMenuActsOnWorksheet()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abcdef"));
    form.answerBox().setText(QStringLiteral("key"));
    form.show();

    // Cutting positions 1–2 of "abcdef" leaves "adef" and puts "bc" on the clipboard. Pasting at
    // position 4, the end, gives "adefbc". Deleting position 0 leaves "defbc", five characters, so
    // Select All spans 0 to 5.
    selectInEditor(form.quizEditor(), 1, 2);
    action(form, "actionCut")->trigger();
    QCOMPARE(form.quizBox().text(), QStringLiteral("adef"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    selectInEditor(form.quizEditor(), 4, 0);
    action(form, "actionPaste")->trigger();
    QCOMPARE(form.quizBox().text(), QStringLiteral("adefbc"));
    selectInEditor(form.quizEditor(), 0, 1);
    action(form, "actionDelete")->trigger();
    QCOMPARE(form.quizBox().text(), QStringLiteral("defbc"));
    action(form, "actionSelectAll")->trigger();
    QCOMPARE(form.quizEditor()->textCursor().selectionStart(), 0);
    QCOMPARE(form.quizEditor()->textCursor().selectionEnd(), 5);

    // A bare picture on the clipboard (a captured graph, clip-art) is pasted as a picture.
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
    QVERIFY(action(form, "actionPaste")->isEnabled());
    selectInEditor(form.quizEditor(), 5, 0);
    action(form, "actionPaste")->trigger();
    // The picture takes one position, 5, keeps its 12×8 size, and leaves the caret after it at 6.
    QVERIFY(form.quizBox().isPictureAt(5));
    QCOMPARE(form.quizBox().pictureAt(5).size(), QSize(12, 8));
    QCOMPARE(form.quizEditor()->textCursor().position(), 6);

    // While the answer key is shown the Edit menu's items do nothing at all.
    const QString sheet = form.quizBox().text();
    action(form, "actionAnswers")->trigger();
    action(form, "actionDelete")->trigger();
    action(form, "actionPaste")->trigger();
    QCOMPARE(form.quizBox().text(), sheet);
    QCOMPARE(form.answerBox().text(), QStringLiteral("key"));
}

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y both redo, in the document on show; the Edit menu's
// Undo and Redo follow what the worksheet can undo and redo.
void ViewerTest::undoAndRedoFromTheKeyboard()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("sheet"));
    form.answerBox().setText(QStringLiteral("key"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QAction *undo = action(form, "actionUndo");
    QAction *redo = action(form, "actionRedo");
    // Text set through the box, rather than typed, gives nothing to undo or redo.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    QTextEdit *sheet = form.quizEditor();
    // The caret is at 5, the end of "sheet", so the typed " one" is appended.
    selectInEditor(sheet, 5, 0);
    QTest::keyClicks(sheet, QStringLiteral(" one"));
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet one"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QTest::keyClick(sheet, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet one"));
    QVERIFY(!redo->isEnabled());
    // Ctrl+Z followed by Ctrl+Shift+Z must end where it began. This shows the second redo shortcut
    // works as well as Ctrl+Y.
    QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(sheet, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet one"));

    // The menu's items do the same.
    undo->trigger();
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet"));
    redo->trigger();
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet one"));

    // In the answer key the keys act on the key, never on the hidden worksheet.
    QTest::mouseClick(form.findChild<QToolBar *>(QStringLiteral("Toolbar1"))
                          ->widgetForAction(action(form, "actionAnswers")),
                      Qt::LeftButton);
    QTextEdit *key = form.answerEditor();
    QVERIFY(key->hasFocus());
    // The caret is at 3, the end of "key", so typing "s" gives "keys". Undo, redo and the second
    // redo shortcut then act only on the key. The worksheet keeps "sheet one".
    selectInEditor(key, 3, 0);
    QTest::keyClicks(key, QStringLiteral("s"));
    QCOMPARE(form.answerBox().text(), QStringLiteral("keys"));
    QTest::keyClick(key, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.answerBox().text(), QStringLiteral("key"));
    QTest::keyClick(key, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form.answerBox().text(), QStringLiteral("keys"));
    QTest::keyClick(key, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(key, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form.answerBox().text(), QStringLiteral("keys"));
    QCOMPARE(form.quizBox().text(), QStringLiteral("sheet one"));
}

void ViewerTest::popupMenuIsTheEditMenu()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("text"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QMenu *edit = editMenu(form);
    // The signal is emitted directly, as a right-click in the worksheet editor would emit it.
    // QTRY_VERIFY polls until the Edit menu pops up or the timeout passes.
    Q_EMIT form.quizEditor()->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(edit->isVisible());
    // The popup is hidden so it is not left open when the test ends.
    edit->hide();
    // The answer key editor offers no context menu at all.
    QCOMPARE(form.answerEditor()->contextMenuPolicy(), Qt::NoContextMenu);
}

void ViewerTest::pageWidthLayout()
{
    ViewerTestScope scope;
    QuizForm form;
    // The form opens maximized, so its state is cleared first. Otherwise the resize to 900×600
    // would have no effect.
    form.setWindowState(Qt::WindowNoState);
    form.setPageWidth(500);
    form.resize(900, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *page = form.centralWidget();
    QTRY_COMPARE(page->width(), 900);

    // With a 500-pixel page in a 900-pixel window, the editor is 500 wide at x = (900 − 500) / 2 =
    // 200.
    QCOMPARE(form.quizEditor()->width(), 500);
    QCOMPARE(form.quizEditor()->x(), (page->width() - 500) / 2);
    // A strip at the bottom stays free: the document is the window's height less the toolbar
    // and 7 % of the window's height.
    const int toolBar = form.findChild<QToolBar *>(QStringLiteral("Toolbar1"))->height();
    // 42 is 7 % of the 600-pixel window height. With a toolbar of, say, 30 pixels, the editor is
    // 600 − 30 − 42 = 528 tall.
    const int documentHeight = 600 - toolBar - 42;
    QVERIFY(documentHeight < page->height());
    QCOMPARE(form.quizEditor()->height(), documentHeight);

    // Narrower than the page: as wide as the window, from its left edge.
    form.resize(400, 600);
    QTRY_COMPARE(page->width(), 400);
    // At 400, narrower than the 500 page, the editor fills the width from x = 0. The hidden key
    // editor gets the same geometry.
    QCOMPARE(form.quizEditor()->geometry(), QRect(0, 0, 400, documentHeight));
    QCOMPARE(form.answerEditor()->geometry(), form.quizEditor()->geometry());

    // Widening again centres the page-wide document once more.
    form.resize(1000, 600);
    QTRY_COMPARE(page->width(), 1000);
    // At 1000 wide, the editor is back to 500 pixels at x = (1000 − 500) / 2 = 250.
    QCOMPARE(form.quizEditor()->geometry(), QRect(250, 0, 500, documentHeight));

    // A taller window keeps 7 % of its own height free.
    form.resize(1000, 900);
    QTRY_COMPARE(form.height(), 900);
    // 63 is 7 % of 900, so the free strip grows with the window.
    QCOMPARE(form.quizEditor()->height(), 900 - toolBar - 63);
    QCOMPARE(form.answerEditor()->geometry(), form.quizEditor()->geometry());
    QCOMPARE(form.answerEditor()->geometry(), form.quizEditor()->geometry());

    // Without a fixed width the page is the printed page's text width, a sensible number
    // of pixels whatever paper the machine uses.
    form.setPageWidth(0);
    QVERIFY2(form.pageWidth() > 500 && form.pageWidth() < 900, qPrintable(QString::number(form.pageWidth())));
}

// Without a fixed width each document is shown at the text width of its own page: the answer
// key, printed on its side, wider than the worksheet; a worksheet opened from a file on the
// page the file names.
void ViewerTest::eachDocumentAtItsOwnPageWidth()
{
    ViewerTestScope scope;
    using namespace PrintedPage;
    QuizForm form;
    form.quizBox().setPageLayout(worksheetPage(Paper::Letter));
    form.answerBox().setPageLayout(answerKeyPage(Paper::Letter));
    form.quizBox().setText(QStringLiteral("sheet"));
    form.answerBox().setText(QStringLiteral("key"));
    form.setWindowState(Qt::WindowNoState);
    form.resize(1400, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *page = form.centralWidget();
    QTRY_COMPARE(page->width(), 1400);

    const double dpi = form.logicalDpiX();
    // Twips are 1440 to the inch, so this converts the layout's text width to inches and then to
    // pixels. For example, 9360 twips is 6.5 inches, which is 624 pixels at 96 dpi.
    const auto pixels = [dpi](const QPageLayout &layout) {
        return qRound(textWidthTwips(layout) / 1440 * dpi);
    };
    // The width the text wraps at.
    const auto textWidth = [](QTextEdit *editor) {
        // The editor's viewport less the document margin on both sides is the width the text wraps
        // at. This is the number to compare with the page's text width.
        return editor->viewport()->width() - 2 * qRound(editor->document()->documentMargin());
    };
    const auto centred = [page](QTextEdit *editor) {
        // A tolerance of one pixel allows for the halving of an odd difference in widths.
        return qAbs(editor->x() - (page->width() - editor->width()) / 2) <= 1;
    };
    QCOMPARE(textWidth(form.quizEditor()), pixels(worksheetPage(Paper::Letter)));
    QVERIFY(centred(form.quizEditor()));
    // pageWidth() reports the width of the editor on show, first the worksheet's and later the
    // key's.
    QCOMPARE(form.pageWidth(), form.quizEditor()->width());

    action(form, "actionAnswers")->trigger();
    // The key's page is the wider one. Its editor is centred too and as tall as the worksheet's.
    QCOMPARE(textWidth(form.answerEditor()), pixels(answerKeyPage(Paper::Letter)));
    QVERIFY(form.answerEditor()->width() > form.quizEditor()->width());
    QVERIFY(centred(form.answerEditor()));
    QCOMPARE(form.answerEditor()->height(), form.quizEditor()->height());
    QCOMPARE(form.pageWidth(), form.answerEditor()->width());

    // A window narrower than the key's page: the key as wide as the window, the worksheet
    // still at its page.
    form.resize(900, 700);
    QTRY_COMPARE(page->width(), 900);
    QCOMPARE(form.answerEditor()->geometry().left(), 0);
    QCOMPARE(form.answerEditor()->width(), 900);
    action(form, "actionAnswers")->trigger();
    QCOMPARE(textWidth(form.quizEditor()), pixels(worksheetPage(Paper::Letter)));
    QVERIFY(centred(form.quizEditor()));

    // An opened file is shown on its own page (the reader gives the worksheet the page the file
    // names; here the A4 page it was saved with).
    WorksheetDocument onA4;
    // A worksheet is saved on an A4 page and then opened in the form. The worksheet must then wrap
    // at the A4 text width, which is checked to be narrower than Letter's.
    onA4.setPageLayout(worksheetPage(Paper::A4));
    onA4.setText(QStringLiteral("on A4"));
    const QString path = scope.path(QStringLiteral("a4.rtf"));
    QVERIFY(DocumentFiles::save(onA4, path));
    form.quizBox().setPageLayout(worksheetPage(Paper::A4));
    QVERIFY(form.openWorksheet(path));
    QCOMPARE(textWidth(form.quizEditor()), pixels(worksheetPage(Paper::A4)));
    QVERIFY(pixels(worksheetPage(Paper::A4)) < pixels(worksheetPage(Paper::Letter)));
    QVERIFY(centred(form.quizEditor()));
}

void ViewerTest::quitAndBackToMainScreen()
{
    ViewerTestScope scope;
    {
        QuizForm form;
        form.quizBox().setText(QStringLiteral("sheet"));
        form.answerBox().setText(QStringLiteral("key"));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // The menu's Quit ends the program once. It keeps the clipboard text and leaves the
        // worksheet's text in place.
        action(form, "actionQuit")->trigger();
        QCOMPARE(scope.services.endProgramCalls, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(form.quizBox().text(), QStringLiteral("sheet"));

        // The toolbar's Quit also ends the program, but it empties the clipboard and both
        // documents.
        action(form, "actionToolbarQuit")->trigger();
        QCOMPARE(scope.services.endProgramCalls, 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(form.quizBox().length(), 0);
        QCOMPARE(form.answerBox().length(), 0);
    }

    // The form is made on the heap and watched through a QPointer. The test expects the window to
    // be destroyed once it is closed, which would turn the pointer null.
    auto *form = new QuizForm;
    QPointer<QuizForm> alive(form);
    form->show();
    // The spy counts backToMainMenuRequested, which must be emitted exactly once by Back to Main
    // Screen.
    QSignalSpy back(form, &QuizForm::backToMainMenuRequested);
    action(*form, "actionBackToMainScreen")->trigger();
    QCOMPARE(back.count(), 1);
    // The program closing the window just closes it: the program goes on.
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(scope.services.endProgramCalls, 2);
}

void ViewerTest::undoCoversEditsNotGeneration()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("generated"));
    form.show();
    // Text the generator set does not mark the window modified.
    QVERIFY(!form.isWindowModified());

    selectInEditor(form.quizEditor(), 9, 0);
    QTest::keyClicks(form.quizEditor(), QStringLiteral("!"));
    QCOMPARE(form.quizBox().text(), QStringLiteral("generated!"));
    // Typing marks the window modified; undoing that typing clears the mark again.
    QVERIFY(form.isWindowModified());
    QTest::keyClick(form.quizEditor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.quizBox().text(), QStringLiteral("generated"));
    // Nothing the generator wrote can be undone.
    QTest::keyClick(form.quizEditor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form.quizBox().text(), QStringLiteral("generated"));
    QVERIFY(!form.isWindowModified());
}

// Leaving the worksheet or replacing it with another (Quit, the toolbar's Quit, closing the
// window, Back to Main Screen, Open File) asks "Save changes to this worksheet?" when the
// teacher has edited it, and only then; Cancel keeps everything as it was.
void ViewerTest::saveChangesQuestion_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("edited"); // "", "sheet" or "key"
    QTest::addColumn<int>("choice");     // -1: no question expected; else Yes, No, Cancel
    QTest::addColumn<bool>("saveChosen");
    QTest::addColumn<bool>("leaves");
    // In the choice column, -1 means no question is expected. Otherwise it holds a Prompts::Choice
    // value. saveChosen means a file path is queued for the save dialog.
    const int none = -1;
    const int yes = int(Prompts::Choice::Yes);
    const int no = int(Prompts::Choice::No);
    const int cancel = int(Prompts::Choice::Cancel);
    QTest::newRow("quit, no edits") << "quit"
                                    << "" << none << false << true;
    QTest::newRow("quit, edited, Cancel") << "quit"
                                          << "sheet" << cancel << false << false;
    QTest::newRow("quit, edited, No") << "quit"
                                      << "sheet" << no << false << true;
    QTest::newRow("quit, edited, Yes, saved") << "quit"
                                              << "sheet" << yes << true << true;
    // Yes with no path queued for the save dialog: the save does not happen, and the window stays.
    QTest::newRow("quit, edited, Yes, save cancelled") << "quit"
                                                       << "sheet" << yes << false << false;
    QTest::newRow("toolbar quit, no edits") << "toolbar quit"
                                            << "" << none << false << true;
    QTest::newRow("toolbar quit, key edited, Cancel") << "toolbar quit"
                                                      << "key" << cancel << false << false;
    QTest::newRow("toolbar quit, key edited, No") << "toolbar quit"
                                                  << "key" << no << false << true;
    QTest::newRow("close, no edits") << "close"
                                     << "" << none << false << true;
    QTest::newRow("close, edited, Cancel") << "close"
                                           << "sheet" << cancel << false << false;
    QTest::newRow("close, edited, No") << "close"
                                       << "sheet" << no << false << true;
    QTest::newRow("back, no edits") << "back"
                                    << "" << none << false << true;
    QTest::newRow("back, edited, Cancel") << "back"
                                          << "sheet" << cancel << false << false;
    QTest::newRow("back, edited, Yes, saved") << "back"
                                              << "sheet" << yes << true << true;
    QTest::newRow("open, no edits") << "open"
                                    << "" << none << false << true;
    QTest::newRow("open, edited, Cancel") << "open"
                                          << "sheet" << cancel << false << false;
    QTest::newRow("open, key edited, No") << "open"
                                          << "key" << no << false << true;
}

void ViewerTest::saveChangesQuestion()
{
    QFETCH(QString, way);
    QFETCH(QString, edited);
    QFETCH(int, choice);
    QFETCH(bool, saveChosen);
    QFETCH(bool, leaves);
    ViewerTestScope scope;
    // The form is on the heap because closing may delete it. The QPointer shows whether that
    // happened.
    auto *form = new QuizForm;
    QPointer<QuizForm> alive(form);
    form->quizBox().setText(QStringLiteral("sheet"));
    form->answerBox().setText(QStringLiteral("key"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(!form->isWindowModified());
    QSignalSpy back(form, &QuizForm::backToMainMenuRequested);
    auto *toolBar = form->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    // Clicks the action's real toolbar button, as a user would, rather than triggering the action.
    const auto clickToolButton = [&](const char *name) {
        QTest::mouseClick(toolBar->widgetForAction(action(*form, name)), Qt::LeftButton);
    };

    // Typing one character into the worksheet is enough to mark it edited.
    if (edited == QLatin1String("sheet")) {
        QTest::keyClicks(form->quizEditor(), QStringLiteral("A"));
    } else if (edited == QLatin1String("key")) {
        // The key is edited while shown, then the worksheet is shown again before leaving. The
        // question must still come up for edits made only in the key.
        clickToolButton("actionAnswers");
        QTest::keyClicks(form->answerEditor(), QStringLiteral("A"));
        clickToolButton("actionAnswers");
    }
    // The window is modified exactly when either document was edited.
    QCOMPARE(form->isWindowModified(), !edited.isEmpty());
    // The texts are kept so a cancelled leave can be checked to have changed nothing.
    const QString sheet = form->quizBox().text();
    const QString key = form->answerBox().text();
    // A choice is queued only when the question is expected, and a file answer only for rows where
    // saving succeeds.
    if (choice >= 0)
        scope.prompts.choices.push_back(Prompts::Choice(choice));
    const QString savedPath = scope.path(QStringLiteral("edited.rtf"));
    if (saveChosen)
        scope.prompts.fileAnswers.push_back(savedPath);

    if (way == QLatin1String("quit"))
        action(*form, "actionQuit")->trigger();
    else if (way == QLatin1String("toolbar quit"))
        clickToolButton("actionToolbarQuit");
    else if (way == QLatin1String("close"))
        form->close();
    else if (way == QLatin1String("back"))
        action(*form, "actionBackToMainScreen")->trigger();
    else if (way == QLatin1String("open"))
        action(*form, "actionOpenFile")->trigger();

    // Either no prompt at all, or exactly the one save question, titled like the window.
    const QStringList asked = scope.prompts.texts();
    if (choice < 0) {
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(asked, QStringList(QStringLiteral("Save changes to this worksheet?")));
        QCOMPARE(scope.prompts.shown.front().title, QStringLiteral("Pre-Algebra Zephyra"));
    }
    // The save dialog appears exactly when Yes was chosen. The file exists only when a path was
    // answered.
    const bool saveDialogShown = std::any_of(
        scope.prompts.shown.begin(), scope.prompts.shown.end(),
        [](const ScriptedPrompts::Shown &shown) { return shown.kind == ScriptedPrompts::Shown::SaveFile; });
    QCOMPARE(saveDialogShown, choice == int(Prompts::Choice::Yes));
    QCOMPARE(QFile::exists(savedPath), saveChosen);

    // Leaving is detected differently for each way: an end-program call for both quits, deletion
    // of the form for close, one back request for back, and the open dialog appearing for open.
    bool left = false;
    if (way.endsWith(QLatin1String("quit"))) {
        left = scope.services.endProgramCalls == 1;
    } else if (way == QLatin1String("close")) {
        // Posted deferred deletions are run now, so a form that was closed and scheduled for
        // deletion has gone before alive is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        left = alive.isNull();
    } else if (way == QLatin1String("back")) {
        left = back.count() == 1;
    } else if (way == QLatin1String("open")) {
        // The open dialog (cancelled here) came up.
        left = std::any_of(scope.prompts.shown.begin(), scope.prompts.shown.end(),
                           [](const ScriptedPrompts::Shown &shown) {
                               return shown.kind == ScriptedPrompts::Shown::OpenFile;
                           });
    }
    QCOMPARE(left, leaves);
    // When the window stays, everything must be as before. It is still shown, both texts are kept,
    // it is still marked modified, and no end-program call or back request was made.
    if (!leaves) {
        // Everything kept, still marked as changed.
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(form->quizBox().text(), sheet);
        QCOMPARE(form->answerBox().text(), key);
        QVERIFY(form->isWindowModified());
        QCOMPARE(scope.services.endProgramCalls, 0);
        QCOMPARE(back.count(), 0);
    }
    // alive.data() is null if the form was already deleted, and deleting a null pointer does
    // nothing. So this one line cleans up in every row.
    delete alive.data();
}

// QTEST_MAIN creates the application object and runs every test slot of ViewerTest in turn.
QTEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
