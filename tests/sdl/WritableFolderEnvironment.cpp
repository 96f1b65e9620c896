#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/FileUtils.h"

namespace {

// Screenshots and anything else the engine writes go into a temporary folder, never the user's.
class WritableFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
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

const auto* const environment = ::testing::AddGlobalTestEnvironment(new WritableFolderEnvironment());

}  // namespace
