// The questions `zephyra generate --out NAME.gift|NAME.xml` writes for a learning-management
// system, read back by readers that are not ours: the GIFT by gift-pegjs (tests/gift, run with
// Node.js), the XML by xmllint and QXmlStreamReader. Each question must be its problem as the
// plain-text worksheet of the same version prints it, with the answer that version's key gives;
// with --versions, problem k of every version stands in the category "HEADING/Problem k".

#include "activities.h"
#include "activitysettings.h"
#include "filetestsupport.h"
#include "generatetestsupport.h"
#include "programpaths.h"
#include "questionexport.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <numeric>

using FileTestSupport::readAll;
using GenerateTestSupport::generate;
using GenerateTestSupport::Outcome;

namespace {

const QString ellipsis = QStringLiteral("\u2026");
constexpr int versionCount = 5;
constexpr int seedsPerActivity = 10;

// A question as a reader of either file gives it back, in the words of the XML (`type` is the
// question's type attribute; a category's path is its `name`).
struct Question
{
    QString type;
    QString name;
    QString text;
    // The choices in the sheet's order, every accepted text, or the number.
    QStringList answers;
    // The answers with full marks.
    QList<int> right;
    double tolerance = 0;
    QList<std::pair<QString, QString>> pairs;
    // What the XML says of a multiple-choice or matching question's choices.
    QMap<QString, QString> choiceSettings;
    // Expected questions only: where the question stands on its sheet ("Problem 3"), and how two
    // spellings of a short answer are the same answer.
    QString place;
    bool (*sameAnswer)(const QString &, const QString &) = nullptr;
};

QString describe(const Question &question)
{
    QStringList pairs;
    for (const auto &[problem, answer] : question.pairs)
        pairs << problem + QStringLiteral(" -> ") + answer;
    QStringList settings;
    for (auto it = question.choiceSettings.cbegin(); it != question.choiceSettings.cend(); ++it)
        settings << it.key() + QLatin1Char('=') + it.value();
    QStringList right;
    for (const int index : question.right)
        right << QString::number(index);
    return QStringLiteral(
               "type: %1\nname: %2\ntext: %3\nanswers: [%4]\nright: %5\ntolerance: %6\npairs: [%7]\n"
               "settings: %8")
        .arg(question.type, question.name, question.text, question.answers.join(QStringLiteral("] [")),
             right.join(QLatin1Char(',')), QString::number(question.tolerance),
             pairs.join(QStringLiteral("] [")), settings.join(QLatin1Char(' ')));
}

// Numbers as one text, whichever way a file writes them ("-15", "-15.0", -15).
QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

// ---- Reading the files ---------------------------------------------------------------------

// gift-pegjs's reading of a GIFT file, through tests/gift/parse.js; a file it cannot read fails.
void readGift(const QByteArray &gift, QList<Question> *questions)
{
    QProcess node;
    node.start(QStringLiteral("node"), {QStringLiteral(ZEPHYRA_GIFT_PARSER)});
    QVERIFY2(node.waitForStarted(),
             "Node.js could not be started: tools/install-deps --tests installs it and gift-pegjs");
    node.write(gift);
    node.closeWriteChannel();
    QVERIFY(node.waitForFinished(120000));
    const QByteArray errors = node.readAllStandardError();
    QVERIFY2(node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0,
             qPrintable(QStringLiteral("gift-pegjs cannot read the file: ") + QString::fromUtf8(errors)));
    QJsonParseError jsonError;
    const QJsonDocument parsed = QJsonDocument::fromJson(node.readAllStandardOutput(), &jsonError);
    QVERIFY2(parsed.isArray(), qPrintable(jsonError.errorString()));

    static const QMap<QString, QString> types = {
        {QStringLiteral("Category"), QStringLiteral("category")},
        {QStringLiteral("MC"), QStringLiteral("multichoice")},
        {QStringLiteral("Matching"), QStringLiteral("matching")},
        {QStringLiteral("Numerical"), QStringLiteral("numerical")},
        {QStringLiteral("Short"), QStringLiteral("shortanswer")},
    };
    for (const QJsonValue &value : parsed.array()) {
        const QJsonObject object = value.toObject();
        Question question;
        question.type = types.value(object.value(QStringLiteral("type")).toString(),
                                    object.value(QStringLiteral("type")).toString());
        if (question.type == QLatin1String("category")) {
            question.name = object.value(QStringLiteral("title")).toString();
            questions->append(question);
            continue;
        }
        question.name = object.value(QStringLiteral("title")).toString();
        const QJsonObject stem = object.value(QStringLiteral("stem")).toObject();
        QCOMPARE(stem.value(QStringLiteral("format")).toString(), QStringLiteral("plain"));
        QCOMPARE(object.value(QStringLiteral("hasEmbeddedAnswers")).toBool(), false);
        question.text = stem.value(QStringLiteral("text")).toString();
        const QJsonValue choices = object.value(QStringLiteral("choices"));
        if (question.type == QLatin1String("numerical")) {
            // One answer with its tolerance: {#value:tolerance}.
            const QJsonObject number = choices.toObject();
            QCOMPARE(number.value(QStringLiteral("type")).toString(), QStringLiteral("range"));
            question.answers << numberText(number.value(QStringLiteral("number")).toDouble());
            question.right << 0;
            question.tolerance = number.value(QStringLiteral("range")).toDouble();
        } else if (question.type == QLatin1String("matching")) {
            for (const QJsonValue &pair : object.value(QStringLiteral("matchPairs")).toArray()) {
                const QJsonObject match = pair.toObject();
                question.pairs.append({match.value(QStringLiteral("subquestion"))
                                           .toObject()
                                           .value(QStringLiteral("text"))
                                           .toString(),
                                       match.value(QStringLiteral("subanswer")).toString()});
            }
        } else {
            const QJsonArray list = choices.toArray();
            for (qsizetype k = 0; k < list.size(); ++k) {
                const QJsonObject choice = list.at(k).toObject();
                question.answers << choice.value(QStringLiteral("text"))
                                        .toObject()
                                        .value(QStringLiteral("text"))
                                        .toString();
                if (choice.value(QStringLiteral("isCorrect")).toBool())
                    question.right << int(k);
            }
        }
        questions->append(question);
    }
}

// The text of the <text> element inside the element the reader stands on, the reader left at
// that element's end.
QString innerText(QXmlStreamReader &reader)
{
    QString text;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("text"))
            text = reader.readElementText();
        else
            reader.skipCurrentElement();
    }
    return text;
}

