// zephyra batch: its lines, its jobs against separate generate runs, its messages, summary and
// exit status, standard input, and the progress line.

#include "activities.h"
#include "activitytype.h"
#include "answerkeycheck.h"
#include "batchwords.h"
#include "commands.h"
#include "documentfiles.h"
#include "fulldisk.h"
#include "programpaths.h"
#include "wizardchecks.h"
#include "worksheetdocument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// status stays -1 when the program did not start, did not finish in time, or did not exit
// normally.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// The batch in this process, its lines given as standard input (JOBS "-") or as a file.
Outcome batch(const QStringList &arguments, const QByteArray &input = QByteArray(), bool progress = false)
{
    // Runs the batch in this process. The input bytes act as standard input through a read-only
    // buffer, and both output streams write into the outcome's strings.
    Outcome outcome;
    QByteArray bytes = input;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.status = runBatchCommand(arguments, buffer, out, err, progress);
    // Without the flush, text still buffered in the streams would be missing from outcome.out and
    // outcome.err.
    out.flush();
    err.flush();
    return outcome;
}

Outcome batchOfLines(const QStringList &lines, bool progress = false)
{
    // The lines go to JOBS "-" joined by newlines, with one newline after the last line too.
    return batch({QStringLiteral("-")}, lines.join(QLatin1Char('\n')).toUtf8() + '\n', progress);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so a missing file compares unequal to any
    // file that has content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file in a folder with what it holds.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    // Hidden files are included, so a stray temporary file left by a save would show up. QMap
    // keeps the names sorted, so two folders compare name by name.
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        contents.insert(name, readAll(dir.filePath(name)));
    return contents;
}

QString text(const char *message)
{
    return QString::fromUtf8(message);
}

// The environment a zephyra process runs in for these tests: no screen, the locale fixed.
QProcessEnvironment programEnvironment()
{
    // Starts from the caller's environment and overrides only the display platform and the locale,
    // so messages and decoding do not depend on the machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// Runs the built zephyra executable as its own process, allowing 30 seconds to start and 120
// seconds to finish. A timeout leaves the status at -1.
Outcome runProgram(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess zephyra;
    zephyra.setProcessEnvironment(programEnvironment());
    zephyra.start(QStringLiteral(ZEPHYRA_EXECUTABLE), arguments);
    Outcome outcome;
    if (!zephyra.waitForStarted(30000))
        return outcome;
    zephyra.write(input);
    // Closing the write channel gives the program end of input, which "batch -" needs before it
    // can finish.
    zephyra.closeWriteChannel();
    if (!zephyra.waitForFinished(120000))
        return outcome;
    // A crash counts as -1, so it is never mistaken for a real exit code.
    outcome.status = zephyra.exitStatus() == QProcess::NormalExit ? zephyra.exitCode() : -1;
    outcome.out = QString::fromUtf8(zephyra.readAllStandardOutput());
    outcome.err = QString::fromUtf8(zephyra.readAllStandardError());
    return outcome;
}

} // namespace

class BatchCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void linesAreSplitAsAShellWould_data();
    void linesAreSplitAsAShellWould();
    void commentsAndBlankLines_data();
    void commentsAndBlankLines();
    void sameFilesAsSeparateRuns_data();
    void sameFilesAsSeparateRuns();
    void refusedLineDoesNotStopTheOthers();
    void exitStatusIsTheWorstJob_data();
    void exitStatusIsTheWorstJob();
    void batchArgumentsAndJobsFile_data();
    void batchArgumentsAndJobsFile();
    void jobsFromStandardInput();
    void headingWithSpaces_data();
    void headingWithSpaces();
    void progressLineOnlyOnATerminal();
    void deferredSyncsPutFilesInPlace();
    void fullDiskCostsOneJobOnly();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A fresh temporary folder for each test; init replaces it, and the old folder is removed with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void BatchCommandTest::initTestCase()
{
    // Activities are registered once for all tests, and data files are read from the source tree
    // instead of an installed location.
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
}

void BatchCommandTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void BatchCommandTest::linesAreSplitAsAShellWould_data()
{
    QTest::addColumn<QString>("line");
    // The split is given as an optional list, so an empty list with no problem (the "nothing" row)
    // is a success, different from a refusal.
    QTest::addColumn<QStringList>("words"); // empty with a problem: refused
    QTest::addColumn<QString>("problem");

    // A TAB separates words just as spaces do.
    QTest::newRow("plain words") << "practice-sheet  --count\t20"
                                 << QStringList{"practice-sheet", "--count", "20"} << QString();
    QTest::newRow("spaces around") << "  a b  " << QStringList{"a", "b"} << QString();
    QTest::newRow("double quotes keep spaces")
        << "--heading \"Unit 3: two steps\"" << QStringList{"--heading", "Unit 3: two steps"} << QString();
    QTest::newRow("single quotes keep spaces")
        << "--heading 'Unit 3: two steps'" << QStringList{"--heading", "Unit 3: two steps"} << QString();
    QTest::newRow("single quotes keep backslashes and double quotes")
        << R"(--riddle 'a \"b\" \\ c')" << QStringList{"--riddle", R"(a \"b\" \\ c)"} << QString();
    QTest::newRow("double quotes keep single quotes")
        << R"(--heading "Jo's quiz")" << QStringList{"--heading", "Jo's quiz"} << QString();
    // Inside double quotes a backslash keeps only the next ", \, $ or `; before n it stays as it
    // is, so "\n" keeps both characters.
    QTest::newRow("backslash in double quotes")
        << R"("a \"b\" \\ \$ \` \n")" << QStringList{R"(a "b" \ $ ` \n)"} << QString();
    // Outside quotes a backslash keeps the next character as it is, including a space, a quote or
    // #.
    QTest::newRow("backslash outside quotes")
        << R"(Unit\ 3.rtf \'x\' \\ \#)" << QStringList{"Unit 3.rtf", "'x'", "\\", "#"} << QString();
    QTest::newRow("quotes join a word")
        << R"(--out="Unit 3"/'quiz one'.rtf)" << QStringList{"--out=Unit 3/quiz one.rtf"} << QString();
    QTest::newRow("empty quotes are a word")
        << R"(--heading "" x '')" << QStringList{"--heading", "", "x", ""} << QString();
    QTest::newRow("no shell: variables, globs, ~, ; and | are words")
        << "$HOME ~/a *.rtf a;b | c" << QStringList{"$HOME", "~/a", "*.rtf", "a;b", "|", "c"} << QString();
    QTest::newRow("# after the start is part of a word")
        << "--heading #1 x#y" << QStringList{"--heading", "#1", "x#y"} << QString();
    QTest::newRow("nothing") << "" << QStringList{} << QString();
    QTest::newRow("double quote left open")
        << "--heading \"Unit 3" << QStringList{} << "a double quote (\") is not closed.";
    QTest::newRow("single quote left open")
        << "--heading 'Unit 3" << QStringList{} << "a single quote (') is not closed.";
    QTest::newRow("backslash at the end")
        << "--count 20 \\" << QStringList{}
        << "the line ends in a backslash, which keeps nothing (one job is one line).";
}

void BatchCommandTest::linesAreSplitAsAShellWould()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QFETCH(QString, problem);
    QString error;
    const std::optional<QStringList> split = Cli::splitBatchLine(line, &error);
    // An empty problem means the line must split; otherwise it must be refused with exactly that
    // message.
    if (problem.isEmpty()) {
        QVERIFY2(split, qPrintable(error));
        QCOMPARE(*split, words);
    } else {
        QVERIFY(!split);
        QCOMPARE(error, problem);
    }
}

void BatchCommandTest::commentsAndBlankLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("skipped");
    // Only blank lines and lines whose first non-blank character is # are skipped; a # later in a
    // job line is not a comment.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << " \t " << true;
    QTest::newRow("comment") << "# Unit 3" << true;
    QTest::newRow("indented comment") << "  \t# Unit 3" << true;
    QTest::newRow("a job") << "practice-sheet --out a.rtf" << false;
    QTest::newRow("a job with # later") << "practice-sheet --heading #1" << false;
}

void BatchCommandTest::commentsAndBlankLines()
{
    QFETCH(QString, line);
    QFETCH(bool, skipped);
    QCOMPARE(Cli::isBatchComment(line), skipped);
}

void BatchCommandTest::sameFilesAsSeparateRuns_data()
{
    // Each row is one batch; %1 stands for the folder the files go to.
    QTest::addColumn<QStringList>("lines");

    // Lines are written in all three forms (the activity alone, "generate ..." and "zephyra
    // generate ..."); the separate runs below turn each into one zephyra generate command.
    QTest::newRow("every activity, RTF") << QStringList{
        "practice-sheet --skills add-subtract,distributive --count 20 --seed 11 --out %1/practice.rtf",
        "generate multiple-choice-quiz --skills multiply-divide --seed 12 --out %1/choice.rtf",
        "zephyra generate matching-quiz --skills add-subtract --seed 13 --out %1/matching.rtf",
        "fill-in-quiz --skills distributive --both-sides --seed 14 --out %1/fillin.rtf",
        "riddle-worksheet --skills add-subtract --seed 15 --out %1/riddle.rtf",
        "statistics --stats mean,median,mode,range --seed 16 --out %1/stats.rtf",
        "function-tables --skills add-subtract --seed 17 --out %1/tables.rtf",
        "simplifying-functions --skills multiply-divide --seed 18 --out %1/simplify.rtf",
        "graphing-points --seed 19 --out %1/points.rtf",
        "reading-graphed-points --seed 20 --out %1/reading.rtf",
        "graphing-linear-functions --skills add-subtract --seed 21 --out %1/linear.rtf",
        "slope-and-intercepts --exercises slope,y-intercept --skills add-subtract --seed 22 --out "
        "%1/slope.rtf",
        "picture-graphs --pictures all --seed 23 --out %1/pictures.rtf",
    };
    // The comment and the empty line sit among the jobs but are not jobs, so the summary counts
    // five.
    QTest::newRow("PDF and text, mixed") << QStringList{
        "statistics --stats mean --count 30 --seed 5 --paper a4 --out %1/stats.pdf",
        "# a comment between jobs",
        "",
        "practice-sheet --skills multiply-divide --seed 6 --paper letter --out %1/practice.txt",
        "graphing-points --count 2 --seed 7 --out %1/points.pdf",
        "fill-in-quiz --skills add-subtract --seed 8 --heading 'Quiz, period 2' --out %1/quiz.pdf",
        "function-tables --skills add-subtract --rows 4 --seed 9 --out %1/tables.txt",
    };
    QTest::newRow("versions among single sheets") << QStringList{
        "matching-quiz --skills add-subtract --seed 30 --versions 3 --out %1/matching.rtf",
        "slope-and-intercepts --exercises slope --skills add-subtract --seed 31 --out %1/slope.rtf",
        "riddle-worksheet --skills multiply-divide --seed 32 --versions 2 --out %1/riddle.pdf",
    };
}

void BatchCommandTest::sameFilesAsSeparateRuns()
{
    QFETCH(QStringList, lines);
    // The batch writes into "batch" and the separate runs write into "separate"; the two folders
    // are then compared file by file.
    QDir(m_dir->path()).mkdir(QStringLiteral("batch"));
    QDir(m_dir->path()).mkdir(QStringLiteral("separate"));

    QStringList batchLines;
    for (const QString &line : lines)
        batchLines << QString(line).replace(QStringLiteral("%1"), path(QStringLiteral("batch")));
    const Outcome outcome = batchOfLines(batchLines);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));

    // The same lines, each as a zephyra generate process of its own.
    int jobs = 0;
    for (const QString &line : lines) {
        // isBatchComment is true for empty lines too, so jobs counts only the real job lines.
        if (Cli::isBatchComment(line))
            continue;
        ++jobs;
        // No error pointer is passed and the result is used directly; every line in these rows
        // splits.
        QStringList words = *Cli::splitBatchLine(
            QString(line).replace(QStringLiteral("%1"), path(QStringLiteral("separate"))));
        if (words.first() == QLatin1String("zephyra"))
            words.removeFirst();
        if (words.first() != QLatin1String("generate"))
            words.prepend(QStringLiteral("generate"));
        const Outcome separate = runProgram(words);
        QVERIFY2(separate.status == 0, qPrintable(words.join(' ') + '\n' + separate.err));
    }

    const QMap<QString, QByteArray> made = folderContents(path(QStringLiteral("batch")));
    const QMap<QString, QByteArray> expected = folderContents(path(QStringLiteral("separate")));
    QCOMPARE(made.keys(), expected.keys());
    // Each job writes at least one file, and most write a sheet and a key, so there are at least
    // as many files as jobs.
    QVERIFY(made.size() >= jobs);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(made.value(it.key()) == it.value(), qPrintable(it.key() + " differs"));
    // The summary counts jobs from the lines and files from the batch folder.
    QVERIFY2(outcome.out.endsWith(QStringLiteral("zephyra batch: %1 of %1 jobs done (%2 files), 0 refused, 0 "
                                                 "failed, 0 answer keys do not agree.\n")
                                      .arg(jobs)
                                      .arg(made.size())),
             qPrintable(outcome.out));
}

void BatchCommandTest::refusedLineDoesNotStopTheOthers()
{
    const QString dir = m_dir->path();
    const Outcome outcome = batchOfLines({
        "# Unit 3",
        "practice-sheet --skills add-subtract --seed 1 --out " + dir + "/one.rtf",
        "practice-sheet --skills add-subtract --max 9 --out " + dir + "/two.rtf",
        "practice-sheet --heading \"Unit 3 --out " + dir + "/three.rtf",
        "zephyra convert " + dir + "/one.rtf " + dir + "/one.pdf",
        "practice-sheet --skills add-subtract --seed 5 --out " + dir + "/five.rtf",
    });
    // Refusals make the exit status 2 even though two jobs were done.
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.err.contains("line 3: " + text(WizardChecks::Text::equationMax) + '\n'),
             qPrintable(outcome.err));
    QVERIFY(outcome.err.contains("line 4: zephyra batch: a double quote (\") is not closed.\n"));
    QVERIFY(outcome.err.contains("line 5: zephyra batch: a batch runs generate lines only, not convert.\n"));
    QVERIFY(outcome.err.endsWith("zephyra batch: refused: lines 3, 4 and 5.\n"));
    // The jobs on either side are made and said to be, by their lines.
    QVERIFY(QFile::exists(dir + "/one.rtf") && QFile::exists(dir + "/one(Answer Key).rtf"));
    QVERIFY(QFile::exists(dir + "/five.rtf") && QFile::exists(dir + "/five(Answer Key).rtf"));
    QVERIFY(!QFile::exists(dir + "/two.rtf") && !QFile::exists(dir + "/three.rtf"));
    QVERIFY(!QFile::exists(dir + "/one.pdf"));
    // Every message on standard output is tagged with its line. The Version printed follows each
    // line's --seed here: seed 1 gives Version 1 and seed 5 gives Version 5.
    QVERIFY2(outcome.out.startsWith("line 2: Wrote "), qPrintable(outcome.out));
    QVERIFY(outcome.out.contains("\nline 2: Version 1\n"));
    QVERIFY(outcome.out.contains("\nline 6: Version 5\n"));
    // The two jobs done wrote a sheet and a key each, which makes 4 files.
    QVERIFY(outcome.out.endsWith(
        "zephyra batch: 2 of 5 jobs done (4 files), 3 refused, 0 failed, 0 answer keys do not agree.\n"));
}

void BatchCommandTest::exitStatusIsTheWorstJob_data()
{
    // good: done; refused: 2; unwritable: 1 (the target is a folder); faulty: written, the key
    // disagrees (3).
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<int>("status");
    // An empty batch counts as success with status 0.
    QTest::newRow("nothing to do") << QStringList{} << 0;
    QTest::newRow("all done") << QStringList{"good", "good"} << 0;
    QTest::newRow("a key disagrees") << QStringList{"good", "faulty", "good"} << 3;
    QTest::newRow("refused beats a faulty key") << QStringList{"faulty", "refused", "good"} << 2;
    QTest::newRow("refused after a faulty key") << QStringList{"refused", "faulty"} << 2;
    QTest::newRow("unwritable beats refused") << QStringList{"refused", "unwritable", "faulty"} << 1;
    QTest::newRow("unwritable first") << QStringList{"unwritable", "refused", "good"} << 1;
    QTest::newRow("only refused") << QStringList{"refused"} << 2;
}

void BatchCommandTest::exitStatusIsTheWorstJob()
{
    QFETCH(QStringList, jobs);
    QFETCH(int, status);
    // While this object lives, every matching quiz is checked by the lambda, which reports 9 of 10
    // agreeing with one fault. This makes each "faulty" job a written pair whose key disagrees.
    const AnswerKeyCheck::ScopedChecker faultyMatching(
        ActivityType::MatchingQuiz, [](const AnswerKeyCheck::Input &) {
            AnswerKeyReport report;
            report.applies = true;
            report.problems = 10;
            report.agreeing = 9;
            report.faults << QStringLiteral("Problem 4: wrong.");
            return report;
        });
    // A folder named folder.rtf stands where the "unwritable" job writes, so saving there fails.
    QDir(m_dir->path()).mkdir(QStringLiteral("folder.rtf"));
    QStringList lines;
    for (int k = 0; k < jobs.size(); ++k) {
        const QString name = path(QStringLiteral("sheet%1.rtf").arg(k));
        const QString &job = jobs.at(k);
        // Each job writes its own sheetK.rtf, so files from different rows never collide. The
        // refused line leaves out --skills, which triggers the noSkill message.
        if (job == QLatin1String("good"))
            lines << "practice-sheet --skills add-subtract --seed 4 --out " + name;
        else if (job == QLatin1String("faulty"))
            lines << "matching-quiz --skills add-subtract --seed 4 --out " + name;
        else if (job == QLatin1String("refused"))
            lines << "practice-sheet --out " + name;
        else
            lines << "practice-sheet --skills add-subtract --out " + path(QStringLiteral("folder.rtf"));
    }
    const Outcome outcome = batchOfLines(lines);
    QCOMPARE(outcome.status, status);
    const auto count = [&](const char *job) { return jobs.count(QLatin1String(job)); };
    // QString::arg fills the lowest-numbered placeholder left, so the eight arg calls fill %1
    // through %8 in order even though %8 appears early in the text. For example, {"good",
    // "faulty", "good"} expects "3 of 3 jobs done (6 files), 0 refused, 0 failed, 1 answer key
    // does not agree."
    QVERIFY2(
        outcome.out.endsWith(
            QStringLiteral("zephyra batch: %1 of %2 %8 done (%3 files), %4 refused, %5 failed, %6 %7 not "
                           "agree.\n")
                .arg(count("good") + count("faulty"))
                .arg(jobs.size())
                .arg(2 * (count("good") + count("faulty")))
                .arg(count("refused"))
                .arg(count("unwritable"))
                .arg(count("faulty"))
                .arg(count("faulty") == 1 ? "answer key does" : "answer keys do")
                .arg(jobs.size() == 1 ? "job" : "jobs")),
        qPrintable(outcome.out));
    // Each job's messages carry its line.
    for (int k = 0; k < jobs.size(); ++k) {
        const QString line = QStringLiteral("line %1: ").arg(k + 1);
        // A faulty job's fault is printed indented by two spaces after its line tag.
        if (jobs.at(k) == QLatin1String("refused"))
            QVERIFY(outcome.err.contains(line + text(WizardChecks::Text::noSkill) + '\n'));
        else if (jobs.at(k) == QLatin1String("faulty"))
            QVERIFY(outcome.err.contains(line + "  Problem 4: wrong.\n"));
        else if (jobs.at(k) == QLatin1String("unwritable"))
            QVERIFY2(
                outcome.err.contains(line + "zephyra generate: nothing was written; no file was replaced.\n"),
                qPrintable(outcome.err));
    }
    // When every job is done, standard error stays empty.
    if (status == 0)
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
}

void BatchCommandTest::batchArgumentsAndJobsFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the start of standard error
    // Usage mistakes exit with status 2 and a file that cannot be read exits with 1; help exits
    // with 0 and prints nothing on standard error.
    QTest::newRow("no JOBS") << QStringList{} << 2
                             << "zephyra batch: which jobs? Name a file of generate lines, or - for standard "
                                "input (see zephyra batch --help).\n";
    QTest::newRow("two JOBS") << QStringList{"a", "b"} << 2
                              << "zephyra batch: one JOBS only (see zephyra batch --help).\n";
    QTest::newRow("unknown option") << QStringList{"--fast", "-"} << 2
                                    << "zephyra batch: unknown option --fast (see zephyra batch --help).\n";
    QTest::newRow("missing file") << QStringList{"%1/none.txt"} << 1
                                  << "zephyra batch: cannot read %1/none.txt: ";
    QTest::newRow("a folder") << QStringList{"%1"} << 1
                              << "zephyra batch: cannot read %1: it is a folder, not a file.\n";
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString();
}

void BatchCommandTest::batchArgumentsAndJobsFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%1"), m_dir->path());
    const Outcome outcome = batch(arguments);
    QCOMPARE(outcome.status, status);
    // An empty expected message passes startsWith for any text, so the help row is checked below
    // by its standard output instead.
    QVERIFY2(outcome.err.startsWith(QString(message).replace(QStringLiteral("%1"), m_dir->path())),
             qPrintable(outcome.err));
    if (message.isEmpty()) {
        QVERIFY(outcome.err.isEmpty());
        QVERIFY(outcome.out.startsWith(QStringLiteral("Usage: zephyra batch JOBS\n")));
        QVERIFY(outcome.out.contains(QStringLiteral("Exit status: 0 when every job was done")));
    }
}

void BatchCommandTest::jobsFromStandardInput()
{
    // A file of jobs, CR LF and a byte-order mark as an editor may leave them...
    const QString jobs = path(QStringLiteral("jobs.txt"));
    {
        QFile file(jobs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF# term\r\npractice-sheet --skills add-subtract --seed 2 --out " +
                   QFile::encodeName(path(QStringLiteral("file.txt"))) + "\r\n");
    }
    const Outcome fromFile = batch({jobs});
    QVERIFY2(fromFile.status == 0, qPrintable(fromFile.err));
    QVERIFY(fromFile.out.startsWith(QStringLiteral("line 2: Wrote ")));

    // ...and the same lines on standard input, through the program itself.
    const QByteArray input = "\n\ngenerate practice-sheet --skills add-subtract --seed 2 --out '" +
                             QFile::encodeName(path(QStringLiteral("stdin.txt"))) + "'\n";
    const Outcome fromInput = runProgram({"batch", "-"}, input);
    QVERIFY2(fromInput.status == 0, qPrintable(fromInput.err));
    QVERIFY2(fromInput.out.startsWith(QStringLiteral("line 3: Wrote ")), qPrintable(fromInput.out));
    // The seed is 2, so Version 2.
    QVERIFY(fromInput.out.contains(QStringLiteral("\nline 3: Version 2\n")));
    QVERIFY(fromInput.out.endsWith(QStringLiteral(
        "zephyra batch: 1 of 1 job done (2 files), 0 refused, 0 failed, 0 answer keys do not agree.\n")));
    // Both runs use the same seed and write text, so the two files must match byte for byte. The
    // next check rules out both being empty.
    QCOMPARE(readAll(path(QStringLiteral("stdin.txt"))), readAll(path(QStringLiteral("file.txt"))));
    QVERIFY(!readAll(path(QStringLiteral("stdin.txt"))).isEmpty());
}

void BatchCommandTest::headingWithSpaces_data()
{
    QTest::addColumn<QString>("typed");   // after --heading on the line
    QTest::addColumn<QString>("heading"); // as the worksheet prints it
    // The two spaces inside the quotes survive into the printed heading.
    QTest::newRow("double quotes") << "\"Unit 3:  two steps\""
                                   << "Unit 3:  two steps";
    QTest::newRow("single quotes") << "'Unit 3 \"review\"'"
                                   << "Unit 3 \"review\"";
    QTest::newRow("backslashes") << "Unit\\ 3\\ \\#4"
                                 << "Unit 3 #4";
    // The three pieces, Unit, ' 3 ' and "and 4", join into a single word with no spaces added
    // between them.
    QTest::newRow("joined") << "Unit' 3 '\"and 4\""
                            << "Unit 3 and 4";
    QTest::newRow("a # in it") << "\"# 5\""
                               << "# 5";
}

void BatchCommandTest::headingWithSpaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, heading);
    // The output name contains a space, so the job line puts it in double quotes.
    const QString out = path(QStringLiteral("heading sheet.txt"));
    const Outcome outcome = batchOfLines(
        {"practice-sheet --skills add-subtract --seed 9 --heading " + typed + " --out \"" + out + '"'});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QString sheet = QString::fromUtf8(readAll(out));
    // The heading is a line of its own, centred by spaces.
    QStringList lines = sheet.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    QVERIFY2(lines.contains(heading), qPrintable(sheet.left(200)));
}

void BatchCommandTest::progressLineOnlyOnATerminal()
{
    const QStringList lines{
        "practice-sheet --skills add-subtract --seed 1 --out " + path(QStringLiteral("one.txt")),
        "practice-sheet --out " + path(QStringLiteral("two.txt")),
    };
    // Asked for, as on a terminal: drawn before each job and wiped before anything is said.
    const Outcome drawn = batchOfLines(lines, true);
    QCOMPARE(drawn.status, 2);
    QVERIFY2(drawn.err.startsWith(QStringLiteral("\rzephyra batch: job 1 of 2 (line 1)")),
             qPrintable(drawn.err));
    QVERIFY(drawn.err.contains(QStringLiteral("\rzephyra batch: job 2 of 2 (line 2)")));
    const QString wipe = QLatin1Char('\r') + QString(34, QLatin1Char(' ')) + QLatin1Char('\r');
    QVERIFY(drawn.err.contains(wipe + QStringLiteral("line 2: ") + text(WizardChecks::Text::noSkill)));
    // Progress goes only to standard error; standard output never gets a carriage return.
    QVERIFY(!drawn.out.contains(QLatin1Char('\r')));

    // The program asks the terminal: standard error here is a pipe, so there is none.
    QStringList input = lines;
    // The first job writes three.txt instead of one.txt for this run.
    input[0].replace(QStringLiteral("one.txt"), QStringLiteral("three.txt"));
    const Outcome piped = runProgram({"batch", "-"}, input.join(QLatin1Char('\n')).toUtf8());
    QCOMPARE(piped.status, 2);
    QVERIFY2(!piped.err.contains(QLatin1Char('\r')), qPrintable(piped.err));
    QVERIFY(!piped.err.contains(QStringLiteral("job 1 of 2")));
    // Without a terminal, standard error holds only the refusal and the list of refused lines,
    // nothing else.
    QCOMPARE(piped.err, QStringLiteral("line 2: %1\nzephyra batch: refused: line 2.\n")
                            .arg(text(WizardChecks::Text::noSkill)));
}

void BatchCommandTest::deferredSyncsPutFilesInPlace()
{
    WorksheetDocument document(QStringLiteral("QuizBox"));
    document.setText(QStringLiteral("1) x + 2 = 5"));
    const QString first = path(QStringLiteral("first.txt"));
    const QString second = path(QStringLiteral("second.txt"));
    {
        // Saves made while this object lives leave their disk waits to finish(); the object ends
        // at the closing brace.
        DocumentFiles::DeferredSyncs syncs;
        QVERIFY(DocumentFiles::save(document, first));
        QVERIFY(DocumentFiles::savePair(document, second, document, path(QStringLiteral("key.txt"))));
        // first.txt was already waiting, so waiting() stays at 3: first, second and key.txt.
        QVERIFY(DocumentFiles::save(document, first)); // the same file twice waits once
        // In place before the wait, all or nothing as ever.
        QCOMPARE(readAll(first), QByteArray("1) x + 2 = 5"));
        QCOMPARE(readAll(second), QByteArray("1) x + 2 = 5"));
        QCOMPARE(syncs.waiting(), 3);
        QString error;
        QVERIFY2(syncs.finish(&error), qPrintable(error));
        QCOMPARE(syncs.waiting(), 0);
        // A file removed before the wait has nothing left to wait for.
        QVERIFY(DocumentFiles::save(document, path(QStringLiteral("gone.txt"))));
        QVERIFY(QFile::remove(path(QStringLiteral("gone.txt"))));
        // finish() still succeeds when a waiting file has been removed in the meantime.
        QVERIFY(syncs.finish());
    }
    // Without one, each save waits for itself.
    QVERIFY(DocumentFiles::save(document, path(QStringLiteral("alone.txt"))));
    // The folder holds first, second, key and alone; gone.txt was removed.
    QCOMPARE(folderContents(m_dir->path()).size(), 4);
}

// The waits for the disk are left to the end, but a job's files are still put in place all or
// nothing: a full disk at the 13th of 26 versions leaves that job's folder as it was, and the
// jobs before and after it are made.
void BatchCommandTest::fullDiskCostsOneJobOnly()
{
    QDir(m_dir->path()).mkdir(QStringLiteral("full"));
    QDir(m_dir->path()).mkdir(QStringLiteral("roomy"));
    const QString full = path(QStringLiteral("full"));
    const QString roomy = path(QStringLiteral("roomy"));
    // 12 versions write a sheet and a key each, which makes the 24 files checked below.
    const QString versions =
        "practice-sheet --skills add-subtract --versions 12 --seed 1 --out " + full + "/V.rtf";
    QCOMPARE(batchOfLines({versions}).status, 0);
    const QMap<QString, QByteArray> before = folderContents(full);
    QCOMPARE(before.size(), 24);
    // used is the total size in bytes of the files already in the folder, passed to FullDisk
    // below.
    qint64 used = 0;
    for (const QByteArray &bytes : before)
        used += bytes.size();

    Outcome outcome;
    {
        // Room for about 12 of the 26 new pairs.
        const FullDisk disk(full, used);
        outcome = batchOfLines({
            "practice-sheet --skills add-subtract --seed 2 --out " + roomy + "/before.rtf",
            "practice-sheet --skills add-subtract --versions 26 --seed 100 --out " + full + "/V.rtf",
            "practice-sheet --skills add-subtract --seed 3 --out " + roomy + "/after.rtf",
        });
    }
    QCOMPARE(outcome.status, 1);
    // The 26-version job writes to the same V.rtf names, yet every old file is left byte for byte
    // as it was.
    QCOMPARE(folderContents(full), before);
    // The jobs before and after the failed one both wrote their sheet and key.
    QCOMPARE(folderContents(roomy).keys(),
             (QStringList{"after(Answer Key).rtf", "after.rtf", "before(Answer Key).rtf", "before.rtf"}));
    QVERIFY2(
        outcome.err.contains(QStringLiteral(": the disk is full.\nline 2: zephyra generate: none of the 26 "
                                            "versions was written; no file was replaced.\n")),
        qPrintable(outcome.err));
    QVERIFY(outcome.err.endsWith(QStringLiteral("zephyra batch: failed: line 2.\n")));
    // The failed job is not among those done, so 2 of 3 jobs wrote 4 files, and the exit status is
    // 1.
    QVERIFY(outcome.out.endsWith(QStringLiteral(
        "zephyra batch: 2 of 3 jobs done (4 files), 0 refused, 1 failed, 0 answer keys do not agree.\n")));
}

QTEST_MAIN(BatchCommandTest)
#include "tst_batchcommand.moc"
