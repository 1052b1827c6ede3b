#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class WorksheetDocument;

// A worksheet's version number is the seed its generation ran on: the same number and the same
// settings make the same worksheet and answer key, byte for byte.
namespace Versions {

// New numbers are short enough to read out to a class and to type again next year.
constexpr quint64 smallestNew = 10000;
constexpr quint64 largestNew = 99999;

// A number the teacher has not seen yet, from a clock-seeded source of its own: drawing it
// never takes a value from the worksheets' random source. Never equal to `unlike`.
quint64 newNumber(std::optional<quint64> unlike = std::nullopt);

// "Version 48213"
QString text(quint64 version);

// A typed version: digits only, surrounding spaces allowed, 0 to 18446744073709551615.
std::optional<quint64> read(const QString &typed);
// What to say about typed text that read() refuses.
QString rangeHint();

// Writes the answer key's last line, "Version 48213" in small italic type, so that a printed
// key can be matched to its sheet.
void writeKeyLine(WorksheetDocument &answerKey, quint64 version);

} // namespace Versions
