/*
 * Turns one line of a batch jobs file into argument words, or marks it as a comment line, without
 * running a shell. splitBatchLine walks the line once as a small state machine whose only state is
 * the open quote kind, the word being built and whether a word has started. Finished words go to
 * the list at each unquoted blank and at the end. Any error returns nullopt and discards the words
 * already found.
 */
#include "batchwords.h"

#include <utility>

namespace Cli {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

bool isBatchComment(const QString &line)
{
    for (const QChar c : line) {
        if (!isBlank(c))
            return c == QLatin1Char('#');
    }
    return true;
}

std::optional<QStringList> splitBatchLine(const QString &line, QString *error)
{
    enum class Quote
    {
        None,
        Single,
        Double
    };
    QStringList words;
    QString word;
    bool inWord = false; // "" is a word, empty as it is
    Quote quote = Quote::None;
    const qsizetype size = line.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = line.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < size &&
                       QStringView(u"\"\\$`").contains(line.at(i + 1))) {
                // Only these four characters lose their backslash: "a\"b" gives a"b, but "a\nb"
                // keeps both the backslash and the n.
                word += line.at(++i);
            } else {
                word += c;
            }
            break;
        case Quote::None:
            if (isBlank(c)) {
                if (inWord)
                    words << std::exchange(word, QString());
                inWord = false;
            } else if (c == QLatin1Char('\'')) {
                quote = Quote::Single;
                // A quote starts a word even if nothing follows, so '' and "" each give one empty
                // word.
                inWord = true;
            } else if (c == QLatin1Char('"')) {
                quote = Quote::Double;
                inWord = true;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 >= size) {
                    if (error)
                        *error = QStringLiteral("the line ends in a backslash, which keeps nothing (one "
                                                "job is one line).");
                    return std::nullopt;
                }
                word += line.at(++i);
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        }
    }
    if (quote != Quote::None) {
        if (error)
            *error = quote == Quote::Single ? QStringLiteral("a single quote (') is not closed.")
                                            : QStringLiteral("a double quote (\") is not closed.");
        return std::nullopt;
    }
    // The last word has no blank after it to end it, so it is added here.
    if (inWord)
        words << word;
    return words;
}

} // namespace Cli