// The XML file's questions as QXmlStreamReader reads them, after xmllint has accepted the file.
void readXml(const QString &path, QList<Question> *questions)
{
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QVERIFY2(xmllint.waitForStarted(),
             "xmllint could not be started: tools/install-deps --tests installs it");
    QVERIFY(xmllint.waitForFinished(60000));
    QVERIFY2(xmllint.exitCode() == 0, qPrintable(QString::fromUtf8(xmllint.readAll())));

    QXmlStreamReader reader(readAll(path));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("quiz"));
    while (reader.readNextStartElement()) {
        QCOMPARE(reader.name(), QLatin1String("question"));
        Question question;
        question.type = reader.attributes().value(QLatin1String("type")).toString();
        while (reader.readNextStartElement()) {
            const QString element = reader.name().toString();
            if (element == QLatin1String("name") || element == QLatin1String("category")) {
                question.name = innerText(reader);
            } else if (element == QLatin1String("questiontext")) {
                QCOMPARE(reader.attributes().value(QLatin1String("format")), QLatin1String("plain_text"));
                question.text = innerText(reader);
            } else if (element == QLatin1String("answer")) {
                const QString fraction = reader.attributes().value(QLatin1String("fraction")).toString();
                QVERIFY2(fraction == QLatin1String("100") || fraction == QLatin1String("0"),
                         qPrintable(fraction));
                if (fraction == QLatin1String("100"))
                    question.right << int(question.answers.size());
                QString text;
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("text"))
                        text = reader.readElementText();
                    else if (reader.name() == QLatin1String("tolerance"))
                        question.tolerance = reader.readElementText().toDouble();
                    else
                        reader.skipCurrentElement();
                }
                question.answers << (question.type == QLatin1String("numerical") ? numberText(text.toDouble())
                                                                                 : text);
            } else if (element == QLatin1String("subquestion")) {
                QString problem;
                QString answer;
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("text"))
                        problem = reader.readElementText();
                    else if (reader.name() == QLatin1String("answer"))
                        answer = innerText(reader);
                    else
                        reader.skipCurrentElement();
                }
                question.pairs.append({problem, answer});
            } else if (element == QLatin1String("single") || element == QLatin1String("shuffleanswers") ||
                       element == QLatin1String("answernumbering")) {
                question.choiceSettings.insert(element, reader.readElementText());
            } else {
                reader.skipCurrentElement();
            }
        }
        questions->append(question);
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

// ---- What the questions should be ----------------------------------------------------------

// The answer key of one version as its .txt prints it.
struct Key
{
    QString heading;
    quint64 version = 0;
    // "3)   -22": the text after each problem's number, as printed.
    QMap<int, QString> answers;
    // The riddle's punchline, between the quotes under "Punchline:".
    QString punchline;
};

