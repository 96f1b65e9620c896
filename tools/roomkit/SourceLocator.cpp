/*
 * Turns the location of a finding into text that names its file and position. where settles the
 * file and position, and line adds severity, key path and message. A position the caller knows is
 * used as it is. Otherwise the file is parsed on first need and kept in files_ by full path, so
 * later changes on disk go unseen.
 */
#include "SourceLocator.h"

#include <filesystem>

#include "Room.h"

namespace roomkit {

namespace fs = std::filesystem;

SourceLocator::SourceLocator(const Room& room) : room_(room) {}

std::string SourceLocator::shownPath(const std::string& fullPath) const {
    std::error_code error;
    const fs::path relative = fs::path(fullPath).lexically_relative(fs::current_path(error));
    // A relative path that begins with ".." leaves the current folder, so the full path is shown
    // instead.
    if (error || relative.empty() || *relative.begin() == "..") return fullPath;
    return relative.string();
}

std::string SourceLocator::where(const Location& location, tk::TextPosition known) {
    if (location.file.empty()) return shownPath(room_.folder());
    const std::string full = room_.fullPath(location.file);
    if (full.empty()) return shownPath((fs::path(room_.folder()) / location.file).string());
    tk::TextPosition at = known;
    if (!at.known()) {
        auto it = files_.find(full);
        if (it == files_.end()) it = files_.emplace(full, SourcePositions::ofFile(full)).first;
        at = it->second.find(location.path);
    }
    if (!at.known()) at = tk::TextPosition{1, 1};
    return shownPath(full) + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

std::string SourceLocator::line(const Diagnostic& d) {
    std::string text = where(d.where, d.position) + ": " + severityName(d.severity) + ": ";
    if (!d.where.path.empty()) text += d.where.path + ": ";
    return text + d.message;
}

}  // namespace roomkit
