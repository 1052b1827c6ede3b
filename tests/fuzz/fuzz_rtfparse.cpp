// The reader's parse alone: no document is built, so most of the time goes to the reader's own
// code and this target runs several times faster than the others. Beyond "no crash, no leak,
// no undefined behaviour" it checks that an answer is always given and that what is accepted
// stays within the limits it was read with.

#include "fuzzsupport.h"
#include "rtfreader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using FuzzSupport::check;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzSupport::startApplication((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const RtfReadLimits limits = FuzzSupport::limits();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    RtfContents contents;
    QString error;
    if (!RtfReader::parse(bytes, limits, &contents, &error)) {
        check(!error.isEmpty());
        return 0;
    }
    check(error.isEmpty());
    check(contents.paragraphs >= 1 && contents.paragraphs <= limits.maxParagraphs);
    check(contents.runs >= contents.pictures && contents.runs <= limits.maxRuns);
    check(contents.characters >= 0 && contents.characters <= limits.maxCharacters);
    check(!contents.page || contents.page->isValid());
    return 0;
}
