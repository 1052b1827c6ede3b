// An accommodated copy (large print, a font for readers with dyslexia, fewer problems a page) is
// the same version as the plain worksheet: the same problems and the same key, checked. Its rows
// of problems, columns and pictures re-flow to fit the page, never wrapping, and what is kept
// together stays on one page, on A4 and on Letter.

#include "accommodations.h"
#include "activities.h"
#include "commands.h"
#include "documentfiles.h"
#include "generatetestsupport.h"
#include "filetestsupport.h"
#include "printedpage.h"
#include "programpaths.h"
#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QtTest>
#include <memory>

using GenerateTestSupport::generate;
using GenerateTestSupport::Outcome;

namespace {

struct Sheet
{
    const char *name;
    QStringList arguments;
    // The problems the worksheet holds with these arguments (its marked problems).
    int problems;
};

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

const QList<Sheet> &sheets()
{
    static const QList<Sheet> list = {
        {"statistics", words("statistics --stats mean,median,mode,range --values 12 --count 8"), 8},
        {"function-tables", words("function-tables --skills add-subtract --rows 7 --count 7"), 7},
        {"simplifying-functions",
         words("simplifying-functions --skills add-subtract,multiply-divide --count 12"), 12},
        {"graphing-points", words("graphing-points --values 12 --count 4 --labels"), 4},
        {"reading-graphed-points", words("reading-graphed-points --count 3"), 3},
        {"graphing-linear-functions", words("graphing-linear-functions --skills add-subtract --count 4"), 4},
        {"slope-and-intercepts", words("slope-and-intercepts --skills add-subtract --count 8"), 8},
        // Up to 100: at 999 the plain sheet's longest problems run into their neighbours' labels.
        {"practice-sheet",
         words("practice-sheet --skills add-subtract,multiply-divide,distributive --both-sides --max 100 "
               "--count 12"),
         12},
        {"multiple-choice-quiz",
         words("multiple-choice-quiz --skills add-subtract,multiply-divide --count 9"), 9},
        {"matching-quiz", words("matching-quiz --skills add-subtract,multiply-divide --count 10"), 10},
        {"fill-in-quiz", words("fill-in-quiz --skills add-subtract,distributive --both-sides --count 7"), 7},
        {"picture-graphs", words("picture-graphs --pictures all"), -1},
        {"riddle-worksheet", words("riddle-worksheet --skills add-subtract,multiply-divide"), -1},
    };
    return list;
}

struct Accommodated
{
    const char *name;
    QStringList arguments;
};

const QList<Accommodated> &accommodations()
{
    static const QList<Accommodated> list = {
        {"large print 2", words("--large-print 2")},
        {"large print 1.5", words("--large-print 1.5")},
        {"dyslexia font", words("--font dyslexic")},
        {"2 per page", words("--per-page 2")},
        {"all", words("--large-print 2 --font dyslexic --per-page 3")},
    };
    return list;
}

// The words of a document that carry its problems and answers, in order: what spacing, rules
// to write on (underscores, the bar between two solve areas) and pictures' stand-ins are left
// out of.
QStringList contentWords(const WorksheetDocument &document)
{
    static const QRegularExpression standIn(QStringLiteral("^\\[[a-z ]+\\]$"));
    QStringList result;
    const QString text =
        document.readableText().remove(QLatin1Char('_')).replace(QLatin1Char('|'), QLatin1Char(' '));
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!standIn.match(word).hasMatch())
            result << word;
    }
    return result;
}

// A row of columns: text, five spaces or more, text.
bool isRowOfColumns(const QTextBlock &block)
{
    static const QRegularExpression columns(QStringLiteral("\\S {5,}\\S"));
    return columns.match(WorksheetDocument::readableText(block)).hasMatch();
}

bool holdsPicture(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

// What goes wrong with a document on its page: rows that wrap, kept runs that a page splits.
QStringList layoutFaults(const WorksheetDocument &document)
{
    QStringList faults;
    std::unique_ptr<QTextDocument> copy(document.textDocument()->clone());
    PrintedPage::fitToPage(*copy, document.pageLayout());
    QAbstractTextDocumentLayout *layout = copy->documentLayout();
    const double pageHeight = copy->pageSize().height();
    // The page of a line is the page of its middle. A paragraph's box starts where the one
    // before it ends, even when its first line was moved down to the next page.
    const auto pageOf = [&](const QTextBlock &block, int line) {
        const QRectF box = layout->blockBoundingRect(block);
        if (line < 0 || line >= block.layout()->lineCount())
            return int((box.top() + box.height() / 2) / pageHeight);
        const QTextLine shown = block.layout()->lineAt(line);
        return int((box.top() + shown.y() + shown.height() / 2) / pageHeight);
    };
    int runPage = -1;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        const QString text = WorksheetDocument::readableText(block).simplified().left(60);
        if (block.layout()->lineCount() > 1 && (holdsPicture(block) || isRowOfColumns(block)))
            faults << QStringLiteral("wraps: \"%1\"").arg(text);
        const int page = pageOf(block, 0);
        const int lastPage = pageOf(block, block.layout()->lineCount() - 1);
        if (runPage >= 0 && (page != runPage || lastPage != runPage))
            faults << QStringLiteral("split from the lines kept with it: \"%1\"").arg(text);
        runPage = PrintedPage::keepsWithNext(block) ? (runPage >= 0 ? runPage : page) : -1;
    }
    return faults;
}

