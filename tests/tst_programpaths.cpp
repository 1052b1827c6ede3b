#include "programpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class ProgramPathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imagesMatchWithoutCase();
    void missingImageIsEmpty();
    void worksheetsFolderIsCreated();
};

void ProgramPathsTest::imagesMatchWithoutCase()
{
    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("images"));
    QFile file(data.filePath(QStringLiteral("images/zpybacky.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ProgramPaths::setDataDir(data.path());
    QCOMPARE(ProgramPaths::imageFile(QStringLiteral("zpyBacky.jpg")), file.fileName());
    QCOMPARE(ProgramPaths::imageFile(QStringLiteral("ZPYBACKY.JPG")), file.fileName());
    QCOMPARE(ProgramPaths::riddleFile(), data.path() + QStringLiteral("/Riddles.dat"));
}

void ProgramPathsTest::missingImageIsEmpty()
{
    QTemporaryDir data;
    ProgramPaths::setDataDir(data.path());
    QVERIFY(ProgramPaths::imageFile(QStringLiteral("qvsplash.jpg")).isEmpty());
}

void ProgramPathsTest::worksheetsFolderIsCreated()
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("worksheets"));
    ProgramPaths::setWorksheetsDir(target);
    QCOMPARE(ProgramPaths::worksheetsDir(), target);
    QVERIFY(QDir(target).exists());
    // A second call with the folder already there carries on silently.
    QCOMPARE(ProgramPaths::worksheetsDir(), target);
}

QTEST_GUILESS_MAIN(ProgramPathsTest)
#include "tst_programpaths.moc"
