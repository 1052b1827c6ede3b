#pragma once

// What the graphing worksheets tell the teacher of their own limits.
namespace GraphingWords {
inline const char *const graphLimit = "There is a limit of 4 graphs per worksheet for this activity...";
} // namespace GraphingWords
