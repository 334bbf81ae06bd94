#include <unistd.h>

#include <ostream>

#include "cli/Cli.h"
#include "cli/FdOutput.h"

int main(int argc, char** argv) {
    dornvale::FdOutputBuffer outBuffer(STDOUT_FILENO), errBuffer(STDERR_FILENO);
    std::ostream out(&outBuffer), err(&errBuffer);
    err << std::unitbuf;  // a message goes out as soon as it is written
    return dornvale::RunCli(argc, argv, out, err);
}
