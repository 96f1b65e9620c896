/*
 * Hands the arguments after the program name to runSolve and returns its exit code.
 */
#include <iostream>

#include "SolveCommand.h"

int main(int argc, char** argv) {
    return roomsolve::runSolve(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
