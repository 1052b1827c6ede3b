/*
 * Turns a plain worksheet document into an accommodated copy, with enlarged text, pictures and tab
 * stops, a readable font, and page breaks between groups of problems. A generator first lays the
 * document out on workingPage(), which is the real page shrunk by widthFactor() across and by the
 * print scale down. apply() then enlarges every block and run and sets the real page. The readable
 * font depends on whether OpenDyslexic is installed, which tests can pin through
 * assumeOpenDyslexic(); without it the clear sans-serif gets wider letter and line spacing. The
 * font database is asked only under a QGuiApplication.
 */
#include "accommodations.h"

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

const QString openDyslexic = QStringLiteral("OpenDyslexic");
const QString openDyslexicMono = QStringLiteral("OpenDyslexicMono");
const QString clearSans = QStringLiteral("Arial");
const QString courierNew = QStringLiteral("Courier New");

// The fonts worksheets are written in, and a line of what they hold, to measure how much wider
// the readable font sets it.
const char *const sheetFonts[] = {"Times New Roman", "Courier New", "Comic Sans MS", "Arial"};
const QString sampleLine =
    QStringLiteral("12) -3(4x + 17) = 58x - (-906)  A) -18  Mean: 14, 25  ( , )  y = mx + b "
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz ___");

// A function-local static, so the test override exists before its first use; an empty optional
// means the font database is asked.
std::optional<bool> &assumedOpenDyslexic()
{
    static std::optional<bool> assumed;
    return assumed;
}

// The font database needs a GUI application; under a plain QCoreApplication this is false, and
// fonts then count as not installed and not fixed-pitch.
bool fontsAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The two monospaced families are recognised by name, so they count as monospaced even where the
// font database cannot be asked.
bool isMonospaced(const QString &fontName)
{
    if (WorksheetDocument::sameFontName(fontName, courierNew) ||
        WorksheetDocument::sameFontName(fontName, openDyslexicMono))
        return true;
    return fontsAvailable() && QFontDatabase::isFixedPitch(fontName);
}

// True only when the dyslexia font is wanted but OpenDyslexic is missing; only then do paragraphs
// get the wider fallback line spacing.
bool usesFallback(const Accommodations &accommodations)
{
    return accommodations.dyslexiaFont && !Accommodation::openDyslexicInstalled();
}

// A character format as the accommodated copy shows it.
QTextCharFormat accommodated(QTextCharFormat format, const Accommodations &accommodations)
{
    // Pictures scale in both directions and return before any font is touched: a 100 by 50 image
    // at scale 1.5 becomes 150 by 75.
    const double scale = accommodations.printScale;
    if (format.isImageFormat()) {
        QTextImageFormat image = format.toImageFormat();
        image.setWidth(image.width() * scale);
        image.setHeight(image.height() * scale);
        return std::move(image);
    }
    CharAttributes attributes = WorksheetDocument::attributesOf(format);
    // The size is scaled before the readable attributes are taken, so the fallback's letter
    // spacing follows the enlarged size: 10 points at scale 2 become 20 points, with 0.06 × 20 =
    // 1.2 points between letters.
    attributes.fontSize *= scale;
    format.setFontPointSize(attributes.fontSize);
    if (accommodations.dyslexiaFont) {
        const CharAttributes readable = Accommodation::readableAttributes(attributes);
        format.setFontFamilies({readable.fontName});
        // Spacing is set only when positive, so a run left without extra spacing keeps its
        // existing letter-spacing type.
        if (readable.letterSpacing > 0) {
            format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            format.setFontLetterSpacing(readable.letterSpacing);
        }
    }
    return format;
}

// A fragment's span and its format, recorded before any format in the block is changed.
struct Run
{
    int start;
    int length;
    QTextCharFormat format;
};

} // namespace

// Scale 2, the dyslexia font and 4 per page give "Large Print, Dyslexia Font, 4 per Page"; any
// scale other than 1 counts as large print.
QString Accommodations::nameSuffix() const
{
    QStringList parts;
    if (printScale != 1)
        parts << QStringLiteral("Large Print");
    if (dyslexiaFont)
        parts << QStringLiteral("Dyslexia Font");
    if (problemsPerPage > 0)
        parts << QStringLiteral("%1 per Page").arg(problemsPerPage);
    return parts.join(QStringLiteral(", "));
}

QString Accommodations::appliedToName(const QString &baseName) const
{
    const QString suffix = nameSuffix();
    return suffix.isEmpty() ? baseName : baseName + QStringLiteral(" (") + suffix + QLatin1Char(')');
}

