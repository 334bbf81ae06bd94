#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    return dornvale::runCli(argc, argv, std::cout, std::cerr);
}
