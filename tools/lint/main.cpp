/*
 * Hands the arguments after the program name to runLint and returns its result as the exit status.
 */
#include <iostream>

#include "LintCommand.h"

int main(int argc, char** argv) {
    return roomlint::runLint(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
