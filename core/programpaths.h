#pragma once

#include <QString>

// Where the program's data lives and where exported worksheets go.
namespace ProgramPaths {

// The folder with images/, graphs/ and Riddles.dat: data/ beside the executable (as the build
// tree lays it out), else the installed data folder. setDataDir() overrides both.
QString dataDir();
void setDataDir(const QString &path);

QString imagesDir();
QString graphsDir();
QString riddleFile();

// A file in images/, matched without regard to case ("zpyBacky.jpg" finds "zpybacky.jpg").
// Empty when there is no such file.
QString imageFile(const QString &name);

// The "worksheets" folder: beside the executable when the program runs from its build tree
// (data/ beside it) and that folder is writable, otherwise in the user's documents folder. Created when missing; failure to create it is not an error.
QString worksheetsDir();
void setWorksheetsDir(const QString &path);
// The folder worksheetsDir() chooses for a program in `programFolder` (nothing is created).
QString worksheetsDirFor(const QString &programFolder);

} // namespace ProgramPaths
