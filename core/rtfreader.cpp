#include "rtfreader.h"

#include "printedpage.h"
#include "rtfcodepages.h"
#include "rtfkeywords.h"
#include "rtfpictures.h"
#include "worksheetdocument.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QVector>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace RtfReading;

namespace {

constexpr int maxHalfPoints = 3276;
// Characters of a font's name, counted as the document keeps it (what the writer writes back).
constexpr qsizetype maxFontNameLength = 256;
// What is collected of a name before it is cleaned and cut to length: enough that characters
// left out (control characters, padding) never cost a name its end, bounded all the same.
constexpr qsizetype maxFontNameCollected = 4 * maxFontNameLength;

QString count(qint64 value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
}

enum class Destination : quint8
{
    Body, // text shown in the document
    Skip, // everything up to the group's end is ignored
    FontTable,
    ColorTable,
    Picture,
    ShapeInstance,     // shape properties: no text, only the shape's own picture
    ShapePropertyName, // {\sn name}
};

struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    // Twips added after each character (\expndtw); condensed text is read at its own spacing.
    int letterSpacing = 0;
    // After \dbch the text is East Asian, and word processors give its size with \afs (the
    // Latin size \fs stays as it was for the text around it).
    bool doubleByte = false;
    int asianHalfPoints = 0;

    int effectiveHalfPoints() const
    {
        return doubleByte && asianHalfPoints > 0 ? asianHalfPoints : halfPoints;
    }

    bool operator==(const CharState &o) const
    {
        return font == o.font && effectiveHalfPoints() == o.effectiveHalfPoints() && bold == o.bold &&
               italic == o.italic && underline == o.underline && color == o.color &&
               letterSpacing == o.letterSpacing;
    }
    bool operator!=(const CharState &o) const { return !(*this == o); }
};

// Tab stops of one paragraph: word processors allow 64, and a file that names more (or names
// one off any page, or before the margin) gets those it can use.
constexpr qsizetype maxTabStops = 64;
// Letter spacing up to 6.35 points: what the format index below has room for.
constexpr int maxLetterSpacingTwips = 127;
constexpr qint64 largestTabStopTwips = 200 * PrintedPage::twipsPerInch; // the widest PDF page

// What \pard resets.
struct ParagraphState
{
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    bool keepWithNext = false;
    bool pageBreakBefore = false;
    QList<int> tabStops; // in twips, as the file names them
};

struct GroupState
{
    Destination destination = Destination::Body;
    CharState chars;
    ParagraphState paragraph;
    int unicodeSkip = 1;
};

// The page as a file names it, in twips; a side or margin it does not name stays empty.
struct PageWords
{
    enum Field
    {
        Width,
        Height,
        Left,
        Right,
        Top,
        Bottom,
        FieldCount
    };
    std::optional<qint64> values[FieldCount];

    bool any() const
    {
        return std::any_of(std::begin(values), std::end(values), [](const auto &v) { return v.has_value(); });
    }
};

struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's
};

// A control word's number, where it has one.
struct Parameter
{
    bool given = false;
    qint64 value = 0;

    qint64 valueOr(qint64 fallback) const { return given ? value : fallback; }
    // Switches such as \b and \keepn are on bare and off as \b0.
    bool on() const { return !given || value != 0; }
    int clamped(qint64 fallback, qint64 low, qint64 high) const
    {
        return int(std::clamp(valueOr(fallback), low, high));
    }
};

