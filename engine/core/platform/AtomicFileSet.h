#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// Changes several files of one folder together: after a crash at any moment the folder holds
// either every change of the set or none of them, each file whole.
//
// A commit writes each new content into a temporary file beside its target and puts the journal
// ".commit-journal" in place, which lists the renames and removals to come, each new content with
// its size and checksum, and ends with a checksum of its own. The files, the journal and the folder
// are then synced all at once: from then on the set counts as done. The renames and removals
// follow, the folder is synced again, and the journal goes. recover() finishes the work of a
// journal that a crash left behind, and drops one whose commit a power cut stopped before it was
// made (the journal cut short, or a new content it names not on disk whole); without a journal
// the temporary files are leftovers and whoever cleans the folder removes them
// (FileUtils::setWritablePath does both, recovery first). A set of one change needs no journal.
class AtomicFileSet {
public:
    static constexpr const char* kJournalName = ".commit-journal";
    // A journal lists a few file names; a larger one is no journal this class wrote.
    static constexpr size_t kMaxJournalBytes = 64 * 1024;
    // The largest file a set of several changes writes (recover() reads them back whole to check them).
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;

    // One line of a journal: a write renames `temporary`, which holds `bytes`, onto `target`; a
    // removal has no temporary file.
    struct JournalLine {
        std::string target;
        std::string temporary;
        std::string_view bytes;
    };
    // The journal commit() writes for these lines (tests lay out interrupted commits with it).
    static std::string journalFor(const std::vector<JournalLine>& lines);

    explicit AtomicFileSet(std::string folder);

    // Stages the new bytes of a file of the folder, named without any folder; a later call for the
    // same name replaces what was staged for it.
    void write(const std::string& name, std::string bytes);
    // Stages the removal of a file of the folder; one that is not there counts as removed.
    void remove(const std::string& name);
    bool empty() const { return changes_.empty(); }
    size_t size() const { return changes_.size(); }
    // What is staged for the file: its new bytes, or nullopt for a removal. False when nothing is.
    bool staged(const std::string& name, std::optional<std::string>& bytes) const;

    // Makes every staged change, or none; `reason` says what failed. A failure after the journal
    // was synced leaves the rest to the next recover() (also run by the next commit in the folder).
    // The staged changes are kept; commit again or drop the set.
    [[nodiscard]] bool commit(std::string& reason);

    // Finishes a commit that was interrupted in the folder, or drops one that a power cut stopped
    // before it was made (removing the journal durably). `report` says what was done (empty when
    // there was no journal). A journal that cannot be read (over the cap, no regular file, malformed)
    // or cannot be carried out is kept aside as ".commit-journal.corrupt": nothing more of it is
    // done, and the next commit writes whole files. False only when such a journal cannot even be
    // moved aside, or its removal after it was carried out fails.
    static bool recover(const std::string& folder, std::string& report);

private:
    std::string folder_;  // without a trailing '/'
    // name -> the new bytes, or nullopt for a removal
    std::map<std::string, std::optional<std::string>> changes_;
};

}  // namespace tk
