#include "picturepage.h"

#include "activitysettings.h"
#include "picturegraphs.h"
#include "programpaths.h"
#include "qtprompts.h"
#include "wizardchecks.h"

#include <QLabel>
#include <QListWidget>

ChoosePicGraphPage::ChoosePicGraphPage(QWidget *parent)
    : WizardPageWidget(WizardPage::ChoosePicGraph, 8370, 5295, parent)
{
    addLabel(QStringLiteral("Select the picture(s) you want students to graph on this worksheet:"),
             timesFont(15.75, true, false, true), 300, 150, 7770, 700)
        ->setObjectName(QStringLiteral("Label1"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(timesFont(14.25));
    // A click toggles a picture, as a checklist would.
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    place(m_list, 1200, 900, 5970, 2600);

    const PictureGraphs::PictureList pictures = PictureGraphs::listPictures(ProgramPaths::graphsDir());
    for (const PictureGraphs::PictureFile &picture : pictures.pictures) {
        m_list->addItem(PictureGraphs::listItemText(picture));
        m_fileNames << picture.fileName;
    }

    m_unreadable = addLabel(QString(), timesFont(10, true, true), 300, 3500, 7770, 300);
    m_unreadable->setObjectName(QStringLiteral("UnreadableNote"));
    m_unreadable->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    if (!pictures.unreadable.isEmpty()) {
        m_unreadable->setText(QStringLiteral("Could not be read, so not listed: ") +
                              pictures.unreadable.join(QStringLiteral(", ")));
    }
    m_unreadable->setVisible(!pictures.unreadable.isEmpty());

    addLabel(QStringLiteral("Note: Approx. 2 picture graphs per page..."), timesFont(12, true, true), 300, 3800,
             7770, 350)
        ->setObjectName(QStringLiteral("Label2"));

    addBottomButtons(QStringLiteral("< Previous"), QStringLiteral("Next >"), timesFont(20.25));
    ActivitySettings::instance().selectedPictures.clear();
    setFocusProxy(m_list);
}

bool ChoosePicGraphPage::goForward()
{
    QStringList chosen;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            chosen << m_fileNames.at(row);
    }
    return WizardChecks::picturesForward(ActivitySettings::instance(), appPrompts(), chosen);
}