bool isHexDigit(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(uchar c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool isLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What the document will hold, in order. Reading collects these first and builds the document
// only once the whole file has been accepted: a refused file costs no document, and the
// document is built in one edit, so nothing is laid out while reading.
struct Piece
{
    enum Kind : quint8
    {
        Text,         // characters [start, start + length) of the text, in `format`
        Picture,      // picture number `start`, in `format`
        EndParagraph, // the current paragraph ends with `alignment`, `keepWithNext`, `pageBreakBefore`,
                      // `tabStops`
        NewParagraph, // a new paragraph, empty, whose mark carries `format`
    };
    Kind kind = Text;
    bool keepWithNext = false;
    bool pageBreakBefore = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int format = 0;    // into the table of formats
    int tabStops = -1; // into the table of tab stops; -1: none
    qsizetype start = 0;
    qsizetype length = 0;
};

class Parser
{
public:
    Parser(const QByteArray &rtf, const RtfReadLimits &limits)
        : m_data(reinterpret_cast<const uchar *>(rtf.constData())), m_size(rtf.size()), m_limits(limits),
          m_pictureDecoder(limits)
    {}

    bool parse();
    void build(QTextCursor &cursor, WorksheetDocument &document) const;
    QString error() const { return m_error; }
    int picturesLost() const { return m_picturesLost; }
    RtfContents contents() const;
    // The page the file names; nothing when it names none, or none that can be printed on.
    std::optional<QPageLayout> page() const;

private:
    GroupState &top() { return m_stack.back(); }
    bool fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }
    bool failed() const { return !m_error.isEmpty(); }

    void openGroup();
    void closeGroup();
    void controlSequence();
    // Control words, each family by a handler of its own; a handler returns whether the word
    // was one of its family.
    void controlWord(Keyword keyword, const Parameter &parameter);
    void pictureWord(Keyword keyword, const Parameter &parameter);
    bool destinationWord(Keyword keyword, const Parameter &parameter);
    bool tableWord(Keyword keyword, const Parameter &parameter);
    bool characterFormatWord(Keyword keyword, const Parameter &parameter);
    bool paragraphWord(Keyword keyword, const Parameter &parameter);
    bool documentWord(Keyword keyword, const Parameter &parameter);
    bool characterWord(Keyword keyword, const Parameter &parameter);
    void controlSymbol(uchar symbol);
    int hexEscape();
    void skipGroupContent();
    bool readWord(std::string_view &word, bool &hasParameter, qint64 &parameter);
    bool countRun();
    void binaryData(qint64 length);

    // Text routing by destination.
    void textBytes(const uchar *bytes, qsizetype count);
    void textByte(uchar byte) { textBytes(&byte, 1); }
    void unicodeChar(char16_t c);
    void pictureText(const uchar *bytes, qsizetype count);

    // Body text and paragraphs.
    int codePageOf(const CharState &chars) const;
    bool isSymbolFont(const CharState &chars) const;
    void startRun();
    void decodePending();
    void flushRun();
    void ensureBlock();
    void paragraphBreak();
    Piece endOfParagraph(const ParagraphState &paragraph);
    void pageWord(Keyword keyword, const Parameter &parameter);
    QTextCharFormat formatOf(const CharState &chars) const;
    int formatIndex(const CharState &chars);

    int fontNameCodePage() const;
    bool fontNameFull() const { return m_fontName.size() + m_fontBytes.size() >= maxFontNameCollected; }
    void commitFont();
    void commitColor();

    void startPicture();
    void finishPicture();

    const uchar *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    RtfReadLimits m_limits;
    QString m_error;

    std::vector<GroupState> m_stack;
    bool m_done = false;
    bool m_ignorableNext = false;
    int m_pendingSkip = 0;
    int m_skipNested = 0;
    ParagraphState m_finalParagraph;

    PageWords m_documentPage;
    PageWords m_sectionPage; // of the first section: a document holds one page
    bool m_firstSectionEnded = false;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    QHash<int, bool> m_symbolFonts;
    bool m_fontActive = false;
    int m_fontNumber = 0;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontBytes;
    QString m_fontName;

    QVector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorHasValue = false;

    QString m_shapeProperty;
    QString m_lastShapeProperty;

    // The digits of the last control word's parameter as written, for messages: the value
    // itself saturates.
    std::string_view m_parameterText;

    std::vector<Piece> m_pieces;
    QString m_text; // all body text, in order; pieces point into it
    std::vector<PictureItem> m_pictures;
    // Runs share their formats: a QTextCharFormat per run would cost more than the run.
    std::vector<QTextCharFormat> m_formats;
    QHash<quint64, int> m_formatIndex;
    // Paragraphs in a row mostly have the same stops, which they share.
    std::vector<QList<int>> m_tabStops;
    bool m_pendingBreak = false;
    int m_pendingBreakFormat = 0;
    bool m_haveRun = false;
    CharState m_runState;
    QString m_runText;
    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    TextDecoders m_textDecoders;
    qint64 m_paragraphs = 1;
    qint64 m_runs = 0;
    qint64 m_paragraphRuns = 0;
    qint64 m_characters = 0;
    int m_picturesLost = 0;

    bool m_inPicture = false;
    size_t m_pictureDepth = 0;
    PictureState m_picture;
    PictureDecoder m_pictureDecoder;
};

bool Parser::parse()
{
    if (m_size > m_limits.maxFileBytes) {
        return fail(
            QStringLiteral("The file is too large to open (%1; the limit is %2).")
                .arg(RtfReadLimits::sizeText(m_size), RtfReadLimits::sizeText(m_limits.maxFileBytes)));
    }
    // A UTF-8 byte-order mark or blank lines before the start are harmless.
    if (m_size >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF)
        m_pos = 3;
    while (m_pos < m_size &&
           (m_data[m_pos] == ' ' || m_data[m_pos] == '\r' || m_data[m_pos] == '\n' || m_data[m_pos] == '\t'))
        ++m_pos;
    if (m_size - m_pos < 5 || std::string_view(reinterpret_cast<const char *>(m_data + m_pos), 5) != "{\\rtf")
        return fail(QStringLiteral("The file is not an RTF document."));

    while (m_pos < m_size && !m_done && !failed()) {
        if (!m_stack.empty() && top().destination == Destination::Skip) {
            skipGroupContent();
            continue;
        }
        const uchar c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            openGroup();
            break;
        case '}':
            ++m_pos;
            closeGroup();
            break;
        case '\\':
            ++m_pos;
            controlSequence();
            break;
        case '\r':
        case '\n':
            ++m_pos;
            break;
        default: {
            // A stretch of plain text at once; CR and LF inside it are line wrapping only.
            qsizetype end = m_pos + 1;
            while (end < m_size && m_data[end] != '{' && m_data[end] != '}' && m_data[end] != '\\' &&
                   m_data[end] != '\r' && m_data[end] != '\n')
                ++end;
            textBytes(m_data + m_pos, end - m_pos);
            m_pos = end;
            break;
        }
        }
    }
    if (failed())
        return false;
    if (!m_done) {
        const qsizetype open = qsizetype(m_stack.size()) + m_skipNested;
        return fail(QStringLiteral("The file is incomplete: it ends inside %1 unclosed group%2 (it may have "
                                   "been cut short).")
                        .arg(open)
                        .arg(open == 1 ? QString() : QStringLiteral("s")));
    }
    flushRun();
    if (failed())
        return false;
    if (!m_pendingBreak)
        m_pieces.push_back(endOfParagraph(m_finalParagraph));
    return true;
}

// Runs inside one edit (WorksheetDocument::refill): the cursor does not measure its line after
// every insertion, and a layout (if the document has one) hears of the change once.
void Parser::build(QTextCursor &cursor, WorksheetDocument &document) const
{
    for (const Piece &piece : m_pieces) {
        switch (piece.kind) {
        case Piece::Text:
            cursor.insertText(m_text.mid(piece.start, piece.length), m_formats[std::size_t(piece.format)]);
            break;
        case Piece::Picture: {
            const PictureItem &picture = m_pictures[std::size_t(piece.start)];
            QTextImageFormat format;
            format.merge(m_formats[std::size_t(piece.format)]);
            format.setName(document.addPictureResource(picture.image));
            format.setWidth(picture.width);
            format.setHeight(picture.height);
            cursor.insertImage(format);
            break;
        }
        case Piece::EndParagraph: {
            QTextBlockFormat block;
            block.setAlignment(piece.alignment);
            if (piece.keepWithNext)
                block.setProperty(WorksheetDocument::keepWithNextProperty, true);
            // A break before a paragraph kept with the next one is where a page had to start
            // for the run to stay whole (our writer puts it there for word processors). Our own
            // print finds it again wherever the run then stands; kept, it would start a page
            // there after any edit above it.
            if (piece.pageBreakBefore && !piece.keepWithNext)
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (piece.tabStops >= 0)
                block.setTabPositions(
                    WorksheetDocument::tabPositions(m_tabStops[std::size_t(piece.tabStops)]));
            cursor.setBlockFormat(block);
            break;
        }
        case Piece::NewParagraph:
            cursor.insertBlock(QTextBlockFormat(), m_formats[std::size_t(piece.format)]);
            break;
        }
    }
}

