#include "rtfwriter.h"

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QBuffer>
#include <QColorSpace>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <array>

namespace {

constexpr int twipsPerPixel = 15; // 96 dots per inch
constexpr int hexLineLength = 128;

// Characters of windows-1252 above 0x7F, written as \'hh; everything else outside ASCII goes
// out as \uN. Undefined bytes (0x81, 0x8D, ...) decode to C1 controls and are left out.
const QHash<char16_t, uchar> &cp1252Bytes()
{
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> bytes;
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString decoded = decoder(QByteArrayView(&byte, 1));
            if (decoded.size() == 1 && decoded[0].unicode() >= 0xA0 &&
                decoded[0] != QChar::ReplacementCharacter)
                bytes.insert(decoded[0].unicode(), uchar(b));
        }
        return bytes;
    }();
    return table;
}

// Twips in one unit of a page's sizes and margins. Converted from the units they are defined
// in, A4's millimetres give its exact size (11906 x 16838); Qt's own conversion to points
// rounds to whole points (11900 x 16840) and its margins likewise.
double twipsPer(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return 1440 / 25.4;
    case QPageLayout::Point:
        return 20;
    case QPageLayout::Inch:
        return 1440;
    case QPageLayout::Pica:
        return 240;
    case QPageLayout::Didot: // Qt's factors for these two
        return 20 * 1.065826771;
    case QPageLayout::Cicero:
        return 20 * 12.789921252;
    }
    return 20;
}

const char *familyOf(const QString &font)
{
    if (WorksheetDocument::sameFontName(font, QStringLiteral("Courier New")))
        return "\\fmodern\\fprq1";
    if (WorksheetDocument::sameFontName(font, QStringLiteral("Times New Roman")))
        return "\\froman\\fprq2";
    if (WorksheetDocument::sameFontName(font, QStringLiteral("Arial")))
        return "\\fswiss\\fprq2";
    if (WorksheetDocument::sameFontName(font, QStringLiteral("Comic Sans MS")))
        return "\\fscript\\fprq2";
    return "\\fnil";
}

// The same pixels as a palette picture when there are at most 256 colours; a null image when
// there are more, or the picture is not of 32 bits a pixel. Graphs and tables have a handful of
// colours: as a palette PNG they are a quarter of the data for zlib and are not filtered (libpng
// filters no palette rows), which halves the cost of a graph sheet and makes the file smaller,
// and they decode to exactly the same colours. Only the file gets the palette: the document
// keeps its own picture, which a PDF shares between identical graphs.
QImage asPalette(const QImage &picture)
{
    const QImage::Format format = picture.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return QImage();
    // What pixel() reads: an RGB32 pixel is opaque whatever its top byte holds.
    const QRgb opaque = format == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return QImage();
    // Open addressing in a table of twice the largest palette; most pixels repeat the one
    // before them and skip it.
    constexpr quint32 slots = 512;
    std::array<QRgb, slots> keys{};
    std::array<int, slots> indexes;
    indexes.fill(-1);
    QList<QRgb> colors;
    colors.reserve(256);
    const auto indexOf = [&](QRgb color) {
        quint32 slot = (color * 0x9E3779B1u) >> 23;
        while (indexes[slot] >= 0) {
            if (keys[slot] == color)
                return indexes[slot];
            slot = (slot + 1) % slots;
        }
        if (colors.size() == 256)
            return -1;
        keys[slot] = color;
        indexes[slot] = int(colors.size());
        colors.append(color);
        return indexes[slot];
    };
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb color = in[x] | opaque;
            if (lastIndex < 0 || color != last) {
                last = color;
                lastIndex = indexOf(color);
                if (lastIndex < 0)
                    return QImage();
            }
            out[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(colors);
    indexed.setDotsPerMeterX(picture.dotsPerMeterX());
    indexed.setDotsPerMeterY(picture.dotsPerMeterY());
    if (picture.colorSpace().isValid())
        indexed.setColorSpace(picture.colorSpace());
    for (const QString &key : picture.textKeys())
        indexed.setText(key, picture.text(key));
    return indexed;
}

class Writer
{
public:
    explicit Writer(const WorksheetDocument &document) : m_document(document), m_text(document.textDocument())
    {}

    QByteArray run()
    {
        collectTables();
        m_out.reserve(64 * 1024);
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f" + QByteArray::number(i) + familyOf(m_fonts[i]) + "\\fcharset0 ";
            appendText(m_fonts[i]);
            m_out += ";}";
        }
        m_out += "}\n{\\colortbl;";
        for (QRgb rgb : std::as_const(m_colors)) {
            m_out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) +
                     "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
        }
        m_out += "}\n";
        writePage(m_document.pageLayout());
        const QList<int> breaks = PrintedPage::pageBreaksBeforeKeptRuns(*m_text, m_document.pageLayout());
        m_pageBreaks = QSet<int>(breaks.begin(), breaks.end());
        for (QTextBlock block = m_text->begin(); block.isValid(); block = block.next())
            writeBlock(block);
        m_out += "}\n";
        return m_out;
    }

