#include "graphsizepage.h"

#include "activitysettings.h"
#include "qtprompts.h"
#include "wizardchecks.h"
#include "wizarddefaults.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

namespace {

// Positions inside Frame1, in twips.
constexpr double frameLeft = 600;
constexpr double frameTop = 250;
constexpr double frameWidth = 7965;
constexpr double frameHeight = 3350;
constexpr double squareLeft = 3600;
constexpr double squareTop = 800;

} // namespace

GetGraphSizePage::GetGraphSizePage(QWidget *parent)
    : WizardPageWidget(WizardPage::GetGraphSize, 9165, 5745, parent)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(frame, frameLeft, frameTop, frameWidth, frameHeight);

    auto *caption = new QLabel(QStringLiteral("Select the desired size of your graphing squares"), frame);
    caption->setObjectName(QStringLiteral("Caption"));
    caption->setFont(timesFont(12, true, false, true));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(Twips::toPixels(100, 100, frameWidth - 200, 400));

    // The square grows from its top-left corner, as the graphs' squares would.
    m_square = new QFrame(frame);
    m_square->setObjectName(QStringLiteral("Shape1"));
    m_square->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_square->setLineWidth(2);
    m_square->move(Twips::toPixels(squareLeft), Twips::toPixels(squareTop));

    m_size = new QScrollBar(Qt::Horizontal, frame);
    m_size->setObjectName(QStringLiteral("HScroll1"));
    m_size->setRange(WizardDefaults::smallestGraphSquare, WizardDefaults::largestGraphSquare);
    m_size->setSingleStep(1);
    m_size->setPageStep(10);
    // A scroll bar's keys run backwards by default (Up scrolls towards the start); on a slider
    // for a size, the Right arrow must make the square larger.
    m_size->setInvertedControls(false);
    m_size->setGeometry(Twips::toPixels(600, 2300, frameWidth - 1200, 345));
    m_size->setFocusPolicy(Qt::StrongFocus);
    connect(m_size, &QScrollBar::valueChanged, this, &GetGraphSizePage::sizeChanged);
    caption->setBuddy(m_size);
    m_size->setAccessibleDescription(QStringLiteral("Left makes the graphing squares smaller, right larger"));

    m_numbers = new QCheckBox(QStringLiteral("Print Numbers on Graph"), this);
    m_numbers->setObjectName(QStringLiteral("Check1"));
    m_numbers->setFont(timesFont(20.25));
    m_numbers->setCursor(Qt::PointingHandCursor);
    styleCheckBox(m_numbers, QColor(255, 255, 128), Qt::black);
    place(m_numbers, 1800, 3800, 5565, 550);
    m_numbers->setChecked(WizardDefaults::showNumberLabels);
    // Printed graph paper has no numbers to print: only worksheets the program makes do.
    m_numbers->setVisible(ActivityType::isGenerated(ActivitySettings::instance().activityType));

    addBottomButtons(QStringLiteral("<Previous"), QStringLiteral("Next>"), timesFont(18));
    m_size->setValue(WizardDefaults::graphSquareSize);
    sizeChanged(m_size->value());
    setFocusProxy(m_size);
}

void GetGraphSizePage::sizeChanged(int value)
{
    const int side = Twips::toPixels(5.0 * value);
    m_square->setFixedSize(side, side);
    // A painted square says nothing to a screen reader: its name carries the size it shows.
    m_square->setAccessibleName(QStringLiteral("Graphing square, size %1").arg(value));
    m_square->setAccessibleDescription(
        QStringLiteral("A square of %1 twips, as the graphs' squares will be").arg(5 * value));
}

bool GetGraphSizePage::goForward()
{
    ActivitySettings &settings = ActivitySettings::instance();
    // Printed material asks how many sheets; a refused answer keeps the page open.
    if (ActivityType::isPrintedMaterial(settings.activityType) &&
        !WizardChecks::copiesForward(settings, appPrompts()))
        return false;
    WizardChecks::graphSizeForward(ActivitySettings::instance(), m_size->value(), m_numbers->isChecked());
    return true;
}

bool GetGraphSizePage::eventFilter(QObject *watched, QEvent *event)
{
    // Escape leaves the wizard only from the slider; elsewhere on this page it does nothing.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        watched != m_size) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return WizardPageWidget::eventFilter(watched, event);
}
