/*
 * Inspects a save folder for traces of unfinished or damaged writes, and tells when the game's
 * memory may not match its saves.
 */
#include "SaveCheck.h"

#include <filesystem>

#include "RoomSession.h"
#include "app/Director.h"
#include "platform/AtomicFileSet.h"
#include "platform/AtomicFileWriter.h"
#include "scenes/GameScene.h"

// Stops at the first trace in listing order; subfolders are not entered.
std::string SaveCheck::leftovers(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (tk::AtomicFileWriter::isTemporaryName(name)) return "a temporary file is left: " + name;
        if (name.rfind(tk::AtomicFileSet::kJournalName, 0) == 0) return "a commit journal is left: " + name;
        // The length test keeps the start position from wrapping below zero for short names.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".corrupt") == 0) {
            return "the game found a damaged file and kept it as " + name;
        }
    }
    return error ? "cannot list " + folder + ": " + error.message() : "";
}

bool SaveCheck::memoryMayDifferFromSaves(const RoomSession& session) {
    // Only a settled play scene gives false.
    return !session.game() || tk::Director::getInstance()->isInTransition();
}
