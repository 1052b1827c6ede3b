#include "rtfreader.h"

#include "printedpage.h"
#include "worksheetdocument.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int twipsPerPixel = 15;
constexpr int symbolCodePage = 42; // what Windows calls the Symbol font's "code page"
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
               italic == o.italic && underline == o.underline && color == o.color;
    }
    bool operator!=(const CharState &o) const { return !(*this == o); }
};

// What \pard resets.
struct ParagraphState
{
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    bool keepWithNext = false;
    bool pageBreakBefore = false;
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

enum class Kw
{
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    // destinations
    FontTable,
    ColorTable,
    SkipDestination,
    Pict,
    ShpPict,
    NonShpPict,
    Shp,
    ShpInst,
    ShpRslt,
    Sp,
    Sn,
    Sv,
    Field,
    FldInst,
    FldRslt,
    Object,
    Result,
    // font and colour tables
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Cf,
    Dbch,
    Loch,
    Afs,
    // paragraphs
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    KeepWithNext,
    PageBreakBefore,
    // the page: the document's (\paperw ...) and its first section's (\pgwsxn ...)
    // (both series in the order of PageWords::Field)
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    SectionPaperWidth,
    SectionPaperHeight,
    SectionMarginLeft,
    SectionMarginRight,
    SectionMarginTop,
    SectionMarginBottom,
    SectionDefaults,
    SectionEnd,
    // characters
    U,
    Uc,
    EmDash,
    EnDash,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    EmSpace,
    EnSpace,
    Ignored,
    // pictures
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    PngBlip,
    JpegBlip,
    DiBitmap,
    WBitmap,
    WbmBitsPixel,
    WbmWidthBytes,
    MetafileBlip,
    Bin,
};

const std::unordered_map<std::string_view, Kw> &keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = {
        {"ansi", Kw::Ansi},
        {"mac", Kw::Mac},
        {"pc", Kw::Pc},
        {"pca", Kw::Pca},
        {"ansicpg", Kw::AnsiCpg},
        {"deff", Kw::Deff},
        {"fonttbl", Kw::FontTable},
        {"colortbl", Kw::ColorTable},
        // Destinations whose text must never show, written without \* by older writers.
        {"stylesheet", Kw::SkipDestination},
        {"info", Kw::SkipDestination},
        {"header", Kw::SkipDestination},
        {"headerl", Kw::SkipDestination},
        {"headerr", Kw::SkipDestination},
        {"headerf", Kw::SkipDestination},
        {"footer", Kw::SkipDestination},
        {"footerl", Kw::SkipDestination},
        {"footerr", Kw::SkipDestination},
        {"footerf", Kw::SkipDestination},
        {"footnote", Kw::SkipDestination},
        {"annotation", Kw::SkipDestination},
        {"atnid", Kw::SkipDestination},
        {"atnauthor", Kw::SkipDestination},
        {"listtable", Kw::SkipDestination},
        {"listoverridetable", Kw::SkipDestination},
        {"revtbl", Kw::SkipDestination},
        {"rsidtbl", Kw::SkipDestination},
        {"xmlnstbl", Kw::SkipDestination},
        {"pgdsctbl", Kw::SkipDestination},
        {"txe", Kw::SkipDestination},
        {"xe", Kw::SkipDestination},
        {"tc", Kw::SkipDestination},
        {"pntxta", Kw::SkipDestination},
        {"pntxtb", Kw::SkipDestination},
        {"bkmkstart", Kw::SkipDestination},
        {"bkmkend", Kw::SkipDestination},
        {"template", Kw::SkipDestination},
        {"generator", Kw::SkipDestination},
        {"userprops", Kw::SkipDestination},
        {"ftnsep", Kw::SkipDestination},
        {"ftnsepc", Kw::SkipDestination},
        {"aftnsep", Kw::SkipDestination},
        {"aftnsepc", Kw::SkipDestination},
        {"ftncn", Kw::SkipDestination},
        {"aftncn", Kw::SkipDestination},
        {"objdata", Kw::SkipDestination},
        {"shptxt", Kw::SkipDestination},
        {"do", Kw::SkipDestination},
        {"pict", Kw::Pict},
        {"shppict", Kw::ShpPict},
        {"nonshppict", Kw::NonShpPict},
        {"shp", Kw::Shp},
        {"shpinst", Kw::ShpInst},
        {"shprslt", Kw::ShpRslt},
        {"sp", Kw::Sp},
        {"sn", Kw::Sn},
        {"sv", Kw::Sv},
        {"field", Kw::Field},
        {"fldinst", Kw::FldInst},
        {"fldrslt", Kw::FldRslt},
        {"object", Kw::Object},
        {"result", Kw::Result},
        {"fcharset", Kw::FCharset},
        {"cpg", Kw::Cpg},
        {"red", Kw::Red},
        {"green", Kw::Green},
        {"blue", Kw::Blue},
        {"plain", Kw::Plain},
        {"f", Kw::F},
        {"fs", Kw::Fs},
        {"b", Kw::B},
        {"i", Kw::I},
        {"ul", Kw::Ul},
        {"uld", Kw::Ul},
        {"uldb", Kw::Ul},
        {"ulw", Kw::Ul},
        {"ulwave", Kw::Ul},
        {"uldash", Kw::Ul},
        {"uldashd", Kw::Ul},
        {"uldashdd", Kw::Ul},
        {"ulth", Kw::Ul},
        {"ulhwave", Kw::Ul},
        {"ululdbwave", Kw::Ul},
        {"ulldash", Kw::Ul},
        {"ulthd", Kw::Ul},
        {"ulthdash", Kw::Ul},
        {"ulthldash", Kw::Ul},
        {"ulthdashd", Kw::Ul},
        {"ulthdashdd", Kw::Ul},
        {"ulnone", Kw::UlNone},
        {"cf", Kw::Cf},
        {"dbch", Kw::Dbch},
        {"loch", Kw::Loch},
        {"hich", Kw::Loch},
        {"afs", Kw::Afs},
        {"pard", Kw::Pard},
        {"ql", Kw::Ql},
        {"qc", Kw::Qc},
        {"qr", Kw::Qr},
        {"qj", Kw::Qj},
        {"qd", Kw::Qj},
        {"par", Kw::Par},
        {"line", Kw::Line},
        {"tab", Kw::Tab},
        {"cell", Kw::Cell},
        {"nestcell", Kw::Cell},
        {"row", Kw::Row},
        {"nestrow", Kw::Row},
        {"keepn", Kw::KeepWithNext},
        {"pagebb", Kw::PageBreakBefore},
        // Line spacing, keeping a paragraph's own lines together and widow control: our print
        // gives every line its height from its fonts and has neither of the others.
        {"sl", Kw::Ignored},
        {"slmult", Kw::Ignored},
        {"keep", Kw::Ignored},
        {"nowidctlpar", Kw::Ignored},
        {"widctlpar", Kw::Ignored},
        {"paperw", Kw::PaperWidth},
        {"paperh", Kw::PaperHeight},
        {"margl", Kw::MarginLeft},
        {"margr", Kw::MarginRight},
        {"margt", Kw::MarginTop},
        {"margb", Kw::MarginBottom},
        {"pgwsxn", Kw::SectionPaperWidth},
        {"pghsxn", Kw::SectionPaperHeight},
        {"marglsxn", Kw::SectionMarginLeft},
        {"margrsxn", Kw::SectionMarginRight},
        {"margtsxn", Kw::SectionMarginTop},
        {"margbsxn", Kw::SectionMarginBottom},
        // The sides decide the orientation, as in word processors: a page wider than tall is
        // landscape, and the flag does not turn a page whose sides say portrait.
        {"landscape", Kw::Ignored},
        {"lndscpsxn", Kw::Ignored},
        {"sectd", Kw::SectionDefaults},
        {"sect", Kw::SectionEnd},
        {"u", Kw::U},
        {"uc", Kw::Uc},
        {"emdash", Kw::EmDash},
        {"endash", Kw::EnDash},
        {"bullet", Kw::Bullet},
        {"lquote", Kw::LQuote},
        {"rquote", Kw::RQuote},
        {"ldblquote", Kw::LDblQuote},
        {"rdblquote", Kw::RDblQuote},
        {"emspace", Kw::EmSpace},
        {"enspace", Kw::EnSpace},
        {"qmspace", Kw::EnSpace},
        {"zwj", Kw::Ignored},
        {"zwnj", Kw::Ignored},
        {"ltrmark", Kw::Ignored},
        {"rtlmark", Kw::Ignored},
        {"picw", Kw::PicW},
        {"pich", Kw::PicH},
        {"picwgoal", Kw::PicWGoal},
        {"pichgoal", Kw::PicHGoal},
        {"picscalex", Kw::PicScaleX},
        {"picscaley", Kw::PicScaleY},
        {"pngblip", Kw::PngBlip},
        {"jpegblip", Kw::JpegBlip},
        {"dibitmap", Kw::DiBitmap},
        {"wbitmap", Kw::WBitmap},
        {"wbmbitspixel", Kw::WbmBitsPixel},
        {"wbmwidthbytes", Kw::WbmWidthBytes},
        {"emfblip", Kw::MetafileBlip},
        {"wmetafile", Kw::MetafileBlip},
        {"macpict", Kw::MetafileBlip},
        {"pmmetafile", Kw::MetafileBlip},
        {"bin", Kw::Bin},
    };
    return table;
}

