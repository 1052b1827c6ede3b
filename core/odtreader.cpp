/*
 * Turns an OpenDocument text package into the contents and page of a WorksheetDocument.
 * OdtReader::read lists the package, checks its mimetype if it has one, and reads the styles of
 * styles.xml and then content.xml into one Styles. Body then reads content.xml's office:text into
 * paragraphs, runs and decoded pictures, counting everything against RtfReadLimits as it goes,
 * with pictures drawing on the unpacked-byte budget the parts left. The document is touched only
 * after all of that succeeds: the page comes from the first paragraph's master page, and
 * Body::build fills the text inside one refill.
 */
#include "odtreader.h"

#include "odtpackage.h"
#include "printedpage.h"
#include "worksheetdocument.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Elements and attributes are matched by namespace URI, so whatever prefixes a file binds to these
// namespaces are read the same.
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString foNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString svgNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString drawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString xlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");

// Tab stops and page sides are worked out in twips, the unit PrintedPage::twipsPerInch and
// WorksheetDocument::tabPositions count in.
constexpr double twipsPerPoint = 20;

// An ODF length ("12pt", "0.75in", "1.905cm", "19.05mm", "1pc", "16px") in points.
std::optional<double> points(QStringView length)
{
    // Trimmed first, so that "12pt " still ends in its unit.
    length = length.trimmed();
    // Every unit has two letters and none ends another, so at most one matches and chopped(2)
    // removes exactly it: "0.75in" gives 0.75 * 72 = 54 points, "1.905cm" gives 1.905 * 72 / 2.54
    // = 54 too.
    static const std::pair<const char *, double> units[] = {
        {"pt", 1.0}, {"in", 72.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"pc", 12.0}, {"px", 0.75},
    };
    for (const auto &[unit, factor] : units) {
        if (!length.endsWith(QLatin1String(unit)))
            continue;
        bool ok = false;
        // The number before the unit: "12pt" reads "12"; a bare "12" or an unknown unit such as
        // "em" matches nothing and ends as no length.
        const double value = length.chopped(2).toDouble(&ok);
        // Infinite or unreadable numbers are no length, so no later multiplication or clamp sees
        // them.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value * factor;
    }
    // An empty or absent attribute ends here too, which callers treat as "not set".
    return std::nullopt;
}

// What one style's text-properties element says; an unset field means the style leaves that
// property to its parents, which is how Styles::applied layers a chain.
struct TextProperties
{
    std::optional<QString> family;   // fo:font-family
    std::optional<QString> faceName; // style:font-name: a font-face declaration
    std::optional<double> size;      // points
    // Size and percent exclude each other: reading one resets the other, so the last one set on a
    // style wins.
    std::optional<double> percent;   // of the size it is set on
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QColor> color;
    std::optional<double> letterSpacing;

    // Only attributes present change a field, so several text-properties elements of one style add
    // up.
    void read(const QXmlStreamAttributes &attributes);
};

void TextProperties::read(const QXmlStreamAttributes &attributes)
{
    if (attributes.hasAttribute(foNs, QStringLiteral("font-family")))
        family = attributes.value(foNs, QStringLiteral("font-family")).toString();
    if (attributes.hasAttribute(styleNs, QStringLiteral("font-name")))
        faceName = attributes.value(styleNs, QStringLiteral("font-name")).toString();
    // An absent font-size is an empty view: it neither ends in '%' nor reads as a length, so both
    // fields stay as they were.
    const QStringView fontSize = attributes.value(foNs, QStringLiteral("font-size"));
    if (fontSize.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const double value = fontSize.chopped(1).toDouble(&ok);
        // "150%" sets percent 150; zero, negative or over 10000 per cent is ignored.
        if (ok && value > 0 && value <= 10000) {
            percent = value;
            size.reset();
        }
    } else if (const std::optional<double> value = points(fontSize); value && *value > 0) {
        size = *value;
        percent.reset();
    }
    const QStringView weight = attributes.value(foNs, QStringLiteral("font-weight"));
    bool numeric = false;
    // An empty or word weight fails toInt, so only digit strings reach the numeric branch.
    const int weightNumber = weight.toInt(&numeric);
    // Weights "bold" and "normal" are taken as said; a number counts as bold from 600 up ("700"
    // bold, "500" not); anything else leaves bold unset.
    if (weight == QLatin1String("bold"))
        bold = true;
    else if (weight == QLatin1String("normal"))
        bold = false;
    else if (numeric)
        bold = weightNumber >= 600;
    const QStringView style = attributes.value(foNs, QStringLiteral("font-style"));
    // Any other non-empty style, such as "normal", sets italic off.
    if (!style.isEmpty())
        italic = style == QLatin1String("italic") || style == QLatin1String("oblique");
    // The style of the line says whether there is one; a type alone (Qt writes it) says so too.
    const QStringView lineStyle = attributes.value(styleNs, QStringLiteral("text-underline-style"));
    const QStringView lineType = attributes.value(styleNs, QStringLiteral("text-underline-type"));
    // When both are given, the style decides; "solid" with type "none" still underlines.
    if (!lineStyle.isEmpty())
        underline = lineStyle != QLatin1String("none");
    else if (!lineType.isEmpty())
        underline = lineType != QLatin1String("none");
    const QStringView colour = attributes.value(foNs, QStringLiteral("color"));
    // Only colours QColor can parse are taken; an unreadable one leaves the inherited colour.
    if (!colour.isEmpty() && QColor::isValidColorName(colour))
        color = QColor::fromString(colour);
    const QStringView spacing = attributes.value(foNs, QStringLiteral("letter-spacing"));
    // "normal" means no extra spacing; a length is held between 0 and 100 points, so negative
    // spacing becomes none.
    if (spacing == QLatin1String("normal"))
        letterSpacing = 0;
    else if (const std::optional<double> value = points(spacing))
        letterSpacing = std::clamp(*value, 0.0, 100.0);
}

