// The power-cut model against the atomic writes themselves: what a cut may leave of one folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FsCallLog.h"
#include "PowerCutModel.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

using Folder = PowerCutModel::Folder;

// The recorder hands the file calls of the real writer to the model as they happen, so a test
// writes or removes as usual and then asks states() what a cut at that moment could leave.
class PowerCutModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps runs side by side apart, and the removal below clears what an
        // earlier run under the same number left.
        folder_ = fs::temp_directory_path() / ("tamarku-power-cut-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        tk::FileUtils::getInstance()->setWritablePath(folder_.string());
        tk::setFileCallRecorder([this](const tk::FileCall& call) {
            // The model knows one folder, so paths are cut to file names. A folder sync names the
            // folder itself, which is no file in it, and its path is emptied.
            FsCallLog::Call copy{call.kind, fs::path(call.path).filename().string(),
                                 fs::path(call.target).filename().string(), std::string(call.bytes)};
            if (call.kind == tk::FileCall::Kind::SyncFolder) copy.path.clear();
            std::string problem;
            // A failed ASSERT returns from the lambda alone: the failure is recorded, but the test
            // body goes on.
            ASSERT_TRUE(model_.apply(copy, problem)) << problem;
        });
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture, so it has to go before the fixture does.
        // The skipped sync is cleared too, or it would carry over into the next test.
        tk::setFileCallRecorder(nullptr);
        tk::setSkippedSync(std::nullopt);
        fs::remove_all(folder_);
    }
    std::set<Folder> states() const {
        std::set<Folder> seen;
        // Once the temporary names are gone, states that differed in them alone become equal and
        // the set keeps one.
        for (Folder& state : model_.crashStates()) {
            // Our temporary files are removed unread at the next start.
            for (auto it = state.begin(); it != state.end();)
                it = tk::AtomicFileWriter::isTemporaryName(it->first) ? state.erase(it) : std::next(it);
            seen.insert(state);
        }
        return seen;
    }
    void write(const std::string& name, const std::string& bytes) {
        std::string reason;
        ASSERT_TRUE(tk::AtomicFileWriter::write((folder_ / name).string(), bytes, reason)) << reason;
    }

    fs::path folder_;
    PowerCutModel model_;
};

// The whole set is compared, so a state that still held "old" would fail. After the removal one
// state is expected, the empty folder, which is not the same as no state.
TEST_F(PowerCutModelTest, AFinishedWriteOrRemovalLeavesOnlyItsResult) {
    write("save.plist", "old");
    write("save.plist", "new");
    EXPECT_EQ(states(), (std::set<Folder>{{{"save.plist", "new"}}}));
    EXPECT_TRUE(tk::FileUtils::getInstance()->removeFile("save.plist"));
    EXPECT_EQ(states(), (std::set<Folder>{{}}));
}

// Each fsync left out opens states a cut may leave: the old file back, or the new one torn.
TEST_F(PowerCutModelTest, WithoutAnFsyncACutMayLeaveWhatTheWriteUndid) {
    write("save.plist", "old");
    tk::setSkippedSync(tk::SyncSite::WrittenFile);
    write("save.plist", "new!");
    const std::set<Folder> unsyncedData = states();
    EXPECT_TRUE(unsyncedData.count({{"save.plist", ""}})) << "the name kept, the data lost";
    EXPECT_TRUE(unsyncedData.count({{"save.plist", "ne"}})) << "cut short";
    EXPECT_TRUE(unsyncedData.count({{"save.plist", std::string(4, '\0')}})) << "its length, no data";

    // Takes the place of the earlier setting, so the file's data is synced again and the folder's
    // sync is the one left out.
    tk::setSkippedSync(tk::SyncSite::FolderAfterReplace);
    write("save.plist", "newer");
    EXPECT_TRUE(states().count({{"save.plist", "new!"}})) << "the rename lost";

    tk::setSkippedSync(tk::SyncSite::FolderAfterRemove);
    EXPECT_TRUE(tk::FileUtils::getInstance()->removeFile("save.plist"));
    EXPECT_TRUE(states().count({{"save.plist", "newer"}})) << "the removal lost: the file comes back";
    // The empty folder is possible as well: a removal that was not synced may be lost or kept.
    EXPECT_TRUE(states().count({}));
}

}  // namespace
