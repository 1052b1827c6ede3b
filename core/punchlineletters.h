#pragma once

#include <QChar>

namespace PunchlineLetters {

// The letter a … z that a punchline character stands for, or a null QChar for anything that
// gets no blank. Case does not matter, and an accented letter counts as its plain letter (é
// shares e's blank), so a typed "café" never gives away its last letter. The riddle sheet codes
// its punchline by this rule and the answer-key check decodes it by the same one.
QChar codedLetter(QChar c);

} // namespace PunchlineLetters