// A style's own paragraph-properties, unset where the style says nothing, layered along the chain
// by Styles::paragraph.
struct ParagraphProperties
{
    std::optional<ParagraphAlignment> alignment;
    // Set but empty when the style has a tab-stops element with no usable stop, which then
    // overrides the parents' stops.
    std::optional<QList<int>> tabStops; // twips
    std::optional<bool> keepWithNext;
    std::optional<bool> breakBefore;

    void read(const QXmlStreamAttributes &attributes);
};

void ParagraphProperties::read(const QXmlStreamAttributes &attributes)
{
    // Only "center", "end" and "right" are kept apart; "start", "left", "justify" or any other
    // non-empty value is left alignment, and an absent one stays unset.
    const QStringView align = attributes.value(foNs, QStringLiteral("text-align"));
    if (align == QLatin1String("center"))
        alignment = ParagraphAlignment::Centre;
    else if (align == QLatin1String("end") || align == QLatin1String("right"))
        alignment = ParagraphAlignment::Right;
    else if (!align.isEmpty())
        alignment = ParagraphAlignment::Left;
    const QStringView keep = attributes.value(foNs, QStringLiteral("keep-with-next"));
    // Only "always" keeps the paragraph with the next; "auto" sets it off.
    if (!keep.isEmpty())
        keepWithNext = keep == QLatin1String("always");
    const QStringView breaks = attributes.value(foNs, QStringLiteral("break-before"));
    // Only "page" breaks; "column" or "auto" set it off.
    if (!breaks.isEmpty())
        breakBefore = breaks == QLatin1String("page");
}

// One named style as the file declares it, without what it inherits; chains are resolved when
// used.
struct Style
{
    QString parent;
    // A paragraph style's master page, consulted only for the first paragraph's style when the
    // page is chosen.
    QString masterPage;
    TextProperties text;
    ParagraphProperties paragraph;
};

// A page layout's properties, in points.
struct PageProperties
{
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> left;
    std::optional<double> right;
    std::optional<double> top;
    std::optional<double> bottom;
};

// The styles of both parts of the package. content.xml's automatic styles are read last: a
// name they share with styles.xml is theirs.
struct Styles
{
    // Keyed by style:name; a later declaration of the same name replaces the earlier one whole.
    QHash<QString, Style> paragraphs;
    QHash<QString, Style> texts;
    // The paragraph family's default-style, the base every paragraph mark and paragraph starts
    // from.
    Style defaultParagraph;
    // A family may be empty when the declaration gives no svg:font-family; applied then keeps the
    // font it had.
    QHash<QString, QString> fontFaces; // declaration name -> family
    QHash<QString, PageProperties> pageLayouts;
    QHash<QString, QString> masterPages; // name -> page layout name
    // The first master page met in either part, the last fallback of masterPageOf.
    QString firstMasterPage;

    // The style and its parents, the farthest first; a loop of parents ends where it closes.
    std::vector<const Style *> chain(const QHash<QString, Style> &family, const QString &name) const;
    CharAttributes applied(CharAttributes attributes, const TextProperties &text) const;
    CharAttributes paragraphMark(const QString &name) const;
    CharAttributes span(const CharAttributes &outer, const QString &name) const;
    ParagraphProperties paragraph(const QString &name) const;
    QString masterPageOf(const QString &paragraphStyle) const;
};

// Walks from the named style up through its parents, then reverses so that callers applying in
// order let nearer styles override. The walk stops at a missing name, at a style already met, or
// after 64 styles: with A's parent B and B's parent A, chain(A) is [B, A]. An empty or unknown
// name gives an empty chain. The pointers point into the hash and are only used after reading has
// finished.
std::vector<const Style *> Styles::chain(const QHash<QString, Style> &family, const QString &name) const
{
    std::vector<const Style *> styles;
    QString next = name;
    while (!next.isEmpty() && styles.size() < 64) {
        const auto found = family.constFind(next);
        if (found == family.constEnd() ||
            std::find(styles.begin(), styles.end(), &found.value()) != styles.end())
            break;
        styles.push_back(&found.value());
        next = found->parent;
    }
    std::reverse(styles.begin(), styles.end());
    return styles;
}

