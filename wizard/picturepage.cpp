/*
 * Builds the page where the teacher picks picture files from the graphs folder for a picture-graph
 * worksheet. The list rows and m_fileNames are filled in one loop, so row n of the list names file
 * n. goForward turns the selected rows into file names and leaves the check and the outcome to
 * WizardChecks::picturesForward. Files the folder holds that can't be used go into a scrollable
 * note under the list.
 */
#include "picturepage.h"

#include "activitysettings.h"
#include "picturegraphs.h"
#include "programpaths.h"
#include "qtprompts.h"
#include "wizardchecks.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>

ChoosePicGraphPage::ChoosePicGraphPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChoosePicGraph, 8370, 5295, parent)
{
    QLabel *instruction =
        addLabel(QStringLiteral("Select the picture(s) you want students to graph on this worksheet:"),
                 timesFont(15.75, true, false, true), 300, 150, 7770, 700);
    instruction->setObjectName(QStringLiteral("Label1"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(timesFont(14.25));
    // A click toggles a picture, as a checklist would.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // A list view takes no name from a buddy label: it is given the instruction's words.
    m_list->setAccessibleName(instruction->text());
    m_list->setAccessibleDescription(QStringLiteral("More than one picture may be selected"));

    const PictureGraphs::PictureList pictures = PictureGraphs::listPictures(ProgramPaths::graphsDir());
    for (const PictureGraphs::PictureFile &picture : pictures.pictures) {
        m_list->addItem(PictureGraphs::listItemText(picture));
        // Appended in step with addItem, so a list row indexes this list.
        m_fileNames << picture.fileName;
    }

    // Files that cannot be used are named with the reason, so that a teacher who put a picture
    // into the folder learns why it is missing. The list gives up some height for them.
    m_unreadable = new QLabel(this);
    m_unreadable->setObjectName(QStringLiteral("UnreadableNote"));
    m_unreadable->setFont(timesFont(10, true, true));
    m_unreadable->setTextFormat(Qt::PlainText);
    m_unreadable->setWordWrap(true);
    m_unreadable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unreadable->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    auto *noteArea = new QScrollArea(this);
    noteArea->setObjectName(QStringLiteral("UnreadableArea"));
    noteArea->setFrameShape(QFrame::NoFrame);
    noteArea->setWidgetResizable(true);
    noteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    noteArea->setWidget(m_unreadable);
    noteArea->viewport()->setAutoFillBackground(false);
    m_unreadable->setAutoFillBackground(false);
    if (pictures.unreadable.isEmpty()) {
        // Without unusable files the list is 2600 high; with some it shrinks to 1900, ending at
        // 900 + 1900 = 2800, just above the note area at 2850, whose 900 height ends at 3750,
        // above Label2 at 3800.
        place(m_list, 1200, 900, 5970, 2600);
        noteArea->hide();
    } else {
        QStringList lines{QStringLiteral("Not listed, since they cannot be used:")};
        for (const PictureGraphs::UnusableFile &file : pictures.unreadable)
            lines << file.description() + QLatin1Char('.');
        m_unreadable->setText(lines.join(QLatin1Char('\n')));
        place(m_list, 1200, 900, 5970, 1900);
        place(noteArea, 300, 2850, 7770, 900);
    }

    addLabel(QStringLiteral("Note: Approx. 2 picture graphs per page..."), timesFont(12, true, true), 300,
             3800, 7770, 350)
        ->setObjectName(QStringLiteral("Label2"));

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), timesFont(20.25));
    // Cleared on construction, so an earlier pass through the wizard leaves no pictures chosen.
    ActivitySettings::instance().selectedPictures.clear();
    setFocusProxy(m_list);
}

bool ChoosePicGraphPage::goForward()
{
    QStringList chosen;
    // Chosen names follow list order, not the order they were clicked in.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            chosen << m_fileNames.at(row);
    }
    return WizardChecks::picturesForward(ActivitySettings::instance(), appPrompts(), chosen);
}
