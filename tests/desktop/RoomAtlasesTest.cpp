// A room that lists its atlases in "atlases.plist" is played from those atlases, whatever their names.
#include <filesystem>

#include "TinyRoomGame.h"
#include "scene/SpriteFrameCache.h"

namespace {

class RoomAtlasesTest : public TinyRoomGame {
protected:
    // Renames the atlas pair and then the texture name inside the plist, which would otherwise
    // still point to the atlas0.png that is gone.
    void prepareRoom() override {
        namespace fs = std::filesystem;
        fs::rename(room() / "atlas0.png", room() / "walls.png");
        fs::rename(room() / "atlas0.plist", room() / "walls.plist");
        edit("walls.plist", "<string>atlas0.png</string>", "<string>walls.png</string>");
        // The stream is a temporary, so the manifest is written out and closed at the end of this
        // statement, before the game can read it.
        std::ofstream(room() / "atlases.plist")
            << "<plist><dict><key>formatVersion</key><integer>1</integer>"
               "<key>atlases</key><array><string>walls.plist</string></array></dict></plist>";
    }
};

TEST_F(RoomAtlasesTest, TheGameLoadsTheAtlasesTheManifestLists) {
    EXPECT_TRUE(tk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("walls.plist"));
    EXPECT_FALSE(tk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("atlas0.plist"));
    // Finding a frame by its name shows that the renamed atlas was really read, not just marked as
    // loaded.
    EXPECT_TRUE(tk::SpriteFrameCache::getInstance().getSpriteFrameByName("item_key.png"));
    const ScriptPlayer::Outcome outcome = run(std::string(kIntoTheRoom) + kTakeTheKey);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // A complaint about an atlas would not change the exit code, so the log is searched too; any
    // line with "atlas" in it fails, even a harmless one.
    for (const std::string& line : log_.lines()) EXPECT_EQ(line.find("atlas"), std::string::npos) << line;
}

}  // namespace
