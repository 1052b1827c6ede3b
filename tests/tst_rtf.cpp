/*
 * Tests the RTF side of WorksheetDocument. RtfWriter turns a document into RTF, and
 * RtfReader::read builds a document from RTF bytes. RtfReader::parse walks the same bytes under
 * RtfReadLimits, counting paragraphs, runs, characters, pictures and fonts without building
 * anything. Most tests write a document, read the bytes into a second one, compare the two with
 * firstDifference and write again, expecting identical bytes so no save drifts. Others feed
 * hand-made RTF through wrap, which supplies a fixed font and colour table, and check text,
 * formatting, pictures, page layout, tab stops and keep-with-next; a refused read must leave the
 * target document unchanged.
 */
#include "printedpage.h"
#include "rtfreader.h"
#include "rtftestsupport.h"
#include "rtfwriter.h"
#include "workedblock.h"
#include "worksheetdocument.h"

#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtTest>
#include <unistd.h>

using namespace RtfTestSupport;

namespace {

// A picture is one character in the QTextDocument. QTextCursor::charFormat gives the format of the
// character before the cursor, so the cursor goes one past position to read the picture's own
// image format. Its width and height are the size the picture is shown at, which may differ from
// its pixels.
QSizeF shownSizeAt(const WorksheetDocument &document, int position)
{
    QTextCursor cursor(document.textDocument());
    cursor.setPosition(position + 1);
    const QTextImageFormat format = cursor.charFormat().toImageFormat();
    return QSizeF(format.width(), format.height());
}

// Returns a new document parented to parent, or null after printing the refusal. Callers pass null
// and hold the result in a unique_ptr. A refused read deletes the half-filled document.
WorksheetDocument *read(const QByteArray &rtf, QObject *parent)
{
    auto *document = new WorksheetDocument(QString(), parent);
    QString error;
    if (!RtfReader::read(rtf, *document, &error)) {
        qWarning() << "refused:" << error;
        delete document;
        return nullptr;
    }
    return document;
}

// "A4 portrait, margins 0.75 0.75 0.75 0.75 in": what a failed comparison should show.
QString describePage(const QPageLayout &page)
{
    const QPageSize size = page.pageSize();
    const QSizeF inches = size.size(QPageSize::Inch);
    // Standard paper is named by its key, such as A4 or Letter; only custom paper is described by
    // its sides in inches, so two pages can be compared as strings.
    const QString paper = size.id() == QPageSize::Custom
                              ? QStringLiteral("%1 x %2 in").arg(inches.width()).arg(inches.height())
                              : size.key();
    const QMarginsF margins = page.margins(QPageLayout::Inch);
    return QStringLiteral("%1 %2, margins %3 %4 %5 %6 in")
        .arg(paper, page.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                 : QStringLiteral("portrait"))
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom());
}

// Font numbers and colour indexes are fixed here, and rows below rely on them: f1 is Courier New,
// f2 the Symbol font, and f3, f4 and f5 carry charsets 238, 204 and 128. Colour 2 is red, with
// index 0 the empty default entry. The body goes inside the outer group, before its closing brace.
QByteArray wrap(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fmodern Courier New;}"
           "{\\f2\\fcharset2 Symbol;}{\\f3\\fcharset238 Arial;}{\\f4\\fcharset204 Arial;}"
           "{\\f5\\fcharset128 MS Mincho;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}" +
           body + "}";
}

} // namespace

// Each private slot is one test; a _data slot supplies rows to the slot of the same name.
class RtfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryPosition();
    void roundTripOfEdgeDocuments_data();
    void roundTripOfEdgeDocuments();
    void writerOutputIsPlainAscii();
    void readsText_data();
    void readsText();
    void readsPictures_data();
    void readsPictures();
    void readsFormatting();
    void readsWhatLibreOfficeWrote();
    void loadingReplacesContentInTheSameDocument();
    void pictureKeepsItsShownSizeApartFromItsPixels_data();
    void pictureKeepsItsShownSizeApartFromItsPixels();
    void readsManyRunsAndLines();
    void limitsRefuseBeforeTouchingTheDocument_data();
    void limitsRefuseBeforeTouchingTheDocument();
    void parseFindsWhatReadBuilds_data();
    void parseFindsWhatReadBuilds();
    void undecodablePicturesAreCountedQuietly();
    void damagedFontNamesReadBackTheSame();
    void longFontNamesAreStableAfterOneSave_data();
    void longFontNamesAreStableAfterOneSave();
    void writesThePage_data();
    void writesThePage();
    void readsThePage_data();
    void readsThePage();
    void pageSurvivesTheRoundTrip_data();
    void pageSurvivesTheRoundTrip();
    void keepWithNextAndPageBreaksSurviveTheRoundTrip();
    void pardEndsKeepWithNextAndPageBreak();
    void workedBlocksSurviveTheRoundTrip();
    void readsTabStops_data();
    void readsTabStops();
    void spacesWrittenAsGroupsReadBackAsSpaces();
    void identicalPicturesAreDecodedOnce();
};

// Builds one document that changes, paragraph by paragraph, every attribute the writer handles:
// fonts, sizes, bold, italic, underline, colours, alignment, text outside any code page and two
// pictures. Reading the written RTF back must reproduce each position.
void RtfTest::roundTripKeepsEveryPosition()
{
    WorksheetDocument original;
    const QImage first = samplePicture(40, 25, 1);
    const QImage second = samplePicture(267, 120, 7);

    original.setFontName(QStringLiteral("Times New Roman"));
    original.setFontSize(20);
    original.setBold(true);
    original.setAlignment(ParagraphAlignment::Centre);
    // Braces, a backslash and a tab are RTF syntax; they must come back as the same plain
    // characters.
    original.appendText(QStringLiteral("Heading {with} braces \\ and tabs\there\n"));
    original.setAlignment(ParagraphAlignment::Left);
    original.setBold(false);
    original.setFontName(QStringLiteral("courier new"));
    original.setFontSize(10);
    original.appendText(QStringLiteral("1) 3x + 4 = 19   "));
    original.setItalic(true);
    original.appendText(QStringLiteral("italic "));
    original.setUnderline(true);
    original.setColor(Qt::blue);
    original.appendText(QStringLiteral("underlined blue"));
    original.setItalic(false);
    original.setUnderline(false);
    original.setColor(Qt::red);
    // RTF sizes are in half points, so 10.5 pt is written as \fs21 and must not round to 10 or 11.
    original.setFontSize(10.5);
    original.appendText(QStringLiteral(" half-point red\n"));
    original.setColor(QColor(0, 128, 0));
    original.setFontName(QStringLiteral("Comic Sans MS"));
    original.setFontSize(14);
    original.appendText(QStringLiteral("café ñ ü ≤ ≥ √ π € — “quotes” 中文 𝑥² 😀\n"));
    original.setAlignment(ParagraphAlignment::Right);
    original.setColor(Qt::black);
    original.setFontName(QStringLiteral("Arial"));
    original.setFontSize(8);
    original.appendText(QStringLiteral("right: "));
    original.insertPicture(first);
    original.appendText(QStringLiteral(" between "));
    original.setBold(true);
    original.insertPicture(second);
    original.appendText(QStringLiteral("\n"));
    original.setAlignment(ParagraphAlignment::Centre);
    original.setFontSize(18);
    original.appendText(QStringLiteral("\n")); // an empty centred paragraph at 18 pt
    original.setAlignment(ParagraphAlignment::Left);
    original.setFontSize(12);
    original.appendText(QStringLiteral("last line"));
    QCOMPARE(pictureCount(original), 2);

    const QByteArray rtf = RtfWriter::write(original);
    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error), qPrintable(error));
    const QString difference = firstDifference(original, reopened);
    // On failure the message adds the first 3,000 bytes of the RTF, enough to see the header and
    // the first paragraphs.
    QVERIFY2(difference.isEmpty(),
             qPrintable(difference + QStringLiteral("\n") + QString::fromLatin1(rtf.left(3000))));
    QCOMPARE(pictureCount(reopened), 2);
    // Beyond what firstDifference checks, each picture's shown size must survive too.
    for (int position = 0; position < original.length(); ++position) {
        if (original.isPictureAt(position))
            QCOMPARE(shownSizeAt(reopened, position), shownSizeAt(original, position));
    }

    // Written again, the file is the same: nothing drifts from one save to the next.
    QCOMPARE(RtfWriter::write(reopened), rtf);
}

// These texts sit at the edges of the format: no text at all, only line ends, and text that looks
// like RTF syntax.
void RtfTest::roundTripOfEdgeDocuments_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line feed") << QStringLiteral("\n");
    QTest::newRow("trailing line feed") << QStringLiteral("abc\n");
    QTest::newRow("no trailing line feed") << QStringLiteral("abc\ndef");
    QTest::newRow("blank lines") << QStringLiteral("\n\na\n\n\n");
    QTest::newRow("only spaces") << QStringLiteral("   \n  ");
    // Digits right after \tab would be read as the tab's number unless the writer ends the control
    // word; braces and the backslash must also be escaped.
    QTest::newRow("digits after control words") << QStringLiteral("\t1\t2{3}\\4");
    QTest::newRow("fallback lookalike") << QStringLiteral("√?√??x");
}

