/*
 * Replays logged file-system calls onto a list of inodes and two name tables, the live one and the
 * one as of the last folder sync, then works out what a power cut could leave. Calls must be
 * applied in the order they were made, since each looks its name up in the live table left by the
 * earlier ones. Name changes wait in a pending list until a folder sync; the crash states come
 * from replaying each subset of that list over the durable table and combining the possible
 * contents of the files named.
 */
#include "PowerCutModel.h"

#include <set>

#include "platform/AtomicFileWriter.h"

namespace {

using Kind = tk::FileCall::Kind;

// With synced "ab" and data "abcd" the candidates are "ab", "abcd", the half "ab" and four zero
// bytes; the repeated "ab" is dropped, so three remain.
std::vector<std::string> contentsAfterCut(const std::string& data, const std::string& synced) {
    if (data == synced) return {data};
    std::vector<std::string> options{synced, data, data.substr(0, data.size() / 2),
                                     std::string(data.size(), '\0')};
    std::set<std::string> seen;
    std::vector<std::string> unique;
    for (std::string& option : options) {
        if (seen.insert(option).second) unique.push_back(std::move(option));
    }
    return unique;
}

// Used as a key for telling folders apart. The length before each content keeps line breaks inside
// a file from passing for the next entry: a file a holding "xy" becomes a, 2 and xy.
std::string serialise(const PowerCutModel::Folder& folder) {
    std::string text;
    for (const auto& [name, content] : folder) {
        text += name + '\n' + std::to_string(content.size()) + '\n' + content;
    }
    return text;
}

}  // namespace

int PowerCutModel::inodeOf(const std::string& name, std::string& problem) const {
    const auto found = live_.find(name);
    if (found == live_.end()) {
        problem = "\"" + name + "\" is not in the folder";
        return -1;
    }
    return found->second;
}

bool PowerCutModel::apply(const FsCallLog::Call& call, std::string& problem) {
    switch (call.kind) {
        case Kind::CommitBegin:
        case Kind::CommitEnd:
            return true;
        case Kind::Create:
            // Inodes are only ever appended, so an index stays valid in the durable table and the
            // pending list even after its name is removed or replaced.
            inodes_.push_back({});
            live_[call.path] = static_cast<int>(inodes_.size()) - 1;
            pending_.push_back({call, live_[call.path]});
            return true;
        case Kind::Write: {
            const int inode = inodeOf(call.path, problem);
            if (inode < 0) return false;
            // Bytes are added at the end, and the synced copy stays behind until the next
            // SyncFile.
            inodes_[static_cast<size_t>(inode)].data += call.bytes;
            return true;
        }
        case Kind::SyncFile: {
            const int inode = inodeOf(call.path, problem);
            if (inode < 0) return false;
            inodes_[static_cast<size_t>(inode)].synced = inodes_[static_cast<size_t>(inode)].data;
            return true;
        }
        case Kind::Rename: {
            const int inode = inodeOf(call.path, problem);
            if (inode < 0) return false;
            // The old name goes first, so that renaming a file to its own name still leaves it in
            // the table.
            live_.erase(call.path);
            live_[call.target] = inode;
            pending_.push_back({call, inode});
            return true;
        }
        case Kind::Remove: {
            const int inode = inodeOf(call.path, problem);
            if (inode < 0) return false;
            live_.erase(call.path);
            pending_.push_back({call, inode});
            return true;
        }
        case Kind::SyncFolder:
            // Only names become durable here; a file written but not synced can still lose its
            // contents.
            durable_ = live_;
            pending_.clear();
            return true;
    }
    return true;
}

PowerCutModel::Folder PowerCutModel::live() const {
    Folder folder;
    for (const auto& [name, inode] : live_) folder[name] = inodes_[static_cast<size_t>(inode)].data;
    return folder;
}

std::vector<PowerCutModel::Folder> PowerCutModel::crashStates() const {
    std::set<std::string> seen;
    std::vector<Folder> states;
    // One bit for each pending change, so every further change doubles the work, and their number
    // must stay below the bit width of size_t.
    const size_t subsets = size_t{1} << pending_.size();
    for (size_t kept = 0; kept < subsets; ++kept) {
        std::map<std::string, int> names = durable_;
        for (size_t i = 0; i < pending_.size(); ++i) {
            // With three changes pending, kept = 5 (binary 101) applies the first and third and
            // loses the second.
            if (!(kept >> i & 1)) continue;
            const NameChange& change = pending_[i];
            switch (change.call.kind) {
                case Kind::Create:
                    names[change.call.path] = change.inode;
                    break;
                case Kind::Rename: {
                    // The new name holds the file, whether or not its old name was ever durable.
                    const auto from = names.find(change.call.path);
                    // If the creation of the old name was lost, that name may still lead to an
                    // older durable file, which this rename must leave alone.
                    if (from != names.end() && from->second == change.inode) names.erase(from);
                    names[change.call.target] = change.inode;
                    break;
                }
                case Kind::Remove: {
                    const auto gone = names.find(change.call.path);
                    // The same test as for a rename: only the file that was really removed loses
                    // its name.
                    if (gone != names.end() && gone->second == change.inode) names.erase(gone);
                    break;
                }
                default:
                    break;
            }
        }
        // The contents each name may hold.
        std::vector<std::pair<std::string, std::vector<std::string>>> choices;
        for (const auto& [name, inode] : names) {
            const Inode& file = inodes_[static_cast<size_t>(inode)];
            choices.emplace_back(name, contentsAfterCut(file.data, file.synced));
        }
        for (auto& [name, options] : choices) {
            if (options.size() == 1 || !tk::AtomicFileWriter::isTemporaryName(name)) continue;
            // One mention in any possible content of a non-temporary file is enough to keep all
            // the options. Temporary files are not searched, so cutting down their options in this
            // loop cannot change a later answer.
            bool named = false;
            for (const auto& [other, otherOptions] : choices) {
                if (tk::AtomicFileWriter::isTemporaryName(other)) continue;
                for (const std::string& content : otherOptions)
                    named = named || content.find(name) != std::string::npos;
            }
            if (!named) options = {inodes_[static_cast<size_t>(names.at(name))].data};
        }
        std::vector<size_t> pick(choices.size(), 0);
        while (true) {
            Folder folder;
            for (size_t i = 0; i < choices.size(); ++i) folder[choices[i].first] = choices[i].second[pick[i]];
            if (seen.insert(serialise(folder)).second) states.push_back(std::move(folder));
            // Counts through the combinations like an odometer: an index that reaches its end
            // returns to 0 and carries to the next. Sizes 2 and 3 give six folders; with no names,
            // one empty folder is recorded and the loop ends.
            size_t i = 0;
            while (i < choices.size() && ++pick[i] == choices[i].second.size()) pick[i++] = 0;
            if (i == choices.size()) break;
        }
    }
    return states;
}