// The Symbol font's bytes 0x20-0xFF as Unicode; text in that font names its characters this way
// (directly, or as \u with 0xF000 added).
const char16_t symbolToUnicode[224] = {
    // 0x20
    0x0020,
    0x0021,
    0x2200,
    0x0023,
    0x2203,
    0x0025,
    0x0026,
    0x220B,
    0x0028,
    0x0029,
    0x2217,
    0x002B,
    0x002C,
    0x2212,
    0x002E,
    0x002F,
    // 0x30
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    0x003A,
    0x003B,
    0x003C,
    0x003D,
    0x003E,
    0x003F,
    // 0x40
    0x2245,
    0x0391,
    0x0392,
    0x03A7,
    0x0394,
    0x0395,
    0x03A6,
    0x0393,
    0x0397,
    0x0399,
    0x03D1,
    0x039A,
    0x039B,
    0x039C,
    0x039D,
    0x039F,
    // 0x50
    0x03A0,
    0x0398,
    0x03A1,
    0x03A3,
    0x03A4,
    0x03A5,
    0x03C2,
    0x03A9,
    0x039E,
    0x03A8,
    0x0396,
    0x005B,
    0x2234,
    0x005D,
    0x22A5,
    0x005F,
    // 0x60
    0x203E,
    0x03B1,
    0x03B2,
    0x03C7,
    0x03B4,
    0x03B5,
    0x03C6,
    0x03B3,
    0x03B7,
    0x03B9,
    0x03D5,
    0x03BA,
    0x03BB,
    0x03BC,
    0x03BD,
    0x03BF,
    // 0x70
    0x03C0,
    0x03B8,
    0x03C1,
    0x03C3,
    0x03C4,
    0x03C5,
    0x03D6,
    0x03C9,
    0x03BE,
    0x03C8,
    0x03B6,
    0x007B,
    0x007C,
    0x007D,
    0x223C,
    0xFFFD,
    // 0x80-0x9F: unused
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    // 0xA0
    0x20AC,
    0x03D2,
    0x2032,
    0x2264,
    0x2044,
    0x221E,
    0x0192,
    0x2663,
    0x2666,
    0x2665,
    0x2660,
    0x2194,
    0x2190,
    0x2191,
    0x2192,
    0x2193,
    // 0xB0
    0x00B0,
    0x00B1,
    0x2033,
    0x2265,
    0x00D7,
    0x221D,
    0x2202,
    0x2022,
    0x00F7,
    0x2260,
    0x2261,
    0x2248,
    0x2026,
    0x23D0,
    0x23AF,
    0x21B5,
    // 0xC0
    0x2135,
    0x2111,
    0x211C,
    0x2118,
    0x2297,
    0x2295,
    0x2205,
    0x2229,
    0x222A,
    0x2283,
    0x2287,
    0x2284,
    0x2282,
    0x2286,
    0x2208,
    0x2209,
    // 0xD0
    0x2220,
    0x2207,
    0x00AE,
    0x00A9,
    0x2122,
    0x220F,
    0x221A,
    0x22C5,
    0x00AC,
    0x2227,
    0x2228,
    0x21D4,
    0x21D0,
    0x21D1,
    0x21D2,
    0x21D3,
    // 0xE0
    0x25CA,
    0x2329,
    0x00AE,
    0x00A9,
    0x2122,
    0x2211,
    0x239B,
    0x239C,
    0x239D,
    0x23A1,
    0x23A2,
    0x23A3,
    0x23A7,
    0x23A8,
    0x23A9,
    0x23AA,
    // 0xF0
    0xFFFD,
    0x232A,
    0x222B,
    0x2320,
    0x23AE,
    0x2321,
    0x239E,
    0x239F,
    0x23A0,
    0x23A4,
    0x23A5,
    0x23A6,
    0x23AB,
    0x23AC,
    0x23AD,
    0xFFFD,
};

