// The clip-art dialog: listing pictures, previewing them, refusing files that are no
// pictures, and inserting at the worksheet's caret (never into the answer key).

#include "clipartdialog.h"
#include "printedpage.h"
#include "quizform.h"
#include "viewertestsupport.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

namespace {

// Builds a solid image of the given size and colour and saves it in the named format, so any pixel
// read back, such as (0, 0), identifies the source file; a failed save is recorded as a test
// failure.
void writePicture(const QString &path, const QSize &size, QColor colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, format));
}

// Writes raw bytes for files that QImage cannot or should not produce, such as the hand-made GIF,
// the metafile and files that only carry a picture's extension.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder with one picture of each kind, files that only look like pictures, other files
// and a subfolder.
void makePictureFolder(const QDir &dir)
{
    // apple.png is 40x30 and red; insertsAtWorksheetCaret checks that size and colour after
    // insertion. Bird.JPG has an upper-case extension, and the listing test still expects it, so
    // extensions are matched without regard to case.
    writePicture(dir.filePath(QStringLiteral("apple.png")), {40, 30}, Qt::red, "PNG");
    writePicture(dir.filePath(QStringLiteral("Bird.JPG")), {20, 20}, Qt::blue, "JPG");
    // Qt reads GIF but cannot write it: one red pixel, by hand.
    writeBytes(dir.filePath(QStringLiteral("cat.gif")),
               QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                          35));
    // dog.bmp is 12x8, which folderChangeHidesPreviewButKeepsPicture checks after it is added from
    // another folder.
    writePicture(dir.filePath(QStringLiteral("dog.bmp")), {12, 8}, Qt::yellow, "BMP");
    // Only a few bytes under a metafile extension: the dialog lists it by name, but choosing it
    // must produce the metafile message and no preview.
    writeBytes(dir.filePath(QStringLiteral("eagle.wmf")), QByteArray("\xd7\xcd\xc6\x9a\0\0", 6));
    // Text under a picture extension: it is listed by name, but reading it as a picture fails.
    writeBytes(dir.filePath(QStringLiteral("fake.jpg")), QByteArray("this is not a picture"));
    // notes.txt has no picture extension, so it must never appear in the list.
    writeBytes(dir.filePath(QStringLiteral("notes.txt")), QByteArray("text"));
    // The subfolder and zebra.png show that the listing covers only the folder itself: zebra.png
    // appears only after moving into "more".
    dir.mkdir(QStringLiteral("more"));
    writePicture(dir.filePath(QStringLiteral("more/zebra.png")), {5, 5}, Qt::black, "PNG");
}

// Looks up the dialog's add button by object name; it is disabled until a picture has been chosen
// and read.
QPushButton *addButton(ClipArtDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("Command1"));
}

} // namespace

// Each slot opens its own ViewerTestScope, whose folder receives the test files and whose prompts
// record every message and dialog shown instead of displaying them.
class ViewerClipartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedOnAnswerKey();
    void listsPicturesOfFolder();
    void unreadablePictureShowsMessageAndNoPreview_data();
    void unreadablePictureShowsMessageAndNoPreview();
    void insertsAtWorksheetCaret();
    void replacesWorksheetSelection();
    void insertsIntoWorksheetWhileAnswerKeyShown();
    void folderChangeHidesPreviewButKeepsPicture();
    void largePictureFitsThePage();
    void cancelInsertsNothing();
};

// With the answer key on show, the clipart action must refuse with a single message and create no
// dialog.
void ViewerClipartTest::refusedOnAnswerKey()
{
    ViewerTestScope scope;
    QuizForm form;
    form.answerBox().setText(QStringLiteral("key"));
    form.show();
    form.findChild<QAction *>(QStringLiteral("actionAnswers"))->trigger();
    form.findChild<QAction *>(QStringLiteral("actionClipart"))->trigger();
    QCOMPARE(scope.prompts.texts(),
             QStringList({QStringLiteral("You cannot add clipart to the answer key!")}));
    // The refusal uses the program's window title as the message box title.
    QCOMPARE(scope.prompts.shown.back().title, QStringLiteral("Pre-Algebra Zephyra"));
    // Both the form's own pointer and a search of its children are checked, so that no hidden
    // dialog was created either.
    QVERIFY(!form.clipArtDialog());
    QVERIFY(!form.findChild<ClipArtDialog *>());
}

