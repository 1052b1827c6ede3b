/*
 * Shows a small fixed-size dialog with the program's name on two lines, a version line and an OK
 * button. showAbout creates it on the heap, marks it to delete itself when closed, and centres it
 * on the parent's screen before showing it. Callers therefore get a pointer that becomes invalid
 * once the box closes. The box also closes itself whenever it stops being the active window.
 */
#include "aboutbox.h"

#include "prompts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Keeps only the first two dot-separated parts of ZEPHYRA_VERSION. mid(0, 2) also copes with fewer
// parts, e.g. "3" gives "Version 3".
QString versionText()
{
    // "2.1.0" is shown as "Version 2.1".
    const QStringList parts = QStringLiteral(ZEPHYRA_VERSION).split(QLatin1Char('.'));
    return QStringLiteral("Version %1").arg(parts.mid(0, 2).join(QLatin1Char('.')));
}

// The label is parented to the dialog, which deletes it.
QLabel *centredLabel(const QString &text, int pointSize, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About %1").arg(Prompts::programCaption()));
    // CustomizeWindowHint drops the default frame buttons, so only the title and the close button
    // remain, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(centredLabel(QStringLiteral("Pre-Algebra"), 20, true, this));
    layout->addWidget(centredLabel(QStringLiteral("Zephyra"), 26, true, this));
    layout->addSpacing(8);
    layout->addWidget(centredLabel(versionText(), 12, false, this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

AboutBox *AboutBox::showAbout(QWidget *parent)
{
    auto *box = new AboutBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Sizing first makes width() and height() final before they are used for centring.
    box->adjustSize();
    // Centres on the available geometry of the parent's screen. With no parent or no screen, the
    // window system chooses the position.
    if (const QScreen *screen = parent ? parent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    box->show();
    return box;
}

bool AboutBox::event(QEvent *event)
{
    // Clicking elsewhere closes the box. With WA_DeleteOnClose from showAbout, close() only
    // schedules deletion, so the object still exists when QDialog::event runs next.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close();
    return QDialog::event(event);
}
