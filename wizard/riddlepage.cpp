#include "riddlepage.h"

#include "activitysettings.h"
#include "programpaths.h"
#include "qtprompts.h"
#include "riddlefile.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QPlainTextEdit *makeBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(timesFont(14.25));
    box->setTabChangesFocus(true);
    return box;
}

// The picture on the browse buttons: a large arrow pointing left or right, drawn on a 64 x 48
// grid. The icon holds it drawn afresh for each pixel ratio a screen commonly has, so that on a
// high-density screen it is not a small picture blown up (an icon never enlarges its pixmaps).
QIcon arrowPicture(bool pointsRight)
{
    const QSize grid(64, 48);
    QPolygonF arrow({QPointF(6, 14), QPointF(34, 14), QPointF(34, 4), QPointF(58, 24), QPointF(34, 44),
                     QPointF(34, 34), QPointF(6, 34)});
    if (!pointsRight)
        arrow = QTransform(-1, 0, 0, 1, grid.width(), 0).map(arrow);
    QIcon icon;
    for (const int ratio : {1, 2, 3}) {
        QPixmap picture(grid * ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.setPen(QPen(QColor(30, 60, 140), 2));
        painter.setBrush(QColor(70, 120, 220));
        painter.drawPolygon(arrow);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

QToolButton *makeArrow(const QString &name, bool pointsRight, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(arrowPicture(pointsRight));
    button->setIconSize(QSize(48, 36));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

} // namespace

RiddlePage::RiddlePage(QWidget *parent) : WizardPageWidget(WizardPage::RiddleOption1, 9000, 6600, parent)
{
    setWindowTitle(QStringLiteral("Coded Riddles Worksheet"));

    addLabel(QStringLiteral("Choose a riddle for this activity or type your own..."),
             timesFont(18, true, false, true), 300, 250, 8400, 700)
        ->setObjectName(QStringLiteral("Label1"));
    QLabel *question = addLabel(QStringLiteral("Q"), timesFont(24), 300, 1300, 600, 1200);
    question->setObjectName(QStringLiteral("Label2"));
    QLabel *answer = addLabel(QStringLiteral("A"), timesFont(24), 300, 2900, 600, 1200);
    answer->setObjectName(QStringLiteral("Label3"));

    m_riddleBox = makeBox(QStringLiteral("RiddleBox"), this);
    place(m_riddleBox, 1000, 1150, 6900, 1400);
    m_punchBox = makeBox(QStringLiteral("Punchbox"), this);
    place(m_punchBox, 1000, 2800, 6900, 1400);
    // "Q" and "A" alone say little to a listener: the descriptions say which box is which.
    question->setBuddy(m_riddleBox);
    answer->setBuddy(m_punchBox);
    m_riddleBox->setAccessibleDescription(QStringLiteral("The riddle"));
    m_punchBox->setAccessibleDescription(QStringLiteral("The riddle's punchline"));

    m_previousRiddle = makeArrow(QStringLiteral("Image2"), false, QStringLiteral("Previous riddle"), this);
    m_nextRiddle = makeArrow(QStringLiteral("Image1"), true, QStringLiteral("Next riddle"), this);
    place(m_previousRiddle, 3450, 4280, 960, 660);
    place(m_nextRiddle, 4590, 4280, 960, 660);
    connect(m_previousRiddle, &QToolButton::clicked, this, &RiddlePage::showPreviousRiddle);
    connect(m_nextRiddle, &QToolButton::clicked, this, &RiddlePage::showNextRiddle);

    addBottomButtons(QStringLiteral("<Go Back"), QStringLiteral("Continue>"), timesFont(18));
    previousButton()->setObjectName(QStringLiteral("Command1"));
    nextButton()->setObjectName(QStringLiteral("Command2"));

    // Without a readable riddle file the lists stay empty and the teacher types a riddle.
    const RiddleCollection file = RiddleFile::read(ProgramPaths::riddleFile());
    for (const Riddle &riddle : file.riddles) {
        m_riddleList << riddle.riddle;
        m_punchList << riddle.punchline;
    }
    // What the reader had to say about the file (why it could not be read, riddles it left
    // out) is shown, so that empty boxes or a missing riddle have a reason.
    QStringList note;
    if (!file.readable() || file.riddles.isEmpty()) {
        note << QStringLiteral(
            "No riddles could be read from the riddle file: type a riddle and its punchline "
            "of your own.");
    }
    if (!file.readable())
        note << file.error;
    note << file.warnings;
    m_fileNote = addLabel(note.join(QLatin1Char('\n')), timesFont(11, true, true), 1000, 4950, 6900, 700);
    m_fileNote->setObjectName(QStringLiteral("FileNote"));
    m_fileNote->setTextFormat(Qt::PlainText);
    m_fileNote->setToolTip(m_fileNote->text());
    m_fileNote->setVisible(!note.isEmpty());
    showRiddle(0);
    setFocusProxy(m_riddleBox);
}

void RiddlePage::showRiddle(int index)
{
    m_index = index;
    const bool any = index >= 0 && index < m_riddleList.size();
    m_riddleBox->setPlainText(any ? m_riddleList.at(index) : QString());
    m_punchBox->setPlainText(any ? m_punchList.at(index) : QString());
}

void RiddlePage::showNextRiddle()
{
    if (m_index + 1 >= m_riddleList.size()) {
        appPrompts().beep();
        showRiddle(qMax(0, int(m_riddleList.size()) - 1));
        return;
    }
    showRiddle(m_index + 1);
}

void RiddlePage::showPreviousRiddle()
{
    if (m_index - 1 < 0) {
        appPrompts().beep();
        showRiddle(0);
        return;
    }
    showRiddle(m_index - 1);
}

bool RiddlePage::goForward()
{
    ActivitySettings &settings = ActivitySettings::instance();
    settings.riddleText = m_riddleBox->toPlainText();
    settings.punchlineText = m_punchBox->toPlainText();
    // With either box empty the page just stays; there is nothing to say.
    return !settings.riddleText.isEmpty() && !settings.punchlineText.isEmpty();
}
