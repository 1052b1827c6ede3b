/*
 * Fills the viewer's colour, font and size lists and keeps them, and the bold, italic, underline
 * and alignment buttons, in step with the selection or caret of the editor on show. fillLists
 * gives the lists their rows. refreshFromSelection reads each character attribute through
 * uniformValue and shows a value only when the whole selection agrees on it. Each setter builds a
 * QTextCharFormat holding just the one property, merges it through mergeFormat and hands focus
 * back to the editor. Colour rows match listColours by index; row 0 is shown as the edit text
 * "Black" with no current row.
 */
#include "quizform.h"

// The viewer's format controls: the colour, font and size lists and the style and alignment
// buttons follow the selection (or the caret) of the document on show, and change it.

#include "formatcontrols.h"
#include "prompts.h"
#include "qtprompts.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLocale>
#include <QTextEdit>
#include <algorithm>
#include <functional>

using namespace FormatControls;

void QuizForm::fillLists()
{
    m_fontColor->clear();
    for (const ListColour &colour : listColours)
        m_fontColor->addItem(QString::fromLatin1(colour.name), QColor(colour.rgb));

    QStringList families;
    // Fonts that QFontDatabase reports as private families are left out of the list.
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families << family;
    }
    // Case is ignored in the order, so "arial" sorts next to "Arial" rather than after every
    // capitalised name.
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_fontName->clear();
    m_fontName->addItems(families);
    m_fontName->setCurrentIndex(0);
    // Row 0 is made current first, then the edit text is overwritten, so the box shows Courier New
    // whatever family sorts first.
    m_fontName->setEditText(QStringLiteral("Courier New"));

    QStringList sizes;
    for (int size = 8; size <= 72; size += 2)
        sizes << QString::number(size);
    // Sorted as text, as the list has always been: "10", "12", ... "72", "8".
    sizes.sort();
    m_fontSize->clear();
    m_fontSize->addItems(sizes);
    // After the text sort, row 0 is "10" and row 1 is "12", so the list opens on 12.
    m_fontSize->setCurrentIndex(1);
}

void QuizForm::showBlackInColourList()
{
    m_fontColor->setCurrentIndex(-1);
    m_fontColor->setEditText(QStringLiteral("Black"));
}

void QuizForm::refreshFromSelection()
{
    refreshEditMenu();
    refreshStyleButtons();
    // With the answer key shown, only the edit menu and style buttons follow the selection; the
    // three lists keep what they show.
    if (m_answerKeyShown)
        return;
    const QTextCursor cursor = m_quizEditor->textCursor();
    // uniformValue is empty when the selection mixes values. Sizes are compared with
    // qFuzzyCompare, so 12 and 12.0000001 count as one size.
    const auto size = uniformValue<double>(
        cursor, [](const CharAttributes &a) { return a.fontSize; },
        [](double a, double b) { return qFuzzyCompare(a, b); });
    if (size)
        m_fontSize->setEditText(QLocale::c().toString(*size));
    const auto name = uniformValue<QString>(
        cursor, [](const CharAttributes &a) { return WorksheetDocument::canonicalFontName(a.fontName); },
        &WorksheetDocument::sameFontName);
    if (name)
        m_fontName->setEditText(*name);
    const auto colour = uniformValue<QRgb>(
        cursor, [](const CharAttributes &a) { return a.color.rgb(); }, std::equal_to<QRgb>());
    if (colour) {
        // Black goes through showBlackInColourList. Any other colour selects its matching row from
        // 1 on, and a colour missing from listColours leaves the list as it was.
        if (*colour == listColours[0].rgb) {
            showBlackInColourList();
        } else {
            for (int i = 1; i < int(std::size(listColours)); ++i) {
                if (*colour == listColours[i].rgb)
                    m_fontColor->setCurrentIndex(i);
            }
        }
    }
}

void QuizForm::refreshStyleButtons()
{
    const QTextEdit *edit = editor();
    const QTextCursor cursor = edit->textCursor();
    m_boldAction->setChecked(wholeSelectionHas(cursor, Bold));
    m_italicAction->setChecked(wholeSelectionHas(cursor, Italic));
    m_underlineAction->setChecked(wholeSelectionHas(cursor, Underline));
    const Qt::Alignment alignment = edit->alignment();
    m_alignCentreAction->setChecked(alignment & Qt::AlignHCenter);
    m_alignRightAction->setChecked(alignment & Qt::AlignRight);
    // Left is checked whenever neither centre nor right is set, so justified text also shows as
    // left.
    m_alignLeftAction->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
}

void QuizForm::mergeFormat(const QTextCharFormat &change)
{
    // On the selection when there is one, otherwise on what the caret will type next.
    editor()->mergeCurrentCharFormat(change);
}

void QuizForm::toggleStyle(int which)
{
    QTextEdit *edit = editor();
    // Focus goes back to the editor before the format is merged.
    edit->setFocus();
    // A mixed selection becomes bold (italic, underlined); only a selection that has the
    // style throughout loses it.
    const bool on = !wholeSelectionHas(edit->textCursor(), which);
    QTextCharFormat change;
    // A value other than Bold, Italic or Underline leaves change empty.
    switch (which) {
    case Bold:
        change.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Italic:
        change.setFontItalic(on);
        break;
    case Underline:
        change.setFontUnderline(on);
        break;
    }
    mergeFormat(change);
    // The merge may have changed the selection's style, so the buttons are read again.
    refreshStyleButtons();
}

void QuizForm::setColourFromList(int index)
{
    // An index outside listColours, such as -1 for no current row, changes nothing.
    if (index < 0 || index >= int(std::size(listColours)))
        return;
    QTextCharFormat change;
    change.setForeground(QColor(listColours[index].rgb));
    mergeFormat(change);
    // Choosing black shows it the same way refreshFromSelection does: as text, with no current
    // row.
    if (index == 0)
        showBlackInColourList();
    editor()->setFocus();
}

void QuizForm::setFontFromList(const QString &name)
{
    const QString font = WorksheetDocument::canonicalFontName(name);
    // A name that canonicalFontName turns into an empty string changes nothing.
    if (font.isEmpty())
        return;
    QTextCharFormat change;
    change.setFontFamilies({font});
    mergeFormat(change);
    editor()->setFocus();
}

void QuizForm::setSizeFromList(const QString &text)
{
    bool ok = false;
    // The C locale accepts "10.5" and rejects "10,5". Sizes from 1 to 1638 points pass, so "0.5"
    // and "2000" both beep.
    const double points = QLocale::c().toDouble(text.trimmed(), &ok);
    // A typed size that is no size at all (or absurd) changes nothing.
    if (!ok || points < 1 || points > 1638) {
        appPrompts().beep();
        return;
    }
    QTextCharFormat change;
    change.setFontPointSize(points);
    mergeFormat(change);
    editor()->setFocus();
}

void QuizForm::align(Qt::Alignment alignment)
{
    editor()->setAlignment(alignment);
    // Setting the alignment changes which alignment button is checked, so the buttons are
    // refreshed.
    refreshStyleButtons();
}