void RtfTest::roundTripOfEdgeDocuments()
{
    QFETCH(QString, text);
    WorksheetDocument original;
    original.setText(text);
    WorksheetDocument reopened;
    // The target already holds text, so the test also shows that read replaces the content rather
    // than adding to it.
    reopened.setText(QStringLiteral("previous content"));
    QVERIFY(RtfReader::read(RtfWriter::write(original), reopened));
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Writes é, an emoji, a line separator and a 3 × 3 picture, then checks the bytes the writer uses
// for each.
void RtfTest::writerOutputIsPlainAscii()
{
    WorksheetDocument document;
    document.appendText(QStringLiteral("é 😀 \u2028"));
    document.insertPicture(samplePicture(3, 3, 0));
    const QByteArray rtf = RtfWriter::write(document);
    // Every byte must be below 0x80: characters outside ASCII are escaped and picture data is hex.
    QVERIFY(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"));
    QVERIFY(rtf.contains("\\'e9"));               // cp1252 characters as \'hh
    // U+1F600 is the pair D83D DE00. As signed 16-bit decimals, 55357 − 65536 = −10179 and 56832 −
    // 65536 = −8704.
    QVERIFY(rtf.contains("\\u-10179?\\u-8704?")); // U+1F600 as a surrogate pair, one fallback each
    QVERIFY(rtf.contains("\\line "));
    // Shown sizes are in twips at 15 per pixel: 3 × 15 = 45 for both \picwgoal and \pichgoal. The
    // hex data starts after a line end.
    QVERIFY(rtf.contains("{\\pict\\pngblip\\picw3\\pich3\\picwgoal45\\pichgoal45\n"));
}

void RtfTest::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // A \par ends a paragraph, and a final \par adds no empty paragraph at the end of the text.
    QTest::newRow("paragraphs") << wrap("\\pard one\\par two\\par") << QStringLiteral("one\ntwo");
    QTest::newRow("text after last par") << wrap("one\\par two") << QStringLiteral("one\ntwo");
    QTest::newRow("empty paragraphs kept") << wrap("a\\par\\par\\par b\\par") << QStringLiteral("a\n\n\nb");
    // \line makes a line separator inside the paragraph; the expected string turns U+2028 into a
    // line feed, which is how text() shows it.
    QTest::newRow("line is not a paragraph")
        << wrap("a\\line b") << QStringLiteral("a\u2028b").replace(QChar(0x2028), QLatin1Char('\n'));
    QTest::newRow("tab") << wrap("a\\tab b") << QStringLiteral("a\tb");
    // Raw CR and LF bytes in RTF are only wrapping and add nothing to the text.
    QTest::newRow("line wrapping is not text") << wrap("ab\r\ncd\nef") << QStringLiteral("abcdef");
    QTest::newRow("escapes") << wrap("\\\\ \\{ \\}") << QStringLiteral("\\ { }");
    QTest::newRow("special characters")
        << wrap("\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\~x")
        << QStringLiteral("—–‘’“”• x"); // text() shows the no-break space as a space
    QTest::newRow("unicode with hex fallback")
        << wrap("x \\u8730\\'3f caf\\u233\\'e9") << QStringLiteral("x √ café");
    QTest::newRow("uc1 malformed fallback") << wrap("x\\u345\\'3?x") << QStringLiteral("xřx");
    // A \' without two hex digits is dropped, yet the group around the second one still closes, so
    // c is read.
    QTest::newRow("malformed hex escape keeps braces") << wrap("a\\'zzb{\\'4}c") << QStringLiteral("abc");
    QTest::newRow("uc2 skips two") << wrap("{\\uc2\\u8730\\'3f\\'3fX}") << QStringLiteral("√X");
    QTest::newRow("uc0 skips none") << wrap("{\\uc0\\u233 X}") << QStringLiteral("éX");
    QTest::newRow("uc scoped to group") << wrap("{\\uc2 a}\\u233?b") << QStringLiteral("aéb");
    QTest::newRow("skip stops at group end") << wrap("{\\uc3\\u233}x") << QStringLiteral("éx");
    QTest::newRow("control word counts as one") << wrap("\\u233\\tab x") << QStringLiteral("éx");
    QTest::newRow("negative unicode") << wrap("\\u-3913?") << QStringLiteral("\uF0B7");
    QTest::newRow("surrogate pair") << wrap("\\u-10179?\\u-8704?") << QStringLiteral("😀");
    // This header names code page 1253, so \' bytes read as Greek. wrap's header names none, which
    // leaves 1252, as the next row shows.
    QTest::newRow("ansicpg1253") << QByteArray("{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}")
                                 << QStringLiteral("αβ");
    QTest::newRow("default cp1252") << wrap("\\'80\\'e9\\'9c") << QStringLiteral("€éœ");
    // Bytes of 0x80 and above written raw, without \', decode through the same code page.
    QTest::newRow("raw 8-bit bytes") << wrap("caf\xe9") << QStringLiteral("café");
    // The font's \fcharset picks the code page for its \' bytes: 238 gives 1250, 204 gives 1251,
    // and 128 takes two bytes per character.
    QTest::newRow("fcharset238 is cp1250") << wrap("\\f3 \\'b9\\'e6\\'9c") << QStringLiteral("ąćś");
    QTest::newRow("fcharset204 is cp1251") << wrap("\\f4 \\'c0\\'e1") << QStringLiteral("Аб");
    QTest::newRow("fcharset128 double byte") << wrap("\\f5 \\'82\\'a0\\'93\\'fa") << QStringLiteral("あ日");
    // \mac in the header switches the code page to Mac Roman.
    QTest::newRow("mac roman") << QByteArray("{\\rtf1\\mac \\'8e}") << QStringLiteral("é");
    QTest::newRow("symbol font") << wrap("{\\f2\\'d6p\\u61616?\\'a3}") << QStringLiteral("√π°≤");
    // The style sheet is a destination whose names are not text; \s15 afterwards only picks a
    // style.
    QTest::newRow("style sheet hidden")
        << QByteArray("{\\rtf1{\\stylesheet{\\s0\\snext0 Normal;}{\\s15\\sbasedon0 Heading;}}\\s15 Body}")
        << QStringLiteral("Body");
    // Of a field only the result shows, with or without \* before \fldinst.
    QTest::newRow("field result shown, instruction hidden")
        << wrap("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} {\\field{\\fldinst "
                "PAGE}{\\fldrslt 1}}")
        << QStringLiteral("link 1");
    // Twenty thousand bytes of an ignored destination are skipped up to the closing brace.
    QTest::newRow("themedata skipped")
        << wrap("{\\*\\themedata 504b030414000600" + QByteArray(20000, 'a') + "}X") << QStringLiteral("X");
    // A \* destination the reader does not know is skipped whole, nested groups included, while a
    // plain unknown group shows its text.
    QTest::newRow("unknown starred destination") << wrap("{\\*\\foo {bar}baz}X") << QStringLiteral("X");
    QTest::newRow("unknown group shows text") << wrap("{\\foo bar}") << QStringLiteral("bar");
    // Document information, headers and footnotes add nothing to the text.
    QTest::newRow("info hidden") << wrap("{\\info{\\title T}{\\author A}}X") << QStringLiteral("X");
    QTest::newRow("header and footnote hidden")
        << wrap("{\\header H}a{\\footnote F}b") << QStringLiteral("ab");
    // \bin4 takes the next four bytes, }}{{, as data rather than structure. The x} after them
    // closes the skipped group, and X follows as text.
    QTest::newRow("bin data in skipped group") << wrap("{\\*\\objdata \\bin4 }}{{x}X") << QStringLiteral("X");
    // Control words the reader does not know are dropped, and their numbers leave no text.
    QTest::newRow("unknown control words ignored")
        << wrap("\\rtlch\\af7\\afs24\\lang1033\\kerning1 A") << QStringLiteral("A");
    // Once the outer group closes, whatever follows is ignored, whether a stray brace and text or
    // zero bytes; QByteArrayLiteral keeps the zeros.
    QTest::newRow("extra brace ends document") << QByteArray("{\\rtf1 a}b}") << QStringLiteral("a");
    QTest::newRow("trailing garbage") << QByteArrayLiteral("{\\rtf1 a}\0\0\0garbage") << QStringLiteral("a");
    // Each \cell ends with a tab and \row ends a paragraph: a, tab, b, tab, then a new paragraph
    // for c.
    QTest::newRow("table cells") << wrap("\\trowd a\\cell b\\cell\\row c") << QStringLiteral("a\tb\t\nc");
    QTest::newRow("structure characters neutralised")
        << wrap("a\\u-4?b\\u8233?c") << QStringLiteral("a\uFFFDb\uFFFDc");
}

// Reads each row and expects its text with no pictures; a refusal shows as a null document.
void RtfTest::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    std::unique_ptr<WorksheetDocument> document(read(rtf, nullptr));
    QVERIFY(document);
    QCOMPARE(document->text(), expected);
    QCOMPARE(pictureCount(*document), 0);
}

