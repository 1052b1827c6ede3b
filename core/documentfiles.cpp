#include "documentfiles.h"

#include "printedpage.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace DocumentFiles {

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

QDateTime &fixedTimestamp()
{
    static QDateTime time;
    return time;
}

// QPdfWriter stamps the clock's time into the file; for reproducible output the stamp is
// overwritten with the fixed time. Same length, so the cross-reference offsets stay right.
void applyFixedTimestamp(QByteArray &pdf)
{
    const QDateTime &time = fixedTimestamp();
    if (!time.isValid())
        return;
    static const QByteArray key = QByteArrayLiteral("/CreationDate (D:");
    const qsizetype start = pdf.indexOf(key);
    if (start < 0)
        return;
    const qsizetype from = start + key.size();
    const qsizetype end = pdf.indexOf(')', from);
    const QByteArray stamp = time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    if (end - from == stamp.size())
        pdf.replace(from, stamp.size(), stamp);
}

bool savePdf(const WorksheetDocument &document, const QString &path, QString *error)
{
    // Printed into memory first, so that a failure never leaves half a PDF.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(PrintedPage::layout(PrintedPage::filePaper()));
        writer.setResolution(300);
        std::unique_ptr<QTextDocument> copy(document.textDocument()->clone());
        // Laid out on the writer's own page: left unpaginated, print() would add 2 cm margins
        // of its own inside the page margins and wrap the lines a printed page holds.
        copy->documentLayout()->setPaintDevice(&writer);
        copy->setPageSize(QSizeF(writer.width(), writer.height()));
        copy->print(&writer);
    }
    applyFixedTimestamp(pdf);
    return writeAtomically(path, pdf, error);
}
} // namespace

void setFixedTimestamp(const QDateTime &time)
{
    fixedTimestamp() = time;
}

Format formatForPath(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf"))
        return Format::Rtf;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    if (suffix == QLatin1String("txt"))
        return Format::Text;
    return Format::Unknown;
}

QString answerKeyFileName(const QString &worksheetPath)
{
    static const QString answerKey = QStringLiteral("(Answer Key)");
    // "QUIZ.RTF" keeps the spelling its user gave the extension: "QUIZ(Answer Key).RTF".
    if (worksheetPath.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        return worksheetPath.left(worksheetPath.size() - 4) + answerKey + worksheetPath.right(4);
    // Only the file's own name loses its extension: "my.files/Quiz" has none to lose, and cutting
    // four characters blindly could reach into the folder's name.
    const QFileInfo info(worksheetPath);
    const QString suffix = info.suffix();
    if (suffix.isEmpty() || info.completeBaseName().isEmpty())
        return worksheetPath + answerKey + QStringLiteral(".rtf");
    return worksheetPath.left(worksheetPath.size() - suffix.size() - 1) + answerKey + QLatin1Char('.') +
           suffix;
}

bool save(const WorksheetDocument &document, const QString &path, QString *error)
{
    switch (formatForPath(path)) {
    case Format::Text:
        return writeAtomically(path, document.readableText().toUtf8(), error);
    case Format::Pdf:
        return savePdf(document, path, error);
    case Format::Rtf:
        return writeAtomically(path, RtfWriter::write(document), error);
    case Format::Unknown:
        break;
    }
    setError(error, QStringLiteral("Unknown file type for %1 (use .rtf, .pdf or .txt).").arg(path));
    return false;
}

bool loadRtf(WorksheetDocument &document, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Refused before reading, so a huge file costs no memory.
    const RtfReadLimits limits;
    if (file.size() > limits.maxFileBytes) {
        setError(error,
                 QStringLiteral("Cannot open %1: the file is too large to open (%2 MB; the limit is %3 MB).")
                     .arg(path)
                     .arg(file.size() >> 20)
                     .arg(limits.maxFileBytes >> 20));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
        return false;
    }
    QString reason;
    if (!RtfReader::read(bytes, document, &reason, limits)) {
        setError(error, QStringLiteral("Cannot open %1: %2").arg(path, reason));
        return false;
    }
    document.textDocument()->setModified(false);
    return true;
}

} // namespace DocumentFiles
