#pragma once

// Shared by the RTF fuzz targets: a quiet offscreen application, the limits inputs are read
// with, and the check that turns a broken promise into a crash the fuzzer keeps.

#include "rtfreader.h"

#include <QGuiApplication>
#include <cstdlib>

namespace FuzzSupport {

// Smaller than the program's own limits, so that a single input cannot spend seconds decoding a
// legitimately huge picture, and so that inputs of a few kilobytes (-max_len=4096) reach every
// limit on text: the checks are the same code. Picture bytes keep the program's limit: what
// was accepted is written again as PNG, which may take more bytes than the picture read.
inline RtfReadLimits limits()
{
    RtfReadLimits limits;
    limits.maxParagraphs = 200;
    limits.maxRunsPerParagraph = 40;
    limits.maxRuns = 400;
    limits.maxCharacters = 2000;
    limits.maxPictureSide = 4000;
    limits.maxPicturePixels = 2 << 20;
    limits.maxTotalPicturePixels = 8 << 20;
    return limits;
}

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

// For LLVMFuzzerInitialize: the documents need a QGuiApplication; its messages are noise here.
inline void startApplication(char *programName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace FuzzSupport
