#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

struct CharAttributes;
class QPagedPaintDevice;
class QTextBlock;
class QTextDocument;

// The printed page: its paper and margins, and how a document is laid out on it. One set of
// rules serves the viewer's printing, PDF files, the screen (which wraps lines where the paper
// will) and the RTF writer, so that a word processor opening a saved file breaks lines and
// pages where our own print does.
namespace PrintedPage {

// The pages we make keep this much paper free on each side.
constexpr double marginInches = 0.75;
constexpr int twipsPerInch = 1440;

// The two papers a teacher prints on.
enum class Paper
{
    Letter,
    A4
};

// The paper of the system's locale: Letter where it measures in inches, A4 elsewhere.
Paper localePaper();
QPageSize pageSize(Paper paper);
// "letter", "a4": the names the command line takes.
QString paperName(Paper paper);
std::optional<Paper> paperNamed(const QString &name);
// The paper a page is printed on, when it is one of ours (sizes compare within a millimetre).
std::optional<Paper> paperOf(const QPageLayout &page);

// The paper with the printed-page margins.
QPageLayout layout(const QPageSize &paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);
// A worksheet prints upright; its answer key prints on its side.
QPageLayout worksheetPage(Paper paper);
QPageLayout answerKeyPage(Paper paper);

// The width of a line of text on the page (in its orientation): the paper less its margins,
// or less a printer's own where those are wider (its printable area).
double textWidthInches(const QPageLayout &page);
double textWidthTwips(const QPageLayout &page);
// The height of the text on one page, likewise.
double textHeightTwips(const QPageLayout &page);

// How wide a text is in a font, in twips, measured as word processors measure it (the font's
// own design widths, never rounded to a screen's pixels).
double textWidthTwips(const QString &text, const CharAttributes &attributes);

// How many spaces of `font` each of `runs` runs of spaces may hold so that they stand on one
// line of `page` beside `usedTwips` of other content (pictures, text): `wanted` where that fits,
// fewer where it does not, and never fewer than one.
int spacesThatFit(const QPageLayout &page, double usedTwips, const CharAttributes &font, int wanted,
                  int runs = 1);

// The height, in twips, of every line of a paragraph: the tallest font's ascent (or a picture
// standing on the baseline, where that is taller), its descent and its line gap, counting the
// font of the paragraph's mark. Our print and
// the RTF writer give each line exactly this height, so that pages break at the same line
// in a word processor as here.
int lineHeightTwips(const QTextBlock &block);

// Paragraphs that must print on the same page as the paragraph that follows them (a graph's
// heading, the graph, its list of points). Kept in the paragraph's format.
bool keepsWithNext(const QTextBlock &block);

// Readies a document (a copy: its layout, frame, line heights and page breaks change) to be
// printed on pages of `page`, whose printable area is what `page.paintRect()` gives (a device
// keeps the margins free): laid out in twips as a word processor lays it out, each paragraph's
// line height, and a page break before any run of paragraphs kept together that would
// otherwise be split by the end of a page.
void fitToPage(QTextDocument &document, const QPageLayout &page);

// Prints a document readied by fitToPage(), page after page. Unlike
// QTextDocument::print(), it never draws the first line of a page into the page before it.
// False when the device could not be painted on.
bool print(const QTextDocument &document, QPagedPaintDevice &device);

// The paragraphs (by block number) before which fitToPage() starts a new page so that no run
// kept together is split: the RTF writer puts these breaks into the file, so that a word
// processor starts the same pages (its own keeping of runs together differs from ours, and a
// written break needs no keeping). Empty for a document with nothing kept together.
QList<int> pageBreaksBeforeKeptRuns(const QTextDocument &document, const QPageLayout &page);

} // namespace PrintedPage
