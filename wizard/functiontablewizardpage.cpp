/*
 * Shows a live preview of a function table for the row count chosen on a horizontal bar, and a
 * checkbox for whether the table gives X values. The constructor draws the preview inside a white
 * frame from labels and thin black frames: X and Y headings, a header rule, one column rule, and
 * seven row lines, each with a blue X label. The bar's valueChanged runs rowsChanged, which hides
 * unused row lines, fills the X labels, shortens the column rule and then calls showXLabels. The
 * checkbox's toggled signal runs showXLabels alone, which sets which labels show and rewrites the
 * frame's screen-reader description. goForward passes the bar value and the checkbox state to
 * WizardChecks::functionTableForward.
 */
#include "functiontablewizardpage.h"

#include "activitysettings.h"
#include "functiontablerules.h"
#include "wizardchecks.h"
#include "wizarddefaults.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Positions inside Frame1, in twips.
constexpr double frameLeft = 1080;
constexpr double frameTop = 225;
constexpr double frameWidth = 6660;
constexpr double frameHeight = 4785;
constexpr double columnRuleX = 3285;
constexpr double columnRuleTop = 585;
// Row lines and X labels are built this many times, and rowsChanged indexes m_rowLines[rows - 1],
// so every value the bar can take must lie between 1 and this count.
constexpr int previewRows = 7;

constexpr double rowLineY(int row)
{
    // Gives the top of row line `row` in twips: row 0 at 1350, then 360 twips apart, so row 3 is
    // at 1350 + 1080 = 2430.
    return 1350 + 360.0 * row;
}

// A solid black line, `thickness` pixels across, from (left, top) in twips.
QFrame *rule(QWidget *parent, double left, double top, double width, double height, int thickness)
{
    auto *line = new QFrame(parent);
    line->setAutoFillBackground(true);
    QPalette black = line->palette();
    black.setColor(QPalette::Window, Qt::black);
    line->setPalette(black);
    // The rectangle spans the whole twip extent first; only the thin side is then replaced by
    // `thickness` pixels, so a 30-twip-wide vertical rule becomes exactly 2 pixels wide.
    QRect area = Twips::toPixels(left, top, width, height);
    // Width at least height counts as horizontal; a square area keeps its width and gets a
    // `thickness`-pixel height.
    if (width >= height)
        area.setHeight(thickness);
    else
        area.setWidth(thickness);
    line->setGeometry(area);
    return line;
}

QLabel *previewLabel(const QString &text, const QFont &font, QWidget *parent, double left, double top,
                     double width, double height)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(Twips::toPixels(left, top, width, height));
    return label;
}

} // namespace

