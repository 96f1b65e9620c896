#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "HeadlessGame.h"
#include "PlayScript.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "ScriptPlayer.h"
#include "Utils/desktop/DesktopSettings.h"
#include "base/Log.h"
#include "headless/HeadlessRunner.h"

// The tiny room of the tools' tests (tests/data/tools/tiny), copied to a fresh folder so a test may
// change its files, played headless by scripts. kIntoTheRoom brings a new game to back 4.
class TinyRoomGame : public ::testing::Test {
protected:
    static constexpr const char* kIntoTheRoom =
        "wait 3.5\nsettle\nbutton NO\nsettle\nbutton START\nsettle\n"
        "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n"
        "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\nexpect back 4\n";
    // The drawer's key, its message and close-up closed again.
    static constexpr const char* kTakeTheKey =
        "room 0.355 0.2273\nsettle\ntouch 0.5 0.5\nsettle\npopup 0.02 0.98\nsettle\nexpect flag 1\n";

    void SetUp() override {
        namespace fs = std::filesystem;
        std::random_device random;
        folder_ = fs::temp_directory_path() /
                  ("tamarku-tiny-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder_);
        fs::copy(fs::path(TAMARKU_TEST_DATA) / "tools" / "tiny", room(), fs::copy_options::recursive);
        prepareRoom();
        DesktopSettings::current() = DesktopSettings::withTestAds();
        options_.resourcesFolder = room().string();
        options_.saveFolder = (folder_ / "save").string();
        options_.language = "en";
        options_.headless = true;
        std::string error;
        ASSERT_TRUE(ProgramSetup::apply(options_, error)) << error;
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Setup{});
        ASSERT_TRUE(game_->start());
        player_ = std::make_unique<ScriptPlayer>(*game_, "test.play", nullptr, "", notes_);
    }
    // Changes the room's files before the game starts.
    virtual void prepareRoom() {}
    void TearDown() override {
        player_.reset();
        game_.reset();
        DesktopSettings::current() = DesktopSettings::withTestAds();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path room() const { return folder_ / "room"; }
    // Plays the lines; the outcome's message says which failed.
    ScriptPlayer::Outcome run(const std::string& script) { return player_->play(playscript::parse(script)); }
    // Replaces `from` by `to` in a file of the room.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(room() / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        std::ofstream(room() / file, std::ios::binary | std::ios::trunc) << content;
    }
    void frame() { game_->runner().step(); }

    tk::LogCapture log_;
    std::filesystem::path folder_;
    ProgramOptions options_;
    std::ostringstream notes_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<ScriptPlayer> player_;
};