int pageBreaks(const WorksheetDocument &document)
{
    int breaks = 0;
    for (QTextBlock block = document.textDocument()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            ++breaks;
    }
    return breaks;
}

} // namespace

class AccommodationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameVersionFitsThePage_data();
    void sameVersionFitsThePage();
    void readableFontReplacesEveryFont();
    void clearSansWhereOpenDyslexicIsMissing();
    void refusesWhatItCannotMake_data();
    void refusesWhatItCannotMake();

private:
    QTemporaryDir m_dir;
};

void AccommodationsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
}

void AccommodationsTest::sameVersionFitsThePage_data()
{
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QStringList>("accommodated");
    QTest::addColumn<QString>("paper");
    for (const Sheet &sheet : sheets()) {
        for (const Accommodated &accommodation : accommodations()) {
            for (const char *paper : {"a4", "letter"}) {
                QTest::addRow("%s, %s, %s", sheet.name, accommodation.name, paper)
                    << sheet.arguments << sheet.problems << accommodation.arguments
                    << QString::fromLatin1(paper);
            }
        }
    }
}

// The plain pair and the accommodated pair of one version, saved as RTF and read back as a
// teacher's word processor would have them.
void AccommodationsTest::sameVersionFitsThePage()
{
    QFETCH(QStringList, sheet);
    QFETCH(int, problems);
    QFETCH(QStringList, accommodated);
    QFETCH(QString, paper);
    const QStringList common = sheet + QStringList{QStringLiteral("--paper"), paper, QStringLiteral("--seed"),
                                                   QStringLiteral("2026")};
    const QString plainFile = m_dir.filePath(QStringLiteral("plain.rtf"));
    const QString copyFile = m_dir.filePath(QStringLiteral("copy.rtf"));
    const Outcome plain = generate(common + QStringList{QStringLiteral("--out"), plainFile});
    QVERIFY2(plain.status == 0, qPrintable(plain.err));
    const Outcome copy = generate(common + accommodated + QStringList{QStringLiteral("--out"), copyFile});
    // Status 3 would be an answer key that disagrees with its worksheet.
    QVERIFY2(copy.status == 0, qPrintable(copy.err + copy.out));
    QCOMPARE(copy.err, plain.err);

    for (const bool key : {false, true}) {
        WorksheetDocument plainDocument;
        WorksheetDocument copyDocument;
        QString error;
        const auto file = [key](const QString &path) {
            return key ? DocumentFiles::answerKeyFileName(path) : path;
        };
        if (!QFileInfo::exists(file(plainFile)))
            continue; // an activity without a key
        QVERIFY2(DocumentFiles::loadRtf(plainDocument, file(plainFile), &error), qPrintable(error));
        QVERIFY2(DocumentFiles::loadRtf(copyDocument, file(copyFile), &error), qPrintable(error));

        // The answer key is the teacher's: the plain one, line for line.
        if (key) {
            QCOMPARE(copyDocument.readableText(), plainDocument.readableText());
            QCOMPARE(copyDocument.pageLayout(), plainDocument.pageLayout());
            continue;
        }
        // The same problems. Re-flowed rows may be read in another order (a matching quiz's
        // answers below its problems).
        QStringList plainWords = contentWords(plainDocument);
        QStringList copyWords = contentWords(copyDocument);
        plainWords.sort();
        copyWords.sort();
        QCOMPARE(copyWords, plainWords);

        QCOMPARE(copyDocument.pageLayout().pageSize().id(), plainDocument.pageLayout().pageSize().id());
        QCOMPARE(copyDocument.pageLayout().orientation(), plainDocument.pageLayout().orientation());
        const QStringList faults = layoutFaults(copyDocument);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

        const int perPage = accommodated.indexOf(QStringLiteral("--per-page"));
        if (perPage >= 0 && problems > 0) {
            const int each = accommodated.at(perPage + 1).toInt();
            QCOMPARE(pageBreaks(copyDocument), (problems + each - 1) / each - 1);
        } else if (perPage < 0) {
            QCOMPARE(pageBreaks(copyDocument), pageBreaks(plainDocument));
        }
    }
}

