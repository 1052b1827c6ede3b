/*
 * Turns a bank of generated quiz questions into GIFT text or Moodle XML, and answers the questions
 * around such an export: the format a path names, a heading, the number of questions and which
 * activities can be exported. Both writers walk the ordered list from entries(), which points into
 * the bank, so the bank must outlive it. Both name questions with questionName() and categories
 * with categoryPath(), which keep names within the bank's 255 characters. Each format escapes text
 * its own way: giftText() for GIFT, xmlText() for XML.
 */
#include "questionexport.h"

#include "activitysettings.h"
#include "documentfiles.h"
#include "versions.h"
#include "worksheetdocument.h"

#include <QFileInfo>
#include <QXmlStreamWriter>
#include <map>

namespace QuestionExport {

namespace {

// The bank keeps names and categories of at most this many characters.
constexpr qsizetype longestName = 255;
// One UTF-16 unit, so shortened() gives up exactly one character of room for it.
const QString ellipsis = QStringLiteral("\u2026");

// Names stand on one line.
QString oneLine(QString text)
{
    // Control characters (tab and line feed among them) and the Unicode line and paragraph
    // separators each become one space, so the length never changes.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

// The first `room` characters of `text`, an ellipsis the last of them, never half a surrogate pair.
QString shortened(const QString &text, qsizetype room)
{
    // With room 10 and a 12-character text, keep is 9 and the result is 9 characters plus the
    // ellipsis, 10 in all; with room 0 or less only the ellipsis is left.
    if (text.size() <= room)
        return text;
    qsizetype keep = std::max<qsizetype>(0, room - ellipsis.size());
    // Dropping a high surrogate that would end the kept part keeps its pair whole, at the cost of
    // one character of room.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + ellipsis;
}

QString rightAnswerText(const QuizQuestion &question)
{
    // A multiple-choice question's right answer sits at index right; every other type uses the
    // first answer, and value() gives an empty string when there is none.
    return question.answers.value(question.type == QuizQuestion::Type::MultipleChoice ? question.right : 0);
}

// A short answer's text as the bank compares it: an asterisk there stands for any text, unless
// a backslash comes before it.
QString literalShortAnswer(const QString &text)
{
    // "2*x" becomes "2\*x", so the bank matches the asterisk itself.
    QString literal = text;
    return literal.replace(QLatin1Char('*'), QStringLiteral("\\*"));
}

// The questions to write, in order, each with its version and, for a bank of categories, the
// category it opens (empty when it stays in the one before).
struct Entry
{
    // Points into the bank's own questions, so a list of entries is only good while that bank is
    // alive and unchanged.
    const QuizQuestion *question;
    quint64 version;
    QString category;
};

QList<Entry> entries(const Bank &bank)
{
    QList<Entry> list;
    // Without categories, questions go version by version, each version's in order, and none opens
    // a category.
    if (!bank.categories) {
        for (const Version &version : bank.versions)
            for (const QuizQuestion &question : version.questions)
                list.append({&question, version.number, QString()});
        return list;
    }
    // Places in the order the first version has them; one that only a later version has (a
    // riddle of more letters cannot differ, but nothing promises it) comes after.
    QStringList places;
    for (const Version &version : bank.versions)
        for (const QuizQuestion &question : version.questions)
            if (!places.contains(question.place))
                places << question.place;
    // For each place, that place's questions from every version follow one another: a place in
    // versions 1 and 2 gives version 1's question, then version 2's.
    for (const QString &place : std::as_const(places)) {
        QString category = categoryPath(bank.heading, place);
        for (const Version &version : bank.versions) {
            for (const QuizQuestion &question : version.questions) {
                if (question.place == place) {
                    list.append({&question, version.number, category});
                    // Only the first question of a place carries the category; the ones after it
                    // stay in it.
                    category.clear();
                }
            }
        }
    }
    return list;
}

// GIFT: a backslash keeps the characters that shape a question from doing so; a line break
// would end the text, so it is written as "\n".
QString giftText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 16);
    QString plain = text;
    // Windows and old Mac line ends become one line feed first, so "a\r\nb" is written with a
    // single escaped break, not two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QChar c : std::as_const(plain)) {
        switch (c.unicode()) {
        // Each of these marks gets a backslash before it: "x=3" is written "x\=3".
        case '\\':
        case '~':
        case '=':
        case '#':
        case '{':
        case '}':
        case ':':
            escaped += QLatin1Char('\\');
            escaped += c;
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString giftNumber(double value)
{
    // Up to 15 significant digits in the shorter of fixed and exponent form: 0.5 gives "0.5",
    // 0.00000001 gives "1e-08".
    return QString::number(value, 'g', 15);
}

QString giftAnswers(const QuizQuestion &question)
{
    switch (question.type) {
    case QuizQuestion::Type::MultipleChoice: {
        QString answers;
        for (qsizetype k = 0; k < question.answers.size(); ++k) {
            // The right answer is marked = and each other ~; answers "3", "4" with right 1 give
            // "~3 =4". Feedback past the end of its list is empty and adds nothing.
            answers += (k == question.right ? QStringLiteral("=") : QStringLiteral("~")) +
                       giftText(question.answers.at(k));
            if (const QString feedback = question.feedback.value(k); !feedback.isEmpty())
                answers += QLatin1Char('#') + giftText(feedback);
            answers += QLatin1Char(' ');
        }
        // Drops the space left after the last answer.
        return answers.trimmed();
    }
    case QuizQuestion::Type::Matching: {
        QStringList pairs;
        for (const auto &[problem, answer] : question.pairs)
            pairs << QLatin1Char('=') + giftText(problem) + QStringLiteral(" -> ") + giftText(answer);
        return pairs.join(QLatin1Char(' '));
    }
    case QuizQuestion::Type::Numerical:
        // A right answer of 7 with tolerance 0.5 is written "#7:0.5".
        return QLatin1Char('#') + giftText(rightAnswerText(question)) + QLatin1Char(':') +
               giftNumber(question.tolerance);
    case QuizQuestion::Type::ShortAnswer: {
        // A "->" among the answers makes a reader take the question for a matching one, and GIFT
        // has no way to write it otherwise: such a spelling is left out here (the XML keeps it).
        // A punchline always keeps one, the one without its punctuation.
        QStringList answers;
        for (const QString &answer : question.answers)
            if (!answer.contains(QLatin1String("->")))
                answers << QLatin1Char('=') + giftText(literalShortAnswer(answer));
        return answers.join(QLatin1Char(' '));
    }
    }
    // Reached only by a type value none of the cases names.
    return {};
}

// XML 1.0 has no way to write most control characters, nor half a surrogate pair: they are left
// out (a worksheet never prints them).
QString xmlText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        // A high surrogate followed by a low one is a whole pair: both are kept and the index
        // steps past the low one.
        if (c.isHighSurrogate() && k + 1 < text.size() && text.at(k + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++k);
            continue;
        }
        // Lone surrogates and U+FFFE and U+FFFF, which XML 1.0 does not allow, are dropped.
        if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            continue;
        // Below 0x20 XML 1.0 allows only tab, line feed and carriage return.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        kept += c;
    }
    return kept;
}

void writeTextElement(QXmlStreamWriter &xml, const QString &element, const QString &text,
                      const QString &format = QString())
{
    // Writes element, with its format attribute when one is given, around a single text child.
    xml.writeStartElement(element);
    if (!format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), format);
    xml.writeTextElement(QStringLiteral("text"), xmlText(text));
    xml.writeEndElement();
}

