#pragma once

// What the tests that hand our files to the real LibreOffice share.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace LibreOfficeTestSupport {

// A tool's standard output; nothing when it has not finished within two minutes.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Converts `inputs` to `format` ("pdf", "txt:Text" ...) into `outDir`, in one call: LibreOffice's
// start-up is most of its time. A private profile in `workDir` keeps parallel runs and a
// teacher's own LibreOffice from interfering. False when soffice did not finish in time; soffice
// also "succeeds" on a file it could not load, so callers look for their outputs.
inline bool convert(const QString &soffice, const QString &workDir, const QString &format,
                    const QString &outDir, const QStringList &inputs, int timeoutMs = 600000)
{
    QDir().mkpath(outDir);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                           QDir(workDir).filePath(QStringLiteral("profile")),
                                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                                       QStringLiteral("--outdir"), outDir} +
                               inputs);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

} // namespace LibreOfficeTestSupport
