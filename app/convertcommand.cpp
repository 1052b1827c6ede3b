#include "commands.h"

#include <QTextStream>

int runConvertCommand(const QStringList &, QTextStream &, QTextStream &err)
{
    err << "zephyra convert: not available yet\n";
    return 2;
}