void ViewerClipartTest::listsPicturesOfFolder()
{
    ViewerTestScope scope;
    const QDir dir(scope.folder.path());
    makePictureFolder(dir);
    ClipArtDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add A Picture"));
    // A new dialog opens on the process's current directory, compared as a canonical path so that
    // symbolic links do not cause a mismatch.
    QCOMPARE(dialog.folder(), QDir::current().canonicalPath());
    // Nothing is chosen yet, so the add button is off and no preview is shown.
    QVERIFY(!addButton(&dialog)->isEnabled());
    QVERIFY(!dialog.previewShown());

    dialog.setFolder(dir.path());
    // The order is alphabetical without regard to case (Bird.JPG falls between apple and cat).
    // Files are chosen by extension alone, so the unreadable fake.jpg and eagle.wmf are listed,
    // while notes.txt and the "more" folder are not.
    QCOMPARE(dialog.pictureFiles(), QStringList({QStringLiteral("apple.png"), QStringLiteral("Bird.JPG"),
                                                 QStringLiteral("cat.gif"), QStringLiteral("dog.bmp"),
                                                 QStringLiteral("eagle.wmf"), QStringLiteral("fake.jpg")}));
    dialog.setFolder(dir.filePath(QStringLiteral("more")));
    QCOMPARE(dialog.pictureFiles(), QStringList({QStringLiteral("zebra.png")}));
    // A folder that is not there changes nothing.
    dialog.setFolder(dir.filePath(QStringLiteral("missing")));
    QCOMPARE(dialog.pictureFiles(), QStringList({QStringLiteral("zebra.png")}));

    // chooseFile returns true only when the file reads as a picture; a successful choice shows the
    // preview, enables the add button and keeps the full-size image, here 5x5.
    QVERIFY(dialog.chooseFile(QStringLiteral("zebra.png")));
    QVERIFY(dialog.previewShown());
    QVERIFY(addButton(&dialog)->isEnabled());
    QCOMPARE(dialog.picture().size(), QSize(5, 5));
    // Listing and choosing readable files shows no message at all.
    QVERIFY(scope.prompts.shown.empty());
}

// Each row names a file and the start of the message it must produce. vanished.png is never
// created, which stands for a file that disappeared between listing and choosing.
void ViewerClipartTest::unreadablePictureShowsMessageAndNoPreview_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a picture") << "fake.jpg"
                                   << "\"fake.jpg\" could not be read as a picture.";
    QTest::newRow("windows metafile") << "eagle.wmf"
                                      << "\"eagle.wmf\" is a Windows Metafile";
    QTest::newRow("gone meanwhile") << "vanished.png"
                                    << "\"vanished.png\" could not be read as a picture.";
}

// apple.png is chosen first, so the failing choice must also clear an existing preview, picture
// and enabled button, not just leave an untouched empty state.
void ViewerClipartTest::unreadablePictureShowsMessageAndNoPreview()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    ViewerTestScope scope;
    makePictureFolder(QDir(scope.folder.path()));
    ClipArtDialog dialog;
    dialog.setFolder(scope.folder.path());
    QVERIFY(dialog.chooseFile(QStringLiteral("apple.png")));
    QVERIFY(!dialog.chooseFile(file));
    // Exactly one message: the successful first choice adds none.
    QCOMPARE(scope.prompts.texts().size(), 1);
    // Only the start of the message is compared, because the text may go on, as it does for the
    // metafile row; on failure the actual text is printed.
    QVERIFY2(scope.prompts.lastText().startsWith(message), qPrintable(scope.prompts.lastText()));
    QVERIFY(!dialog.previewShown());
    QVERIFY(dialog.picture().isNull());
    QVERIFY(!addButton(&dialog)->isEnabled());
}