char16_t fromSymbol(uint code)
{
    return code >= 0x20 && code <= 0xFF ? symbolToUnicode[code - 0x20] : char16_t(0xFFFD);
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 2:
        return symbolCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0; // ANSI / default: the document's code page
    }
}

QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "Johab";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
            return "windows-" + QByteArray::number(codePage);
        return "windows-1252";
    }
}

// Image plugins report damaged data on their own: Qt's through its logging (categories
// "qt.gui.imageio..."), libpng straight to the standard error stream. A picture that cannot be
// decoded is counted and the caller says so once, in its own words, so while a picture is
// decoded both are held back.
class ImageLibrariesSilenced
{
public:
    ImageLibrariesSilenced()
    {
        s_previous = qInstallMessageHandler(filter);
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_savedError = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_savedError >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
#endif
    }
    ~ImageLibrariesSilenced()
    {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        if (m_savedError >= 0) {
            ::dup2(m_savedError, STDERR_FILENO);
            ::close(m_savedError);
        }
#endif
        qInstallMessageHandler(s_previous);
    }
    ImageLibrariesSilenced(const ImageLibrariesSilenced &) = delete;
    ImageLibrariesSilenced &operator=(const ImageLibrariesSilenced &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && std::strncmp(context.category, "qt.gui.imageio", 14) == 0)
            return;
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    int m_savedError = -1;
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

quint32 readLE32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 readLE16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

enum class BlipType
{
    None,
    Png,
    Jpeg,
    Dib,
    WindowsBitmap,
    Metafile
};

struct PictureState
{
    BlipType blip = BlipType::None;
    qint64 width = 0; // \picw, \pich
    qint64 height = 0;
    qint64 goalWidth = 0; // twips
    qint64 goalHeight = 0;
    qint64 scaleX = 100;
    qint64 scaleY = 100;
    qint64 bitsPerPixel = 0;
    qint64 widthBytes = 0;
    QByteArray data;
    int highNibble = -1;
};

// What the document will hold, in order. Reading collects these first and builds the document
// only once the whole file has been accepted: a refused file costs no document, and the
// document is built in one edit, so nothing is laid out while reading.
struct Piece
{
    enum Kind : quint8
    {
        Text,         // characters [start, start + length) of the text, in `format`
        Picture,      // picture number `start`, in `format`
        EndParagraph, // the current paragraph ends with `alignment`, `keepWithNext`, `pageBreakBefore`
        NewParagraph, // a new paragraph, empty, whose mark carries `format`
    };
    Kind kind = Text;
    bool keepWithNext = false;
    bool pageBreakBefore = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int format = 0; // into the table of formats
    qsizetype start = 0;
    qsizetype length = 0;
};

// A picture as decoded once, for every later picture of the same data (and properties).
struct DecodedPicture
{
    BlipType blip = BlipType::None;
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    qint64 widthBytes = 0;
    QByteArray data;
    QImage image; // null: the data could not be decoded