Key readKey(const QString &path)
{
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    Key key;
    key.heading = lines.value(0).trimmed();
    static const QRegularExpression answerLine(QStringLiteral("^\\s*(\\d+)\\)\\s+(.*?)\\s*$"));
    static const QRegularExpression versionLine(QStringLiteral("^Version (\\d+)$"));
    static const QRegularExpression quoted(QStringLiteral("^\"(.*)\"$"));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString &line = lines.at(k);
        if (const QRegularExpressionMatch answer = answerLine.match(line); answer.hasMatch())
            key.answers.insert(answer.captured(1).toInt(), answer.captured(2));
        else if (const QRegularExpressionMatch version = versionLine.match(line); version.hasMatch())
            key.version = version.captured(1).toULongLong();
        else if (line == QLatin1String("Punchline:"))
            key.punchline = quoted.match(lines.value(k + 1)).captured(1);
    }
    return key;
}

// A worksheet as its .txt prints it.
struct Sheet
{
    // "3) 5(27x + 4) = -1520 + 65x": the problem after its number, up to the next run of spaces
    // (a statistics group's numbers are parted by a comma and two spaces).
    QMap<int, QString> problems;
    // Multiple choice: "A) 4" ... under each problem.
    QMap<int, QStringList> choices;
    // Matching: the answer column, "A.    18".
    QMap<QString, QString> column;
    // The line under "The Riddle:".
    QString riddle;
};

Sheet readSheet(const QString &path)
{
    static const QRegularExpression problem(
        QStringLiteral("(?:^|(?<=\\s)|(?<=\\|))(\\d+)\\)\\s+(\\S+(?:(?: |(?<=,)  )\\S+)*)"));
    static const QRegularExpression choice(QStringLiteral("(?:^|(?<=\\s))([A-D])\\) (\\S+)"));
    static const QRegularExpression columnRow(QStringLiteral("(?:^|(?<=\\s))([A-Z])\\.\\s+(-?\\d+)"));
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    Sheet sheet;
    int last = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString &line = lines.at(k);
        if (line == QLatin1String("The Riddle:"))
            sheet.riddle = lines.value(k + 1);
        for (const QRegularExpressionMatch &match : problem.globalMatch(line)) {
            last = match.captured(1).toInt();
            sheet.problems.insert(last, match.captured(2));
        }
        for (const QRegularExpressionMatch &match : choice.globalMatch(line))
            sheet.choices[last] << match.captured(2);
        for (const QRegularExpressionMatch &match : columnRow.globalMatch(line))
            sheet.column.insert(match.captured(1), match.captured(2));
    }
    return sheet;
}

// The same numbers, in any order and parted any way ("22,  8", "8 22"), or both NONE.
bool sameNumbers(const QString &a, const QString &b)
{
    static const QRegularExpression word(QStringLiteral("-?\\d+|[A-Za-z]+"));
    const auto words = [](const QString &text) {
        QStringList list;
        for (const QRegularExpressionMatch &match : word.globalMatch(text))
            list << match.captured();
        list.sort();
        return list;
    };
    return words(a) == words(b);
}

// The same words in the same order, whatever their case and punctuation ("Why, it's a TIE!",
// "why its a tie").
bool sameWords(const QString &a, const QString &b)
{
    const auto words = [](const QString &text) {
        QString kept;
        for (const QChar c : text)
            if (c.isLetterOrNumber() || c.isSpace())
                kept += c;
        return kept.simplified().toLower();
    };
    return words(a) == words(b);
}

// A short answer as the bank reads it, where an asterisk alone stands for any text.
QString literalAnswer(QString text)
{
    return text.replace(QLatin1Char('*'), QStringLiteral("\\*"));
}

enum class Kind
{
    Numbers,    // a number for each problem: practice sheet, fill-in quiz
    Choices,    // multiple choice
    Matching,   // one matching question for the sheet
    Statistics, // a question for each statistic of each group
    Riddle,     // a number for each letter, and the punchline
};

Question numerical(const QString &place, const QString &text, const QString &value, double tolerance = 0)
{
    Question question;
    question.type = QStringLiteral("numerical");
    question.place = place;
    question.text = text;
    question.answers = {numberText(value.toDouble())};
    question.right = {0};
    question.tolerance = tolerance;
    return question;
}

Question shortAnswer(const QString &place, const QString &text, const QString &answer,
                     bool (*sameAnswer)(const QString &, const QString &))
{
    Question question;
    question.type = QStringLiteral("shortanswer");
    question.place = place;
    question.text = text;
    question.answers = {literalAnswer(answer)};
    question.right = {0};
    question.sameAnswer = sameAnswer;
    return question;
}