const QString plainText = QStringLiteral("plain_text");

// Leaves the answer element open so the caller can add children (feedback, tolerance) inside it;
// every caller must close it with writeEndElement(). An empty format writes no format attribute.
void writeAnswer(QXmlStreamWriter &xml, const QString &text, bool right, const QString &format = plainText)
{
    xml.writeStartElement(QStringLiteral("answer"));
    xml.writeAttribute(QStringLiteral("fraction"), right ? QStringLiteral("100") : QStringLiteral("0"));
    if (!format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), format);
    xml.writeTextElement(QStringLiteral("text"), xmlText(text));
}

void writeXmlQuestion(QXmlStreamWriter &xml, const QuizQuestion &question, const QString &name)
{
    // at() throws std::out_of_range for a type missing from this map.
    static const std::map<QuizQuestion::Type, QString> types = {
        {QuizQuestion::Type::MultipleChoice, QStringLiteral("multichoice")},
        {QuizQuestion::Type::Matching, QStringLiteral("matching")},
        {QuizQuestion::Type::Numerical, QStringLiteral("numerical")},
        {QuizQuestion::Type::ShortAnswer, QStringLiteral("shortanswer")},
    };
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), types.at(question.type));
    writeTextElement(xml, QStringLiteral("name"), name);
    writeTextElement(xml, QStringLiteral("questiontext"), question.text, plainText);
    // Each question is worth one mark.
    xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
    switch (question.type) {
    case QuizQuestion::Type::MultipleChoice:
        // In the order and with the letters of the paper.
        xml.writeTextElement(QStringLiteral("single"), QStringLiteral("true"));
        xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("false"));
        xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("ABCD"));
        for (qsizetype k = 0; k < question.answers.size(); ++k) {
            // The feedback is written inside the answer writeAnswer left open, then the answer is
            // closed.
            writeAnswer(xml, question.answers.at(k), k == question.right);
            if (const QString feedback = question.feedback.value(k); !feedback.isEmpty())
                writeTextElement(xml, QStringLiteral("feedback"), feedback, plainText);
            xml.writeEndElement();
        }
        break;
    case QuizQuestion::Type::Matching:
        // Matching answers are shuffled, unlike multiple choice, which keeps the paper's order.
        xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        for (const auto &[problem, answer] : question.pairs) {
            xml.writeStartElement(QStringLiteral("subquestion"));
            xml.writeAttribute(QStringLiteral("format"), plainText);
            // The problem's text is written straight into the subquestion, the answer wrapped in
            // its own text element.
            xml.writeTextElement(QStringLiteral("text"), xmlText(problem));
            writeTextElement(xml, QStringLiteral("answer"), answer);
            xml.writeEndElement();
        }
        break;
    case QuizQuestion::Type::Numerical:
        // A numerical answer carries no format attribute, and its tolerance goes inside the answer
        // before it is closed.
        writeAnswer(xml, rightAnswerText(question), true, QString());
        xml.writeTextElement(QStringLiteral("tolerance"), giftNumber(question.tolerance));
        xml.writeEndElement();
        break;
    case QuizQuestion::Type::ShortAnswer:
        // usecase 0 lets the bank accept an answer whatever its letter case.
        xml.writeTextElement(QStringLiteral("usecase"), QStringLiteral("0"));
        for (const QString &answer : question.answers) {
            // Every spelling a short answer keeps is fully right.
            writeAnswer(xml, literalShortAnswer(answer), true);
            xml.writeEndElement();
        }
        break;
    }
    xml.writeEndElement();
}

} // namespace

