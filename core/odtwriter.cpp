#include "odtwriter.h"

#include "odtpackage.h"
#include "printedpage.h"
#include "worksheetdocument.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString foNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString manifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

// Marks a paragraph of the copy Qt writes with the font of its paragraph mark, so that paragraphs
// whose marks differ get styles of their own.
constexpr int markFontProperty = QTextFormat::UserProperty + 100;

QString points(double twips)
{
    return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

// What a paragraph's own style adds to what Qt writes for it.
struct ParagraphExtras
{
    bool keepWithNext = false;
    QTextCharFormat mark; // the font of an empty line
};

void writeTextProperties(QXmlStreamWriter &xml, const QTextCharFormat &format)
{
    const CharAttributes attributes = WorksheetDocument::attributesOf(format);
    xml.writeEmptyElement(styleNs, QStringLiteral("text-properties"));
    xml.writeAttribute(foNs, QStringLiteral("font-family"),
                       WorksheetDocument::canonicalFontName(attributes.fontName));
    xml.writeAttribute(foNs, QStringLiteral("font-size"), QString::number(attributes.fontSize) + "pt");
    if (attributes.bold)
        xml.writeAttribute(foNs, QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (attributes.italic)
        xml.writeAttribute(foNs, QStringLiteral("font-style"), QStringLiteral("italic"));
    // An underlined mark (the line after an underlined heading) reads back underlined.
    if (attributes.underline)
        xml.writeAttribute(styleNs, QStringLiteral("text-underline-style"), QStringLiteral("solid"));
}

// Copies an XML entry token by token; `element` may write a start element itself (true) instead
// of the reader's, `ending` may write more before an element ends. Qt indents its XML, also inside
// paragraphs, where ODF readers take the line break and indent for a space: white space with a
// line break in it is left out (Qt writes the document's own line breaks as elements).
std::optional<QByteArray>
rewrittenXml(const QByteArray &in, const std::function<bool(QXmlStreamReader &, QXmlStreamWriter &)> &element,
             const std::function<void(QXmlStreamReader &, QXmlStreamWriter &)> &ending)
{
    QByteArray out;
    QXmlStreamReader reader(in);
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isWhitespace() && reader.text().contains(QLatin1Char('\n')))
            continue;
        if (reader.isStartElement()) {
            // Declared before the element, so that it is written with its own prefix.
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
                writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
            if (!element(reader, writer)) {
                writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
                writer.writeAttributes(reader.attributes());
            }
            continue;
        }
        if (reader.isEndElement())
            ending(reader, writer);
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError())
        return std::nullopt;
    return out;
}

// Qt writes each paragraph format as an automatic style "pN", N its index in the document's
// formats. LibreOffice keeps "true" for keep-together as nothing: ODF says "always".
std::optional<QByteArray> completedContent(const QByteArray &content,
                                           const QHash<int, ParagraphExtras> &extras)
{
    const ParagraphExtras *current = nullptr;
    bool inRun = false;
    const auto element = [&](QXmlStreamReader &reader, QXmlStreamWriter &writer) {
        if (reader.namespaceUri() != styleNs)
            return false;
        if (reader.name() == QLatin1String("style")) {
            const QString name = reader.attributes().value(styleNs, QStringLiteral("name")).toString();
            const auto found =
                name.startsWith(QLatin1Char('p')) ? extras.constFind(name.mid(1).toInt()) : extras.constEnd();
            current = found == extras.constEnd() ? nullptr : &found.value();
            inRun = reader.attributes().value(styleNs, QStringLiteral("family")) == QLatin1String("text");
            return false;
        }
        if (reader.name() == QLatin1String("text-properties") && inRun) {
            // Qt leaves out a plain weight and slant, so a run would take its paragraph's: our
            // runs name their own.
            writer.writeStartElement(styleNs, QStringLiteral("text-properties"));
            writer.writeAttributes(reader.attributes());
            for (const char *property : {"font-weight", "font-style"}) {
                if (!reader.attributes().hasAttribute(foNs, QLatin1String(property)))
                    writer.writeAttribute(foNs, QLatin1String(property), QStringLiteral("normal"));
            }
            return true;
        }
        if (reader.name() != QLatin1String("paragraph-properties") || !current)
            return false;
        writer.writeStartElement(styleNs, QStringLiteral("paragraph-properties"));
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            if (attribute.namespaceUri() == foNs && attribute.name() == QLatin1String("keep-together"))
                writer.writeAttribute(foNs, QStringLiteral("keep-together"),
                                      attribute.value() == QLatin1String("true") ? QStringLiteral("always")
                                                                                 : QStringLiteral("auto"));
            else
                writer.writeAttribute(attribute);
        }
        // Our print has no widow control.
        writer.writeAttribute(foNs, QStringLiteral("orphans"), QStringLiteral("0"));
        writer.writeAttribute(foNs, QStringLiteral("widows"), QStringLiteral("0"));
        if (current->keepWithNext)
            writer.writeAttribute(foNs, QStringLiteral("keep-with-next"), QStringLiteral("always"));
        return true;
    };
    const auto ending = [&](QXmlStreamReader &reader, QXmlStreamWriter &writer) {
        if (current && reader.namespaceUri() == styleNs && reader.name() == QLatin1String("style")) {
            writeTextProperties(writer, current->mark);
            current = nullptr;
        }
    };
    return rewrittenXml(content, element, ending);
}

