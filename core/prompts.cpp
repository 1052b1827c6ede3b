/*
 * Supplies the default getWholeNumber, which asks through getText until the teacher cancels,
 * leaves the answer empty or types a number Versions::read accepts.
 */
#include "prompts.h"

#include "versions.h"

std::optional<quint64> Prompts::getWholeNumber(const QString &prompt, const QString &title, quint64 proposal)
{
    for (;;) {
        const std::optional<QString> typed = getText(prompt, title, QString::number(proposal));
        if (!typed)
            return std::nullopt;
        if (typed->trimmed().isEmpty())
            return proposal;
        if (const std::optional<quint64> number = Versions::read(*typed))
            return number;
        // Any other text shows the range hint, then asks again.
        message(Versions::rangeHint(), title);
    }
}
