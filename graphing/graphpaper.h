#pragma once

#include "activitytype.h"
#include "printedpage.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// Blank graph paper and sheets of quadrant graphs (codes 1 to 4), drawn straight onto a
// printer page in its device units (dots). Each sheet is first laid out as lines and texts, so
// the positions can be checked without a printer, then painted with QPainter on any device.
namespace GraphPaper {

// The printable area of the device, in dots, and its dots per inch (the header blanks sit in
// character cells of 1/12 by 1/6 inch).
struct PageMetrics
{
    int width = 0;
    int height = 0;
    int dpi = 600;

    static PageMetrics of(const QPaintDevice &device);
};

struct Blanks
{
    bool name = false;
    bool date = false;
    bool classBlank = false;
    bool period = false;
};

struct Line
{
    QLineF line;
    int penWidth = 1;
};

struct Text
{
    QPointF topLeft; // dots
    QString text;
};

struct Sheet
{
    QList<Text> texts;
    QList<Line> lines;
};

// The header-blank texts.
inline const char *const nameBlank = "Name__________________________________________";
inline const char *const dateBlank = "Date_______________________";
inline const char *const classBlank = "Class________________________________";
inline const char *const periodBlank = "Period________";

// Code 1: a square grid of side `square` dots over the whole page.
Sheet fullPageSheet(const PageMetrics &page, int square);
// Code 2: the same grid; the first lines at or past the page's centre are 20 dots wide.
Sheet quadrantSheet(const PageMetrics &page, int square);
// The chosen header blanks, at the top of codes 3 and 4.
QList<Text> headerBlanks(const PageMetrics &page, const Blanks &blanks);
// Code 3: header blanks, then 2 x 2 quadrant graphs with 10-dot axes.
Sheet fourGraphSheet(const PageMetrics &page, int square, const Blanks &blanks);
// Code 4: header blanks, then 2 x 3 quadrant graphs with 10-dot axes.
Sheet sixGraphSheet(const PageMetrics &page, int square, const Blanks &blanks);
// The sheet of the code (1 to 4); an empty sheet for any other.
Sheet sheetFor(ActivityCode code, const PageMetrics &page, int square, const Blanks &blanks);

// Black lines with flat ends, so a line ends where its sheet says; texts in Courier New of one
// character cell's height (12 points).
void paintSheet(QPainter &painter, const Sheet &sheet, const PageMetrics &page);

// `copies` sheets on the device, one page each. False when the device cannot be painted on.
bool paintCopies(QPagedPaintDevice &device, ActivityCode code, int square, const Blanks &blanks, int copies);

// The sheets as a PDF file at `dpi` dots per inch on `paper` with quarter-inch margins, as a
// printer's printable area would have; no file for no copies. *error says why it failed.
bool writePdf(const QString &path, ActivityCode code, int square, const Blanks &blanks, int copies, int dpi,
              PrintedPage::Paper paper, QString *error);
// The same on the locale's paper (Letter or A4).
bool writePdf(const QString &path, ActivityCode code, int square, const Blanks &blanks, int copies, int dpi,
              QString *error);

} // namespace GraphPaper