std::optional<QByteArray> completedManifest(const QByteArray &manifest)
{
    const auto element = [](QXmlStreamReader &, QXmlStreamWriter &) { return false; };
    const auto ending = [](QXmlStreamReader &reader, QXmlStreamWriter &writer) {
        if (reader.namespaceUri() == manifestNs && reader.name() == QLatin1String("manifest")) {
            writer.writeEmptyElement(manifestNs, QStringLiteral("file-entry"));
            writer.writeAttribute(manifestNs, QStringLiteral("media-type"), QStringLiteral("text/xml"));
            writer.writeAttribute(manifestNs, QStringLiteral("full-path"), QStringLiteral("styles.xml"));
        }
    };
    return rewrittenXml(manifest, element, ending);
}

// The page: paper, orientation and margins as the RTF writer gives them, as the only page style;
// and what every paragraph starts from.
QByteArray stylesXml(const QPageLayout &page)
{
    const QPageSize size = page.pageSize();
    // In millimetres, exact for A4 and Letter alike (Qt rounds sizes in points to whole points).
    constexpr double twipsPerMillimetre = 1440 / 25.4;
    QSizeF paper = size.size(QPageSize::Millimeter) * twipsPerMillimetre;
    if (page.orientation() == QPageLayout::Landscape)
        paper.transpose();
    const QMarginsF margins = page.margins(QPageLayout::Millimeter) * twipsPerMillimetre;
    QByteArray out;
    QXmlStreamWriter xml(&out);
    const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    xml.writeStartDocument();
    xml.writeNamespace(officeNs, QStringLiteral("office"));
    xml.writeNamespace(styleNs, QStringLiteral("style"));
    xml.writeNamespace(foNs, QStringLiteral("fo"));
    xml.writeStartElement(officeNs, QStringLiteral("document-styles"));
    xml.writeAttribute(officeNs, QStringLiteral("version"), QStringLiteral("1.2"));
    // Text kerned in pairs, as our print sets it (and as word processors set RTF): without it a
    // title in large print is wider, and can take a second line.
    xml.writeStartElement(officeNs, QStringLiteral("styles"));
    xml.writeStartElement(styleNs, QStringLiteral("default-style"));
    xml.writeAttribute(styleNs, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(styleNs, QStringLiteral("text-properties"));
    xml.writeAttribute(styleNs, QStringLiteral("letter-kerning"), QStringLiteral("true"));
    xml.writeEndElement(); // default-style
    xml.writeEndElement(); // styles
    xml.writeStartElement(officeNs, QStringLiteral("automatic-styles"));
    xml.writeStartElement(styleNs, QStringLiteral("page-layout"));
    xml.writeAttribute(styleNs, QStringLiteral("name"), QStringLiteral("Page"));
    xml.writeEmptyElement(styleNs, QStringLiteral("page-layout-properties"));
    xml.writeAttribute(foNs, QStringLiteral("page-width"), points(paper.width()));
    xml.writeAttribute(foNs, QStringLiteral("page-height"), points(paper.height()));
    xml.writeAttribute(styleNs, QStringLiteral("print-orientation"),
                       page.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                    : QStringLiteral("portrait"));
    xml.writeAttribute(foNs, QStringLiteral("margin-left"), points(margins.left()));
    xml.writeAttribute(foNs, QStringLiteral("margin-right"), points(margins.right()));
    xml.writeAttribute(foNs, QStringLiteral("margin-top"), points(margins.top()));
    xml.writeAttribute(foNs, QStringLiteral("margin-bottom"), points(margins.bottom()));
    xml.writeEndElement(); // page-layout
    xml.writeEndElement(); // automatic-styles
    xml.writeStartElement(officeNs, QStringLiteral("master-styles"));
    xml.writeEmptyElement(styleNs, QStringLiteral("master-page"));
    xml.writeAttribute(styleNs, QStringLiteral("name"), QStringLiteral("Standard"));
    xml.writeAttribute(styleNs, QStringLiteral("page-layout-name"), QStringLiteral("Page"));
    xml.writeEndElement(); // master-styles
    xml.writeEndDocument();
    return out;
}

} // namespace

