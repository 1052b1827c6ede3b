#pragma once

// What the parts of `zephyra generate` share: its exit statuses, the refusal that ends it, the
// prompts that stand in for the wizard's message boxes, and the options as typed.

#include "activitysettings.h"
#include "prompts.h"
#include "wizardchecks.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Cli {

constexpr int statusDone = 0;
constexpr int statusFileError = 1;
constexpr int statusRefused = 2;
// The files are written, but the answer key does not agree with its worksheet.
constexpr int statusKeyFault = 3;

// --versions names each version by a letter.
constexpr int mostVersions = 26;

inline const char *const commandName = "zephyra generate";

// Printed graph paper goes to a PDF at this resolution unless --dpi says otherwise.
constexpr int pdfDotsPerInch = 600;
constexpr int smallestDpi = 72;
constexpr int largestDpi = 2400;

// Exit codes are part of the contract, so refusals all go through one place.
class Refusal
{
public:
    explicit Refusal(QString text) : m_text(std::move(text)) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The command line's answers to the pages' messages and questions. Nothing waits for a person:
// a message that stops a page is the refusal, every other message and every question (answered
// Yes) is passed on as a warning. The both-sides question is answered by --both-sides.
class CommandPrompts : public Prompts
{
public:
    CommandPrompts(bool bothSides, bool labels) : m_bothSides(bothSides), m_labels(labels) {}

    void message(const QString &text, const QString & = QString()) override { m_messages << text; }

    bool askYesNo(const QString &text, const QString & = QString()) override
    {
        if (text == QString::fromUtf8(WizardChecks::Text::bothSidesQuestion))
            return m_bothSides;
        if (text == QString::fromUtf8(WizardChecks::Text::labelsQuestion))
            return m_labels;
        m_messages << text + QStringLiteral(" (answered Yes)");
        return true;
    }

    std::optional<QString> getText(const QString &, const QString &, const QString &initial) override
    {
        return initial;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &, const QString &) override { return QString(); }

    // Hands over what was said since the last call.
    QStringList take() { return std::exchange(m_messages, QStringList()); }

private:
    bool m_bothSides;
    bool m_labels;
    QStringList m_messages;
};

// What the command line said, by option name (without "--"). A switch holds an empty value.
using OptionValues = QHash<QString, QString>;

struct PageRun
{
    ActivitySettings &settings;
    CommandPrompts &prompts;
    const OptionValues &values;

    bool has(const char *name) const { return values.contains(QLatin1String(name)); }
    QString value(const char *name, const QString &fallback) const
    {
        return values.value(QLatin1String(name), fallback);
    }
};

} // namespace Cli
