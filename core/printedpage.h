#pragma once

#include <QPageLayout>
#include <QPageSize>

class QTextDocument;

// The printed page: its paper and margins, shared by the viewer's printing, PDF files and the
// screen, which wraps lines where the paper will.
namespace PrintedPage {

// Every printed page keeps this much paper free on each side (more where a printer needs more).
constexpr double marginInches = 0.75;

// The paper of the system's locale: Letter where it measures in inches, A4 elsewhere.
QPageSize localePaper();
// The paper of files written by the command line: the same everywhere, so that the same seed
// gives the same file on every machine.
QPageSize filePaper();

// The paper with the printed-page margins.
QPageLayout layout(const QPageSize &paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);

// The width of a line of text on a portrait page of this paper: the paper less both margins,
// or the printable width where the printer's own margins are wider.
double textWidthInches(const QPageLayout &paper);

// Readies a document (a copy; its frame margins change) to be printed on pages of `paper`,
// whose printable area is what `paper.paintRect()` gives, when the document is laid out at
// `dpi`: the page size and the part of the margins the printer does not already keep free.
void fitToPage(QTextDocument &document, const QPageLayout &paper, double dpi);

} // namespace PrintedPage
