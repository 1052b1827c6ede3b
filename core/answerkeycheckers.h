#pragma once

// The checkers of the activities, one function each, listed in answerkeycheck.cpp's table.
// Each reads the problems from the worksheet text and the answers from the key text with its
// own reading and exact arithmetic; none of them calls a generator's code.

#include "answerkeycheck.h"

namespace AnswerKeyCheck {

} // namespace AnswerKeyCheck
