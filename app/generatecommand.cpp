#include "commands.h"

#include <QTextStream>

int runGenerateCommand(const QStringList &, QTextStream &, QTextStream &err)
{
    err << "zephyra generate: not available yet\n";
    return 2;
}