// Adding from the dialog puts the picture at the worksheet's caret as one extra position and
// closes the dialog.
void ViewerClipartTest::insertsAtWorksheetCaret()
{
    ViewerTestScope scope;
    makePictureFolder(QDir(scope.folder.path()));
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abcdef"));
    form.show();
    QTextCursor caret = form.quizEditor()->textCursor();
    // Position 3 lies between "abc" and "def".
    caret.setPosition(3);
    form.quizEditor()->setTextCursor(caret);
    // Text is placed on the clipboard first; after the add, the clipboard holds the 40x30 picture
    // instead, so insertion leaves the picture there.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));

    form.findChild<QAction *>(QStringLiteral("actionClipart"))->trigger();
    // A QPointer becomes null when the dialog is deleted, which lets the test wait for the dialog
    // to go away after the add.
    QPointer<ClipArtDialog> dialog = form.clipArtDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The dialog is not modal, so the viewer remains usable while it is open, which
    // insertsIntoWorksheetWhileAnswerKeyShown depends on.
    QVERIFY(!dialog->isModal());
    dialog->setFolder(scope.folder.path());
    QVERIFY(dialog->chooseFile(QStringLiteral("apple.png")));
    addButton(dialog)->click();

    // Length 7 is the six letters plus one position for the picture; text() still returns
    // "abcdef", so the picture does not count as text.
    QCOMPARE(form.quizBox().length(), 7);
    QVERIFY(form.quizBox().isPictureAt(3));
    QCOMPARE(form.quizBox().pictureAt(3).size(), QSize(40, 30));
    QCOMPARE(form.quizBox().pictureAt(3).pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(form.quizBox().text(), QStringLiteral("abcdef"));
    // The caret moves past the picture, from 3 to 4.
    QCOMPARE(form.quizEditor()->textCursor().position(), 4);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(40, 30));
    // The dialog is deleted only after events are processed, so the check retries with the event
    // loop running instead of testing once.
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(scope.prompts.shown.empty());
}

// insertClipart is called directly with an image, without the dialog. The selection 1..4 covers
// "bcd", which is replaced by the picture: "a", picture, "ef" gives text "aef", length 4 and the
// picture at 1.
void ViewerClipartTest::replacesWorksheetSelection()
{
    ViewerTestScope scope;
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abcdef"));
    QTextCursor selection = form.quizEditor()->textCursor();
    selection.setPosition(1);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    form.quizEditor()->setTextCursor(selection);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    form.insertClipart(picture);
    QCOMPARE(form.quizBox().text(), QStringLiteral("aef"));
    QVERIFY(form.quizBox().isPictureAt(1));
    QCOMPARE(form.quizBox().length(), 4);
}

// Switching to the answer key while the dialog is open must not redirect the insert: the picture
// goes to the worksheet's saved caret at 5 (the end of "sheet"), and the key keeps its length 3
// with no picture at its own caret 1.
void ViewerClipartTest::insertsIntoWorksheetWhileAnswerKeyShown()
{
    ViewerTestScope scope;
    makePictureFolder(QDir(scope.folder.path()));
    QuizForm form;
    form.quizBox().setText(QStringLiteral("sheet"));
    form.answerBox().setText(QStringLiteral("key"));
    form.show();
    QTextCursor caret = form.quizEditor()->textCursor();
    caret.setPosition(5);
    form.quizEditor()->setTextCursor(caret);
    form.findChild<QAction *>(QStringLiteral("actionClipart"))->trigger();
    ClipArtDialog *dialog = form.clipArtDialog();
    QVERIFY(dialog);
    // The viewer stays usable while the dialog is open.
    form.findChild<QAction *>(QStringLiteral("actionAnswers"))->trigger();
    QVERIFY(form.answerKeyShown());
    QTextCursor keyCaret = form.answerEditor()->textCursor();
    keyCaret.setPosition(1);
    form.answerEditor()->setTextCursor(keyCaret);

    dialog->setFolder(scope.folder.path());
    // The one-pixel GIF reads back as a 1x1 red image, so GIF reading works even though Qt cannot
    // write that format.
    QVERIFY(dialog->chooseFile(QStringLiteral("cat.gif")));
    QCOMPARE(dialog->picture().size(), QSize(1, 1));
    QCOMPARE(dialog->picture().pixelColor(0, 0), QColor(Qt::red));
    addButton(dialog)->click();
    QVERIFY(form.quizBox().isPictureAt(5));
    QCOMPARE(form.answerBox().length(), 3);
    QVERIFY(!form.answerBox().isPictureAt(1));
}

