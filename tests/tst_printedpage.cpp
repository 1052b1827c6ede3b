// The printed page: the papers, the line heights our print and the RTF file share, rows that
// fit a line, and runs of paragraphs kept on one page.

#include "printedpage.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(PrintedPage::Paper)

namespace {

CharAttributes font(const char *name, double size, bool bold = false)
{
    CharAttributes attributes = WorksheetDocument::defaultAttributes();
    attributes.fontName = QString::fromLatin1(name);
    attributes.fontSize = size;
    attributes.bold = bold;
    return attributes;
}

void write(WorksheetDocument &document, const CharAttributes &attributes, const QString &text)
{
    document.setFontName(attributes.fontName);
    document.setFontSize(attributes.fontSize);
    document.setBold(attributes.bold);
    document.appendText(text);
}

// Which page of a document laid out by fitToPage() each paragraph starts on.
QList<int> pagesOfParagraphs(QTextDocument &document)
{
    QList<int> pages;
    const double height = document.pageSize().height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The middle of the first line: its top may reach a little above its page.
        const double middle = document.documentLayout()->blockBoundingRect(block).top() +
                              PrintedPage::lineHeightTwips(block) / 2.0;
        pages << int(middle / height);
    }
    return pages;
}

} // namespace

class PrintedPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void papers();
    void lineHeights_data();
    void lineHeights();
    void spacesThatFit_data();
    void spacesThatFit();
    void keptRunStartsANewPage_data();
    void keptRunStartsANewPage();
    void rtfCarriesLineHeightsKeepsAndBreaks();
};

void PrintedPageTest::papers()
{
    // Letter has 7 inches of text a line, A4 6.77; the answer key on its side 9.5 and 10.19.
    QCOMPARE(qRound(PrintedPage::textWidthTwips(PrintedPage::worksheetPage(PrintedPage::Paper::Letter))),
             10080);
    QCOMPARE(qRound(PrintedPage::textWidthTwips(PrintedPage::worksheetPage(PrintedPage::Paper::A4))), 9746);
    QCOMPARE(qRound(PrintedPage::textWidthTwips(PrintedPage::answerKeyPage(PrintedPage::Paper::Letter))),
             13680);
    QCOMPARE(qRound(PrintedPage::textHeightTwips(PrintedPage::answerKeyPage(PrintedPage::Paper::A4))), 9746);
    QCOMPARE(PrintedPage::answerKeyPage(PrintedPage::Paper::A4).orientation(), QPageLayout::Landscape);
    // A page opened from a file keeps its own margins: half an inch leaves 7.5 inches.
    const QPageLayout halfInch(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                               QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    QCOMPARE(qRound(PrintedPage::textWidthTwips(halfInch)), 10800);
    QCOMPARE(PrintedPage::paperOf(PrintedPage::answerKeyPage(PrintedPage::Paper::A4)),
             PrintedPage::Paper::A4);
    QCOMPARE(PrintedPage::paperNamed(QStringLiteral(" A4 ")), PrintedPage::Paper::A4);
    QCOMPARE(PrintedPage::paperNamed(QStringLiteral("letter")), PrintedPage::Paper::Letter);
    QVERIFY(!PrintedPage::paperNamed(QStringLiteral("legal")));
    QVERIFY(!PrintedPage::paperOf(PrintedPage::layout(QPageSize(QPageSize::Legal))));
}

void PrintedPageTest::lineHeights_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("pictureTwips");
    QTest::addColumn<int>("twips");
    // Ascent, descent and line gap of the fonts' files, as LibreOffice adds them up: Times New
    // Roman 1825 + 443 + 87 units of 2048 an em, Courier New 1705 + 615.
    QTest::newRow("Times New Roman 12") << "Times New Roman" << 12.0 << "Name\n" << 0 << 0 << 276;
    QTest::newRow("Courier New 10") << "Courier New" << 10.0 << "1) 3x + 4 = 10\n" << 0 << 0 << 227;
    QTest::newRow("Courier New 12, spelled in lower case") << "courier new" << 12.0 << "x\n" << 0 << 0 << 272;
    QTest::newRow("a heading, 20 points") << "Times New Roman" << 20.0 << "Heading\n" << 0 << 0 << 460;
    QTest::newRow("an empty paragraph") << "Courier New" << 10.0 << "x\n\n" << 1 << 0 << 227;
    // The mark of the last paragraph is in the document's first font, 12-point Times New Roman:
    // its ascent and line gap above Courier New's deeper descent.
    QTest::newRow("the mark's font counts") << "Courier New" << 10.0 << "x" << 0 << 0 << 285;
    // A graph stands on the baseline: its height, the font's descent and line gap, two points.
    QTest::newRow("a graph in a Times line") << "Times New Roman" << 12.0 << "Graph" << 0 << 4005 << 4108;
}

void PrintedPageTest::lineHeights()
{
    QFETCH(QString, fontName);
    QFETCH(double, size);
    QFETCH(QString, text);
    QFETCH(int, paragraph);
    QFETCH(int, pictureTwips);
    QFETCH(int, twips);
    WorksheetDocument document;
    write(document, font(qPrintable(fontName), size), text);
    if (pictureTwips > 0) {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        document.insertPicture(picture, QSize(pictureTwips, pictureTwips));
    }
    QCOMPARE(PrintedPage::lineHeightTwips(document.textDocument()->findBlockByNumber(paragraph)), twips);
}

