#pragma once

// Shared by the answer-key checker tests: a worksheet made through the whole generation road
// with a seed, the texts a checker reads, and corruptions of those texts.

#include "activities.h"
#include "answerkeycheck.h"
#include "generatortestsupport.h"
#include "randomsource.h"

#include <QRegularExpression>
#include <QtTest>
#include <optional>

struct CheckedSheet
{
    ActivitySettings settings;
    GenerationResult result;
    QString worksheet;
    QString answerKey;
    DrawnPictures drawn;

    AnswerKeyReport checkAgain() const
    {
        return AnswerKeyCheck::check(AnswerKeyCheck::Input{settings, worksheet, answerKey, drawn});
    }
};

inline CheckedSheet generateChecked(const ActivitySettings &settings, quint64 seed)
{
    registerAllActivities();
    GeneratorFixture fixture;
    fixture.settings = settings;
    DefaultRandomSource random;
    random.setSeed(seed);
    GenerationContext context = fixture.context(random);
    CheckedSheet sheet;
    sheet.result = Generation::run(context);
    sheet.settings = fixture.settings;
    sheet.worksheet = fixture.quiz.readableText();
    sheet.answerKey = fixture.answer.readableText();
    sheet.drawn = context.drawn;
    return sheet;
}

// What a report says, for a failure message.
inline QString described(const AnswerKeyReport &report)
{
    return QStringLiteral("applies %1, %2 of %3; %4")
        .arg(report.applies)
        .arg(report.agreeing)
        .arg(report.problems)
        .arg(report.faults.join(QStringLiteral(" | ")));
}

// The text with the first match of `pattern` changed in what its first group captured:
// "+1" adds one to a number, "P|Q" turns P into Q and anything else into P, any other change
// replaces the capture. Nothing when the pattern does not match.
inline std::optional<QString> corrupted(const QString &text, const QString &pattern, const QString &change)
{
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString captured = match.captured(1);
    QString replacement = change;
    if (change == QLatin1String("+1")) {
        replacement = QString::number(captured.toLongLong() + 1);
    } else if (change.size() == 3 && change.at(1) == QLatin1Char('|')) {
        replacement = captured == change.left(1) ? change.right(1) : change.left(1);
    }
    QString result = text;
    result.replace(match.capturedStart(1), match.capturedLength(1), replacement);
    return result;
}

// Every fault names one of the problems `prefixes` gives ("Problem 3:", "Punchline:"), and the
// first of them is named.
inline void verifyFaultsName(const AnswerKeyReport &report, const QStringList &prefixes)
{
    QVERIFY2(report.applies && !report.ok(), qPrintable(described(report)));
    bool firstNamed = false;
    for (const QString &fault : report.faults) {
        const bool named = std::any_of(prefixes.cbegin(), prefixes.cend(),
                                       [&fault](const QString &prefix) { return fault.startsWith(prefix); });
        QVERIFY2(named, qPrintable(QStringLiteral("unexpected fault: ") + fault));
        firstNamed = firstNamed || fault.startsWith(prefixes.first());
    }
    QVERIFY2(firstNamed, qPrintable(described(report)));
    // Each named problem of the sheet is one that does not agree.
    static const QRegularExpression problem(QStringLiteral("^Problem (\\d+):$"));
    int disagreeing = 0;
    for (const QString &prefix : prefixes) {
        const QRegularExpressionMatch match = problem.match(prefix);
        if (match.hasMatch() && match.captured(1).toInt() <= report.problems)
            ++disagreeing;
    }
    QCOMPARE(report.agreeing, report.problems - disagreeing);
}
