/*
 * Maps difficulty presets to their options and names, and puts options into the words the wizard,
 * manual and command line use. A fixed table of four rows ties each preset to its command-line
 * word, caption and options. Every preset lookup goes through rowOf(), which falls back to the
 * first row, the default that asks nothing, for a value not in the table. describe() builds one
 * sentence from comma-joined parts, one part per option.
 */
#include "difficulty.h"

#include <array>

namespace {

using Negatives = Difficulty::Negatives;
using Choices = Difficulty::WrongChoices;
using Preset = Difficulty::Preset;

struct PresetRow
{
    Preset preset;
    const char *word;
    const char *caption;
    Difficulty options;
};

// clang-format off
const std::array<PresetRow, 4> presets = {{
    {Preset::AsDescribed, "as-described", "As described",
     Difficulty{}},
    {Preset::Easy, "easy", "Easy",
     Difficulty{Negatives::None, false, 2, true, Choices::CommonMistakes}},
    {Preset::Medium, "medium", "Medium",
     Difficulty{Negatives::AnswersPositive, true, 3, true, Choices::CommonMistakes}},
    {Preset::Hard, "hard", "Hard",
     Difficulty{Negatives::Anywhere, true, 4, true, Choices::CommonMistakes}},
}};
// clang-format on

const PresetRow &rowOf(Preset preset)
{
    for (const PresetRow &row : presets) {
        if (row.preset == preset)
            return row;
    }
    // Reached only for a Preset value outside the table; the default row then stands in.
    return presets.front();
}

} // namespace

qint64 Difficulty::largestNumber(qint64 otherwise) const
{
    // A digits value of 0 or below means no cap, so the caller's own limit is returned.
    if (digits <= 0)
        return otherwise;
    // Computes 10 to the power digits, minus 1: digits 3 gives 1000 - 1 = 999, the largest
    // three-digit number.
    qint64 largest = 1;
    for (int k = 0; k < digits; ++k)
        largest *= 10;
    return largest - 1;
}

Difficulty Difficulty::preset(Preset preset)
{
    return rowOf(preset).options;
}

QString Difficulty::presetCaption(Preset preset)
{
    return QString::fromUtf8(rowOf(preset).caption);
}

QString Difficulty::presetSummary(Preset preset)
{
    return rowOf(preset).options.describe(true);
}

QString Difficulty::describe(bool withChoices) const
{
    QStringList parts;
    switch (negatives) {
    case Negatives::Anywhere:
        parts << QStringLiteral("negative numbers anywhere");
        break;
    case Negatives::AnswersPositive:
        parts << QStringLiteral("answers positive");
        break;
    case Negatives::None:
        parts << QStringLiteral("no negative numbers anywhere");
        break;
    }
    parts << (noUnitCoefficients ? QStringLiteral("no coefficient or slope of 0, 1 or -1")
                                 : QStringLiteral("any coefficient"));
    parts << (digits > 0 ? QStringLiteral("numbers of at most %1 %2")
                               .arg(digits)
                               .arg(digits == 1 ? QStringLiteral("digit") : QStringLiteral("digits"))
                         : QStringLiteral("numbers as large as the maximum makes them"));
    parts << (noRepeats ? QStringLiteral("no problem twice") : QStringLiteral("problems may repeat"));
    if (withChoices)
        parts << (wrongChoices == WrongChoices::CommonMistakes
                      ? QStringLiteral("wrong choices from common mistakes")
                      : QStringLiteral("wrong choices at random"));
    QString text = parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    // Only the first letter is raised, so "no negative numbers anywhere, ..." becomes "No negative
    // numbers anywhere, ..."; parts always holds at least four entries, so text[0] exists.
    text[0] = text.at(0).toUpper();
    return text;
}

QString Difficulty::presetWord(Preset preset)
{
    return QString::fromUtf8(rowOf(preset).word);
}

QString Difficulty::negativesWord(Negatives negatives)
{
    switch (negatives) {
    case Negatives::AnswersPositive:
        return QStringLiteral("answers-positive");
    case Negatives::None:
        return QStringLiteral("none");
    case Negatives::Anywhere:
        // Anywhere falls through to the final return, which also catches a value outside the enum.
        break;
    }
    return QStringLiteral("anywhere");
}

QString Difficulty::choicesWord(WrongChoices choices)
{
    // Any value but CommonMistakes reads as "random".
    return choices == WrongChoices::CommonMistakes ? QStringLiteral("mistakes") : QStringLiteral("random");
}

QStringList Difficulty::negativesWords()
{
    // Listed in the enum's order.
    return {negativesWord(Negatives::Anywhere), negativesWord(Negatives::AnswersPositive),
            negativesWord(Negatives::None)};
}

QStringList Difficulty::choicesWords()
{
    return {choicesWord(WrongChoices::AtRandom), choicesWord(WrongChoices::CommonMistakes)};
}

QStringList Difficulty::presetWords()
{
    QStringList words;
    // In table order: as-described, easy, medium, hard.
    for (const PresetRow &row : presets)
        words << QString::fromUtf8(row.word);
    return words;
}
