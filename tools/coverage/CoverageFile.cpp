/*
 * Reads a coverage file into a set, checking the header first so that a refused file adds nothing.
 * The file is opened as binary, so Windows line ends are stripped by hand.
 */
#include "CoverageFile.h"

#include <fstream>

namespace roomcoverage {

namespace {

void dropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

bool CoverageFile::read(const std::string& path, std::set<std::string>& reached, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be read";
        return false;
    }
    std::string line;
    std::getline(in, line);
    dropCarriageReturn(line);
    if (line != kHeader) {
        why = std::string("it is no coverage file: its first line is not \"") + kHeader + "\"";
        return false;
    }
    while (std::getline(in, line)) {
        dropCarriageReturn(line);
        // Blank lines and lines beginning with "#" are skipped; repeated entries merge in the set.
        if (!line.empty() && line.front() != '#') reached.insert(line);
    }
    return true;
}

}  // namespace roomcoverage
