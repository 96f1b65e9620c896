#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileUtils.h"

namespace {

// The tests open no window on a desktop and play no sound on its speakers (unless SDL_VIDEODRIVER or
// SDL_AUDIODRIVER ask for it), and what the engine writes goes into a temporary folder, never the
// user's.
class SdlTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string pattern = (std::filesystem::temp_directory_path() / "tamarku-sdl-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        tk::FileUtils::getInstance()->setWritablePath(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new SdlTestEnvironment());

}  // namespace
