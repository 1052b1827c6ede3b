#include "activities.h"
#include "commandline.h"
#include "commands.h"
#include "navigation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

void printUsage(QTextStream &out)
{
    out << "Usage: zephyra                      start the program\n"
           "       zephyra FILE.rtf|FILE.odt    open a saved worksheet in the viewer\n"
           "       zephyra generate ACTIVITY [options] --out FILE\n"
           "       zephyra batch JOBS           one generate line per line of JOBS (- for standard input)\n"
           "       zephyra convert IN OUT\n"
           "       zephyra convert --check IN   check the answer key saved beside IN\n"
           "       zephyra --version | --help\n"
           "Run 'zephyra generate --help' for the activities and their options, 'zephyra batch\n"
           "--help' for the lines of JOBS.\n";
}

// The headless commands need fonts and a paint engine for PDF output but no screen.
int runHeadless(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a desktop session (cron, ssh, a build script) there is no runtime folder, and Qt
    // would say so on standard error, mixed into the command's own messages. A private one
    // (mode 0700, removed on exit) is what Qt would otherwise fall back to, without the remark.
    std::optional<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace(QDir::tempPath() + QStringLiteral("/zephyra-runtime-XXXXXX"));
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    QGuiApplication app(argc, argv);
    registerAllActivities();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.takeFirst();
    int status = 2;
    if (command == QLatin1String("generate"))
        status = runGenerateCommand(arguments, out, err);
    else if (command == QLatin1String("convert"))
        status = runConvertCommand(arguments, out, err);
    else if (command == QLatin1String("batch")) {
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        // The progress line is for a person watching: not in a log or a pipe.
        status = runBatchCommand(arguments, input, out, err, ::isatty(STDERR_FILENO) == 1);
    }
    out.flush();
    err.flush();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::read(arguments, QDir::currentPath());
    switch (line.action) {
    case CommandLine::Action::Version:
        std::printf("zephyra %s\n", ZEPHYRA_VERSION);
        return 0;
    case CommandLine::Action::Help: {
        QTextStream out(stdout);
        printUsage(out);
        return 0;
    }
    case CommandLine::Action::Usage: {
        QTextStream err(stderr);
        err << "zephyra: " << line.problem << "\n";
        printUsage(err);
        return 2;
    }
    case CommandLine::Action::Headless:
        return runHeadless(argc, argv);
    case CommandLine::Action::StartProgram:
    case CommandLine::Action::OpenWorksheet:
        break;
    }
    if (!line.notOpened.isEmpty()) {
        // A desktop starts the program once per file; by hand, the first one is opened.
        QTextStream err(stderr);
        err << "zephyra: opening " << QDir::toNativeSeparators(line.worksheet) << " only, not:";
        for (const QString &file : line.notOpened)
            err << " " << QDir::toNativeSeparators(file);
        err << "\n";
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zephyra"));
    // No application display name: Qt would append it to every window and message box title
    // ("Oops! - Pre-Algebra Zephyra"), and each window already carries its own caption.
    QApplication::setDesktopFileName(QStringLiteral("org.zephyra.PreAlgebra"));
    registerAllActivities();
    Navigation::showStartWindow(line.worksheet);
    return app.exec();
}