// Layers one style's text properties over what the enclosing styles gave, changing only what the
// style sets.
CharAttributes Styles::applied(CharAttributes attributes, const TextProperties &text) const
{
    if (text.faceName) {
        // A face name with no declaration is taken as the family itself.
        const QString family = fontFaces.value(*text.faceName, *text.faceName);
        if (!family.isEmpty())
            attributes.fontName = family;
    }
    // fo:font-family is applied after the face name, so when a style has both it decides.
    if (text.family && !text.family->isEmpty())
        attributes.fontName = *text.family;
    // "'Times New Roman', serif": the first family named, without its quotes.
    QString name = attributes.fontName.section(QLatin1Char(','), 0, 0).trimmed();
    // Quotes are stripped only when the same quote opens and closes: "'Times New Roman', serif"
    // gives Times New Roman, while a lone quote is left as it is.
    if (name.size() >= 2 && (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char('"'))) &&
        name.endsWith(name.front()))
        name = name.mid(1, name.size() - 2);
    // Done on every call, so the font name is canonical even when the style names no font.
    attributes.fontName = WorksheetDocument::canonicalFontName(name);
    // A percentage scales the size reached so far: 12 points under 150% gives 18.
    if (text.size)
        attributes.fontSize = *text.size;
    else if (text.percent)
        attributes.fontSize = attributes.fontSize * *text.percent / 100;
    // Within what the editor and the RTF writer can hold (half points up to 1638).
    attributes.fontSize = std::clamp(std::round(attributes.fontSize * 2) / 2, 1.0, 1638.0);
    if (text.bold)
        attributes.bold = *text.bold;
    if (text.italic)
        attributes.italic = *text.italic;
    if (text.underline)
        attributes.underline = *text.underline;
    if (text.color)
        attributes.color = *text.color;
    if (text.letterSpacing)
        attributes.letterSpacing = *text.letterSpacing;
    return attributes;
}

// Document defaults, then the default paragraph style, then the named style's chain from its
// farthest parent down; an unknown name gets only the first two.
CharAttributes Styles::paragraphMark(const QString &name) const
{
    CharAttributes attributes = applied(WorksheetDocument::defaultAttributes(), defaultParagraph.text);
    for (const Style *style : chain(paragraphs, name))
        attributes = applied(attributes, style->text);
    return attributes;
}

// Starts from the enclosing attributes (the mark or an outer span), so a span's percentage is of
// the size around it; an unknown text style changes nothing.
CharAttributes Styles::span(const CharAttributes &outer, const QString &name) const
{
    CharAttributes attributes = outer;
    for (const Style *style : chain(texts, name))
        attributes = applied(attributes, style->text);
    return attributes;
}

// Same layering as paragraphMark; tab stops are replaced as a whole list, never merged with a
// parent's.
ParagraphProperties Styles::paragraph(const QString &name) const
{
    ParagraphProperties properties = defaultParagraph.paragraph;
    for (const Style *style : chain(paragraphs, name)) {
        const ParagraphProperties &own = style->paragraph;
        if (own.alignment)
            properties.alignment = own.alignment;
        if (own.tabStops)
            properties.tabStops = own.tabStops;
        if (own.keepWithNext)
            properties.keepWithNext = own.keepWithNext;
        if (own.breakBefore)
            properties.breakBefore = own.breakBefore;
    }
    return properties;
}

// The nearest style in the chain that names a master page wins, since the loop runs from the
// farthest parent and overwrites. A master that is not declared, or none at all, falls back to
// "Standard" and then to the first master met, which is empty when neither part declares one.
QString Styles::masterPageOf(const QString &paragraphStyle) const
{
    QString master;
    for (const Style *style : chain(paragraphs, paragraphStyle)) {
        if (!style->masterPage.isEmpty())
            master = style->masterPage;
    }
    if (masterPages.contains(master))
        return master;
    if (masterPages.contains(QStringLiteral("Standard")))
        return QStringLiteral("Standard");
    return firstMasterPage;
}

