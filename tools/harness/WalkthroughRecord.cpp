/*
 * Reads a run's record line by line and gives up at the first line that does not fit. A file
 * without a "done" line still reads, with done left false.
 */
#include "WalkthroughRecord.h"

#include <fstream>
#include <sstream>

bool WalkthroughRecord::read(const std::string& path, WalkthroughRecord& record, std::string& problem) {
    record = WalkthroughRecord();
    std::ifstream in(path);
    if (!in) {
        problem = "no record " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "done") {
            words >> record.frames >> record.writeSteps;
            // True only if both totals parsed; a cut "done" line does not fail the read.
            record.done = static_cast<bool>(words);
            continue;
        }
        size_t index = 0;
        int scriptLine = 0;
        words >> index >> scriptLine;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        ProgressSnapshot snapshot;
        // Indexes must run from 0 without gaps or repeats: after entries 0 and 1, only 2 fits.
        if (kind != "action" || !words.eof() || index != record.progress.size() ||
            !ProgressSnapshot::fromLine(rest, snapshot)) {
            problem = path + ": unexpected line: " + line;
            return false;
        }
        record.progress.push_back(snapshot);
        record.lines.push_back(scriptLine);
    }
    if (record.progress.empty()) {
        problem = path + " records nothing";
        return false;
    }
    return true;
}
