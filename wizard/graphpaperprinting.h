#pragma once

#include <QString>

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

} // namespace GraphPaperPrinting
