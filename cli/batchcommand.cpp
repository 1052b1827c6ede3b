// zephyra batch JOBS
//
// Many `zephyra generate` runs in one process: each line of JOBS is the words of one, split as a
// shell would split them (batchwords.h), and handed to runGenerateCommand as they are, so a job
// is checked, made, key-checked and reported exactly as `generate` does it. What the batch adds:
// the line number before each message, a progress line on a terminal, a summary, and one wait
// for the disk at the end instead of one per file (DocumentFiles::DeferredSyncs).

#include "batchwords.h"
#include "commandrun.h"
#include "commands.h"
#include "documentfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>
#include <optional>
#include <vector>

using namespace Cli;

namespace {

constexpr const char *batchName = "zephyra batch";

void printHelp(QTextStream &out)
{
    out << "Usage: zephyra batch JOBS\n\n"
           "Makes many worksheets in one run. JOBS is a file with one generate command line per\n"
           "line, or - for standard input. A line holds what would follow \"zephyra generate\"; it\n"
           "may also start with \"generate\" or \"zephyra generate\". For example:\n\n"
           "  # Unit 3\n"
           "  practice-sheet --skills add-subtract --seed 7 --out \"Unit 3/Practice.rtf\"\n"
           "  generate statistics --stats mean,median --heading 'Mean and median' --out stats.pdf\n\n"
           "Blank lines and lines whose first character is # are skipped. A line is split into\n"
           "words as a shell splits them, but no shell runs it: \"double\" or 'single' quotes keep\n"
           "spaces in a word, and a backslash keeps the next character as it is (inside double\n"
           "quotes only before \", \\, $ and `). Nothing else is special: no variables, no ~, no\n"
           "wildcards, no ; or |, and a # after the start of a line is part of its word. A job is\n"
           "one line. Relative paths are taken from the current folder, as generate takes them.\n\n"
           "Each line is a generate run of its own, with the same checks, messages, answer-key\n"
           "checks and statuses (see zephyra generate --help); every line it prints starts with\n"
           "\"line N:\", N the line of JOBS it belongs to. A line that is refused or fails does not\n"
           "stop the others. Each job's files are put in place all or nothing, as generate puts\n"
           "them; the wait for the disk is made once, at the end, for the files of every job.\n"
           "At the end a summary says how many jobs were done, refused and failed, and how many\n"
           "answer keys do not agree with their worksheets, with their lines on standard error.\n"
           "On a terminal a progress line on standard error shows which job is being made.\n\n"
           "Exit status: 0 when every job was done and every answer key agrees; otherwise the\n"
           "worst of the jobs' statuses, worst first: 1 a file could not be written (also: JOBS\n"
           "could not be read, or the files could not be synced at the end), 2 refused (a line,\n"
           "or the batch's own arguments), 3 written but an answer key does not agree.\n";
}

// The order of badness of generate's statuses: a job with no files beats a job with files.
int worse(int a, int b)
{
    const auto rank = [](int status) {
        switch (status) {
        case statusDone:
            return 0;
        case statusKeyFault:
            return 1;
        case statusRefused:
            return 2;
        default: // statusFileError, and anything unforeseen
            return 3;
        }
    };
    return rank(b) > rank(a) ? b : a;
}

struct Job
{
    int line = 0; // 1 for the first line of JOBS
    QString text;
};

// The lines of JOBS that are jobs. UTF-8, with or without a byte-order mark; a line may end in
// CR LF.
std::vector<Job> jobsOf(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<Job> jobs;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!isBatchComment(line))
            jobs.push_back({i + 1, line});
    }
    return jobs;
}

// Every line of `text` (but an empty last one), each after the job's line number.
void printPrefixed(QTextStream &stream, int line, const QString &text)
{
    if (text.isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QString &each : lines)
        stream << "line " << line << ": " << each << '\n';
}

// "4, 9 and 12"
QString lineList(const QList<int> &lines)
{
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    if (numbers.size() < 2)
        return numbers.join(QString());
    const QString last = numbers.takeLast();
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The one line a terminal shows while the jobs run, written over in place.
class ProgressLine
{
public:
    ProgressLine(QTextStream &err, bool shown) : m_err(err), m_shown(shown) {}

    void show(int job, int jobs, int line)
    {
        if (!m_shown)
            return;
        const QString text = QStringLiteral("%1: job %2 of %3 (line %4)")
                                 .arg(QLatin1String(batchName))
                                 .arg(job)
                                 .arg(jobs)
                                 .arg(line);
        m_err << '\r' << text;
        if (text.size() < m_width)
            m_err << QString(m_width - text.size(), QLatin1Char(' ')) << '\r' << text;
        m_width = int(text.size());
        m_err.flush();
    }

    // Before anything else is printed: the terminal's line as it was.
    void clear()
    {
        if (!m_shown || m_width == 0)
            return;
        m_err << '\r' << QString(m_width, QLatin1Char(' ')) << '\r';
        m_err.flush();
        m_width = 0;
    }

private:
    QTextStream &m_err;
    bool m_shown;
    int m_width = 0;
};

} // namespace