void Parser::openGroup()
{
    if (qsizetype(m_stack.size()) >= m_limits.maxGroupDepth) {
        fail(QStringLiteral("The file nests groups more than %1 deep.").arg(m_limits.maxGroupDepth));
        return;
    }
    if (m_stack.empty()) {
        m_stack.emplace_back();
    } else {
        m_stack.push_back(m_stack.back());
        // Groups inside a picture are its properties and identifiers, never its data.
        if (m_inPicture)
            top().destination = Destination::Skip;
    }
    m_ignorableNext = false;
    m_pendingSkip = 0;
}

void Parser::closeGroup()
{
    m_pendingSkip = 0;
    if (m_stack.empty())
        return;
    GroupState &state = top();
    if (m_inPicture && m_stack.size() == m_pictureDepth)
        finishPicture();
    if (state.destination == Destination::FontTable && m_fontActive)
        commitFont();
    if (state.destination == Destination::ShapePropertyName &&
        (m_stack.size() < 2 || m_stack[m_stack.size() - 2].destination != Destination::ShapePropertyName))
        m_lastShapeProperty = m_shapeProperty;
    if (m_stack.size() == 1) {
        m_finalParagraph = state.paragraph;
        m_done = true; // anything after the outermost group is not part of the document
    }
    m_stack.pop_back();
}

// Counts braces without interpreting anything, except what could hide a brace: escapes and the
// raw bytes of \bin.
void Parser::skipGroupContent()
{
    int nested = 0;
    while (m_pos < m_size) {
        const uchar c = m_data[m_pos];
        if (c == '{') {
            ++m_pos;
            if (qsizetype(m_stack.size()) + nested >= m_limits.maxGroupDepth) {
                fail(QStringLiteral("The file nests groups more than %1 deep.").arg(m_limits.maxGroupDepth));
                return;
            }
            ++nested;
        } else if (c == '}') {
            ++m_pos;
            if (nested == 0) {
                closeGroup(); // the skipped group's own end
                return;
            }
            --nested;
        } else if (c == '\\') {
            ++m_pos;
            if (m_pos >= m_size)
                break;
            if (isLetter(m_data[m_pos])) {
                std::string_view word;
                bool hasParameter = false;
                qint64 parameter = 0;
                readWord(word, hasParameter, parameter);
                if (word == "bin") {
                    binaryData(hasParameter ? parameter : 0);
                    if (failed())
                        return;
                }
            } else {
                ++m_pos;
                if (m_data[m_pos - 1] == '\'')
                    hexEscape();
            }
        } else {
            ++m_pos;
        }
    }
    if (m_pos >= m_size) {
        m_pos = m_size;
        m_skipNested = nested;
    }
}

bool Parser::readWord(std::string_view &word, bool &hasParameter, qint64 &parameter)
{
    const qsizetype start = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    word = std::string_view(reinterpret_cast<const char *>(m_data + start), size_t(m_pos - start));
    hasParameter = false;
    parameter = 0;
    bool negative = false;
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && m_data[m_pos + 1] >= '0' && m_data[m_pos + 1] <= '9') {
        negative = true;
        ++m_pos;
    }
    const qsizetype digits = m_pos;
    while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
        hasParameter = true;
        // Saturate: a 40-digit parameter is as absurd as the largest int, and treated as it.
        parameter = std::min<qint64>(parameter * 10 + (m_data[m_pos] - '0'), qint64(1) << 40);
        ++m_pos;
    }
    if (negative)
        parameter = -parameter;
    m_parameterText = std::string_view(reinterpret_cast<const char *>(m_data + digits - (negative ? 1 : 0)),
                                       size_t(m_pos - digits + (negative ? 1 : 0)));
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;
    return true;
}

void Parser::binaryData(qint64 length)
{
    const qint64 left = m_size - m_pos;
    if (length < 0) {
        fail(
            QStringLiteral("The file is damaged: a block of binary data claims a negative length (%1 bytes).")
                .arg(QString::fromLatin1(m_parameterText.data(), qsizetype(m_parameterText.size()))));
        return;
    }
    if (length > left) {
        // The claim as written: the parsed value stops growing at 2^40.
        fail(QStringLiteral("The file is damaged: a block of binary data claims %1 bytes, but only %2 are "
                            "left in the file.")
                 .arg(QString::fromLatin1(m_parameterText.data(), qsizetype(m_parameterText.size())),
                      count(left)));
        return;
    }
    if (m_inPicture && !m_stack.empty() && top().destination == Destination::Picture) {
        if (m_picture.data.size() + length > m_limits.maxPictureBytes) {
            fail(QStringLiteral("A picture in the file is larger than the %1 MB a picture may have.")
                     .arg(m_limits.maxPictureBytes >> 20));
            return;
        }
        m_picture.data.append(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(length));
    }
    m_pos += qsizetype(length);
}

void Parser::controlSequence()
{
    if (m_pos >= m_size)
        return; // a lone backslash at the very end: reported as an unclosed group
    const uchar c = m_data[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        controlSymbol(c);
        return;
    }
    std::string_view word;
    Parameter parameter;
    readWord(word, parameter.given, parameter.value);
    const Keyword keyword = keywordNamed(word);
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (m_pendingSkip > 0) {
        // A control word stands for one fallback character after \u.
        --m_pendingSkip;
        if (keyword == Keyword::Bin)
            binaryData(parameter.valueOr(0));
        return;
    }
    if (ignorable) {
        switch (keyword) {
        case Keyword::ShpPict:
        case Keyword::ShpInst:
        case Keyword::FldInst:
        case Keyword::Pict:
        case Keyword::FontTable:
        case Keyword::ColorTable:
            break;
        default:
            top().destination = Destination::Skip;
            return;
        }
    }
    controlWord(keyword, parameter);
}

