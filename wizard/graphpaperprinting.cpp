#include "graphpaperprinting.h"

#include "activitysettings.h"
#include "graphpaper.h"
#include "programpaths.h"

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

} // namespace

Outcome print(const ActivitySettings &settings)
{
    const ActivityCode code = settings.activityType;
    const int copies = settings.copyCount;
    const int square = settings.graphSquareSize;
    const GraphPaper::Blanks blanks = blanksOf(settings);
    if (copies <= 0)
        return {true, QString(), QString::fromUtf8(sentMessage)};

    const QPrinterInfo info = printerLookup() ? printerLookup()() : QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QString path = freePdfPath(code);
        QString error;
        if (!GraphPaper::writePdf(path, PrintedPage::localePaper(), code, square, blanks, copies,
                                  pdfDotsPerInch, &error)) {
            return {false, QString(),
                    QStringLiteral("No printer is set up, and the sheets could not be saved as a PDF file "
                                   "either: %1")
                        .arg(error)};
        }
        return {true, path,
                QStringLiteral("No printer is set up, so the sheets were saved as a PDF file:\n%1")
                    .arg(QDir::toNativeSeparators(path))};
    }

    QPrinter printer(info, QPrinter::HighResolution);
    // The sheets are laid out in dots; at a printer's 1200 dots the 500-dot band for the header
    // blanks is too short for their two rows, and squares would come out half the size the
    // teacher chose. 600 dots per inch keeps every printer's sheet like the PDF's.
    printer.setResolution(pdfDotsPerInch);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(pdfStem(code));
    for (int copy = 1; copy <= copies; ++copy) {
        // Every sheet is a print job of its own.
        QPainter painter;
        bool ok = painter.begin(&printer);
        if (ok) {
            const GraphPaper::PageMetrics page = GraphPaper::PageMetrics::of(printer);
            GraphPaper::paintSheet(painter, GraphPaper::sheetFor(code, page, square, blanks), page);
            ok = painter.end();
        }
        if (!ok || printer.printerState() == QPrinter::Error) {
            return {
                false, QString(),
                QStringLiteral("The printer \"%1\" did not accept sheet %2 of %3; the sheets were not all "
                               "printed.")
                    .arg(info.printerName())
                    .arg(copy)
                    .arg(copies)};
        }
    }
    return {true, QString(), QString::fromUtf8(sentMessage)};
}

void setPrinterLookup(PrinterLookup lookup)
{
    printerLookup() = std::move(lookup);
}

} // namespace GraphPaperPrinting