int runBatchCommand(const QStringList &arguments, QIODevice &input, QTextStream &out, QTextStream &err,
                    bool progress)
{
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        printHelp(out);
        return statusDone;
    }
    // "--" ends the options, for a JOBS file whose name begins with a dash.
    QStringList names;
    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            err << batchName << ": unknown option " << argument << " (see zephyra batch --help).\n";
            return statusRefused;
        } else {
            names << argument;
        }
    }
    if (names.size() != 1) {
        err << batchName
            << (names.isEmpty() ? ": which jobs? Name a file of generate lines, or - for standard input"
                                : ": one JOBS only")
            << " (see zephyra batch --help).\n";
        return statusRefused;
    }

    const QString &jobsName = names.first();
    QByteArray bytes;
    if (jobsName == QLatin1String("-")) {
        bytes = input.readAll();
    } else {
        QFile file(jobsName);
        const QString shown = DocumentFiles::printablePath(jobsName);
        if (QFileInfo(jobsName).isDir()) {
            err << batchName << ": cannot read " << shown << ": it is a folder, not a file.\n";
            return statusFileError;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            err << batchName << ": cannot read " << shown << ": " << file.errorString() << '\n';
            return statusFileError;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            err << batchName << ": cannot read " << shown << ": " << file.errorString() << '\n';
            return statusFileError;
        }
    }
    const std::vector<Job> jobs = jobsOf(bytes);

    int status = statusDone;
    QList<int> refused;
    QList<int> failed;
    QList<int> keyFaults;
    ProgressLine progressLine(err, progress);
    // Each job's files are in place when its run returns; they reach the disk together here.
    DocumentFiles::DeferredSyncs syncs;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const Job &job = jobs[k];
        progressLine.show(int(k) + 1, int(jobs.size()), job.line);

        QString jobOut;
        QString jobErr;
        int jobStatus = statusDone;
        QString problem;
        std::optional<QStringList> words = splitBatchLine(job.text, &problem);
        if (!words) {
            jobErr = QStringLiteral("%1: %2\n").arg(QLatin1String(batchName), problem);
            jobStatus = statusRefused;
        } else {
            // "zephyra generate ..." as a script would have it; "zephyra convert" is said below.
            const auto isCommand = [](const QString &word) {
                return word == QLatin1String("generate") || word == QLatin1String("convert") ||
                       word == QLatin1String("batch");
            };
            if (words->size() >= 2 && words->at(0) == QLatin1String("zephyra") && isCommand(words->at(1)))
                words->removeFirst();
            QString otherCommand;
            if (!words->isEmpty() && words->at(0) == QLatin1String("generate"))
                words->removeFirst();
            else if (!words->isEmpty() && isCommand(words->at(0)))
                otherCommand = words->at(0);
            if (!otherCommand.isEmpty()) {
                jobErr = QStringLiteral("%1: a batch runs generate lines only, not %2.\n")
                             .arg(QLatin1String(batchName), otherCommand);
                jobStatus = statusRefused;
            } else {
                QTextStream outStream(&jobOut);
                QTextStream errStream(&jobErr);
                jobStatus = runGenerateCommand(*words, outStream, errStream);
            }
        }

        progressLine.clear();
        printPrefixed(out, job.line, jobOut);
        out.flush();
        printPrefixed(err, job.line, jobErr);
        err.flush();

        status = worse(status, jobStatus);
        if (jobStatus == statusRefused)
            refused << job.line;
        else if (jobStatus == statusKeyFault)
            keyFaults << job.line;
        else if (jobStatus != statusDone)
            failed << job.line;
    }
    progressLine.clear();

    QString syncError;
    const int files = syncs.waiting();
    if (!syncs.finish(&syncError)) {
        err << syncError << '\n'
            << batchName << ": the files are in place, but not all of them may have reached the disk.\n";
        status = worse(status, statusFileError);
    }

    const int count = int(jobs.size());
    const int done = count - int(refused.size()) - int(failed.size());
    out << batchName << ": " << done << " of " << count << (count == 1 ? " job" : " jobs") << " done ("
        << files << (files == 1 ? " file" : " files") << "), " << refused.size() << " refused, "
        << failed.size() << " failed, " << keyFaults.size()
        << (keyFaults.size() == 1 ? " answer key does" : " answer keys do") << " not agree.\n";
    out.flush();
    if (!refused.isEmpty())
        err << batchName << ": refused: line" << (refused.size() == 1 ? " " : "s ") << lineList(refused)
            << ".\n";
    if (!failed.isEmpty())
        err << batchName << ": failed: line" << (failed.size() == 1 ? " " : "s ") << lineList(failed)
            << ".\n";
    if (!keyFaults.isEmpty())
        err << batchName << ": answer key not agreeing: line" << (keyFaults.size() == 1 ? " " : "s ")
            << lineList(keyFaults) << ".\n";
    err.flush();
    return status;
}
