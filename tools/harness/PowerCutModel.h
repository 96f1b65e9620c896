#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "FsCallLog.h"

// What a power cut may leave of one folder, following its file-system calls one by one.
//
// The model (docs/reliability.md): the data of a file is durable once the file is fsynced; until
// then a power cut may leave it as it was at the last fsync (empty for a new file), whole, cut
// short, or at its full length holding zeros. A name's creation, rename or removal is durable once
// the folder is fsynced; until then a power cut may keep any subset of those made since, each
// whole, applied in the order they were made.
class PowerCutModel {
public:
    using Folder = std::map<std::string, std::string>;  // name -> content

    // False, with `problem`, for a call the model cannot follow (a name that is not there).
    bool apply(const FsCallLog::Call& call, std::string& problem);
    // The folder as the running game sees it.
    Folder live() const;
    // Every folder a power cut at this moment may leave, each once. A temporary file of the
    // atomic writes that no other file of the state names is taken with its last content only: the
    // game removes such a file unread at its start (and the checker demands that it is gone).
    std::vector<Folder> crashStates() const;
    size_t pendingNameChanges() const { return pending_.size(); }

private:
    struct Inode {
        std::string data;    // what the process has written
        std::string synced;  // what the last fsync made durable
    };
    struct NameChange {
        FsCallLog::Call call;
        int inode = -1;
    };
    int inodeOf(const std::string& name, std::string& problem) const;

    std::vector<Inode> inodes_;
    std::map<std::string, int> live_;
    std::map<std::string, int> durable_;  // as of the last fsync of the folder
    std::vector<NameChange> pending_;     // since then
};
