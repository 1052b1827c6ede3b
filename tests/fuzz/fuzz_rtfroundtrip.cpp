// Reads arbitrary bytes; whatever is accepted is written, read back and written again. The
// round trip must be stable: the second file is byte for byte the first, and both documents
// hold the same text.

#include "fuzzsupport.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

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

    WorksheetDocument first;
    if (!RtfReader::read(bytes, first, nullptr, limits))
        return 0;
    const QByteArray written = RtfWriter::write(first);

    WorksheetDocument second;
    QString error;
    check(RtfReader::read(written, second, &error, limits));
    check(second.length() == first.length());
    check(second.text() == first.text());
    // The written bytes carry every run's attributes, every paragraph's alignment and every
    // picture: equal bytes mean nothing changed on the way (a position-by-position comparison
    // would cost more than the read itself on inputs of many runs).
    check(RtfWriter::write(second) == written);
    return 0;
}