// Rows of picture data in the forms word processors write: hex or binary, PNG, JPEG, DIB,
// monochrome bitmap and shapes. Each row gives the pixel size and the shown size expected.
void RtfTest::readsPictures_data()
{
    const QImage picture = samplePicture(12, 9, 3);
    const QByteArray png = pngHex(picture);
    const QByteArray jpeg = encoded(picture, "jpeg").toHex();
    const QByteArray rawPng = encoded(picture, "png");

    // A 2 x 2 DIB, 24 bits, bottom-up rows padded to 4 bytes, without the BMP file header.
    QByteArray dib;
    // The info header is 40 bytes: the first sixteen are given, and the array's initialisation
    // fills the rest with zeros.
    const char info[40] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
    dib.append(info, 40);
    // Each row has two pixels of three bytes in blue, green, red order; those six bytes are padded
    // with two zeros to eight.
    dib.append("\x00\x00\xff"
               "\x00\xff\x00"
               "\x00\x00",
               8); // bottom row: red, green
    dib.append("\xff\x00\x00"
               "\xff\xff\xff"
               "\x00\x00",
               8); // top row: blue, white

    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("shown");

    // This is the writer's own form: goal sizes of 180 and 135 twips are 12 and 9 pixels at 15
    // twips each, so the shown size equals the pixels.
    QTest::newRow("our own") << wrap("a{\\pict\\pngblip\\picw12\\pich9\\picwgoal180\\pichgoal135\n" + png +
                                     "}b")
                             << "ab" << QSize(12, 9) << QSizeF(12, 9);
    // Inside \shppict the picture is read past its property and uid groups. The \nonshppict
    // alternative is skipped, so only one picture results. Goals of 179 by 134 twips still round
    // to a shown size of 12 by 9.
    QTest::newRow("shppict read, nonshppict skipped")
        << wrap(
               "a{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv Picture 1}}}{\\*\\blipuid "
               "0123456789abcdef}"
               "\\picscalex100\\picscaley100\\piccropl0\\picw12\\pich9\\picwgoal179\\pichgoal134\\pngblip\n" +
               png + "}}{\\nonshppict{\\pict\\picw12\\pich9\\wmetafile8\n0100090000}}b")
        << "ab" << QSize(12, 9) << QSizeF(12, 9);
    // \picscalex and \picscaley are percentages of the goal size: 180 × 2 = 360 twips, 24 shown;
    // 135 × 0.5 = 67.5 twips, 4.5 shown.
    QTest::newRow("scaled by picscale")
        << wrap("{\\pict\\picscalex200\\picscaley50\\picwgoal180\\pichgoal135\\pngblip " + png + "}") << ""
        << QSize(12, 9) << QSizeF(24, 4.5);
    // Goal sizes alone set the shown size, 360 / 15 = 24 and 270 / 15 = 18, while the pixels stay
    // 12 by 9.
    QTest::newRow("goal size differs") << wrap("{\\pict\\pngblip\\picwgoal360\\pichgoal270 " + png + "}")
                                       << "" << QSize(12, 9) << QSizeF(24, 18);
    QTest::newRow("jpegblip") << wrap("{\\pict\\jpegblip\\picw12\\pich9 " + jpeg + "}") << "" << QSize(12, 9)
                              << QSizeF(12, 9);
    // The image format is taken from the data itself, so JPEG bytes under \pngblip still decode.
    QTest::newRow("jpeg data under pngblip")
        << wrap("{\\pict\\pngblip " + jpeg + "}") << "" << QSize(12, 9) << QSizeF(12, 9);
    // \bin gives a byte count, and that many raw PNG bytes follow.
    QTest::newRow("bin data") << wrap("{\\pict\\pngblip\\bin" + QByteArray::number(rawPng.size()) + " " +
                                      rawPng + "}")
                              << "" << QSize(12, 9) << QSizeF(12, 9);
    QTest::newRow("dibitmap") << wrap("{\\pict\\dibitmap0\\picw2\\pich2 " + dib.toHex() + "}") << ""
                              << QSize(2, 2) << QSizeF(2, 2);
    // The image is three pixels wide, one bit each, with rows padded to two bytes: a0 holds bits
    // 1010 for the first row and 40 holds 0100 for the second. The checks in readsPictures show a
    // set bit as white.
    QTest::newRow("wbitmap monochrome")
        << wrap("{\\pict\\wbitmap0\\picw3\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 a000 4000}") << ""
        << QSize(3, 2) << QSizeF(3, 2);
    // The picture appears three times, in fillBlip, pib and the shape's result, yet the document
    // gets only one.
    QTest::newRow("shape picture") << wrap("x{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv "
                                           "75}}{\\sp{\\sn fillBlip}{\\sv{\\pict\\pngblip " +
                                           png + "}}}{\\sp{\\sn pib}{\\sv{\\pict\\pngblip " + png +
                                           "}}}}{\\shprslt{\\pict\\pngblip " + png + "}}}y")
                                   << "xy" << QSize(12, 9) << QSizeF(12, 9);
    // An odd hex digit at the end is dropped, leaving whole bytes that still decode.
    QTest::newRow("odd trailing digit dropped")
        << wrap("{\\pict\\pngblip " + png + "a}") << "" << QSize(12, 9) << QSizeF(12, 9);
    // A metafile is not decoded, so there is no picture and the text around it stays.
    QTest::newRow("metafile only: no picture")
        << wrap("a{\\pict\\wmetafile8\\picw2540\\pich2540 0100}b") << "ab" << QSize() << QSizeF();
    QTest::newRow("undecodable data: no picture, text kept")
        << wrap("a{\\pict\\pngblip 0011223344}b") << "ab" << QSize() << QSizeF();
}

// The first picture should be at 0 without text, or at 1 between a and b. Whole-image comparison
// is skipped where exact colours cannot be expected: JPEG is lossy, and the DIB and monochrome
// rows get their own pixel checks.
void RtfTest::readsPictures()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, shown);
    std::unique_ptr<WorksheetDocument> document(read(rtf, nullptr));
    QVERIFY(document);
    QCOMPARE(document->text(), text);
    QCOMPARE(pictureCount(*document), pixels.isValid() ? 1 : 0);
    if (!pixels.isValid())
        return;
    int position = 0;
    while (!document->isPictureAt(position))
        ++position;
    QCOMPARE(position, text.isEmpty() ? 0 : 1);
    const QImage image = document->pictureAt(position);
    QCOMPARE(image.size(), pixels);
    QCOMPARE(shownSizeAt(*document, position), shown);
    if (QByteArray(QTest::currentDataTag()).startsWith("dibitmap")) {
        // DIB rows are stored bottom-up, so the top-left pixel is blue and the bottom-right one
        // green.
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::green));
    }
    if (QByteArray(QTest::currentDataTag()).startsWith("wbitmap")) {
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(1, 0)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::white));
    }
    const QByteArray tag = QTest::currentDataTag();
    if (!tag.contains("jpeg") && !tag.startsWith("dibitmap") && !tag.startsWith("wbitmap"))
        QCOMPARE(comparable(image), comparable(samplePicture(12, 9, 3)));
}

void RtfTest::readsFormatting()
{
    // Runs the way a word processor writes them: associated fonts (\af) beside the real one,
    // formatting in nested groups, \plain resets, underline variants, colours by index.
    const QByteArray rtf = wrap("\\pard\\plain\\qc\\f1\\fs20 {\\hich\\af0\\loch\\b\\f1\\loch A}"
                                "{\\i\\cf2 B}{\\uldb C}{\\ulwave\\ul0 D}\\par"
                                "\\pard\\qr\\plain {\\fs41 E}\\par"
                                "\\pard\\qj\\af1\\afs40 F{\\f99 G}\\par"
                                "\\fs24\\dbch\\afs36 H{\\loch I}\\par");
    std::unique_ptr<WorksheetDocument> document(read(rtf, nullptr));
    QVERIFY(document);
    QCOMPARE(document->text(), QStringLiteral("ABCD\nE\nFG\nHI"));
    // For A, \hich\af0 sets only an associated font, so \f1 wins, and \fs20 in half points gives
    // 10 pt.
    const CharAttributes a = document->attributesAt(0);
    QCOMPARE(a.fontName, QStringLiteral("Courier New"));
    QCOMPARE(a.fontSize, 10.0);
    QVERIFY(a.bold);
    QVERIFY(!a.italic);
    const CharAttributes b = document->attributesAt(1);
    QVERIFY(b.italic && !b.bold);
    QCOMPARE(b.color, QColor(Qt::red));
    QVERIFY(document->attributesAt(2).underline);
    QVERIFY(!document->attributesAt(3).underline);
    QCOMPARE(document->alignmentAt(0), ParagraphAlignment::Centre);
    QCOMPARE(document->alignmentAt(5), ParagraphAlignment::Right);
    // \fs41 gives 20.5 pt, and \plain reset the font to \deff0's Times New Roman.
    QCOMPARE(document->attributesAt(5).fontSize, 20.5);
    QCOMPARE(document->attributesAt(5).fontName, QStringLiteral("Times New Roman")); // \plain: \deff0
    // \qj comes out as Left. \afs40 sets only the associated size, so F keeps the default 12 pt.
    QCOMPARE(document->alignmentAt(7), ParagraphAlignment::Left);
    QCOMPARE(document->attributesAt(7).fontSize, 12.0); // \afs is not the size
    QCOMPARE(document->attributesAt(7).fontName, QStringLiteral("Times New Roman"));
    // \f99 is not in the font table, so G keeps Times New Roman.
    QCOMPARE(document->attributesAt(8).fontName, QStringLiteral("Times New Roman")); // unknown font number
    // East Asian text takes its size from \afs after \dbch; Latin text keeps \fs.
    QCOMPARE(document->attributesAt(10).fontSize, 18.0);
    QCOMPARE(document->attributesAt(11).fontSize, 12.0);
}

