/*
 * Checks WorksheetDocument through its public calls, one Qt Test slot per behaviour. It covers
 * positions and length, where a line feed or a picture counts as one position. It also covers
 * caret and selection clamping, how new text takes its attributes from the caret, and how
 * paragraph alignment spreads across paragraphs. Each slot builds its own document, so the slots
 * share no state and can run in any order. selectClampsToEnd is data-driven: its _data companion
 * adds rows that QFETCH and QTEST read by column name.
 */
#include "worksheetdocument.h"

#include <QImage>
#include <QTextDocument>
#include <QtTest>

class WorksheetDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyDocument();
    void setTextCountsLineFeedsAsOnePosition();
    void appendAtCaretBeforeLineFeed();
    void centringAfterLineFeedCentresOnlyNewParagraph();
    void newParagraphsKeepStartingAlignment();
    // Qt Test pairs a slot named X_data with X and calls X once for each row the data slot adds.
    void selectClampsToEnd_data();
    void selectClampsToEnd();
    void boldAtPlainCaretPersistsAcrossAppends();
    void caretMoveTakesAttributesOfPreviousPosition();
    void attributeOnSelectionChangesOnlyThatAttribute();
    void fontNamesCompareWithoutCase();
    void insertionReplacesSelection();
    void pictureOccupiesOnePosition();
    void alignmentOverSelectionTouchesEveryParagraph();
};

// Even with no characters, moveToEnd must leave the caret at 0 and the caret attributes must be
// the defaults.
void WorksheetDocumentTest::emptyDocument()
{
    WorksheetDocument doc;
    QCOMPARE(doc.length(), 0);
    QCOMPARE(doc.text(), QString());
    doc.moveToEnd();
    QCOMPARE(doc.caretPosition(), 0);
    QCOMPARE(doc.selectionLength(), 0);
    QCOMPARE(doc.currentAttributes(), WorksheetDocument::defaultAttributes());
}

// "ab\ncd\n" has six positions: four letters plus two line feeds, each line feed one position.
// setText leaves the caret at 0, so only moveToEnd reaches 6.
void WorksheetDocumentTest::setTextCountsLineFeedsAsOnePosition()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("ab\ncd\n"));
    QCOMPARE(doc.length(), 6);
    QCOMPARE(doc.text(), QStringLiteral("ab\ncd\n"));
    QCOMPARE(doc.caretPosition(), 0);
    doc.moveToEnd();
    QCOMPARE(doc.caretPosition(), 6);
}

// setText puts the caret at 0, in front of the lone line feed, so the appended text lands before
// it. The caret then ends after the inserted text, at 3.
void WorksheetDocumentTest::appendAtCaretBeforeLineFeed()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("\n"));
    QCOMPARE(doc.caretPosition(), 0);
    doc.appendText(QStringLiteral("abc"));
    QCOMPARE(doc.text(), QStringLiteral("abc\n"));
    QCOMPARE(doc.caretPosition(), 3);
}

// After appending "x\n" the caret sits at 2, at the start of an empty second paragraph, so
// setAlignment must change only that paragraph while position 0 stays Left.
void WorksheetDocumentTest::centringAfterLineFeedCentresOnlyNewParagraph()
{
    WorksheetDocument doc;
    doc.appendText(QStringLiteral("x\n"));
    doc.setAlignment(ParagraphAlignment::Centre);
    QCOMPARE(doc.alignmentAt(0), ParagraphAlignment::Left);
    QCOMPARE(doc.alignmentAt(2), ParagraphAlignment::Centre);
}

// The caret starts at 0 of the Right-aligned "tail". Inserting two line feeds there splits that
// paragraph, and every resulting paragraph must keep Right instead of falling back to the default.
void WorksheetDocumentTest::newParagraphsKeepStartingAlignment()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("tail"));
    doc.setAlignment(ParagraphAlignment::Right);
    doc.appendText(QStringLiteral("one\ntwo\n"));
    QCOMPARE(doc.text(), QStringLiteral("one\ntwo\ntail"));
    // 0, 4 and 8 are the first positions of "one", "two" and "tail".
    for (int position : {0, 4, 8})
        QCOMPARE(doc.alignmentAt(position), ParagraphAlignment::Right);
    // Text after the caret stays after the insertion, in the last new paragraph.
    QCOMPARE(doc.caretPosition(), 8);
}