// The questions of one version, as its worksheet and key print them, in the sheet's order.
QList<Question> questionsOf(Kind kind, const Sheet &sheet, const Key &key)
{
    QList<Question> questions;
    const auto place = [](int problem) { return QStringLiteral("Problem %1").arg(problem); };
    switch (kind) {
    case Kind::Numbers:
        for (auto it = sheet.problems.cbegin(); it != sheet.problems.cend(); ++it)
            questions << numerical(place(it.key()), it.value(), key.answers.value(it.key()));
        break;
    case Kind::Choices:
        for (auto it = sheet.problems.cbegin(); it != sheet.problems.cend(); ++it) {
            Question question;
            question.type = QStringLiteral("multichoice");
            question.place = place(it.key());
            question.text = it.value();
            question.answers = sheet.choices.value(it.key());
            question.right = {int(key.answers.value(it.key()).at(0).unicode() - 'A')};
            question.choiceSettings = {{QStringLiteral("single"), QStringLiteral("true")},
                                       {QStringLiteral("shuffleanswers"), QStringLiteral("false")},
                                       {QStringLiteral("answernumbering"), QStringLiteral("ABCD")}};
            questions << question;
        }
        break;
    case Kind::Matching: {
        Question question;
        question.type = QStringLiteral("matching");
        question.place = QStringLiteral("Matching");
        question.text = QStringLiteral("Match each equation with its solution.");
        for (auto it = sheet.problems.cbegin(); it != sheet.problems.cend(); ++it)
            question.pairs.append({it.value(), sheet.column.value(key.answers.value(it.key()))});
        question.choiceSettings = {{QStringLiteral("shuffleanswers"), QStringLiteral("true")}};
        questions << question;
        break;
    }
    case Kind::Statistics: {
        // The key's "Mean: 13          Median: 10          Mode: 22,  8          Range: 17".
        static const QRegularExpression statistic(
            QStringLiteral("(Mean|Median|Mode|Range): (.*?)(?= {4,}|$)"));
        static const QMap<QString, QString> asked = {
            {QStringLiteral("Mean"), QStringLiteral("Find the mean, to the nearest whole number: ")},
            {QStringLiteral("Median"), QStringLiteral("Find the median, to the nearest whole number: ")},
            {QStringLiteral("Mode"),
             QStringLiteral("Find the mode (every number that occurs most often, or NONE "
                            "if no number repeats): ")},
            {QStringLiteral("Range"), QStringLiteral("Find the range: ")},
        };
        for (auto it = sheet.problems.cbegin(); it != sheet.problems.cend(); ++it) {
            for (const QRegularExpressionMatch &match : statistic.globalMatch(key.answers.value(it.key()))) {
                const QString name = match.captured(1);
                const QString value = match.captured(2);
                const QString where = QStringLiteral("Problem %1 (%2)").arg(it.key()).arg(name);
                const QString text = asked.value(name) + it.value();
                bool number = false;
                value.toInt(&number);
                if (number) {
                    const bool rounded = name == QLatin1String("Mean") || name == QLatin1String("Median");
                    questions << numerical(where, text, value, rounded ? 0.5 : 0);
                } else {
                    questions << shortAnswer(where, text, value, sameNumbers);
                }
            }
        }
        break;
    }
    case Kind::Riddle: {
        // The key's " 1)  E=  -25".
        static const QRegularExpression solution(QStringLiteral("^[A-Z]=\\s+(-?\\d+)$"));
        for (auto it = sheet.problems.cbegin(); it != sheet.problems.cend(); ++it) {
            questions << numerical(place(it.key()), it.value(),
                                   solution.match(key.answers.value(it.key())).captured(1));
        }
        questions << shortAnswer(QStringLiteral("Punchline"), sheet.riddle, key.punchline, sameWords);
        break;
    }
    }
    return questions;
}

// The whole file: the questions of every version, each place of the sheet its own category
// holding that place of every version, the categories in the order of the first version's sheet.
QList<Question> bankOf(const QList<QList<Question>> &versions, const QList<Key> &keys)
{
    const QString heading = keys.first().heading;
    QList<Question> bank;
    for (const Question &first : versions.first()) {
        Question category;
        category.type = QStringLiteral("category");
        category.name =
            QString(heading).replace(QLatin1Char('/'), QStringLiteral("//")) + QLatin1Char('/') + first.place;
        bank << category;
        for (qsizetype v = 0; v < versions.size(); ++v) {
            for (Question question : versions.at(v)) {
                if (question.place != first.place)
                    continue;
                question.name = QStringLiteral("%1, Version %2, %3")
                                    .arg(heading)
                                    .arg(keys.at(v).version)
                                    .arg(first.place);
                bank << question;
            }
        }
    }
    return bank;
}

// ---- Comparing ----------------------------------------------------------------------------

enum class Reader
{
    GiftPegjs,
    Xml,
};

// gift-pegjs reads a text (not a name) with every run of white space as one space, and without
// the spaces at its ends: "22,  8" comes back as "22, 8". A line break written as "\n" stays one.
QString asGiftPegjsReads(const QString &text)
{
    static const QRegularExpression run(QStringLiteral("[ \\t]{2,}"));
    QString read = text;
    read.replace(run, QStringLiteral(" "));
    while (read.startsWith(QLatin1Char(' ')))
        read.remove(0, 1);
    while (read.endsWith(QLatin1Char(' ')))
        read.chop(1);
    return read;
}

