#include "platform/AtomicFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/RegularFile.h"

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
    return ok && (isSyncSkipped(SyncSite::FolderAfterSetChanges) || AtomicFileWriter::syncFolder(folder, reason));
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
    const RecordedCommit recorded;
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
        return AtomicFileWriter::remove(path, reason) &&
               (isSyncSkipped(SyncSite::FolderAfterRemove) || AtomicFileWriter::syncFolder(folder_, reason));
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
    std::vector<std::string> toSync;
    for (const std::string& temporary : temporaries) {
        const SyncSite site = temporary == journalTemporary ? SyncSite::SetJournal : SyncSite::SetContents;
        if (!isSyncSkipped(site)) toSync.push_back(temporary);
    }
    // The names of the new files must be durable before the journal that names them: a power cut
    // may otherwise keep the journal's rename and lose a file it needs.
    if (!AtomicFileWriter::syncFiles(toSync, reason) ||
        (!isSyncSkipped(SyncSite::FolderBeforeJournal) && !AtomicFileWriter::syncFolder(folder_, reason)) ||
        !AtomicFileWriter::replace(journalTemporary, journal, reason)) {
        dropTemporaries();
        return false;
    }
    // A journal in place but not yet durable is still whole: from here on the set is carried out.
    std::string unsynced;
    if (!isSyncSkipped(SyncSite::FolderAfterJournal)) (void)AtomicFileWriter::syncFolder(folder_, unsynced);
    if (!apply(folder_, entries, reason)) return false;
    // Its removal becomes durable with the next sync of the folder; a journal that comes back after a
    // power cut finds its changes in place and changes nothing.
    return removeJournal(folder_, reason, false);
}

bool AtomicFileSet::recover(const std::string& given, std::string& report) {
    report.clear();
    std::string folder = given;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string journal = folder + "/" + kJournalName;
    if (!exists(journal)) return true;

    const std::string aside = journal + ".corrupt";
    auto setAside = [&journal, &aside, &report](const std::string& why) {
        if (::rename(journal.c_str(), aside.c_str()) != 0) {
            report = "the journal " + journal + " " + why + " and cannot be moved aside: " + std::strerror(errno);
            return false;
        }
        recordFileCall(FileCall::Kind::Rename, journal, aside);
        report = "the journal " + journal + " " + why + "; kept as " + aside + ", none of its changes made";
        return true;
    };
    std::string text;
    std::string why;
    const RegularFile::Status read = RegularFile::read(journal, kMaxJournalBytes, true, text, why);
    std::vector<JournalEntry> entries;
    if (read == RegularFile::Status::NotFound) return true;
    if (read != RegularFile::Status::Ok) return setAside("cannot be read (" + why + ")");
    if (!parseJournal(text, entries)) return setAside("cannot be read");

    std::string reason;
    if (!apply(folder, entries, reason)) {
        // A journal that cannot be carried out now never will be (a name that became a folder, say):
        // kept, it would block every later commit. The next commit writes whole files.
        if (!setAside("cannot be carried out (" + reason + ")")) return false;
        std::string unsynced;
        (void)AtomicFileWriter::syncFolder(folder, unsynced);
        return true;
    }
    if (!removeJournal(folder, reason, true)) {
        report = "the interrupted commit in " + folder + " cannot be finished: " + reason;
        return false;
    }
    report = "finished the interrupted commit of " + std::to_string(entries.size()) + " files in " + folder;
    return true;
}

}  // namespace tk
