#pragma once

#include <QString>

// The export ("QuickWord") writes the worksheet into the worksheets folder under a name made
// from the heading. The heading is the teacher's free text, so it is turned into one plain
// file name that can never point outside that folder.
namespace ExportName {

// "Unit 3: Equations" -> "Unit 3_ Equations.rtf". See exportname.cpp for the mapping.
QString fileNameFor(const QString &heading);

// folder + "/" + fileNameFor(heading).
QString pathFor(const QString &heading, const QString &folder);

// pathFor(), or when that file exists (an earlier export, perhaps edited since in the word
// processor) the first free "Unit 3 (2).rtf", "Unit 3 (3).rtf", ... beside it.
QString freePathFor(const QString &heading, const QString &folder);

} // namespace ExportName
