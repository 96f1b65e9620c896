#include "platform/AtomicFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/RegularFile.h"

namespace tk {

namespace {

constexpr std::string_view kJournalHeader = "commit-journal 2";
// Written by earlier builds, which made the new files' names durable before the journal's rename:
// its lines carry no size and checksum, and a temporary file that is gone was renamed.
constexpr std::string_view kEarlierJournalHeader = "commit-journal 1";

struct JournalEntry {
    std::string target;
    std::string temporary;  // empty for a removal
    bool checked = false;   // the new bytes' size and checksum are known
    uint64_t size = 0;
    uint64_t checksum = 0;
    bool inPlace = false;   // renamed before an interruption
};

// FNV-1a, 64 bits: tells bytes that a power cut cut short or zeroed from the ones written.
uint64_t checksumOf(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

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
                                        : "write " + entry.temporary + " " + entry.target + " " +
                                              std::to_string(entry.size) + " " + hex(entry.checksum) + "\n";
    }
    return text + "end " + hex(checksumOf(text)) + "\n";
}

enum class JournalKind {
    Whole,
    Cut,      // what a power cut can leave of a journal being written: its commit was never made
    Foreign,  // no journal this class wrote
};

bool parseLines(std::istringstream& lines, bool checked, std::vector<JournalEntry>& entries, std::string& end) {
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("end", 0) == 0) {
            end = line;
            return lines.peek() == std::char_traits<char>::eof();
        }
        std::istringstream words(line);
        std::string verb;
        JournalEntry entry;
        words >> verb;
        if (verb == "write") {
            words >> entry.temporary >> entry.target;
            if (checked) {
                std::string checksum;
                if (!(words >> entry.size >> checksum) || checksum.size() != 16 ||
                    checksum.find_first_not_of("0123456789abcdef") != std::string::npos) {
                    return false;
                }
                entry.checksum = std::stoull(checksum, nullptr, 16);
                entry.checked = true;
            }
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
    return false;  // no end line
}

JournalKind parseJournal(const std::string& text, std::vector<JournalEntry>& entries) {
    const size_t headerEnd = text.find('\n');
    const std::string_view header = std::string_view(text).substr(0, headerEnd);
    std::istringstream lines(headerEnd == std::string::npos ? std::string() : text.substr(headerEnd + 1));
    std::string end;
    if (header == kEarlierJournalHeader) {
        return parseLines(lines, false, entries, end) && end == "end" ? JournalKind::Whole : JournalKind::Foreign;
    }
    if (header == kJournalHeader) {
        const size_t endAt = text.rfind("\nend ");
        const bool sealed = endAt != std::string::npos &&
                            text.compare(endAt + 1, std::string::npos,
                                         "end " + hex(checksumOf(std::string_view(text).substr(0, endAt + 1))) +
                                             "\n") == 0;
        if (!sealed) return JournalKind::Cut;
        return parseLines(lines, true, entries, end) ? JournalKind::Whole : JournalKind::Foreign;
    }
    // Empty, zeros, or the first bytes of the header: the rest of a journal was never written out.
    const bool zeros = std::all_of(text.begin(), text.end(), [](char c) { return c == '\0'; });
    const bool headerCut = headerEnd == std::string::npos && kJournalHeader.substr(0, text.size()) == text;
    return zeros || headerCut ? JournalKind::Cut : JournalKind::Foreign;
}

// Whether the file holds exactly the bytes the entry names.
bool holdsNewBytes(const std::string& path, const JournalEntry& entry) {
    if (entry.size > AtomicFileSet::kMaxFileBytes) return false;
    std::string bytes;
    std::string why;
    return RegularFile::read(path, static_cast<size_t>(entry.size), true, bytes, why) == RegularFile::Status::Ok &&
           bytes.size() == entry.size && checksumOf(bytes) == entry.checksum;
}

// Which writes were renamed before the interruption. False when a write's new bytes are neither in
// its temporary file nor in its target: the journal reached the disk and not all of its files did,
// so the commit was never made and none of its renames can have been.
bool findWritesInPlace(const std::string& folder, std::vector<JournalEntry>& entries) {
    for (JournalEntry& entry : entries) {
        if (entry.temporary.empty()) continue;
        const std::string temporary = folder + "/" + entry.temporary;
        if (!entry.checked) {
            entry.inPlace = !exists(temporary);
        } else if (!exists(temporary) || !holdsNewBytes(temporary, entry)) {
            // A leftover temporary file goes with the others at the start.
            if (!holdsNewBytes(folder + "/" + entry.target, entry)) return false;
            entry.inPlace = true;
        }
    }
    return true;
}

// Carries out the journal's renames and removals, then makes them durable.
bool apply(const std::string& folder, const std::vector<JournalEntry>& entries, std::string& reason) {
    bool ok = true;
    for (const JournalEntry& entry : entries) {
        if (entry.inPlace) continue;
        const std::string target = folder + "/" + entry.target;
        std::string failure;
        if (entry.temporary.empty()) {
            if (!AtomicFileWriter::remove(target, failure)) ok = false;
        } else if (!AtomicFileWriter::replace(folder + "/" + entry.temporary, target, failure)) {
            ok = false;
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

std::string AtomicFileSet::journalFor(const std::vector<JournalLine>& lines) {
    std::vector<JournalEntry> entries;
    for (const JournalLine& line : lines) {
        JournalEntry entry{line.target, line.temporary};
        if (!line.temporary.empty()) {
            entry.size = line.bytes.size();
            entry.checksum = checksumOf(line.bytes);
        }
        entries.push_back(std::move(entry));
    }
    return journalText(entries);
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

    // Every new content goes to a temporary file and the journal into place, none of them synced
    // yet; then all of them and the folder are synced at once. The journal names each new content
    // with its size and checksum, so that a start after a power cut tells a journal whose files did
    // not all reach the disk (nothing of the set was made) from one to finish.
    std::vector<JournalEntry> entries;
    std::vector<std::string> temporaries;  // full paths
    auto dropTemporaries = [&temporaries]() {
        for (const std::string& temporary : temporaries) ::unlink(temporary.c_str());
    };
    for (const auto& [name, bytes] : changes_) {
        if (bytes && bytes->size() > kMaxFileBytes) {
            reason = "\"" + name + "\" would be over " + std::to_string(kMaxFileBytes) + " bytes";
            dropTemporaries();
            return false;
        }
        JournalEntry entry{name, ""};
        if (bytes) {
            std::string temporary;
            if (!AtomicFileWriter::writeTemporary(folder_ + "/" + name, *bytes, temporary, reason, false)) {
                dropTemporaries();
                return false;
            }
            temporaries.push_back(temporary);
            entry.temporary = temporary.substr(folder_.size() + 1);
            entry.size = bytes->size();
            entry.checksum = checksumOf(*bytes);
            entry.checked = true;
        }
        entries.push_back(std::move(entry));
    }
    const std::string journal = folder_ + "/" + kJournalName;
    std::string journalTemporary;
    if (!AtomicFileWriter::writeTemporary(journal, journalText(entries), journalTemporary, reason, false)) {
        dropTemporaries();
        return false;
    }
    if (!AtomicFileWriter::replace(journalTemporary, journal, reason)) {
        ::unlink(journalTemporary.c_str());
        dropTemporaries();
        return false;
    }
    std::vector<std::string> toSync;
    if (!isSyncSkipped(SyncSite::SetContents)) toSync = temporaries;
    if (!isSyncSkipped(SyncSite::SetJournal)) toSync.push_back(journal);
    const std::string folderToSync = isSyncSkipped(SyncSite::FolderWithSet) ? std::string() : folder_;
    if (!AtomicFileWriter::syncFiles(toSync, reason, folderToSync)) {
        std::string ignored;
        (void)removeJournal(folder_, ignored, false);
        dropTemporaries();
        return false;
    }
    // From here on the set is made: what a crash leaves of the rest, the next start finishes.
    if (!apply(folder_, entries, reason)) return false;
    // Its removal becomes durable with the next sync of the folder; a journal that comes back after a
    // power cut finds its changes in place, or its files changed since, and changes nothing.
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
    // A commit that a power cut stopped before it was made: its journal goes, durably, so that it
    // cannot come back once later commits have changed the files it names.
    auto drop = [&folder, &journal, &report](const std::string& why) {
        std::string reason;
        if (!removeJournal(folder, reason, true)) {
            report = "the unfinished commit in " + folder + " cannot be dropped: " + reason;
            return false;
        }
        report = "the journal " + journal + " " + why + ": its commit was never made, none of its changes made";
        return true;
    };
    std::string text;
    std::string why;
    const RegularFile::Status read = RegularFile::read(journal, kMaxJournalBytes, true, text, why);
    std::vector<JournalEntry> entries;
    if (read == RegularFile::Status::NotFound) return true;
    if (read != RegularFile::Status::Ok) return setAside("cannot be read (" + why + ")");
    switch (parseJournal(text, entries)) {
        case JournalKind::Foreign:
            return setAside("cannot be read");
        case JournalKind::Cut:
            return drop("was cut short");
        case JournalKind::Whole:
            break;
    }
    if (!findWritesInPlace(folder, entries)) return drop("names new contents that are not all on disk");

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
