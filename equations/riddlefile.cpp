/*
 * Turns a riddle file's bytes, or the file at a path, into riddle and punchline pairs. DataFile
 * splits the text into lines, and collect cleans each line and skips blanks. The first line left
 * becomes a riddle and the next becomes its punchline. Each pair is measured with
 * RiddleWorksheet::worksheetSize against the limits before it is kept. A file DataFile rejects
 * gives only an error; otherwise dropped pairs and unreadable characters become warnings.
 */
#include "riddlefile.h"

#include "datafile.h"
#include "riddleworksheet.h"

#include <QDir>
#include <QFileInfo>

namespace RiddleFile {

namespace {

// A line holding only tabs or separators becomes empty here, so collect skips it like a blank
// line.
QString cleanLine(const QString &line)
{
    QString cleaned = line;
    for (QChar &c : cleaned) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return cleaned.trimmed();
}

// Empty when the riddle fits on a worksheet with room for its top; else why not, and on which
// of its two lines.
DataFile::Problem tooLong(const QString &riddle, qsizetype riddleLine, const QString &punchline,
                          qsizetype punchlineLine, const RtfReadLimits &limits)
{
    const WorksheetSize room = WorksheetSize::roomForContent(limits);
    const WorksheetSize capacity = WorksheetSize::capacity(limits);
    // The answer key is checked only when the quiz fits, so each message names one overflow.
    const auto excess = [&](const RiddleWorksheet::Size &size) {
        const QString quiz = size.quiz.excess(room, capacity);
        return quiz.isEmpty() ? size.answer.excess(room, capacity) : quiz;
    };
    // The riddle is first measured with an empty punchline, so an overlong riddle is blamed on its
    // own line, not on the punchline's.
    if (const QString full = excess(RiddleWorksheet::worksheetSize(riddle, QString())); !full.isEmpty()) {
        return {riddleLine,
                QStringLiteral("the riddle is too long for one worksheet with a heading and directions (%1)")
                    .arg(full)};
    }
    if (const QString full = excess(RiddleWorksheet::worksheetSize(riddle, punchline)); !full.isEmpty()) {
        return {
            punchlineLine,
            QStringLiteral("the punchline is too long for one worksheet with a heading and directions (%1)")
                .arg(full)};
    }
    return {};
}

QString unreadable(const QString &shownName, const DataFile::Problem &problem)
{
    return QStringLiteral("The riddle file \"%1\" could not be read: %2").arg(shownName, problem.text());
}

// The riddles of a file's lines; `name` is the file's name for the messages.
RiddleCollection collect(const DataFile::Text &text, const QString &name, const RtfReadLimits &limits)
{
    RiddleCollection result;
    QString pendingRiddle;
    qsizetype pendingLine = 0;
    bool unreadableCharacters = false;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString line = cleanLine(text.lines.at(i));
        if (line.isEmpty())
            continue;
        // This is noted across all kept lines, giving a single warning at the end rather than one
        // per line.
        unreadableCharacters = unreadableCharacters || line.contains(QChar::ReplacementCharacter);
        if (pendingRiddle.isEmpty()) {
            pendingRiddle = line;
            pendingLine = i + 1;
            continue;
        }
        const DataFile::Problem problem = tooLong(pendingRiddle, pendingLine, line, i + 1, limits);
        if (problem.isNull())
            result.riddles.append(Riddle{pendingRiddle, line});
        else
            result.warnings << DataFile::describe(name, problem) +
                                   QStringLiteral("; that riddle was left out.");
        // This is cleared whether the pair was kept or dropped, so a dropped pair never shifts
        // later punchlines onto the wrong riddle.
        pendingRiddle.clear();
    }
    if (!pendingRiddle.isEmpty()) {
        result.warnings << QStringLiteral(
                               "The last riddle in \"%1\" (line %2) has no punchline and was left out.")
                               .arg(name)
                               .arg(pendingLine);
    }
    if (unreadableCharacters) {
        result.warnings << QStringLiteral("\"%1\" holds characters that could not be read; they show as %2.")
                               .arg(name, QString(QChar::ReplacementCharacter));
    }
    return result;
}

} // namespace

RiddleCollection parse(const QByteArray &bytes, const QString &name, const RtfReadLimits &limits)
{
    const DataFile::Text text = DataFile::parse(bytes);
    // An unreadable file yields no riddles and no warnings, only the error.
    if (!text.ok()) {
        RiddleCollection result;
        result.error = unreadable(name, text.problem);
        return result;
    }
    return collect(text, name, limits);
}

RiddleCollection read(const QString &path)
{
    const DataFile::Text text = DataFile::read(path);
    if (!text.ok()) {
        // Named in full, so that the teacher can find it.
        RiddleCollection result;
        result.error = unreadable(QDir::toNativeSeparators(path), text.problem);
        return result;
    }
    // Warnings name only the file, while the error above gives the full path; the default
    // RtfReadLimits apply here.
    return collect(text, QFileInfo(path).fileName(), RtfReadLimits());
}

} // namespace RiddleFile
