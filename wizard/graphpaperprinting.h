#pragma once

#include "printedpage.h"

#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <functional>

struct ActivitySettings;
class QWidget;

// Printing the graph paper and graph-grid sheets (codes 1 to 4) at the end of their wizard:
// straight to the default printer without a dialog, each sheet its own print job. With printers
// but none of them the default, the print dialog lets the teacher choose one. Without any
// printer the sheets go into one PDF file in the worksheets folder instead.
namespace GraphPaperPrinting {

constexpr int pdfDotsPerInch = 600;

struct Outcome
{
    bool ok = true;
    bool cancelled = false; // the teacher closed the print dialog: nothing was printed or told
    QString pdfPath;        // set when the sheets went to a file
    QString message;        // what the teacher is told at the end
};

// The sheets `settings` ask for. A printer prints them on its own paper; `paper` is the paper of
// the PDF file when there is no printer, and the paper the print dialog proposes. The print
// dialog (through viewerServices()) has `parent`.
Outcome print(const ActivitySettings &settings, PrintedPage::Paper paper, QWidget *parent = nullptr);

// The printers the sheets can go to: the default one (null when none is set) and every one
// installed, by name.
struct Printers
{
    QPrinterInfo defaultPrinter;
    QStringList installed;
};
// Tests choose the printers (none at all, say); nullptr restores the system's.
using PrinterLookup = std::function<Printers()>;
void setPrinterLookup(PrinterLookup lookup);

} // namespace GraphPaperPrinting
