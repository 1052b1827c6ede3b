#pragma once

// The control words the RTF reader knows, and what each one is to it. Only the reader uses
// these (core/rtfreader.cpp); a word it does not know is Keyword::Unknown and skipped.

#include <string_view>

namespace RtfReading {

enum class Keyword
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
    Expndtw,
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
    TabStop,
    // the page: the document's (\paperw ...) and its first section's (\pgwsxn ...)
    // (both series in the order of PageWords::Field in rtfreader.cpp, which counts on it)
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

// The keyword a control word's letters name (case matters, as in RTF); Unknown for any other.
Keyword keywordNamed(std::string_view word);

} // namespace RtfReading