private:
    // The page the document prints on, so that a word processor lays it out on the same paper
    // with the same margins (without it, it takes its own default page).
    void writePage(const QPageLayout &page)
    {
        const QPageSize size = page.pageSize();
        QSizeF paper = size.definitionSize() * twipsPer(QPageLayout::Unit(size.definitionUnits()));
        if (page.orientation() == QPageLayout::Landscape)
            paper.transpose();
        const QMarginsF margins = page.margins() * twipsPer(page.units());
        const auto twips = [](double value) { return QByteArray::number(qRound(value)); };
        m_out += "\\paperw" + twips(paper.width()) + "\\paperh" + twips(paper.height()) + "\\margl" +
                 twips(margins.left()) + "\\margr" + twips(margins.right()) + "\\margt" +
                 twips(margins.top()) + "\\margb" + twips(margins.bottom());
        if (page.orientation() == QPageLayout::Landscape)
            m_out += "\\landscape";
        m_out += "\n";
    }

    int fontIndex(const QString &name)
    {
        const QString canonical = WorksheetDocument::canonicalFontName(name);
        for (int i = 0; i < m_fonts.size(); ++i) {
            if (WorksheetDocument::sameFontName(m_fonts[i], canonical))
                return i;
        }
        m_fonts.append(canonical);
        return int(m_fonts.size()) - 1;
    }

    int colorIndex(const QColor &color)
    {
        const QRgb rgb = color.rgb() | 0xFF000000u;
        int index = int(m_colors.indexOf(rgb));
        if (index < 0) {
            m_colors.append(rgb);
            index = int(m_colors.size()) - 1;
        }
        return index + 1; // entry 0 is "automatic"
    }

    void note(const QTextCharFormat &format)
    {
        const CharAttributes attributes = WorksheetDocument::attributesOf(format);
        fontIndex(attributes.fontName);
        colorIndex(attributes.color);
    }

    // Fonts and colours in order of first use, so the usual worksheet starts with the font of
    // its first line as \f0.
    void collectTables()
    {
        for (QTextBlock block = m_text->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                note(it.fragment().charFormat());
            note(block.charFormat());
        }
        if (m_fonts.isEmpty())
            fontIndex(WorksheetDocument::defaultAttributes().fontName);
        if (m_colors.isEmpty())
            colorIndex(Qt::black);
    }

    void writeAttributes(const QTextCharFormat &format)
    {
        const CharAttributes attributes = WorksheetDocument::attributesOf(format);
        if (m_haveAttributes && attributes == m_attributes &&
            WorksheetDocument::canonicalFontName(attributes.fontName) ==
                WorksheetDocument::canonicalFontName(m_attributes.fontName))
            return;
        m_attributes = attributes;
        m_haveAttributes = true;
        // Half-points: sizes like 10.25 pt have no exact form and are rounded.
        const int halfPoints = std::max(1, qRound(attributes.fontSize * 2));
        m_out += "\\plain\\f" + QByteArray::number(fontIndex(attributes.fontName)) + "\\fs" +
                 QByteArray::number(halfPoints);
        if (attributes.bold)
            m_out += "\\b";
        if (attributes.italic)
            m_out += "\\i";
        if (attributes.underline)
            m_out += "\\ul";
        if (const int spacing = qRound(attributes.letterSpacing * 20); spacing > 0)
            m_out += "\\expndtw" + QByteArray::number(spacing);
        m_out += "\\cf" + QByteArray::number(colorIndex(attributes.color)) + ' ';
    }

    // `proportional`: a space that follows a space is written in a group of its own. Word
    // processors give a run of spaces in a proportional font extra width (LibreOffice turns each
    // into a six-per-em space and a space), which would push a row of graphs onto two lines.
    void appendText(const QString &text, bool proportional = false)
    {
        const QHash<char16_t, uchar> &cp1252 = cp1252Bytes();
        static constexpr char hex[] = "0123456789abcdef";
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            const bool space = c == ' ';
            if (space && proportional && m_spaceBefore) {
                m_out += "{ }";
                continue;
            }
            m_spaceBefore = space;
            if (c == '\\' || c == '{' || c == '}') {
                m_out += '\\';
                m_out += char(c);
            } else if (c == '\t') {
                m_out += "\\tab ";
            } else if (c == QChar::LineSeparator) {
                m_out += "\\line ";
            } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter) {
                continue;
            } else if (c < 0x80) {
                m_out += char(c);
            } else if (const auto found = cp1252.constFind(c); found != cp1252.constEnd()) {
                m_out += "\\'";
                m_out += hex[found.value() >> 4];
                m_out += hex[found.value() & 0xF];
            } else {
                // Signed 16-bit, one \u per UTF-16 unit (so characters outside the BMP become a
                // surrogate pair), each with exactly the one fallback character \uc1 promises.
                m_out += "\\u" + QByteArray::number(int(qint16(c))) + '?';
            }
        }
    }

    void writePicture(const QTextImageFormat &format)
    {
        const QImage picture =
            m_text->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        if (picture.isNull())
            return;
        QByteArray png = m_encoded.value(picture.cacheKey());
        if (png.isEmpty()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            // Worksheet pictures are line drawings: light compression costs a fraction of the
            // time and hardly any size.
            writer.setQuality(75);
            const QImage palette = asPalette(picture);
            if (!writer.write(palette.isNull() ? picture : palette))
                return;
            m_encoded.insert(picture.cacheKey(), png);
        }
        const double width = format.width() > 0 ? format.width() : picture.width();
        const double height = format.height() > 0 ? format.height() : picture.height();
        m_out += "{\\pict\\pngblip\\picw" + QByteArray::number(picture.width()) + "\\pich" +
                 QByteArray::number(picture.height()) + "\\picwgoal" +
                 QByteArray::number(qRound(width * twipsPerPixel)) + "\\pichgoal" +
                 QByteArray::number(qRound(height * twipsPerPixel)) + '\n';
        static constexpr char hex[] = "0123456789abcdef";
        const qsizetype start = m_out.size();
        const qsizetype lines = (png.size() * 2 + hexLineLength - 1) / hexLineLength;
        m_out.resize(start + png.size() * 2 + lines);
        char *out = m_out.data() + start;
        const auto *bytes = reinterpret_cast<const uchar *>(png.constData());
        for (qsizetype i = 0; i < png.size(); ++i) {
            *out++ = hex[bytes[i] >> 4];
            *out++ = hex[bytes[i] & 0xF];
            if ((i + 1) % (hexLineLength / 2) == 0 || i + 1 == png.size())
                *out++ = '\n';
        }
        m_out += '}';
    }

    void writeBlock(const QTextBlock &block)
    {
        const QTextBlockFormat paragraph = block.blockFormat();
        const Qt::Alignment alignment = paragraph.alignment();
        m_out += (alignment & Qt::AlignHCenter) ? "\\pard\\qc"
                 : (alignment & Qt::AlignRight) ? "\\pard\\qr"
                                                : "\\pard\\ql";
        // Each line at least as tall as our print makes it: the word processor's own height of
        // the same fonts is never more, so its pages break where ours do, and text the teacher
        // enlarges there still grows its line. No widow control: our print has none.
        m_out += "\\sl" + QByteArray::number(PrintedPage::lineHeightTwips(block)) + "\\slmult0\\nowidctlpar";
        if ((paragraph.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
            m_pageBreaks.contains(block.blockNumber()))
            m_out += "\\pagebb";
        // A run kept together is kept whole, its last paragraph too.
        const bool keepWithNext = PrintedPage::keepsWithNext(block);
        if (keepWithNext || (block.previous().isValid() && PrintedPage::keepsWithNext(block.previous())))
            m_out += "\\keep";
        if (keepWithNext)
            m_out += "\\keepn";
        // Left stops, in ascending order as RTF wants them. A paragraph without any writes none,
        // and keeps each side's own default stops.
        for (const int stop : WorksheetDocument::tabStopsTwips(paragraph))
            m_out += "\\tx" + QByteArray::number(stop);
        m_out += ' ';
        m_spaceBefore = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            writeAttributes(format);
            if (format.isImageFormat()) {
                for (int i = 0; i < fragment.length(); ++i)
                    writePicture(format.toImageFormat());
                m_spaceBefore = false;
            } else {
                const CharAttributes attributes = WorksheetDocument::attributesOf(format);
                appendText(fragment.text(), !WorksheetDocument::sameFontName(attributes.fontName,
                                                                             QStringLiteral("Courier New")));
            }
        }
        // The line break that ends this paragraph carries the attributes of the paragraph
        // that follows (that is where the document keeps them), so an empty line keeps its
        // size and font.
        const QTextBlock next = block.next();
        writeAttributes(next.isValid() ? next.charFormat() : block.charFormat());
        m_out += "\\par\n";
    }

    const WorksheetDocument &m_document;
    const QTextDocument *m_text;
    QByteArray m_out;
    QStringList m_fonts;
    QVector<QRgb> m_colors;
    QHash<qint64, QByteArray> m_encoded;
    CharAttributes m_attributes;
    bool m_haveAttributes = false;
    bool m_spaceBefore = false;
    // Where our print starts a page before a run of paragraphs kept together.
    QSet<int> m_pageBreaks;
};

} // namespace

QByteArray RtfWriter::write(const WorksheetDocument &document)
{
    return Writer(document).run();
}
