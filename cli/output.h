#pragma once

// What `zephyra generate` writes: its help, and the worksheet with its answer key.

#include "activitytype.h"
#include "documentfiles.h"

#include <QDateTime>
#include <QHashSeed>
#include <QString>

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

// Writes the worksheet to `path` and its answer key beside it, both or neither (only the
// worksheet for an activity without a key), and says where; returns the exit status.
int writeWorksheet(ActivityCode code, const WorksheetDocument &quiz, const WorksheetDocument &answer,
                   const QString &path, QTextStream &out, QTextStream &err);

} // namespace Cli
