#pragma once

#include "wizardpage.h"

#include <QStringList>

class QLabel;
class QListWidget;

// ChoosePicGraph: the pictures of the graphs folder, any number of them chosen with a click
// each, then the number-labels question.
class ChoosePicGraphPage : public WizardPageWidget
{
    Q_OBJECT

public:
    explicit ChoosePicGraphPage(QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // Names the files of the folder that cannot be used, each with the reason; hidden when all
    // can be.
    QLabel *unreadableNote() const { return m_unreadable; }

protected:
    bool goForward() override;

private:
    QListWidget *m_list;
    QLabel *m_unreadable;
    QStringList m_fileNames; // by list row
};
