/*
 * Reads the character formats under an editor selection, so the style buttons can show whether all
 * of its text is bold, italic or underlined. forEachTextFormat walks the text fragments that
 * overlap the selection and hands each format to a visitor, which stops the walk by returning
 * false. wholeSelectionHas and the uniformValue template build on it.
 */
#include "formatcontrols.h"

#include <QTextBlock>
#include <QTextDocument>

namespace FormatControls {

bool hasStyle(const QTextCharFormat &format, int which)
{
    switch (which) {
    case Bold:
        // Any weight from DemiBold up counts as bold, so a semibold run lights the button.
        return format.fontWeight() >= QFont::DemiBold;
    case Italic:
        return format.fontItalic();
    case Underline:
        return format.fontUnderline();
    }
    // Any other number has no style.
    return false;
}

void forEachTextFormat(const QTextCursor &cursor, const std::function<bool(const QTextCharFormat &)> &visit)
{
    if (!cursor.hasSelection()) {
        visit(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool any = false;
    const QTextDocument *document = cursor.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments that only touch the selection's edge are skipped; with a selection from 5
            // to 10, a fragment at 0 of length 5 is skipped, and so is one starting at 10.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            if (fragment.charFormat().isImageFormat())
                continue;
            any = true;
            if (!visit(fragment.charFormat()))
                return;
        }
    }
    // A selection holding only pictures or paragraph ends reports the caret's format.
    if (!any)
        visit(cursor.charFormat());
}

bool wholeSelectionHas(const QTextCursor &cursor, int which)
{
    bool all = true;
    // The walk stops at the first run without the style; when no run is visited, the caret's
    // format decides.
    forEachTextFormat(cursor, [&](const QTextCharFormat &format) {
        all = hasStyle(format, which);
        return all;
    });
    return all;
}

} // namespace FormatControls
