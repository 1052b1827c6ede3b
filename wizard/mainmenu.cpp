/*
 * Builds the program's main menu: a toolbar of four actions, one button for each catalogue
 * activity that has a menu slot, and two fixed category buttons that open submenus. Buttons live
 * in vectors indexed by their own index numbers. The vectors are sized to the largest index plus
 * one, and slots no button uses stay null. layoutButtons places the buttons in two columns by
 * column and row on each resize. Tab order follows the columns rather than the indexes. Toolbar
 * actions are told apart by caption text. leave() marks a deliberate close so that closeEvent ends
 * the program only when the teacher closes the window frame.
 */
#include "mainmenu.h"

#include "aboutbox.h"
#include "activitysettings.h"
#include "navigation.h"
#include "programpaths.h"
#include "prompts.h"
#include "viewerservices.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace {

constexpr double buttonWidth = 4995; // twips
constexpr double buttonHeight = 510; // twips
constexpr double buttonFontSize = 14.25;

// The same strings name the toolbar actions and are compared in toolBarClicked, so a caption
// changed here still matches.
const QString openCaption = QStringLiteral("Open Saved Worksheet");
const QString optionsCaption = QStringLiteral("Program Options");
const QString informationCaption = QStringLiteral("Program Information");
const QString quitCaption = QStringLiteral("Quit");

QPushButton *makeButton(const MainMenu::Button &button, const QString &arrayName, QWidget *parent)
{
    auto *widget = new QPushButton(QString::fromUtf8(button.caption), parent);
    widget->setObjectName(arrayName);
    // The buttons of one group share an object name; the "index" property tells them apart.
    widget->setProperty("index", button.index);
    widget->setFont(timesFont(buttonFontSize));
    widget->setCursor(Qt::PointingHandCursor);
    widget->resize(Twips::toPixels(buttonWidth, buttonHeight));
    return widget;
}

} // namespace

// Rebuilt from the catalogue on every call; entries whose slot index is negative get no button,
// and the result is sorted by index.
std::vector<MainMenu::Button> MainMenu::activityButtons()
{
    // Each activity's row names its button and the button's place.
    std::vector<Button> buttons;
    for (const ActivityInfo &info : activityCatalogue()) {
        if (info.menuSlot.index >= 0)
            buttons.push_back({info.menuSlot.index, info.buttonCaption, info.code, info.menuSlot.column,
                               info.menuSlot.row});
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const Button &a, const Button &b) { return a.index < b.index; });
    return buttons;
}

const std::vector<MainMenu::Button> &MainMenu::categoryButtons()
{
    // Both buttons sit in column 1, rows 6 and 7, and carry the function that opens their submenu;
    // the code field is unused here.
    static const std::vector<Button> buttons = {
        {4, "Statistics Worksheets", 0, 1, 6, &Navigation::showStatisticsMenu},
        {5, "Print Graph Paper", 0, 1, 7, &Navigation::showGraphPaperMenu},
    };
    return buttons;
}

namespace {

// The size of an array of buttons that holds every index.
std::size_t slotsFor(const std::vector<MainMenu::Button> &buttons)
{
    // Starting at -1 makes an empty list need no slots; indexes 0, 2 and 5 give 6 slots, with 1, 3
    // and 4 left null.
    int last = -1;
    for (const MainMenu::Button &button : buttons)
        last = std::max(last, button.index);
    return std::size_t(last + 1);
}

} // namespace

MainMenu::MainMenu(QWidget *parent)
    : PictureWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_toolBar(new QToolBar(this)), m_activityButtons(slotsFor(activityButtons()), nullptr),
      m_categoryButtons(slotsFor(categoryButtons()), nullptr)
{
    setObjectName(QStringLiteral("Title"));
    setWindowTitle(Prompts::programCaption());
    setAttribute(Qt::WA_DeleteOnClose);
    setBackground(Qt::white);
    setPicture(QStringLiteral("zpytitle.jpg"));
    resize(Twips::screenSize());

    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setAutoFillBackground(true);
    const struct
    {
        QString caption;
        const char *tip;
        QStyle::StandardPixmap icon;
    } tools[] = {
        {openCaption, "Open a Saved Worksheet", QStyle::SP_DialogOpenButton},
        {optionsCaption, "Adjust Program Options", QStyle::SP_FileDialogDetailedView},
        {informationCaption, "About Pre-Algebra Zephyra", QStyle::SP_MessageBoxInformation},
        {quitCaption, "Exit Program", QStyle::SP_DialogCloseButton},
    };
    for (const auto &tool : tools) {
        QAction *action = m_toolBar->addAction(style()->standardIcon(tool.icon), tool.caption);
        action->setToolTip(QString::fromUtf8(tool.tip));
    }
    connect(m_toolBar, &QToolBar::actionTriggered, this, &MainMenu::toolBarClicked);

    for (const Button &button : activityButtons()) {
        QPushButton *widget = makeButton(button, QStringLiteral("Command1"), this);
        const ActivityCode code = button.code;
        connect(widget, &QPushButton::clicked, this, [this, code] { Navigation::startActivity(code, this); });
        // Two buttons with the same index share one slot: the later widget's pointer replaces the
        // earlier one's.
        m_activityButtons[button.index] = widget;
    }
    for (const Button &button : categoryButtons()) {
        QPushButton *widget = makeButton(button, QStringLiteral("Command2"), this);
        const int index = button.index;
        connect(widget, &QPushButton::clicked, this, [this, index] { categoryClicked(index); });
        m_categoryButtons[button.index] = widget;
    }

    // Tab goes down the left column and then down the right one, as the buttons are read, not
    // in the order of their indexes (a button added to a column later has a higher index).
    std::vector<std::pair<std::pair<int, int>, QPushButton *>> reading;
    for (const Button &button : activityButtons())
        reading.push_back({{button.column, button.row}, m_activityButtons[button.index]});
    for (const Button &button : categoryButtons())
        reading.push_back({{button.column, button.row}, m_categoryButtons[button.index]});
    // Pairs compare by column first, then row; the stable sort keeps list order when column and
    // row are equal.
    std::stable_sort(reading.begin(), reading.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < reading.size(); ++i)
        setTabOrder(reading[i - 1].second, reading[i].second);

    // Exported worksheets go here; a folder that exists already or cannot be made is no concern.
    ProgramPaths::worksheetsDir();
    layoutButtons();
}

