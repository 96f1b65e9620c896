/*
 * Reads atlas property lists into one map of named frames. addSpriteFramesWithFile finds and
 * parses the list, gets its picture from TextureCache and passes both to
 * addSpriteFramesWithDictionary, which checks the atlas as a whole and then adds its frames one by
 * one. Entries in frames_ carry their source, by which the frames of one atlas can be removed
 * again, while loadedFiles_ tells which files need no second reading. The two maps must be cleared
 * together, or a file would count as loaded with its frames gone.
 */
#include "scene/SpriteFrameCache.h"

#include <cmath>
#include <iterator>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"

namespace tk {

namespace {

// Reads the numbers `keys` of a dictionary; false when one is missing or no finite number.
bool readNumbers(const PlistValue& value, std::initializer_list<const char*> keys, float* out) {
    // On failure part of `out` may already be overwritten, so callers must not use the values
    // after a false.
    if (value.getType() != PlistValue::Type::Map) return false;
    for (const char* key : keys) {
        const PlistValue& number = value[key];
        // A double beyond the float range would become infinite.
        if (!number.isNumber() || !std::isfinite(number.asFloat())) return false;
        *out++ = number.asFloat();
    }
    return true;
}

std::string folderOf(const std::string& path) {
    // The slash is kept so that a file name can be appended directly: "ui/main.plist" gives "ui/",
    // and a bare name gives an empty folder.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A picture larger than its atlas says would be decoded whole for frames that use a corner of it
// (eight atlases of 8192 x 8192 took 2.8 GB): it is refused before it is decoded.
bool fitsItsAtlas(const PlistMap& atlas, Texture* texture, const char* name) {
    const auto metadata = atlas.find("metadata");
    if (metadata == atlas.end()) return true;
    float declared[2];
    // Without a usable declared size there is nothing to compare with, so the picture passes; the
    // caller logs a malformed size.
    if (!readNumbers(metadata->second["size"], {"width", "height"}, declared)) return true;
    // Only a larger picture is refused. For a declared 1024 x 1024, a 512 x 512 picture passes and
    // a 1024 x 1025 one does not.
    if (static_cast<float>(texture->getPixelsWide()) <= declared[0] &&
        static_cast<float>(texture->getPixelsHigh()) <= declared[1])
        return true;
    warn("atlas \"%s\" says its texture is %g x %g, but \"%s\" is %d x %d: refused before decoding", name,
        declared[0], declared[1], texture->getKey().c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
    texture->refuseDecoding();
    return false;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    // The key is the name as the caller spelled it, so the same file under another path is read
    // again. For a loaded file, a different textureFile has no effect.
    if (loadedFiles_.count(plistFile)) return true;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        log("atlas \"%s\" not found", plistFile.c_str());
        return false;
    }
    const PlistMap atlas = files->getValueMapFromFile(fullPath);
    if (atlas.empty()) {
        log("atlas \"%s\" is empty or unreadable", plistFile.c_str());
        return false;
    }
    std::string picture = textureFile;
    if (picture.empty()) {
        const std::string named = atlas.count("metadata") ? atlas.at("metadata")["texture"].asString() : "";
        if (named.empty()) {
            log("atlas \"%s\" names no texture and none was given", plistFile.c_str());
            return false;
        }
        // Built from the caller's path, not from fullPath: "ui/main.plist" naming "main.png" asks
        // TextureCache for "ui/main.png".
        picture = folderOf(plistFile) + named;
    }
    Texture* texture = TextureCache::getInstance().addImage(picture);
    if (!texture) {
        log("atlas \"%s\": texture \"%s\" cannot be loaded", plistFile.c_str(), picture.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(atlas, texture, plistFile)) return false;
    // Recorded only after success, so an atlas that failed can be tried again. Frames that were
    // left out do not count as failure.
    loadedFiles_[plistFile] = texture->getKey();
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistMap& atlas, Texture* texture,
                                                     const std::string& source) {
    const char* name = source.c_str();
    auto metadata = atlas.find("metadata");
    auto frames = atlas.find("frames");
    if (metadata == atlas.end() || metadata->second.getType() != PlistValue::Type::Map) {
        log("atlas \"%s\" has no metadata dictionary", name);
        return false;
    }
    const PlistValue& version = metadata->second["formatVersion"];
    if (!version.isNumber() || version.asInt() != kFormatVersion) {
        log("atlas \"%s\" is of format version \"%s\"; version %d is read", name, version.asString().c_str(),
            kFormatVersion);
        return false;
    }
    if (frames == atlas.end() || frames->second.getType() != PlistValue::Type::Map) {
        log("atlas \"%s\" has no frames dictionary", name);
        return false;
    }
    // The last check that can refuse the whole atlas. It stands before the loop so that a refused
    // atlas leaves no frames behind.
    if (!fitsItsAtlas(atlas, texture, name)) return false;
    float declared[2];
    const PlistValue& size = metadata->second["size"];
    // A malformed or differing size is only logged from here on. Larger pictures were refused
    // above, so a difference now means that the picture is smaller than declared; frames reaching
    // beyond it are left out one by one.
    if (!size.isNull() && !readNumbers(size, {"width", "height"}, declared)) {
        log("atlas \"%s\": \"size\" needs the numbers width and height; the texture's own size is used",
            name);
    } else if (!size.isNull() && (declared[0] != static_cast<float>(texture->getPixelsWide()) ||
                                  declared[1] != static_cast<float>(texture->getPixelsHigh()))) {
        log("atlas \"%s\" says its texture is %g x %g, \"%s\" is %d x %d", name, declared[0], declared[1],
            texture->getKey().c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
    }

    // From here on an error costs only the frame it is found in.
    for (const auto& [frameName, entry] : frames->second.asMap()) {
        const char* frameText = frameName.c_str();
        float rect[4];
        if (!readNumbers(entry["frame"], {"x", "y", "width", "height"}, rect)) {
            log("atlas \"%s\", frame \"%s\": \"frame\" needs the numbers x, y, width and height", name,
                frameText);
            continue;
        }
        const PlistValue& rotated = entry["rotated"];
        // The type is tested first so that asBool is not asked of a text or a number.
        if (!rotated.isNull() && rotated.getType() != PlistValue::Type::Bool) {
            log("atlas \"%s\", frame \"%s\": \"rotated\" is of type %s, not a boolean", name, frameText,
                plistTypeName(rotated.getType()));
            continue;
        }
        if (rotated.asBool()) {
            log("atlas \"%s\", frame \"%s\": rotated frames are not supported", name, frameText);
            continue;
        }
        float trim[2] = {0.f, 0.f};
        if (!entry["trim"].isNull() && !readNumbers(entry["trim"], {"x", "y"}, trim)) {
            log("atlas \"%s\", frame \"%s\": \"trim\" needs the numbers x and y", name, frameText);
            continue;
        }
        // Without "sourceSize" the stored part counts as the whole picture. A trim other than zero
        // then cannot fit, and SpriteFrame::create refuses the frame.
        float untrimmed[2] = {rect[2], rect[3]};
        if (!entry["sourceSize"].isNull() &&
            !readNumbers(entry["sourceSize"], {"width", "height"}, untrimmed)) {
            log("atlas \"%s\", frame \"%s\": \"sourceSize\" needs the numbers width and height", name,
                frameText);
            continue;
        }
        // For example, a part 60 high, trimmed by 10 from the top of a picture 100 high, has 100 -
        // 10 - 60 = 30 empty rows below it, so its offset is 30.
        const Rect pixels(rect[0], rect[1], rect[2], rect[3]);
        const Size originalSize(untrimmed[0], untrimmed[1]);
        // The file counts trim from the top; frames keep the offset of the bottom-left corner, y up.
        const Vec2 offset(trim[0], untrimmed[1] - trim[1] - rect[3]);
        // SpriteFrame::create would refuse these too, as a trim of -5 from the top puts the part 5
        // above its box, but the log would not name the trim.
        if (trim[0] < 0.f || trim[1] < 0.f) {
            log("atlas \"%s\", frame \"%s\": negative trim", name, frameText);
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, pixels, offset, originalSize);
        if (!frame) {
            log("atlas \"%s\", frame \"%s\" left out", name, frameText);
            continue;
        }
        // A frame replaced by its own source draws no log line; only a clash between two sources
        // does.
        auto existing = frames_.find(frameName);
        if (existing != frames_.end() && existing->second.source != source) {
            log("atlas \"%s\", frame \"%s\" replaces the one of \"%s\"", name, frameText,
                existing->second.source.c_str());
        }
        // The later atlas wins and becomes the source, so removing the earlier one does not take
        // this frame away. Sprites already showing the old frame keep it through their own
        // reference.
        frames_[frameName] = Entry{frame, source};
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Unlike loading an atlas, this replaces a frame of the same name without a log line.
    if (!frame) return;
    frames_[name] = Entry{frame, ""};
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return loadedFiles_.count(plistFile) > 0;
}

std::string SpriteFrameCache::textureOfFile(const std::string& plistFile) const {
    auto it = loadedFiles_.find(plistFile);
    return it == loadedFiles_.end() ? std::string() : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    // The cache keeps its reference; a caller that needs the frame beyond its removal must hold
    // one of its own.
    return found == frames_.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // erase returns the entry after the removed one, which keeps the loop valid. Frames that
        // another atlas has since replaced stay, and those this atlas replaced do not come back.
        it = it->second.source == plistFile ? frames_.erase(it) : std::next(it);
    }
    loadedFiles_.erase(plistFile);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The atlas still counts as loaded, so adding its file again does not restore this frame;
    // removeSpriteFramesFromFile must come first.
    frames_.erase(name);
}

}  // namespace tk
