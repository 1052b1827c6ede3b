// Benchmark (not a test): writes and reads a large worksheet, about 1,000 problems with 300
// graphs, and prints the speed of each direction; then reads files a word processor can make,
// whose cost must grow linearly: N formatting runs in one paragraph, and a million empty
// paragraphs (read or refused). Run: build/bin/bench_rtf [rounds]

#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/resource.h>

namespace {

// A graph like the renderer draws: grid, axes, a line and points, different for each picture.
QImage graph(int index)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(200, 200, 200));
    for (int i = 0; i <= 300; i += 15) {
        painter.drawLine(i, 0, i, 300);
        painter.drawLine(0, i, 300, i);
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(150, 0, 150, 300);
    painter.drawLine(0, 150, 300, 150);
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawLine(0, 300 - index % 300, 300, index * 7 % 300);
    painter.setBrush(Qt::red);
    for (int p = 0; p < 5; ++p)
        painter.drawEllipse(QPoint((index * 37 + p * 53) % 300, (index * 11 + p * 71) % 300), 4, 4);
    painter.drawText(10, 20, QString::number(index + 1));
    return image;
}

void buildWorksheet(WorksheetDocument &document)
{
    document.setFontName(QStringLiteral("Times New Roman"));
    document.setFontSize(20);
    document.setBold(true);
    document.setAlignment(ParagraphAlignment::Centre);
    document.appendText(QStringLiteral("Graphing Linear Functions Worksheet\n"));
    document.setAlignment(ParagraphAlignment::Left);
    int pictures = 0;
    for (int problem = 1; problem <= 1000; ++problem) {
        document.setFontName(QStringLiteral("Courier New"));
        document.setFontSize(10);
        document.setBold(true);
        document.appendText(QStringLiteral("%1) ").arg(problem));
        document.setBold(false);
        document.appendText(QStringLiteral("3x + %1 = %2 − 2(x − %3)          ")
                                .arg(problem % 17)
                                .arg(problem * 3)
                                .arg(problem % 5));
        document.appendText(QStringLiteral("y = %1x − %2\n").arg(problem % 9 + 1).arg(problem % 13));
        if (problem % 10 < 3 && pictures < 300) {
            document.setAlignment(ParagraphAlignment::Centre);
            document.insertPicture(graph(pictures++));
            document.appendText(QStringLiteral("\n"));
            document.setAlignment(ParagraphAlignment::Left);
        }
    }
}

// Resident memory high-water mark of the process so far, in MB.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// `{\rtf1 ` + `\b a\b0 \i b\i0 \fs40 c\fs20 ` x N + `}`: three format changes per repeat, all in
// one paragraph.
QByteArray runsFile(int repeats)
{
    QByteArray rtf("{\\rtf1 ");
    const QByteArray unit("\\b a\\b0 \\i b\\i0 \\fs40 c\\fs20 ");
    rtf.reserve(rtf.size() + unit.size() * repeats + 1);
    for (int i = 0; i < repeats; ++i)
        rtf += unit;
    rtf += '}';
    return rtf;
}

QByteArray emptyParagraphsFile(int paragraphs)
{
    QByteArray rtf("{\\rtf1 ");
    rtf.reserve(rtf.size() + 5 * qsizetype(paragraphs) + 1);
    for (int i = 0; i < paragraphs; ++i)
        rtf += "\\par ";
    rtf += '}';
    return rtf;
}

void timeRead(const char *label, const QByteArray &rtf, const RtfReadLimits &limits = RtfReadLimits())
{
    WorksheetDocument document;
    QString error;
    QElapsedTimer timer;
    timer.start();
    const bool read = RtfReader::read(rtf, document, &error, limits);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-28s %8.1f KB  %7.3f s  peak %5ld MB  %s\n", label, rtf.size() / 1024.0, seconds,
                peakMegabytes(),
                read ? qPrintable(QStringLiteral("read, %1 positions").arg(document.length()))
                     : qPrintable(QStringLiteral("refused: ") + error));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    // First, so that the memory peak each prints is not the large worksheet's.
    // Each file once: the largest ones are the point, and are slow when reading is not linear.
    // Under the program's limits most are refused (a paragraph of thousands of runs is more
    // than the editor lays out smoothly); with the limits lifted the reader's own cost shows.
    // A second argument reads the run files only up to that N (for measuring a slow reader); a
    // third, "noparagraphs", leaves out the million paragraphs.
    const int maxRuns = argc > 2 ? std::max(1, atoi(argv[2])) : 64000;
    const bool paragraphs = argc <= 3 || std::strcmp(argv[3], "noparagraphs") != 0;
    RtfReadLimits lifted;
    lifted.maxParagraphs = lifted.maxRunsPerParagraph = lifted.maxRuns = std::numeric_limits<qint64>::max();
    for (const RtfReadLimits &limits : {RtfReadLimits(), lifted}) {
        const bool programLimits = limits.maxParagraphs == RtfReadLimits().maxParagraphs;
        std::printf("%s\n", programLimits ? "-- the program's limits" : "-- limits lifted: the reader alone");
        for (const int n : {1000, 8000, 64000}) {
            if (n <= maxRuns)
                timeRead(qPrintable(QStringLiteral("runs N=%1").arg(n)), runsFile(n), limits);
        }
        if (paragraphs)
            timeRead("1 M empty paragraphs", emptyParagraphsFile(1000000), limits);
    }

    WorksheetDocument worksheet;
    buildWorksheet(worksheet);

    double bestWrite = 1e9;
    double bestRead = 1e9;
    QByteArray rtf;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        rtf = RtfWriter::write(worksheet);
        bestWrite = std::min(bestWrite, timer.nsecsElapsed() / 1e9);

        WorksheetDocument reopened;
        timer.restart();
        QString error;
        if (!RtfReader::read(rtf, reopened, &error)) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
            return 1;
        }
        bestRead = std::min(bestRead, timer.nsecsElapsed() / 1e9);
        if (reopened.text() != worksheet.text()) {
            std::fprintf(stderr, "text differs after reading\n");
            return 1;
        }
    }
    const double megabytes = rtf.size() / 1e6;
    std::printf("worksheet: %d positions, %.2f MB of RTF (best of %d rounds)\n", worksheet.length(),
                megabytes, rounds);
    std::printf("write: %.3f s  %.1f MB/s\n", bestWrite, megabytes / bestWrite);
    std::printf("read:  %.3f s  %.1f MB/s\n", bestRead, megabytes / bestRead);
    return 0;
}