    bool decodesAs(const PictureState &picture) const
    {
        return blip == picture.blip && width == picture.width && height == picture.height &&
               bitsPerPixel == picture.bitsPerPixel && widthBytes == picture.widthBytes && data == picture.data;
    }
};

struct PictureItem
{
    QImage image;
    double width = 0; // as shown
    double height = 0;
};

class Parser
{
public:
    Parser(const QByteArray &rtf, const RtfReadLimits &limits)
        : m_data(reinterpret_cast<const uchar *>(rtf.constData())), m_size(rtf.size()), m_limits(limits)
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
    void controlWord(Kw keyword, std::string_view word, bool hasParameter, qint64 parameter);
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
    Piece endOfParagraph(const ParagraphState &paragraph) const;
    void pageWord(Kw keyword, bool hasParameter, qint64 parameter);
    QTextCharFormat formatOf(const CharState &chars) const;
    int formatIndex(const CharState &chars);
    QString decode(int codePage, const QByteArray &bytes);

    int fontNameCodePage() const;
    bool fontNameFull() const { return m_fontName.size() + m_fontBytes.size() >= maxFontNameCollected; }
    void commitFont();
    void commitColor();

    void startPicture();
    void finishPicture();
    QImage decodeOnce(const PictureState &picture);
    QImage decodePicture(const PictureState &picture);
    QImage decodeWithReader(const QByteArray &bytes, const char *format);
    QImage decodeWindowsBitmap(const PictureState &picture);
    bool checkSide(qint64 value);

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
    bool m_pendingBreak = false;
    int m_pendingBreakFormat = 0;
    bool m_haveRun = false;
    CharState m_runState;
    QString m_runText;
    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
    qint64 m_paragraphs = 1;
    qint64 m_runs = 0;
    qint64 m_paragraphRuns = 0;
    qint64 m_characters = 0;
    int m_picturesLost = 0;