// Moving to another folder hides the preview but keeps the chosen picture, so the add button stays
// enabled and adding still inserts dog.bmp.
void ViewerClipartTest::folderChangeHidesPreviewButKeepsPicture()
{
    ViewerTestScope scope;
    const QDir dir(scope.folder.path());
    makePictureFolder(dir);
    QuizForm form;
    form.findChild<QAction *>(QStringLiteral("actionClipart"))->trigger();
    ClipArtDialog *dialog = form.clipArtDialog();
    dialog->setFolder(dir.path());
    QVERIFY(dialog->chooseFile(QStringLiteral("dog.bmp")));
    QVERIFY(dialog->previewShown());

    dialog->setFolder(dir.filePath(QStringLiteral("more")));
    QVERIFY(!dialog->previewShown());
    QVERIFY(addButton(dialog)->isEnabled());
    // Selecting the root drive moves the folder to the root, and the "Drive1" combo's current item
    // carries the root path as its data.
    dialog->setDrive(QDir::rootPath());
    QCOMPARE(dialog->folder(), QDir::rootPath());
    auto *drives = dialog->findChild<QComboBox *>(QStringLiteral("Drive1"));
    QCOMPARE(drives->currentData().toString(), QDir::rootPath());
    // Going to a folder on another drive (here: the home folder) moves the drive list along.
    dialog->setFolder(QDir::homePath());
    // Going to the home folder moves the drive combo's current data to the home path, and the
    // preview stays hidden.
    QCOMPARE(drives->currentData().toString(), QDir::homePath());
    QVERIFY(!dialog->previewShown());
    addButton(dialog)->click();
    // The form was never shown and its worksheet is empty, so the picture lands at position 0 with
    // its original 12x8 size.
    QVERIFY(form.quizBox().isPictureAt(0));
    QCOMPARE(form.quizBox().pictureAt(0).size(), QSize(12, 8));
}

// A 4000x3000 photo is scaled down to the worksheet's text width while keeping its 4:3 shape.
void ViewerClipartTest::largePictureFitsThePage()
{
    ViewerTestScope scope;
    QuizForm form;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    form.insertClipart(photo);
    const QImage inserted = form.quizBox().pictureAt(0);
    // The width must fall within 400..1000 pixels. For the shape check, width*3 equals height*4
    // for an exact 4:3 picture (624x468 gives 1872 on both sides); a tolerance of 4 allows the
    // height to be rounded by one pixel, since each pixel of height changes the difference by 4.
    QVERIFY(inserted.width() < 1000);
    QVERIFY(inserted.width() >= 400);
    // The shape is kept.
    QVERIFY(qAbs(inserted.width() * 3 - inserted.height() * 4) <= 4);

    // As wide as the text of the worksheet's own page: narrower on A4 than on Letter.
    for (const PrintedPage::Paper paper : {PrintedPage::Paper::Letter, PrintedPage::Paper::A4}) {
        // For each paper, the box is cleared first so that the new picture is again at position 0,
        // and the box takes that paper's worksheet layout.
        const QPageLayout page = PrintedPage::worksheetPage(paper);
        form.quizBox().clear();
        form.quizBox().setPageLayout(page);
        form.insertClipart(photo);
        // Twips are 1/1440 inch, so the text width in twips divided by 1440 gives inches, which
        // are multiplied by the screen's rounded logical DPI; for example, 10080 twips is 7
        // inches, or 672 pixels at 96 DPI.
        const int textWidth = qRound(PrintedPage::textWidthTwips(page) / 1440 *
                                     qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
        // The picture's width may differ from the text width by at most one pixel of rounding; a
        // failure names the paper.
        QVERIFY2(qAbs(form.quizBox().pictureAt(0).width() - textWidth) <= 1,
                 qPrintable(PrintedPage::paperName(paper)));
    }
}

// The dialog's "Command2" button closes the dialog without inserting, even after a readable
// picture has been chosen, so the worksheet keeps its 3 characters.
void ViewerClipartTest::cancelInsertsNothing()
{
    ViewerTestScope scope;
    makePictureFolder(QDir(scope.folder.path()));
    QuizForm form;
    form.quizBox().setText(QStringLiteral("abc"));
    form.findChild<QAction *>(QStringLiteral("actionClipart"))->trigger();
    QPointer<ClipArtDialog> dialog = form.clipArtDialog();
    dialog->setFolder(scope.folder.path());
    QVERIFY(dialog->chooseFile(QStringLiteral("apple.png")));
    dialog->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(form.quizBox().length(), 3);
}

QTEST_MAIN(ViewerClipartTest)
#include "tst_viewer_clipart.moc"
