#include "graphpaperprinting.h"

#include "activitysettings.h"
#include "graphpaper.h"
#include "programpaths.h"
#include "viewerservices.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace GraphPaperPrinting {

namespace {

PrinterLookup &printerLookup()
{
    static PrinterLookup lookup;
    return lookup;
}

const char *const sentMessage = "The sheets have been sent to the printer.";

// File names for the sheets when there is no printer to send them to.
QString pdfStem(ActivityCode code)
{
    struct Name
    {
        ActivityCode code;
        const char *stem;
    };
    static const Name names[] = {
        {ActivityType::FullPageGraphPaper, "Graph Paper"},
        {ActivityType::QuadrantGraphPaper, "Quadrant Graph Paper"},
        {ActivityType::FourGraphSheet, "Four-Graph Worksheet"},
        {ActivityType::SixGraphSheet, "Six-Graph Worksheet"},
    };
    for (const Name &name : names) {
        if (name.code == code)
            return QString::fromLatin1(name.stem);
    }
    return QStringLiteral("Graph Paper");
}

// A name of its own, so a second print does not replace the first.
QString freePdfPath(ActivityCode code)
{
    const QDir folder(ProgramPaths::worksheetsDir());
    QString path = folder.filePath(pdfStem(code) + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(pdfStem(code)).arg(n));
    return path;
}

GraphPaper::Blanks blanksOf(const ActivitySettings &settings)
{
    return {settings.blankName, settings.blankDate, settings.blankClass, settings.blankPeriod};
}

Outcome told(bool ok, const QString &message, const QString &pdfPath = QString())
{
    Outcome outcome;
    outcome.ok = ok;
    outcome.message = message;
    outcome.pdfPath = pdfPath;
    return outcome;
}

Printers systemPrinters()
{
    return {QPrinterInfo::defaultPrinter(), QPrinterInfo::availablePrinterNames()};
}

// The sheets are laid out in dots; at a printer's 1200 dots the 500-dot band for the header
// blanks is too short for their two rows, and squares would come out half the size the teacher
// chose. 600 dots per inch keeps every printer's sheet like the PDF's.
void readySheets(QPrinter &printer, ActivityCode code)
{
    printer.setResolution(pdfDotsPerInch);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(pdfStem(code));
}

// Every sheet a print job of its own.
Outcome printSheets(QPrinter &printer, ActivityCode code, int square, const GraphPaper::Blanks &blanks,
                    int copies)
{
    for (int copy = 1; copy <= copies; ++copy) {
        QPainter painter;
        bool ok = painter.begin(&printer);
        if (ok) {
            const GraphPaper::PageMetrics page = GraphPaper::PageMetrics::of(printer);
            GraphPaper::paintSheet(painter, GraphPaper::sheetFor(code, page, square, blanks), page);
            ok = painter.end();
        }
        if (!ok || printer.printerState() == QPrinter::Error) {
            return told(false,
                        QStringLiteral("The printer \"%1\" did not accept sheet %2 of %3; the sheets were "
                                       "not all printed.")
                            .arg(printer.printerName())
                            .arg(copy)
                            .arg(copies));
        }
    }
    return told(true, QString::fromUtf8(sentMessage));
}

} // namespace

Outcome print(const ActivitySettings &settings, PrintedPage::Paper paper, QWidget *parent)
{
    const ActivityCode code = settings.activityType;
    const int copies = settings.copyCount;
    const int square = settings.graphSquareSize;
    const GraphPaper::Blanks blanks = blanksOf(settings);
    if (copies <= 0)
        return told(true, QString::fromUtf8(sentMessage));

    const Printers printers = printerLookup() ? printerLookup()() : systemPrinters();
    if (!printers.defaultPrinter.isNull()) {
        QPrinter printer(printers.defaultPrinter, QPrinter::HighResolution);
        readySheets(printer, code);
        return printSheets(printer, code, square, blanks, copies);
    }

    if (printers.installed.isEmpty()) {
        const QString path = freePdfPath(code);
        QString error;
        if (!GraphPaper::writePdf(path, paper, code, square, blanks, copies, pdfDotsPerInch, &error)) {
            return told(false,
                        QStringLiteral("No printer is set up, and the sheets could not be saved as a PDF "
                                       "file either: %1")
                            .arg(error));
        }
        return told(true,
                    QStringLiteral("No printer is set up, so the sheets were saved as a PDF file:\n%1")
                        .arg(QDir::toNativeSeparators(path)),
                    path);
    }

    // Printers, but none is the default: the teacher chooses one.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printers.installed.first());
    printer.setPageSize(PrintedPage::pageSize(paper));
    readySheets(printer, code);
    if (!viewerServices().choosePrinter(printer, false, nullptr, parent)) {
        Outcome outcome;
        outcome.cancelled = true;
        return outcome;
    }
    // The dialog may have changed printers; the sheets keep their dots.
    readySheets(printer, code);
    const QString file = viewerServices().printedFile(printer);
    if (file.isEmpty())
        return printSheets(printer, code, square, blanks, copies);
    // Printed to a file: one file, a page a sheet, as without a printer.
    if (!GraphPaper::paintCopies(printer, code, square, blanks, copies) ||
        printer.printerState() == QPrinter::Error) {
        return told(false, QStringLiteral("The sheets could not be saved as a PDF file: could not write %1.")
                               .arg(QDir::toNativeSeparators(file)));
    }
    return told(
        true, QStringLiteral("The sheets were saved as a PDF file:\n%1").arg(QDir::toNativeSeparators(file)),
        file);
}

void setPrinterLookup(PrinterLookup lookup)
{
    printerLookup() = std::move(lookup);
}

} // namespace GraphPaperPrinting
