// Benchmark (not a test): a Graphing Points worksheet at the largest settings the wizard allows,
// four graphs of 25 points drawn at the worksheet scale (1068 x 1068 pixels each), saved as RTF
// and read back. Prints the time of each step and the peak memory.
// Run: build/bin/bench_graphs [rounds]

#include "activitysettings.h"
#include "generation.h"
#include "pointsworksheets.h"
#include "prompts.h"
#include "randomsource.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "scriptedprompts.h"
#include "worksheetdocument.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// Takes a copy and sorts it, then returns the upper middle value. Example: four timings give index
// 2, the larger of the two middle values. There must be at least one value, which holds because
// rounds is at least 1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// User plus system CPU time used by this process so far, in seconds, with the microsecond fields
// folded in.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, so Qt loads the offscreen platform and the run needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Rounds come from the first argument and are never fewer than 1. atoi gives 0 for text that
    // is not a number, which becomes 1. Default is 5.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    std::vector<double> generateMs, writeMs, readMs;
    qsizetype sheetBytes = 0;
    qsizetype keyBytes = 0;
    const double cpuBefore = cpuSeconds();
    for (int round = 0; round < rounds; ++round) {
        ActivitySettings settings;
        settings.activityType = ActivityType::GraphingPoints;
        settings.problemCount = 4;
        settings.valuesPerItem = 25;
        settings.graphSquareSize = 10; // the finest grid: 100 lines on each side of each axis
        settings.showNumberLabels = true;
        settings.heading = QStringLiteral("Graphing Coordinate Pairs Worksheet");
        WorksheetDocument quiz(QStringLiteral("QuizBox"));
        WorksheetDocument answer(QStringLiteral("AnswerBox"));
        ScriptedPrompts prompts;
        DefaultRandomSource random;
        // Seeding with the round number makes each round draw different graphs while keeping the
        // whole run repeatable.
        random.setSeed(quint64(round));
        GenerationContext context{settings, random, quiz, answer, prompts};

        QElapsedTimer timer;
        timer.start();
        // Only generation is timed here: startGeneration, then the Graphing Points generator
        // called directly.
        Generation::startGeneration(context);
        PointsWorksheets::generateGraphingPoints(context);
        generateMs.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        const QByteArray sheet = RtfWriter::write(quiz);
        const QByteArray key = RtfWriter::write(answer);
        writeMs.push_back(timer.nsecsElapsed() / 1e6);
        // The byte counts are overwritten each round, so the report shows the last round's sizes.
        sheetBytes = sheet.size();
        keyBytes = key.size();

        timer.restart();
        WorksheetDocument sheetAgain;
        WorksheetDocument keyAgain;
        QString error;
        // Because of ||, the key is not read if the worksheet fails, and `error` holds the message
        // from whichever read failed.
        if (!RtfReader::read(sheet, sheetAgain, &error) || !RtfReader::read(key, keyAgain, &error)) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
            return 1;
        }
        readMs.push_back(timer.nsecsElapsed() / 1e6);
        // Reading back must give all four graphs as pictures, or the timings would measure a
        // broken round.
        if (keyAgain.readableText().count(QStringLiteral("[picture]")) != 4) {
            std::fprintf(stderr, "the answer key came back without its four graphs\n");
            return 1;
        }
    }
    // CPU time covers every step of every round, so it is divided by rounds below.
    const double cpu = cpuSeconds() - cpuBefore;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Graphing Points, 4 graphs x 25 points, 1068 x 1068 pixels each (5 pictures drawn)\n");
    std::printf("rounds                   %d\n", rounds);
    std::printf("render + documents       %.1f ms (median)\n", median(generateMs));
    std::printf("write RTF (both)         %.1f ms (median), worksheet %lld bytes, key %lld bytes\n",
                median(writeMs), static_cast<long long>(sheetBytes), static_cast<long long>(keyBytes));
    std::printf("read RTF back (both)     %.1f ms (median)\n", median(readMs));
    std::printf("CPU per round            %.1f ms\n", cpu * 1000 / rounds);
    // The division by 1024 treats ru_maxrss as kilobytes, as Linux reports it.
    std::printf("peak resident memory     %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
