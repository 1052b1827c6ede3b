#pragma once

// What `zephyra generate` writes: its help, and the worksheet with its answer key.

#include "activitytype.h"
#include "documentfiles.h"

#include <QDateTime>
#include <QHashSeed>
#include <QString>
#include <QStringList>

class QTextStream;
class WorksheetDocument;

namespace Cli {

// The whole help without an activity; with one, its pages and its own options and defaults.
void printHelp(QTextStream &out, const ActivityInfo *activity);

// With --seed the files must come out byte for byte the same: the PDF writer's font order
// follows Qt's hash seed, and its creation date the clock. Both are pinned while the command
// runs (the date to SOURCE_DATE_EPOCH when set, as reproducible builds do, else 1970-01-01).
class ReproducibleOutput
{
public:
    ReproducibleOutput()
    {
        QHashSeed::setDeterministicGlobalSeed();
        bool ok = false;
        const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
        DocumentFiles::setFixedTimestamp(QDateTime::fromSecsSinceEpoch(ok ? epoch : 0, Qt::UTC));
    }
    ~ReproducibleOutput()
    {
        DocumentFiles::setFixedTimestamp(QDateTime());
        QHashSeed::resetRandomGlobalSeed();
    }
    ReproducibleOutput(const ReproducibleOutput &) = delete;
    ReproducibleOutput &operator=(const ReproducibleOutput &) = delete;
};

// The files of one worksheet written to `path`: the worksheet, then its answer key beside it
// (only the worksheet for an activity without a key).
QStringList worksheetFiles(ActivityCode code, const QString &path);

// "Wrote /abs/Quiz.rtf and /abs/Quiz(Answer Key).rtf", paths as messages print them.
QString wroteLine(const QStringList &files);

// Says that a file could not be written and that, all or nothing, no file was replaced (or, when
// the old files could not all be put back, that the message above says which); returns the exit
// status.
int fileFailure(QTextStream &err, const QString &error, int versions, bool untouched = true);

} // namespace Cli
