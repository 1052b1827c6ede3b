#pragma once

// A worksheet's problems as questions for a learning-management system's quiz: what the
// generators that can say so record beside the two documents, and what the question export
// writes. Texts are as the worksheet prints them.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct QuizQuestion
{
    enum class Type
    {
        // The choices in the order the sheet letters them; `right` is the index of the one
        // that is right.
        MultipleChoice,
        // Each of `pairs` is a problem and its answer.
        Matching,
        // `answers` holds the one value, as the key writes it; `tolerance` is how far from it an
        // answer may be and still be right.
        Numerical,
        // `answers` holds every text accepted as right, the one the key prints first.
        ShortAnswer,
    };

    Type type = Type::Numerical;
    // Where the question stands on its sheet: "Problem 3", "Problem 2 (Mean)", "Punchline".
    // The same place on every version of a worksheet has the same words, which is what lets a
    // quiz draw one of each place from many versions.
    QString place;
    QString text;
    QStringList answers;
    int right = 0;
    // For multiple choice: what the quiz tells a student who picks each choice (the mistake a
    // wrong one comes from); empty where there is nothing to say.
    QStringList feedback;
    double tolerance = 0;
    QList<std::pair<QString, QString>> pairs;

    static QuizQuestion numerical(const QString &place, const QString &text, const QString &value,
                                  double tolerance = 0)
    {
        QuizQuestion question;
        question.place = place;
        question.text = text;
        question.answers = {value};
        question.tolerance = tolerance;
        return question;
    }
};

using QuizQuestions = QList<QuizQuestion>;
