#pragma once

#include "activitytype.h"
#include "windowkit.h"

#include <vector>

class QAction;
class QPushButton;
class QToolBar;

// The main menu (Title): the activity buttons (Command1), the two category buttons and the
// toolbar. It is created afresh each time the program returns to it.
class MainMenu : public PictureWindow
{
    Q_OBJECT

public:
    // One button of the menu: its index in its array, caption, what it starts and its place.
    struct Button
    {
        int index;
        const char *caption;
        ActivityCode code; // 0 for the category buttons
        int column;        // 0 left, 1 right
        int row;           // from 1
        // A category button's menu (nullptr for the activity buttons).
        QWidget *(*openMenu)() = nullptr;
    };
    // The activities that have a place on the menu (their rows' menu slots), by index.
    static std::vector<Button> activityButtons();
    static const std::vector<Button> &categoryButtons();

    explicit MainMenu(QWidget *parent = nullptr);

    QPushButton *activityButton(int index) const;
    QPushButton *categoryButton(int index) const;
    QToolBar *toolBar() const { return m_toolBar; }
    // The toolbar button with this caption ("Quit", ...), or nullptr.
    QAction *toolBarAction(const QString &caption) const;

    // Closes the menu because the teacher went somewhere else (not the end of the program).
    void leave();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layoutButtons();
    void toolBarClicked(QAction *action);
    void categoryClicked(int index);
    void showAbout();

    QToolBar *m_toolBar;
    std::vector<QPushButton *> m_activityButtons; // by index
    std::vector<QPushButton *> m_categoryButtons; // by index
    bool m_leaving = false;
};
