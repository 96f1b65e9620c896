/*
 * Loads a room folder through the engine's process-wide search paths and caches, then answers
 * questions about its content, frames, files and fonts. `open` first points the search paths at
 * the folder and empties the caches, because reading the property lists and then the atlases looks
 * names up through them. A problem inside the room goes to the diagnostics and loading carries on
 * with an empty dictionary or without that atlas. Property lists are kept in `content_`, while
 * frames, textures and fonts stay in the shared caches, so frame and file answers hold only while
 * this room is the open one.
 */
#include "Room.h"

#include <filesystem>

#include "GameFrames.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FontLocator.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/FontFaceCache.h"
#include "scene/SpriteFrameCache.h"

namespace roomkit {

namespace fs = std::filesystem;

namespace {

// Files the game can do without: missing, they read as empty dictionaries.
bool isOptionalContent(const std::string& name) {
    // Of the names in kContentFiles, only "back.plist" and "touch.plist" are not listed here, so
    // only their absence counts as an error rather than a note.
    return name == "animation.plist" || name == "panelAd.plist" || name == "minigame.plist" ||
           name == "flag.plist" || name == "item.plist";
}

}  // namespace

std::unique_ptr<Room> Room::open(const std::string& folder, Diagnostics& out) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return nullptr;
    std::unique_ptr<Room> room(new Room());
    // Made absolute, so the stored folder does not depend on a later change of the working
    // directory. A folder "a/../b" becomes the working directory followed by "/b"; this is done on
    // the text alone, without following links.
    room->folder_ = fs::absolute(folder, error).lexically_normal().string();

    tk::FileUtils* files = tk::FileUtils::getInstance();
    std::vector<std::string> paths{room->folder_};
    // For "/x/room" with a "res" inside, the paths are "/x/room" and then "/x/room/res", and
    // `paths.back()` below is the "res" folder. Without one, the list holds the folder alone.
    if (fs::is_directory(fs::path(room->folder_) / "res", error)) paths.push_back(room->folder_ + "/res");
    files->setSearchPaths(paths);
    // Reads only: nothing is ever written, and a save folder elsewhere must not be read as content.
    files->setWritablePath(paths.back());
    // This has to come before `readAtlases`: frames left from an earlier room would otherwise make
    // `hasFrame` say yes to pictures this room lacks.
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
    tk::FontFaceCache::getInstance().clear();

    room->readContent(out);
    room->readAtlases(out);
    return room;
}

// Empties the same shared caches that `open` fills. An earlier Room must therefore be destroyed
// before the next one is opened; destroyed afterwards, it would take the new room's frames with
// it.
Room::~Room() {
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
    tk::FontFaceCache::getInstance().clear();
}

// Gives each name in kContentFiles an entry in `content_`, an empty dictionary where reading
// failed, so later readers need no special case for a bad file.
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
            // Being optional makes no difference here: a file that is there but cannot be read is
            // reported with the position where reading failed.
            Diagnostic unreadable;
            unreadable.where = where;
            unreadable.position = result.position;
            unreadable.message = std::string("cannot be read (") + tk::plistReadStatusName(result.status) +
                                 "): " + result.reason + "; the game reads it as empty";
            out.add(std::move(unreadable));
        }
    }
}

// A missing manifest silently gives the default list, and an unreadable one gives a diagnostic and
// the same list. A readable one gives its own entries, including those whose file is missing;
// `readAtlases` skips these.
std::vector<tk::AtlasManifest::Atlas> Room::atlasList(Diagnostics& out) const {
    const Location manifest{tk::AtlasManifest::kFileName, ""};
    const tk::PlistReadResult result = tk::FileUtils::getInstance()->readValueMap(tk::AtlasManifest::kFileName);
    if (result.status == tk::PlistReadStatus::NotFound) return tk::AtlasManifest::defaultList();
    if (!result.ok()) {
        Diagnostic unreadable;
        unreadable.where = manifest;
        unreadable.position = result.position;
        unreadable.message = std::string("cannot be read (") + tk::plistReadStatusName(result.status) +
                             "): " + result.reason + "; the game loads atlas0 to atlas7 instead";
        out.add(std::move(unreadable));
        return tk::AtlasManifest::defaultList();
    }
    std::vector<std::string> problems;
    std::vector<tk::AtlasManifest::Atlas> atlases = tk::AtlasManifest::fromManifest(result.value.asMap(), problems);
    for (const std::string& problem : problems) out.error(manifest, problem);
    for (const tk::AtlasManifest::Atlas& atlas : atlases) {
        // Reached only for a manifest that was read. Missing files of the default list go
        // unreported, since a room need not have all of them.
        if (!fileExists(atlas.plist)) out.error(manifest, "lists \"" + atlas.plist + "\", which is not in the room");
    }
    return atlases;
}

