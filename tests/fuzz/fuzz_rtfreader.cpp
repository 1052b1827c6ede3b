// Feeds arbitrary bytes to the RTF reader. Beyond "no crash, no leak, no undefined behaviour" it
// checks the reader's promises: a refused file leaves the document exactly as it was and says
// why (the reason the parse alone gives), the parse alone finds what the document gets, and
// whatever was accepted can be written and read back to the same text.

#include "fuzzsupport.h"
#include "printedpage.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QByteArray>
#include <QTextDocument>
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
    QString parseError;
    const bool parsed = RtfReader::parse(bytes, limits, &contents, &parseError);

    WorksheetDocument document;
    document.setBold(true);
    document.appendText(QStringLiteral("before"));
    QString error;
    if (!RtfReader::read(bytes, document, &error, limits)) {
        check(!error.isEmpty());
        check(!parsed && error == parseError);
        check(document.text() == QLatin1String("before") && document.length() == 6);
        check(document.attributesAt(0).bold);
        return 0;
    }
    check(error.isEmpty());
    // The parse alone found what the document now holds: its paragraphs, every character and
    // picture (each paragraph but the last ends in a separator) and its page.
    check(parsed);
    check(document.textDocument()->blockCount() == contents.paragraphs);
    check(document.length() == contents.characters + contents.pictures + contents.paragraphs - 1);
    check(document.pageLayout() ==
          contents.page.value_or(PrintedPage::worksheetPage(PrintedPage::localePaper())));

    const QByteArray written = RtfWriter::write(document);
    WorksheetDocument reread;
    QString rereadError;
    check(RtfReader::read(written, reread, &rereadError));
    check(reread.text() == document.text());
    check(reread.length() == document.length());
    return 0;
}
