#include "printedpage.h"

#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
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
#include <memory>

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

// A printed page is laid out on a device of 1440 dots per inch: a pixel is a twip. Every whole
// or half point size is then a whole number of pixels, and each character's advance is rounded
// to a whole twip, as word processors measure (at a screen's 96 dots per inch a 10 point font
// would be laid out at 13 pixels instead of 13 1/3, and text would come out narrower than in a
// word processor).
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(twipsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// Qt's resolution for lengths given in pixels (a line height), which it scales to the layout
// device's: the screen's.
double qtDefaultDpi()
{
    const QScreen *screen = fontsAvailable() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

bool hasPicture(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

void setLineHeights(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // A fixed height puts the baseline four fifths down the line, where text fits but a
        // picture would reach into the line above: a line with a picture has its height as a
        // minimum instead, which stands the line on the bottom of its slot (the picture's line
        // is padded so that Qt's own rounding never makes it taller).
        format.setLineHeight(lineHeightTwips(block) * qtDefaultDpi() / twipsPerInch,
                             hasPicture(block) ? QTextBlockFormat::MinimumHeight
                                               : QTextBlockFormat::FixedHeight);
        // Tab stops are pixels Qt scales the same way: on a screen of other than 96 dots per
        // inch the document's stops would otherwise print off their twips.
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab &tab : tabs)
            tab.position = tab.position * WorksheetDocument::twipsPerPixel * qtDefaultDpi() / twipsPerInch;
        if (!tabs.isEmpty())
            format.setTabPositions(tabs);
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
void keepParagraphsTogether(QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    const double pageHeight = document.pageSize().height();
    const double textHeight = pageHeight - frame.topMargin() - frame.bottomMargin();
    if (pageHeight <= 0 || textHeight <= 0)
        return;
    // Where Qt's layout stopped being right: a page break moves everything after it, but Qt
    // only moves what it has to. Each run is laid out again, from there, just before it is looked
    // at, so that no paragraph is laid out more than once for each break.
    //
    // Laying out again moves every paragraph after the ones laid out, so a key of a thousand
    // short runs would pay for the whole document at each of them: the paragraphs are laid out
    // again a stretch at a time instead, the next run and a good page of text after it, and a
    // new break makes what follows it stale again.
    constexpr int stretch = 4000; // characters: a page of worked answers, and more
    int staleFrom = -1;
    QTextBlock block = document.begin();
    while (block.isValid()) {
        if (!keepsWithNext(block)) {
            block = block.next();
            continue;
        }
        QTextBlock last = block;
        while (keepsWithNext(last) && last.next().isValid())
            last = last.next();
        if (staleFrom >= 0 && last.position() + last.length() > staleFrom) {
            const int end = std::min(last.position() + last.length() + stretch, document.characterCount());
            document.markContentsDirty(staleFrom, end - staleFrom);
            staleFrom = end;
        }
        double height = 0;
        for (QTextBlock paragraph = block;; paragraph = paragraph.next()) {
            height += lineCount(paragraph) * lineHeightTwips(paragraph);
            if (paragraph == last)
                break;
        }
        // A line never straddles two pages, but its top may reach a little above its page (a
        // fixed height sets text high): the page of a line is the page of its middle.
        const auto pageOf = [&](const QTextBlock &paragraph, int line) {
            return int(std::floor((lineTop(layout, paragraph, line) + lineHeightTwips(paragraph) / 2.0) /
                                  pageHeight));
        };
        const int firstPage = pageOf(block, 0);
        const int lastPage = pageOf(last, lineCount(last) - 1);
        if (firstPage != lastPage && height <= textHeight + 0.5 &&
            block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            staleFrom = staleFrom < 0 ? block.position() : std::min(staleFrom, block.position());
        }
        block = last.next();
    }
    if (staleFrom >= 0)
        document.markContentsDirty(staleFrom, document.characterCount() - staleFrom);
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

// Millimetres: Qt gives a page's size in inches and points rounded (A4 as 8.27 inches, 595
// points), in millimetres exactly.
constexpr double millimetresPerInch = 25.4;

double textWidthInches(const QPageLayout &page)
{
    return page.paintRect(QPageLayout::Millimeter).width() / millimetresPerInch;
}

double textWidthTwips(const QPageLayout &page)
{
    return textWidthInches(page) * twipsPerInch;
}

double textHeightTwips(const QPageLayout &page)
{
    return page.paintRect(QPageLayout::Millimeter).height() / millimetresPerInch * twipsPerInch;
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
        return pointsToTwips(metrics.horizontalAdvance(text) / designSize * attributes.fontSize +
                             text.size() * attributes.letterSpacing);
    }
    // Without a font database: spaces from the table, anything else at half an em a character.
    const double em = pointsToTwips(attributes.fontSize);
    const double spacing = pointsToTwips(attributes.letterSpacing);
    if (onlySpaces && known)
        return text.size() * (known->space * em + spacing);
    return text.size() * (0.5 * em + spacing);
}

int spacesThatFit(const QPageLayout &page, double usedTwips, const CharAttributes &font, int wanted, int runs)
{
    // A little room to spare: word processors round positions to whole twips.
    constexpr double slackTwips = 30;
    const double space = textWidthTwips(QStringLiteral(" "), font);
    if (space <= 0 || runs <= 0)
        return wanted;
    const double room = textWidthTwips(page) - usedTwips - slackTwips;
    const int fit = int(std::floor(room / (space * runs)));
    return std::clamp(fit, 1, std::max(1, wanted));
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
    // A word processor sizes the last line by the paragraph's mark too, which the RTF writer
    // gives the attributes of the paragraph that follows (where the document keeps them); an
    // empty paragraph shows its own.
    const QTextBlock next = block.next();
    take(next.isValid() ? next.charFormat() : block.charFormat());
    if (!anyText)
        take(block.charFormat());
    const double padding = picture > 0 ? picturePaddingTwips : 0;
    double height = pointsToTwips(std::max(ascent, picture) + descent + lineGap) + padding;
    // Wider line spacing, for readers who need it.
    if (const QVariant spacing = block.blockFormat().property(WorksheetDocument::lineSpacingProperty);
        spacing.isValid())
        height *= std::clamp(spacing.toDouble(), 100.0, 300.0) / 100;
    return int(std::ceil(height - 1e-6));
}

bool keepsWithNext(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(WorksheetDocument::keepWithNextProperty);
}

void fitToPage(QTextDocument &document, const QPageLayout &page)
{
    document.documentLayout()->setPaintDevice(layoutDevice());
    document.setUseDesignMetrics(false);
    // The device keeps the page's margins free: the text fills its printable area.
    document.setDocumentMargin(0);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(0);
    document.rootFrame()->setFrameFormat(frame);
    // Qt lays a document out as soon as it has a page size: every paragraph's final format is
    // set first, without one, so that it is laid out once. Its glyphs are kept from the layout
    // for the drawing.
    document.setPageSize(QSizeF());
    setLineHeights(document);
    document.setPageSize(QSizeF(textWidthTwips(page), textHeightTwips(page)));
    keepParagraphsTogether(document);
}

bool print(const QTextDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF body = document.pageSize();
    painter.scale(device.logicalDpiX() / double(twipsPerInch), device.logicalDpiY() / double(twipsPerInch));
    const int pages = document.pageCount();
    // Where each page's own lines end: just above the first line of the page after. A line's
    // page is the page of its middle, and its top may reach a little above that page (a fixed
    // line height sets text high, and a paragraph's lines of other sizes more so). Qt draws
    // every line whose top is inside the area drawn, so that area ends where the next page's
    // lines begin. Drawn into the page before, such a line would be cut off at its foot (and in
    // a PDF's text twice).
    QList<double> pageEnds(pages, 0);
    for (int page = 0; page < pages; ++page)
        pageEnds[page] = (page + 1) * body.height() - 2 * twipsPerPoint;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *text = block.layout();
        if (!text)
            continue;
        const double height = lineHeightTwips(block);
        for (int line = 0; line < text->lineCount(); ++line) {
            const double top = lineTop(layout, block, line);
            const int page = int(std::floor((top + height / 2.0) / body.height()));
            if (page > 0 && page <= pages && top < pageEnds[page - 1])
                pageEnds[page - 1] = top - 1;
        }
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return false;
        painter.save();
        painter.translate(0, -page * body.height());
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(view.left(), view.top(), view.width(), pageEnds[page] - view.top());
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

QList<int> pageBreaksBeforeKeptRuns(const QTextDocument &document, const QPageLayout &page)
{
    QList<int> breaks;
    bool anyKept = false;
    for (QTextBlock block = document.begin(); block.isValid() && !anyKept; block = block.next())
        anyKept = keepsWithNext(block);
    // Laying text out takes fonts, which only a GUI application has.
    if (!anyKept || !fontsAvailable())
        return breaks;
    std::unique_ptr<QTextDocument> copy(document.clone());
    fitToPage(*copy, page);
    for (QTextBlock original = document.begin(), laidOut = copy->begin();
         original.isValid() && laidOut.isValid(); original = original.next(), laidOut = laidOut.next()) {
        const auto breaksBefore = [](const QTextBlock &block) {
            return bool(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        };
        if (breaksBefore(laidOut) && !breaksBefore(original))
            breaks << original.blockNumber();
    }
    return breaks;
}

} // namespace PrintedPage
