/*
 * Turns RTF text bytes into Unicode by code page. codePageOfCharset turns a font's \fcharset into
 * a code page, with 0 meaning the document's own. fromSymbol maps Symbol-font bytes through a
 * fixed table. TextDecoders::decode chooses a path for each run of bytes: the Symbol table, a
 * Latin-1 shortcut for pure ASCII, or a QStringDecoder looked up by decoderName. That decoder is
 * made on first use of its code page, falls back to Windows-1252 when Qt has none, and is cached
 * in the object.
 */
#include "rtfcodepages.h"

#include <algorithm>

namespace RtfReading {

namespace {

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

// Gives the name QStringDecoder is asked for. For example, 850 gives "IBM850", 1251 gives
// "windows-1251", and 1259 or 0 falls to "windows-1252".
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

} // namespace

// The table starts at 0x20, so 0x41 reads entry 0x21. A value that still carries the 0xF000 offset
// lies outside 0x20–0xFF and gives U+FFFD.
char16_t fromSymbol(uint code)
{
    return code >= 0x20 && code <= 0xFF ? symbolToUnicode[code - 0x20] : char16_t(0xFFFD);
}

// Charset 2 maps to symbolCodePage, which sends the text down decode's Symbol path. Any charset
// not listed falls to 0 along with ANSI.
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

QString TextDecoders::decode(int codePage, const QByteArray &bytes)
{
    // Returns before any decoder is looked up or created.
    if (bytes.isEmpty())
        return QString();
    // Each byte becomes exactly one character. Bytes below 0x20 become U+FFFD.
    if (codePage == symbolCodePage) {
        QString text;
        text.reserve(bytes.size());
        for (const char b : bytes)
            text.append(QChar(fromSymbol(uchar(b))));
        return text;
    }
    // Bytes all below 0x80 are read as Latin-1 without a decoder. The double-byte pages are left
    // out, so their bytes always go through their own decoder.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    const bool doubleByte =
        codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
    if (ascii && !doubleByte)
        return QString::fromLatin1(bytes);
    // operator[] adds an empty entry on the first use of a code page. The Windows-1252 fallback is
    // stored under the requested code page, so the validity test runs once per page.
    auto &decoder = m_decoders[codePage];
    if (!decoder) {
        decoder = std::make_unique<QStringDecoder>(decoderName(codePage).constData());
        if (!decoder->isValid())
            decoder = std::make_unique<QStringDecoder>("windows-1252");
    }
    // A QStringDecoder keeps state between calls. An incomplete multi-byte sequence at the end of
    // one run is therefore joined with the next run decoded in the same code page.
    return (*decoder)(bytes);
}

} // namespace RtfReading
