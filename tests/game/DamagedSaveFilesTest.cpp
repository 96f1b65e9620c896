// Every save file and the settings store, damaged in every way a disk, a crash of another program or
// a bad copy can damage them: the game starts, keeps the damaged file aside, and plays on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SettingDataManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "plist/PlistReader.h"

namespace {

namespace fs = std::filesystem;
using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

// One file the game keeps in the writable folder.
struct SaveKind {
    const char* fileName;
    PlistValue::Type topLevel;
    // Whether an entry of the file (an array element, or the value under a key) is one the game keeps.
    std::function<bool(const std::string& key, const PlistValue& entry)> entryFits;
    // One step of play that rewrites the file.
    std::function<void()> play;
    // What that step does to the file's content.
    std::function<void(PlistValue& content)> played;
    // Whether the game, started afresh, shows the step's effect.
    std::function<bool()> showsPlayed;
};

bool fitsInt32(const PlistValue& v) {
    return v.getType() == PlistValue::Type::Integer && v.asInt64() >= INT32_MIN && v.asInt64() <= INT32_MAX;
}

bool isSettingKey(const std::string& key) {
    return key == "StopBGM" || key == "StopSE" || key == "ShowTapImage";
}

const SaveKind kKinds[] = {
    {"itemData.plist", PlistValue::Type::Array,
     [](const std::string&, const PlistValue& v) { return fitsInt32(v); },
     [] { DataManager::sharedManager()->addNewItem(2); }, [](PlistValue& c) { c.asArray().emplace_back(2); },
     [] {
         const std::vector<int> items = DataManager::sharedManager()->getItems();
         return !items.empty() && items.back() == 2;
     }},
    {"flagData.plist", PlistValue::Type::Map,
     [](const std::string&, const PlistValue& v) { return v.getType() == PlistValue::Type::Bool; },
     [] { DataManager::sharedManager()->setEnableFlag(2); }, [](PlistValue& c) { c.asMap()["2"] = true; },
     [] { return DataManager::sharedManager()->getEnableFlagWithFlagID(2); }},
    {"otherFlagData.plist", PlistValue::Type::Map,
     [](const std::string&, const PlistValue& v) { return v.getType() == PlistValue::Type::String; },
     [] { DataManager::sharedManager()->setOtherFlag("k", 2); }, [](PlistValue& c) { c.asMap()["k"] = "2"; },
     [] { return DataManager::sharedManager()->getOtherFlag("k") == PlistValue("2"); }},
    {"minigameData.plist", PlistValue::Type::Map,
     [](const std::string& key, const PlistValue& v) {
         return key == "count" && fitsInt32(v) && v.asInt64() >= 0 && v.asInt64() < INT32_MAX;
     },
     [] { DataManager::sharedManager()->foundMystery(); },
     [](PlistValue& c) { c.asMap()["count"] = c["count"].asInt() + 1; },
     [] { return DataManager::sharedManager()->getFoundMysteryCount() > 0; }},
    {"UserDefault.plist", PlistValue::Type::Map,
     [](const std::string& key, const PlistValue& v) {
         return !isSettingKey(key) || v.getType() == PlistValue::Type::Bool;
     },
     [] { SettingDataManager::sharedManager()->setShowTapImage(true); },
     [](PlistValue& c) { c.asMap()["ShowTapImage"] = true; },
     [] { return SettingDataManager::sharedManager()->getShowTapImage(); }},
};

void PrintTo(const SaveKind& kind, std::ostream* out) {
    *out << kind.fileName;
}

class DamagedSaveFilesTest : public GameDataTest, public ::testing::WithParamInterface<SaveKind> {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        good_ = goodFile();
    }

