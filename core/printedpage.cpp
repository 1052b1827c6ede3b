#include "printedpage.h"

#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextImageFormat>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace PrintedPage {

namespace {

// Ascent, descent and line gap of a font per em, as its files give them. The fonts a worksheet names are
// known here, so that a line's height never depends on what happens to be installed (the
// metric-compatible Liberation and Comic Neue fonts, which LibreOffice also uses, have exactly
// these).
struct Vertical
{
    double ascent;
    double descent;
    double lineGap; // word processors add it to every line
};

struct KnownFont
{
    const char *name;
    Vertical vertical;
    double space; // the width of a space, per em
};

const KnownFont knownFonts[] = {
    {"Times New Roman", {1825.0 / 2048, 443.0 / 2048, 87.0 / 2048}, 512.0 / 2048},
    {"Courier New", {1705.0 / 2048, 615.0 / 2048, 0}, 1229.0 / 2048},
    {"Comic Sans MS", {0.9, 0.25, 0}, 684.0 / 2048},
    {"Arial", {1854.0 / 2048, 434.0 / 2048, 67.0 / 2048}, 569.0 / 2048},
};

const KnownFont *knownFont(const QString &name)
{
    for (const KnownFont &font : knownFonts) {
        if (WorksheetDocument::sameFontName(name, QLatin1String(font.name)))
            return &font;
    }
    return nullptr;
}

// Measured at 2048 pixels an em, unhinted: the font's design units.
constexpr int designSize = 2048;

QFont designFont(const CharAttributes &attributes)
{
    QFont font(WorksheetDocument::canonicalFontName(attributes.fontName));
    font.setPixelSize(designSize);
    font.setBold(attributes.bold);
    font.setItalic(attributes.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Fonts can only be asked about where there is a GUI application.
bool fontsAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

Vertical verticalOf(const CharAttributes &attributes)
{
    if (const KnownFont *known = knownFont(attributes.fontName))
        return known->vertical;
    static QHash<QString, Vertical> measured;
    const QString key = attributes.fontName.toLower() + QLatin1Char(attributes.bold ? 'b' : '-') +
                        QLatin1Char(attributes.italic ? 'i' : '-');
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    if (!fontsAvailable())
        return {0.9, 0.25, 0};
    const QFontMetricsF metrics(designFont(attributes));
    const Vertical vertical{metrics.ascent() / designSize, metrics.descent() / designSize,
                            metrics.leading() / designSize};
    measured.insert(key, vertical);
    return vertical;
}

constexpr double twipsPerPoint = 20;
// Two points more for a line that holds a picture: above what any layout's rounding adds.
constexpr double picturePaddingTwips = 40;

double pointsToTwips(double points)
{
    return points * twipsPerPoint;
}

double lineHeightPixels(const QTextBlock &block, double dpi)
{
    return lineHeightTwips(block) * dpi / twipsPerInch;
}

bool hasPicture(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

void setLineHeights(QTextDocument &document, double dpi)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Qt counts line heights in pixels of its default resolution, scaled to the paint
        // device's. A fixed height puts the baseline four fifths down the line, where text
        // fits but a picture would reach into the line above: a line with a picture has its
        // height as a minimum instead, which stands the line on the bottom of its slot (the
        // picture's line is padded so that Qt's own rounding never makes it taller).
        format.setLineHeight(lineHeightPixels(block, dpi), hasPicture(block) ? QTextBlockFormat::MinimumHeight
                                                                             : QTextBlockFormat::FixedHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

int lineCount(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

// Where a line of a laid-out paragraph starts, from the top of the first page.
double lineTop(QAbstractTextDocumentLayout *layout, const QTextBlock &block, int line)
{
    const double top = layout->blockBoundingRect(block).top();
    const QTextLayout *text = block.layout();
    if (!text || line >= text->lineCount())
        return top;
    return top + text->lineAt(line).position().y();
}

// Paragraphs kept with the next one are moved, all together, to a new page when the end of a
// page would split them, as a word processor does with "keep with next". A run taller than a
// page is left to be split.
void keepParagraphsTogether(QTextDocument &document, double dpi)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    const double pageHeight = document.pageSize().height();
    const double textHeight = pageHeight - frame.topMargin() - frame.bottomMargin();
    if (pageHeight <= 0 || textHeight <= 0)
        return;
    QTextBlock block = document.begin();
    while (block.isValid()) {
        if (!keepsWithNext(block)) {
            block = block.next();
            continue;
        }
        QTextBlock last = block;
        double height = 0;
        for (;;) {
            height += lineCount(last) * lineHeightPixels(last, dpi);
            if (!keepsWithNext(last) || !last.next().isValid())
                break;
            last = last.next();
        }
        // A line never straddles two pages: the page of a line is the page of its top.
        const int firstPage = int(std::floor((lineTop(layout, block, 0) + 0.5) / pageHeight));
        const int lastPage = int(std::floor((lineTop(layout, last, lineCount(last) - 1) + 0.5) / pageHeight));
        if (firstPage != lastPage && height <= textHeight + 0.5 &&
            block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        block = last.next();
    }
}

} // namespace

Paper localePaper()
{
    const QLocale::MeasurementSystem system = QLocale::system().measurementSystem();
    return system == QLocale::ImperialUSSystem ? Paper::Letter : Paper::A4;
}

QPageSize pageSize(Paper paper)
{
    return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

QString paperName(Paper paper)
{
    return paper == Paper::A4 ? QStringLiteral("a4") : QStringLiteral("letter");
}

std::optional<Paper> paperNamed(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        if (trimmed.compare(paperName(paper), Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

std::optional<Paper> paperOf(const QPageLayout &page)
{
    const QSizeF size = page.pageSize().size(QPageSize::Millimeter);
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        const QSizeF known = pageSize(paper).size(QPageSize::Millimeter);
        if (std::abs(size.width() - known.width()) < 1 && std::abs(size.height() - known.height()) < 1)
            return paper;
    }
    return std::nullopt;
}

QPageLayout layout(const QPageSize &paper, QPageLayout::Orientation orientation)
{
    return QPageLayout(paper, orientation, QMarginsF(marginInches, marginInches, marginInches, marginInches),
                       QPageLayout::Inch);
}

QPageLayout worksheetPage(Paper paper)
{
    return layout(pageSize(paper), QPageLayout::Portrait);
}

QPageLayout answerKeyPage(Paper paper)
{
    return layout(pageSize(paper), QPageLayout::Landscape);
}

double textWidthInches(const QPageLayout &page)
{
    const double full = page.fullRect(QPageLayout::Inch).width();
    const double printable = page.paintRect(QPageLayout::Inch).width();
    return std::min(printable, full - 2 * marginInches);
}

double textWidthTwips(const QPageLayout &page)
{
    return textWidthInches(page) * twipsPerInch;
}

double textHeightTwips(const QPageLayout &page)
{
    const double full = page.fullRect(QPageLayout::Inch).height();
    const double printable = page.paintRect(QPageLayout::Inch).height();
    return std::min(printable, full - 2 * marginInches) * twipsPerInch;
}

double textWidthTwips(const QString &text, const CharAttributes &attributes)
{
    if (text.isEmpty())
        return 0;
    const KnownFont *known = knownFont(attributes.fontName);
    const bool onlySpaces =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
    if (fontsAvailable() && !(onlySpaces && known && !attributes.bold)) {
        const QFontMetricsF metrics(designFont(attributes));
        return pointsToTwips(metrics.horizontalAdvance(text) / designSize * attributes.fontSize);
    }
    // Without a font database: spaces from the table, anything else at half an em a character.
    const double em = pointsToTwips(attributes.fontSize);
    if (onlySpaces && known)
        return text.size() * known->space * em;
    return text.size() * 0.5 * em;
}

int lineHeightTwips(const QTextBlock &block)
{
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;
    double picture = 0;
    const auto take = [&](const QTextCharFormat &format) {
        const CharAttributes attributes = WorksheetDocument::attributesOf(format);
        const Vertical vertical = verticalOf(attributes);
        ascent = std::max(ascent, vertical.ascent * attributes.fontSize);
        descent = std::max(descent, vertical.descent * attributes.fontSize);
        lineGap = std::max(lineGap, vertical.lineGap * attributes.fontSize);
    };
    bool anyText = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (format.isImageFormat()) {
            // Pictures measure in pixels of 96 dots per inch; they stand on the baseline.
            picture = std::max(picture, format.toImageFormat().height() * 72.0 / 96.0);
            continue;
        }
        take(format);
        anyText = true;
    }
    // A line with no text of its own takes its height from the paragraph's mark.
    if (!anyText)
        take(block.charFormat());
    const double padding = picture > 0 ? picturePaddingTwips : 0;
    return int(std::ceil(pointsToTwips(std::max(ascent, picture) + descent + lineGap) + padding - 1e-6));
}

bool keepsWithNext(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(WorksheetDocument::keepWithNextProperty);
}

double layoutDpi()
{
    const QScreen *screen = fontsAvailable() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

void fitToPage(QTextDocument &document, const QPageLayout &page, double dpi)
{
    const QRectF paint = page.paintRect(QPageLayout::Inch);
    const QRectF full = page.fullRect(QPageLayout::Inch);
    const double horizontal = std::max(0.0, (paint.width() - (full.width() - 2 * marginInches)) / 2);
    const double vertical = std::max(0.0, (paint.height() - (full.height() - 2 * marginInches)) / 2);
    // Widths as the fonts design them, as a word processor measures: a screen's whole pixels
    // would make a run of spaces wider on one device than on another.
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(horizontal * dpi);
    frame.setRightMargin(horizontal * dpi);
    frame.setTopMargin(vertical * dpi);
    frame.setBottomMargin(vertical * dpi);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(paint.width() * dpi, paint.height() * dpi));
    setLineHeights(document, dpi);
    keepParagraphsTogether(document, dpi);
}

} // namespace PrintedPage