GetFunctionTablePage::GetFunctionTablePage(QWidget *parent)
    : WizardPageWidget(WizardPage::GetFunctionTable, 8820, 6165, parent)
{
    auto *frame = new QFrame(this);
    m_preview = frame;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(white);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(frame, frameLeft, frameTop, frameWidth, frameHeight);

    auto *caption = previewLabel(QStringLiteral("Select the desired size of your function table"),
                                 timesFont(12, true, false, true), frame, 100, 100, frameWidth - 200, 400);
    caption->setObjectName(QStringLiteral("Caption"));

    // The preview table.
    previewLabel(QStringLiteral("X"), timesFont(20.25), frame, 2340, 630, 465, 375);
    previewLabel(QStringLiteral("Y"), timesFont(20.25), frame, 3780, 630, 465, 375);
    rule(frame, 1845, 1035, 4815 - 1845, 30, 2);
    // At first the rule reaches from columnRuleTop down to the row line of the default row count;
    // rowsChanged recomputes its height for each value.
    m_columnRule = rule(frame, columnRuleX, columnRuleTop, 30,
                        rowLineY(WizardDefaults::tableRows - 1) - columnRuleTop, 2);
    m_columnRule->setObjectName(QStringLiteral("ColumnRule"));
    QPalette blue = white;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    for (int i = 0; i < previewRows; ++i) {
        QFrame *line = rule(frame, 1800, rowLineY(i), 4905 - 1800, 15, 1);
        line->setObjectName(QStringLiteral("HLIne"));
        line->setProperty("index", i);
        m_rowLines << line;
        // Label i spans 1080 + 360i to 1365 + 360i twips, so it sits just above row line i and
        // ends level with that line's bottom.
        QLabel *value = previewLabel(QString(), timesFont(14.25), frame, 2385, 1080 + 360.0 * i, 465, 285);
        value->setObjectName(QStringLiteral("XNum"));
        value->setProperty("index", i);
        value->setPalette(blue);
        m_xLabels << value;
    }

    m_rows = new QScrollBar(Qt::Horizontal, frame);
    m_rows->setObjectName(QStringLiteral("RowsBar"));
    m_rows->setRange(WizardDefaults::fewestTableRows, WizardDefaults::mostTableRows);
    m_rows->setSingleStep(1);
    m_rows->setPageStep(1);
    // Right makes the table longer, as "More" at the right end says.
    m_rows->setInvertedControls(false);
    m_rows->setGeometry(Twips::toPixels(630, 3645, 5520, 345));
    m_rows->setFocusPolicy(Qt::StrongFocus);
    previewLabel(QStringLiteral("Less"), timesFont(9.75), frame, 630, 4000, 600, 255)
        ->setObjectName(QStringLiteral("Less"));
    previewLabel(QStringLiteral("More"), timesFont(9.75), frame, 630 + 5520 - 600, 4000, 600, 255)
        ->setObjectName(QStringLiteral("More"));
    // The table is drawn from lines and labels a screen reader cannot make sense of: the frame
    // speaks for it (its description follows the bar and the box), and the bar is named by
    // the caption it sits under.
    frame->setAccessibleName(QStringLiteral("Function table"));
    caption->setBuddy(m_rows);
    m_rows->setAccessibleDescription(QStringLiteral("Less or more rows in the function table"));

    m_xValues = new QCheckBox(QStringLiteral("Provide X Values"), frame);
    m_xValues->setObjectName(QStringLiteral("Check1"));
    m_xValues->setFont(timesFont(9.75));
    m_xValues->setCursor(Qt::PointingHandCursor);
    styleCheckBox(m_xValues, QColor(255, 255, 192), Qt::black);
    m_xValues->setGeometry(Twips::toPixels(1530, 4320, 3975, 330));
    m_xValues->setChecked(WizardDefaults::provideXValues);

    addBottomButtons(QStringLiteral("<Previous"), QStringLiteral("Next>"), timesFont(18), 3045, 735);
    nextButton()->setObjectName(QStringLiteral("Command1"));
    previousButton()->setObjectName(QStringLiteral("Command2"));
    place(nextButton(), 5070, 5145, 3045, 735);
    place(previousButton(), 705, 5145, 3045, 735);

    // The value is set before the signal is connected, and rowsChanged is then called directly, so
    // the preview is filled even if the default equals the bar's minimum and no change signal
    // would fire.
    m_rows->setValue(WizardDefaults::tableRows);
    connect(m_rows, &QScrollBar::valueChanged, this, &GetFunctionTablePage::rowsChanged);
    connect(m_xValues, &QCheckBox::toggled, this, &GetFunctionTablePage::showXLabels);
    rowsChanged(m_rows->value());
    // Focus given to the page lands on the bar, so the arrow keys change the row count at once.
    setFocusProxy(m_rows);
}

void GetFunctionTablePage::rowsChanged(int rows)
{
    const QList<int> values = FunctionTables::xValues(rows);
    for (int i = 0; i < previewRows; ++i) {
        m_rowLines[i]->setVisible(i < rows);
        // xValues may return fewer values than rows; labels past its end are given empty text.
        m_xLabels[i]->setText(i < values.size() ? QString::number(values[i]) : QString());
    }
    // The column rule ends at the last row line in use.
    const QRect line = m_rowLines[rows - 1]->geometry();
    // The rule keeps its top and width; its height is set so its last pixel row is the bottom
    // pixel of the last visible row line.
    m_columnRule->resize(m_columnRule->width(), line.bottom() + 1 - m_columnRule->y());
    // Which labels are visible depends on the row count as well as on the checkbox, so both
    // signals end here.
    showXLabels();
}

void GetFunctionTablePage::showXLabels()
{
    const bool shown = m_xValues->isChecked();
    for (int i = 0; i < previewRows; ++i)
        m_xLabels[i]->setVisible(shown && i < m_rows->value());
    const int rows = m_rows->value();
    // With 3 rows checked, if xValues(3) gave 1, 2 and 3, the description reads "3 rows, X values
    // 1, 2, 3"; with the box unchecked, "3 rows, X values left blank".
    QString description = rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
    if (shown) {
        QStringList values;
        for (int value : FunctionTables::xValues(rows))
            values << QString::number(value);
        description += QStringLiteral(", X values %1").arg(values.join(QStringLiteral(", ")));
    } else {
        description += QStringLiteral(", X values left blank");
    }
    m_preview->setAccessibleDescription(description);
}

bool GetFunctionTablePage::goForward()
{
    // The page never refuses to move on; the values are only handed over.
    WizardChecks::functionTableForward(ActivitySettings::instance(), m_rows->value(), m_xValues->isChecked());
    return true;
}