QString asShownAtLineEnd(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// What `reader` should give back for the question we meant.
Question asRead(Question question, Reader reader)
{
    if (reader == Reader::GiftPegjs) {
        question.text = asGiftPegjsReads(question.text);
        for (QString &answer : question.answers)
            answer = asGiftPegjsReads(answer);
        for (auto &[problem, answer] : question.pairs) {
            problem = asGiftPegjsReads(problem);
            answer = asGiftPegjsReads(answer);
        }
        question.choiceSettings.clear(); // GIFT says nothing of them
    }
    return question;
}

// Every question read back, in order, against what they should be. A short answer's first
// spelling is the key's; every other must be right and mean the same.
void compareBank(QList<Question> read, const QList<Question> &meant, Reader reader)
{
    QCOMPARE(read.size(), meant.size());
    for (qsizetype k = 0; k < read.size(); ++k) {
        Question &got = read[k];
        const Question expected = asRead(meant.at(k), reader);
        if (reader == Reader::Xml) {
            // An equation's text can end in the space its sheet pads columns after, which the .txt
            // cannot show; the XML keeps it.
            got.text = asShownAtLineEnd(got.text);
            for (auto &[problem, answer] : got.pairs)
                problem = asShownAtLineEnd(problem);
        }
        if (expected.sameAnswer && got.type == expected.type && !got.answers.isEmpty()) {
            QList<int> all(got.answers.size());
            std::iota(all.begin(), all.end(), 0);
            QCOMPARE(got.right, all);
            for (const QString &answer : std::as_const(got.answers))
                QVERIFY2(expected.sameAnswer(answer, expected.answers.first()),
                         qPrintable(got.name + QStringLiteral(": ") + answer));
            got.answers = got.answers.mid(0, 1);
            got.right = {0};
        }
        QCOMPARE(describe(got), describe(expected));
    }
}

// ---- The runs ------------------------------------------------------------------------------

QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct ActivityRuns
{
    const char *activity;
    Kind kind;
    // The settings of the runs; the seeds take them in turn, each on Letter and on A4.
    QList<QStringList> settings;
};

const QList<ActivityRuns> &activityRuns()
{
    static const QList<ActivityRuns> list = {
        {"practice-sheet",
         Kind::Numbers,
         {words("--skills add-subtract --count 1"), words("--skills multiply-divide --count 7"),
          words("--skills distributive --both-sides --count 20 --max 100"),
          words("--skills add-subtract,multiply-divide,distributive --count 12"),
          words("--skills add-subtract,distributive --both-sides --count 9 --large-print 2")}},
        {"multiple-choice-quiz",
         Kind::Choices,
         {words("--skills add-subtract --count 3"), words("--skills multiply-divide --both-sides --count 10"),
          words("--skills distributive --count 15 --max 10"),
          words("--skills add-subtract,multiply-divide,distributive --both-sides --count 8"),
          words("--skills add-subtract,multiply-divide --count 5 --large-print 1.5")}},
        {"matching-quiz",
         Kind::Matching,
         {words("--skills add-subtract --count 2"), words("--skills multiply-divide --both-sides --count 10"),
          words("--skills distributive --count 26 --max 25"),
          words("--skills add-subtract,multiply-divide,distributive --both-sides --count 14"),
          words("--skills add-subtract,distributive --count 6 --large-print 2")}},
        {"fill-in-quiz",
         Kind::Numbers,
         {words("--skills add-subtract --count 1"), words("--skills multiply-divide --both-sides --count 6"),
          words("--skills distributive --count 10 --max 60"),
          words("--skills add-subtract,multiply-divide,distributive --both-sides --count 11"),
          words("--skills multiply-divide,distributive --count 4 --large-print 1.5")}},
        {"statistics",
         Kind::Statistics,
         {words("--stats mean --count 1 --values 3"), words("--stats mean,median,mode,range --count 6"),
          words("--stats mode --count 12 --values 5 --min 2 --max 10"),
          words("--stats median,range --count 4 --values 12 --min 10 --max 99"),
          words("--stats mean,mode --count 8 --values 9 --min 2 --max 15")}},
        {"riddle-worksheet",
         Kind::Riddle,
         {words("--skills add-subtract"),
          words("--skills multiply-divide --both-sides --max 20"),
          {QStringLiteral("--skills"), QStringLiteral("distributive"), QStringLiteral("--riddle"),
           QStringLiteral("What do you call a tied game of tug-of-war?"), QStringLiteral("--punchline"),
           QStringLiteral("Why, it's a TIE!")},
          {QStringLiteral("--skills"), QStringLiteral("add-subtract,multiply-divide,distributive"),
           QStringLiteral("--both-sides"), QStringLiteral("--riddle"),
           QStringLiteral("Why was 6 afraid of 7?"), QStringLiteral("--punchline"),
           QStringLiteral("Because 7 8 9.")},
          words("--skills add-subtract,distributive --large-print 2")}},
    };
    return list;
}

// The worksheet files of a version, "NAME B.txt" and "NAME B(Answer Key).txt".
QString versionFile(const QString &stem, int version, bool key)
{
    return stem + QLatin1Char(' ') + QChar(u'A' + version) +
           (key ? QStringLiteral("(Answer Key).txt") : QStringLiteral(".txt"));
}

// A question's name under `heading`, which an ellipsis shortens to keep the name within 255
// characters, never cutting a character of two UTF-16 units in half.
QString expectedName(const QString &heading, quint64 version, const QString &place)
{
    const QString rest = QStringLiteral(", Version %1, %2").arg(version).arg(place);
    QString oneLine = heading;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (oneLine.size() + rest.size() <= 255)
        return oneLine + rest;
    qsizetype keep = 255 - rest.size() - ellipsis.size();
    if (oneLine.at(keep - 1).isHighSurrogate())
        --keep;
    return oneLine.left(keep) + ellipsis + rest;
}

} // namespace

class QuestionExportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void questionsAreTheWorksheetsProblems_data();
    void questionsAreTheWorksheetsProblems();
    void hostileTextsComeBackAsTyped_data();
    void hostileTextsComeBackAsTyped();
    void lineBreaksComeBackAsTyped();
    void graphsAndTablesAreRefused_data();
    void graphsAndTablesAreRefused();
    void folderInTheWayWritesNothing_data();
    void folderInTheWayWritesNothing();

private:
    QTemporaryDir m_dir;
};

void QuestionExportTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    registerAllActivities();
    ProgramPaths::setDataDir(QStringLiteral(ZEPHYRA_SOURCE_DATA_DIR));
}

void QuestionExportTest::questionsAreTheWorksheetsProblems_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("arguments");
    for (const ActivityRuns &runs : activityRuns()) {
        for (int k = 0; k < seedsPerActivity; ++k) {
            const QStringList &settings = runs.settings.at(k % runs.settings.size());
            const QString paper = k < seedsPerActivity / 2 ? QStringLiteral("letter") : QStringLiteral("a4");
            const QString seed = QString::number(1000 * k + 17);
            // Half the runs under the activity's own heading, half under one with GIFT's signs.
            QStringList heading;
            if (k % 2 == 1)
                heading = {QStringLiteral("--heading"), QStringLiteral("Unit 7: Review #2 {x = 5}")};
            QTest::addRow("%s seed %s %s", runs.activity, qPrintable(seed), qPrintable(paper))
                << int(runs.kind)
                << QStringList{QString::fromLatin1(runs.activity)} + settings + heading +
                       QStringList{QStringLiteral("--paper"),    paper,
                                   QStringLiteral("--seed"),     seed,
                                   QStringLiteral("--versions"), QString::number(versionCount)};
        }
    }
}

void QuestionExportTest::questionsAreTheWorksheetsProblems()
{
    QFETCH(int, kind);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("run-XXXXXX")));
    const QString stem = dir.filePath(QStringLiteral("Unit"));
    for (const char *extension : {".gift", ".xml", ".txt"}) {
        const Outcome outcome =
            generate(arguments + QStringList{QStringLiteral("--out"), stem + QLatin1String(extension)});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    }

    QList<Key> keys;
    QList<QList<Question>> versions;
    for (int v = 0; v < versionCount; ++v) {
        const Key key = readKey(versionFile(stem, v, true));
        const Sheet sheet = readSheet(versionFile(stem, v, false));
        QVERIFY(key.version > 0);
        QVERIFY(!sheet.problems.isEmpty());
        QCOMPARE(sheet.problems.keys(), key.answers.keys());
        keys << key;
        versions << questionsOf(Kind(kind), sheet, key);
    }
    const QList<Question> bank = bankOf(versions, keys);

    QList<Question> gift;
    readGift(readAll(stem + QStringLiteral(".gift")), &gift);
    if (QTest::currentTestFailed())
        return;
    compareBank(gift, bank, Reader::GiftPegjs);
    if (QTest::currentTestFailed())
        return;

    QList<Question> xml;
    readXml(stem + QStringLiteral(".xml"), &xml);
    if (QTest::currentTestFailed())
        return;
    compareBank(xml, bank, Reader::Xml);
}

