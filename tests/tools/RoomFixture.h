#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "scene/FontFaceCache.h"

// A copy of a test room in a fresh temporary folder: one of the rooms of tests/data/tools with the
// files of a broken room laid over it, and the two fonts the game ships linked to the system font.
class RoomFixture {
public:
    explicit RoomFixture(const std::string& room, const std::string& broken = "") {
        namespace fs = std::filesystem;
        static std::atomic<int> counter{0};
        folder_ = fs::temp_directory_path() /
                  ("tamarku-tools-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder_);
        const fs::path data = fs::path(TAMARKU_TEST_DATA) / "tools";
        fs::copy(data / room, folder_, fs::copy_options::recursive);
        if (!broken.empty()) {
            fs::copy(data / "broken" / broken, folder_,
                     fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        }
        fs::create_directories(folder_ / "fonts");
        const std::string font = tk::FontFaceCache::getInstance().getSystemFontPath();
        fs::create_symlink(font, folder_ / "fonts" / "DiruruVoded.ttf");
        fs::create_symlink(font, folder_ / "fonts" / "NotoSansCJKkr-DemiLight.otf");
    }
    ~RoomFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RoomFixture(const RoomFixture&) = delete;
    RoomFixture& operator=(const RoomFixture&) = delete;

    std::string path() const { return folder_.string(); }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};