void RtfTest::readsWhatLibreOfficeWrote()
{
    // Saved by this program, then opened and saved again as RTF by LibreOffice Writer 7.4.
    QFile file(QFINDTESTDATA("fixtures/rtf/libreoffice-resaved.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<WorksheetDocument> document(read(file.readAll(), nullptr));
    QVERIFY(document);
    QCOMPARE(document->text(), QStringLiteral("Name: ____________\nSolving Equations Practice\n"
                                              "1) 3x + 4 = 19      2) x − 5 = 2\nRight café √ 😀\n\n"));
    QCOMPARE(document->alignmentAt(0), ParagraphAlignment::Left);
    // "Name: " and twelve underscores take 0 to 17 and the line end 18, so position 20 lies in the
    // heading. Position 47 falls on the first problem line.
    const CharAttributes heading = document->attributesAt(20);
    QCOMPARE(heading.fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(heading.fontSize, 20.0);
    QVERIFY(heading.bold);
    QCOMPARE(document->alignmentAt(20), ParagraphAlignment::Centre);
    const CharAttributes problem = document->attributesAt(47);
    QCOMPARE(problem.fontName, QStringLiteral("Courier New"));
    QCOMPARE(problem.fontSize, 10.0);
    QVERIFY(!problem.bold);
    const int right = document->text().indexOf(QLatin1String("Right"));
    QCOMPARE(document->alignmentAt(right), ParagraphAlignment::Right);
    QVERIFY(document->attributesAt(right).italic);
    QVERIFY(document->attributesAt(right).underline);
    QCOMPARE(document->attributesAt(right).color, QColor(Qt::red));
    QCOMPARE(pictureCount(*document), 2);
    // Pictures are matched in order: the first must be the 40 × 25 sample and the second the 64 ×
    // 32 one, each shown at its pixel size.
    int found = 0;
    for (int position = 0; position < document->length(); ++position) {
        if (!document->isPictureAt(position))
            continue;
        const QImage image = document->pictureAt(position);
        QCOMPARE(comparable(image),
                 comparable(samplePicture(found == 0 ? 40 : 64, found == 0 ? 25 : 32, found == 0 ? 1 : 7)));
        QCOMPARE(shownSizeAt(*document, position), QSizeF(image.size()));
        ++found;
    }
}

// The reader refills the existing document: the QTextDocument pointer stays, the text is only the
// file's, and the caret returns to 0. The loaded picture sits at 3, after "new".
void RtfTest::loadingReplacesContentInTheSameDocument()
{
    WorksheetDocument document;
    document.setText(QStringLiteral("old"));
    document.insertPicture(samplePicture(5, 5, 2));
    QTextDocument *shown = document.textDocument();
    QVERIFY(RtfReader::read(wrap("new{\\pict\\pngblip " + pngHex(samplePicture(4, 4, 9)) + "}"), document));
    QCOMPARE(document.textDocument(), shown);
    QCOMPARE(document.text(), QStringLiteral("new"));
    QCOMPARE(document.caretPosition(), 0);
    QCOMPARE(comparable(document.pictureAt(3)), comparable(samplePicture(4, 4, 9)));
    // Pictures inserted afterwards never take the name of a loaded one.
    document.moveToEnd();
    // A picture inserted after loading must get a resource of its own; the check at 3 shows it did
    // not replace the loaded image.
    document.insertPicture(samplePicture(6, 6, 4));
    QCOMPARE(comparable(document.pictureAt(3)), comparable(samplePicture(4, 4, 9)));
    QCOMPARE(comparable(document.pictureAt(4)), comparable(samplePicture(6, 6, 4)));
}

// Pixels and shown twips vary independently: 1068 = 4 × 267 pixels are shown at the same 4005
// twips as 267 pixels, and 4005 / 15 = 267.
void RtfTest::pictureKeepsItsShownSizeApartFromItsPixels_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("shownTwips");
    QTest::addColumn<QByteArray>("keywords");
    QTest::newRow("graph at scale 4") << QSize(1068, 1068) << QSize(4005, 4005)
                                      << QByteArray("\\picw1068\\pich1068\\picwgoal4005\\pichgoal4005");
    QTest::newRow("graph at scale 1") << QSize(267, 267) << QSize(4005, 4005)
                                      << QByteArray("\\picw267\\pich267\\picwgoal4005\\pichgoal4005");
    QTest::newRow("function table at scale 4")
        << QSize(424, 781) << QSize(1590, 2930)
        << QByteArray("\\picw424\\pich781\\picwgoal1590\\pichgoal2930");
}

// "Graph 1:" and its line end fill positions 0 to 8, so the pictures sit at 9 and, after two
// spaces, at 12. readableText shows each picture by its given text, [graph].
void RtfTest::pictureKeepsItsShownSizeApartFromItsPixels()
{
    QFETCH(QSize, pixels);
    QFETCH(QSize, shownTwips);
    QFETCH(QByteArray, keywords);
    WorksheetDocument original;
    const QImage picture = samplePicture(pixels.width(), pixels.height(), 3);
    original.appendText(QStringLiteral("Graph 1:\n"));
    original.insertPicture(picture, shownTwips, QStringLiteral("[graph]"));
    original.appendText(QStringLiteral("  "));
    original.insertPicture(picture, shownTwips, QStringLiteral("[graph]"));
    QCOMPARE(original.pictureShownTwipsAt(9), QSizeF(shownTwips));
    QCOMPARE(original.readableText(), QStringLiteral("Graph 1:\n[graph]  [graph]"));

    const QByteArray rtf = RtfWriter::write(original);
    // Each of the two pictures is written with its own pixel size and shown size.
    QCOMPARE(rtf.count(keywords), 2);

    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error), qPrintable(error));
    for (const int position : {9, 12}) {
        QVERIFY(reopened.isPictureAt(position));
        QCOMPARE(reopened.pictureAt(position).size(), pixels);
        QCOMPARE(comparable(reopened.pictureAt(position)), comparable(picture));
        QCOMPARE(reopened.pictureShownTwipsAt(position), QSizeF(shownTwips));
    }
    // Written again, the same bytes: nothing drifts from one save to the next.
    QCOMPARE(RtfWriter::write(reopened), rtf);

    // A copy for the viewer's editor keeps the size too.
    WorksheetDocument shown;
    // replaceContent copies another document's content, and the shown twips must travel with the
    // copy.
    shown.replaceContent(reopened);
    QCOMPARE(shown.pictureShownTwipsAt(12), QSizeF(shownTwips));
}

void RtfTest::readsManyRunsAndLines()
{
    // What a word processor makes of a worksheet: every few characters a change of format, all in
    // one paragraph, and lines broken inside it.
    QByteArray rtf("{\\rtf1 ");
    const int repeats = 3000;
    for (int i = 0; i < repeats; ++i)
        rtf += "\\b a\\b0 \\i b\\i0 \\fs40 c\\fs20 \\line ";
    rtf += "\\qc end\\par}";
    // Far more runs in one paragraph than the editor shows smoothly: the reader itself has no
    // such bound.
    RtfReadLimits limits;
    // Raises the runs-per-paragraph limit well above the 12,000 runs this one paragraph holds.
    limits.maxRunsPerParagraph = 100'000;
    std::unique_ptr<WorksheetDocument> document(new WorksheetDocument);
    QString error;
    QVERIFY2(RtfReader::read(rtf, *document, &error, limits), qPrintable(error));
    // \line never starts a block, so all of it is one paragraph, and the \qc before "end" centres
    // it, as the check at 0 shows.
    QCOMPARE(document->textDocument()->blockCount(), 1);
    // 3,000 × 4 characters, plus 3 for "end".
    QCOMPARE(document->length(), repeats * 4 + 3);
    for (const int repeat : {0, 1, repeats / 2, repeats - 1}) {
        const int at = repeat * 4;
        QVERIFY(document->attributesAt(at).bold && !document->attributesAt(at).italic);
        QVERIFY(document->attributesAt(at + 1).italic && !document->attributesAt(at + 1).bold);
        QCOMPARE(document->attributesAt(at + 2).fontSize, 20.0);
        QCOMPARE(document->attributesAt(at + 3).fontSize, 10.0);
        // Position at + 3 holds the line separator from \line, at the \fs20 that came just before
        // it.
        QCOMPARE(document->textDocument()->characterAt(at + 3), QChar(QChar::LineSeparator));
    }
    QCOMPARE(document->alignmentAt(0), ParagraphAlignment::Centre);
}

