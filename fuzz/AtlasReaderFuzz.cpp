// Any bytes as an atlas property list. Every frame the cache takes must lie inside its texture and
// its untrimmed box, with finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Ref.h"
#include "plist/PlistReader.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/SpriteFrameCache.h"

namespace {

// One texture serves the whole run: every input's frames are checked against it, so its size must
// agree with the 64 x 32 limits below.
tk::Texture* texture = nullptr;

[[noreturn]] void fault(const std::string& frame, const char* what) {
    std::fprintf(stderr, "atlas reader: frame \"%s\": %s\n", frame.c_str(), what);
    std::abort();
}

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tk::setLogSink([](const std::string&) {});
    texture = tk::Texture::createWithImage(tk::Image(64, 32), "fuzz_atlas.png");
    // The extra reference keeps the texture through the pool drain that ends each input.
    texture->retain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tk::PlistReadResult read =
        tk::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok() || read.value.getType() != tk::PlistValue::Type::Map) return 0;
    tk::SpriteFrameCache& cache = tk::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithDictionary(read.value.asMap(), texture, "fuzz_atlas.plist");
    // The names come from the input, not from the cache, so a frame the cache refused gives null
    // and is passed over.
    for (const auto& [name, entry] : read.value["frames"].asMap()) {
        const tk::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        if (!frame) continue;
        const tk::Rect& rect = frame->getRect();
        const tk::Size& original = frame->getOriginalSize();
        const tk::Vec2& offset = frame->getOffset();
        // This has to come before the range checks: a comparison with NaN is false, so a NaN would
        // slip through them.
        if (!finite(rect.origin.x, rect.origin.y) || !finite(rect.size.width, rect.size.height) ||
            !finite(original.width, original.height) || !finite(offset.x, offset.y)) {
            fault(name, "a number that is not finite");
        }
        // An x of 60 with a width of 8 ends at 68, past 64, and is a fault; so is a frame with no
        // area.
        if (rect.origin.x < 0 || rect.origin.y < 0 || rect.size.width <= 0 || rect.size.height <= 0 ||
            rect.getMaxX() > 64 || rect.getMaxY() > 32) {
            fault(name, "pixels outside the texture");
        }
        // An offset of 3 with a width of 10 needs an original width of at least 13.
        if (offset.x < 0 || offset.y < 0 || offset.x + rect.size.width > original.width ||
            offset.y + rect.size.height > original.height) {
            fault(name, "pixels outside the untrimmed box");
        }
    }
    // The cache outlives the input, and a frame left in it could answer for the same name in the
    // next one.
    cache.removeSpriteFrames();
    tk::AutoreleasePool::current().drain();
    return 0;
}