// The two characters after \'. A malformed escape still stands for one character (so a \u
// fallback like \'3? is skipped whole), but never swallows a brace or backslash: those keep
// their meaning. Returns the byte, or -1 when the escape is malformed.
int Parser::hexEscape()
{
    const auto structural = [](uchar c) { return c == '{' || c == '}' || c == '\\'; };
    int value = 0;
    bool valid = true;
    for (int i = 0; i < 2; ++i) {
        if (m_pos >= m_size || structural(m_data[m_pos]))
            return -1;
        const uchar c = m_data[m_pos++];
        valid = valid && isHexDigit(c);
        value = valid ? value << 4 | hexValue(c) : 0;
    }
    return valid ? value : -1;
}

void Parser::controlSymbol(uchar symbol)
{
    m_ignorableNext = symbol == '*';
    if (symbol == '*')
        return;
    if (symbol == '\'') {
        const int value = hexEscape();
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (value >= 0 && top().destination != Destination::Picture)
            textByte(uchar(value));
        return;
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(symbol);
        break;
    case '~':
        unicodeChar(0x00A0);
        break;
    case '_':
        unicodeChar(0x2011);
        break;
    case '\r':
    case '\n':
        if (top().destination == Destination::Body)
            paragraphBreak();
        break;
    case '\t':
        unicodeChar(u'\t');
        break;
    default:
        break; // \- optional hyphen, \| \: index marks
    }
}

void Parser::controlWord(Keyword keyword, const Parameter &parameter)
{
    // Inside a picture every word is one of its properties (or its data).
    if (top().destination == Destination::Picture) {
        pictureWord(keyword, parameter);
        return;
    }
    // Each word belongs to one family at most; a word of none (unknown words, ignored ones,
    // picture properties outside a picture) changes nothing.
    using Handler = bool (Parser::*)(Keyword, const Parameter &);
    static constexpr Handler handlers[] = {&Parser::documentWord,  &Parser::destinationWord,
                                           &Parser::tableWord,     &Parser::characterFormatWord,
                                           &Parser::paragraphWord, &Parser::characterWord};
    for (const Handler handler : handlers) {
        if ((this->*handler)(keyword, parameter))
            return;
    }
}

// ---- control words ----

void Parser::pictureWord(Keyword keyword, const Parameter &parameter)
{
    switch (keyword) {
    case Keyword::PicW:
        m_picture.width = parameter.valueOr(0);
        return;
    case Keyword::PicH:
        m_picture.height = parameter.valueOr(0);
        return;
    case Keyword::PicWGoal:
        m_picture.goalWidth = parameter.valueOr(0);
        return;
    case Keyword::PicHGoal:
        m_picture.goalHeight = parameter.valueOr(0);
        return;
    case Keyword::PicScaleX:
        m_picture.scaleX = parameter.valueOr(100);
        return;
    case Keyword::PicScaleY:
        m_picture.scaleY = parameter.valueOr(100);
        return;
    case Keyword::PngBlip:
        m_picture.blip = BlipType::Png;
        return;
    case Keyword::JpegBlip:
        m_picture.blip = BlipType::Jpeg;
        return;
    case Keyword::DiBitmap:
        m_picture.blip = BlipType::Dib;
        return;
    case Keyword::WBitmap:
        m_picture.blip = BlipType::WindowsBitmap;
        return;
    case Keyword::MetafileBlip:
        m_picture.blip = BlipType::Metafile;
        return;
    case Keyword::WbmBitsPixel:
        m_picture.bitsPerPixel = parameter.valueOr(0);
        return;
    case Keyword::WbmWidthBytes:
        m_picture.widthBytes = parameter.valueOr(0);
        return;
    case Keyword::Bin:
        binaryData(parameter.valueOr(0));
        return;
    default:
        return;
    }
}

// The document's code page and default font, and its page.
bool Parser::documentWord(Keyword keyword, const Parameter &parameter)
{
    const Destination destination = top().destination;
    switch (keyword) {
    case Keyword::Ansi:
        m_documentCodePage = 1252;
        return true;
    case Keyword::Mac:
        m_documentCodePage = 10000;
        return true;
    case Keyword::Pc:
        m_documentCodePage = 437;
        return true;
    case Keyword::Pca:
        m_documentCodePage = 850;
        return true;
    case Keyword::AnsiCpg:
        if (parameter.given && parameter.value > 0 && parameter.value < 70000)
            m_documentCodePage = int(parameter.value);
        return true;
    case Keyword::Deff:
        m_defaultFont = parameter.clamped(0, 0, 1 << 20);
        return true;
    case Keyword::PaperWidth:
    case Keyword::PaperHeight:
    case Keyword::MarginLeft:
    case Keyword::MarginRight:
    case Keyword::MarginTop:
    case Keyword::MarginBottom:
    case Keyword::SectionPaperWidth:
    case Keyword::SectionPaperHeight:
    case Keyword::SectionMarginLeft:
    case Keyword::SectionMarginRight:
    case Keyword::SectionMarginTop:
    case Keyword::SectionMarginBottom:
        if (destination == Destination::Body)
            pageWord(keyword, parameter);
        return true;
    case Keyword::SectionDefaults:
        if (destination == Destination::Body && !m_firstSectionEnded)
            m_sectionPage = PageWords();
        return true;
    case Keyword::SectionEnd:
        if (destination == Destination::Body)
            m_firstSectionEnded = true;
        return true;
    default:
        return false;
    }
}

