// Printing through the real print system: CUPS with the cups-pdf printer "ZephyraPDF", which
// tools/test sets up. Each printed job lands as a PDF in ~/PDF.

#include "activities.h"
#include "activitysettings.h"
#include "graphpaperprinting.h"
#include "prompts.h"
#include "qtprompts.h"
#include "quizform.h"
#include "scriptedprompts.h"
#include "viewerservices.h"
#include "wizardtesthelpers.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString printerName = QStringLiteral("ZephyraPDF");

QDir outputDir()
{
    return QDir(QDir::homePath() + QStringLiteral("/PDF"));
}

QSet<QString> pdfFiles()
{
    const QStringList names = outputDir().entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// The page as the student sees it, at 50 dots per inch. (The printed text comes back as glyph
// numbers, so the blanks are looked for as ink, not as text.)
QImage pageImage(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                               QStringLiteral("50"), QStringLiteral("-singlefile"), path});
    process.waitForFinished(30000);
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// Whether anything is printed in the rectangle (fractions of the page).
bool inked(const QImage &page, const QRectF &fraction)
{
    const QRect area(int(fraction.x() * page.width()), int(fraction.y() * page.height()),
                     int(fraction.width() * page.width()), int(fraction.height() * page.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The print dialog, answered with the ZephyraPDF printer.
class CupsPrinterChoice : public ViewerServices
{
public:
    bool choosePrinter(QPrinter &printer, bool, bool *selectionOnly, QWidget *) override
    {
        // Without a default printer the viewer proposes a PDF file; the teacher picks the printer.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
        if (selectionOnly)
            *selectionOnly = false;
        return true;
    }
};

// This process's default printer as CUPS gives it: CUPS takes the user's default from LPDEST
// before the server's own, and a name that no printer has leaves no default at all. Other
// processes (the tests running beside this one) keep theirs.
class CupsDefaultPrinter
{
public:
    explicit CupsDefaultPrinter(const QByteArray &name)
        : m_had(qEnvironmentVariableIsSet("LPDEST")), m_saved(qgetenv("LPDEST"))
    {
        qputenv("LPDEST", name);
    }
    ~CupsDefaultPrinter()
    {
        if (m_had)
            qputenv("LPDEST", m_saved);
        else
            qunsetenv("LPDEST");
    }
    CupsDefaultPrinter(const CupsDefaultPrinter &) = delete;
    CupsDefaultPrinter &operator=(const CupsDefaultPrinter &) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

// The print dialog of graph paper, answered with the ZephyraPDF printer; remembers the printer
// it was opened with.
class GraphPaperPrinterChoice : public ViewerServices
{
public:
    int offered = 0;
    QString proposed;

    bool choosePrinter(QPrinter &printer, bool, bool *, QWidget *) override
    {
        ++offered;
        proposed = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
        printer.setPrinterName(printerName);
        return true;
    }
};

} // namespace

class TestCupsPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fourGraphSheetsArriveAsOneJobEach();
    void squaresKeepTheirSizeOnThePrinter();
    void viewerPrintsWorksheetAndAnswerKey();
    void graphPaperWithoutADefaultPrinterOffersTheDialog();
    void printToFileWithPrintersInstalled();
};

void TestCupsPrinting::initTestCase()
{
    const QPrinterInfo printer = QPrinterInfo::printerInfo(printerName);
    QVERIFY2(!printer.isNull(), "The ZephyraPDF printer is missing; tools/test sets it up.");
    WizardTest::quietenOffscreenWarnings();
    registerAllActivities();
}

void TestCupsPrinting::cleanupTestCase()
{
    WizardTest::closeAllWindows();
    setAppPrompts(nullptr);
}

void TestCupsPrinting::fourGraphSheetsArriveAsOneJobEach()
{
    const CupsDefaultPrinter zephyra(printerName.toLatin1());
    QCOMPARE(QPrinterInfo::defaultPrinterName(), printerName);
    const QSet<QString> before = pdfFiles();
    ActivitySettings settings;
    settings.activityType = ActivityType::FourGraphSheet;
    settings.graphSquareSize = 60;
    settings.copyCount = 2;
    settings.blankDate = true;
    settings.blankPeriod = true;

    const GraphPaperPrinting::Outcome outcome =
        GraphPaperPrinting::print(settings, PrintedPage::Paper::Letter);
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    QVERIFY(outcome.pdfPath.isEmpty());
    QCOMPARE(outcome.message, QStringLiteral("The sheets have been sent to the printer."));

    // The spooler takes a moment to hand each job to cups-pdf.
    QSet<QString> arrived;
    QTRY_VERIFY_WITH_TIMEOUT((arrived = pdfFiles() - before).size() >= 2, 60000);
    QTest::qWait(1000); // let the last file be closed
    QCOMPARE(arrived.size(), 2);
    for (const QString &name : arrived) {
        const QString path = outputDir().filePath(name);
        QCOMPARE(pdfPages(path), 1);
        const QImage page = pageImage(path);
        QVERIFY(!page.isNull());
        // Date and period on the right of the top band, nothing where the name would be.
        QVERIFY(inked(page, {0.6, 0.015, 0.35, 0.035}));
        QVERIFY(!inked(page, {0.05, 0.015, 0.4, 0.035}));
        // The grid of the top-left graph, and the gap between the columns left blank.
        QVERIFY(inked(page, {0.1, 0.2, 0.2, 0.1}));
        QVERIFY(!inked(page, {0.49, 0.15, 0.02, 0.7}));
        QFile::remove(path);
    }
}

void TestCupsPrinting::squaresKeepTheirSizeOnThePrinter()
{
    // The grid's spacing on the page that came out of the print system.
    const CupsDefaultPrinter zephyra(printerName.toLatin1());
    const QSet<QString> before = pdfFiles();
    ActivitySettings settings;
    settings.activityType = ActivityType::FullPageGraphPaper;
    settings.graphSquareSize = 100;
    settings.copyCount = 1;
    QVERIFY(GraphPaperPrinting::print(settings, PrintedPage::Paper::Letter).ok);
    QSet<QString> arrived;
    QTRY_VERIFY_WITH_TIMEOUT((arrived = pdfFiles() - before).size() >= 1, 60000);
    QTest::qWait(1000);
    const QString path = outputDir().filePath(*arrived.begin());
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                               QStringLiteral("120"), QStringLiteral("-singlefile"), path});
    process.waitForFinished(30000);
    const QImage page = QImage::fromData(process.readAllStandardOutput(), "PNG");
    QVERIFY(!page.isNull());
    // Squares of 100 dots at 600 dots per inch are 1/6 inch: 20 pixels at 120 dots per inch.
    QList<int> columns;
    const int y = page.height() / 2 + 7;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 160 && (columns.isEmpty() || x - columns.last() > 3))
            columns << x;
    }
    QVERIFY(columns.size() > 10);
    for (int i = 2; i < columns.size(); ++i)
        QVERIFY2(qAbs(columns.at(i) - columns.at(i - 1) - 20) <= 1,
                 qPrintable(QString::number(columns.at(i))));
    QFile::remove(path);
}

