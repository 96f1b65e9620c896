/*
 * Checks that the values UserDefault keeps in a plist file outlive the instance, that a damaged
 * file is set aside, and that a failed save is made good later. Dropping the singleton stands in
 * for a restart, because the next getInstance() has to read the file again. The folder path, the
 * singleton and the injected write failure are all global state, so the fixture sets them up
 * before each test and clears the last two afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

using tk::FileUtils;
using tk::LogCapture;
using tk::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        FileUtils::getInstance()->setWritablePath(folder.path());
        // An instance left by an earlier test would still hold that test's values.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The failure is cleared before the instance goes, because destroying it flushes once
        // more, and a test that stopped early may have left the failure set.
        tk::setAtomicWriteFailure(std::nullopt);
        UserDefault::destroyInstance();
    }

    // As after a restart of the game: the store is read again from the file.
    static UserDefault* restarted() {
        // Pointers taken before this call must not be used after it, so callers go on with the
        // returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    FileTestFolder folder;
};

}  // namespace

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), folder.path() + "UserDefault.plist");
    EXPECT_FALSE(store->getBoolForKey("StopBGM"));
    EXPECT_TRUE(store->getBoolForKey("StopBGM", true));
    store->setBoolForKey("StopBGM", true);
    store->setBoolForKey("StopSE", false);
    store->setIntegerForKey("launches", 3);
    store->setStringForKey("name", "鍵");
    // Written at once: the file already holds the values before any flush or restart.
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(store->getFilePath())["StopBGM"],
              tk::PlistValue(true));

    store = restarted();
    EXPECT_TRUE(store->getBoolForKey("StopBGM"));
    // The default of true tells a stored false from a key that was never saved.
    EXPECT_FALSE(store->getBoolForKey("StopSE", true));
    EXPECT_FALSE(store->getBoolForKey("ShowTapImage"));
    EXPECT_EQ(store->getIntegerForKey("launches"), 3);
    EXPECT_EQ(store->getStringForKey("name"), "鍵");
    EXPECT_EQ(store->getStringForKey("missing", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, ADamagedStoreIsMovedAsideAndReadAsEmpty) {
    // The text breaks off inside a tag, so it cannot be parsed as a whole document.
    const std::string damaged = "<plist><dict><key>StopBGM</key><tr";
    folder.write("UserDefault.plist", damaged);
    LogCapture log;
    UserDefault* store = restarted();
    EXPECT_FALSE(store->getBoolForKey("StopBGM"));
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_EQ(FileTestFolder::read(folder.path() + "UserDefault.plist.corrupt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "UserDefault.plist"));

    store->setBoolForKey("ShowTapImage", true);
    EXPECT_TRUE(restarted()->getBoolForKey("ShowTapImage"));
}

TEST_F(UserDefaultTest, AFailedSaveIsWrittenByTheNextOne) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("StopSE", true);
    tk::setAtomicWriteFailure(tk::AtomicWriteStep::WriteData);
    {
        LogCapture log;
        store->setBoolForKey("StopBGM", true);
        EXPECT_TRUE(log.contains("UserDefault"));
    }
    EXPECT_TRUE(store->getBoolForKey("StopBGM"));  // kept in memory
    // Memory is still ahead of the file, so flush() tries again and reports the failure.
    EXPECT_FALSE(store->flush());
    tk::setAtomicWriteFailure(std::nullopt);
    // Setting the same value again still saves, because the file is behind.
    store->setBoolForKey("StopBGM", true);
    // With writing blocked again, the flush during the restart cannot help, so the values found
    // afterwards must come from the repeated set above.
    tk::setAtomicWriteFailure(tk::AtomicWriteStep::WriteData);
    store = restarted();  // the last flush fails too, and nothing needs it
    tk::setAtomicWriteFailure(std::nullopt);
    EXPECT_TRUE(store->getBoolForKey("StopBGM"));
    EXPECT_TRUE(store->getBoolForKey("StopSE"));
}
