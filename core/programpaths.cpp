#include "programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &dataOverride()
{
    static QString path;
    return path;
}

QString &worksheetsOverride()
{
    static QString path;
    return path;
}

QString executableDir()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}
} // namespace

namespace ProgramPaths {

QString dataDir()
{
    if (!dataOverride().isEmpty())
        return dataOverride();
    const QString besideExecutable = executableDir() + QStringLiteral("/data");
    if (QFileInfo(besideExecutable).isDir())
        return besideExecutable;
    // Installed: bin/zephyra with its data in share/zephyra, wherever the prefix is.
    const QString besidePrefix = executableDir() + QStringLiteral("/../share/zephyra");
    if (QFileInfo(besidePrefix).isDir())
        return QDir::cleanPath(besidePrefix);
    return QStringLiteral(ZEPHYRA_INSTALLED_DATA_DIR);
}

void setDataDir(const QString &path)
{
    dataOverride() = path;
}

QString imagesDir()
{
    return dataDir() + QStringLiteral("/images");
}

QString graphsDir()
{
    return dataDir() + QStringLiteral("/graphs");
}

QString riddleFile()
{
    return dataDir() + QStringLiteral("/Riddles.dat");
}

QString imageFile(const QString &name)
{
    const QDir images(imagesDir());
    for (const QString &entry : images.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return images.filePath(entry);
    }
    return QString();
}

QString worksheetsDir()
{
    QString dir = worksheetsOverride();
    if (dir.isEmpty())
        dir = worksheetsDirFor(executableDir());
    QDir().mkpath(dir);
    return dir;
}

QString worksheetsDirFor(const QString &programFolder)
{
    // Run from its build tree, with its data beside it, the program keeps its exports there
    // too. Installed, its folder (/usr/bin) is no place for a teacher's files, even when a
    // program run as root could write there.
    const QFileInfo folder(programFolder);
    if (QFileInfo(folder.absoluteFilePath() + QStringLiteral("/data")).isDir() && folder.isWritable())
        return folder.absoluteFilePath() + QStringLiteral("/worksheets");
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/worksheets");
}

void setWorksheetsDir(const QString &path)
{
    worksheetsOverride() = path;
}

} // namespace ProgramPaths