// These rows run under the small limits set in the slot: 11 paragraphs against 10, 6 runs in one
// paragraph against 5, 6 paragraphs of 2 runs making 12 against 10, and 1,001 characters against
// 1,000. The last row stays within all four with 10 runs.
void RtfTest::limitsRefuseBeforeTouchingTheDocument_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("refusal");
    QByteArray paragraphs("{\\rtf1 ");
    for (int i = 0; i < 11; ++i)
        paragraphs += "x\\par ";
    QTest::newRow("paragraphs") << paragraphs + "}"
                                << "The file has more than 10 paragraphs; a worksheet can hold 10.";
    // Empty paragraphs count toward the limit the same as full ones.
    QTest::newRow("empty paragraphs") << "{\\rtf1 " + QByteArray("\\par ").repeated(20) + "}"
                                      << "The file has more than 10 paragraphs; a worksheet can hold 10.";
    QTest::newRow("runs in a paragraph")
        << "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(3) + "}"
        << "A paragraph of the file has more than 5 runs of differently formatted text and pictures; a "
           "worksheet paragraph can hold 5.";
    QTest::newRow("runs") << "{\\rtf1 " + QByteArray("{\\b a}{\\i b}\\par ").repeated(6) + "}"
                          << "The file has more than 10 runs of differently formatted text and pictures; "
                             "a worksheet can hold 10.";
    QTest::newRow("characters") << "{\\rtf1 " + QByteArray(1001, 'x') + "}"
                                << "The file holds more than 1,000 characters of text; a worksheet can hold "
                                   "1,000.";
    QTest::newRow("within every limit")
        << "{\\rtf1 " + QByteArray("{\\b a}{\\i b}\\par ").repeated(5) + "}" << QString();
}

// A refusal sets the error and leaves "as it was" untouched. parse, with no contents to fill, must
// refuse the same files with the same words.
void RtfTest::limitsRefuseBeforeTouchingTheDocument()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, refusal);
    RtfReadLimits limits;
    limits.maxParagraphs = 10;
    limits.maxRunsPerParagraph = 5;
    limits.maxRuns = 10;
    limits.maxCharacters = 1000;
    WorksheetDocument document;
    document.appendText(QStringLiteral("as it was"));
    QString error;
    const bool read = RtfReader::read(rtf, document, &error, limits);
    QCOMPARE(error, refusal);
    QCOMPARE(read, refusal.isEmpty());
    if (!read)
        QCOMPARE(document.text(), QStringLiteral("as it was"));
    // The parse alone gives the same answer.
    QString parseError;
    QCOMPARE(RtfReader::parse(rtf, limits, nullptr, &parseError), read);
    QCOMPARE(parseError, refusal);
}

// Each row lists what parse should count; read must then build a document that matches those
// counts.
void RtfTest::parseFindsWhatReadBuilds_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<qint64>("paragraphs");
    QTest::addColumn<qint64>("runs");
    QTest::addColumn<qint64>("characters");
    QTest::addColumn<qint64>("pictures");
    QTest::addColumn<int>("picturesLost");
    QTest::addColumn<int>("fonts");
    QTest::addColumn<bool>("page");

    WorksheetDocument own;
    own.setPageLayout(PrintedPage::worksheetPage(PrintedPage::Paper::Letter));
    own.setFontName(QStringLiteral("Times New Roman"));
    // The text makes three paragraphs: the Name line, a blank one, and the problem, whose line
    // separator, two pictures and tab line all stay in the third.
    own.appendText(QStringLiteral("Name: ____\n\n1) x + 2 = 5\u2028"));
    own.insertPicture(samplePicture(5, 5, 1));
    own.insertPicture(samplePicture(5, 5, 2));
    own.setFontName(QStringLiteral("Courier New"));
    own.appendText(QStringLiteral("\tx = 3"));
    QTest::newRow("our own, with a page")
        << RtfWriter::write(own) << qint64(3) << qint64(5) << qint64(29) << qint64(2) << 0 << 2 << true;
    QTest::newRow("no page, lost pictures")
        << wrap("a{\\pict\\wmetafile8 0100}b{\\pict\\pngblip 0011}\\par\\par c") << qint64(3) << qint64(2)
        << qint64(3) << qint64(0) << 2 << 6 << false;
    // Even an empty document has one paragraph.
    QTest::newRow("nothing but the header")
        << QByteArray("{\\rtf1}") << qint64(1) << qint64(0) << qint64(0) << qint64(0) << 0 << 0 << false;
}

