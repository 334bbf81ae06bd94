// The window program's command line, read before any window or display is needed:
// -h/--help and -v/--version print and end the program, anything unknown is a usage error.
// Qt's own options (-platform, -display, -style, ...) are let through to QApplication.
#pragma once

#include <cstdio>
#include <optional>

namespace dornvale {

// Exit status of a usage error.
inline constexpr int kExitUsage = 2;

// The exit status when the command line asks for no window (help or version printed on
// `out`, a usage error reported on `err`); nullopt when the window is to open.
std::optional<int> HandleCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace dornvale