// Rows against "abc\nde" (six positions): a start past the end clamps to 6 with nothing selected,
// a run past the end is cut off at 6, and a negative start becomes 0 with its length kept.
void WorksheetDocumentTest::selectClampsToEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expectedStart");
    QTest::addColumn<int>("expectedLength");
    // 5 + 3 would end at 8, so the length shrinks to 1 and the selection ends at 6.
    QTest::newRow("runs past end") << 5 << 3 << 5 << 1;
    QTest::newRow("start beyond end") << 9 << 2 << 6 << 0;
    QTest::newRow("inside") << 1 << 2 << 1 << 2;
    // -3 clamps to 0, while the asked length of 2 stays.
    QTest::newRow("negative start") << -3 << 2 << 0 << 2;
}

void WorksheetDocumentTest::selectClampsToEnd()
{
    QFETCH(int, start);
    QFETCH(int, length);
    WorksheetDocument doc;
    doc.setText(QStringLiteral("abc\nde"));
    // Every expected value in the data rows assumes exactly six positions.
    QCOMPARE(doc.length(), 6);
    doc.select(start, length);
    // QTEST reads the named column of the current row, so only start and length needed fetching to
    // drive select.
    QTEST(doc.caretPosition(), "expectedStart");
    QTEST(doc.selectionLength(), "expectedLength");
}

// Bold set with no selection changes the caret's attributes, not any character: "p" stays plain
// while both later appends come out bold.
void WorksheetDocumentTest::boldAtPlainCaretPersistsAcrossAppends()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("p"));
    doc.moveToEnd();
    doc.setBold(true);
    doc.appendText(QStringLiteral("a"));
    doc.appendText(QStringLiteral("b"));
    QVERIFY(!doc.attributesAt(0).bold);
    QVERIFY(doc.attributesAt(1).bold);
    QVERIFY(doc.attributesAt(2).bold);

    // Moving the caret to just after the plain character takes its attributes.
    doc.select(1, 0);
    // Position 1 follows the plain "p", so the caret attributes fall back to plain. "c" inserted
    // there is plain and lands before "ab".
    QVERIFY(!doc.currentAttributes().bold);
    doc.appendText(QStringLiteral("c"));
    QVERIFY(!doc.attributesAt(1).bold);
    QCOMPARE(doc.text(), QStringLiteral("pcab"));
}

// Each character keeps the attributes in force when it was typed: "a\n" at size 10, then "b" at
// size 20 and italic. The font name, set once before any text, carries through both appends.
void WorksheetDocumentTest::caretMoveTakesAttributesOfPreviousPosition()
{
    WorksheetDocument doc;
    doc.setFontName(QStringLiteral("Courier New"));
    doc.setFontSize(10);
    doc.appendText(QStringLiteral("a\n"));
    doc.setFontSize(20);
    doc.setItalic(true);
    doc.appendText(QStringLiteral("b"));

    doc.select(0, 0); // caret at 0: the first position's attributes
    QCOMPARE(doc.currentAttributes().fontSize, 10.0);
    doc.select(2, 0); // just after the line feed, which was written at size 10
    QCOMPARE(doc.currentAttributes().fontSize, 10.0);
    QVERIFY(!doc.currentAttributes().italic);
    // At the end the caret follows "b", so it takes size 20 and italic.
    doc.moveToEnd();
    QCOMPARE(doc.currentAttributes().fontSize, 20.0);
    QVERIFY(doc.currentAttributes().italic);
    QCOMPARE(doc.currentAttributes().fontName, QStringLiteral("Courier New"));
}