void Room::readAtlases(Diagnostics& out) {
    tk::SpriteFrameCache& cache = tk::SpriteFrameCache::getInstance();
    // The bundled room carries the game's own atlases in "game/"; their frames come first, as in the game.
    const std::string gameManifest = std::string(kGameFolder) + "/" + tk::AtlasManifest::kFileName;
    if (fileExists(gameManifest)) {
        // The captured lines are never looked at, so what the game's own atlases log does not show
        // up as a problem of the room.
        tk::LogCapture quiet;
        for (const tk::AtlasManifest::Atlas& atlas : tk::AtlasManifest::read(gameManifest))
            cache.addSpriteFramesWithFile(atlas.plist, atlas.texture);
    }
    for (const tk::AtlasManifest::Atlas& atlas : atlasList(out)) {
        if (!fileExists(atlas.plist)) continue;
        // A new capture for each atlas, so that each line can be reported under the file that
        // caused it.
        tk::LogCapture log;
        const bool loaded = cache.addSpriteFramesWithFile(atlas.plist, atlas.texture);
        for (const std::string& line : log.lines()) {
            // The sorting rests on the wording of the engine's log line. One that says "replaces
            // the one of" and quotes a path starting with "game/" is dropped, one that names
            // another atlas is a warning, and any other line is an error.
            const bool replaced = line.find("replaces the one of") != std::string::npos;
            if (replaced && line.find("\"" + std::string(kGameFolder) + "/") != std::string::npos) {
                continue;  // the room's own picture of a frame the game brings: the lint says so by name
            } else if (replaced) {
                out.warning({atlas.plist, ""}, line + " (frame names are shared by all atlases)");
            } else {
                out.error({atlas.plist, ""}, line);
            }
        }
        // Comes after the log lines are passed on, so an atlas that fails to load still has its
        // messages reported but is not listed in `atlases_`.
        if (!loaded) continue;
        atlases_.push_back(atlas.plist);
        if (tk::Texture* texture = tk::TextureCache::getInstance().addImage(cache.textureOfFile(atlas.plist))) {
            const tk::Size size = texture->getContentSize();
            if (size.width > kPortableAtlasSide || size.height > kPortableAtlasSide) {
                out.warning({atlas.plist, ""}, "the picture is " + std::to_string(static_cast<int>(size.width)) +
                                                   " x " + std::to_string(static_cast<int>(size.height)) +
                                                   "; renderers that take at most " +
                                                   std::to_string(kPortableAtlasSide) + " pixels a side cannot show it");
            }
        }
    }
    tk::AutoreleasePool::current().drain();
}

// Located is handed a pointer to the value inside `content_`, which does not change once `open`
// returns. A name outside kContentFiles gives a null value but keeps its location.
Located Room::file(const std::string& name) const {
    auto it = content_.find(name);
    return Located(Location{name, ""}, it == content_.end() ? nullptr : &it->second);
}

bool Room::hasFile(const std::string& name) const {
    auto it = content_.find(name);
    return it != content_.end() && !it->second.asMap().empty();
}

// GameFrames counts here but not in `frameSize`, so a frame can exist and still have a zero size.
bool Room::hasFrame(const std::string& name) const {
    if (name.empty()) return false;
    return tk::SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr || GameFrames::find(name);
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