QString xmlFailure(const QString &part, const QXmlStreamReader &xml)
{
    return QStringLiteral("The file is damaged: its part \"%1\" is not well-formed XML (line %2: %3).")
        .arg(part)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

// The styles, font declarations, page layouts and master pages of one part.
bool readStyles(const QByteArray &bytes, const QString &part, Styles &styles, QString *error)
{
    // One pass over the part: current and page point at the style or layout whose element is open,
    // and property elements outside one are ignored.
    QXmlStreamReader xml(bytes);
    // Stays null inside styles of other families (graphic, table and the like), so their
    // properties are skipped.
    Style *current = nullptr;
    PageProperties *page = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        // Closing a style or page layout ends it, so property elements that follow cannot land in
        // it.
        if (xml.isEndElement() && xml.namespaceUri() == styleNs &&
            (xml.name() == QLatin1String("style") || xml.name() == QLatin1String("default-style") ||
             xml.name() == QLatin1String("page-layout"))) {
            current = nullptr;
            page = nullptr;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.namespaceUri() == styleNs) {
            const QStringView name = xml.name();
            if (name == QLatin1String("style") || name == QLatin1String("default-style")) {
                const QStringView family = attributes.value(styleNs, QStringLiteral("family"));
                QHash<QString, Style> *into = family == QLatin1String("paragraph") ? &styles.paragraphs
                                              : family == QLatin1String("text")    ? &styles.texts
                                                                                   : nullptr;
                current = nullptr;
                // Default styles of families other than paragraph are ignored.
                if (name == QLatin1String("default-style")) {
                    if (family == QLatin1String("paragraph"))
                        current = &styles.defaultParagraph;
                } else if (into) {
                    Style style;
                    style.parent = attributes.value(styleNs, QStringLiteral("parent-style-name")).toString();
                    style.masterPage =
                        attributes.value(styleNs, QStringLiteral("master-page-name")).toString();
                    // The pointer is taken after the insertion and replaced at the next style
                    // element, the only step that inserts into these hashes. A name met again, for
                    // instance in content.xml after styles.xml, starts over from an empty style.
                    current = &(*into)[attributes.value(styleNs, QStringLiteral("name")).toString()];
                    *current = style;
                }
            } else if (name == QLatin1String("text-properties") && current) {
                current->text.read(attributes);
            } else if (name == QLatin1String("paragraph-properties") && current) {
                current->paragraph.read(attributes);
            } else if (name == QLatin1String("tab-stops") && current) {
                // Opening tab-stops sets an empty list, so a style that declares the element, even
                // with no stops, overrides its parents; readParagraph uses only non-empty lists.
                current->paragraph.tabStops = QList<int>();
            } else if (name == QLatin1String("tab-stop") && current && current->paragraph.tabStops) {
                const std::optional<double> at =
                    points(attributes.value(styleNs, QStringLiteral("position")));
                QList<int> &stops = *current->paragraph.tabStops;
                // As many as a paragraph could use: a hostile list costs nothing more.
                if (at && *at >= 0 && *at <= 200 * 72 && stops.size() < 256)
                    stops << qRound(*at * twipsPerPoint);
            } else if (name == QLatin1String("font-face")) {
                // A later declaration of the same face name replaces the earlier one.
                styles.fontFaces.insert(attributes.value(styleNs, QStringLiteral("name")).toString(),
                                        attributes.value(svgNs, QStringLiteral("font-family")).toString());
            } else if (name == QLatin1String("page-layout")) {
                // A later layout of the same name starts over with nothing set.
                page = &styles.pageLayouts[attributes.value(styleNs, QStringLiteral("name")).toString()];
                *page = PageProperties();
            } else if (name == QLatin1String("page-layout-properties") && page) {
                // A length that is absent or unreadable leaves its field unset, so pageOf gives
                // that side its default.
                const auto length = [&](const char *property, std::optional<double> &into) {
                    if (const std::optional<double> value =
                            points(attributes.value(foNs, QLatin1String(property))))
                        into = *value;
                };
                length("page-width", page->width);
                length("page-height", page->height);
                length("margin-left", page->left);
                length("margin-right", page->right);
                length("margin-top", page->top);
                length("margin-bottom", page->bottom);
            } else if (name == QLatin1String("master-page")) {
                const QString master = attributes.value(styleNs, QStringLiteral("name")).toString();
                // A master page without a layout name maps to the empty name, which finds no
                // layout unless one is declared without a name.
                styles.masterPages.insert(
                    master, attributes.value(styleNs, QStringLiteral("page-layout-name")).toString());
                if (styles.firstMasterPage.isEmpty())
                    styles.firstMasterPage = master;
            }
        } else if (xml.namespaceUri() == officeNs && xml.name() == QLatin1String("body")) {
            // The styles stand before the body.
            break;
        }
    }
    // Errors past the body's start are not seen here; Body::read reports them for content.xml.
    if (xml.hasError()) {
        if (error)
            *error = xmlFailure(part, xml);
        return false;
    }
    return true;
}