// The extension decides, whatever its case: "bank.GIFT" is GIFT, and a name ending in neither
// extension gives None.
Format formatForPath(const QString &path)
{
    if (path.endsWith(QLatin1String(".gift"), Qt::CaseInsensitive))
        return Format::Gift;
    if (path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return Format::MoodleXml;
    return Format::None;
}

int questionCount(const Bank &bank)
{
    // Counts across all versions, not just the first.
    int count = 0;
    for (const Version &version : bank.versions)
        count += int(version.questions.size());
    return count;
}

QString heading(const ActivitySettings &settings)
{
    // A heading of only spaces counts as none, but a heading that has text is returned as typed,
    // not simplified.
    const QString own = settings.heading.simplified();
    if (!own.isEmpty())
        return settings.heading;
    // Falls back to the activity's default heading, and to its button caption when that is empty
    // too.
    const QString fallback = defaultHeading(settings.activityType);
    return fallback.isEmpty() ? QString::fromUtf8(activityInfo(settings.activityType).buttonCaption)
                              : fallback;
}

GenerationResult makeVersion(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper,
                             Prompts &prompts)
{
    // Each call builds one version in a fresh pair of documents, the quiz and its answer key.
    WorksheetDocument quiz(QStringLiteral("QuizBox"));
    WorksheetDocument answer(QStringLiteral("AnswerBox"));
    return Generation::runVersion(settings, version, paper, quiz, answer, prompts);
}

QString questionName(const QString &heading, quint64 version, const QString &place)
{
    // Only the heading is shortened: if rest is 20 characters, the heading gets 235, and a
    // 300-character heading keeps 234 plus the ellipsis.
    const QString rest =
        QStringLiteral(", ") + Versions::text(version) + QStringLiteral(", ") + oneLine(place);
    return shortened(oneLine(heading), longestName - rest.size()) + rest;
}

QString categoryPath(const QString &heading, const QString &place)
{
    // Each part is shortened to 255 characters, then a slash in it is doubled, so "A/B" stays one
    // name instead of opening a subcategory.
    const auto segment = [](const QString &name) {
        return shortened(oneLine(name), longestName).replace(QLatin1Char('/'), QStringLiteral("//"));
    };
    return segment(heading) + QLatin1Char('/') + segment(place);
}

QByteArray gift(const Bank &bank)
{
    QString text;
    for (const Entry &entry : entries(bank)) {
        // A category line is read to its end as it stands.
        if (!entry.category.isEmpty())
            text += QStringLiteral("$CATEGORY: ") + entry.category + QStringLiteral("\n\n");
        const QuizQuestion &question = *entry.question;
        // Each question is written as ::name::[plain]text{answers}, with a blank line after it.
        text += QStringLiteral("::") + giftText(questionName(bank.heading, entry.version, question.place)) +
                QStringLiteral("::[plain]") + giftText(question.text) + QLatin1Char('{') +
                giftAnswers(question) + QStringLiteral("}\n\n");
    }
    return text.toUtf8();
}

QByteArray moodleXml(const Bank &bank)
{
    QByteArray bytes;
    // Autoformatting indents each element on its own line.
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    for (const Entry &entry : entries(bank)) {
        if (!entry.category.isEmpty()) {
            // A category opens as a question of type category carrying its path, before the first
            // question in it.
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
            writeTextElement(xml, QStringLiteral("category"), entry.category);
            xml.writeEndElement();
        }
        writeXmlQuestion(xml, *entry.question,
                         questionName(bank.heading, entry.version, entry.question->place));
    }
    xml.writeEndElement();
    // Closes any element still open and ends the document, so the bytes are whole once this
    // returns.
    xml.writeEndDocument();
    return bytes;
}

QByteArray write(const Bank &bank, Format format)
{
    switch (format) {
    case Format::Gift:
        return gift(bank);
    case Format::MoodleXml:
        return moodleXml(bank);
    // None gives an empty byte array.
    case Format::None:
        break;
    }
    return {};
}

bool exportable(ActivityCode code)
{
    return activityInfo(code).exportsQuestions;
}

QList<ActivityCode> exportableActivities()
{
    QList<ActivityCode> codes;
    // In the catalogue's order.
    for (const ActivityInfo &info : activityCatalogue())
        if (info.exportsQuestions)
            codes << info.code;
    return codes;
}

QString cannotExport(ActivityCode code, QString (*name)(ActivityCode))
{
    QStringList names;
    for (const ActivityCode each : exportableActivities())
        names << name(each);
    // Joins the names as prose: A, B and C gives "A, B and C", a single name stands alone, and
    // none gives an empty list.
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    const QString list =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral(
               "The problems of %1 cannot be exported as questions: their answers are graphs, tables "
               "or equations, which a quiz cannot mark. Questions can be exported from %2.")
        .arg(name(code), list);
}

QString writtenMessage(const QString &path, int questions)
{
    // The first arg() fills %1 with the count, the second fills %2 and %3; one question gives
    // "question", any other count "questions", and the path is made absolute first.
    return QStringLiteral("Wrote %1 %2 to %3.")
        .arg(questions)
        .arg(questions == 1 ? QStringLiteral("question") : QStringLiteral("questions"),
             DocumentFiles::printablePath(QFileInfo(path).absoluteFilePath()));
}

} // namespace QuestionExport