    bool m_inPicture = false;
    size_t m_pictureDepth = 0;
    PictureState m_picture;
    qint64 m_picturePixels = 0;
    // Every picture decoded so far, found by a hash of its data.
    std::vector<DecodedPicture> m_decoded;
    QMultiHash<size_t, std::size_t> m_decodedByHash;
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
    bool hasParameter = false;
    qint64 parameter = 0;
    readWord(word, hasParameter, parameter);
    const auto found = keywords().find(word);
    const Kw keyword = found == keywords().end() ? Kw::Unknown : found->second;
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    if (m_pendingSkip > 0) {
        // A control word stands for one fallback character after \u.
        --m_pendingSkip;
        if (keyword == Kw::Bin)
            binaryData(hasParameter ? parameter : 0);
        return;
    }
    if (ignorable) {
        switch (keyword) {
        case Kw::ShpPict:
        case Kw::ShpInst:
        case Kw::FldInst:
        case Kw::Pict:
        case Kw::FontTable:
        case Kw::ColorTable:
            break;
        default:
            top().destination = Destination::Skip;
            return;
        }
    }
    controlWord(keyword, word, hasParameter, parameter);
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

void Parser::controlWord(Kw keyword, std::string_view, bool hasParameter, qint64 parameter)
{
    GroupState &state = top();
    const auto value = [&](qint64 fallback) { return hasParameter ? parameter : fallback; };
    const auto clampInt = [](qint64 v, qint64 low, qint64 high) { return int(std::clamp(v, low, high)); };
    const bool on = !hasParameter || parameter != 0;

    if (state.destination == Destination::Picture) {
        switch (keyword) {
        case Kw::PicW:
            m_picture.width = value(0);
            return;
        case Kw::PicH:
            m_picture.height = value(0);
            return;
        case Kw::PicWGoal:
            m_picture.goalWidth = value(0);
            return;
        case Kw::PicHGoal:
            m_picture.goalHeight = value(0);
            return;
        case Kw::PicScaleX:
            m_picture.scaleX = value(100);
            return;
        case Kw::PicScaleY:
            m_picture.scaleY = value(100);
            return;
        case Kw::PngBlip:
            m_picture.blip = BlipType::Png;
            return;
        case Kw::JpegBlip:
            m_picture.blip = BlipType::Jpeg;
            return;
        case Kw::DiBitmap:
            m_picture.blip = BlipType::Dib;
            return;
        case Kw::WBitmap:
            m_picture.blip = BlipType::WindowsBitmap;
            return;
        case Kw::MetafileBlip:
            m_picture.blip = BlipType::Metafile;
            return;
        case Kw::WbmBitsPixel:
            m_picture.bitsPerPixel = value(0);
            return;
        case Kw::WbmWidthBytes:
            m_picture.widthBytes = value(0);
            return;
        case Kw::Bin:
            binaryData(value(0));
            return;
        default:
            return;
        }
    }

    switch (keyword) {
    case Kw::Unknown:
    case Kw::Ignored:
        return;
    case Kw::Ansi:
        m_documentCodePage = 1252;
        return;
    case Kw::Mac:
        m_documentCodePage = 10000;
        return;
    case Kw::Pc:
        m_documentCodePage = 437;
        return;
    case Kw::Pca:
        m_documentCodePage = 850;
        return;
    case Kw::AnsiCpg:
        if (hasParameter && parameter > 0 && parameter < 70000)
            m_documentCodePage = int(parameter);
        return;
    case Kw::Deff:
        m_defaultFont = clampInt(value(0), 0, 1 << 20);
        return;
    case Kw::FontTable:
        state.destination = Destination::FontTable;
        return;
    case Kw::ColorTable:
        state.destination = Destination::ColorTable;
        m_colors.clear();
        m_formatIndex.clear();
        m_colorHasValue = false;
        m_red = m_green = m_blue = 0;
        return;
    case Kw::SkipDestination:
    case Kw::NonShpPict:
    case Kw::ShpRslt:
    case Kw::FldInst:
        state.destination = Destination::Skip;
        return;
    case Kw::Pict:
        if (state.destination == Destination::Body ||
            (state.destination == Destination::ShapeInstance && m_lastShapeProperty == QLatin1String("pib")))
            startPicture();
        else
            state.destination = Destination::Skip;
        return;
    case Kw::ShpInst:
        if (state.destination == Destination::Body)
            state.destination = Destination::ShapeInstance;
        return;
    case Kw::Sp:
        m_lastShapeProperty.clear();
        return;
    case Kw::Sn:
        if (state.destination == Destination::ShapeInstance) {
            state.destination = Destination::ShapePropertyName;
            m_shapeProperty.clear();
        } else {
            state.destination = Destination::Skip;
        }
        return;
    case Kw::Sv:
        if (state.destination != Destination::ShapeInstance)
            state.destination = Destination::Skip;
        return;
    case Kw::ShpPict:
    case Kw::Shp:
    case Kw::Field:
    case Kw::FldRslt:
    case Kw::Object:
    case Kw::Result:
        return; // their content is read as it comes
    case Kw::F:
        if (state.destination == Destination::FontTable) {
            if (m_fontActive)
                commitFont();
            m_fontActive = true;
            m_fontNumber = clampInt(value(0), 0, 1 << 20);
            m_fontCharset = -1;
            m_fontCodePage = 0;
            m_fontBytes.clear();
            m_fontName.clear();
        } else {
            state.chars.font = clampInt(value(0), 0, 1 << 20);
        }
        return;
    case Kw::FCharset:
        if (state.destination == Destination::FontTable)
            m_fontCharset = clampInt(value(0), 0, 255);
        return;
    case Kw::Cpg:
        if (state.destination == Destination::FontTable)
            m_fontCodePage = clampInt(value(0), 0, 70000);
        return;
    case Kw::Red:
    case Kw::Green:
    case Kw::Blue:
        if (state.destination == Destination::ColorTable) {
            const int component = clampInt(value(0), 0, 255);
            (keyword == Kw::Red ? m_red : keyword == Kw::Green ? m_green : m_blue) = component;
            m_colorHasValue = true;
        }
        return;
    case Kw::Plain:
        state.chars = CharState();
        return;
    case Kw::Fs:
        state.chars.halfPoints = clampInt(value(24), 2, maxHalfPoints);
        return;
    case Kw::B:
        state.chars.bold = on;
        return;
    case Kw::I:
        state.chars.italic = on;
        return;
    case Kw::Ul:
        state.chars.underline = on;
        return;
    case Kw::UlNone:
        state.chars.underline = false;
        return;
    case Kw::Dbch:
        state.chars.doubleByte = true;
        return;
    case Kw::Loch:
        state.chars.doubleByte = false;
        return;
    case Kw::Afs:
        if (state.chars.doubleByte)
            state.chars.asianHalfPoints = clampInt(value(24), 2, maxHalfPoints);
        return;
    case Kw::Cf:
        state.chars.color = clampInt(value(0), 0, 1 << 20);
        return;
    case Kw::Pard:
        state.paragraph = ParagraphState();
        return;
    case Kw::Ql:
    case Kw::Qj:
        state.paragraph.alignment = ParagraphAlignment::Left;
        return;
    case Kw::Qc:
        state.paragraph.alignment = ParagraphAlignment::Centre;
        return;
    case Kw::Qr:
        state.paragraph.alignment = ParagraphAlignment::Right;
        return;
    case Kw::KeepWithNext:
        state.paragraph.keepWithNext = on;
        return;
    case Kw::PageBreakBefore:
        state.paragraph.pageBreakBefore = on;
        return;
    case Kw::PaperWidth:
    case Kw::PaperHeight:
    case Kw::MarginLeft:
    case Kw::MarginRight:
    case Kw::MarginTop:
    case Kw::MarginBottom:
    case Kw::SectionPaperWidth:
    case Kw::SectionPaperHeight:
    case Kw::SectionMarginLeft:
    case Kw::SectionMarginRight:
    case Kw::SectionMarginTop:
    case Kw::SectionMarginBottom:
        if (state.destination == Destination::Body)
            pageWord(keyword, hasParameter, parameter);
        return;
    case Kw::SectionDefaults:
        if (state.destination == Destination::Body && !m_firstSectionEnded)
            m_sectionPage = PageWords();
        return;
    case Kw::SectionEnd:
        if (state.destination == Destination::Body)
            m_firstSectionEnded = true;
        return;
    case Kw::Par:
    case Kw::Row:
        if (state.destination == Destination::Body)
            paragraphBreak();
        return;
    case Kw::Line:
        unicodeChar(QChar::LineSeparator);
        return;
    case Kw::Tab:
    case Kw::Cell:
        unicodeChar(u'\t');
        return;
    case Kw::U: {
        uint code = uint(qint64(value(0)) & 0xFFFF);
        if (isSymbolFont(state.chars) && code >= 0xF020 && code <= 0xF0FF)
            code = fromSymbol(code - 0xF000);
        unicodeChar(char16_t(code));
        m_pendingSkip = state.unicodeSkip;
        return;
    }
    case Kw::Uc:
        state.unicodeSkip = clampInt(value(1), 0, 16);
        return;
    case Kw::EmDash:
        unicodeChar(0x2014);
        return;
    case Kw::EnDash:
        unicodeChar(0x2013);
        return;
    case Kw::Bullet:
        unicodeChar(0x2022);
        return;
    case Kw::LQuote:
        unicodeChar(0x2018);
        return;
    case Kw::RQuote:
        unicodeChar(0x2019);
        return;
    case Kw::LDblQuote:
        unicodeChar(0x201C);
        return;
    case Kw::RDblQuote:
        unicodeChar(0x201D);
        return;
    case Kw::EmSpace:
        unicodeChar(0x2003);
        return;
    case Kw::EnSpace:
        unicodeChar(0x2002);
        return;
    case Kw::Bin:
        binaryData(value(0));
        return;
    default:
        return; // picture properties outside a picture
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
            m_fontName += decode(fontNameCodePage(), m_fontBytes);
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

QString Parser::decode(int codePage, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (codePage == symbolCodePage) {
        QString text;
        text.reserve(bytes.size());
        for (const char b : bytes)
            text.append(QChar(fromSymbol(uchar(b))));
        return text;
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    const bool doubleByte =
        codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
    if (ascii && !doubleByte)
        return QString::fromLatin1(bytes);
    auto &decoder = m_decoders[codePage];
    if (!decoder) {
        decoder = std::make_unique<QStringDecoder>(decoderName(codePage).constData());
        if (!decoder->isValid())
            decoder = std::make_unique<QStringDecoder>("windows-1252");
    }
    return (*decoder)(bytes);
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
    m_runText += decode(m_pendingCodePage, m_pendingBytes);
    m_pendingBytes.clear();
}

void Parser::ensureBlock()
{
    if (!m_pendingBreak || failed())
        return;
    m_pendingBreak = false;
    if (++m_paragraphs > m_limits.maxParagraphs) {
        fail(QStringLiteral("The file has more than %1 paragraphs; a worksheet can hold %1.")
                 .arg(count(m_limits.maxParagraphs)));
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
        fail(QStringLiteral("A paragraph of the file has more than %1 runs of differently formatted text and "
                            "pictures; a worksheet paragraph can hold %1.")
                 .arg(count(m_limits.maxRunsPerParagraph)));
        return false;
    }
    if (++m_runs > m_limits.maxRuns) {
        fail(QStringLiteral("The file has more than %1 runs of differently formatted text and pictures; a "
                            "worksheet can hold %1.")
                 .arg(count(m_limits.maxRuns)));
        return false;
    }
    return true;
}

void Parser::flushRun()
{
    decodePending();
    if (m_runText.isEmpty() || failed())
        return;
    // Characters the editor uses for its own structure, and broken surrogate pairs, must not
    // reach the document as text.
    for (qsizetype i = 0; i < m_runText.size(); ++i) {
        QChar &c = m_runText[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < m_runText.size() && m_runText[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator ||
            u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFE || u == 0xFFFF)
            c = QChar::ReplacementCharacter;
        else if (u < 0x20 && u != '\t')
            c = QChar(u' ');
    }
    m_characters += m_runText.size();
    if (m_characters > m_limits.maxCharacters) {
        fail(QStringLiteral("The file holds more than %1 characters of text; a worksheet can hold %1.")
                 .arg(count(m_limits.maxCharacters)));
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

Piece Parser::endOfParagraph(const ParagraphState &paragraph) const
{
    Piece piece;
    piece.kind = Piece::EndParagraph;
    piece.alignment = WorksheetDocument::qtAlignment(paragraph.alignment);
    piece.keepWithNext = paragraph.keepWithNext;
    piece.pageBreakBefore = paragraph.pageBreakBefore;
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

void Parser::pageWord(Kw keyword, bool hasParameter, qint64 parameter)
{
    if (!hasParameter)
        return;
    const bool section = keyword >= Kw::SectionPaperWidth;
    // A later section's page is not the document's.
    if (section && m_firstSectionEnded)
        return;
    const int field = int(keyword) - int(section ? Kw::SectionPaperWidth : Kw::PaperWidth);
    (section ? m_sectionPage : m_documentPage).values[field] = parameter;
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
    // Font and colour numbers are clamped to 2^20, sizes to 3276 half-points.
    const quint64 key = quint64(chars.font + 1) | quint64(chars.effectiveHalfPoints()) << 21 |
                        quint64(chars.bold) << 33 | quint64(chars.italic) << 34 |
                        quint64(chars.underline) << 35 | quint64(chars.color) << 36;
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
    QString name = m_fontName + decode(fontNameCodePage(), m_fontBytes);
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

bool Parser::checkSide(qint64 value)
{
    if (value >= 0 && value <= m_limits.maxPictureSide)
        return true;
    fail(QStringLiteral("A picture in the file claims an absurd size (%1 pixels across).").arg(value));
    return false;
}

void Parser::finishPicture()
{
    m_inPicture = false;
    const PictureState picture = std::exchange(m_picture, PictureState());
    const bool raster = picture.blip != BlipType::Metafile;
    // Metafiles measure \picw in hundredths of a millimetre; bitmaps in pixels.
    if (raster && (!checkSide(picture.width) || !checkSide(picture.height)))
        return;
    const qint64 maxGoal = qint64(m_limits.maxPictureSide) * twipsPerPixel;
    if (picture.goalWidth < 0 || picture.goalHeight < 0 || picture.goalWidth > maxGoal ||
        picture.goalHeight > maxGoal || picture.scaleX < 0 || picture.scaleY < 0 || picture.scaleX > 100000 ||
        picture.scaleY > 100000) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 twips at %3% x %4%).")
                 .arg(picture.goalWidth)
                 .arg(picture.goalHeight)
                 .arg(picture.scaleX)
                 .arg(picture.scaleY));
        return;
    }
    if (!raster) {
        // A metafile cannot be shown. Beside a raster copy (\shppict) it is never read at all.
        ++m_picturesLost;
        return;
    }
    QImage image = decodeOnce(picture);
    if (failed())
        return;
    if (image.isNull()) {
        ++m_picturesLost; // undecodable data loses the picture, not the document
        return;
    }

    const auto displayed = [](qint64 goal, qint64 scale, int pixels) {
        const double size =
            (goal > 0 ? goal / double(twipsPerPixel) : double(pixels)) * (scale > 0 ? scale : 100) / 100.0;
        // Word processors round goal sizes to whole twips (4004 for 267 pixels): within a pixel
        // the picture is shown at its own size.
        return std::abs(size - pixels) < 1.0 ? double(pixels) : std::max(1.0, size);
    };
    const double width = displayed(picture.goalWidth, picture.scaleX, image.width());
    const double height = displayed(picture.goalHeight, picture.scaleY, image.height());
    if (width > m_limits.maxPictureSide || height > m_limits.maxPictureSide) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels as shown).")
                 .arg(qRound64(width))
                 .arg(qRound64(height)));
        return;
    }

    flushRun();
    ensureBlock();
    if (failed() || !countRun())
        return;
    Piece piece;
    piece.kind = Piece::Picture;
    piece.format = formatIndex(top().chars);
    piece.start = qsizetype(m_pictures.size());
    m_pictures.push_back({std::move(image), width, height});
    m_pieces.push_back(piece);
}

// Identical pictures (a function table on each of 999 problems) are decoded once and the
// document shares the one image: the same data gives the same pixels. They take their memory
// once, so they count once against the pixels the pictures may have together; every one of
// them is still a run of the document.
QImage Parser::decodeOnce(const PictureState &picture)
{
    const size_t hash = qHash(picture.data);
    for (auto it = m_decodedByHash.constFind(hash); it != m_decodedByHash.cend() && it.key() == hash; ++it) {
        const DecodedPicture &decoded = m_decoded[it.value()];
        if (decoded.decodesAs(picture))
            return decoded.image;
    }
    QImage image = decodePicture(picture);
    if (failed())
        return image;
    m_decodedByHash.insert(hash, m_decoded.size());
    m_decoded.push_back({picture.blip, picture.width, picture.height, picture.bitsPerPixel, picture.widthBytes,
                         picture.data, image});
    return image;
}

QImage Parser::decodePicture(const PictureState &picture)
{
    switch (picture.blip) {
    case BlipType::WindowsBitmap:
        return decodeWindowsBitmap(picture);
    case BlipType::Dib: {
        // Device-independent bitmap without the 14-byte file header that BMP readers expect.
        const QByteArray &dib = picture.data;
        if (dib.size() < 16)
            return QImage();
        const quint32 headerSize = readLE32(dib, 0);
        if (headerSize < 12 || headerSize > quint32(dib.size()))
            return QImage();
        qint64 palette = 0;
        if (headerSize == 12) {
            const int bits = readLE16(dib, 10);
            palette = bits <= 8 ? (qint64(1) << bits) * 3 : 0;
        } else if (dib.size() >= 36) {
            const int bits = readLE16(dib, 14);
            const quint32 compression = readLE32(dib, 16);
            const quint32 used = readLE32(dib, 32);
            palette = (used ? qint64(used) : bits <= 8 ? qint64(1) << bits : 0) * 4;
            if (headerSize == 40 && (compression == 3 || compression == 6))
                palette += compression == 3 ? 12 : 16;
        }
        const qint64 offset = 14 + qint64(headerSize) + palette;
        if (offset > 14 + dib.size())
            return QImage();
        QByteArray bmp;
        bmp.reserve(dib.size() + 14);
        const quint32 fileSize = quint32(dib.size() + 14);
        const char header[14] = {
            'B', 'M', char(fileSize), char(fileSize >> 8), char(fileSize >> 16), char(fileSize >> 24), 0, 0,
            0,   0,   char(offset),   char(offset >> 8),   char(offset >> 16),   char(offset >> 24)};
        bmp.append(header, 14);
        bmp.append(dib);
        return decodeWithReader(bmp, "bmp");
    }
    case BlipType::Png:
    case BlipType::Jpeg:
    case BlipType::None:
    case BlipType::Metafile:
        break;
    }
    // The content decides, not the keyword: some writers label JPEG data as PNG. Only the
    // formats word processors put in RTF are tried, never every image plugin Qt has.
    const QByteArray &data = picture.data;
    if (data.startsWith("\x89PNG"))
        return decodeWithReader(data, "png");
    if (data.startsWith("\xFF\xD8"))
        return decodeWithReader(data, "jpeg");
    if (data.startsWith("GIF8"))
        return decodeWithReader(data, "gif");
    if (data.startsWith("BM"))
        return decodeWithReader(data, "bmp");
    return QImage();
}

QImage Parser::decodeWithReader(const QByteArray &bytes, const char *format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const ImageLibrariesSilenced silenced;
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        return QImage();
    const QSize size = reader.size();
    if (size.isValid()) {
        if (!checkSide(size.width()) || !checkSide(size.height()))
            return QImage();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > m_limits.maxPicturePixels) {
            fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels).")
                     .arg(size.width())
                     .arg(size.height()));
            return QImage();
        }
        m_picturePixels += pixels;
        if (m_picturePixels > m_limits.maxTotalPicturePixels) {
            fail(QStringLiteral("The pictures in the file are too large together to open."));
            return QImage();
        }
    }
    reader.setAllocationLimit(int(std::clamp<qint64>((m_limits.maxPicturePixels * 4) >> 20, 1, 1024)));
    return reader.read();
}

// A device-dependent bitmap: bare rows, top-down, BGR for colour depths.
QImage Parser::decodeWindowsBitmap(const PictureState &p)
{
    const qint64 width = p.width;
    const qint64 height = p.height;
    const qint64 bits = p.bitsPerPixel;
    if (width <= 0 || height <= 0 || !(bits == 1 || bits == 24 || bits == 32))
        return QImage();
    const qint64 rowBytes = p.widthBytes > 0 ? p.widthBytes : (width * bits + 15) / 16 * 2;
    if (rowBytes < (width * bits + 7) / 8 || rowBytes * height > p.data.size())
        return QImage();
    if (width * height > m_limits.maxPicturePixels) {
        fail(QStringLiteral("A picture in the file claims an absurd size (%1 x %2 pixels).")
                 .arg(width)
                 .arg(height));
        return QImage();
    }
    m_picturePixels += width * height;
    if (m_picturePixels > m_limits.maxTotalPicturePixels) {
        fail(QStringLiteral("The pictures in the file are too large together to open."));
        return QImage();
    }
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const auto *data = reinterpret_cast<const uchar *>(p.data.constData());
    for (int y = 0; y < height; ++y) {
        const uchar *row = data + y * rowBytes;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 1) {
                out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                const uchar *px = row + x * (bits / 8);
                out[x] = qRgb(px[2], px[1], px[0]);
            }
        }
    }
    return image;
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
