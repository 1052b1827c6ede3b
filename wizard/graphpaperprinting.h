#pragma once

#include <QPrinterInfo>
#include <QString>
#include <functional>

struct ActivitySettings;

// Printing the graph paper and graph-grid sheets (codes 1 to 4) at the end of their wizard:
// straight to the default printer without a dialog, each sheet its own print job. Without a
// printer the sheets go into one PDF file in the worksheets folder instead.
namespace GraphPaperPrinting {

constexpr int pdfDotsPerInch = 600;

struct Outcome
{
    bool ok = true;
    QString pdfPath; // set when the sheets went to a file
    QString message; // what the teacher is told at the end
};

Outcome print(const ActivitySettings &settings);

// Which printer "the default printer" is. Tests choose one (or none); nullptr restores the
// system's default.
using PrinterLookup = std::function<QPrinterInfo()>;
void setPrinterLookup(PrinterLookup lookup);

} // namespace GraphPaperPrinting
