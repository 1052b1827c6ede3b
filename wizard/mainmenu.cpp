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

namespace {

constexpr double buttonWidth = 4995; // twips
constexpr double buttonHeight = 510; // twips
constexpr double buttonFontSize = 14.25;

const QString openCaption = QStringLiteral("Open Saved Worksheet");
const QString optionsCaption = QStringLiteral("Program Options");
const QString informationCaption = QStringLiteral("Program Information");
const QString quitCaption = QStringLiteral("Quit");

QPushButton *makeButton(const MainMenu::Button &button, const QString &arrayName, QWidget *parent)
{
    auto *widget = new QPushButton(QString::fromUtf8(button.caption), parent);
    widget->setObjectName(arrayName);
    widget->setProperty("index", button.index);
    widget->setFont(timesFont(buttonFontSize));
    widget->setCursor(Qt::PointingHandCursor);
    widget->resize(Twips::toPixels(buttonWidth, buttonHeight));
    return widget;
}

} // namespace

const std::vector<MainMenu::Button> &MainMenu::activityButtons()
{
    // Captions come from the activity catalogue, which names the button of each activity.
    const auto captionOf = [](ActivityCode code) { return findActivity(code)->buttonCaption; };
    static const std::vector<Button> buttons = {
        {0, captionOf(ActivityType::PracticeSheet), ActivityType::PracticeSheet, 0, 1},
        {11, captionOf(ActivityType::RiddleWorksheet), ActivityType::RiddleWorksheet, 0, 2},
        {1, captionOf(ActivityType::MultipleChoiceQuiz), ActivityType::MultipleChoiceQuiz, 0, 3},
        {2, captionOf(ActivityType::MatchingQuiz), ActivityType::MatchingQuiz, 0, 4},
        {3, captionOf(ActivityType::FillInQuiz), ActivityType::FillInQuiz, 0, 5},
        {4, captionOf(ActivityType::SimplifyingFunctions), ActivityType::SimplifyingFunctions, 0, 6},
        {5, captionOf(ActivityType::FunctionTables), ActivityType::FunctionTables, 0, 7},
        {6, captionOf(ActivityType::ReadingGraphedPoints), ActivityType::ReadingGraphedPoints, 1, 1},
        {7, captionOf(ActivityType::GraphingPoints), ActivityType::GraphingPoints, 1, 2},
        {8, captionOf(ActivityType::GraphingLinearFunctions), ActivityType::GraphingLinearFunctions, 1, 3},
        {9, captionOf(ActivityType::SlopeAndIntercepts), ActivityType::SlopeAndIntercepts, 1, 4},
        {10, captionOf(ActivityType::PictureGraphs), ActivityType::PictureGraphs, 1, 5},
    };
    return buttons;
}

const std::vector<MainMenu::Button> &MainMenu::categoryButtons()
{
    static const std::vector<Button> buttons = {
        {4, "Statistics Worksheets", 0, 1, 6},
        {5, "Print Graph Paper", 0, 1, 7},
    };
    return buttons;
}

MainMenu::MainMenu(QWidget *parent)
    : PictureWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_toolBar(new QToolBar(this)), m_activityButtons(12, nullptr), m_categoryButtons(6, nullptr)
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
        m_activityButtons[button.index] = widget;
    }
    for (const Button &button : categoryButtons()) {
        QPushButton *widget = makeButton(button, QStringLiteral("Command2"), this);
        const int index = button.index;
        connect(widget, &QPushButton::clicked, this, [this, index] { categoryClicked(index); });
        m_categoryButtons[button.index] = widget;
    }

    // Exported worksheets go here; a folder that exists already or cannot be made is no concern.
    ProgramPaths::worksheetsDir();
    layoutButtons();
}

QPushButton *MainMenu::activityButton(int index) const
{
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
    setPictureArea(QRect(0, toolBarHeight, width(), height() - toolBarHeight));

    // The two columns are centred as a pair with a tenth of a button between them; the rows
    // start at 40% of the window's height, each 1.2 button heights below the one before.
    const double w = width();
    const double h = height();
    const double b = m_activityButtons[0]->width();
    const double rowStep = 1.2 * m_activityButtons[0]->height();
    const double left = (w - 2.1 * b) / 2;
    const double columnX[2] = {left, left + 1.1 * b};
    auto place = [&](QPushButton *widget, const Button &button) {
        const double top = 0.4 * h + (button.row - 1) * rowStep;
        widget->move(qRound(columnX[button.column]), qRound(top));
    };
    for (const Button &button : activityButtons())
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
    if (index == 4)
        Navigation::showStatisticsMenu();
    else
        Navigation::showGraphPaperMenu();
    leave();
}

void MainMenu::showAbout()
{
    AboutBox::showAbout(this)->activateWindow();
}

void MainMenu::leave()
{
    m_leaving = true;
    close();
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closed by the teacher through the window frame: that ends the program.
    if (event->spontaneous() && !m_leaving)
        viewerServices().endProgram();
}