QPushButton *MainMenu::activityButton(int index) const
{
    // Returns null both outside the range and for slots no button fills.
    return index >= 0 && index < int(m_activityButtons.size()) ? m_activityButtons[index] : nullptr;
}

QPushButton *MainMenu::categoryButton(int index) const
{
    return index >= 0 && index < int(m_categoryButtons.size()) ? m_categoryButtons[index] : nullptr;
}

QAction *MainMenu::toolBarAction(const QString &caption) const
{
    for (QAction *action : m_toolBar->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

void MainMenu::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void MainMenu::layoutButtons()
{
    const int toolBarHeight = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, 0, width(), toolBarHeight);
    // The picture is painted only below the toolbar, which spans the window's full width.
    setPictureArea(QRect(0, toolBarHeight, width(), height() - toolBarHeight));

    // The two columns are centred as a pair with a tenth of a button between them; the rows
    // start at 40% of the window's height, each 1.2 button heights below the one before.
    const double w = width();
    const double h = height();
    const std::vector<Button> activities = activityButtons();
    // The toolbar and picture are still laid out when there are no activity buttons; the category
    // buttons then stay unplaced.
    if (activities.empty())
        return;
    // Every button is made the same size by makeButton, so the first activity button gives the
    // width and height for all of them.
    const double b = m_activityButtons[activities.front().index]->width();
    const double rowStep = 1.2 * m_activityButtons[activities.front().index]->height();
    // With w = 1000 and b = 300, left = (1000 - 630) / 2 = 185 and the columns start at 185 and
    // 515, leaving a 30-pixel gap.
    const double left = (w - 2.1 * b) / 2;
    const double columnX[2] = {left, left + 1.1 * b};
    auto place = [&](QPushButton *widget, const Button &button) {
        // Rows count from 1: with h = 600 and buttons 40 high, row 1 is at 240 and row 3 at 240 +
        // 2 × 48 = 336.
        const double top = 0.4 * h + (button.row - 1) * rowStep;
        // columnX has two entries, so every button's column must be 0 or 1.
        widget->move(qRound(columnX[button.column]), qRound(top));
    };
    for (const Button &button : activities)
        place(m_activityButtons[button.index], button);
    for (const Button &button : categoryButtons())
        place(m_categoryButtons[button.index], button);
}

void MainMenu::toolBarClicked(QAction *action)
{
    // The toolbar's buttons are told apart by their captions.
    const QString caption = action->text();
    if (caption == openCaption) {
        Navigation::openSavedWorksheet(this);
    } else if (caption == optionsCaption) {
        // There are no options to adjust.
    } else if (caption == informationCaption) {
        showAbout();
    } else if (caption == quitCaption) {
        viewerServices().endProgram();
    }
}

void MainMenu::categoryClicked(int index)
{
    for (const Button &button : categoryButtons()) {
        // Every category button with a matching index opens its menu; the main menu is then left
        // even if none matched.
        if (button.index == index)
            button.openMenu();
    }
    leave();
}

void MainMenu::showAbout()
{
    AboutBox::showAbout(this)->activateWindow();
}

void MainMenu::leave()
{
    // The flag is set before close() so that closeEvent can tell this close from one made through
    // the frame.
    m_leaving = true;
    close();
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; WA_DeleteOnClose then deletes the window.
    event->accept();
    // Closed by the teacher through the window frame: that ends the program.
    if (event->spontaneous() && !m_leaving)
        viewerServices().endProgram();
}
