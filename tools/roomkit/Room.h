#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Located.h"
#include "platform/SystemFontFaces.h"
#include "plist/PlistValue.h"
#include "scene/AtlasManifest.h"
#include "scene/FontFace.h"
#include "scene/SpriteFrame.h"

namespace roomkit {

// A room folder read the way the game reads it: the content property lists, the atlases its
// "atlases.plist" lists (else "atlas0.plist" to "atlas7.plist") with their pictures, and the files (particles, sounds, fonts)
// looked up through the same search paths. The folder is either the asset folder that holds "res/"
// or the "res" folder itself.
//
// Loading points the engine's process-wide file search paths, frame cache and font cache at this
// room, so one room is open at a time.
class Room {
public:
    static constexpr const char* kContentFiles[] = {"back.plist",      "touch.plist",    "item.plist",
                                                    "animation.plist", "minigame.plist", "panelAd.plist",
                                                    "flag.plist"};
    // The largest atlas side every renderer the game runs on takes.
    static constexpr int kPortableAtlasSide = 4096;

    // Reads the room; problems with whole files (missing, unreadable, damaged atlases) go to `out`.
    // Null only when the folder does not exist.
    static std::unique_ptr<Room> open(const std::string& folder, Diagnostics& out);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& folder() const { return folder_; }
    // The top-level dictionary of a content file (empty when the file is missing or damaged).
    Located file(const std::string& name) const;
    bool hasFile(const std::string& name) const;

    // The folder of the game's own atlases in the bundled room.
    static constexpr const char* kGameFolder = "game";

    // Sprite frames of the atlases, and those the game brings (GameFrames).
    bool hasFrame(const std::string& name) const;
    // The untrimmed size of a frame; zero when there is no such frame.
    tk::Size frameSize(const std::string& name) const;
    // Which atlases were loaded ("atlas0.plist", ...).
    const std::vector<std::string>& atlases() const { return atlases_; }

    // A file reached through the search paths (sounds, particle files, fonts).
    bool fileExists(const std::string& name) const;
    std::string fullPath(const std::string& name) const;
    // Where a font the room names lies: a file of the room, or the installed face its
    // "fonts/faces.plist" maps the name to; not found when it is neither.
    tk::FontLocation fontLocation(const std::string& name) const;
    // That font at a pixel size; null when it is missing or no font.
    std::shared_ptr<tk::FontFace> font(const std::string& name, float pixelSize) const;

private:
    Room() = default;
    void readContent(Diagnostics& out);
    std::vector<tk::AtlasManifest::Atlas> atlasList(Diagnostics& out) const;
    void readAtlases(Diagnostics& out);

    std::string folder_;
    std::map<std::string, tk::PlistValue> content_;
    std::vector<std::string> atlases_;
};

}  // namespace roomkit