// The page a layout describes, as the RTF reader takes one: what it leaves out is an inch of
// margin; a side under an inch or over 200 inches, or margins that leave less than an inch of
// text, is no page.
std::optional<QPageLayout> pageOf(const PageProperties &properties)
{
    // A layout that does not give both sides is no page.
    if (!properties.width || !properties.height)
        return std::nullopt;
    // PrintedPage::twipsPerInch; every comparison below is in twips.
    constexpr double inch = PrintedPage::twipsPerInch;
    const double width = *properties.width * twipsPerPoint;
    const double height = *properties.height * twipsPerPoint;
    // A missing margin is 72 points, one inch.
    const double left = properties.left.value_or(72) * twipsPerPoint;
    const double right = properties.right.value_or(72) * twipsPerPoint;
    const double top = properties.top.value_or(72) * twipsPerPoint;
    const double bottom = properties.bottom.value_or(72) * twipsPerPoint;
    // Each side must lie between 1 and 200 inches.
    const auto sensibleSide = [&](double side) { return side >= inch && side <= 200 * inch; };
    if (!sensibleSide(width) || !sensibleSide(height))
        return std::nullopt;
    const QPageLayout::Orientation orientation =
        width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Built upright, short side first, and ExactMatch keeps the size as given; when
    // PrintedPage::paperOf recognises the paper, the page takes that paper's own size.
    QPageSize size(QSizeF(std::min(width, height) / inch, std::max(width, height) / inch), QPageSize::Inch,
                   QString(), QPageSize::ExactMatch);
    if (const auto known = PrintedPage::paperOf(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
        size = PrintedPage::pageSize(*known);
    // The sides back in twips and turned for landscape, so left and right margins are checked
    // against the width: Letter, 12240 by 15840 twips with inch margins, leaves 9360 by 12960 of
    // text.
    QSizeF sides = size.size(QPageSize::Millimeter) / 25.4 * inch;
    if (orientation == QPageLayout::Landscape)
        sides.transpose();
    // Negative margins, or margins leaving under an inch of text either way, make the layout no
    // page.
    if (left < 0 || right < 0 || top < 0 || bottom < 0 || sides.width() - left - right < inch ||
        sides.height() - top - bottom < inch)
        return std::nullopt;
    const QPageLayout page(size, orientation, QMarginsF(left / inch, top / inch, right / inch, bottom / inch),
                           QPageLayout::Inch);
    // QPageLayout's own check has the last word.
    if (!page.isValid())
        return std::nullopt;
    return page;
}

struct Run
{
    QString text;
    // An index into Body::m_formats, shared by every run with equal attributes.
    int format = 0;
    int picture = -1; // an index into Body::pictures, or text
};

struct Paragraph
{
    QTextBlockFormat block;
    // The format of the paragraph mark, given to the block's char format in build.
    int mark = 0;
    std::vector<Run> runs;
};

struct Picture
{
    QImage image;
    // The size the picture is shown at, in twips: its frame's size where given, else its pixels.
    QSizeF shownTwips;
};

// The body of content.xml, read into paragraphs before the document is touched.
class Body
{
public:
    // The zip, styles and limits are held by reference and the entries by pointer, so all of them
    // must outlive the Body, as they do in OdtReader::read; a name listed twice maps to its last
    // entry.
    Body(const QByteArray &zip, const std::vector<OdtPackage::Location> &entries, const Styles &styles,
         const RtfReadLimits &limits)
        : m_zip(zip), m_styles(styles), m_limits(limits)
    {
        for (const OdtPackage::Location &entry : entries)
            m_entries.insert(entry.name, &entry);
    }

    bool read(const QByteArray &content);
    const QString &error() const { return m_error; }
    int picturesLost() const { return m_picturesLost; }
    QString firstParagraphStyle() const { return m_firstStyle; }
    void build(QTextCursor &cursor, WorksheetDocument &document) const;

private:
    // Keeps the first error only and returns false, so a caller can return fail(...) directly.
    bool fail(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = error;
        return false;
    }
    int formatIndex(const CharAttributes &attributes);
    bool readParagraph(QXmlStreamReader &xml);
    bool addText(const QString &text, const CharAttributes &attributes);
    bool countRun();
    bool readFrame(QXmlStreamReader &xml, const CharAttributes &attributes);
    std::optional<QImage> picture(const QString &href);

    const QByteArray &m_zip;
    QHash<QString, const OdtPackage::Location *> m_entries;
    const Styles &m_styles;
    const RtfReadLimits &m_limits;
    QString m_error;
    // The distinct character formats, in the order first met; m_formatIndex maps each attribute
    // key to its place here.
    std::vector<QTextCharFormat> m_formats;
    QHash<QString, int> m_formatIndex;
    std::vector<Paragraph> m_paragraphs;
    std::vector<Picture> m_pictures;
    QHash<QByteArray, QImage> m_decoded; // by the picture's bytes: a repeated picture is decoded once
    QString m_firstStyle;
    // Runs in the whole body; m_paragraphRuns counts only the paragraph being read.
    qint64 m_runs = 0;
    qint64 m_paragraphRuns = 0;
    // Characters as they stand in the file, before cleanReadText, across the whole body.
    qint64 m_characters = 0;
    // Claimed sizes of the pictures unpacked, counted for each reference, even to the same entry.
    qint64 m_unpacked = 0;
    qint64 m_picturePixels = 0;
    int m_picturesLost = 0;
    // Spaces written as characters count once after other white space (ODF's rule).
    bool m_collapse = true;
};

// Attributes that build the same key give the same index, so the document reuses one
// QTextCharFormat for them.
int Body::formatIndex(const CharAttributes &attributes)
{
    const QString key = QStringLiteral("%1|%2|%3%4%5|%6|%7")
                            .arg(attributes.fontName)
                            .arg(attributes.fontSize)
                            .arg(attributes.bold)
                            .arg(attributes.italic)
                            .arg(attributes.underline)
                            .arg(attributes.color.rgba())
                            .arg(attributes.letterSpacing);
    const auto found = m_formatIndex.constFind(key);
    if (found != m_formatIndex.constEnd())
        return found.value();
    m_formats.push_back(WorksheetDocument::formatFor(attributes));
    const int index = int(m_formats.size()) - 1;
    m_formatIndex.insert(key, index);
    return index;
}

// Counted before checking, so a limit of n allows n runs and the n+1st fails.
bool Body::countRun()
{
    if (++m_paragraphRuns > m_limits.maxRunsPerParagraph)
        return fail(m_limits.tooManyRunsInAParagraph());
    if (++m_runs > m_limits.maxRuns)
        return fail(m_limits.tooManyRuns());
    return true;
}

// Appends to the last paragraph, which readParagraph has pushed before any text arrives.
bool Body::addText(const QString &text, const CharAttributes &attributes)
{
    if (text.isEmpty())
        return true;
    m_characters += text.size();
    if (m_characters > m_limits.maxCharacters)
        return fail(m_limits.tooManyCharacters());
    QString clean = text;
    cleanReadText(clean);
    const int format = formatIndex(attributes);
    std::vector<Run> &runs = m_paragraphs.back().runs;
    // Text in the same format as a preceding text run joins it and costs no new run.
    if (!runs.empty() && runs.back().picture < 0 && runs.back().format == format) {
        runs.back().text += clean;
        return true;
    }
    if (!countRun())
        return false;
    runs.push_back({clean, format, -1});
    return true;
}

// An empty image means the picture is lost (the caller counts it); nothing means reading failed
// and m_error says why.
std::optional<QImage> Body::picture(const QString &href)
{
    QString name = href;
    // "./Pictures/a.png" is looked up as "Pictures/a.png", the name the directory lists.
    if (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    const OdtPackage::Location *entry = m_entries.value(name);
    if (!entry)
        return QImage(); // lost: a picture outside the package, or missing from it
    // The claimed size is checked before anything is unpacked.
    if (entry->size > m_limits.maxPictureBytes) {
        fail(QStringLiteral("A picture in the file is larger than the %1 a picture may have.")
                 .arg(RtfReadLimits::sizeText(m_limits.maxPictureBytes)));
        return std::nullopt;
    }
    m_unpacked += entry->size;
    if (m_unpacked > m_limits.maxFileBytes) {
        fail(QStringLiteral("The file unpacks to more than %1; a worksheet can hold %1.")
                 .arg(RtfReadLimits::sizeText(m_limits.maxFileBytes)));
        return std::nullopt;
    }
    QString reason;
    std::optional<QByteArray> bytes = OdtPackage::unpacked(m_zip, *entry, m_limits.maxPictureBytes, &reason);
    if (!bytes) {
        fail(reason);
        return std::nullopt;
    }
    // A picture whose bytes were decoded before returns that image before its size is checked or
    // counted again, so the pixel total counts each distinct picture once.
    const auto known = m_decoded.constFind(*bytes);
    if (known != m_decoded.constEnd())
        return known.value();
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Only the header is read for the size; a format that does not give one skips these checks,
    // and the allocation limit below still bounds the decode.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (size.width() > m_limits.maxPictureSide || size.height() > m_limits.maxPictureSide ||
            qint64(size.width()) * size.height() > m_limits.maxPicturePixels) {
            fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels).")
                     .arg(size.width())
                     .arg(size.height()));
            return std::nullopt;
        }
        m_picturePixels += qint64(size.width()) * size.height();
        if (m_picturePixels > m_limits.maxTotalPicturePixels) {
            fail(QStringLiteral("The pictures in the file are too large together to open."));
            return std::nullopt;
        }
    }
    // Four bytes per pixel, turned into megabytes and held between 1 and 1024: 100 million pixels
    // give 400000000 >> 20 = 381.
    reader.setAllocationLimit(int(std::clamp<qint64>((m_limits.maxPicturePixels * 4) >> 20, 1, 1024)));
    const QImage image = reader.read();
    // A failed decode gives a null image; it is cached too, and the caller counts it lost each
    // time it is referenced.
    m_decoded.insert(*bytes, image);
    return image;
}

