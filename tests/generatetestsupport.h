#pragma once

#include "commands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// `zephyra generate` run in the test's own process, with what it printed.
namespace GenerateTestSupport {

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

inline Outcome generate(const QStringList &arguments)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.status = runGenerateCommand(arguments, out, err);
    out.flush();
    err.flush();
    return outcome;
}

} // namespace GenerateTestSupport
