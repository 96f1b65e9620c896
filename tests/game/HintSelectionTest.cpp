/*
 * Checks which hint the data manager picks and in what language it gives the text. The tests write
 * a flag file, set flags on the shared manager and then query it, reading the captured log to see
 * which flag numbers were reported as having no record. The choice is the first record whose flag
 * is not set, or the last record when all are set, or 0 when there is none. File and flags have to
 * be in place before the query, and a case that needs clean flags restarts first.
 */
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/Device.h"

namespace {

class HintSelectionTest : public GameDataTest {
protected:
    // A "flag.plist" with one record per ID; each hint text names its flag and language.
    void writeFlagFile(const std::vector<int>& ids) {
        std::string body = "<dict>";
        for (int id : ids) {
            const std::string n = std::to_string(id);
            body += "<key>" + n + "</key><dict><key>hint_en</key><string>en " + n +
                    "</string><key>hint_ja</key><string>ja " + n + "</string><key>hint_ch</key><string>ch " +
                    n + "</string><key>hint_ko</key><string>ko " + n + "</string></dict>";
        }
        writeContent("flag.plist", plistText(body + "</dict>"));
    }

    // Flags add up on the current manager, so this belongs after restart() and not before it.
    static void setFlags(const std::vector<int>& ids) {
        for (int id : ids) DataManager::sharedManager()->setEnableFlag(id);
    }
};

// One row of the selection table. The IDs in loggedMissing stand in the order in which their log
// lines are expected.
struct HintCase {
    const char* name;
    std::vector<int> inFile;
    std::vector<int> set;
    int expected;
    std::vector<int> loggedMissing;
};

// With records 1, 2 and 5 and flags 1 and 2 set, numbers 3 and 4 have no record and are logged,
// and 5 is the answer. If flag 3 is set as well, only 4 is logged, because a set flag needs no
// hint.
TEST_F(HintSelectionTest, TheFirstFlagNotYetSet) {
    const HintCase cases[] = {
        {"none set", {1, 2, 3}, {}, 1, {}},
        {"first four set", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4}, 5, {}},
        {"a gap after the set flags", {1, 2, 5}, {1}, 2, {}},
        {"the gap is skipped with a log line", {1, 2, 5}, {1, 2}, 5, {3, 4}},
        {"a set flag without a record is skipped silently", {1, 2, 5}, {1, 2, 3}, 5, {4}},
        {"all set gives the last flag", {1, 2, 5}, {1, 2, 5}, 5, {3, 4}},
        {"set flags out of order", {1, 2, 3}, {2}, 1, {}},
        {"empty file", {}, {}, 0, {}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a restart the flags of one row would still be set in the next: row two sets 1 to
        // 4, while row three expects 2 to be open.
        restart();
        writeFlagFile(c.inFile);
        setFlags(c.set);
        tk::LogCapture log;
        EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), c.expected);
        std::vector<std::string> missing;
        // Other log lines may occur, so just those about missing flags are kept.
        for (const std::string& line : log.lines()) {
            if (line.find("は存在しません") != std::string::npos) missing.push_back(line);
        }
        std::vector<std::string> expectedMissing;
        for (int id : c.loggedMissing)
            expectedMissing.push_back("flag" + std::to_string(id) + "は存在しません");
        // Comparing whole vectors checks the order and the absence of extra lines as well as the
        // IDs.
        EXPECT_EQ(missing, expectedMissing);
    }
}