void AccommodationsTest::readableFontReplacesEveryFont()
{
    if (!QFontDatabase::families().contains(QStringLiteral("OpenDyslexic")))
        QSKIP("OpenDyslexic (fonts-opendyslexic) is not installed");
    const QString file = m_dir.filePath(QStringLiteral("readable.rtf"));
    const Outcome made =
        generate({QStringLiteral("multiple-choice-quiz"), QStringLiteral("--skills"),
                  QStringLiteral("add-subtract"), QStringLiteral("--font"), QStringLiteral("dyslexic"),
                  QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--out"), file});
    QVERIFY2(made.status == 0, qPrintable(made.err));
    WorksheetDocument document;
    QString error;
    QVERIFY2(DocumentFiles::loadRtf(document, file, &error), qPrintable(error));
    QSet<QString> fonts;
    for (int position = 0; position < document.length(); ++position)
        fonts.insert(document.attributesAt(position).fontName);
    // Columns of spaces stay columns: Courier New's text is set in the monospaced member.
    QVERIFY2(
        (QSet<QString>{QStringLiteral("OpenDyslexic"), QStringLiteral("OpenDyslexicMono")}).contains(fonts),
        qPrintable(QStringList(fonts.values()).join(QStringLiteral(", "))));
}

// Without OpenDyslexic the copy is set in a clear sans-serif (Courier New's columns in Courier New,
// itself set in Liberation Mono), its letters further apart, as the saved file keeps them, and its
// lines further apart, as printed; its rows still fit.
void AccommodationsTest::clearSansWhereOpenDyslexicIsMissing()
{
    Accommodation::assumeOpenDyslexic(false);
    const auto restore = qScopeGuard([] { Accommodation::assumeOpenDyslexic(std::nullopt); });
    const QString file = m_dir.filePath(QStringLiteral("clear.rtf"));
    const Outcome made = generate(words("statistics --stats mean,median,mode,range --seed 3 --paper a4 "
                                        "--large-print 1.5 --font dyslexic --out") +
                                  QStringList{file});
    QVERIFY2(made.status == 0, qPrintable(made.err));
    QVERIFY(FileTestSupport::readAll(file).contains("\\expndtw"));
    WorksheetDocument document;
    QString error;
    QVERIFY2(DocumentFiles::loadRtf(document, file, &error), qPrintable(error));
    QSet<QString> fonts;
    for (int position = 0; position < document.length(); ++position) {
        const CharAttributes attributes = document.attributesAt(position);
        fonts.insert(attributes.fontName);
        // Rounded to whole twips in the file.
        QVERIFY(qAbs(attributes.letterSpacing - Accommodation::fallbackLetterSpacing * attributes.fontSize) <=
                0.05);
    }
    QVERIFY2((QSet<QString>{QStringLiteral("Arial"), QStringLiteral("Courier New")}).contains(fonts),
             qPrintable(QStringList(fonts.values()).join(QStringLiteral(", "))));
    const QStringList faults = layoutFaults(document);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

    // Printed, each line is taller than the font alone makes it.
    QTextDocument spaced;
    QTextCursor cursor(&spaced);
    QTextCharFormat format = WorksheetDocument::formatFor(WorksheetDocument::defaultAttributes());
    cursor.insertText(QStringLiteral("Mean:"), format);
    const int usual = PrintedPage::lineHeightTwips(spaced.begin());
    QTextBlockFormat wider;
    wider.setProperty(WorksheetDocument::lineSpacingProperty, Accommodation::fallbackLineSpacing);
    cursor.mergeBlockFormat(wider);
    const double expected = usual * Accommodation::fallbackLineSpacing / 100.0;
    const int height = PrintedPage::lineHeightTwips(spaced.begin());
    QVERIFY2(qAbs(height - expected) <= 1,
             qPrintable(QStringLiteral("%1 twips, not %2").arg(height).arg(expected)));
}

void AccommodationsTest::refusesWhatItCannotMake_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("a size not offered")
        << words("--large-print 3") << QStringLiteral("--large-print takes 1.5 or 2");
    QTest::newRow("not a number") << words("--large-print big")
                                  << QStringLiteral("--large-print takes 1.5 or 2");
    QTest::newRow("another font") << words("--font comic") << QStringLiteral("--font takes dyslexic");
    QTest::newRow("no problems a page")
        << words("--per-page 0") << QStringLiteral("--per-page takes a whole number");
    QTest::newRow("too many a page") << words("--per-page 51")
                                     << QStringLiteral("--per-page takes a whole number");
}

void AccommodationsTest::refusesWhatItCannotMake()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString file = m_dir.filePath(QStringLiteral("refused.rtf"));
    const Outcome refused = generate(words("practice-sheet --skills add-subtract") + arguments +
                                     QStringList{QStringLiteral("--out"), file});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QVERIFY(!QFileInfo::exists(file));
}

QTEST_MAIN(AccommodationsTest)
#include "tst_accommodations.moc"
