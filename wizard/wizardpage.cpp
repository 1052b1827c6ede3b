/*
 * Supplies the base of every wizard page and the factory that builds pages from a WizardPage
 * value. A page fixes its size in twips and paints its background picture. It also watches the
 * whole application's key presses for an Escape aimed at itself or its controls, and then emits
 * escapePressed. Previous emits backwardRequested directly, while Next goes through the subclass's
 * goForward and emits forwardAccepted only when that returns true. NumberBox is the digits-only
 * text box those pages use, and it emits left when the teacher moves out of it.
 */
#include "wizardpage.h"

#include "graphsizepage.h"
#include "picturepage.h"
#include "riddlepage.h"
#include "sharedpages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <map>

WizardPageWidget::WizardPageWidget(WizardPage page, double width, double height, QWidget *parent)
    : PictureWindow(parent), m_page(page)
{
    setObjectName(WizardFlow::pageName(page));
    setBackground(QColor(192, 192, 255));
    setPicture(QStringLiteral("zpyBacky.jpg"));
    setFixedSize(Twips::toPixels(width, height));
    // The page sees Escape before any of its controls does.
    qApp->installEventFilter(this);
}

WizardPageWidget::~WizardPageWidget()
{
    // Once this is set, eventFilter lets every key through, so no Escape reaches a page that is
    // partly destroyed.
    m_leaving = true;
    // The filter sits on the application itself; left installed, it would be called on a deleted
    // object.
    qApp->removeEventFilter(this);
}

void WizardPageWidget::addBottomButtons(const QString &previousCaption, const QString &nextCaption,
                                        const QFont &font, double width, double height)
{
    // Reads back the fixed size the constructor set, so the buttons sit on the bottom margin. A
    // 5820-twip page with 630-twip buttons puts their top at 5820 - 630 - 300 = 4890.
    const double pageWidth = Twips::fromPixels(this->width());
    const double pageHeight = Twips::fromPixels(this->height());
    const double margin = 300;
    const double top = pageHeight - height - margin;

    m_previous = new QPushButton(previousCaption, this);
    m_previous->setObjectName(QStringLiteral("Previous"));
    place(m_previous, margin, top, width, height);
    m_next = new QPushButton(nextCaption, this);
    m_next->setObjectName(QStringLiteral("Next"));
    place(m_next, pageWidth - width - margin, top, width, height);
    for (QPushButton *button : {m_previous, m_next}) {
        button->setFont(font);
        button->setCursor(Qt::PointingHandCursor);
        // Enter is handled by the page's keyPressEvent rather than by a button's default
        // behaviour.
        button->setAutoDefault(false);
    }
    connect(m_previous, &QPushButton::clicked, this, &WizardPageWidget::backwardRequested);
    connect(m_next, &QPushButton::clicked, this, &WizardPageWidget::nextClicked);
}

void WizardPageWidget::nextClicked()
{
    // goForward runs the subclass's checks and prompts; when it returns false, the page stays open
    // and nothing is emitted.
    if (goForward())
        Q_EMIT forwardAccepted();
}

QLabel *WizardPageWidget::addLabel(const QString &text, const QFont &font, double left, double top,
                                   double width, double height, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setFont(font);
    // Text is always centred vertically; only the horizontal alignment comes from the caller.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(true);
    place(label, left, top, width, height);
    return label;
}

void WizardPageWidget::place(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::toPixels(left, top, width, height));
}

bool WizardPageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !m_leaving &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Escape is claimed only when it is aimed at this page or one of its descendants, so
        // message boxes and other windows still get theirs. Returning true keeps the key from the
        // control.
        if (widget && (widget == this || isAncestorOf(widget))) {
            Q_EMIT escapePressed();
            return true;
        }
    }
    return PictureWindow::eventFilter(watched, event);
}

void WizardPageWidget::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button that has the focus, or else the forward button, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        // A focused push button takes precedence, so Enter on a focused Previous goes back. If the
        // chosen button is disabled, Enter does nothing, and the key is consumed either way.
        QPushButton *button = focused ? focused : m_next;
        if (button && button->isEnabled())
            button->click();
        return;
    }
    PictureWindow::keyPressEvent(event);
}

NumberBox::NumberBox(int characterLimit, QWidget *parent) : QLineEdit(parent), m_limit(characterLimit)
{
    setAlignment(Qt::AlignCenter);
    // Text can only come in through the keyboard filter.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // With Ctrl, Meta or Alt held, every key skips the checks below and is discarded at the end,
    // including shortcuts such as paste.
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (!control) {
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Keys that type nothing: moving the caret, selecting with Shift, deleting.
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
            // Shift is not in the mask above, so Shift with an arrow, Home or End still selects
            // text.
            QLineEdit::keyPressEvent(event);
            return;
        default:
            break;
        }
        const QString text = event->text();
        const bool numberCharacter =
            text.size() == 1 &&
            ((text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) || text[0] == QLatin1Char('.'));
        if (numberCharacter) {
            // The limit counts the text that remains after typing replaces the selection. With a
            // limit of 3 and the text "123", a digit is refused unless some of the text is
            // selected.
            if (this->text().size() - selectedText().size() < m_limit)
                QLineEdit::keyPressEvent(event);
            return;
        }
        if (text.isEmpty()) {
            // Tab, Shift, function keys and the like: not characters, so not ours to filter.
            event->ignore();
            return;
        }
    }
    // Every other character is discarded.
    event->accept();
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    // The base handling runs first, so the line edit's own focus-out work is done before anything
    // connected to left runs.
    QLineEdit::focusOutEvent(event);
    // Focus that moves to a message box or another program is not the teacher leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT left();
}

namespace WizardPages {

namespace {
std::map<WizardPage, WizardPageFactory> &factories()
{
    // The table is built on first use, so registerPage and create work whenever they are first
    // called.
    static std::map<WizardPage, WizardPageFactory> table = {
        {WizardPage::ChooseMinMax, [](QWidget *parent) { return new ChooseMinMaxPage(parent); }},
        {WizardPage::ChoosePatLen, [](QWidget *parent) { return new ChoosePatLenPage(parent); }},
        {WizardPage::ChooseSkill, [](QWidget *parent) { return new ChooseSkillPage(parent); }},
        {WizardPage::ChooseHowMany, [](QWidget *parent) { return new ChooseHowManyPage(parent); }},
        {WizardPage::ChooseHeading, [](QWidget *parent) { return new ChooseHeadingPage(parent); }},
        {WizardPage::GetBlanks, [](QWidget *parent) { return new GetBlanksPage(parent); }},
        {WizardPage::RiddleOption1, [](QWidget *parent) { return new RiddlePage(parent); }},
        {WizardPage::GetGraphSize, [](QWidget *parent) { return new GetGraphSizePage(parent); }},
        {WizardPage::ChoosePicGraph, [](QWidget *parent) { return new ChoosePicGraphPage(parent); }},
    };
    return table;
}
} // namespace

void registerPage(WizardPage page, WizardPageFactory factory)
{
    // A second registration for the same page replaces the first, including the built-in ones.
    factories()[page] = std::move(factory);
}

bool isBuilt(WizardPage page)
{
    return factories().count(page) > 0;
}

WizardPageWidget *create(WizardPage page, QWidget *parent)
{
    const auto it = factories().find(page);
    // An unregistered page gives nullptr. WizardBackdrop::openPage then reports the activity as
    // not available and returns to the main menu.
    return it == factories().end() ? nullptr : it->second(parent);
}

} // namespace WizardPages
