#pragma once

// How `zephyra batch` reads its lines: which are jobs, and the words of each.

#include <QString>
#include <QStringList>
#include <optional>

namespace Cli {

// A blank line, or one whose first character after any spaces and tabs is '#', is no job.
bool isBatchComment(const QString &line);

// The words of one line, split as a POSIX shell splits them, but without a shell: spaces and
// tabs part words; 'single quotes' keep everything up to the next single quote; "double
// quotes" keep everything up to the next double quote but a backslash before ", \, $ or `;
// outside quotes a backslash keeps the next character as it is. Nothing else is special (no
// variables, ~, wildcards, ;, |, or comments after a word), and quotes next to other
// characters join them into one word ("Unit 3"/quiz.rtf is one word). "" is an empty word.
// On a quote left open or a backslash that ends the line, nullopt with `error` saying which.
std::optional<QStringList> splitBatchLine(const QString &line, QString *error = nullptr);

} // namespace Cli
