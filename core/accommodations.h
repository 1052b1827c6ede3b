#pragma once

#include "worksheetdocument.h"

#include <QPageLayout>
#include <QString>
#include <optional>

// How a copy of a worksheet is made easier to read for a student who needs it. The problems,
// the answers and the version number are those of the plain worksheet; only the presentation
// changes. These combine.
struct Accommodations
{
    // Large print: every text, picture and tab stop this many times its size (1, 1.5 or 2).
    double printScale = 1;
    // A font for readers with dyslexia (OpenDyslexic where it is installed).
    bool dyslexiaFont = false;
    // The worksheet holds at most this many problems a page, each group on its own page (0: as
    // many as fit).
    int problemsPerPage = 0;

    bool any() const { return printScale != 1 || dyslexiaFont || problemsPerPage > 0; }
    // What the copy's file name adds to the worksheet's, as in "Unit 3 (Large Print).rtf":
    // "Large Print", "Dyslexia Font", "4 per Page", joined by ", " (empty for none).
    QString nameSuffix() const;
    // "Unit 3" -> "Unit 3 (Large Print)"; the name itself when there is nothing to add.
    QString appliedToName(const QString &baseName) const;

    bool operator==(const Accommodations &other) const
    {
        return printScale == other.printScale && dyslexiaFont == other.dyslexiaFont &&
               problemsPerPage == other.problemsPerPage;
    }
    bool operator!=(const Accommodations &other) const { return !(*this == other); }

    static constexpr double largePrintScales[] = {1.5, 2};
    // The scale the dialog offers first: 2 puts the sheets' 10 point problems at 20 points,
    // above the usual 18 point floor of large-print material.
    static constexpr double defaultLargePrint = 2;
    static constexpr int mostProblemsPerPage = 50;
};

namespace Accommodation {

// The page a generator lays an accommodated document out on: the real page shrunk by as much
// as its text will grow, so rows of problems and pictures that fit it fit the real page once
// enlarged (and set in the wider font).
QPageLayout workingPage(const QPageLayout &page, const Accommodations &accommodations);
// How many times wider the accommodated text of a line is than the plain text (at least the
// print scale).
double widthFactor(const Accommodations &accommodations);

// Makes a worksheet laid out on workingPage() the accommodated one, on `page`: sizes, pictures and
// tab stops enlarged, the readable font, and a page break before the first paragraph of each
// group of problemsPerPage problems.
void apply(WorksheetDocument &document, const Accommodations &accommodations, const QPageLayout &page);

// The family that stands in for `fontName` in a dyslexia-friendly copy, and whether the clear
// sans-serif stands in for a missing OpenDyslexic (its text then gets wider spacing).
QString readableFont(const QString &fontName);
bool openDyslexicInstalled();
// `attributes` set in the readable font: its family, and the clear sans-serif's wider spacing
// where OpenDyslexic is missing. Size and style stay.
CharAttributes readableAttributes(CharAttributes attributes);
// For tests: behave as if OpenDyslexic were installed (true) or not (false); nullopt asks the
// font database again.
void assumeOpenDyslexic(std::optional<bool> installed);

// Wider spacing of the clear sans-serif: points between letters per point of size, and the
// lines' height in percent.
constexpr double fallbackLetterSpacing = 0.06;
constexpr int fallbackLineSpacing = 130;

} // namespace Accommodation
