#include "wizardpage.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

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
    m_leaving = true;
    qApp->removeEventFilter(this);
}

void WizardPageWidget::addBottomButtons(const QString &previousCaption, const QString &nextCaption,
                                        const QFont &font, double width, double height)
{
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
        button->setAutoDefault(false);
    }
    connect(m_previous, &QPushButton::clicked, this, &WizardPageWidget::backwardRequested);
    connect(m_next, &QPushButton::clicked, this, &WizardPageWidget::nextClicked);
}

void WizardPageWidget::nextClicked()
{
    if (goForward())
        Q_EMIT forwardAccepted();
}

QLabel *WizardPageWidget::addLabel(const QString &text, const QFont &font, double left, double top,
                                   double width, double height, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setFont(font);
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
    // Text comes in through the keyboard filter (typing and the paste shortcut) only.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

namespace {

bool isNumberCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

bool isEditingShortcut(QKeyEvent *event)
{
    static const QKeySequence::StandardKey shortcuts[] = {QKeySequence::SelectAll, QKeySequence::Copy,
                                                          QKeySequence::Cut,       QKeySequence::Undo,
                                                          QKeySequence::Redo,      QKeySequence::Deselect};
    for (QKeySequence::StandardKey shortcut : shortcuts) {
        if (event->matches(shortcut))
            return true;
    }
    return false;
}

} // namespace

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber();
        event->accept();
        return;
    }
    if (isEditingShortcut(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool character = !text.isEmpty() && text.at(0).isPrint();
    if (!character) {
        // Keys that type nothing (Backspace, Enter, moving the caret, selecting, deleting) do
        // what they do in any text box; the box passes on what it has no use for (Tab,
        // function keys).
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (!modified && text.size() == 1 && isNumberCharacter(text.at(0)) &&
        this->text().size() - selectedText().size() < m_limit)
        QLineEdit::keyPressEvent(event);
    // Every other character is discarded.
    event->accept();
}

void NumberBox::pasteNumber()
{
    QString number;
    for (const QChar c : QGuiApplication::clipboard()->text()) {
        if (isNumberCharacter(c))
            number += c;
    }
    const int room = std::max(0, m_limit - int(text().size() - selectedText().size()));
    number.truncate(room);
    if (!number.isEmpty() || hasSelectedText())
        insert(number);
}

void NumberBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::PopupFocusReason:
        // Back from a menu: the teacher carries on where they were.
        break;
    case Qt::ActiveWindowFocusReason:
        // The window coming to the front (also a page just opened under a window manager)
        // selects a proposal, not what the teacher was typing before switching away.
        if (!isModified())
            selectAll();
        break;
    default:
        selectAll();
        m_focusClick = event->reason() == Qt::MouseFocusReason;
        break;
    }
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    m_focusClick = false;
    QLineEdit::focusOutEvent(event);
    // Focus that moves to a message box or another program is not the teacher leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT left();
}

void NumberBox::mousePressEvent(QMouseEvent *event)
{
    if (m_focusClick && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void NumberBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_focusClick) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void NumberBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_focusClick) {
        m_focusClick = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
