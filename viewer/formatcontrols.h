#pragma once

// What the viewer's format controls (the colour, font and size lists and the style buttons)
// show for the editor's selection, read from the document's character formats: the one value
// all its text shares, or whether all of it has a style. No widgets here; the viewer's lists
// and buttons are QuizForm's (quizformformatting.cpp).

#include "worksheetdocument.h"

#include <QRgb>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>
#include <optional>

namespace FormatControls {

struct ListColour
{
    const char *name;
    QRgb rgb;
};
// The colour list, in its order; black comes first.
inline constexpr ListColour listColours[] = {{"Black", qRgb(0, 0, 0)},
                                             {"Blue", qRgb(0, 0, 255)},
                                             {"Red", qRgb(255, 0, 0)},
                                             {"Green", qRgb(0, 255, 0)}};

// The style buttons.
enum StyleFlag
{
    Bold,
    Italic,
    Underline
};

bool hasStyle(const QTextCharFormat &format, int which);

// Visits every character run of the cursor's selection that holds text (pictures and
// paragraph ends are not text); with no selection, the format at the caret.
void forEachTextFormat(const QTextCursor &cursor, const std::function<bool(const QTextCharFormat &)> &visit);

// What `get` reads from the attributes of every text run of the selection, when `same` finds
// them all alike; nothing when they differ.
template<typename T, typename Get, typename Same>
std::optional<T> uniformValue(const QTextCursor &cursor, Get get, Same same)
{
    std::optional<T> value;
    bool mixed = false;
    forEachTextFormat(cursor, [&](const QTextCharFormat &format) {
        const T here = get(WorksheetDocument::attributesOf(format));
        if (!value)
            value = here;
        else if (!same(*value, here))
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

// Whether all the text of the selection (with none, the format at the caret) has the style.
bool wholeSelectionHas(const QTextCursor &cursor, int which);

} // namespace FormatControls
