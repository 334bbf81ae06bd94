// dornvale-cli: the text front end over the core, for scripts, export and checking.
#pragma once

#include <ostream>

namespace dornvale {

class ResourceSet;

// Runs the command line argv (argv[0] is the program name). Reads the embedded resources
// unless --resources names a folder. Returns the exit status.
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace dornvale