// Words that say what the rest of their group is: a table, a picture, a shape, a field, or
// something never shown.
bool Parser::destinationWord(Keyword keyword, const Parameter &)
{
    GroupState &state = top();
    switch (keyword) {
    case Keyword::FontTable:
        state.destination = Destination::FontTable;
        return true;
    case Keyword::ColorTable:
        state.destination = Destination::ColorTable;
        m_colors.clear();
        m_formatIndex.clear();
        m_colorHasValue = false;
        m_red = m_green = m_blue = 0;
        return true;
    case Keyword::SkipDestination:
    case Keyword::NonShpPict:
    case Keyword::ShpRslt:
    case Keyword::FldInst:
        state.destination = Destination::Skip;
        return true;
    case Keyword::Pict:
        if (state.destination == Destination::Body ||
            (state.destination == Destination::ShapeInstance && m_lastShapeProperty == QLatin1String("pib")))
            startPicture();
        else
            state.destination = Destination::Skip;
        return true;
    case Keyword::ShpInst:
        if (state.destination == Destination::Body)
            state.destination = Destination::ShapeInstance;
        return true;
    case Keyword::Sp:
        m_lastShapeProperty.clear();
        return true;
    case Keyword::Sn:
        if (state.destination == Destination::ShapeInstance) {
            state.destination = Destination::ShapePropertyName;
            m_shapeProperty.clear();
        } else {
            state.destination = Destination::Skip;
        }
        return true;
    case Keyword::Sv:
        if (state.destination != Destination::ShapeInstance)
            state.destination = Destination::Skip;
        return true;
    case Keyword::ShpPict:
    case Keyword::Shp:
    case Keyword::Field:
    case Keyword::FldRslt:
    case Keyword::Object:
    case Keyword::Result:
        return true; // their content is read as it comes
    default:
        return false;
    }
}

// The entries of the font and colour tables.
bool Parser::tableWord(Keyword keyword, const Parameter &parameter)
{
    const Destination destination = top().destination;
    switch (keyword) {
    case Keyword::F:
        // Outside the font table \f picks the font of the text: character formatting.
        if (destination != Destination::FontTable)
            return false;
        if (m_fontActive)
            commitFont();
        m_fontActive = true;
        m_fontNumber = parameter.clamped(0, 0, 1 << 20);
        m_fontCharset = -1;
        m_fontCodePage = 0;
        m_fontBytes.clear();
        m_fontName.clear();
        return true;
    case Keyword::FCharset:
        if (destination == Destination::FontTable)
            m_fontCharset = parameter.clamped(0, 0, 255);
        return true;
    case Keyword::Cpg:
        if (destination == Destination::FontTable)
            m_fontCodePage = parameter.clamped(0, 0, 70000);
        return true;
    case Keyword::Red:
    case Keyword::Green:
    case Keyword::Blue:
        if (destination == Destination::ColorTable) {
            const int component = parameter.clamped(0, 0, 255);
            (keyword == Keyword::Red ? m_red : keyword == Keyword::Green ? m_green : m_blue) = component;
            m_colorHasValue = true;
        }
        return true;
    default:
        return false;
    }
}

bool Parser::characterFormatWord(Keyword keyword, const Parameter &parameter)
{
    CharState &chars = top().chars;
    switch (keyword) {
    case Keyword::Plain:
        chars = CharState();
        return true;
    case Keyword::F:
        chars.font = parameter.clamped(0, 0, 1 << 20);
        return true;
    case Keyword::Fs:
        chars.halfPoints = parameter.clamped(24, 2, maxHalfPoints);
        return true;
    case Keyword::B:
        chars.bold = parameter.on();
        return true;
    case Keyword::I:
        chars.italic = parameter.on();
        return true;
    case Keyword::Ul:
        chars.underline = parameter.on();
        return true;
    case Keyword::UlNone:
        chars.underline = false;
        return true;
    case Keyword::Expndtw:
        chars.letterSpacing = parameter.clamped(0, 0, maxLetterSpacingTwips);
        return true;
    case Keyword::Dbch:
        chars.doubleByte = true;
        return true;
    case Keyword::Loch:
        chars.doubleByte = false;
        return true;
    case Keyword::Afs:
        if (chars.doubleByte)
            chars.asianHalfPoints = parameter.clamped(24, 2, maxHalfPoints);
        return true;
    case Keyword::Cf:
        chars.color = parameter.clamped(0, 0, 1 << 20);
        return true;
    default:
        return false;
    }
}

bool Parser::paragraphWord(Keyword keyword, const Parameter &parameter)
{
    GroupState &state = top();
    switch (keyword) {
    case Keyword::Pard:
        state.paragraph = ParagraphState();
        return true;
    case Keyword::Ql:
    case Keyword::Qj:
        state.paragraph.alignment = ParagraphAlignment::Left;
        return true;
    case Keyword::Qc:
        state.paragraph.alignment = ParagraphAlignment::Centre;
        return true;
    case Keyword::Qr:
        state.paragraph.alignment = ParagraphAlignment::Right;
        return true;
    case Keyword::KeepWithNext:
        state.paragraph.keepWithNext = parameter.on();
        return true;
    case Keyword::PageBreakBefore:
        state.paragraph.pageBreakBefore = parameter.on();
        return true;
    case Keyword::TabStop:
        if (parameter.given && parameter.value >= 0 && parameter.value <= largestTabStopTwips &&
            state.paragraph.tabStops.size() < maxTabStops)
            state.paragraph.tabStops.append(int(parameter.value));
        return true;
    case Keyword::Par:
    case Keyword::Row:
        if (state.destination == Destination::Body)
            paragraphBreak();
        return true;
    default:
        return false;
    }
}

// Words that stand for characters of the text (and \bin, for bytes that are skipped).
bool Parser::characterWord(Keyword keyword, const Parameter &parameter)
{
    switch (keyword) {
    case Keyword::Line:
        unicodeChar(QChar::LineSeparator);
        return true;
    case Keyword::Tab:
    case Keyword::Cell:
        unicodeChar(u'\t');
        return true;
    case Keyword::U: {
        GroupState &state = top();
        uint code = uint(qint64(parameter.valueOr(0)) & 0xFFFF);
        if (isSymbolFont(state.chars) && code >= 0xF020 && code <= 0xF0FF)
            code = fromSymbol(code - 0xF000);
        unicodeChar(char16_t(code));
        m_pendingSkip = state.unicodeSkip;
        return true;
    }
    case Keyword::Uc:
        top().unicodeSkip = parameter.clamped(1, 0, 16);
        return true;
    case Keyword::EmDash:
        unicodeChar(0x2014);
        return true;
    case Keyword::EnDash:
        unicodeChar(0x2013);
        return true;
    case Keyword::Bullet:
        unicodeChar(0x2022);
        return true;
    case Keyword::LQuote:
        unicodeChar(0x2018);
        return true;
    case Keyword::RQuote:
        unicodeChar(0x2019);
        return true;
    case Keyword::LDblQuote:
        unicodeChar(0x201C);
        return true;
    case Keyword::RDblQuote:
        unicodeChar(0x201D);
        return true;
    case Keyword::EmSpace:
        unicodeChar(0x2003);
        return true;
    case Keyword::EnSpace:
        unicodeChar(0x2002);
        return true;
    case Keyword::Bin:
        binaryData(parameter.valueOr(0));
        return true;
    default:
        return false;
    }
}

