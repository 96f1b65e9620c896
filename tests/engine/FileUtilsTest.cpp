/*
 * Checks how FileUtils finds, reads, writes and removes files, against real files in a temporary
 * folder. Names are looked up in the search paths in order and then in the writable folder, while
 * changes are allowed in the writable folder only. Reading has two layers: one returns a status
 * and a reason and leaves logging to the caller, the other returns plain values and logs failures
 * itself. FileUtils is a shared instance and the injected write failures are global, so the
 * fixture sets both up for each test and clears them afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"

using tk::AtomicWriteStep;
using tk::FileUtils;
using tk::LogCapture;
using tk::PlistArray;
using tk::PlistMap;
using tk::PlistReadResult;
using tk::PlistReadStatus;
using tk::PlistValue;

namespace {

const std::string kSmallMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
    "version=\"1.0\">\n<dict><key>a</key><integer>1</integer></dict>\n"
    "</plist>\n";

// Each test starts with the search folders "first" and "second" and the writable folder "save",
// all below a fresh root. Tests place files there under relative names and look them up through
// `files`.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty root the paths below would point outside the temporary folder, so the test
        // stops before it sets any of them.
        ASSERT_FALSE(root.path().empty());
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(root.path());
        files->setSearchPaths({"first", "second"});
        files->setWritablePath(root.path() + "save");
        // Read back from FileUtils rather than reused, since it comes back with a '/' at the end
        // and tests append file names to it directly.
        writable = files->getWritablePath();
    }
    void TearDown() override {
        // A failure left switched on would make writes in later tests fail as well.
        tk::setAtomicWriteFailure(std::nullopt);
        files->setSearchPaths({});
    }

    FileTestFolder root;
    FileUtils* files = nullptr;
    std::string writable;
};

}  // namespace

TEST_F(FileUtilsTest, LooksInSearchPathsInOrderThenTheWritableFolder) {
    // Each copy holds the name of its folder, so the content that comes back tells which folder
    // won. "both.txt" exists in three places, the other names in one.
    root.write("first/both.txt", "first");
    root.write("second/both.txt", "second");
    root.write("second/only-second.txt", "only second");
    root.write("save/both.txt", "writable");
    root.write("save/only-writable.txt", "only writable");
    root.write("first/sub/inner.txt", "inner");

    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root.path() + "first/", root.path() + "second/"}));
    EXPECT_EQ(writable, root.path() + "save/");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "first");
    EXPECT_EQ(files->getStringFromFile("only-second.txt"), "only second");
    EXPECT_EQ(files->getStringFromFile("only-writable.txt"), "only writable");
    EXPECT_EQ(files->fullPathForFilename("sub/inner.txt"), root.path() + "first/sub/inner.txt");
    // A file that is not found gives an empty path, not an error.
    EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files->isFileExist("sub"));  // a folder is not a file

    files->addSearchPath("second", true);  // already there: not added twice, order unchanged
    EXPECT_EQ(files->getSearchPaths().size(), 2u);
    // `true` puts the new path in front of the others, so its copy of "both.txt" now hides the one
    // in "first".
    files->addSearchPath(root.path() + "third/", true);
    root.write("third/both.txt", "third");
    // The same name was resolved to "first" earlier in this test, so the result also shows that an
    // older lookup does not stick.
    EXPECT_EQ(files->getStringFromFile("both.txt"), "third");

    // Relative search paths follow the resource root.
    FileTestFolder other;
    other.write("first/both.txt", "other root");
    // The root is changed before the search paths are set, so that "first" is resolved against the
    // new root.
    files->setDefaultResourceRootPath(other.path());
    files->setSearchPaths({"first"});
    EXPECT_EQ(files->getStringFromFile("both.txt"), "other root");
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheAllowedFolders) {
    root.write("first/ok.plist", kSmallMap);
    root.write("first/..hidden", kSmallMap);  // dots are fine in names
    root.write("outside.plist", kSmallMap);
    root.write("save/game.plist", kSmallMap);
    // `refusedWithLog` separates a name that is not allowed from one that is merely absent: both
    // give found = false, but only the first is logged as refused.
    struct Case {
        std::string name;
        bool found;
        bool refusedWithLog;
    };
    // Any ".." component is refused, even in "sub/../ok.plist", which would end up at an allowed
    // file; dots within a longer name are fine. Absolute paths must lie in a search path or the
    // writable folder. The explicit length 10 keeps the zero byte after the 8 characters of
    // "ok.plist"; without it the string would end there and name a file that exists.
    const Case cases[] = {
        {"ok.plist", true, false},
        {"..hidden", true, false},
        {"./ok.plist", true, false},
        {root.path() + "first/ok.plist", true, false},
        {root.path() + "save/game.plist", true, false},
        {root.path() + "save//./game.plist", true, false},
        {"../outside.plist", false, true},
        {"sub/../ok.plist", false, true},
        {"..", false, true},
        {root.path() + "first/../outside.plist", false, true},
        {root.path() + "outside.plist", false, true},
        {"/etc/passwd", false, true},
        {"", false, true},
        {std::string("ok.plist\0x", 10), false, true},
        {"missing.plist", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(files->isFileExist(c.name), c.found);
        EXPECT_EQ(log.contains("refused"), c.refusedWithLog);
        // Drops the line isFileExist may have logged, so the last check of the loop sees only what
        // readValueMap does.
        log.clear();
        const PlistReadResult result = files->readValueMap(c.name);
        EXPECT_EQ(result.ok(), c.found) << result.reason;
        if (c.refusedWithLog) {
            EXPECT_EQ(result.status, PlistReadStatus::RefusedName);
        }
        EXPECT_TRUE(log.lines().empty());  // the reporting API leaves logging to the caller
    }

    // Writes and removals go to the writable folder only.
    LogCapture log;
    // Being in a search path is enough for reading but not for writing or removing.
    EXPECT_FALSE(files->writeStringToFile("x", root.path() + "first/new.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", root.path() + "elsewhere.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", writable + "../escape.txt"));
    EXPECT_FALSE(files->removeFile(root.path() + "first/ok.plist"));
    EXPECT_FALSE(files->removeFile("../outside.plist"));
    // One line for each of the five refused calls.
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(root.path() + "first/ok.plist"));
    EXPECT_TRUE(std::filesystem::exists(root.path() + "outside.plist"));
    EXPECT_FALSE(std::filesystem::exists(root.path() + "elsewhere.txt"));
    // "../escape.txt" after the writable folder would have landed directly in the root.
    EXPECT_FALSE(std::filesystem::exists(root.path() + "escape.txt"));

    // A relative name is taken from the writable folder, and the folders missing on the way are
    // created.
    EXPECT_TRUE(files->writeStringToFile("y", "relative/in/save.txt"));
    EXPECT_EQ(FileTestFolder::read(writable + "relative/in/save.txt"), "y");
    EXPECT_TRUE(files->removeFile(writable + "game.plist"));
    EXPECT_FALSE(files->removeFile(writable + "game.plist"));  // already gone
}

TEST_F(FileUtilsTest, UnreadablePlistsReadAsEmptyWithOneLogLine) {
    root.write("save/broken.plist", "<plist><dict><key>a</key>");
    root.write("save/list.plist", "<plist><array><integer>1</integer></array></plist>");
    root.write("save/map.plist", kSmallMap);
    std::filesystem::create_directories(root.path() + "save/folder.plist");
    // Neither may block the read nor lead out of the save folder.
    ASSERT_EQ(::mkfifo((root.path() + "save/fifo.plist").c_str(), 0600), 0);
    // The link leads to a valid plist in the same folder, so it can only fail for being a link and
    // not for what it points to.
    std::filesystem::create_symlink(root.path() + "save/map.plist", root.path() + "save/link.plist");
    // A sparse 100 MB file: refused from its size alone, without reading it.
    {
        const std::string big = root.write("save/huge.plist", "");
        std::filesystem::resize_file(big, 100u * 1024u * 1024u);
    }
    struct Case {
        const char* name;
        bool asMap;
        PlistReadStatus status;
        const char* reasonFragment;
    };
    // The fragment must appear both in the reason returned to the caller and in the log line, so a
    // failure can be told apart from the log alone.
    const Case cases[] = {
        {"nothing.plist", true, PlistReadStatus::NotFound, "not found"},
        {"broken.plist", true, PlistReadStatus::Malformed, "XML error"},
        {"list.plist", true, PlistReadStatus::WrongTopLevel, "not a dictionary"},
        {"map.plist", false, PlistReadStatus::WrongTopLevel, "not an array"},
        {"folder.plist", true, PlistReadStatus::ReadFailed, "a folder, not a file"},
        {"fifo.plist", true, PlistReadStatus::ReadFailed, "a FIFO, not a file"},
        {"link.plist", true, PlistReadStatus::ReadFailed, "a symbolic link"},
        {"huge.plist", true, PlistReadStatus::TooLarge, "over the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlistReadResult result = c.asMap ? files->readValueMap(c.name) : files->readValueVector(c.name);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.reason.find(c.reasonFragment), std::string::npos) << result.reason;
        // Corrupt means that the file was found but its content is unusable: malformed, of the
        // wrong type or too large. A missing file, or something that is not a regular file, does
        // not count, so callers can treat the two groups differently.
        EXPECT_EQ(result.isCorrupt(), c.status != PlistReadStatus::NotFound && c.status != PlistReadStatus::ReadFailed);

        LogCapture log;
        // The plain readers turn every one of these failures into an empty result, which looks
        // like an empty file; the single log line is the only trace.
        if (c.asMap) {
            EXPECT_TRUE(files->getValueMapFromFile(c.name).empty());
        } else {
            EXPECT_TRUE(files->getValueVectorFromFile(c.name).empty());
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.name), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reasonFragment), std::string::npos) << log.lines()[0];
    }
    // The counterpart: files refused above for their top-level type read well through the matching
    // call.
    EXPECT_EQ(files->getValueVectorFromFile("list.plist"), PlistArray{1});
    EXPECT_EQ(files->getValueMapFromFile(writable + "map.plist"), (PlistMap{{"a", 1}}));
}

TEST_F(FileUtilsTest, WritesAndReadsBackPlistsAndBytes) {
    // Mixes a boolean, text beyond ASCII and a list of an integer and a fraction, so the
    // comparison fails if a type or the encoding is lost on the way.
    const PlistMap map{{"1", true}, {"name", "引き出し"}, {"list", PlistArray{1, 2.5}}};
    ASSERT_TRUE(files->writeValueMapToFile(map, writable + "flagData.plist"));
    EXPECT_EQ(files->getValueMapFromFile(writable + "flagData.plist"), map);
    // The short name works as well, because the lookup ends in the writable folder.
    EXPECT_EQ(files->getValueMapFromFile("flagData.plist"), map);

    const PlistArray items{3, 1, 2};
    ASSERT_TRUE(files->writeValueVectorToFile(items, writable + "itemData.plist"));
    EXPECT_EQ(files->getValueVectorFromFile(writable + "itemData.plist"), items);

    // The length has to be given because the first byte is zero: 4 special bytes, a space and the
    // 6 letters of "binary" make 11. The line ending in the middle would show any text-mode
    // conversion.
    const std::string bytes("\x00\xff\r\n binary", 11);
    ASSERT_TRUE(files->writeStringToFile(bytes, writable + "blob.bin"));
    EXPECT_EQ(files->getDataFromFile("blob.bin"), bytes);

    LogCapture log;
    // A null value cannot be stored in a plist, so the write is refused, and the earlier content
    // of the file must survive the attempt.
    EXPECT_FALSE(files->writeValueVectorToFile(PlistArray{PlistValue()}, writable + "itemData.plist"));
    EXPECT_TRUE(log.contains("null"));
    EXPECT_EQ(files->getValueVectorFromFile(writable + "itemData.plist"), items);
}

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheOldFile) {
    const std::string path = writable + "itemData.plist";
    const PlistArray old{1, 2, 3};
    const PlistArray replacement{9};
    ASSERT_TRUE(files->writeValueVectorToFile(old, path));

    // The steps up to and including the rename. If one of them fails, the old file has not been
    // replaced yet, so it must read back unchanged.
    const AtomicWriteStep beforeRename[] = {AtomicWriteStep::CreateTemporary, AtomicWriteStep::WriteData,
                                            AtomicWriteStep::SyncData, AtomicWriteStep::CloseTemporary,
                                            AtomicWriteStep::Rename};
    for (const AtomicWriteStep step : beforeRename) {
        SCOPED_TRACE(tk::atomicWriteStepName(step));
        // Makes the next writes fail at this step. Each round sets its own step, and the last one
        // is replaced after the loop.
        tk::setAtomicWriteFailure(step);
        LogCapture log;
        EXPECT_FALSE(files->writeValueVectorToFile(replacement, path));
        EXPECT_TRUE(log.contains(path)) << (log.lines().empty() ? "" : log.lines()[0]);
        // The log names both the file and the step, so a failed save can be placed from the log.
        EXPECT_TRUE(log.contains(tk::atomicWriteStepName(step)));
        EXPECT_EQ(files->getValueVectorFromFile(path), old);
        // No temporary file is left behind.
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(writable)) {
            EXPECT_FALSE(tk::AtomicFileWriter::isTemporaryName(entry.path().filename().string()));
            ++entries;
        }
        // The single entry is itemData.plist itself.
        EXPECT_EQ(entries, 1u);
    }

    // After the rename the new content is in place, but the write is still reported as failed,
    // because it is not yet known to be durable.
    tk::setAtomicWriteFailure(AtomicWriteStep::SyncDirectory);
    EXPECT_FALSE(files->writeValueVectorToFile(replacement, path));
    // Switches the failure off before the content is checked, leaving nothing behind for later
    // writes.
    tk::setAtomicWriteFailure(std::nullopt);
    EXPECT_EQ(files->getValueVectorFromFile(path), replacement);
}

TEST_F(FileUtilsTest, AtomicWriteKeepsThePermissionsOfTheOldFile) {
    const std::string path = root.write("save/private.plist", kSmallMap);
    // Readable and writable by the owner only. The write replaces the file with a new one, so
    // these permissions survive only if they are carried over on purpose.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(files->writeValueMapToFile(PlistMap{{"b", 2}}, path));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FileUtilsTest, SettingTheWritableFolderRemovesLeftoverTemporaryFiles) {
    files->addOwnedFileNames({"itemData.plist"});
    // A leftover is recognised by a leading dot, a file name FileUtils owns, optionally
    // ".corrupt", and ".tmp-" with six letters or digits. "itemData.plist" is owned through the
    // call above; "UserDefault.plist" counts without being added here.
    const std::string leftovers[] = {"save/.itemData.plist.tmp-Ab12Yz", "save/.UserDefault.plist.tmp-000000",
                                     "save/.itemData.plist.corrupt.tmp-zzzzzz"};
    // Only our own names, and only in the folder itself: the rest may be anyone's.
    const std::string kept[] = {"save/itemData.plist.tmp-Ab12Yz", "save/.x.plist.tmp-short",
                                "save/.tmp-Ab12Yz",               "save/.notes.tmp-Ab12Y!",
                                "save/.x.plist.tmp-000000",       "save/sub/.itemData.plist.tmp-Ab12Yz"};
    for (const auto& name : leftovers) root.write(name, "half a file");
    // Each of these misses at least one condition: no leading dot, five characters instead of six,
    // no file name, a '!' in the ending, a name that was never added, or a place in a subfolder.
    for (const auto& name : kept) root.write(name, "not ours");
    LogCapture log;
    // The folder is the same as before; setting it again is what starts the cleanup.
    files->setWritablePath(writable);
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(root.path() + name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(root.path() + name)) << name;
    // One line for each removed file, and none for those left alone.
    EXPECT_EQ(log.lines().size(), 3u);

    // A missing writable folder is made.
    files->setWritablePath(root.path() + "new/deeper");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "new/deeper"));
    // The path was given without a '/' at the end and comes back with one.
    EXPECT_EQ(files->getWritablePath(), root.path() + "new/deeper/");
}
