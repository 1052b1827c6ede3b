// How fast the linear-function generator searches at the widest range the wizard allows
// (slope and intercepts, 500 to 999, all skills), measured against a bare loop that makes the
// same value draws, with the same rejection, from the same kind of random source; and how much
// CPU time a whole 20-problem worksheet takes. Not a test: it prints the figures. The search
// should reach at least two thirds of the bare loop's rate, and a sheet well under half a
// second.
//
// usage: bench_linearfunctions [FUNCTIONS] [SHEETS]   (defaults: 300, 10)

#include "activitysettings.h"
#include "answerkeycheck.h"
#include "functionsactivities.h"
#include "generation.h"
#include "linearfunction.h"
#include "prompts.h"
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

ActivitySettings benchSettings()
{
    ActivitySettings settings;
    settings.activityType = ActivityType::SlopeAndIntercepts;
    settings.minValue = 500;
    settings.maxValue = 999;
    settings.skills.addSubtract = settings.skills.multiplyDivide = settings.skills.distributive = true;
    settings.findSlope = settings.findXIntercept = settings.findYIntercept = true;
    settings.problemCount = 20;
    return settings;
}

// The bare loop: an attempt draws y's and x's coefficient by the value draw (Int(max * u) + 1,
// drawn again below the minimum) and tests whether y divides x, nothing more. (From 500 to 999
// only equal values divide; the generator takes those where the function has a constant.)
quint64 bareAttempts(RandomSource &random, quint64 attempts, double maxValue, qint64 minValue)
{
    quint64 divisible = 0;
    for (quint64 i = 0; i < attempts; ++i) {
        qint64 y;
        do {
            y = static_cast<qint64>(maxValue * random.next()) + 1;
        } while (y < minValue);
        qint64 x;
        do {
            x = static_cast<qint64>(maxValue * random.next()) + 1;
        } while (x < minValue);
        divisible += x % y == 0;
    }
    return divisible;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int functions = arguments.size() > 1 ? arguments.at(1).toInt() : 300;
    const int sheets = arguments.size() > 2 ? arguments.at(2).toInt() : 10;
    QTextStream out(stdout);

    // 1. The search, over many functions.
    ActivitySettings settings = benchSettings();
    DefaultRandomSource searchRandom;
    searchRandom.setSeed(2024);
    LinearFunctionSearchCounts counts;
    const double searchStart = cpuSeconds();
    for (int i = 0; i < functions; ++i)
        generateLinearFunction(searchRandom, settings, LinearFunctions::slopeRules, &counts);
    const double searchSeconds = cpuSeconds() - searchStart;
    const double searchRate = double(counts.attempts) / searchSeconds;

    // 2. The bare loop, as many attempts, through the same interface.
    DefaultRandomSource bareRandom;
    bareRandom.setSeed(2024);
    RandomSource &bareSource = bareRandom;
    const double bareStart = cpuSeconds();
    const quint64 hits = bareAttempts(bareSource, counts.attempts, settings.maxValue, 500);
    const double bareSeconds = cpuSeconds() - bareStart;
    const double bareRate = double(counts.attempts) / bareSeconds;

    out << "Linear functions, slope and intercepts, 500..999, all skills\n";
    out << QStringLiteral(
               "  search: %1 functions, %2 coefficient attempts (%3 per function), %4 constant draws, "
               "%5 forms\n")
               .arg(functions)
               .arg(counts.attempts)
               .arg(double(counts.attempts) / functions, 0, 'f', 0)
               .arg(counts.constantDraws)
               .arg(counts.forms);
    out << QStringLiteral("  search:    %1 million attempts/s (%2 s CPU)\n")
               .arg(searchRate / 1e6, 0, 'f', 2)
               .arg(searchSeconds, 0, 'f', 3);
    out << QStringLiteral("  bare loop: %1 million attempts/s (%2 s CPU, %3 divisible)\n")
               .arg(bareRate / 1e6, 0, 'f', 2)
               .arg(bareSeconds, 0, 'f', 3)
               .arg(hits);
    out << QStringLiteral("  search / bare loop: %1 (target at least 0.67)\n")
               .arg(searchRate / bareRate, 0, 'f', 2);

    // 3. Whole worksheets of 20 problems, common top and answer key included (and its check, as
    // the program makes them).
    registerFunctionsActivities();
    AnswerKeyCheck::registerAnswerKeyCheck();
    std::vector<double> sheetSeconds;
    for (int seed = 1; seed <= sheets; ++seed) {
        ActivitySettings sheetSettings = benchSettings();
        DefaultRandomSource random;
        random.setSeed(quint64(seed));
        WorksheetDocument quiz;
        WorksheetDocument answer;
        ScriptedPrompts prompts;
        GenerationContext context{sheetSettings, random, quiz, answer, prompts};
        const double start = cpuSeconds();
        const GenerationResult result = Generation::run(context);
        sheetSeconds.push_back(cpuSeconds() - start);
        if (!result.ok) {
            out << "  sheet " << seed << " failed: " << result.message << '\n';
            return 1;
        }
    }
    std::sort(sheetSeconds.begin(), sheetSeconds.end());
    double total = 0;
    for (double seconds : sheetSeconds)
        total += seconds;
    out << QStringLiteral(
               "  20-problem sheet: %1 s CPU on average, %2 s median, %3 s at most (%4 sheets; target "
               "well under 0.5 s)\n")
               .arg(total / double(sheetSeconds.size()), 0, 'f', 3)
               .arg(sheetSeconds[sheetSeconds.size() / 2], 0, 'f', 3)
               .arg(sheetSeconds.back(), 0, 'f', 3)
               .arg(sheetSeconds.size());
    return 0;
}
