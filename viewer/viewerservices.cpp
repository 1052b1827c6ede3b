#include "viewerservices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {
ViewerServices *&currentServices()
{
    static ViewerServices *services = nullptr;
    return services;
}
} // namespace

bool ViewerServices::choosePrinter(QPrinter &printer, bool allowSelection, bool *selectionOnly,
                                   QWidget *parent)
{
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, allowSelection);
    // Print-to-file stays offered: on a machine without a printer it is the only way to get
    // the sheet out (as a PDF) at all.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (selectionOnly)
        *selectionOnly = allowSelection && printer.printRange() == QPrinter::Selection;
    return true;
}

bool ViewerServices::openInDefaultApplication(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ViewerServices::endProgram()
{
    QCoreApplication::quit();
}

ViewerServices &viewerServices()
{
    static ViewerServices real;
    ViewerServices *services = currentServices();
    return services ? *services : real;
}

void setViewerServices(ViewerServices *services)
{
    currentServices() = services;
}
