/*
 * Runs one soak from the command line; the exit code is 0 for a pass, 1 for a failed run and 2 for
 * bad arguments.
 */
#include <iostream>
#include <string>
#include <vector>

#include "soak/options.hpp"
#include "soak/soak_run.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = soak::parseOptions(args, error);
    if (!options) {
        std::cerr << "vantry-soak: " << error << '\n' << soak::usage() << '\n';
        return 2;
    }
    return soak::runSoak(*options, std::cout) ? 0 : 1;
}