void PrintedPageTest::spacesThatFit_data()
{
    QTest::addColumn<PrintedPage::Paper>("paper");
    QTest::addColumn<double>("used");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("spaces");
    const auto letter = PrintedPage::Paper::Letter;
    const auto a4 = PrintedPage::Paper::A4;
    // Two graphs (2 x 4005 twips) and bold 12-point Courier New spaces of 144 twips.
    QTest::newRow("graphs on Letter: all 13") << letter << 8010.0 << 13 << 1 << 13;
    QTest::newRow("graphs on A4: 11") << a4 << 8010.0 << 13 << 1 << 11;
    QTest::newRow("never more than wanted") << a4 << 0.0 << 13 << 1 << 13;
    QTest::newRow("two runs share the room") << a4 << 8010.0 << 13 << 2 << 5;
    QTest::newRow("at least one, even with no room") << a4 << 20000.0 << 13 << 1 << 1;
}

void PrintedPageTest::spacesThatFit()
{
    QFETCH(PrintedPage::Paper, paper);
    QFETCH(double, used);
    QFETCH(int, wanted);
    QFETCH(int, runs);
    QFETCH(int, spaces);
    QCOMPARE(PrintedPage::spacesThatFit(PrintedPage::worksheetPage(paper), used,
                                        font("Courier New", 12, true), wanted, runs),
             spaces);
}

void PrintedPageTest::keptRunStartsANewPage_data()
{
    QTest::addColumn<int>("filler");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("newPage");
    // A Letter page holds 49 lines of 12-point Times New Roman (684 points of 13.8).
    QTest::newRow("the run fits below the filler") << 40 << 5 << false;
    QTest::newRow("the end of the page would split it") << 46 << 5 << true;
    QTest::newRow("taller than a page: left to be split") << 10 << 60 << false;
}

void PrintedPageTest::keptRunStartsANewPage()
{
    QFETCH(int, filler);
    QFETCH(int, kept);
    QFETCH(bool, newPage);
    WorksheetDocument document;
    document.setPageLayout(PrintedPage::worksheetPage(PrintedPage::Paper::Letter));
    write(document, font("Times New Roman", 12), QStringLiteral("filler\n").repeated(filler));
    document.setKeepWithNext(true);
    for (int i = 1; i < kept; ++i)
        document.appendText(QStringLiteral("kept %1\n").arg(i));
    // The last paragraph of a run is kept with the one before it, not with the next.
    document.setKeepWithNext(false);
    document.appendText(QStringLiteral("last of the run\nafter"));
    QVERIFY(document.keepsWithNextAt(document.text().indexOf(QStringLiteral("kept 1"))));
    QVERIFY(!document.keepsWithNextAt(document.text().indexOf(QStringLiteral("last of the run"))));

    std::unique_ptr<QTextDocument> copy(document.textDocument()->clone());
    PrintedPage::fitToPage(*copy, document.pageLayout());
    const QList<int> pages = pagesOfParagraphs(*copy);
    const int first = filler;
    const int last = filler + kept - 1;
    if (newPage) {
        QCOMPARE(pages[first], pages[first - 1] + 1);
        QCOMPARE(pages[last], pages[first]);
        QCOMPARE(PrintedPage::pageBreaksBeforeKeptRuns(*document.textDocument(), document.pageLayout()),
                 QList<int>{first});
    } else {
        QCOMPARE(pages[first], pages[first - 1]);
        QVERIFY(
            PrintedPage::pageBreaksBeforeKeptRuns(*document.textDocument(), document.pageLayout()).isEmpty());
    }
}

void PrintedPageTest::rtfCarriesLineHeightsKeepsAndBreaks()
{
    WorksheetDocument document;
    document.setPageLayout(PrintedPage::answerKeyPage(PrintedPage::Paper::A4));
    // A landscape A4 page holds 35 lines of 12-point Times New Roman: the kept run of three
    // starting at line 34 goes to the next page.
    write(document, font("Times New Roman", 12), QStringLiteral("filler\n").repeated(33));
    document.setKeepWithNext(true);
    document.appendText(QStringLiteral("Graph 3:   Graph 4:\n"));
    document.appendText(QStringLiteral("kept\n"));
    document.setKeepWithNext(false);
    document.appendText(QStringLiteral("end  of   run\n"));
    write(document, font("Courier New", 10), QStringLiteral("1)  x\n2)  y"));
    const QByteArray rtf = RtfWriter::write(document);

    QVERIFY(
        rtf.contains("\\paperw16838\\paperh11906\\margl1080\\margr1080\\margt1080\\margb1080\\landscape"));
    QVERIFY(rtf.contains("\\pard\\ql\\sl276\\slmult0\\nowidctlpar filler\\par"));
    QVERIFY(rtf.contains(
        "\\pard\\ql\\sl276\\slmult0\\nowidctlpar\\pagebb\\keep\\keepn Graph 3: { }{ }Graph 4:\\par"));
    QVERIFY(rtf.contains("\\pard\\ql\\sl276\\slmult0\\nowidctlpar\\keep\\keepn kept\\par"));
    // The run's last paragraph is kept whole, and its runs of spaces in a proportional font
    // are spaces one by one, which word processors do not widen.
    QVERIFY(rtf.contains("\\pard\\ql\\sl276\\slmult0\\nowidctlpar\\keep end { }of { }{ }run\\par"));
    // In Courier New, columns line up and spaces stay as they are.
    QVERIFY(rtf.contains("\\pard\\ql\\sl227\\slmult0\\nowidctlpar \\plain\\f1\\fs20\\cf1 1)  x\\par"));
    QVERIFY(rtf.contains("\\pard\\ql\\sl227\\slmult0\\nowidctlpar 2)  y\\par"));
}

QTEST_MAIN(PrintedPageTest)
#include "tst_printedpage.moc"
