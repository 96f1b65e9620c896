#include "Room.h"

#include <filesystem>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FontLocator.h"
#include "render/TextureCache.h"
#include "scene/FontFaceCache.h"
#include "scene/SpriteFrameCache.h"

namespace roomkit {

namespace fs = std::filesystem;

namespace {

// Files the game can do without: missing, they read as empty dictionaries.
bool isOptionalContent(const std::string& name) {
    return name == "animation.plist" || name == "panelAd.plist" || name == "minigame.plist" ||
           name == "flag.plist" || name == "item.plist";
}

}  // namespace

std::unique_ptr<Room> Room::open(const std::string& folder, Diagnostics& out) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return nullptr;
    std::unique_ptr<Room> room(new Room());
    room->folder_ = fs::absolute(folder, error).lexically_normal().string();

    tk::FileUtils* files = tk::FileUtils::getInstance();
    std::vector<std::string> paths{room->folder_};
    if (fs::is_directory(fs::path(room->folder_) / "res", error)) paths.push_back(room->folder_ + "/res");
    files->setSearchPaths(paths);
    // Reads only: nothing is ever written, and a save folder elsewhere must not be read as content.
    files->setWritablePath(paths.back());
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
    tk::FontFaceCache::getInstance().clear();

    room->readContent(out);
    room->readAtlases(out);
    return room;
}

Room::~Room() {
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
    tk::FontFaceCache::getInstance().clear();
}

void Room::readContent(Diagnostics& out) {
    tk::FileUtils* files = tk::FileUtils::getInstance();
    for (const char* name : kContentFiles) {
        const tk::PlistReadResult result = files->readValueMap(name);
        if (result.ok()) {
            content_[name] = result.value;
            continue;
        }
        content_[name] = tk::PlistMap();
        const Location where{name, ""};
        if (result.status == tk::PlistReadStatus::NotFound) {
            if (isOptionalContent(name)) {
                out.note(where, "not in the room; the game reads it as empty");
            } else {
                out.error(where, "not in the room; the game reads it as empty");
            }
        } else {
            out.error(where, std::string("cannot be read (") + tk::plistReadStatusName(result.status) +
                                 "): " + result.reason + "; the game reads it as empty");
        }
    }
}

void Room::readAtlases(Diagnostics& out) {
    tk::SpriteFrameCache& cache = tk::SpriteFrameCache::getInstance();
    for (int i = 0; i < kAtlasCount; ++i) {
        const std::string plist = "atlas" + std::to_string(i) + ".plist";
        const std::string picture = "atlas" + std::to_string(i) + ".png";
        if (!fileExists(plist)) continue;
        tk::LogCapture log;
        const bool loaded = cache.addSpriteFramesWithFile(plist, picture);
        for (const std::string& line : log.lines()) {
            const bool replaced = line.find("replaces the one of") != std::string::npos;
            if (replaced) {
                out.warning({plist, ""}, line + " (frame names are shared by all atlases)");
            } else {
                out.error({plist, ""}, line);
            }
        }
        if (loaded) atlases_.push_back(plist);
    }
    tk::AutoreleasePool::current().drain();
}

Located Room::file(const std::string& name) const {
    auto it = content_.find(name);
    return Located(Location{name, ""}, it == content_.end() ? nullptr : &it->second);
}

bool Room::hasFile(const std::string& name) const {
    auto it = content_.find(name);
    return it != content_.end() && !it->second.asMap().empty();
}

bool Room::hasFrame(const std::string& name) const {
    return !name.empty() && tk::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
}

tk::Size Room::frameSize(const std::string& name) const {
    if (name.empty()) return tk::Size();
    tk::SpriteFrame* frame = tk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize() : tk::Size();
}

bool Room::fileExists(const std::string& name) const {
    return !name.empty() && !tk::FileUtils::getInstance()->fullPathForFilename(name).empty();
}

std::string Room::fullPath(const std::string& name) const {
    return name.empty() ? std::string() : tk::FileUtils::getInstance()->fullPathForFilename(name);
}

tk::FontLocation Room::fontLocation(const std::string& name) const {
    tk::LogCapture quiet;
    return tk::FontLocator::getInstance().locate(name);
}

std::shared_ptr<tk::FontFace> Room::font(const std::string& name, float pixelSize) const {
    const tk::FontLocation where = fontLocation(name);
    if (!where.found()) return nullptr;
    tk::LogCapture quiet;
    return tk::FontFaceCache::getInstance().getFace(where.path, where.faceIndex, pixelSize);
}

}  // namespace roomkit