void RtfTest::parseFindsWhatReadBuilds()
{
    QFETCH(QByteArray, rtf);
    RtfContents contents;
    QString error;
    QVERIFY2(RtfReader::parse(rtf, RtfReadLimits(), &contents, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QTEST(contents.paragraphs, "paragraphs");
    QTEST(contents.runs, "runs");
    QTEST(contents.characters, "characters");
    QTEST(contents.pictures, "pictures");
    QTEST(contents.picturesLost, "picturesLost");
    QTEST(contents.fonts, "fonts");
    QTEST(contents.page.has_value(), "page");

    WorksheetDocument document;
    RtfReadNotes notes;
    QVERIFY(RtfReader::read(rtf, document, &error, RtfReadLimits(), &notes));
    QCOMPARE(document.textDocument()->blockCount(), contents.paragraphs);
    // Document length counts pictures and the separators between paragraphs: 29 + 2 + 3 − 1 = 33
    // for the first row.
    QCOMPARE(document.length(), contents.characters + contents.pictures + contents.paragraphs - 1);
    QCOMPARE(notes.picturesLost, contents.picturesLost);
    if (contents.page)
        QCOMPARE(document.pageLayout(), *contents.page);
}

// Puts three pictures that cannot be decoded, a PNG with one damaged data byte, half a JPEG and a
// metafile, among letters and one good picture.
void RtfTest::undecodablePicturesAreCountedQuietly()
{
    QByteArray png = encoded(samplePicture(8, 8, 3), "png");
    // XOR with 0x5A alters one byte a few places after the IDAT chunk's type, inside its
    // compressed data.
    png[png.indexOf("IDAT") + 6] = char(png[png.indexOf("IDAT") + 6] ^ 0x5A);
    const QByteArray jpeg = encoded(samplePicture(16, 16, 4), "jpeg");
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip " + png.toHex() + "}b{\\pict\\jpegblip " +
                           jpeg.left(jpeg.size() / 2).toHex() +
                           "}c{\\pict\\wmetafile8 0100}d{\\pict\\pngblip " + pngHex(samplePicture(4, 4, 1)) +
                           "}}";

    // Whatever the image libraries would print goes to a file instead of the terminal.
    QTemporaryFile captured;
    QVERIFY(captured.open());
    std::fflush(stderr);
    // stderr is saved with dup and pointed at the temporary file with dup2 around the read, then
    // restored. Flushing before each switch keeps buffered output on the right side.
    const int savedError = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);
    WorksheetDocument document;
    QString error;
    RtfReadNotes notes;
    const bool read = RtfReader::read(rtf, document, &error, RtfReadLimits(), &notes);
    std::fflush(stderr);
    ::dup2(savedError, STDERR_FILENO);
    ::close(savedError);

    QVERIFY2(read, qPrintable(error));
    // Three pictures are lost. The letters a, b, c and d plus the one good picture at 4 make
    // length 5.
    QCOMPARE(notes.picturesLost, 3);
    QCOMPARE(document.length(), 5);
    QVERIFY(document.isPictureAt(4));
    captured.seek(0);
    // Nothing at all may have been printed while reading.
    QCOMPARE(QString::fromLocal8Bit(captured.readAll()), QString());
}

void RtfTest::damagedFontNamesReadBackTheSame()
{
    // Found by fuzzing: NUL bytes inside a font's name made a name that was written without them,
    // so the file written from the document read back with one font fewer.
    const QByteArray rtf = QByteArrayLiteral("{\\rtf1{\\fonttbl{\\f0\\froman T\0\0\1imes New Roman;}"
                                             "{\\f1 Odd\\u59?Name\\tab;}}\\f0 a\\f1 b\\plain c}");
    std::unique_ptr<WorksheetDocument> first(read(rtf, nullptr));
    QVERIFY(first);
    QCOMPARE(first->attributesAt(0).fontName, QStringLiteral("Times New Roman"));
    QCOMPARE(first->attributesAt(1).fontName, QStringLiteral("OddName"));
    const QByteArray written = RtfWriter::write(*first);
    std::unique_ptr<WorksheetDocument> second(read(written, nullptr));
    QVERIFY(second);
    // The written file, read again, must write the same bytes.
    QCOMPARE(RtfWriter::write(*second), written);
}

void RtfTest::longFontNamesAreStableAfterOneSave_data()
{
    // What the font table holds after \f0, and the name the document gets: at most 256
    // characters, however the file spells them.
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("name");

    const auto times = [](const QByteArray &piece, int n) { return piece.repeated(n); };
    // The cap is 256 UTF-16 units.
    QTest::newRow("300 letters") << times("Z", 300) << QString(256, u'Z');
    // 200 + 1 + 55 = 256.
    QTest::newRow("letters around a \\u")
        << times("A", 200) + "\\u8364?" + times("B", 200) << QString(200, u'A') + u'€' + QString(55, u'B');
    // Each piece is 101 characters; three make 303, cut to 256.
    QTest::newRow("letters and \\u in turn")
        << times("C" + times("c", 99) + "\\u233?", 5)
        << (QString(u'C') + QString(99, u'c') + u'é').repeated(3).left(256);
    QTest::newRow("300 \\u") << times("\\u1488?", 300) << QString(256, QChar(0x05D0));
    QTest::newRow("300 hex escapes") << times("\\'e9", 300) << QString(256, u'é');
    QTest::newRow("double-byte code page")
        << "\\fcharset128 " + times("\\'82\\'a0", 300) << QString(256, QChar(0x3042));
    // 255 Ds leave one unit, too few for both halves of the emoji's pair, so the name stops there:
    // neither the pair nor the E after it is kept.
    QTest::newRow("no half of a pair at the end")
        << times("D", 255) + "\\u-10179?\\u-8704?E" << QString(255, u'D');
    QTest::newRow("what is left out does not count")
        << times("\\tab ", 300) + "Real" + times(" ", 300) + "Name" << QStringLiteral("Real");
}

void RtfTest::longFontNamesAreStableAfterOneSave()
{
    // Found by fuzzing: a name longer than the reader keeps was cut differently on each reading,
    // so every save of the same document wrote a different file.
    QFETCH(QByteArray, entry);
    QFETCH(QString, name);
    // x is set in f0, the font under test, and y in Courier New, which must stay as it is.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 " + entry + ";}{\\f1 Courier New;}}\\f0 x\\f1 y}";
    std::unique_ptr<WorksheetDocument> first(read(rtf, nullptr));
    QVERIFY(first);
    const QByteArray written = RtfWriter::write(*first);
    std::unique_ptr<WorksheetDocument> second(read(written, nullptr));
    QVERIFY(second);
    QCOMPARE(RtfWriter::write(*second), written);
    QCOMPARE(first->attributesAt(0).fontName, name);
    QCOMPARE(second->attributesAt(0).fontName, name);
    QCOMPARE(first->attributesAt(1).fontName, QStringLiteral("Courier New"));
}

// Page keywords are in twips, 1,440 to the inch, so margins of 1080 are 0.75 in.
void RtfTest::writesThePage_data()
{
    using PrintedPage::Paper;
    QTest::addColumn<QPageLayout>("page");
    QTest::addColumn<QByteArray>("written");
    // A4's sides as its millimetres give them, not rounded to whole points (11900 x 16840).
    QTest::newRow("A4 worksheet")
        << PrintedPage::worksheetPage(Paper::A4)
        << QByteArray("\\paperw11906\\paperh16838\\margl1080\\margr1080\\margt1080\\margb1080\n");
    // The answer key is landscape: its sides are swapped and \landscape is added.
    QTest::newRow("A4 answer key")
        << PrintedPage::answerKeyPage(Paper::A4)
        << QByteArray("\\paperw16838\\paperh11906\\margl1080\\margr1080\\margt1080\\margb1080"
                      "\\landscape\n");
    QTest::newRow("Letter worksheet")
        << PrintedPage::worksheetPage(Paper::Letter)
        << QByteArray("\\paperw12240\\paperh15840\\margl1080\\margr1080\\margt1080\\margb1080\n");
    QTest::newRow("Letter answer key")
        << PrintedPage::answerKeyPage(Paper::Letter)
        << QByteArray("\\paperw15840\\paperh12240\\margl1080\\margr1080\\margt1080\\margb1080\\landscape\n");
    // QMarginsF takes left, top, right, bottom. 20 mm is 1133.9 twips, written 1134, and 15 mm is
    // 850.4, written 850.
    QTest::newRow("margins in millimetres")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter)
        << QByteArray("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt850\\margb850\n");
}

void RtfTest::writesThePage()
{
    QFETCH(QPageLayout, page);
    QFETCH(QByteArray, written);
    WorksheetDocument document;
    document.setPageLayout(page);
    document.appendText(QStringLiteral("x"));
    const QByteArray rtf = RtfWriter::write(document);
    // The page keywords must sit on their own line, between the closing brace of the header tables
    // and the first \pard.
    QVERIFY2(rtf.contains("}\n" + written + "\\pard"), rtf.constData());
}

void RtfTest::readsThePage_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("page"); // empty: a new document's page

    QTest::newRow("A4 portrait")
        << wrap("\\paperw11906\\paperh16838\\margl1080\\margr1080\\margt1080\\margb1080 x")
        << "A4 portrait, margins 0.75 0.75 0.75 0.75 in";
    QTest::newRow("Letter landscape")
        << wrap("\\paperw15840\\paperh12240\\margl1080\\margr1080\\margt1080\\margb1080\\landscape x")
        << "Letter landscape, margins 0.75 0.75 0.75 0.75 in";
    // 11900 by 16840 is within rounding of A4's 11906 by 16838, so the paper is named A4. Only
    // left and right are given, 1440 each, and top and bottom default to an inch.
    QTest::newRow("A4 in whole points is A4")
        << wrap("\\paperw11900\\paperh16840\\margl1440\\margr1440 x") << "A4 portrait, margins 1 1 1 1 in";
    // 10800 / 1440 = 7.5 and 13680 / 1440 = 9.5 inches match no named size, so the paper is
    // custom.
    QTest::newRow("other paper")
        << wrap("\\paperw10800\\paperh13680\\margl720\\margr720\\margt720\\margb720 x")
        << "7.5 x 9.5 in portrait, margins 0.5 0.5 0.5 0.5 in";
    QTest::newRow("margins left out are an inch")
        << wrap("\\paperw11906\\paperh16838 x") << "A4 portrait, margins 1 1 1 1 in";
    // As LibreOffice reads them: the sides decide, the flag alone turns nothing.
    QTest::newRow("wider than tall without the flag")
        << wrap("\\paperw16838\\paperh11906 x") << "A4 landscape, margins 1 1 1 1 in";
    QTest::newRow("landscape flag on upright sides")
        << wrap("\\paperw12240\\paperh15840\\landscape x") << "Letter portrait, margins 1 1 1 1 in";
    // Section keywords alone also give the page, with \lndscpsxn and the wider-than-tall sides
    // making it landscape.
    QTest::newRow("section page, as other word processors write it")
        << wrap("\\sectd\\pgwsxn16838\\pghsxn11906\\marglsxn720\\margrsxn720\\margtsxn1440\\margbsxn1440"
                "\\lndscpsxn x")
        << "A4 landscape, margins 0.5 1 0.5 1 in";
    // The first section's A4 size overrides the document's Letter. The document's 1800-twip side
    // margins (1.25 in) stay, since the section sets none.
    QTest::newRow("section page over the document's")
        << wrap("\\paperw12240\\paperh15840\\margl1800\\margr1800\\sectd\\pgwsxn11906\\pghsxn16838 x")
        << "A4 portrait, margins 1.25 1 1.25 1 in";
    // Only the first section counts; one after \sect changes nothing.
    QTest::newRow("a later section's page is not the document's")
        << wrap("\\paperw11906\\paperh16838 a\\sect\\sectd\\pgwsxn15840\\pghsxn12240 x")
        << "A4 portrait, margins 1 1 1 1 in";
    // A negative top margin is taken at its size: −2880 gives 2 in.
    QTest::newRow("negative top margin is its size")
        << wrap("\\paperw12240\\paperh15840\\margt-2880\\margb1440 x")
        << "Letter portrait, margins 1 2 1 1 in";
    // Page words inside a skipped \* table are not read as the page.
    QTest::newRow("page words in a skipped table are not the page")
        << wrap("{\\*\\pgdsctbl{\\pgdsc0\\pgwsxn16838\\pghsxn11906 Default;}} x") << QString();
    QTest::newRow("no page") << wrap("x") << QString();
    // Nonsense keeps a new document's page; the file itself opens.
    QTest::newRow("zero width") << wrap("\\paperw0\\paperh15840 x") << QString();
    QTest::newRow("negative height") << wrap("\\paperw12240\\paperh-15840 x") << QString();
    // 432000 / 1440 = 300 inches.
    QTest::newRow("a side of 300 inches") << wrap("\\paperw432000\\paperh15840 x") << QString();
    QTest::newRow("a side past any number")
        << wrap("\\paperw99999999999999999999\\paperh15840 x") << QString();
    // 12240 − 6000 − 6000 leaves 240 twips of text width, far under an inch.
    QTest::newRow("margins wider than the paper")
        << wrap("\\paperw12240\\paperh15840\\margl6000\\margr6000 x") << QString();
    // 15840 − 7000 − 7500 = 1340 twips, under the 1440 of an inch.
    QTest::newRow("margins leave under an inch of text")
        << wrap("\\paperw12240\\paperh15840\\margt7000\\margb7500 x") << QString();
    // 11960 twips is A4 (within a millimetre), on which these margins leave under an inch.
    QTest::newRow("margins measured on the paper the page is")
        << wrap("\\paperw11960\\paperh16838\\margl5240\\margr5240 x") << QString();
    QTest::newRow("negative side margin") << wrap("\\paperw12240\\paperh15840\\margl-100 x") << QString();
    QTest::newRow("size without a number") << wrap("\\paperw\\paperh x") << QString();
}