// A frame in the text holds a picture (draw:image; the first of several is the one meant);
// frames of other kinds (text boxes) are left out.
bool Body::readFrame(QXmlStreamReader &xml, const CharAttributes &attributes)
{
    // The frame's size in points, read before its children are walked.
    const std::optional<double> width = points(xml.attributes().value(svgNs, QStringLiteral("width")));
    const std::optional<double> height = points(xml.attributes().value(svgNs, QStringLiteral("height")));
    QString href;
    // The frame itself is the one open element; the loop reads through to its end, so the
    // paragraph carries on after it.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (href.isEmpty() && xml.namespaceUri() == drawNs && xml.name() == QLatin1String("image"))
                href = xml.attributes().value(xlinkNs, QStringLiteral("href")).toString();
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // A frame holding no picture is consumed without adding anything.
    if (href.isEmpty())
        return true;
    const std::optional<QImage> image = picture(href);
    if (!image)
        return false;
    if (image->isNull()) {
        ++m_picturesLost;
        return true;
    }
    // Natural size from the pixels; each side the frame gives replaces it, capped at
    // maxPictureSide pixels' worth: a frame 2in wide shows 144 points, 2880 twips.
    QSizeF shown(image->width() * WorksheetDocument::twipsPerPixel,
                 image->height() * WorksheetDocument::twipsPerPixel);
    const double largest = double(m_limits.maxPictureSide) * WorksheetDocument::twipsPerPixel;
    if (width && *width > 0)
        shown.setWidth(std::min(*width * twipsPerPoint, largest));
    if (height && *height > 0)
        shown.setHeight(std::min(*height * twipsPerPoint, largest));
    if (!countRun())
        return false;
    m_pictures.push_back({*image, shown});
    m_paragraphs.back().runs.push_back({QString(), formatIndex(attributes), int(m_pictures.size()) - 1});
    // A space after the picture is kept, not collapsed away.
    m_collapse = false;
    return true;
}

