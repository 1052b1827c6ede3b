/*
 * Builds full-screen menus that sit between the main menu and the wizard. CategoryMenu sets up the
 * window, its background picture and a vertical layout that opens with a stretch; each subclass
 * appends its controls and closes with another stretch, which centres the controls vertically.
 * addButton only creates and styles a button, so the caller must place it in a layout. Cancel and
 * Escape both show the main menu and close the window, which then deletes itself. The statistics
 * menu hands its four ticks to WizardChecks before starting the activity, while each graph-paper
 * button starts its own activity directly.
 */
#include "categorymenus.h"

#include "activitysettings.h"
#include "navigation.h"
#include "prompts.h"
#include "qtprompts.h"
#include "wizardchecks.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor lightYellow(255, 255, 192);
}

CategoryMenu::CategoryMenu(const QString &name, QWidget *parent) : PictureWindow(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(Prompts::programCaption());
    // Closing deletes the menu, so no pointer to it may be kept after cancel() or an activity
    // closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setBackground(QColor(192, 192, 255));
    setPicture(QStringLiteral("zpybacky.jpg"));
    resize(Twips::screenSize());

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    // This leading stretch pairs with the trailing stretch each subclass adds.
    layout->addStretch(1);
}

// The button gets this menu as its parent but is not put in any layout.
QPushButton *CategoryMenu::addButton(const QString &caption, const QString &name, const QFont &font)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void CategoryMenu::cancel()
{
    // The main menu is shown before this window closes and deletes itself.
    Navigation::showMainMenu();
    close();
}

void CategoryMenu::keyPressEvent(QKeyEvent *event)
{
    // Escape behaves like the Cancel button; every other key goes to PictureWindow.
    if (event->key() == Qt::Key_Escape)
        cancel();
    else
        PictureWindow::keyPressEvent(event);
}

StatisticsMenu::StatisticsMenu(QWidget *parent) : CategoryMenu(QStringLiteral("WorksheetChooseSTAT"), parent)
{
    // The static_cast relies on the CategoryMenu constructor having installed a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    auto *instruction = new QLabel(QStringLiteral("Choose which statistics skill(s) you want to practice, "
                                                  "then click the \"Create Worksheet\" button."),
                                   this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setFont(timesFont(15.75, true, false, true));
    instruction->setAlignment(Qt::AlignCenter);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    layout->addSpacing(20);

    // Each name serves as both caption and object name. The index order must stay Mean, Median,
    // Mode, Range, because mean(), median(), mode() and range() read m_boxes by index.
    const char *const names[] = {"Mean", "Median", "Mode", "Range"};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QString::fromLatin1(names[i]), this);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setFont(timesFont(14.25));
        styleCheckBox(box, lightYellow, Qt::black);
        box->setCursor(Qt::PointingHandCursor);
        // A shared minimum width makes the centred boxes line up.
        box->setMinimumWidth(Twips::toPixels(2400));
        layout->addWidget(box, 0, Qt::AlignHCenter);
        m_boxes[i] = box;
    }
    layout->addSpacing(24);

    QPushButton *create =
        addButton(QStringLiteral("Create Worksheet"), QStringLiteral("Create"), timesFont(20.25));
    QPushButton *cancelButton =
        addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), timesFont(20.25));
    // Both buttons get the same minimum width and are centred under the boxes.
    for (QPushButton *button : {create, cancelButton}) {
        button->setMinimumWidth(Twips::toPixels(4200));
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);

    connect(create, &QPushButton::clicked, this, &StatisticsMenu::createWorksheet);
    connect(cancelButton, &QPushButton::clicked, this, &CategoryMenu::cancel);
}

void StatisticsMenu::createWorksheet()
{
    ActivitySettings &settings = ActivitySettings::instance();
    // When the check rejects the ticks, the menu stays open.
    if (!WizardChecks::statisticsMenuForward(settings, appPrompts(), mean()->isChecked(),
                                             median()->isChecked(), mode()->isChecked(),
                                             range()->isChecked()))
        return;
    Navigation::startActivity(ActivityType::Statistics, this);
}

GraphPaperMenu::GraphPaperMenu(QWidget *parent) : CategoryMenu(QStringLiteral("WorksheetChooseMAN"), parent)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    auto *instruction = new QLabel(QStringLiteral("Choose the manipulative you would like to create:"), this);
    instruction->setObjectName(QStringLiteral("Label1"));
    instruction->setFont(timesFont(15.75, true, false, true));
    instruction->setAlignment(Qt::AlignCenter);
    layout->addWidget(instruction);
    layout->addSpacing(20);

    // The first button is centred and the others share its left edge, so all are as wide as
    // the widest and the column is centred.
    auto *column = new QVBoxLayout;
    column->setSpacing(12);
    const ActivityCode choices[] = {ActivityType::FullPageGraphPaper, ActivityType::QuadrantGraphPaper,
                                    ActivityType::FourGraphSheet, ActivityType::SixGraphSheet};
    int index = 0;
    for (const ActivityCode code : choices) {
        // The catalogue names each activity's button.
        QPushButton *button = addButton(QString::fromLatin1(findActivity(code)->buttonCaption),
                                        QStringLiteral("Command1"), timesFont(15.75));
        // Every button shares the object name "Command1", so the index and activity-code
        // properties are what tell them apart.
        button->setProperty("index", index++);
        button->setProperty("activityType", int(code));
        // The code is captured by value, so each button starts its own activity.
        connect(button, &QPushButton::clicked, this, [this, code] { Navigation::startActivity(code, this); });
        column->addWidget(button);
    }
    QPushButton *cancelButton =
        addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), timesFont(15.75));
    connect(cancelButton, &QPushButton::clicked, this, &CategoryMenu::cancel);
    // Aligned left, the Cancel button shares the choice buttons' left edge.
    column->addWidget(cancelButton, 0, Qt::AlignLeft);
    layout->addLayout(column);
    // The column as a whole is centred within the menu's layout.
    layout->setAlignment(column, Qt::AlignHCenter);
    layout->addStretch(1);
}