void RtfTest::readsThePage()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, page);
    // An empty page column stands for a new document's page on the locale's paper.
    if (page.isEmpty())
        page = describePage(PrintedPage::worksheetPage(PrintedPage::localePaper()));
    // The document had another page before: a file never keeps the page of what it replaces.
    WorksheetDocument document;
    // B5 landscape with 2 in margins is a page no row expects, so a read that kept it fails every
    // row.
    document.setPageLayout(QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Landscape,
                                       QMarginsF(2, 2, 2, 2), QPageLayout::Inch));
    QString error;
    QVERIFY2(RtfReader::read(rtf, document, &error), qPrintable(error));
    QCOMPARE(describePage(document.pageLayout()), page);
    QVERIFY(document.text().endsWith(QLatin1Char('x')));
}

void RtfTest::pageSurvivesTheRoundTrip_data()
{
    using PrintedPage::Paper;
    QTest::addColumn<QPageLayout>("page");
    QTest::newRow("A4 worksheet") << PrintedPage::worksheetPage(Paper::A4);
    QTest::newRow("A4 answer key") << PrintedPage::answerKeyPage(Paper::A4);
    QTest::newRow("Letter worksheet") << PrintedPage::worksheetPage(Paper::Letter);
    QTest::newRow("Letter answer key") << PrintedPage::answerKeyPage(Paper::Letter);
    // A custom 7 × 9.5 in page, in landscape, with four different margins.
    QTest::newRow("other paper, other margins")
        << QPageLayout(QPageSize(QSizeF(7, 9.5), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       QPageLayout::Landscape, QMarginsF(0.5, 0.625, 1, 1.25), QPageLayout::Inch);
}

void RtfTest::pageSurvivesTheRoundTrip()
{
    QFETCH(QPageLayout, page);
    WorksheetDocument original;
    original.setPageLayout(page);
    original.appendText(QStringLiteral("1) x + 2 = 5"));
    const QByteArray rtf = RtfWriter::write(original);
    WorksheetDocument reopened;
    QVERIFY(RtfReader::read(rtf, reopened));
    QCOMPARE(describePage(reopened.pageLayout()), describePage(page));
    // Beyond the text description, the layouts must be equivalent and map to the same paper.
    QVERIFY(reopened.pageLayout().isEquivalentTo(page));
    QVERIFY(PrintedPage::paperOf(reopened.pageLayout()) == PrintedPage::paperOf(page));
    QCOMPARE(RtfWriter::write(reopened), rtf);
}

void RtfTest::keepWithNextAndPageBreaksSurviveTheRoundTrip()
{
    // A graph's heading kept with the graph and the graph with its points, the second graph
    // on a page of its own.
    WorksheetDocument original;
    // The blocks will be 0 Heading, 1 "Graph 1:", 2 the picture, 3 the points, 4 "Graph 2:" and 5
    // "last"; keep-with-next is on for 1 and 2 only.
    original.setPageLayout(PrintedPage::answerKeyPage(PrintedPage::Paper::A4));
    original.setFontName(QStringLiteral("Times New Roman"));
    original.appendText(QStringLiteral("Heading\n"));
    original.setKeepWithNext(true);
    original.appendText(QStringLiteral("Graph 1:\n"));
    original.insertPicture(samplePicture(30, 30, 1));
    original.appendText(QStringLiteral("\n"));
    original.setKeepWithNext(false);
    original.appendText(QStringLiteral("(1,2) (3,4)\nGraph 2:\nlast"));
    // Block 4, "Graph 2:", gets a page break before it, set directly on its block format.
    QTextCursor cursor(original.textDocument()->findBlockByNumber(4));
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);

    const QByteArray rtf = RtfWriter::write(original);
    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error), qPrintable(error));
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const QTextDocument *text = reopened.textDocument();
    QCOMPARE(text->blockCount(), 6);
    const bool keeps[] = {false, true, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        const QTextBlock block = text->findBlockByNumber(i);
        QVERIFY2(PrintedPage::keepsWithNext(block) == keeps[i], qPrintable(block.text()));
        // keepsWithNextAt on the document must agree with PrintedPage's reading of the block.
        QCOMPARE(reopened.keepsWithNextAt(block.position()), keeps[i]);
        QCOMPARE(block.blockFormat().pageBreakPolicy(),
                 i == 4 ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    }
    QCOMPARE(describePage(reopened.pageLayout()), describePage(original.pageLayout()));
    QCOMPARE(RtfWriter::write(reopened), rtf);
}

void RtfTest::pardEndsKeepWithNextAndPageBreak()
{
    // Paragraph properties last until \pard, as alignment does; line spacing and widow
    // control are read and left to our print. A break before a paragraph kept with the next is
    // where a page had to start for its run: our print finds that again, so it is not kept.
    std::unique_ptr<WorksheetDocument> document(
        read(wrap("\\pard\\keep\\keepn\\sl276\\slmult1\\nowidctlpar a\\par b\\par"
                  "\\pard\\qc c\\par{\\keepn d\\par}e\\par\\keepn\\keepn0 f\\par"
                  "\\pard\\pagebb g\\par h\\par\\pard\\pagebb\\keepn i"),
             nullptr));
    QVERIFY(document);
    QCOMPARE(document->text(), QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni"));
    const QTextDocument *text = document->textDocument();
    // a and b share \keepn until \pard. d gets it only inside its group, so e loses it, and
    // \keepn0 clears it for f.
    const bool keeps[] = {true, true, false, true, false, false, false, false, true};
    // \pagebb lasts until \pard like the other properties, so g and h break. i also has \keepn, so
    // its break is dropped.
    const bool breaks[] = {false, false, false, false, false, false, true, true, false};
    for (int i = 0; i < 9; ++i) {
        const QTextBlock block = text->findBlockByNumber(i);
        QVERIFY2(PrintedPage::keepsWithNext(block) == keeps[i], qPrintable(block.text()));
        QVERIFY2((block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore) == breaks[i],
                 qPrintable(block.text()));
    }
    // Position 4 is c, in the paragraph after the second \pard with \qc.
    QCOMPARE(document->alignmentAt(4), ParagraphAlignment::Centre);
}

void RtfTest::workedBlocksSurviveTheRoundTrip()
{
    // A worked key: blocks of tabbed lines on two stops, kept together, a blank line after
    // each, and lines without stops around them.
    WorksheetDocument original;
    original.setPageLayout(PrintedPage::answerKeyPage(PrintedPage::Paper::Letter));
    original.setFontName(QStringLiteral("Times New Roman"));
    original.setBold(true);
    original.appendText(QStringLiteral("-- ANSWER KEY --\n\n"));
    // Each call appends a label and equation line, then one line per step of equation and reason,
    // on two tab stops.
    WorkedBlock::append(original, QStringLiteral("1)"), QStringLiteral("3(x + 2) = 21"),
                        {{QStringLiteral("3x + 6 = 21"), QStringLiteral("distribute 3")},
                         {QStringLiteral("3x = 15"), QStringLiteral("subtract 6 from both sides")},
                         {QStringLiteral("x = 5"), QStringLiteral("divide both sides by 3")}});
    WorkedBlock::append(original, QStringLiteral("2)"), QStringLiteral("x - 4 = 9"),
                        {{QStringLiteral("x = 13"), QStringLiteral("add 4 to both sides")}});
    original.appendText(QStringLiteral("Version 5"));

    const QByteArray rtf = RtfWriter::write(original);
    // These are the stops as the writer spells them: \tx with each stop's twips, then a space.
    const QByteArray stops = "\\tx" + QByteArray::number(WorkedBlock::equationStop) + "\\tx" +
                             QByteArray::number(WorkedBlock::reasonStop) + ' ';
    // Block lines are written with \keep\keepn and the stops. The last step of the first block has
    // \keep with no \keepn, so it is kept whole but not tied to what follows.
    QVERIFY(rtf.contains("\\keep\\keepn" + stops));
    QVERIFY(rtf.contains("1)\\tab 3(x + 2) = 21\\par"));
    QVERIFY(rtf.contains("\\keep" + stops + "\\tab x = 5\\tab divide both sides by 3\\par"));
    // Lines without stops are written as before: no \tx.
    for (const QByteArray &line : rtf.split('\n')) {
        if (line.startsWith("\\pard") && !line.contains("\\tab"))
            QVERIFY2(!line.contains("\\tx"), line.constData());
    }

    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error), qPrintable(error));
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(reopened.text(), original.text());
    const QTextDocument *text = reopened.textDocument();
    QCOMPARE(text->blockCount(), original.textDocument()->blockCount());
    // Walks both documents block by block. Tab stops and keep-with-next must match, and only lines
    // holding a tab may have the two stops.
    for (QTextBlock block = text->begin(), was = original.textDocument()->begin(); block.isValid();
         block = block.next(), was = was.next()) {
        const QList<int> stops = reopened.tabStopsAt(block.position());
        QVERIFY2(stops == original.tabStopsAt(was.position()), qPrintable(block.text()));
        const bool worked = block.text().contains(QLatin1Char('\t'));
        QVERIFY2(stops ==
                     (worked ? QList<int>{WorkedBlock::equationStop, WorkedBlock::reasonStop} : QList<int>{}),
                 qPrintable(block.text()));
        QVERIFY2(PrintedPage::keepsWithNext(block) == PrintedPage::keepsWithNext(was),
                 qPrintable(block.text()));
    }
    QCOMPARE(RtfWriter::write(reopened), rtf);
}

