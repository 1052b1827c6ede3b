#pragma once

// What the viewer tests share: scripted prompts and fake platform services, so that no
// dialog ever opens and nothing reaches a printer or the desktop.

#include "documentfiles.h"
#include "prompts.h"
#include "qtprompts.h"
#include "scriptedprompts.h"
#include "viewerservices.h"
#include "worksheetdocument.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <deque>

class FakeViewerServices : public ViewerServices
{
public:
    // Every accepted print dialog prints to a PDF file of its own in this folder.
    QString pdfFolder;
    std::deque<bool> acceptDialogs; // unscripted dialogs are accepted
    bool chooseSelection = false;
    QList<bool> selectionOffered;
    QStringList printedFiles;
    QList<QPageLayout::Orientation> orientations;
    // What each dialog opened on: the printer's page and the job's title.
    QList<QPageLayout> presetPages;
    QStringList jobTitles;

    // Whether the accepted dialogs print into a file, as they do on a machine without a
    // printer; otherwise the PDF files stand for a printer.
    bool printsToFile = false;

    bool openResult = true;
    QStringList opened;
    int endProgramCalls = 0;

    bool choosePrinter(QPrinter &printer, bool allowSelection, bool *selectionOnly, QWidget *) override
    {
        selectionOffered << allowSelection;
        presetPages << printer.pageLayout();
        jobTitles << printer.docName();
        bool accept = true;
        if (!acceptDialogs.empty()) {
            accept = acceptDialogs.front();
            acceptDialogs.pop_front();
        }
        if (!accept)
            return false;
        const QString file =
            QDir(pdfFolder).filePath(QStringLiteral("print%1.pdf").arg(selectionOffered.size()));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printedFiles << file;
        if (selectionOnly)
            *selectionOnly = allowSelection && chooseSelection;
        return true;
    }

    QString printedFile(const QPrinter &printer) const override
    {
        return printsToFile ? printer.outputFileName() : QString();
    }

    bool openInDefaultApplication(const QString &path) override
    {
        opened << path;
        return openResult;
    }

    void endProgram() override { ++endProgramCalls; }
};

// Installs scripted prompts and fake services for one test and removes them afterwards.
struct ViewerTestScope
{
    ScriptedPrompts prompts;
    FakeViewerServices services;
    QTemporaryDir folder;

    ViewerTestScope()
    {
        services.pdfFolder = folder.path();
        setAppPrompts(&prompts);
        setViewerServices(&services);
    }
    ~ViewerTestScope()
    {
        setAppPrompts(nullptr);
        setViewerServices(nullptr);
    }
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
};