    // The file as the game itself writes it after some play.
    std::string goodFile() {
        DataManager* data = DataManager::sharedManager();
        data->addNewItem(5);
        data->addNewItem(1);
        data->addNewItem(5);
        data->setEnableFlag(3);
        data->setEnableFlag(11);
        data->setOtherFlag("clock", -4);
        data->setOtherFlag("door", 12);
        data->foundMystery();
        data->foundMystery();
        SettingDataManager* settings = SettingDataManager::sharedManager();
        settings->setStopBgm(true);
        settings->setStopSe(false);
        const std::string bytes = readSave(GetParam().fileName);
        restart();
        clearWritableFolder();
        return bytes;
    }

    void clearWritableFolder() {
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove_all(entry.path());
    }

    // The game as it starts: the saved progress for "CONTINUE", and the settings its sound and tap
    // effects ask for.
    static void startGame() {
        DataManager::sharedManager()->loadAllData();
        SettingDataManager* settings = SettingDataManager::sharedManager();
        settings->getStopBgm();
        settings->getStopSe();
        settings->getShowTapImage();
    }

    // Starts the game on the damaged file, plays one step, and starts again. Either the damaged
    // file is kept byte for byte beside the name plus ".corrupt", or the game kept everything it
    // held; in both cases the step is saved and survives the next start.
    void startOn(const std::string& damaged, std::optional<bool> mustSetAside = std::nullopt) {
        const SaveKind& kind = GetParam();
        const std::string corruptName = std::string(kind.fileName) + ".corrupt";
        restart();
        clearWritableFolder();
        writeSave(kind.fileName, damaged);

        tk::LogCapture log;
        startGame();
        const bool setAside = saveExists(corruptName);
        if (mustSetAside) {
            ASSERT_EQ(setAside, *mustSetAside) << "set aside";
        }
        const tk::PlistReadResult parsed = tk::PlistReader::parse(damaged);
        if (setAside) {
            ASSERT_EQ(readSave(corruptName), damaged);
            EXPECT_TRUE(log.contains(savePath(corruptName).string())) << "the log names the kept file";
        } else {
            ASSERT_TRUE(parsed.ok() && parsed.value.getType() == kind.topLevel)
                << "a file the game cannot read was not set aside";
            EXPECT_EQ(readSave(kind.fileName), damaged) << "a good file is left as it was";
        }

        kind.play();
        const tk::PlistReadResult saved = tk::PlistReader::parse(readSave(kind.fileName));
        ASSERT_TRUE(saved.ok()) << "the step after the damage was not saved: " << saved.reason;
        if (!setAside) {
            PlistValue expected = parsed.value;
            kind.played(expected);
            EXPECT_EQ(saved.value, expected) << "nothing the file held may be lost";
        }

        restart();
        startGame();
        EXPECT_TRUE(kind.showsPlayed()) << "the step is there after a restart";
        if (setAside) {
            EXPECT_EQ(readSave(corruptName), damaged) << "the kept file stays as it was";
        } else {
            EXPECT_FALSE(saveExists(corruptName));
        }
    }

    std::string good_;
    tk::LogCapture quiet_;  // thousands of starts: their log lines would bury a failure
};

TEST_P(DamagedSaveFilesTest, EmptyOrTruncatedAtAnyByte) {
    ASSERT_GT(good_.size(), 100u);
    for (size_t length = 0; length < good_.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        startOn(good_.substr(0, length));
        if (HasFatalFailure()) return;
    }
}

TEST_P(DamagedSaveFilesTest, SingleBitFlips) {
    std::mt19937 random(20240611u + static_cast<unsigned>(good_.size()));
    std::uniform_int_distribution<size_t> byte(0, good_.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int flip = 0; flip < 256; ++flip) {
        std::string damaged = good_;
        const size_t at = byte(random);
        const int which = bit(random);
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << which));
        SCOPED_TRACE("bit " + std::to_string(which) + " of byte " + std::to_string(at));
        startOn(damaged);
        if (HasFatalFailure()) return;
    }
}

