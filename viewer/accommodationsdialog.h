#pragma once

#include "accommodations.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// Chooses how a copy of the worksheet on show is made easier to read: large print, a font for
// readers with dyslexia, fewer problems a page. The copy is the same version; the window makes it
// when the dialog is accepted.
class AccommodationsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AccommodationsDialog(QWidget *parent = nullptr);

    // Shows the choices a copy was made with (none for the plain worksheet).
    void setAccommodations(const Accommodations &accommodations);
    Accommodations accommodations() const;

private:
    void updateEnabled();

    QCheckBox *m_largePrint;
    QComboBox *m_scale;
    QCheckBox *m_dyslexiaFont;
    QCheckBox *m_perPage;
    QSpinBox *m_problems;
};