bool Body::readParagraph(QXmlStreamReader &xml)
{
    // Checked before the paragraph is added, so maxParagraphs paragraphs are allowed.
    if (qint64(m_paragraphs.size()) >= m_limits.maxParagraphs)
        return fail(m_limits.tooManyParagraphs());
    const QString styleName = xml.attributes().value(textNs, QStringLiteral("style-name")).toString();
    // The first paragraph's style later chooses the page.
    if (m_paragraphs.empty())
        m_firstStyle = styleName;
    const ParagraphProperties properties = m_styles.paragraph(styleName);
    const CharAttributes mark = m_styles.paragraphMark(styleName);
    Paragraph paragraph;
    paragraph.block.setAlignment(
        WorksheetDocument::qtAlignment(properties.alignment.value_or(ParagraphAlignment::Left)));
    const bool keep = properties.keepWithNext.value_or(false);
    if (keep)
        paragraph.block.setProperty(WorksheetDocument::keepWithNextProperty, true);
    // A break before a paragraph kept with the next one is where a page had to start for the run
    // to stay whole (our writer puts it there for word processors); our print finds it again
    // wherever the run then stands, as the RTF reader has it.
    if (properties.breakBefore.value_or(false) && !keep)
        paragraph.block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (properties.tabStops && !properties.tabStops->isEmpty()) {
        QList<int> stops = *properties.tabStops;
        // Sorted, since a style may list its stops in any order.
        std::sort(stops.begin(), stops.end());
        paragraph.block.setTabPositions(WorksheetDocument::tabPositions(stops));
    }
    paragraph.mark = formatIndex(mark);
    m_paragraphs.push_back(std::move(paragraph));
    // Run count starts again, and white space at the start of a paragraph is dropped.
    m_paragraphRuns = 0;
    m_collapse = true;

    // What each open element sets the text in; the paragraph's own is the mark's.
    std::vector<CharAttributes> open{mark};
    bool afterTab = false;
    while (!open.empty() && !xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            open.pop_back();
            continue;
        }
        if (xml.isCharacters()) {
            QString text;
            // Each stretch of white space becomes one space, and white space after a space (or at
            // the paragraph's start) is dropped: "a \n  b" reads "a b". The state carries across
            // character chunks and spans.
            for (const QChar c : xml.text()) {
                const bool white = c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
                                   c == QLatin1Char('\n') || c == QLatin1Char('\r');
                if (white && m_collapse)
                    continue;
                text += white ? QChar(u' ') : c;
                m_collapse = white;
            }
            // Only text that stays after collapsing ends the "just after a tab" state.
            if (!text.isEmpty())
                afterTab = false;
            if (!addText(text, open.back()))
                return false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        const CharAttributes attributes = open.back();
        if (xml.namespaceUri() == textNs) {
            if (name == QLatin1String("span")) {
                open.push_back(m_styles.span(
                    attributes, xml.attributes().value(textNs, QStringLiteral("style-name")).toString()));
                continue;
            }
            if (name == QLatin1String("s")) {
                bool ok = false;
                const qint64 spaces = xml.attributes().value(textNs, QStringLiteral("c")).toLongLong(&ok);
                // Capped past the characters a worksheet can hold: addText refuses it then.
                const qint64 n = ok ? std::clamp<qint64>(spaces, 1, m_limits.maxCharacters + 1) : 1;
                xml.skipCurrentElement();
                m_collapse = false;
                afterTab = false;
                if (!addText(QString(qsizetype(n), QLatin1Char(' ')), attributes))
                    return false;
                continue;
            }
            if (name == QLatin1String("tab")) {
                xml.skipCurrentElement();
                m_collapse = false;
                if (!addText(QStringLiteral("\t"), attributes))
                    return false;
                afterTab = true;
                continue;
            }
            if (name == QLatin1String("line-break")) {
                xml.skipCurrentElement();
                // Qt writes a line break in the text as a TAB and the break (so that a justified
                // line before it is not stretched): that TAB is part of the break.
                std::vector<Run> &runs = m_paragraphs.back().runs;
                // Only when the tab was the last thing added: "x" TAB break becomes "x" and the
                // break, with the tab's character and run taken back from the counts.
                if (afterTab && !runs.empty() && runs.back().text.endsWith(QLatin1Char('\t'))) {
                    runs.back().text.chop(1);
                    --m_characters;
                    if (runs.back().text.isEmpty()) {
                        runs.pop_back();
                        --m_runs;
                        --m_paragraphRuns;
                    }
                }
                afterTab = false;
                m_collapse = false;
                if (!addText(QString(QChar::LineSeparator), attributes))
                    return false;
                continue;
            }
            // Notes, their citations and anything else that is not the paragraph's own text.
            if (name == QLatin1String("note") || name == QLatin1String("p") || name == QLatin1String("h") ||
                name == QLatin1String("tracked-changes") || name == QLatin1String("ruby-text")) {
                xml.skipCurrentElement();
                continue;
            }
        } else if (xml.namespaceUri() == drawNs && name == QLatin1String("frame")) {
            // Whatever follows a picture is not "just after a tab".
            afterTab = false;
            if (!readFrame(xml, attributes))
                return false;
            continue;
        } else if (xml.namespaceUri() == officeNs && name == QLatin1String("annotation")) {
            xml.skipCurrentElement();
            continue;
        } else if (xml.namespaceUri() == drawNs) {
            // Shapes drawn over the page are no part of the text.
            xml.skipCurrentElement();
            continue;
        }
        // Any other element (a link, a bookmark, a field) holds text of the paragraph.
        open.push_back(attributes);
    }
    return true;
}

// Reads content.xml's office:text, paragraph by paragraph, stopping at the first failure.
bool Body::read(const QByteArray &content)
{
    QXmlStreamReader xml(content);
    bool inText = false;
    bool sawText = false;
    while (!xml.atEnd() && m_error.isEmpty()) {
        xml.readNext();
        // Leaving office:text stops paragraphs from being read until another one opens.
        if (xml.isEndElement() && xml.namespaceUri() == officeNs && xml.name() == QLatin1String("text")) {
            inText = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.namespaceUri() == officeNs && xml.name() == QLatin1String("text")) {
            inText = sawText = true;
            continue;
        }
        if (!inText)
            continue;
        const QStringView name = xml.name();
        // readParagraph reads through the paragraph's own end, so nested paragraphs are never met
        // here.
        if (xml.namespaceUri() == textNs && (name == QLatin1String("p") || name == QLatin1String("h"))) {
            if (!readParagraph(xml))
                return false;
            continue;
        }
        // Declarations and changes kept aside hold no text of the document.
        if ((xml.namespaceUri() == textNs &&
             (name.endsWith(QLatin1String("-decls")) || name == QLatin1String("tracked-changes"))) ||
            (xml.namespaceUri() == officeNs && name == QLatin1String("forms")) ||
            xml.namespaceUri() == drawNs) {
            // Skipped whole, so paragraphs inside them are not read.
            xml.skipCurrentElement();
            continue;
        }
        // Lists, sections and tables: their paragraphs are read in order.
    }
    if (!m_error.isEmpty())
        return false;
    if (xml.hasError())
        return fail(xmlFailure(QStringLiteral("content.xml"), xml));
    // A content.xml with no office:text element is refused, even when well-formed.
    if (!sawText)
        return fail(QStringLiteral("The file is not an OpenDocument text: it holds no text."));
    return true;
}