void QuestionExportTest::hostileTextsComeBackAsTyped_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("riddle");
    QTest::addColumn<QString>("punchline");
    const QString plainRiddle = QStringLiteral("Why did the number line never get lost?");
    const QString plainPunchline = QStringLiteral("It always knew its place.");
    QTest::newRow("GIFT's signs") << QStringLiteral("Unit ~3 = #1 {a} b: c\\d :: e")
                                  << QStringLiteral("Is {x} = ~y # z: \\n or \\? :: 2 -> 3")
                                  << QStringLiteral("Yes: = ~ # {} \\ always");
    QTest::newRow("arrow in the punchline")
        << QStringLiteral("Matching -> unit") << QStringLiteral("What does 2 -> 3 say?")
        << QStringLiteral("Go -> there");
    QTest::newRow("XML's signs") << QStringLiteral("A ]]> B < C & D \"q\" 'a' &amp;")
                                 << QStringLiteral("Is 1 < 2 && 3 > 2 ]]> \"true\" 'yes'?")
                                 << QStringLiteral("Yes, 1 < 2 & \"so\" ]]> 'it' is");
    QTest::newRow("asterisks") << QStringLiteral("Stars * here") << QStringLiteral("What is 2 * 3?")
                               << QStringLiteral("Six *always* six");
    QTest::newRow("slashes") << QStringLiteral("Grade 7/8 Math // Unit 3/") << plainRiddle
                             << QStringLiteral("Left/right and up//down");
    QTest::newRow("10 KB heading") << QStringLiteral("Long heading. ").repeated(730) << plainRiddle
                                   << plainPunchline;
    // Cut inside a character of two UTF-16 units, the name keeps the whole one or none of it.
    QTest::newRow("10 KB heading of emoji")
        << QStringLiteral("\U0001F600").repeated(5000) << plainRiddle << plainPunchline;
    QTest::newRow("non-ASCII") << QStringLiteral("Übung – Gleichungen (Größe)")
                               << QStringLiteral("¿Qué dijo el cero al ocho? ✓")
                               << QStringLiteral("¡Bonito cinturón!");
}

// Headings, riddles and punchlines with the signs of either format come back from both readers
// exactly as typed: the punchline question's text is the riddle and its first accepted answer the
// punchline; every name is "HEADING, Version N, PLACE" within 255 characters and every category
// "HEADING/PLACE", a slash of the heading doubled.
void QuestionExportTest::hostileTextsComeBackAsTyped()
{
    QFETCH(QString, heading);
    QFETCH(QString, riddle);
    QFETCH(QString, punchline);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("hostile-XXXXXX")));
    const QString stem = dir.filePath(QStringLiteral("Riddle"));
    const QStringList arguments = {QStringLiteral("riddle-worksheet"),
                                   QStringLiteral("--skills"),
                                   QStringLiteral("add-subtract"),
                                   QStringLiteral("--max"),
                                   QStringLiteral("25"),
                                   QStringLiteral("--heading"),
                                   heading,
                                   QStringLiteral("--riddle"),
                                   riddle,
                                   QStringLiteral("--punchline"),
                                   punchline,
                                   QStringLiteral("--seed"),
                                   QStringLiteral("40"),
                                   QStringLiteral("--versions"),
                                   QStringLiteral("2")};
    for (const char *extension : {".gift", ".xml"}) {
        const Outcome outcome =
            generate(arguments + QStringList{QStringLiteral("--out"), stem + QLatin1String(extension)});
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    }
    QList<Question> gift;
    readGift(readAll(stem + QStringLiteral(".gift")), &gift);
    if (QTest::currentTestFailed())
        return;
    QList<Question> xml;
    readXml(stem + QStringLiteral(".xml"), &xml);
    if (QTest::currentTestFailed())
        return;

    for (const auto &[read, reader] : {std::pair{gift, Reader::GiftPegjs}, std::pair{xml, Reader::Xml}}) {
        QString category;
        int versionIndex = 0;
        int punchlines = 0;
        for (const Question &question : read) {
            if (question.type == QLatin1String("category")) {
                category = question.name;
                versionIndex = 0;
                continue;
            }
            const QString place = category.mid(category.lastIndexOf(QLatin1Char('/')) + 1);
            QVERIFY2(!place.isEmpty(), "every question stands in a category");
            QCOMPARE(category, QString(heading.size() > 255 ? heading.left(254) + ellipsis : heading)
                                       .replace(QLatin1Char('/'), QStringLiteral("//")) +
                                   QLatin1Char('/') + place);
            const QString name = expectedName(heading, 40 + versionIndex++, place);
            QCOMPARE(question.name, name);
            if (heading.size() > 255) {
                QVERIFY2(question.name.size() == 255 || question.name.size() == 254,
                         qPrintable(question.name));
                QVERIFY(question.name.endsWith(
                    ellipsis + QStringLiteral(", Version %1, ").arg(40 + versionIndex - 1) + place));
            }
            if (place != QLatin1String("Punchline"))
                continue;
            ++punchlines;
            QCOMPARE(question.type, QStringLiteral("shortanswer"));
            QCOMPARE(question.text, riddle);
            if (reader == Reader::GiftPegjs && punchline.contains(QLatin1String("->"))) {
                // GIFT cannot write the arrow in an answer without making the question a matching
                // one: only the spellings without it are there.
                QVERIFY(!question.answers.isEmpty());
                for (const QString &answer : question.answers) {
                    QVERIFY2(!answer.contains(QLatin1String("->")) && sameWords(answer, punchline),
                             qPrintable(answer));
                }
            } else {
                QCOMPARE(question.answers.value(0), literalAnswer(punchline));
            }
        }
        QCOMPARE(punchlines, 2);
    }
}