// ---- text ----

void Parser::textBytes(const uchar *bytes, qsizetype count)
{
    if (m_pendingSkip > 0) {
        const qsizetype skipped = std::min<qsizetype>(count, m_pendingSkip);
        m_pendingSkip -= int(skipped);
        bytes += skipped;
        count -= skipped;
        if (count == 0)
            return;
    }
    if (m_stack.empty())
        return;
    switch (top().destination) {
    case Destination::Body: {
        startRun();
        const int codePage = codePageOf(m_runState);
        if (codePage != m_pendingCodePage)
            decodePending();
        m_pendingCodePage = codePage;
        m_pendingBytes.append(reinterpret_cast<const char *>(bytes), count);
        break;
    }
    case Destination::FontTable:
        for (qsizetype i = 0; i < count; ++i) {
            if (bytes[i] == ';') {
                commitFont();
            } else if (m_fontActive && !fontNameFull()) {
                m_fontBytes.append(char(bytes[i]));
            }
        }
        break;
    case Destination::ColorTable:
        for (qsizetype i = 0; i < count; ++i) {
            if (bytes[i] == ';')
                commitColor();
        }
        break;
    case Destination::Picture:
        pictureText(bytes, count);
        break;
    case Destination::ShapePropertyName:
        for (qsizetype i = 0; i < count && m_shapeProperty.size() < 64; ++i) {
            if (bytes[i] > ' ' && bytes[i] < 0x80)
                m_shapeProperty.append(QLatin1Char(char(bytes[i])));
        }
        break;
    case Destination::ShapeInstance:
    case Destination::Skip:
        break;
    }
}

void Parser::unicodeChar(char16_t c)
{
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (m_stack.empty())
        return;
    switch (top().destination) {
    case Destination::Body:
        startRun();
        decodePending();
        m_runText.append(QChar(c));
        break;
    case Destination::FontTable:
        if (m_fontActive && !fontNameFull()) {
            m_fontName += m_textDecoders.decode(fontNameCodePage(), m_fontBytes);
            m_fontBytes.clear();
            m_fontName.append(QChar(c));
        }
        break;
    default:
        break;
    }
}

void Parser::pictureText(const uchar *bytes, qsizetype count)
{
    QByteArray &data = m_picture.data;
    for (qsizetype i = 0; i < count; ++i) {
        const uchar c = bytes[i];
        if (isHexDigit(c)) {
            if (m_picture.highNibble < 0) {
                m_picture.highNibble = hexValue(c);
            } else {
                data.append(char(m_picture.highNibble << 4 | hexValue(c)));
                m_picture.highNibble = -1;
            }
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            fail(QStringLiteral("A picture in the file is damaged: its data holds characters that are not "
                                "hexadecimal digits."));
            return;
        }
    }
    if (data.size() > m_limits.maxPictureBytes) {
        fail(QStringLiteral("A picture in the file is larger than the %1 MB a picture may have.")
                 .arg(m_limits.maxPictureBytes >> 20));
    }
}

bool Parser::isSymbolFont(const CharState &chars) const
{
    return m_symbolFonts.value(chars.font >= 0 ? chars.font : m_defaultFont, false);
}

int Parser::codePageOf(const CharState &chars) const
{
    const int font = chars.font >= 0 ? chars.font : m_defaultFont;
    const auto found = m_fonts.constFind(font);
    if (found != m_fonts.constEnd() && found->codePage != 0)
        return found->codePage;
    return m_documentCodePage;
}

void Parser::startRun()
{
    const CharState &chars = top().chars;
    if (m_haveRun && chars == m_runState)
        return;
    flushRun();
    m_runState = chars;
    m_haveRun = true;
}

void Parser::decodePending()
{
    if (m_pendingBytes.isEmpty())
        return;
    m_runText += m_textDecoders.decode(m_pendingCodePage, m_pendingBytes);
    m_pendingBytes.clear();
}

void Parser::ensureBlock()
{
    if (!m_pendingBreak || failed())
        return;
    m_pendingBreak = false;
    if (++m_paragraphs > m_limits.maxParagraphs) {
        fail(m_limits.tooManyParagraphs());
        return;
    }
    m_paragraphRuns = 0;
    Piece piece;
    piece.kind = Piece::NewParagraph;
    piece.format = m_pendingBreakFormat;
    m_pieces.push_back(piece);
}

// Runs of text and pictures: each is a format change the editor lays out and keeps apart.
bool Parser::countRun()
{
    // The editor lays out a paragraph as a whole, at a cost that grows faster than its runs.
    if (++m_paragraphRuns > m_limits.maxRunsPerParagraph) {
        fail(m_limits.tooManyRunsInAParagraph());
        return false;
    }
    if (++m_runs > m_limits.maxRuns) {
        fail(m_limits.tooManyRuns());
        return false;
    }
    return true;
}

void Parser::flushRun()
{
    decodePending();
    if (m_runText.isEmpty() || failed())
        return;
    cleanReadText(m_runText);
    m_characters += m_runText.size();
    if (m_characters > m_limits.maxCharacters) {
        fail(m_limits.tooManyCharacters());
        return;
    }
    ensureBlock();
    if (!countRun())
        return;
    Piece piece;
    piece.kind = Piece::Text;
    piece.format = formatIndex(m_runState);
    piece.start = m_text.size();
    piece.length = m_runText.size();
    m_text += m_runText;
    m_runText.clear();
    m_pieces.push_back(piece);
}

// The paragraph mark ends the paragraph with the alignment in force now; the next paragraph is
// only opened when something is written into it, so the \par that ends the last paragraph
// leaves no empty paragraph behind.
void Parser::paragraphBreak()
{
    flushRun();
    ensureBlock();
    if (failed())
        return;
    m_pieces.push_back(endOfParagraph(top().paragraph));
    m_pendingBreak = true;
    m_pendingBreakFormat = formatIndex(top().chars);
}

