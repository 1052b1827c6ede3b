/*
 * Wraps a QTextDocument with one editing cursor and a current character format, so generators and
 * editors work with a caret and selection in plain character positions. Character styles travel as
 * CharAttributes, converted to and from Qt formats by formatFor and attributesOf. Paragraph
 * settings (alignment, tab stops in twips, keep-with-next, a problem count) are merged into the
 * block formats under the cursor. Text inserted at the cursor takes m_current, which caretMoved
 * re-reads from the character before the caret; select, setText, refill and replaceContent end
 * with it. Pictures are stored as document resources under names numbered by m_pictureCount, which
 * only grows, so names stay distinct across inserts and copies.
 */
#include "worksheetdocument.h"

#include "printedpage.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace {

// canonicalFontName gives these spellings to any name matching one of them regardless of case;
// other names are only trimmed.
const char *const knownFonts[] = {"Times New Roman", "Courier New", "Comic Sans MS", "Arial"};

// What plain text shows for a picture; kept with the picture's format, so copies keep it.
constexpr int textStandInProperty = QTextFormat::UserProperty + 1;

} // namespace

// Font names match regardless of case and surrounding spaces, and colours are compared by rgb().
// The 1 + offset lets a zero letter spacing compare sensibly, because qFuzzyCompare is relative
// and never matches a nonzero value against exactly 0.
bool CharAttributes::operator==(const CharAttributes &other) const
{
    return WorksheetDocument::sameFontName(fontName, other.fontName) &&
           qFuzzyCompare(fontSize, other.fontSize) && bold == other.bold && italic == other.italic &&
           underline == other.underline && color.rgb() == other.color.rgb() &&
           qFuzzyCompare(1 + letterSpacing, 1 + other.letterSpacing);
}

// Undo is off because the text is built by code. The default font covers text with no font of its
// own, and clear() then creates the cursor and m_current, which the other methods expect to exist.
WorksheetDocument::WorksheetDocument(const QString &name, QObject *parent)
    : QObject(parent), m_document(new QTextDocument(this)),
      m_page(PrintedPage::worksheetPage(PrintedPage::localePaper()))
{
    setObjectName(name);
    m_document->setUndoRedoEnabled(false);
    const CharAttributes defaults = defaultAttributes();
    QFont font(defaults.fontName);
    font.setPointSizeF(defaults.fontSize);
    m_document->setDefaultFont(font);
    clear();
}

WorksheetDocument::~WorksheetDocument() = default;

CharAttributes WorksheetDocument::defaultAttributes()
{
    CharAttributes attributes;
    attributes.fontName = QStringLiteral("Times New Roman");
    attributes.fontSize = 12;
    return attributes;
}

