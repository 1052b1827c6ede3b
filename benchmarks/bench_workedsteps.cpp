// How much CPU time a 999-problem practice sheet takes with its answer key worked step by step,
// the key read back block by block as the program does after every generation, beside the same
// sheet with a key of answers only. The largest settings the wizard allows: values up to 999,
// all skills, variables on both sides. Not a test: it prints the figures (target: the worked
// sheet built and checked in under 0.3 s of CPU).
//
// usage: bench_workedsteps [RUNS]   (default: 5)

#include "activities.h"
#include "activitysettings.h"
#include "generation.h"
#include "randomsource.h"
#include "scriptedprompts.h"
#include "worksheetdocument.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Run
{
    double seconds = 0;
    AnswerKeyReport report;
};

Run makeSheet(bool steps, quint64 seed)
{
    ActivitySettings settings;
    settings.activityType = ActivityType::PracticeSheet;
    settings.minValue = 2;
    settings.maxValue = 999;
    settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
    settings.variablesBothSides = true;
    settings.problemCount = 999;
    settings.showSteps = steps;
    DefaultRandomSource random;
    random.setSeed(seed);
    WorksheetDocument quiz;
    WorksheetDocument answer;
    ScriptedPrompts prompts;
    GenerationContext context{settings, random, quiz, answer, prompts};
    context.version = seed;
    const double start = cpuSeconds();
    const GenerationResult result = Generation::run(context);
    return {cpuSeconds() - start, result.keyCheck};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int runs = std::max(1, arguments.size() > 1 ? arguments.at(1).toInt() : 5);
    QTextStream out(stdout);
    registerAllActivities();

    out << "Practice sheet, 999 problems up to 999, all skills, both sides; sheet, key and its check\n";
    for (const bool steps : {false, true}) {
        std::vector<double> seconds;
        AnswerKeyReport last;
        for (int run = 1; run <= runs; ++run) {
            const Run made = makeSheet(steps, quint64(run));
            if (!made.report.ok()) {
                out << "  run " << run << ": " << made.report.summary() << '\n';
                return 1;
            }
            seconds.push_back(made.seconds);
            last = made.report;
        }
        std::sort(seconds.begin(), seconds.end());
        out << QStringLiteral("  %1: %2 s CPU median, %3 s at most (%4 runs; last: %5)%6\n")
                   .arg(steps ? QStringLiteral("worked steps") : QStringLiteral("answers only"), -12)
                   .arg(seconds[seconds.size() / 2], 0, 'f', 3)
                   .arg(seconds.back(), 0, 'f', 3)
                   .arg(runs)
                   .arg(last.summary())
                   .arg(steps ? QStringLiteral("; target under 0.3 s") : QString());
    }
    return 0;
}