TEST_P(DamagedSaveFilesTest, WrongTopLevel) {
    const bool array = GetParam().topLevel == PlistValue::Type::Array;
    const std::string otherContainer = array ? "<dict><key>1</key><integer>5</integer></dict>"
                                             : "<array><integer>1</integer><true/></array>";
    for (const std::string& body :
         {otherContainer, std::string(array ? "<dict/>" : "<array/>"), std::string("<string>5</string>"),
          std::string("<integer>1</integer>"), std::string("<true/>")}) {
        SCOPED_TRACE(body);
        startOn(plistText(body), true);
        if (HasFatalFailure()) return;
    }
}

// The XML of one entry of a save file: the game writes only booleans, integers and strings.
std::string entryXml(const PlistValue& v) {
    switch (v.getType()) {
        case PlistValue::Type::Bool:
            return v.asBool() ? "<true/>" : "<false/>";
        case PlistValue::Type::Integer:
            return "<integer>" + v.asString() + "</integer>";
        default:
            return "<string>" + v.asString() + "</string>";
    }
}

// The good file with entry `replaced` holding `value` instead, and optionally one more key.
std::string withEntry(const PlistValue& good, size_t replaced, const std::string& value,
                      const std::string& extraKey = "") {
    size_t index = 0;
    std::string body;
    if (good.getType() == PlistValue::Type::Array) {
        body = "<array>";
        for (const PlistValue& v : good.asArray()) body += index++ == replaced ? value : entryXml(v);
        body += "</array>";
    } else {
        body = "<dict>";
        for (const auto& [key, v] : good.asMap()) {
            body += "<key>" + key + "</key>" + (index++ == replaced ? value : entryXml(v));
        }
        if (!extraKey.empty()) body += "<key>" + extraKey + "</key>" + value;
        body += "</dict>";
    }
    return plistText(body);
}

PlistValue valueOf(const std::string& xml) {
    return tk::PlistReader::parse(plistText("<array>" + xml + "</array>")).value.asArray().at(0);
}

// Every entry of the good file in turn holds a value of each type; a map also gets a key of its own.
TEST_P(DamagedSaveFilesTest, WrongEntryTypes) {
    const SaveKind& kind = GetParam();
    const char* const values[] = {"<string>5</string>",
                                  "<string>yes</string>",
                                  "<integer>7</integer>",
                                  "<integer>-1</integer>",
                                  "<integer>2147483647</integer>",
                                  "<integer>99999999999</integer>",
                                  "<real>2.5</real>",
                                  "<true/>",
                                  "<false/>",
                                  "<date>2024-01-02T03:04:05Z</date>",
                                  "<data>AAEC</data>",
                                  "<array><integer>1</integer></array>",
                                  "<array/>",
                                  "<dict><key>1</key><true/></dict>",
                                  "<dict/>"};
    const tk::PlistReadResult good = tk::PlistReader::parse(good_);
    ASSERT_TRUE(good.ok());
    const bool array = kind.topLevel == PlistValue::Type::Array;
    const size_t count = array ? good.value.asArray().size() : good.value.asMap().size();
    ASSERT_GT(count, 0u);
    for (size_t replaced = 0; replaced < count; ++replaced) {
        const std::string key = array ? "" : std::next(good.value.asMap().begin(), replaced)->first;
        for (const char* value : values) {
            SCOPED_TRACE("entry " + std::to_string(replaced) + " \"" + key + "\" = " + value);
            startOn(withEntry(good.value, replaced, value), !kind.entryFits(key, valueOf(value)));
            if (HasFatalFailure()) return;
        }
    }
    if (!array) {
        SCOPED_TRACE("a key the game never writes");
        startOn(withEntry(good.value, SIZE_MAX, "<string>1</string>", "zzz"),
                !kind.entryFits("zzz", PlistValue("1")));
    }
}

std::string kindName(const ::testing::TestParamInfo<SaveKind>& info) {
    std::string name = info.param.fileName;
    name = name.substr(0, name.find('.'));
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySaveFile, DamagedSaveFilesTest, ::testing::ValuesIn(kKinds), kindName);

}  // namespace
