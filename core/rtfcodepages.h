#pragma once

// The character sets of RTF text: the document's code page (\ansicpg, \mac, \pc), a font's
// charset (\fcharset) or code page (\cpg), and the Symbol font, which has a layout of its own.
// Only the RTF reader uses these.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <memory>
#include <unordered_map>

namespace RtfReading {

constexpr int symbolCodePage = 42; // what Windows calls the Symbol font's "code page"

// A byte of the Symbol font (0x20-0xFF) as Unicode; U+FFFD for any other.
char16_t fromSymbol(uint code);

// The code page of a font's \fcharset; 0 for ANSI and the default: the document's code page.
int codePageOfCharset(int charset);

// Bytes of text in a code page -> Unicode. A code page Qt has no decoder for is read as
// Windows-1252. Each decoder is made once and kept for the rest of the file.
class TextDecoders
{
public:
    QString decode(int codePage, const QByteArray &bytes);

private:
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace RtfReading
