// Feeds arbitrary bytes to the RTF reader. Beyond "no crash, no leak, no undefined behaviour" it
// checks the reader's promises: a refused file leaves the document exactly as it was and says
// why, and whatever was accepted can be written and read back to the same text.

#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Smaller than the program's own limits, so that a single input cannot spend seconds decoding a
// legitimately huge picture; the checks are the same code.
RtfReadLimits fuzzLimits()
{
    RtfReadLimits limits;
    limits.maxPictureSide = 4000;
    limits.maxPicturePixels = 2 << 20;
    limits.maxTotalPicturePixels = 8 << 20;
    return limits;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    new QGuiApplication(appArgc, appArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const RtfReadLimits limits = fuzzLimits();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    WorksheetDocument document;
    document.setBold(true);
    document.appendText(QStringLiteral("before"));
    QString error;
    if (!RtfReader::read(bytes, document, &error, limits)) {
        check(!error.isEmpty());
        check(document.text() == QLatin1String("before") && document.length() == 6);
        check(document.attributesAt(0).bold);
        return 0;
    }
    check(error.isEmpty());

    const QByteArray written = RtfWriter::write(document);
    WorksheetDocument reread;
    QString rereadError;
    check(RtfReader::read(written, reread, &rereadError));
    check(reread.text() == document.text());
    check(reread.length() == document.length());
    return 0;
}