void TestCupsPrinting::viewerPrintsWorksheetAndAnswerKey()
{
    ScriptedPrompts prompts;
    CupsPrinterChoice services;
    setAppPrompts(&prompts);
    setViewerServices(&services);
    struct Restore
    {
        ~Restore()
        {
            setAppPrompts(nullptr);
            setViewerServices(nullptr);
        }
    } restore;
    ActivitySettings::instance().activityType = ActivityType::PracticeSheet;
    ActivitySettings::instance().heading = QStringLiteral("Printed Through CUPS");

    const QSet<QString> before = pdfFiles();
    QuizForm viewer;
    viewer.quizBox().setText(QStringLiteral("1) 3x + 4 = 10\n2) 2x - 1 = 7\n"));
    viewer.answerBox().setText(QStringLiteral("1) x = 2\n2) x = 4\n"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    prompts.answers = {true}; // also the answer key
    QAction *print = viewer.findChild<QAction *>(QStringLiteral("actionPrint"));
    QVERIFY(print);
    print->trigger();
    QCOMPARE(prompts.texts(), (QStringList{QStringLiteral("Also Print Answer Key?"),
                                           QStringLiteral("This activity has been sent to your printer.")}));

    QSet<QString> arrived;
    QTRY_VERIFY_WITH_TIMEOUT((arrived = pdfFiles() - before).size() >= 2, 60000);
    QTest::qWait(1000);
    QCOMPARE(arrived.size(), 2);
    // cups-pdf names each file after its job's title (spaces and brackets as "_", its own words
    // after them): the jobs carry the heading, the key's with "(Answer Key)".
    const QStringList names = arrived.values();
    const QString shown = names.join(QLatin1Char(' '));
    const QStringList keys = names.filter(QStringLiteral("Answer_Key"));
    QVERIFY2(keys.size() == 1, qPrintable(shown));
    QVERIFY2(keys[0].startsWith(QLatin1String("Printed_Through_CUPS__Answer_Key_")), qPrintable(shown));
    for (const QString &name : names)
        QVERIFY2(name.startsWith(QLatin1String("Printed_Through_CUPS_")), qPrintable(shown));
    for (const QString &name : arrived) {
        const QString path = outputDir().filePath(name);
        QCOMPARE(pdfPages(path), 1);
        QVERIFY(inked(pageImage(path), {0.02, 0.02, 0.96, 0.96}));
        QFile::remove(path);
    }
}

void TestCupsPrinting::graphPaperWithoutADefaultPrinterOffersTheDialog()
{
    // ZephyraPDF is installed, but this process has no default printer: the four-graph sheets
    // wait for the teacher to choose a printer in the print dialog, then go to it.
    const CupsDefaultPrinter none("zephyra-test-no-such-printer");
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(printerName));
    WizardTest::Fixture fixture;
    fixture.reset();
    GraphPaperPrinterChoice dialog;
    setViewerServices(&dialog);
    struct Restore
    {
        ~Restore()
        {
            WizardTest::closeAllWindows();
            setViewerServices(nullptr);
            setAppPrompts(nullptr);
        }
    } restore;

    const QSet<QString> before = pdfFiles();
    Navigation::showMainMenu();
    QTest::mouseClick(WizardTest::mainMenu()->categoryButton(5), Qt::LeftButton);
    QWidget *menu = WizardTest::window(QStringLiteral("WorksheetChooseMAN"));
    QVERIFY(menu);
    for (QPushButton *button : menu->findChildren<QPushButton *>(QStringLiteral("Command1"))) {
        if (button->property("activityType").toInt() == ActivityType::FourGraphSheet)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_COMPARE(WizardTest::pageName(), QStringLiteral("GetGraphSize"));
    fixture.prompts.textAnswers = {QStringLiteral("2")};
    QTest::mouseClick(WizardTest::page()->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(WizardTest::pageName(), QStringLiteral("GetBlanks"));
    QTest::mouseClick(WizardTest::page()->nextButton(), Qt::LeftButton);

    QCOMPARE(dialog.offered, 1);
    // It opens on an installed printer, not on a file.
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(dialog.proposed), qPrintable(dialog.proposed));
    QTRY_VERIFY(WizardTest::mainMenu());
    QCOMPARE(fixture.prompts.lastText(), QStringLiteral("The sheets have been sent to the printer."));
    QVERIFY(QDir(ProgramPaths::worksheetsDir()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    QSet<QString> arrived;
    QTRY_VERIFY_WITH_TIMEOUT((arrived = pdfFiles() - before).size() >= 2, 60000);
    QTest::qWait(1000);
    QCOMPARE(arrived.size(), 2);
    for (const QString &name : arrived) {
        const QString path = outputDir().filePath(name);
        QCOMPARE(pdfPages(path), 1);
        // Name and date blanks, and the grid.
        const QImage page = pageImage(path);
        QVERIFY(inked(page, {0.05, 0.015, 0.4, 0.035}));
        QVERIFY(inked(page, {0.1, 0.2, 0.2, 0.1}));
        QFile::remove(path);
    }
}

// The teacher's way with printers installed and ZephyraPDF the default: the real print dialog,
// "Print to File (PDF)" chosen in it for the worksheet, and Yes to the answer key. Both go into
// files side by side, nothing reaches the printer, and the message names both files.
void TestCupsPrinting::printToFileWithPrintersInstalled()
{
    // CUPS takes the default printer from the environment before its own settings.
    const QByteArray previousDefault = qgetenv("PRINTER");
    qputenv("PRINTER", printerName.toLatin1());
    ScriptedPrompts prompts;
    setAppPrompts(&prompts);
    setViewerServices(nullptr); // the real print dialog
    struct Restore
    {
        QByteArray printer;
        ~Restore()
        {
            setAppPrompts(nullptr);
            if (printer.isNull())
                qunsetenv("PRINTER");
            else
                qputenv("PRINTER", printer);
        }
    } restore{previousDefault};
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), printerName);
    ActivitySettings::instance().activityType = ActivityType::PracticeSheet;
    ActivitySettings::instance().heading = QStringLiteral("Filed Away");

    QTemporaryDir folder;
    const QString sheet = QDir(folder.path()).filePath(QStringLiteral("Filed Away.pdf"));
    const QString key = QDir(folder.path()).filePath(QStringLiteral("Filed Away(Answer Key).pdf"));
    const QSet<QString> before = pdfFiles();
    QuizForm viewer;
    viewer.quizBox().setText(QStringLiteral("1) 3x + 4 = 10\n2) 2x - 1 = 7\n"));
    viewer.answerBox().setText(QStringLiteral("1) x = 2\n2) x = 4\n"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    prompts.answers = {true}; // also the answer key

    // Every print dialog that opens: what it proposed; the first one is answered with "Print to
    // File (PDF)" into `sheet`, any later one with Print as it stands.
    QStringList proposedPrinters;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!printers || !fileName || !buttons) {
            dialog->reject();
            return;
        }
        proposedPrinters << printers->currentText();
        if (proposedPrinters.size() == 1) {
            printers->setCurrentIndex(printers->count() - 1);
            fileName->setText(sheet);
        }
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    answer.start();
    viewer.findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
    answer.stop();

    QCOMPARE(proposedPrinters, QStringList{printerName});
    QVERIFY(QFileInfo(sheet).size() > 0);
    QVERIFY(QFileInfo(key).size() > 0);
    QCOMPARE(pdfPages(key), 1);
    const QImage keyPage = pageImage(key);
    QVERIFY(keyPage.width() > keyPage.height()); // on its side
    QCOMPARE(prompts.texts(),
             (QStringList{QStringLiteral("Also Print Answer Key?"),
                          QStringLiteral("This activity has been saved to \"%1\" and \"%2\".")
                              .arg(QDir::toNativeSeparators(sheet), QDir::toNativeSeparators(key))}));
    // Had anything gone to the printer, cups-pdf would have written it by now.
    QTest::qWait(3000);
    QCOMPARE(pdfFiles() - before, QSet<QString>());
}

QTEST_MAIN(TestCupsPrinting)
#include "tst_cupsprinting.moc"
