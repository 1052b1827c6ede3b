#include "documentfiles.h"

#include "worksheetdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDateTime>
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
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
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
    const QString suffix = QFileInfo(worksheetPath).suffix();
    if (suffix.isEmpty())
        return worksheetPath + QStringLiteral("(Answer Key)");
    return worksheetPath.left(worksheetPath.size() - suffix.size() - 1) + QStringLiteral("(Answer Key).") +
           suffix;
}

bool save(const WorksheetDocument &document, const QString &path, QString *error)
{
    switch (formatForPath(path)) {
    case Format::Text:
        return writeAtomically(path, document.text().toUtf8(), error);
    case Format::Pdf:
        return savePdf(document, path, error);
    case Format::Rtf:
        setError(error, QStringLiteral("Saving as RTF is not available yet."));
        return false;
    case Format::Unknown:
        break;
    }
    setError(error, QStringLiteral("Unknown file type for %1 (use .rtf, .pdf or .txt).").arg(path));
    return false;
}

bool loadRtf(WorksheetDocument &, const QString &path, QString *error)
{
    setError(error, QStringLiteral("Cannot open %1: reading RTF is not available yet.").arg(path));
    return false;
}

} // namespace DocumentFiles
