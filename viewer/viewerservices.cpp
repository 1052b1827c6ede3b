#include "viewerservices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {
ViewerServices *&currentServices()
{
    static ViewerServices *services = nullptr;
    return services;
}
// The desktop's opener reports success as soon as it has started, even when no application
// handles the file's type; ask the desktop's type registry first. Where there is no such
// registry (or it does not answer) the opener's own result has to do.
bool desktopHasDefaultApplication(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QStringList names = QStringList(type.name()) + type.aliases();
    for (const QString &name : names) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!query.waitForFinished(3000)) {
            query.kill();
            query.waitForFinished(1000);
            return true;
        }
        if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
            return true;
        if (!query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
#else
    Q_UNUSED(path);
    return true;
#endif
}

// Qt's own print dialog on this platform leaves "Pages from ... to" usable although page ranges
// are switched off (only its free-text "Pages" obeys). A worksheet is printed whole or as its
// selection, so those controls are kept disabled, also when choosing another printer would
// enable them again. The dialog's parts are found by their names; a dialog without them
// (another platform's) is left as it is.
class PageRangeLock : public QObject
{
public:
    explicit PageRangeLock(QWidget *dialog) : QObject(dialog), m_dialog(dialog) {}

    void lock()
    {
        if (!m_dialog)
            return;
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
            if (auto *control = m_dialog->findChild<QWidget *>(QLatin1String(name))) {
                control->setEnabled(false);
                control->installEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto *control = static_cast<QWidget *>(watched);
            if (control->isEnabled())
                QTimer::singleShot(0, control, [control] { control->setEnabled(false); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_dialog;
};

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
    // Once the dialog is on screen (it sets its controls up as it opens).
    auto *lock = new PageRangeLock(&dialog);
    QTimer::singleShot(0, lock, [lock] { lock->lock(); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (selectionOnly)
        *selectionOnly = allowSelection && printer.printRange() == QPrinter::Selection;
    return true;
}

QString ViewerServices::printedFile(const QPrinter &printer) const
{
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

bool ViewerServices::openInDefaultApplication(const QString &path)
{
    if (!desktopHasDefaultApplication(path))
        return false;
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