QString WorksheetDocument::canonicalFontName(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (const char *known : knownFonts) {
        if (trimmed.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(known);
    }
    return trimmed;
}

bool WorksheetDocument::sameFontName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Left, and any value not listed, falls to AlignLeft.
Qt::Alignment WorksheetDocument::qtAlignment(ParagraphAlignment alignment)
{
    switch (alignment) {
    case ParagraphAlignment::Centre:
        return Qt::AlignHCenter;
    case ParagraphAlignment::Right:
        return Qt::AlignRight;
    case ParagraphAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Letter spacing is written only when positive, so zero leaves it unset and attributesOf reads it
// back as the default.
QTextCharFormat WorksheetDocument::formatFor(const CharAttributes &attributes)
{
    QTextCharFormat format;
    format.setFontFamilies({canonicalFontName(attributes.fontName)});
    format.setFontPointSize(attributes.fontSize);
    format.setFontWeight(attributes.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(attributes.italic);
    format.setFontUnderline(attributes.underline);
    format.setForeground(attributes.color);
    if (attributes.letterSpacing > 0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(attributes.letterSpacing);
    }
    return format;
}

// Starts from the defaults and overrides only what the format actually sets, so an empty format
// reads as Times New Roman 12. DemiBold and heavier weights count as bold, a negative absolute
// spacing becomes 0, and a NoBrush foreground keeps the default colour.
CharAttributes WorksheetDocument::attributesOf(const QTextCharFormat &format)
{
    CharAttributes attributes = defaultAttributes();
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        attributes.fontName = families.first();
    if (format.hasProperty(QTextFormat::FontPointSize))
        attributes.fontSize = format.fontPointSize();
    attributes.bold = format.fontWeight() >= QFont::DemiBold;
    attributes.italic = format.fontItalic();
    attributes.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        attributes.color = format.foreground().color();
    if (format.hasProperty(QTextFormat::FontLetterSpacing) &&
        format.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        attributes.letterSpacing = std::max(0.0, format.fontLetterSpacing());
    return attributes;
}

// Leaves a single empty paragraph. setBlockCharFormat gives that empty block the default font, so
// even an empty document reports defaults.
void WorksheetDocument::clear()
{
    m_document->clear();
    m_cursor = QTextCursor(m_document);
    m_cursor.setBlockFormat(QTextBlockFormat());
    const QTextCharFormat defaults = formatFor(defaultAttributes());
    m_cursor.setBlockCharFormat(defaults);
    m_current = defaults;
}

// "a\r\nb" becomes two paragraphs, "a" and "b", in m_current, which is the default format right
// after clear(). A lone '\r' stays as text. The caret ends at position 0.
void WorksheetDocument::setText(const QString &text)
{
    clear();
    const QString normalised = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            m_cursor.insertBlock(QTextBlockFormat(), m_current);
        m_cursor.insertText(lines[i], m_current);
    }
    m_cursor.setPosition(0);
    caretMoved();
}

// characterCount includes the final paragraph separator, so it is subtracted: an empty document
// has length 0, and each picture counts as one character.
int WorksheetDocument::length() const
{
    return m_document->characterCount() - 1;
}

QString WorksheetDocument::text() const
{
    QString plain = m_document->toPlainText();
    plain.remove(QChar::ObjectReplacementCharacter);
    return plain;
}

// Start of the selection, whichever way it was made.
int WorksheetDocument::caretPosition() const
{
    return std::min(m_cursor.position(), m_cursor.anchor());
}

int WorksheetDocument::selectionLength() const
{
    return std::abs(m_cursor.position() - m_cursor.anchor());
}

// Both ends are clamped to the text. With length 10, select(8, 5) selects 8..10, and a negative
// length gives an empty selection at start.
void WorksheetDocument::select(int start, int length)
{
    const int end = this->length();
    start = std::clamp(start, 0, end);
    const int stop = std::clamp(start + std::max(length, 0), start, end);
    m_cursor.setPosition(start);
    m_cursor.setPosition(stop, QTextCursor::KeepAnchor);
    caretMoved();
}

void WorksheetDocument::moveToEnd()
{
    select(length(), 0);
}

// Fragments are searched one by one. A position in an empty block, or at the very end of the
// document, falls back to the block's own char format.
QTextCharFormat WorksheetDocument::rawFormatAt(int position) const
{
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return QTextCharFormat();
    // The line feed that ends a block is stored with the block that follows it.
    if (position == block.position() + block.length() - 1) {
        const QTextBlock next = block.next();
        return next.isValid() ? next.charFormat() : block.charFormat();
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return block.charFormat();
}

// The style comes from the character before the caret, so typing continues it; at 0 it comes from
// the first character. The round trip through attributesOf and formatFor keeps only what
// CharAttributes holds, so picture properties are not carried into new text.
void WorksheetDocument::caretMoved()
{
    if (length() == 0) {
        m_current = formatFor(defaultAttributes());
        return;
    }
    const int caret = caretPosition();
    m_current = formatFor(attributesOf(rawFormatAt(caret > 0 ? caret - 1 : 0)));
}

// With a selection the selected text is restyled; without one only text inserted afterwards
// changes.
void WorksheetDocument::applyToSelection(const QTextCharFormat &change)
{
    if (m_cursor.hasSelection())
        m_cursor.mergeCharFormat(change);
    else
        m_current.merge(change);
}

void WorksheetDocument::setFontName(const QString &name)
{
    QTextCharFormat change;
    change.setFontFamilies({canonicalFontName(name)});
    applyToSelection(change);
}

void WorksheetDocument::setFontSize(double points)
{
    QTextCharFormat change;
    change.setFontPointSize(points);
    applyToSelection(change);
}

void WorksheetDocument::setBold(bool on)
{
    QTextCharFormat change;
    change.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applyToSelection(change);
}

void WorksheetDocument::setItalic(bool on)
{
    QTextCharFormat change;
    change.setFontItalic(on);
    applyToSelection(change);
}

void WorksheetDocument::setUnderline(bool on)
{
    QTextCharFormat change;
    change.setFontUnderline(on);
    applyToSelection(change);
}

void WorksheetDocument::setColor(const QColor &color)
{
    QTextCharFormat change;
    change.setForeground(color);
    applyToSelection(change);
}

// mergeBlockFormat changes every paragraph the selection touches, or the caret's paragraph alone
// when nothing is selected.
void WorksheetDocument::setAlignment(ParagraphAlignment alignment)
{
    QTextBlockFormat change;
    change.setAlignment(qtAlignment(alignment));
    m_cursor.mergeBlockFormat(change);
}

void WorksheetDocument::setKeepWithNext(bool keep)
{
    QTextBlockFormat change;
    change.setProperty(keepWithNextProperty, keep);
    m_cursor.mergeBlockFormat(change);
}

// appendText strips this count from the paragraphs it starts, so the mark stays on the one
// paragraph it was set on.
void WorksheetDocument::markProblems(int count)
{
    QTextBlockFormat change;
    change.setProperty(problemsProperty, count);
    m_cursor.mergeBlockFormat(change);
}

// Unset reads as 0.
int WorksheetDocument::problemsAt(int position) const
{
    return m_document->findBlock(position).blockFormat().intProperty(problemsProperty);
}

void WorksheetDocument::setTabStops(const QList<int> &twips)
{
    QTextBlockFormat change;
    change.setTabPositions(tabPositions(twips));
    m_cursor.mergeBlockFormat(change);
}

// Twips become document pixels, all as left-aligned tabs.
QList<QTextOption::Tab> WorksheetDocument::tabPositions(const QList<int> &twips)
{
    QList<QTextOption::Tab> tabs;
    for (const int stop : twips)
        tabs << QTextOption::Tab(double(stop) / twipsPerPixel, QTextOption::LeftTab);
    return tabs;
}

// Rounded back to whole twips and sorted, so the stops come back ascending whatever order they
// were stored in.
QList<int> WorksheetDocument::tabStopsTwips(const QTextBlockFormat &format)
{
    QList<int> twips;
    for (const QTextOption::Tab &tab : format.tabPositions())
        twips << qRound(tab.position * twipsPerPixel);
    std::sort(twips.begin(), twips.end());
    return twips;
}

// An invalid layout is ignored and the previous one kept.
void WorksheetDocument::setPageLayout(const QPageLayout &page)
{
    if (page.isValid())
        m_page = page;
}

// Inserts at the cursor, which need not be the end, replacing any selection. Each '\n' starts a
// paragraph with the starting paragraph's format minus its problem count, so tab stops and
// keep-with-next carry over. "a\n" writes "a" and leaves the cursor in a new empty paragraph;
// empty pieces insert no text.
void WorksheetDocument::appendText(const QString &text)
{
    if (m_cursor.hasSelection())
        m_cursor.removeSelectedText();
    QTextBlockFormat startBlock = m_cursor.blockFormat();
    startBlock.clearProperty(problemsProperty);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            m_cursor.insertBlock(startBlock, m_current);
        if (!lines[i].isEmpty())
            m_cursor.insertText(lines[i], m_current);
    }
}

// One picture pixel per document pixel: the natural size converted to twips.
void WorksheetDocument::insertPicture(const QImage &picture)
{
    insertPicture(picture, picture.size() * twipsPerPixel);
}

// The picture takes the current character format, then gets a fresh resource name and its shown
// size converted from twips to document pixels.
void WorksheetDocument::insertPicture(const QImage &picture, const QSize &shownTwips,
                                      const QString &textStandIn)
{
    if (m_cursor.hasSelection())
        m_cursor.removeSelectedText();
    const QUrl name(QStringLiteral("zephyra-picture://%1").arg(++m_pictureCount));
    m_document->addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat format;
    format.merge(m_current);
    format.setName(name.toString());
    // The document measures in pixels of 96 dots per inch; the picture's own pixels are drawn
    // into that box, so a finer picture prints sharper at the same size.
    format.setWidth(double(shownTwips.width()) / twipsPerPixel);
    format.setHeight(double(shownTwips.height()) / twipsPerPixel);
    if (!textStandIn.isEmpty())
        format.setProperty(textStandInProperty, textStandIn);
    m_cursor.insertImage(format);
}

// fill writes through its own cursor in one edit block. Afterwards the main cursor sits at 0 and
// m_current is re-read, so fill's own cursor position has no lasting effect.
void WorksheetDocument::refill(const std::function<void(QTextCursor &cursor)> &fill)
{
    clear();
    QTextCursor cursor(m_document);
    cursor.beginEditBlock();
    fill(cursor);
    cursor.endEditBlock();
    m_cursor = QTextCursor(m_document);
    caretMoved();
}

// For fill callers that build their own QTextImageFormat: the returned name is the one to give the
// format's name.
QString WorksheetDocument::addPictureResource(const QImage &picture)
{
    const QString name = QStringLiteral("zephyra-picture://%1").arg(++m_pictureCount);
    m_document->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    return name;
}

// Copies the page layout and every paragraph and run with their formats. The picture counter is
// not reset, so the copied pictures continue this document's numbering.
void WorksheetDocument::replaceContent(const WorksheetDocument &source)
{
    if (&source == this)
        return;
    m_page = source.m_page;
    m_document->clear(); // drops the old pictures too
    QTextCursor cursor(m_document);
    // One edit: an editor showing this document lays it out once, not after every run (which
    // made copying a paragraph of many runs quadratic).
    cursor.beginEditBlock();
    for (QTextBlock block = source.m_document->begin(); block.isValid(); block = block.next()) {
        // After clear() the document already holds one empty block, so the first source block's
        // formats are set on it rather than inserting another.
        if (block == source.m_document->begin()) {
            cursor.setBlockFormat(block.blockFormat());
            cursor.setBlockCharFormat(block.charFormat());
        } else {
            cursor.insertBlock(block.blockFormat(), block.charFormat());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat()) {
                cursor.insertText(fragment.text(), format);
                continue;
            }
            // Pictures get names of this document's own series, so later insertions never
            // collide with them.
            QTextImageFormat image = format.toImageFormat();
            const QImage picture =
                source.m_document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            // One fragment can hold several adjacent picture characters sharing one format; each
            // is inserted separately with its own resource.
            for (int i = 0; i < fragment.length(); ++i) {
                const QUrl name(QStringLiteral("zephyra-picture://%1").arg(++m_pictureCount));
                m_document->addResource(QTextDocument::ImageResource, name, picture);
                image.setName(name.toString());
                cursor.insertImage(image);
            }
        }
    }
    cursor.endEditBlock();
    m_cursor = QTextCursor(m_document);
    caretMoved();
}

// The style the next inserted text will take.
CharAttributes WorksheetDocument::currentAttributes() const
{
    return attributesOf(m_current);
}

CharAttributes WorksheetDocument::attributesAt(int position) const
{
    return attributesOf(rawFormatAt(position));
}

// Centre is tested before Right; justified or other flags read as Left.
ParagraphAlignment WorksheetDocument::alignmentAt(int position) const
{
    const Qt::Alignment alignment = m_document->findBlock(position).blockFormat().alignment();
    if (alignment & Qt::AlignHCenter)
        return ParagraphAlignment::Centre;
    if (alignment & Qt::AlignRight)
        return ParagraphAlignment::Right;
    return ParagraphAlignment::Left;
}

bool WorksheetDocument::keepsWithNextAt(int position) const
{
    return m_document->findBlock(position).blockFormat().boolProperty(keepWithNextProperty);
}

QList<int> WorksheetDocument::tabStopsAt(int position) const
{
    return tabStopsTwips(m_document->findBlock(position).blockFormat());
}

// The character is checked as well as the format, because rawFormatAt can hand back a borrowed
// format, such as the next block's at a paragraph end, for a position that holds no picture.
bool WorksheetDocument::isPictureAt(int position) const
{
    return rawFormatAt(position).isImageFormat() &&
           m_document->characterAt(position) == QChar::ObjectReplacementCharacter;
}

// The size set in the format, in document pixels, with the picture's own pixel size wherever a
// side is unset, converted to twips; an empty size where there is no picture.
QSizeF WorksheetDocument::pictureShownTwipsAt(int position) const
{
    if (!isPictureAt(position))
        return QSizeF();
    const QTextImageFormat format = rawFormatAt(position).toImageFormat();
    const QImage picture = pictureAt(position);
    const double width = format.width() > 0 ? format.width() : picture.width();
    const double height = format.height() > 0 ? format.height() : picture.height();
    return QSizeF(width * twipsPerPixel, height * twipsPerPixel);
}

QString WorksheetDocument::readableText() const
{
    QString out;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block != m_document->begin())
            out += QLatin1Char('\n');
        out += readableText(block);
    }
    return out;
}

QString WorksheetDocument::readableText(const QTextBlock &block)
{
    QString out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat()) {
            out += fragment.text();
            continue;
        }
        const QString standIn = format.stringProperty(textStandInProperty);
        for (int i = 0; i < fragment.length(); ++i)
            out += standIn.isEmpty() ? QStringLiteral("[picture]") : standIn;
    }
    return out;
}

// A null image where there is no picture at the position or no resource under its name.
QImage WorksheetDocument::pictureAt(int position) const
{
    if (!isPictureAt(position))
        return QImage();
    const QString name = rawFormatAt(position).toImageFormat().name();
    return m_document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}
