#include "platform/AtomicFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/AtomicFileWriter.h"

namespace tk {

namespace {

constexpr const char* kJournalHeader = "commit-journal 1";

struct JournalEntry {
    std::string target;
    std::string temporary;  // empty for a removal
};

// A name the journal can hold on one line and that stays inside the folder.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        if (c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kJournalHeader) + "\n";
    for (const JournalEntry& entry : entries) {
        text += entry.temporary.empty() ? "remove " + entry.target + "\n"
                                        : "write " + entry.temporary + " " + entry.target + "\n";
    }
    return text + "end\n";
}

bool parseJournal(const std::string& text, std::vector<JournalEntry>& entries) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return false;
    while (std::getline(lines, line)) {
        if (line == "end") return lines.peek() == std::char_traits<char>::eof();
        std::istringstream words(line);
        std::string verb;
        JournalEntry entry;
        words >> verb;
        if (verb == "write") {
            words >> entry.temporary >> entry.target;
            if (!isPlainName(entry.temporary)) return false;
        } else if (verb == "remove") {
            words >> entry.target;
        } else {
            return false;
        }
        std::string extra;
        if (!isPlainName(entry.target) || (words >> extra)) return false;
        entries.push_back(std::move(entry));
    }
    return false;  // no "end": not a journal this class wrote
}

// Carries out the journal's renames and removals, then makes them durable.
bool apply(const std::string& folder, const std::vector<JournalEntry>& entries, std::string& reason) {
    bool ok = true;
    for (const JournalEntry& entry : entries) {
        const std::string target = folder + "/" + entry.target;
        std::string failure;
        if (entry.temporary.empty()) {
            if (!AtomicFileWriter::remove(target, failure)) ok = false;
        } else {
            // A temporary file that is gone was renamed before the interruption.
            const std::string temporary = folder + "/" + entry.temporary;
            if (exists(temporary) && !AtomicFileWriter::replace(temporary, target, failure)) ok = false;
        }
        if (!failure.empty() && reason.empty()) reason = failure;
    }
    return ok && AtomicFileWriter::syncFolder(folder, reason);
}

bool removeJournal(const std::string& folder, std::string& reason, bool sync) {
    return AtomicFileWriter::remove(folder + "/" + AtomicFileSet::kJournalName, reason) &&
           (!sync || AtomicFileWriter::syncFolder(folder, reason));
}

}  // namespace

AtomicFileSet::AtomicFileSet(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

void AtomicFileSet::write(const std::string& name, std::string bytes) {
    changes_[name] = std::move(bytes);
}

void AtomicFileSet::remove(const std::string& name) {
    changes_[name] = std::nullopt;
}

bool AtomicFileSet::staged(const std::string& name, std::optional<std::string>& bytes) const {
    auto it = changes_.find(name);
    if (it == changes_.end()) return false;
    bytes = it->second;
    return true;
}

bool AtomicFileSet::commit(std::string& reason) {
    std::string report;
    if (!recover(folder_, report)) {
        reason = "an earlier commit could not be finished: " + report;
        return false;
    }
    for (const auto& [name, bytes] : changes_) {
        if (!isPlainName(name) || name == kJournalName) {
            reason = "\"" + name + "\" is no plain file name of the folder";
            return false;
        }
    }
    if (changes_.empty()) return true;
    if (changes_.size() == 1) {
        const auto& [name, bytes] = *changes_.begin();
        const std::string path = folder_ + "/" + name;
        if (bytes) return AtomicFileWriter::write(path, *bytes, reason);
        return AtomicFileWriter::remove(path, reason) && AtomicFileWriter::syncFolder(folder_, reason);
    }

    // Every new content and the journal go to temporary files, which are synced together; the
    // journal's rename is the moment the set counts as made.
    std::vector<JournalEntry> entries;
    std::vector<std::string> temporaries;  // full paths
    auto dropTemporaries = [&temporaries]() {
        for (const std::string& temporary : temporaries) ::unlink(temporary.c_str());
    };
    for (const auto& [name, bytes] : changes_) {
        JournalEntry entry{name, ""};
        if (bytes) {
            std::string temporary;
            if (!AtomicFileWriter::writeTemporary(folder_ + "/" + name, *bytes, temporary, reason, false)) {
                dropTemporaries();
                return false;
            }
            temporaries.push_back(temporary);
            entry.temporary = temporary.substr(folder_.size() + 1);
        }
        entries.push_back(std::move(entry));
    }
    const std::string journal = folder_ + "/" + kJournalName;
    std::string journalTemporary;
    if (!AtomicFileWriter::writeTemporary(journal, journalText(entries), journalTemporary, reason, false)) {
        dropTemporaries();
        return false;
    }
    temporaries.push_back(journalTemporary);
    if (!AtomicFileWriter::syncFiles(temporaries, reason) ||
        !AtomicFileWriter::replace(journalTemporary, journal, reason)) {
        dropTemporaries();
        return false;
    }
    // A journal in place but not yet durable is still whole: from here on the set is carried out.
    std::string unsynced;
    (void)AtomicFileWriter::syncFolder(folder_, unsynced);
    if (!apply(folder_, entries, reason)) return false;
    // Its removal becomes durable with the next sync of the folder; a journal that comes back after a
    // power cut finds its changes in place and changes nothing.
    return removeJournal(folder_, reason, false);
}

bool AtomicFileSet::recover(const std::string& folder, std::string& report) {
    report.clear();
    const std::string journal = folder + "/" + kJournalName;
    if (!exists(journal)) return true;

    std::ifstream in(journal, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<JournalEntry> entries;
    if (!in || !parseJournal(text.str(), entries)) {
        const std::string aside = journal + ".corrupt";
        if (::rename(journal.c_str(), aside.c_str()) != 0) {
            report = "the journal " + journal + " cannot be read nor moved aside: " + std::strerror(errno);
            return false;
        }
        report =
            "the journal " + journal + " cannot be read; kept as " + aside + ", none of its changes made";
        return true;
    }
    std::string reason;
    if (!apply(folder, entries, reason) || !removeJournal(folder, reason, true)) {
        report = "the interrupted commit in " + folder + " cannot be finished: " + reason;
        return false;
    }
    report = "finished the interrupted commit of " + std::to_string(entries.size()) + " files in " + folder;
    return true;
}

}  // namespace tk
