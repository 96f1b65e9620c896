#pragma once

#include <map>
#include <string>

#include "base/Ref.h"
#include "plist/PlistValue.h"
#include "scene/SpriteFrame.h"

namespace tk {

// Every sprite frame of the loaded atlases, by name, for the whole process.
// The atlas format is described in docs/atlas-format.md.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds the frames of an atlas property list. Without `textureFile` the picture named in the
    // atlas (next to the property list) is used. False (logged) when the atlas or its picture
    // cannot be read; frames that are wrong are logged and left out. Loading a file twice adds
    // nothing the second time.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile = "");
    // The same from an atlas already read; `source` names it in log lines and for removal.
    bool addSpriteFramesWithDictionary(const PlistMap& atlas, Texture* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    // The texture an atlas loaded by addSpriteFramesWithFile uses, as TextureCache knows it ("" when
    // the atlas is not loaded).
    std::string textureOfFile(const std::string& plistFile) const;

    // Null when there is no frame of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return frames_.size(); }

    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrameByName(const std::string& name);

    static constexpr int kFormatVersion = 1;

private:
    SpriteFrameCache() = default;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string source;
    };
    std::map<std::string, Entry> frames_;
    std::map<std::string, std::string> loadedFiles_;  // atlas -> its texture's key
};

}  // namespace tk