// The command line takes no line break, but the wizard's riddle and heading boxes do: the riddle
// keeps its line breaks as the question's text; a name and a category stand on one line.
void QuestionExportTest::lineBreaksComeBackAsTyped()
{
    ActivitySettings settings;
    settings.activityType = ActivityType::RiddleWorksheet;
    settings.maxValue = 25;
    settings.skills.addSubtract = true;
    settings.heading = QStringLiteral("Unit 3\nEquations");
    settings.riddleText = QStringLiteral("Why did the number line\nnever get lost?");
    settings.punchlineText = QStringLiteral("It always knew\nits place.");
    ScriptedPrompts prompts;
    const GenerationResult result =
        QuestionExport::makeVersion(settings, 7, PrintedPage::Paper::Letter, prompts);
    QVERIFY2(result.ok, qPrintable(result.message));
    const QuestionExport::Bank bank{QuestionExport::heading(settings), {{7, result.questions}}, true};

    QTemporaryDir dir(m_dir.filePath(QStringLiteral("lines-XXXXXX")));
    QList<Question> gift;
    readGift(QuestionExport::gift(bank), &gift);
    if (QTest::currentTestFailed())
        return;
    QFile file(dir.filePath(QStringLiteral("Unit.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QuestionExport::moodleXml(bank));
    file.close();
    QList<Question> xml;
    readXml(file.fileName(), &xml);
    if (QTest::currentTestFailed())
        return;

    for (const QList<Question> &read : {gift, xml}) {
        QCOMPARE(read.size(), 2 * result.questions.size());
        const Question &category = read.at(read.size() - 2);
        const Question &punchline = read.last();
        QCOMPARE(category.name, QStringLiteral("Unit 3 Equations/Punchline"));
        QCOMPARE(punchline.name, QStringLiteral("Unit 3 Equations, Version 7, Punchline"));
        QCOMPARE(punchline.text, settings.riddleText);
        QCOMPARE(punchline.answers.value(0), QStringLiteral("It always knew its place."));
    }
}

void QuestionExportTest::graphsAndTablesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("function tables") << words("function-tables --skills add-subtract --count 3 --seed 2") +
                                            QStringList{QStringLiteral("--out")};
    QTest::newRow("linear graphs")
        << words("graphing-linear-functions --skills add-subtract --count 2 --seed 2") +
               QStringList{QStringLiteral("--out")};
    QTest::newRow("graphed points") << words("graphing-points --count 2 --seed 2") +
                                           QStringList{QStringLiteral("--out")};
}

// An activity whose answers are graphs or tables writes no questions, and the message names
// every activity that can.
void QuestionExportTest::graphsAndTablesAreRefused()
{
    QFETCH(QStringList, arguments);
    for (const char *name : {"Unit.gift", "Unit.xml"}) {
        QTemporaryDir dir(m_dir.filePath(QStringLiteral("refused-XXXXXX")));
        const Outcome outcome = generate(arguments + QStringList{dir.filePath(QLatin1String(name))});
        QCOMPARE(outcome.status, 2);
        for (const ActivityRuns &runs : activityRuns())
            QVERIFY2(outcome.err.contains(QLatin1String(runs.activity)), qPrintable(outcome.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
}

void QuestionExportTest::folderInTheWayWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("GIFT") << QStringLiteral("Unit.gift");
    QTest::newRow("XML") << QStringLiteral("Unit.xml");
}

// A folder where the file should go: status 1, and the folder is left as it was, with nothing
// written beside it.
void QuestionExportTest::folderInTheWayWritesNothing()
{
    QFETCH(QString, name);
    QTemporaryDir dir(m_dir.filePath(QStringLiteral("blocked-XXXXXX")));
    QVERIFY(QDir(dir.path()).mkdir(name));
    const Outcome outcome =
        generate(words("practice-sheet --skills add-subtract --count 4 --seed 9 --versions 3") +
                 QStringList{QStringLiteral("--out"), dir.filePath(name)});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.out.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name});
    QVERIFY(QDir(dir.filePath(name)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

QTEST_MAIN(QuestionExportTest)
#include "tst_questionexport.moc"
