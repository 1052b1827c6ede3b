#pragma once

#include <QStringList>

class QTextStream;

// The headless commands of the executable. Each takes the arguments after its own name and
// returns the process exit status: 0 done, 1 a file could not be read or written, 2 refused
// arguments or settings, 3 (generate, convert --check) an answer key does not agree with its
// worksheet (what was asked to be written is written).
int runGenerateCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
