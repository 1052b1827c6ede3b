#pragma once

#include "windowkit.h"

class QCheckBox;
class QPushButton;

// A menu between the main menu and the wizard: full screen, the wizard picture stretched
// behind it, Escape back to the main menu.
class CategoryMenu : public PictureWindow
{
    Q_OBJECT

public:
    explicit CategoryMenu(const QString &name, QWidget *parent = nullptr);

    // Back to a fresh main menu ("Cancel", Escape).
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QPushButton *addButton(const QString &caption, const QString &name, const QFont &font);
};

// The statistics menu (WorksheetChooseSTAT): which statistics the worksheet asks for.
class StatisticsMenu : public CategoryMenu
{
    Q_OBJECT

public:
    explicit StatisticsMenu(QWidget *parent = nullptr);

    QCheckBox *mean() const { return m_boxes[0]; }
    QCheckBox *median() const { return m_boxes[1]; }
    QCheckBox *mode() const { return m_boxes[2]; }
    QCheckBox *range() const { return m_boxes[3]; }

private:
    void createWorksheet();

    QCheckBox *m_boxes[4];
};

// The graph-paper menu (WorksheetChooseMAN): the four kinds of printed graph paper.
class GraphPaperMenu : public CategoryMenu
{
    Q_OBJECT

public:
    explicit GraphPaperMenu(QWidget *parent = nullptr);
};