// Runs inside one edit (WorksheetDocument::refill).
void Body::build(QTextCursor &cursor, WorksheetDocument &document) const
{
    if (m_paragraphs.empty())
        return;
    for (const Paragraph &paragraph : m_paragraphs) {
        const QTextCharFormat &mark = m_formats[std::size_t(paragraph.mark)];
        if (&paragraph == &m_paragraphs.front()) {
            cursor.setBlockFormat(paragraph.block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(paragraph.block, mark);
        }
        for (const Run &run : paragraph.runs) {
            const QTextCharFormat &format = m_formats[std::size_t(run.format)];
            // Text runs go in as they are; a picture run becomes an image named by the document's
            // own picture resource.
            if (run.picture < 0) {
                cursor.insertText(run.text, format);
                continue;
            }
            const Picture &picture = m_pictures[std::size_t(run.picture)];
            QTextImageFormat image;
            image.merge(format);
            image.setName(document.addPictureResource(picture.image));
            // The shown size in twips turned back into pixels for the image format.
            image.setWidth(picture.shownTwips.width() / WorksheetDocument::twipsPerPixel);
            image.setHeight(picture.shownTwips.height() / WorksheetDocument::twipsPerPixel);
            cursor.insertImage(image);
        }
    }
}

} // namespace

// Each step either passes or ends with the reason; the document changes only after the body has
// been read whole.
bool OdtReader::read(const QByteArray &odt, WorksheetDocument &document, QString *error,
                     const RtfReadLimits &limits, RtfReadNotes *notes)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QString reason;
    const std::optional<std::vector<OdtPackage::Location>> entries = OdtPackage::directory(odt, &reason);
    if (!entries)
        return failed(reason);
    // The first entry listed under a name.
    const auto find = [&](const QString &name) -> const OdtPackage::Location * {
        for (const OdtPackage::Location &entry : *entries) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    };
    qint64 unpackedSize = 0;
    // Every part unpacked through here draws on one budget of maxFileBytes; what remains is left
    // to the body's pictures.
    const auto part = [&](const OdtPackage::Location &entry) -> std::optional<QByteArray> {
        // A part too large by itself is named as such (by OdtPackage::unpacked).
        if (entry.size > limits.maxFileBytes)
            return OdtPackage::unpacked(odt, entry, limits.maxFileBytes, &reason);
        unpackedSize += entry.size;
        if (unpackedSize > limits.maxFileBytes) {
            reason = QStringLiteral("The file unpacks to more than %1; a worksheet can hold %1.")
                         .arg(RtfReadLimits::sizeText(limits.maxFileBytes));
            return std::nullopt;
        }
        return OdtPackage::unpacked(odt, entry, limits.maxFileBytes, &reason);
    };
    // A package without a mimetype entry is read on; one with a mimetype must name a text.
    if (const OdtPackage::Location *mimetype = find(QStringLiteral("mimetype"))) {
        const std::optional<QByteArray> type = part(*mimetype);
        if (!type)
            return failed(reason);
        // Only the first 80 bytes of a foreign type are quoted in the message.
        if (!type->trimmed().startsWith("application/vnd.oasis.opendocument.text"))
            return failed(QStringLiteral("The file is an OpenDocument file of another kind (%1), not a text.")
                              .arg(QString::fromUtf8(type->left(80)).trimmed()));
    }
    const OdtPackage::Location *contentEntry = find(QStringLiteral("content.xml"));
    if (!contentEntry)
        return failed(QStringLiteral("The file is not an OpenDocument text: it has no content.xml."));

    // styles.xml first, then content.xml, so content.xml's automatic styles replace styles of the
    // same name.
    Styles styles;
    if (const OdtPackage::Location *stylesEntry = find(QStringLiteral("styles.xml"))) {
        const std::optional<QByteArray> bytes = part(*stylesEntry);
        if (!bytes)
            return failed(reason);
        if (!readStyles(*bytes, QStringLiteral("styles.xml"), styles, &reason))
            return failed(reason);
    }
    const std::optional<QByteArray> content = part(*contentEntry);
    if (!content)
        return failed(reason);
    if (!readStyles(*content, QStringLiteral("content.xml"), styles, &reason))
        return failed(reason);

    RtfReadLimits bodyLimits = limits;
    // The pictures may use only what the parts left: a 50 MB limit after 2 MB of parts leaves 48
    // MB, never below zero.
    bodyLimits.maxFileBytes = std::max<qint64>(0, limits.maxFileBytes - unpackedSize);
    Body body(odt, *entries, styles, bodyLimits);
    if (!body.read(*content))
        return failed(body.error());

    // Nothing can fail from here on. A file that names no page (or none that can be printed on)
    // gets a new document's page, never the page of the document it replaces.
    const QString master = styles.masterPageOf(body.firstParagraphStyle());
    const std::optional<QPageLayout> page =
        pageOf(styles.pageLayouts.value(styles.masterPages.value(master)));
    // A file without a usable page gets a new worksheet's page on the locale's paper.
    document.setPageLayout(page.value_or(PrintedPage::worksheetPage(PrintedPage::localePaper())));
    // The body goes in as one edit.
    document.refill([&](QTextCursor &cursor) { body.build(cursor, document); });
    // Reported only when the caller asked for notes.
    if (notes)
        notes->picturesLost = body.picturesLost();
    return true;
}
