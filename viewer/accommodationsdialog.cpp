/*
 * Builds the dialog that chooses how a copy of the worksheet is made easier to read, and converts
 * between its controls and an Accommodations value. setAccommodations spreads a value over two
 * check boxes, a scale list and a spin box, and accommodations() gathers them back. The scale list
 * and the spin box are enabled only while their own check box is ticked, and updateEnabled keeps
 * that true. The constructor ends by showing a default-constructed Accommodations.
 */
#include "accommodationsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The spin box shows this when the copy has no per-page limit, so ticking the box later offers 4
// rather than 1.
constexpr int defaultProblemsPerPage = 4;

// Uses the user's locale, so 1.5 reads "1,5 times the usual size" where the comma is the decimal
// mark.
QString scaleText(double scale)
{
    return QStringLiteral("%1 times the usual size").arg(QLocale().toString(scale));
}

} // namespace

AccommodationsDialog::AccommodationsDialog(QWidget *parent)
    : QDialog(parent), m_largePrint(new QCheckBox(QStringLiteral("&Large print:"), this)),
      m_scale(new QComboBox(this)),
      m_dyslexiaFont(new QCheckBox(QStringLiteral("A font for readers with &dyslexia"), this)),
      m_perPage(new QCheckBox(QStringLiteral("&Fewer problems per page:"), this)),
      m_problems(new QSpinBox(this))
{
    setObjectName(QStringLiteral("frmAccommodations"));
    setWindowTitle(QStringLiteral("Accommodations"));
    m_largePrint->setObjectName(QStringLiteral("chkLargePrint"));
    m_scale->setObjectName(QStringLiteral("cboLargePrint"));
    m_dyslexiaFont->setObjectName(QStringLiteral("chkDyslexiaFont"));
    m_perPage->setObjectName(QStringLiteral("chkPerPage"));
    m_problems->setObjectName(QStringLiteral("spnPerPage"));

    // Each entry keeps its scale as item data: setAccommodations finds entries with findData and
    // accommodations() reads currentData, so the text is only for display.
    for (const double scale : Accommodations::largePrintScales)
        m_scale->addItem(scaleText(scale), scale);
    // Zero is kept out of the range; an unticked check box stands for "no limit" instead.
    m_problems->setRange(1, Accommodations::mostProblemsPerPage);
    m_problems->setSuffix(QStringLiteral(" a page"));

    auto *intro =
        new QLabel(QStringLiteral("Make a copy of this worksheet for a student who needs it. It has the "
                                  "same problems, answers and version number; only the print changes."),
                   this);
    intro->setWordWrap(true);

    // Screen readers say each control by what it does.
    m_scale->setAccessibleName(QStringLiteral("Large print size"));
    m_scale->setAccessibleDescription(
        QStringLiteral("Text, graphs and tables at this many times their size"));
    m_dyslexiaFont->setAccessibleDescription(QStringLiteral(
        "OpenDyslexic where it is installed, otherwise a clear sans-serif with wider spacing"));
    m_problems->setAccessibleName(QStringLiteral("Problems per page"));
    m_problems->setAccessibleDescription(QStringLiteral("Each group of problems starts a new page"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Make Copy"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdMakeCopy"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *largePrintRow = new QHBoxLayout;
    largePrintRow->addWidget(m_largePrint);
    largePrintRow->addWidget(m_scale, 1);
    auto *perPageRow = new QHBoxLayout;
    perPageRow->addWidget(m_perPage);
    perPageRow->addWidget(m_problems, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(largePrintRow);
    layout->addWidget(m_dyslexiaFont);
    layout->addLayout(perPageRow);
    layout->addStretch();
    layout->addWidget(buttons);

    // Ticking either box enables or disables its control at once; the starting state comes from
    // the setAccommodations call below.
    connect(m_largePrint, &QCheckBox::toggled, this, &AccommodationsDialog::updateEnabled);
    connect(m_perPage, &QCheckBox::toggled, this, &AccommodationsDialog::updateEnabled);
    setAccommodations(Accommodations());
}

void AccommodationsDialog::setAccommodations(const Accommodations &accommodations)
{
    // A scale of exactly 1 is plain print. The list then still moves to defaultLargePrint, so
    // ticking the box later offers that size rather than whatever was shown before.
    const bool large = accommodations.printScale != 1;
    m_largePrint->setChecked(large);
    m_scale->setCurrentIndex(
        m_scale->findData(large ? accommodations.printScale : Accommodations::defaultLargePrint));
    m_dyslexiaFont->setChecked(accommodations.dyslexiaFont);
    // Zero or less means no limit: the box is unticked and the spin box keeps
    // defaultProblemsPerPage ready.
    m_perPage->setChecked(accommodations.problemsPerPage > 0);
    m_problems->setValue(accommodations.problemsPerPage > 0 ? accommodations.problemsPerPage
                                                            : defaultProblemsPerPage);
    // setChecked emits toggled only when the state changes, so the enabled states are set here as
    // well.
    updateEnabled();
}

// Only ticked choices overwrite the defaults, so an unticked box leaves its field at the default
// whatever its control still shows.
Accommodations AccommodationsDialog::accommodations() const
{
    Accommodations accommodations;
    if (m_largePrint->isChecked())
        accommodations.printScale = m_scale->currentData().toDouble();
    accommodations.dyslexiaFont = m_dyslexiaFont->isChecked();
    if (m_perPage->isChecked())
        accommodations.problemsPerPage = m_problems->value();
    return accommodations;
}

void AccommodationsDialog::updateEnabled()
{
    m_scale->setEnabled(m_largePrint->isChecked());
    m_problems->setEnabled(m_perPage->isChecked());
}