// The walk went over every number up to the largest key, logging each: 51 million lines for a key
// near 2^31. It goes over the keys now; the gaps are logged up to a limit and then summed up.
TEST_F(HintSelectionTest, AKeyNearTheIntegerLimitCostsNoMoreThanItsNeighbours) {
    // Flag 40 is set but has no record, so it must be left out of the count of gaps.
    writeFlagFile({1, 2, 2147483000});
    setFlags({1, 2, 40});
    tk::LogCapture log;
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 2147483000);
    // 32 single lines, for flags 3 to 34, and one line that sums up the rest.
    EXPECT_EQ(log.lines().size(), 33u);
    EXPECT_TRUE(log.contains("flag3は存在しません"));
    EXPECT_TRUE(log.contains("flag34は存在しません"));
    EXPECT_FALSE(log.contains("flag35は存在しません"));
    // Numbers 3 to 2147482999 are 2147482997 candidates; less the set flag 40 and the 32 already
    // logged, 2147482964 remain.
    EXPECT_TRUE(log.contains("flag.plist: " + std::to_string(2147483000 - 3 - 1 - 32) +
                             " more flag IDs up to 2147483000 have no record"));

    setFlags({2147483000});
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 2147483000) << "all set: the last one";
    restart();
    // This key is the largest 32-bit int, so a counter stepped past it would overflow.
    writeFlagFile({1, 2147483647});
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 1);
}

TEST_F(HintSelectionTest, KeysThatAreNotNumbersCountAsZero) {
    // "hint" counts as 0 and is passed over in favour of 2. Alone in the file, it gives the same 0
    // as a file without hints.
    writeContent("flag.plist", plistText("<dict><key>hint</key><dict/><key>2</key><dict/></dict>"));
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 2);
    writeContent("flag.plist", plistText("<dict><key>hint</key><dict/></dict>"));
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 0);
}

TEST_F(HintSelectionTest, TheFileIsReadOnEveryQuery) {
    writeFlagFile({1, 2});
    DataManager::sharedManager()->setEnableFlag(1);
    EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), "en 2");
    // There is no restart here, so a manager that kept the first file would still answer 2. In the
    // new file 2 has no record and the answer moves on to 3.
    writeFlagFile({1, 3});
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 3);
    EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), "en 3");
}

struct LanguageCase {
    const char* language;
    const char* expected;
};

TEST_F(HintSelectionTest, MessageInTheDeviceLanguage) {
    writeFlagFile({1, 2});
    DataManager::sharedManager()->setEnableFlag(1);
    // "zh" reads the key hint_ch, and a language without a key of its own, such as "fr", gets the
    // English text.
    const LanguageCase cases[] = {
        {"ja", "ja 2"}, {"en", "en 2"}, {"zh", "ch 2"}, {"ko", "ko 2"}, {"fr", "en 2"}};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        tk::Device::setLanguageCode(c.language);
        tk::LogCapture log;
        EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), c.expected);
        // The log line belongs to empty texts; English given for "fr" is a normal choice and is
        // not reported.
        EXPECT_FALSE(log.contains("ヒントtextが空なので英語版を仮に入れます"));
    }
}

// The Korean text is present but empty, while the Japanese and Chinese keys are absent. Both cases
// end in the English text and a log line.
TEST_F(HintSelectionTest, AnEmptyHintFallsBackToEnglish) {
    writeContent("flag.plist", plistText("<dict><key>1</key><dict><key>hint_en</key><string>look up</string>"
                                         "<key>hint_ko</key><string></string></dict></dict>"));
    for (const char* language : {"ko", "ja", "zh"}) {
        SCOPED_TRACE(language);
        tk::Device::setLanguageCode(language);
        tk::LogCapture log;
        EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), "look up");
        EXPECT_TRUE(log.contains("ヒントtextが空なので英語版を仮に入れます"));
    }
}

// A missing file and a file with an empty dictionary give the same empty message; the missing one
// is also named in the log.
TEST_F(HintSelectionTest, NoHintsGiveAnEmptyMessage) {
    tk::LogCapture log;
    EXPECT_EQ(DataManager::sharedManager()->getHintIndex(), 0) << "no flag.plist at all";
    EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), "");
    EXPECT_TRUE(log.contains("flag.plist"));
    writeFlagFile({});
    EXPECT_EQ(DataManager::sharedManager()->getHintMessage(), "");
}

}  // namespace
