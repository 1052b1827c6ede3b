#include "programpaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class ProgramPathsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imagesMatchWithoutCase();
    void missingImageIsEmpty();
    void worksheetsFolderIsCreated();
    void worksheetsFolderOfTheProgram();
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

// Beside the program only where it runs from its build tree; an installed program (its folder
// holds no data, as /usr/bin) uses the documents folder even where it could write beside
// itself (run as root).
void ProgramPathsTest::worksheetsFolderOfTheProgram()
{
    const QString documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/worksheets");
    QTemporaryDir buildTree;
    QVERIFY(QDir(buildTree.path()).mkpath(QStringLiteral("data")));
    QCOMPARE(ProgramPaths::worksheetsDirFor(buildTree.path()), buildTree.path() + QStringLiteral("/worksheets"));

    QTemporaryDir installedBin;
    QCOMPARE(ProgramPaths::worksheetsDirFor(installedBin.path()), documents);
    QVERIFY(!QDir(installedBin.path() + QStringLiteral("/worksheets")).exists());

    // A build tree the teacher cannot write to.
    QFile::setPermissions(buildTree.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(buildTree.path()).isWritable(); // root writes anyway
    QCOMPARE(ProgramPaths::worksheetsDirFor(buildTree.path()),
             writable ? buildTree.path() + QStringLiteral("/worksheets") : documents);
    QFile::setPermissions(buildTree.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_GUILESS_MAIN(ProgramPathsTest)
#include "tst_programpaths.moc"
