#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

struct CharAttributes;
class QTextBlock;
class QTextDocument;

// The printed page: its paper and margins, and how a document is laid out on it. One set of
// rules serves the viewer's printing, PDF files, the screen (which wraps lines where the paper
// will) and the RTF writer, so that a word processor opening a saved file breaks lines and
// pages where our own print does.
namespace PrintedPage {

// Every printed page keeps this much paper free on each side (more where a printer needs more).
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

// The width of a line of text on the page (in its orientation): the paper less both margins,
// or the printable width where the printer's own margins are wider.
double textWidthInches(const QPageLayout &page);
double textWidthTwips(const QPageLayout &page);
// The height of the text on one page, likewise.
double textHeightTwips(const QPageLayout &page);

// How wide a text is in a font, in twips, measured as word processors measure it (the font's
// own design widths, never rounded to a screen's pixels).
double textWidthTwips(const QString &text, const CharAttributes &attributes);

// The height, in twips, of every line of a paragraph: the tallest font's ascent (or a picture
// standing on the baseline, where that is taller), its descent and its line gap. Our print and
// the RTF writer give each line exactly this height, so that pages break at the same line
// in a word processor as here.
int lineHeightTwips(const QTextBlock &block);

// Paragraphs that must print on the same page as the paragraph that follows them (a graph's
// heading, the graph, its list of points). Kept in the paragraph's format.
bool keepsWithNext(const QTextBlock &block);

// The resolution a document without a paint device of its own is laid out at (the screen's).
double layoutDpi();

// Readies a document (a copy: its frame, line heights and page breaks change) to be printed on
// pages of `page`, whose printable area is what `page.paintRect()` gives, when the document is
// laid out at `dpi`: the page size and the part of the margins the printer does not already
// keep free, design metrics, each paragraph's line height, and a page break before any run of
// paragraphs kept together that would otherwise be split by the end of a page.
void fitToPage(QTextDocument &document, const QPageLayout &page, double dpi);

} // namespace PrintedPage
