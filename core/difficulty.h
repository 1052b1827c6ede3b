#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the teacher asks of a sheet's problems beyond range and skills: how far negative numbers
// may go, whether a coefficient or slope may be 0, 1 or -1, how many digits a printed number may
// have, whether a problem may come twice, and how a multiple-choice quiz makes its wrong choices.
// The default asks nothing: the problems are drawn as they always were, so a seed makes the same
// sheet as before. Every promise made here is read back by the answer-key check.
struct Difficulty
{
    enum class Negatives
    {
        Anywhere,        // as drawn
        AnswersPositive, // every answer above 0
        None,            // no negative number anywhere on the sheet or in its key
    };
    enum class WrongChoices
    {
        AtRandom,       // whole numbers from 1 to the maximum
        CommonMistakes, // what a student who slips gets, in ascending order
    };
    // The named settings of the wizard's list and of --difficulty. A preset only fills in the
    // options; the teacher may change any of them afterwards.
    enum class Preset
    {
        AsDescribed,
        Easy,
        Medium,
        Hard,
    };

    Negatives negatives = Negatives::Anywhere;
    bool noUnitCoefficients = false;
    // Every number printed on the sheet and in its key has at most this many digits (0: any).
    int digits = 0;
    bool noRepeats = false;
    WrongChoices wrongChoices = WrongChoices::AtRandom;

    // Whether anything is asked of the problems: the sheet is then drawn under the promises.
    bool shapesProblems() const
    {
        return negatives != Negatives::Anywhere || noUnitCoefficients || digits > 0 || noRepeats;
    }
    bool any() const { return shapesProblems() || wrongChoices != WrongChoices::AtRandom; }
    // The largest magnitude a printed number may have; `otherwise` without a cap.
    qint64 largestNumber(qint64 otherwise) const;
    bool answersPositive() const { return negatives != Negatives::Anywhere; }

    bool operator==(const Difficulty &other) const
    {
        return negatives == other.negatives && noUnitCoefficients == other.noUnitCoefficients &&
               digits == other.digits && noRepeats == other.noRepeats && wrongChoices == other.wrongChoices;
    }
    bool operator!=(const Difficulty &other) const { return !(*this == other); }

    // Digits of a cap the wizard and --digits take.
    static constexpr int fewestDigits = 1;
    static constexpr int mostDigits = 6;

    // The options a preset sets, for an activity that offers all of them; the wizard and the
    // command line leave out what the activity's skills cannot keep (see Difficulties::fitted).
    static Difficulty preset(Preset preset);
    // "As described", "Easy", "Medium", "Hard".
    static QString presetCaption(Preset preset);
    // What the preset sets, in the words the wizard and the manual use.
    static QString presetSummary(Preset preset);
    // The options in those words: "No negative numbers anywhere, any coefficient, ...". The
    // wrong choices only where the sheet has them.
    QString describe(bool withChoices) const;
    // "easy", ... as typed after --difficulty; "as-described" for the default.
    static QString presetWord(Preset preset);

    static QString negativesWord(Negatives negatives); // "anywhere", "answers-positive", "none"
    static QString choicesWord(WrongChoices choices);  // "random", "mistakes"
    static QStringList negativesWords();
    static QStringList choicesWords();
    static QStringList presetWords();
};