namespace Accommodation {

bool openDyslexicInstalled()
{
    // An assumed value wins over the font database.
    if (assumedOpenDyslexic())
        return *assumedOpenDyslexic();
    return fontsAvailable() && QFontDatabase::families().contains(openDyslexic);
}

void assumeOpenDyslexic(std::optional<bool> installed)
{
    assumedOpenDyslexic() = installed;
}

QString readableFont(const QString &fontName)
{
    // Monospaced families map to monospaced ones, so columns built from spaces stay aligned in the
    // copy.
    const bool mono = isMonospaced(fontName);
    if (openDyslexicInstalled())
        return mono ? openDyslexicMono : openDyslexic;
    // Courier New is set in Liberation Mono, itself a clear sans-serif, whose even columns the
    // sheets' rows of spaces rely on.
    return mono ? courierNew : clearSans;
}

CharAttributes readableAttributes(CharAttributes attributes)
{
    attributes.fontName = readableFont(attributes.fontName);
    // With OpenDyslexic the spacing is left as it was; without it a 12 point run gets 0.06 × 12 =
    // 0.72 points between letters.
    if (!openDyslexicInstalled())
        attributes.letterSpacing = fallbackLetterSpacing * attributes.fontSize;
    return attributes;
}

double widthFactor(const Accommodations &accommodations)
{
    // Measures the sample line in each sheet font, plain and bold, at 12 points, and keeps the
    // largest readable-to-plain width ratio, never below 1. If the widest ratio is 1.2 at scale 2,
    // the factor is 2.4; without the dyslexia font it is just the print scale.
    double widest = 1;
    if (accommodations.dyslexiaFont) {
        for (const char *name : sheetFonts) {
            CharAttributes plain = WorksheetDocument::defaultAttributes();
            plain.fontName = QLatin1String(name);
            plain.fontSize = 12;
            for (const bool bold : {false, true}) {
                plain.bold = bold;
                const CharAttributes readable = readableAttributes(plain);
                widest = std::max(widest, PrintedPage::textWidthTwips(sampleLine, readable) /
                                              PrintedPage::textWidthTwips(sampleLine, plain));
            }
        }
    }
    return accommodations.printScale * widest;
}

QPageLayout workingPage(const QPageLayout &page, const Accommodations &accommodations)
{
    // An unaccommodated copy is laid out on the real page itself.
    if (!accommodations.any())
        return page;
    // Width shrinks by the width factor and height only by the print scale. A 612 by 792 point
    // page with 72 point margins, factor 2.4 and scale 2, gives 255 by 396 points with margins of
    // 30 across and 36 down.
    const double across = widthFactor(accommodations);
    const double down = accommodations.printScale;
    const QRectF full = page.fullRect(QPageLayout::Point);
    const QMarginsF margins = page.margins(QPageLayout::Point);
    // ExactMatch keeps this odd size rather than letting it snap to a standard paper size.
    const QPageSize size(QSizeF(full.width() / across, full.height() / down), QPageSize::Point,
                         QStringLiteral("Working page"), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(margins.left() / across, margins.top() / down, margins.right() / across,
                                 margins.bottom() / down),
                       QPageLayout::Point);
}

void apply(WorksheetDocument &document, const Accommodations &accommodations, const QPageLayout &page)
{
    QTextDocument *text = document.textDocument();
    const bool fallback = usesFallback(accommodations);
    const int perPage = accommodations.problemsPerPage;
    int onPage = 0;
    // Each entry is the number of the first block of a new group, found before any break is set.
    QList<int> groupStarts; // block numbers
    QTextCursor cursor(text);
    // All edits happen inside one edit block, so the whole accommodation is a single undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        QList<QTextOption::Tab> tabs = format.tabPositions();
        for (QTextOption::Tab &tab : tabs)
            tab.position *= accommodations.printScale;
        if (!tabs.isEmpty())
            format.setTabPositions(tabs);
        if (fallback)
            format.setProperty(WorksheetDocument::lineSpacingProperty, fallbackLineSpacing);
        if (const int problems = format.intProperty(WorksheetDocument::problemsProperty);
            perPage > 0 && problems > 0) {
            // A block whose problems would overflow the group starts a new one, unless the group
            // is still empty, so one block holding more than perPage stays whole. With perPage 4
            // and blocks of 3, 2 and 2, the second block starts a group (3 + 2 > 4) and the third
            // joins it (2 + 2 = 4).
            if (onPage > 0 && onPage + problems > perPage) {
                groupStarts << block.blockNumber();
                onPage = 0;
            }
            onPage += problems;
        }
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        // The block's own character format is set here; the loop below covers only its text
        // fragments.
        cursor.setBlockCharFormat(accommodated(block.charFormat(), accommodations));

        // Formats are set once the block's runs are known: setting one may merge runs.
        std::vector<Run> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back({fragment.position(), fragment.length(), fragment.charFormat()});
        }
        for (const Run &run : runs) {
            cursor.setPosition(run.start);
            cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(accommodated(run.format, accommodations));
        }
    }
    // Each group starts a page. A paragraph kept with the next one (a graph's header) does not
    // carry the break itself: a break there is what a word processor is given where a kept run
    // had to move to a new page, and is not read back as one. The blank paragraph before it
    // starts the page instead, or a new blank one where there is none.
    for (auto it = groupStarts.crbegin(); it != groupStarts.crend(); ++it) {
        // Groups are handled last to first because inserting a blank block renumbers every later
        // block, and going backward keeps the stored numbers valid.
        const QTextBlock start = text->findBlockByNumber(*it);
        QTextBlock breaking = start;
        const bool kept = PrintedPage::keepsWithNext(start);
        if (kept) {
            breaking = start.previous();
            // A blank block is inserted when there is no previous block, or the previous one holds
            // text (length above 1 counts more than the block separator), or it is itself kept
            // with the next. The stored number then names the new blank block, which takes the
            // break.
            if (!breaking.isValid() || breaking.length() > 1 || PrintedPage::keepsWithNext(breaking)) {
                cursor.setPosition(start.position());
                cursor.insertBlock(start.blockFormat(), start.charFormat());
                breaking = text->findBlockByNumber(*it);
            }
        }
        QTextBlockFormat format = breaking.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        // The blank block no longer keeps with the next one or counts problems, including an
        // inserted one that copied these from the start block's format.
        if (kept) {
            format.setProperty(WorksheetDocument::keepWithNextProperty, false);
            format.clearProperty(WorksheetDocument::problemsProperty);
        }
        cursor.setPosition(breaking.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    // The real page is set only after every size and break is in place.
    document.setPageLayout(page);
}

} // namespace Accommodation
