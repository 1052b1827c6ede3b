// The wizard's and the viewer's own pictures on a screen of two device pixels to the pixel. The
// whole program runs scaled here, as it does on a high-density screen, so a picture drawn or
// scaled for logical pixels shows up as one with half the pixels it needs.

#include "activitysettings.h"
#include "clipartdialog.h"
#include "programpaths.h"
#include "riddlepage.h"
#include "viewertestsupport.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

class HiDpiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void riddleArrowsHavePixelsForTheScreen();
    void clipArtPreviewUsesEveryDevicePixel();
};

void HiDpiTest::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void HiDpiTest::riddleArrowsHavePixelsForTheScreen()
{
    ViewerTestScope scope;
    ProgramPaths::setDataDir(scope.folder.path());
    ActivitySettings::instance().activityType = ActivityType::RiddleWorksheet;
    RiddlePage page;
    for (QToolButton *arrow : {page.previousRiddleButton(), page.nextRiddleButton()}) {
        const QPixmap shown = arrow->icon().pixmap(arrow->iconSize(), arrow->devicePixelRatioF());
        QCOMPARE(shown.size(), arrow->iconSize() * 2);
    }
    ProgramPaths::setDataDir(QString());
}

void HiDpiTest::clipArtPreviewUsesEveryDevicePixel()
{
    ViewerTestScope scope;
    // Wider than the preview frame in proportion, so the picture spans the frame's width.
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).drawLine(0, 0, 799, 399);
    QVERIFY(picture.save(scope.path(QStringLiteral("line.png"))));

    ClipArtDialog dialog;
    dialog.setFolder(scope.folder.path());
    QVERIFY(dialog.chooseFile(QStringLiteral("line.png")));
    const auto *preview = dialog.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(preview);
    const QPixmap shown = preview->pixmap();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.width(), 2 * preview->contentsRect().width());
    QCOMPARE(shown.height(), shown.width() / 2);
}

int main(int argc, char **argv)
{
    // Before the application exists: the scale is read once, when the screens are set up.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
