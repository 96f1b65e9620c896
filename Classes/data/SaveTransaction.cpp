/*
 * Holds the staged changes in one static state shared by all nested transactions. Each constructor
 * raises the depth and each destructor lowers it; the one that brings it to zero commits. Changes
 * are kept by file name and the last one wins, so a file saved three times during one action is
 * written once.
 */
#include "data/SaveTransaction.h"

#include <map>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

struct Staged {
    int depth = 0;
    std::map<std::string, std::optional<std::string>> changes;  // file name -> bytes, or removal
    std::map<std::string, std::string> doneLines;
};

Staged& staged() {
    static Staged state;
    return state;
}

}  // namespace

SaveTransaction::SaveTransaction() {
    ++staged().depth;
}

SaveTransaction::~SaveTransaction() {
    if (--staged().depth == 0) commit();
}

bool SaveTransaction::isOpen() {
    return staged().depth > 0;
}

void SaveTransaction::stageWrite(const std::string& fileName, std::string bytes, std::string doneLine) {
    staged().changes[fileName] = std::move(bytes);
    staged().doneLines[fileName] = std::move(doneLine);
}

// A write staged earlier for this file will not happen, so its done line must go too.
void SaveTransaction::stageRemoval(const std::string& fileName) {
    staged().changes[fileName] = std::nullopt;
    staged().doneLines.erase(fileName);
}

std::optional<bool> SaveTransaction::stagedExistence(const std::string& fileName) {
    auto it = staged().changes.find(fileName);
    if (it == staged().changes.end()) return std::nullopt;
    return it->second.has_value();
}

void SaveTransaction::commit() {
    // The shared state is emptied before the submit, so a transaction opened from here on starts
    // with nothing staged.
    Staged done = std::exchange(staged(), Staged{});
    if (done.changes.empty()) return;
    // Counted before the changes are moved away. Removals count here but have no done line: one
    // write and one removal that fail log "2 files" and a single "Ops!".
    const size_t count = done.changes.size();
    submit(std::move(done.changes), [count, lines = std::move(done.doneLines)](bool ok, const std::string& reason) {
        if (!ok) {
            // Memory keeps the new progress; the next save of each file catches up.
            tk::log("saving %zu files together failed: %s", count, reason.c_str());
            for (size_t i = 0; i < lines.size(); ++i) tk::log("Ops!");
            return;
        }
        for (const auto& [name, line] : lines) tk::log("%s", line.c_str());
    });
}

void SaveTransaction::submit(tk::CommitQueue::Changes changes, tk::CommitQueue::Done done) {
    tk::CommitQueue::getInstance().submit(tk::FileUtils::getInstance()->getWritablePath(), std::move(changes),
                                          std::move(done));
}

void SaveTransaction::waitUntilWritten() {
    tk::CommitQueue::getInstance().flush();
}
