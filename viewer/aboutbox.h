#pragma once

#include <QDialog>

// The small about box: product name, version and "OK". It does not block the window that
// opened it and closes itself as soon as another window becomes active.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    // Creates, centres and shows a box that deletes itself when closed.
    static AboutBox *showAbout(QWidget *parent);

protected:
    bool event(QEvent *event) override;
};