// Formatting a selection must merge a single attribute into each selected character: the italic
// and size 14 typed in survive at positions 1 and 2, while bold and red are added.
void WorksheetDocumentTest::attributeOnSelectionChangesOnlyThatAttribute()
{
    WorksheetDocument doc;
    doc.setFontSize(14);
    doc.setItalic(true);
    doc.appendText(QStringLiteral("abcd"));
    doc.select(1, 2);
    doc.setBold(true);
    doc.setColor(Qt::red);
    const CharAttributes inside = doc.attributesAt(1);
    QVERIFY(inside.bold);
    QVERIFY(inside.italic);
    QCOMPARE(inside.fontSize, 14.0);
    QCOMPARE(inside.color, QColor(Qt::red));
    QVERIFY(!doc.attributesAt(0).bold);
    QVERIFY(!doc.attributesAt(3).bold);
    // Position 3 lies outside the selection 1..2, so it keeps the colour it was typed with.
    QCOMPARE(doc.attributesAt(3).color, QColor(Qt::black));
    // The selection is untouched by formatting.
    QCOMPARE(doc.caretPosition(), 1);
    QCOMPARE(doc.selectionLength(), 2);
}

// A lower-case font name is stored in its canonical spelling, and attribute equality ignores
// font-name case. A name that canonicalFontName does not know comes back unchanged.
void WorksheetDocumentTest::fontNamesCompareWithoutCase()
{
    WorksheetDocument doc;
    doc.setFontName(QStringLiteral("courier new"));
    doc.appendText(QStringLiteral("a"));
    QCOMPARE(doc.attributesAt(0).fontName, QStringLiteral("Courier New"));
    QVERIFY(WorksheetDocument::sameFontName(QStringLiteral("COURIER NEW"), QStringLiteral("Courier New")));
    CharAttributes lower = doc.attributesAt(0);
    lower.fontName = QStringLiteral("courier new");
    QCOMPARE(lower, doc.attributesAt(0));
    QCOMPARE(WorksheetDocument::canonicalFontName(QStringLiteral("Some Other Font")),
             QStringLiteral("Some Other Font"));
}

// Appending over a selection first removes the five selected positions ("world") and then inserts.
// The caret ends after the new text, at 6 + 5 = 11, with no selection.
void WorksheetDocumentTest::insertionReplacesSelection()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("hello world"));
    doc.select(6, 5);
    doc.appendText(QStringLiteral("class"));
    QCOMPARE(doc.text(), QStringLiteral("hello class"));
    QCOMPARE(doc.caretPosition(), 11);
    QCOMPARE(doc.selectionLength(), 0);
}

// A picture takes one position, so the length is 3, yet text() skips it and gives "ab". The stored
// image is checked by its size and one sample pixel.
void WorksheetDocumentTest::pictureOccupiesOnePosition()
{
    WorksheetDocument doc;
    doc.appendText(QStringLiteral("a"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    doc.insertPicture(picture);
    doc.appendText(QStringLiteral("b"));
    QCOMPARE(doc.length(), 3);
    QCOMPARE(doc.text(), QStringLiteral("ab"));
    QVERIFY(doc.isPictureAt(1));
    QVERIFY(!doc.isPictureAt(0));
    QCOMPARE(doc.pictureAt(1).size(), QSize(20, 10));
    QCOMPARE(doc.pictureAt(1).pixelColor(5, 5), QColor(Qt::blue));
}

// The selection covers positions 2, 3 and 4: from inside "one", across its line feed, into "two".
// Both paragraphs become Centre, while the third, starting at 8, stays Left.
void WorksheetDocumentTest::alignmentOverSelectionTouchesEveryParagraph()
{
    WorksheetDocument doc;
    doc.setText(QStringLiteral("one\ntwo\nthree"));
    doc.select(2, 3); // from "one" into "two"
    doc.setAlignment(ParagraphAlignment::Centre);
    QCOMPARE(doc.alignmentAt(0), ParagraphAlignment::Centre);
    QCOMPARE(doc.alignmentAt(4), ParagraphAlignment::Centre);
    QCOMPARE(doc.alignmentAt(8), ParagraphAlignment::Left);
}

// Builds main around a non-GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(WorksheetDocumentTest)
#include "tst_worksheetdocument.moc"
