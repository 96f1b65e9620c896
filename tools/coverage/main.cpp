/*
 * Hands the arguments after the program name to runCoverage and returns its exit code.
 */
#include <iostream>

#include "CoverageCommand.h"

int main(int argc, char** argv) {
    return roomcoverage::runCoverage(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