Piece Parser::endOfParagraph(const ParagraphState &paragraph)
{
    Piece piece;
    piece.kind = Piece::EndParagraph;
    piece.alignment = WorksheetDocument::qtAlignment(paragraph.alignment);
    piece.keepWithNext = paragraph.keepWithNext;
    piece.pageBreakBefore = paragraph.pageBreakBefore;
    if (!paragraph.tabStops.isEmpty()) {
        // RTF names stops in ascending order; a file that does not, or names one twice, means
        // the same stops.
        QList<int> stops = paragraph.tabStops;
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        if (m_tabStops.empty() || m_tabStops.back() != stops)
            m_tabStops.push_back(stops);
        piece.tabStops = int(m_tabStops.size()) - 1;
    }
    return piece;
}

RtfContents Parser::contents() const
{
    RtfContents contents;
    contents.paragraphs = m_paragraphs;
    contents.runs = m_runs;
    contents.characters = m_characters;
    contents.pictures = qint64(m_pictures.size());
    contents.picturesLost = m_picturesLost;
    contents.fonts = int(m_fonts.size());
    contents.page = page();
    return contents;
}

// ---- the page ----

void Parser::pageWord(Keyword keyword, const Parameter &parameter)
{
    if (!parameter.given)
        return;
    const bool section = keyword >= Keyword::SectionPaperWidth;
    // A later section's page is not the document's.
    if (section && m_firstSectionEnded)
        return;
    const int field = int(keyword) - int(section ? Keyword::SectionPaperWidth : Keyword::PaperWidth);
    (section ? m_sectionPage : m_documentPage).values[field] = parameter.value;
}

std::optional<QPageLayout> Parser::page() const
{
    // The section's own page, where it names one, is the page its text is printed on.
    PageWords words = m_documentPage;
    for (int field = 0; field < PageWords::FieldCount; ++field) {
        if (m_sectionPage.values[field])
            words.values[field] = m_sectionPage.values[field];
    }
    if (!words.any())
        return std::nullopt;

    // What word processors take for what a file leaves out: their own paper (ours is the
    // locale's) and margins of an inch.
    constexpr qint64 inch = PrintedPage::twipsPerInch;
    const QPageSize localePaper = PrintedPage::pageSize(PrintedPage::localePaper());
    const QSizeF localeSides = localePaper.size(QPageSize::Millimeter) / 25.4 * inch;
    const qint64 width = words.values[PageWords::Width].value_or(qRound64(localeSides.width()));
    const qint64 height = words.values[PageWords::Height].value_or(qRound64(localeSides.height()));
    const qint64 left = words.values[PageWords::Left].value_or(inch);
    const qint64 right = words.values[PageWords::Right].value_or(inch);
    // A negative top or bottom margin is one the header and footer must not push the text
    // away from: its size is the same.
    const qint64 top = std::abs(words.values[PageWords::Top].value_or(inch));
    const qint64 bottom = std::abs(words.values[PageWords::Bottom].value_or(inch));

    // A side under an inch or over the 200 inches a PDF page can have is no paper.
    constexpr qint64 largestSide = 200 * inch;
    const auto sensibleSide = [&](qint64 side) { return side >= inch && side <= largestSide; };
    if (!sensibleSide(width) || !sensibleSide(height))
        return std::nullopt;

    // Qt wants the upright paper and the orientation; a page wider than tall is landscape.
    const QPageLayout::Orientation orientation =
        width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageSize size(QSizeF(std::min(width, height) / double(inch), std::max(width, height) / double(inch)),
                   QPageSize::Inch, QString(), QPageSize::ExactMatch);
    // Within a millimetre of A4 or Letter (a writer that rounds to whole points) it is that paper.
    if (const auto known = PrintedPage::paperOf(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
        size = PrintedPage::pageSize(*known);

    // Margins are measured on the paper as it is kept (so that the page reads back the same when
    // it is written again): none negative, and at least an inch of text either way.
    QSizeF sides = size.size(QPageSize::Millimeter) / 25.4 * inch;
    if (orientation == QPageLayout::Landscape)
        sides.transpose();
    if (left < 0 || right < 0 || sides.width() - left - right < inch || sides.height() - top - bottom < inch)
        return std::nullopt;
    const QPageLayout page(
        size, orientation,
        QMarginsF(left / double(inch), top / double(inch), right / double(inch), bottom / double(inch)),
        QPageLayout::Inch);
    if (!page.isValid())
        return std::nullopt;
    return page;
}

int Parser::formatIndex(const CharState &chars)
{
    // Font and colour numbers are clamped to 2^20, sizes to 3276 half-points, letter spacing to
    // 127 twips.
    const quint64 key = quint64(chars.font + 1) | quint64(chars.effectiveHalfPoints()) << 21 |
                        quint64(chars.bold) << 33 | quint64(chars.italic) << 34 |
                        quint64(chars.underline) << 35 | quint64(chars.color) << 36 |
                        quint64(chars.letterSpacing) << 57;
    const auto found = m_formatIndex.constFind(key);
    if (found != m_formatIndex.constEnd())
        return *found;
    const int index = int(m_formats.size());
    m_formats.push_back(formatOf(chars));
    m_formatIndex.insert(key, index);
    return index;
}

QTextCharFormat Parser::formatOf(const CharState &chars) const
{
    CharAttributes attributes = WorksheetDocument::defaultAttributes();
    const int font = chars.font >= 0 ? chars.font : m_defaultFont;
    auto found = m_fonts.constFind(font);
    if (found == m_fonts.constEnd())
        found = m_fonts.constFind(m_defaultFont);
    // Symbol text has been turned into real characters, which the document's own font shows.
    if (found != m_fonts.constEnd() && !found->name.isEmpty() && !m_symbolFonts.value(font, false))
        attributes.fontName = found->name;
    attributes.fontSize = chars.effectiveHalfPoints() / 2.0;
    attributes.bold = chars.bold;
    attributes.italic = chars.italic;
    attributes.underline = chars.underline;
    attributes.letterSpacing = chars.letterSpacing / 20.0;
    if (chars.color < m_colors.size() && m_colors[chars.color].isValid())
        attributes.color = m_colors[chars.color];
    return WorksheetDocument::formatFor(attributes);
}

// The name's bytes are in the font's own code page; the Symbol font's name is not in its symbols.
int Parser::fontNameCodePage() const
{
    int codePage = m_fontCodePage;
    if (codePage == 0 && m_fontCharset >= 0)
        codePage = codePageOfCharset(m_fontCharset);
    return codePage && codePage != symbolCodePage ? codePage : m_documentCodePage;
}

void Parser::commitFont()
{
    if (!m_fontActive)
        return;
    m_fontActive = false;
    int codePage = m_fontCodePage;
    if (codePage == 0 && m_fontCharset >= 0)
        codePage = codePageOfCharset(m_fontCharset);
    QString name = m_fontName + m_textDecoders.decode(fontNameCodePage(), m_fontBytes);
    // No font's name holds control characters, line breaks or the table's own separator; a
    // damaged table that has them must not give a name that reads back as a different one.
    name.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0x7F || u == ';' || u == QChar::LineSeparator ||
               u == QChar::ParagraphSeparator || u == QChar::ObjectReplacementCharacter;
    });
    name = name.trimmed();
    // Cut once, here, after everything left out is gone: the name the document gets is at most
    // as long as a name that reads back whole, so the next save writes the same name again.
    if (name.size() > maxFontNameLength) {
        name.truncate(name[maxFontNameLength].isLowSurrogate() &&
                              name[maxFontNameLength - 1].isHighSurrogate()
                          ? maxFontNameLength - 1
                          : maxFontNameLength);
        name = name.trimmed();
    }
    m_fontBytes.clear();
    m_fontName.clear();
    FontEntry entry;
    entry.name = WorksheetDocument::canonicalFontName(name);
    entry.codePage = codePage;
    // Only the Symbol font itself has a known layout; other symbol-charset fonts (dingbats)
    // keep their bytes and their font.
    const bool symbol =
        codePage == symbolCodePage && name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    if (codePage == symbolCodePage && !symbol)
        entry.codePage = 1252;
    if (m_fonts.size() < 65536) {
        m_fonts.insert(m_fontNumber, entry);
        m_symbolFonts.insert(m_fontNumber, symbol);
        m_formatIndex.clear(); // formats made before now name the fonts as they were
    }
}

