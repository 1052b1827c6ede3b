#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

// The headless commands of the executable. Each takes the arguments after its own name and
// returns the process exit status: 0 done, 1 a file could not be read or written, 2 refused
// arguments or settings, 3 (generate, convert --check) an answer key does not agree with its
// worksheet (what was asked to be written is written).
int runGenerateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
// zephyra batch JOBS: one generate run per line of JOBS (`input` when JOBS is "-"), in this
// process. Its status is the worst of the jobs' (1, then 2, then 3). `progress` draws a line on
// `err` that each job writes over (for a terminal only).
int runBatchCommand(const QStringList &arguments, QIODevice &input, QTextStream &out, QTextStream &err,
                    bool progress);
