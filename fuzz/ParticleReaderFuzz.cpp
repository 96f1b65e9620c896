// Any bytes as a particle definition: the system loads or is refused, then runs and draws for a
// second of game time without a fault.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "base/Ref.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"

namespace {

// Loads from a dictionary already read, as create(file) does after reading the file.
class LoadedParticleSystem : public tk::ParticleSystem {
public:
    bool load(const tk::PlistMap& definition) {
        return initWithDictionary(definition, "fuzz_particle.plist");
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tk::setLogSink([](const std::string&) {});
    // Texture names in the input are looked up in an empty folder only.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tamarku-fuzz-particles";
    std::filesystem::create_directories(empty);
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setDefaultResourceRootPath(empty.string());
    files->setSearchPaths({empty.string()});
    files->setWritablePath(empty.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tk::PlistReadResult read =
        tk::PlistReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok() || read.value.getType() != tk::PlistValue::Type::Map) return 0;
    auto* system = new LoadedParticleSystem();
    if (system->load(read.value.asMap())) {
        tk::NullRenderer renderer;
        for (int step = 0; step < 30; ++step) {
            system->update(1.f / 30.f);
            system->draw(renderer, tk::AffineTransform::IDENTITY);
        }
    }
    system->release();
    tk::AutoreleasePool::current().drain();
    tk::TextureCache::getInstance().removeAllTextures();
    return 0;
}