QByteArray OdtWriter::write(const WorksheetDocument &document, const QDateTime &written)
{
    const QTextDocument *original = document.textDocument();
    const QList<int> breaks = PrintedPage::pageBreaksBeforeKeptRuns(*original, document.pageLayout());
    const QSet<int> breakBefore(breaks.begin(), breaks.end());
    // Qt writes what a paragraph's format holds: a copy gets each line's height as our print
    // gives it (at least that: a line the teacher enlarges in the word processor still grows), the
    // page breaks before runs kept together, and the last paragraph of such a run kept whole.
    std::unique_ptr<QTextDocument> copy(original->clone());
    QTextCursor cursor(copy.get());
    QTextBlock source = original->begin();
    for (QTextBlock block = copy->begin(); block.isValid() && source.isValid();
         block = block.next(), source = source.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(double(PrintedPage::lineHeightTwips(source)) / WorksheetDocument::twipsPerPixel,
                             QTextBlockFormat::MinimumHeight);
        if (breakBefore.contains(source.blockNumber()))
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        const bool kept = PrintedPage::keepsWithNext(source) ||
                          (source.previous().isValid() && PrintedPage::keepsWithNext(source.previous()));
        format.setNonBreakableLines(kept);
        const CharAttributes mark = WorksheetDocument::attributesOf(source.charFormat());
        format.setProperty(markFontProperty, QStringLiteral("%1|%2|%3|%4|%5")
                                                 .arg(mark.fontName)
                                                 .arg(mark.fontSize)
                                                 .arg(mark.bold)
                                                 .arg(mark.italic)
                                                 .arg(mark.underline));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        // Qt names "Sans" for text whose format names no font: each run gets the font it shows in
        // (collected first: a change may join runs).
        std::vector<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back(it.fragment());
        for (const QTextFragment &fragment : fragments) {
            const CharAttributes attributes = WorksheetDocument::attributesOf(fragment.charFormat());
            QTextCharFormat font;
            const QString family = WorksheetDocument::canonicalFontName(attributes.fontName);
            font.setFontFamilies({family});
            // The property Qt 6.4's writer reads the font from.
            font.setProperty(QTextFormat::OldFontFamily, family);
            font.setFontPointSize(attributes.fontSize);
            font.setFontWeight(attributes.bold ? QFont::Bold : QFont::Normal);
            font.setFontItalic(attributes.italic);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(font);
        }
    }
    QHash<int, ParagraphExtras> extras;
    for (QTextBlock block = copy->begin(), from = original->begin(); block.isValid() && from.isValid();
         block = block.next(), from = from.next())
        extras.insert(block.blockFormatIndex(), {PrintedPage::keepsWithNext(from), from.charFormat()});

    QByteArray package;
    {
        QBuffer buffer(&package);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "ODF");
        if (!writer.write(copy.get()))
            return QByteArray();
    }
    std::optional<std::vector<OdtPackage::Entry>> entries = OdtPackage::readAll(package);
    if (!entries)
        return QByteArray();
    std::vector<OdtPackage::Entry> out;
    out.push_back({QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text")});
    for (OdtPackage::Entry &entry : *entries) {
        std::optional<QByteArray> data = entry.data;
        if (entry.name == QLatin1String("mimetype"))
            continue;
        if (entry.name == QLatin1String("content.xml"))
            data = completedContent(entry.data, extras);
        else if (entry.name == QLatin1String("META-INF/manifest.xml"))
            data = completedManifest(entry.data);
        if (!data)
            return QByteArray();
        out.push_back({entry.name, *data});
        if (entry.name == QLatin1String("content.xml"))
            out.push_back({QStringLiteral("styles.xml"), stylesXml(document.pageLayout())});
    }
    return OdtPackage::write(out, written);
}