void RtfTest::readsTabStops_data()
{
    QTest::addColumn<QByteArray>("rtf");
    // Each row gives, in twips, the stops expected in each paragraph.
    QTest::addColumn<QList<QList<int>>>("stops"); // of each paragraph

    const QList<int> none;
    // Stops last until \pard like the other paragraph properties, so c keeps them and d has none.
    QTest::newRow("ours") << wrap("\\pard\\tx720\\tx5040 a\\tab b\\par c\\par\\pard d")
                          << QList<QList<int>>{{720, 5040}, {720, 5040}, none};
    // Stops set in a group end with it, so b, outside the group, has none.
    QTest::newRow("in a group, as the other paragraph properties")
        << wrap("{\\pard\\tx1440 a\\par}b") << QList<QList<int>>{{1440}, none};
    // Right, centred and decimal stops and leaders are read as plain left stops.
    QTest::newRow("kinds and leaders") << wrap("\\pard\\tqr\\tldot\\tx2000\\tqc\\tx3000\\tqdec\\tlhyph\\tx400"
                                               "0\\tlul\\tlth\\tleq\\tlmdot\\tx5000 a")
                                       << QList<QList<int>>{{2000, 3000, 4000, 5000}};
    QTest::newRow("bar tab is no stop")
        << wrap("\\pard\\tb1500\\tx3000\\tb4500 a") << QList<QList<int>>{{3000}};
    // Stops are sorted, and a repeated one is kept once.
    QTest::newRow("out of order and twice")
        << wrap("\\pard\\tx5040\\tx720\\tx5040 a") << QList<QList<int>>{{720, 5040}};
    // \tx without a number sets no stop.
    QTest::newRow("without a number") << wrap("\\pard\\tx\\tx720 a") << QList<QList<int>>{{720}};
    // Only stops from 0 to 288000 twips (200 inches) are kept: −720, the huge value and 288001 are
    // dropped.
    QTest::newRow("negative and off any page")
        << wrap("\\pard\\tx-720\\tx99999999999999\\tx288001\\tx288000\\tx0 a")
        << QList<QList<int>>{{0, 288000}};
    // Builds stops from 100 to 10000 in steps of 100; only the first 64 are kept.
    QByteArray many = "\\pard";
    QList<int> first64;
    for (int i = 1; i <= 100; ++i) {
        many += "\\tx" + QByteArray::number(100 * i);
        if (i <= 64)
            first64 << 100 * i;
    }
    QTest::newRow("more than 64") << wrap(many + " a") << QList<QList<int>>{first64};
}

void RtfTest::readsTabStops()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QList<QList<int>>, stops);
    std::unique_ptr<WorksheetDocument> document(read(rtf, nullptr));
    QVERIFY(document);
    const QTextDocument *text = document->textDocument();
    QCOMPARE(text->blockCount(), stops.size());
    for (int i = 0; i < stops.size(); ++i) {
        const QTextBlock block = text->findBlockByNumber(i);
        QCOMPARE(document->tabStopsAt(block.position()), stops.at(i));
    }
    // What was read is written as read, and reads back the same.
    const QByteArray written = RtfWriter::write(*document);
    std::unique_ptr<WorksheetDocument> again(read(written, nullptr));
    QVERIFY(again);
    QCOMPARE(RtfWriter::write(*again), written);
}

void RtfTest::spacesWrittenAsGroupsReadBackAsSpaces()
{
    // Runs of spaces in a proportional font go out as "{ }" groups; they come back as the same
    // spaces, in the same run, in any font.
    WorksheetDocument original;
    original.setFontName(QStringLiteral("Times New Roman"));
    // Five spaces follow "Graph 1:" and two follow "Graph 2:", in Times New Roman.
    original.appendText(QStringLiteral("Graph 1:     Graph 2:  \n   three  "));
    original.setBold(true);
    original.appendText(QStringLiteral("  bold  "));
    original.setFontName(QStringLiteral("Courier New"));
    original.appendText(QStringLiteral("   fixed   "));
    const QByteArray rtf = RtfWriter::write(original);
    // After the first space, each further space in a proportional font is written as a { } group:
    // five spaces give one plain space and four groups, two give one and one.
    QVERIFY(rtf.contains("Graph 1: { }{ }{ }{ }Graph 2: { }"));
    // In Courier New the spaces are written plain.
    QVERIFY(rtf.contains("   fixed   "));
    WorksheetDocument reopened;
    QVERIFY(RtfReader::read(rtf, reopened));
    QCOMPARE(reopened.text(), original.text());
    const QString difference = firstDifference(original, reopened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The groups must not split the run: the first paragraph, all in plain Times New Roman, has
    // one format.
    QCOMPARE(reopened.textDocument()->begin().textFormats().size(), 1);
    QCOMPARE(RtfWriter::write(reopened), rtf);
}

// A picture that appears many times (a function table on every problem) is decoded once: the
// document shares one image, and the pictures' pixels count once against the limit.
void RtfTest::identicalPicturesAreDecodedOnce()
{
    const QImage table = samplePicture(40, 30, 1);
    const QImage other = samplePicture(40, 30, 2);
    WorksheetDocument original;
    for (int i = 0; i < 5; ++i)
        original.insertPicture(table);
    original.insertPicture(other);
    const QByteArray rtf = RtfWriter::write(original);

    RtfReadLimits limits;
    // 2 × 40 × 30 = 2,400 pixels is enough for the two distinct pictures only if the five copies
    // of the table count once.
    limits.maxTotalPicturePixels = 2 * 40 * 30; // the two pictures, once each
    WorksheetDocument reopened;
    QString error;
    QVERIFY2(RtfReader::read(rtf, reopened, &error, limits), qPrintable(error));
    for (int i = 0; i < 6; ++i)
        QVERIFY(reopened.isPictureAt(i));
    // An equal cacheKey means the QImages share one copy of the data: the table was decoded once.
    const qint64 shared = reopened.pictureAt(0).cacheKey();
    for (int i = 1; i < 5; ++i)
        QCOMPARE(reopened.pictureAt(i).cacheKey(), shared);
    QVERIFY(reopened.pictureAt(5).cacheKey() != shared);
    QCOMPARE(comparable(reopened.pictureAt(4)), comparable(table));
    QCOMPARE(comparable(reopened.pictureAt(5)), comparable(other));
    // Saved again, the file is the same.
    QCOMPARE(RtfWriter::write(reopened), rtf);

    // Three different pictures are still too many for that limit.
    WorksheetDocument three;
    // Three distinct pictures make 3,600 pixels, over the 2,400 allowed.
    three.insertPicture(table);
    three.insertPicture(other);
    three.insertPicture(samplePicture(40, 30, 3));
    WorksheetDocument refused;
    QVERIFY(!RtfReader::read(RtfWriter::write(three), refused, &error, limits));
    QVERIFY2(error.contains(QStringLiteral("too large together")), qPrintable(error));
}

QTEST_GUILESS_MAIN(RtfTest)
#include "tst_rtf.moc"
