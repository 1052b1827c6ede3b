#include "printedpage.h"

#include <QLocale>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>

namespace PrintedPage {

QPageSize localePaper()
{
    const QLocale::MeasurementSystem system = QLocale::system().measurementSystem();
    return QPageSize(system == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QPageSize filePaper()
{
    return QPageSize(QPageSize::Letter);
}

QPageLayout layout(const QPageSize &paper, QPageLayout::Orientation orientation)
{
    return QPageLayout(paper, orientation, QMarginsF(marginInches, marginInches, marginInches, marginInches),
                       QPageLayout::Inch);
}

double textWidthInches(const QPageLayout &paper)
{
    const double full = paper.fullRect(QPageLayout::Inch).width();
    const double printable = paper.paintRect(QPageLayout::Inch).width();
    return std::min(printable, full - 2 * marginInches);
}

void fitToPage(QTextDocument &document, const QPageLayout &paper, double dpi)
{
    const QRectF paint = paper.paintRect(QPageLayout::Inch);
    const QRectF full = paper.fullRect(QPageLayout::Inch);
    const double horizontal = std::max(0.0, (paint.width() - (full.width() - 2 * marginInches)) / 2);
    const double vertical = std::max(0.0, (paint.height() - (full.height() - 2 * marginInches)) / 2);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontal * dpi);
    frame.setRightMargin(horizontal * dpi);
    frame.setTopMargin(vertical * dpi);
    frame.setBottomMargin(vertical * dpi);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(paint.width() * dpi, paint.height() * dpi));
}

} // namespace PrintedPage
