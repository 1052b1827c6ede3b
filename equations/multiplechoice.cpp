#include "multiplechoice.h"

#include "activitysettings.h"
#include "makeequation.h"
#include "randomsource.h"
#include "wizardchecks.h"
#include "worksheetdocument.h"

#include <algorithm>
#include <array>
#include <cmath>

GenerationResult generateMultipleChoiceQuiz(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    RandomSource &random = context.random;

    const int problems = settings.problemCount;
    const double maximum = settings.maxValue;
    // Wrong choices come from 1 … M-1 without the solution: four of them must exist or the
    // drawing below would never end. The wizard keeps M at 10 or more.
    if (problems > 0 && !(std::ceil(maximum) - 1 >= 5))
        return GenerationResult::failure(QString::fromUtf8(WizardChecks::Text::equationMax));

    const QString letters = QStringLiteral("ABCD");
    const QString fifteenSpaces(15, QLatin1Char(' '));
    const QString tenSpaces(10, QLatin1Char(' '));

    random.reseed();
    for (int i = 1; i <= problems; ++i) {
        std::array<qint64, 4> slots{0, 0, 0, 0};
        quiz.setFontSize(10);
        quiz.setBold(false);
        const GeneratedEquation equation = MakeEquation(random, settings);

        quiz.setFontName(QStringLiteral("times new roman"));
        quiz.appendText(QStringLiteral("_____     ") + QString::number(i) + QStringLiteral(")           "));
        quiz.setBold(true);
        quiz.appendText(equation.problemText + QLatin1Char('\n'));
        quiz.setFontSize(10);
        quiz.setFontName(QStringLiteral("courier new"));
        quiz.setBold(false);

        const int correct = random.drawInt(4, 1);
        quiz.appendText(fifteenSpaces);
        for (int j = 1; j <= 4; ++j) {
            // Unfilled slots hold 0, so 0 is never drawn; filled ones keep the choices apart.
            qint64 value = 0;
            do {
                value = random.drawInt(maximum);
            } while (value == equation.solution ||
                     std::find(slots.begin(), slots.end(), value) != slots.end());
            slots[j - 1] = value;

            quiz.appendText(letters.at(j - 1) + QStringLiteral(") "));
            quiz.appendText((j == correct ? equation.answerText : QString::number(value)) + tenSpaces);
        }
        quiz.appendText(QStringLiteral("\n\n"));

        answer.setBold(true);
        answer.setFontName(QStringLiteral("Times New Roman"));
        answer.setFontSize(12);
        answer.appendText(QString::number(i) + QStringLiteral(")   ") + letters.at(correct - 1) +
                          QLatin1Char('\n'));
    }
    return GenerationResult::success();
}