void Parser::commitColor()
{
    // An entry with no components is "automatic", shown black.
    if (m_colors.size() < 65536) {
        m_colors.append(m_colorHasValue ? QColor(m_red, m_green, m_blue) : QColor());
        m_formatIndex.clear();
    }
    m_red = m_green = m_blue = 0;
    m_colorHasValue = false;
}

// ---- pictures ----

void Parser::startPicture()
{
    if (m_inPicture) {
        top().destination = Destination::Skip;
        return;
    }
    top().destination = Destination::Picture;
    m_inPicture = true;
    m_pictureDepth = m_stack.size();
    m_picture = PictureState();
}

void Parser::finishPicture()
{
    m_inPicture = false;
    const PictureState picture = std::exchange(m_picture, PictureState());
    PictureItem shown;
    switch (m_pictureDecoder.decode(picture, shown)) {
    case PictureDecoder::Outcome::Refused:
        fail(m_pictureDecoder.error());
        return;
    case PictureDecoder::Outcome::Lost:
        ++m_picturesLost;
        return;
    case PictureDecoder::Outcome::Shown:
        break;
    }

    flushRun();
    ensureBlock();
    if (failed() || !countRun())
        return;
    Piece piece;
    piece.kind = Piece::Picture;
    piece.format = formatIndex(top().chars);
    piece.start = qsizetype(m_pictures.size());
    m_pictures.push_back(std::move(shown));
    m_pieces.push_back(piece);
}

} // namespace

bool RtfReader::read(const QByteArray &rtf, WorksheetDocument &document, QString *error,
                     const RtfReadLimits &limits, RtfReadNotes *notes)
{
    Parser parser(rtf, limits);
    if (!parser.parse()) {
        if (error)
            *error = parser.error();
        return false;
    }
    // Nothing can fail from here on, so the document itself is built: no copy. A file that
    // names no page (or none that can be printed on) gets a new document's page, never the
    // page of the document it replaces.
    document.setPageLayout(parser.page().value_or(PrintedPage::worksheetPage(PrintedPage::localePaper())));
    document.refill([&](QTextCursor &cursor) { parser.build(cursor, document); });
    if (notes)
        notes->picturesLost = parser.picturesLost();
    return true;
}

bool RtfReader::parse(const QByteArray &rtf, const RtfReadLimits &limits, RtfContents *contents,
                      QString *error)
{
    Parser parser(rtf, limits);
    if (!parser.parse()) {
        if (error)
            *error = parser.error();
        return false;
    }
    if (contents)
        *contents = parser.contents();
    return true;
}

QString RtfReadLimits::sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = qint64(1) << 20;
    if (bytes > 0 && bytes % megabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / megabyte);
    return QStringLiteral("%1 bytes").arg(count(bytes));
}

QString RtfReadLimits::tooManyParagraphs() const
{
    return QStringLiteral("The file has more than %1 paragraphs; a worksheet can hold %1.")
        .arg(count(maxParagraphs));
}

// The editor lays out a paragraph as a whole, at a cost that grows faster than its runs.
QString RtfReadLimits::tooManyRunsInAParagraph() const
{
    return QStringLiteral("A paragraph of the file has more than %1 runs of differently formatted text and "
                          "pictures; a worksheet paragraph can hold %1.")
        .arg(count(maxRunsPerParagraph));
}

QString RtfReadLimits::tooManyRuns() const
{
    return QStringLiteral("The file has more than %1 runs of differently formatted text and pictures; a "
                          "worksheet can hold %1.")
        .arg(count(maxRuns));
}

QString RtfReadLimits::tooManyCharacters() const
{
    return QStringLiteral("The file holds more than %1 characters of text; a worksheet can hold %1.")
        .arg(count(maxCharacters));
}

void cleanReadText(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar &c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator ||
            u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFE || u == 0xFFFF)
            c = QChar::ReplacementCharacter;
        else if (u < 0x20 && u != '\t')
            c = QChar(u' ');
    }
}
