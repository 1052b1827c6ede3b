#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The platform services of the viewer that a test must never reach for real: the print
// dialog, the desktop's "open with the default application" and ending the program. The
// program uses the real ones; tests install their own with setViewerServices().
class ViewerServices
{
public:
    virtual ~ViewerServices() = default;

    // Shows the print dialog for printer (copies preset to 1, no page ranges). allowSelection
    // offers "Selection". Returns false when the teacher cancels; *selectionOnly tells
    // whether only the selection is to be printed.
    virtual bool choosePrinter(QPrinter &printer, bool allowSelection, bool *selectionOnly, QWidget *parent);

    // The file the accepted print dialog prints into (printing to a PDF file), or empty when
    // it prints on a printer.
    virtual QString printedFile(const QPrinter &printer) const;

    // Opens the file in the desktop's default application; false when the desktop could not.
    virtual bool openInDefaultApplication(const QString &path);

    // Ends the program.
    virtual void endProgram();
};

ViewerServices &viewerServices();
// nullptr restores the real services. The caller keeps ownership.
void setViewerServices(ViewerServices *services);
