/*
 * Holds the state of the game (current back, items, flags, passcode, minigame progress) and
 * answers questions about the content files from it. Content getters look up records by decimal
 * key, most of them for the back in nowBack_, and return copies that a reload cannot invalidate.
 * Changes to items, permanent flags, other flags and the minigame count are written to their save
 * files straight away, while temporary flags, the passcode and the selection live only in memory.
 * Item changes, moves and finds are announced through GameEvents after the state has changed, so
 * that listeners read the new values.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <utility>

#include "Utils/Common.h"
#include "base/Log.h"
#include "data/GameEvents.h"
#include "data/SaveTransaction.h"
#include "platform/FileUtils.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

// Null until sharedManager is first called and again after destroyInstance; the next call then
// builds a manager with nothing loaded, so loadAllData is needed to bring the progress back.
DataManager* instance = nullptr;

// The numeric value of a decimal key; text that is not a number counts as 0.
int64_t numericKey(const std::string& key) {
    return PlistValue(key).asInt64();
}

}  // namespace

DataManager* DataManager::sharedManager() {
    if (!instance) instance = new DataManager();
    return instance;
}

const std::vector<std::string>& DataManager::saveFileNames() {
    static const std::vector<std::string> names{"itemData.plist", "flagData.plist", "otherFlagData.plist",
                                                "minigameData.plist"};
    return names;
}

void DataManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

DataManager::DataManager() {
    tk::FileUtils::getInstance()->addOwnedFileNames(saveFileNames());
    nowBack_ = 1;
}

// Gives the one decimal form used for keys and for stored flag values: 7 becomes "7", never "07".
// The longest 32-bit result, "-2147483648", needs 12 bytes with its terminator and fits the
// buffer.
std::string DataManager::keyForID(int id) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", id);
    return buffer;
}

// --- Content -----------------------------------------------------------------------------------

PlistMap DataManager::getBackData() {
    // A missing record is only logged here; callers still get a map. Returning by value gives them
    // a copy of their own that survives a reload.
    const PlistValue& record = backFile_.entry(keyForID(nowBack_));
    if (record.getType() != PlistValue::Type::Map) {
        tk::log("back.plist has no record for back %d", nowBack_);
    }
    return record.asMap();
}

// Looks up one key of the current back's record and returns the value itself, not a reference,
// because the map it comes from is a local copy. The getters further down build on this and copy
// their part out before the temporary value dies.
PlistValue DataManager::backDataValue(const char* key) {
    const PlistMap back = getBackData();
    auto it = back.find(key);
    return it == back.end() ? PlistValue() : it->second;
}

PlistArray DataManager::getTouchDataArray() {
    return touchFile_.entry(keyForID(nowBack_)).asArray();
}

PlistValue DataManager::getAnimationData(int animationID) {
    return animationFile_.entry(keyForID(animationID));
}

PlistMap DataManager::getItemData(int itemID) {
    const PlistValue& record = itemFile_.entry(keyForID(itemID));
    if (record.getType() != PlistValue::Type::Map) {
        tk::log("item.plist has no record for item %d", itemID);
    }
    return record.asMap();
}

PlistMap DataManager::getPanelData() {
    return panelAdFile_.entry(keyForID(nowBack_)).asMap();
}

PlistMap DataManager::getMiniGameData() {
    return minigameFile_.entries();
}

// Only the back and touch files can be replaced; any other name returns false and changes nothing.
// The map is moved at most once, since the method returns right after the match.
bool DataManager::replaceContent(const std::string& fileName, tk::PlistMap entries) {
    for (ContentFile* file : {&backFile_, &touchFile_}) {
        if (file->fileName() != fileName) continue;
        file->replace(std::move(entries));
        return true;
    }
    return false;
}

std::vector<std::string> DataManager::reloadContent() {
    std::vector<std::string> failed;
    for (ContentFile* file :
         {&backFile_, &touchFile_, &animationFile_, &itemFile_, &minigameFile_, &panelAdFile_}) {
        std::string why;
        // One bad file does not stop the others: its name goes on the list and the loop carries
        // on.
        if (file->reload(why)) continue;
        tk::log("reload: \"%s\" cannot be read (%s); the game keeps its old content",
                file->fileName().c_str(), why.c_str());
        failed.push_back(file->fileName());
    }
    // The hints are read afresh whenever one is shown; a damaged file is only reported.
    tk::FileUtils* files = tk::FileUtils::getInstance();
    // A missing flag.plist is not a failure. Nothing is stored from this read, as the hint methods
    // do not use a ContentFile object.
    if (files->isFileExist("flag.plist")) {
        const tk::PlistReadResult hints = files->readValueMap("flag.plist");
        if (!hints.ok()) {
            tk::log("reload: \"flag.plist\" cannot be read (%s); no hint shows until it is mended",
                    hints.reason.c_str());
            failed.push_back("flag.plist");
        }
    }
    tk::log("reload: the content files were read again%s", failed.empty() ? "" : ", but not all of them");
    return failed;
}

PlistMap DataManager::getSupplementsMap() {
    return backDataValue("supplements").asMap();
}
PlistMap DataManager::getRemoveSupplementsMap() {
    return backDataValue("supplements_remove").asMap();
}
PlistArray DataManager::getCoverNames() {
    return backDataValue("coverNames").asArray();
}
PlistArray DataManager::getTemporarySupplementsVec() {
    return backDataValue("supplements_temporary").asArray();
}
PlistArray DataManager::getOtherFlagSupplementsVec() {
    return backDataValue("supplements_other").asArray();
}
PlistMap DataManager::getLabelSupplementsMap() {
    return backDataValue("labelSupplements").asMap();
}
PlistValue DataManager::getLabelsAnswer() {
    return backDataValue("labelSupplements")["answer"];
}
PlistMap DataManager::getSwitchSpritesMap() {
    return backDataValue("switchSprites").asMap();
}
PlistValue DataManager::getSwitchSpriteAnswer() {
    return backDataValue("switchSprites")["answer"];
}
bool DataManager::getSwitchUseOrder() {
    return backDataValue("switchSprites")["useOrder"].asBool();
}
PlistMap DataManager::getDragableSupplementsMap() {
    return backDataValue("dragableSprite").asMap();
}
PlistMap DataManager::getSliderSupplementsMap() {
    return backDataValue("sliderSprites").asMap();
}
PlistMap DataManager::getRotateSupplementsMap() {
    return backDataValue("rotateSprites").asMap();
}
PlistMap DataManager::getOrderSupplementsMap() {
    return backDataValue("orderSprites").asMap();
}
PlistArray DataManager::getParticleVector() {
    return backDataValue("particles").asArray();
}
PlistMap DataManager::getInputMap() {
    return backDataValue("useInput").asMap();
}

// --- Saved progress ----------------------------------------------------------------------------

void DataManager::loadAllData() {
    loadItemData();
    loadFlagData();
    loadOtherFlagData();
    loadMinigameData();
}

bool DataManager::isExistItemData() {
    return itemSave_.exists();
}
bool DataManager::isExistFlagData() {
    return flagSave_.exists();
}

void DataManager::loadItemData() {
    const PlistValue saved = itemSave_.read(PlistValue::Type::Array);
    size_t skipped = 0;
    for (const PlistValue& entry : saved.asArray()) {
        const int64_t id = entry.asInt64();
        // Accepts only integers that fit 32 bits, so that the cast below loses nothing: 2147483648
        // is skipped, 2147483647 is kept.
        if (entry.getType() != PlistValue::Type::Integer || id < INT32_MIN || id > INT32_MAX) {
            tk::log("%s: skipped an item entry of type %s (%s), expected an integer",
                    itemSave_.getFileName().c_str(), tk::plistTypeName(entry.getType()),
                    entry.asString().c_str());
            ++skipped;
            continue;
        }
        items_.push_back(static_cast<int>(id));
    }
    // The next saveItemData writes only the accepted entries, so the file with the rejected ones
    // is set aside first.
    if (skipped > 0) itemSave_.keepCopyAside();
    logAbsurdItemCount();
}

void DataManager::logAbsurdItemCount() {
    // A player holds each item of the room at most a few times over; a list longer than the room has
    // items was not made by playing it. It is kept as saved (the bar shows what fits, the rest costs
    // nothing per frame): dropping entries on a guess could lose what a player really holds.
    const size_t roomItems = itemFile_.entries().size();
    if (items_.size() <= roomItems) return;
    std::map<int, size_t> times;
    for (const int id : items_) ++times[id];
    // times cannot be empty here, because items_ is longer than roomItems and so holds at least
    // one entry. On a tie max_element picks the first, which is the lowest item number.
    const auto most = std::max_element(times.begin(), times.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    tk::warn("%s holds %zu items, more than the %zu items of the room (item %d %zu times); kept as saved",
            itemSave_.getFileName().c_str(), items_.size(), roomItems, most->first, most->second);
}

// Writes the list in its order and with duplicates, both of which matter to the player's bar after
// loading.
void DataManager::saveItemData() {
    PlistArray array;
    array.reserve(items_.size());
    for (int id : items_) array.emplace_back(id);
    itemSave_.write(PlistValue(std::move(array)), "アイテムのデータを%sに書き出しました。");
}

void DataManager::loadFlagData() {
    const PlistValue saved = flagSave_.read(PlistValue::Type::Map);
    // The accepted flags are gathered apart and replace flags_ in one step, so a load discards
    // whatever was in memory before.
    PlistMap flags;
    size_t skipped = 0;
    for (const auto& [key, value] : saved.asMap()) {
        if (value.getType() != PlistValue::Type::Bool) {
            tk::log("%s: skipped flag \"%s\" of type %s, expected a boolean", flagSave_.getFileName().c_str(),
                    key.c_str(), tk::plistTypeName(value.getType()));
            ++skipped;
            continue;
        }
        flags.emplace(key, value);
    }
    flags_ = std::move(flags);
    if (skipped > 0) flagSave_.keepCopyAside();
    tk::log("フラグデータをローディングしました。");
}

void DataManager::saveFlagData() {
    flagSave_.write(PlistValue(flags_), "フラグのデータを%sに書き出しました。");
}

void DataManager::loadOtherFlagData() {
    const PlistValue saved = otherFlagSave_.read(PlistValue::Type::Map);
    PlistMap otherFlags;
    size_t skipped = 0;
    for (const auto& [key, value] : saved.asMap()) {
        // setOtherFlag stores its number as text, so a saved value of any other type did not come
        // from it.
        if (value.getType() != PlistValue::Type::String) {
            tk::log("%s: skipped other flag \"%s\" of type %s, expected a string",
                    otherFlagSave_.getFileName().c_str(), key.c_str(), tk::plistTypeName(value.getType()));
            ++skipped;
            continue;
        }
        otherFlags.emplace(key, value);
    }
    otherFlags_ = std::move(otherFlags);
    if (skipped > 0) otherFlagSave_.keepCopyAside();
    tk::log("その他のフラグデータをローディングしました。");
}

void DataManager::saveOtherFlagData() {
    otherFlagSave_.write(PlistValue(otherFlags_), "その他のフラグのデータを%sに書き出しました。");
}

void DataManager::logFlags() {
    std::vector<std::pair<int64_t, const PlistMap::value_type*>> ordered;
    ordered.reserve(flags_.size());
    // Keeps pointers into flags_ instead of copies, which is fine as long as nothing changes
    // flags_ before the loop below ends.
    for (const auto& entry : flags_) ordered.emplace_back(numericKey(entry.first), &entry);
    // Sorts by number, so 9 comes before 10, which it would not as text. The stable sort leaves
    // keys with equal numbers in the map's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    tk::log("フラグ出力");
    for (const auto& [id, entry] : ordered) {
        tk::log("%" PRId64 ":%d", id, entry->second.asInt());
    }
}

// Setting a flag that is already set is harmless, but still logs all flags and saves again.
void DataManager::setEnableFlag(int flagID) {
    flags_[keyForID(flagID)] = PlistValue(true);
    logFlags();
    saveFlagData();
}

bool DataManager::getEnableFlagWithFlagID(int flagID) {
    // IDs of 0 and below never count as set, whatever the map holds.
    if (flagID <= 0) return false;
    auto it = flags_.find(keyForID(flagID));
    return it != flags_.end() && it->second.asBool();
}

void DataManager::dispatchReloadItems() {
    GameEvents::dispatch("reloadItems");
}

// Does not look for the item first, so the same item can be held several times.
void DataManager::addNewItem(int itemID) {
    items_.push_back(itemID);
    saveItemData();
    dispatchReloadItems();
}

std::vector<int> DataManager::getItems() {
    return items_;
}

bool DataManager::findItemWithItemID(int itemID) {
    return std::find(items_.begin(), items_.end(), itemID) != items_.end();
}

void DataManager::changeItemWithIDs(int fromItemID, int toItemID) {
    // An item marked notRemoveByCombine stays in the list and the new one is added at the end.
    if (getItemData(fromItemID)["notRemoveByCombine"].asBool()) {
        addNewItem(toItemID);
        return;
    }
    auto it = std::find(items_.begin(), items_.end(), fromItemID);
    // Otherwise the new item takes the old one's position: changing 5 to 9 in [3, 5, 8] gives [3,
    // 9, 8]. Only the first copy changes. If the old item is not held, no item is added, though
    // the list is still saved and announced.
    if (it != items_.end()) *it = toItemID;
    saveItemData();
    dispatchReloadItems();
}

void DataManager::separateItemWithIDs(int fromItemID, const PlistArray& newItemIDs) {
    // Declared first so that it spans the whole method, in which the removal and each added item
    // would otherwise save on their own.
    const SaveTransaction oneSave;
    removeItemWithID(fromItemID);
    for (const PlistValue& id : newItemIDs) addNewItem(id.asInt());
    // removeItemWithID returns early for an item that is not held, and newItemIDs may be empty;
    // this makes sure of one save and one event in that case too.
    saveItemData();
    dispatchReloadItems();
}

void DataManager::removeItemWithID(int itemID) {
    tk::log("removeItem %d", itemID);
    auto it = std::find(items_.begin(), items_.end(), itemID);
    // Nothing changed, so there is nothing to save or announce.
    if (it == items_.end()) return;
    // Removes the first copy only: taking 4 from [4, 7, 4] leaves [7, 4].
    items_.erase(it);
    // Cleared before the event goes out, so that listeners do not find a removed item still
    // selected. 0 stands for no selection.
    if (selectedItemID_ == itemID) selectedItemID_ = 0;
    saveItemData();
    dispatchReloadItems();
}

// Kept in memory only and lost when the manager goes or resetAllData runs. The number is stored as
// text, in the same form as the other flags.
void DataManager::setTemporaryFlag(const std::string& key, int value) {
    tk::log("一時的なフラグ key:%s value:%d", key.c_str(), value);
    temporaryFlags_[key] = PlistValue(keyForID(value));
}

PlistValue DataManager::getTemporaryFlag(const std::string& key) {
    auto it = temporaryFlags_.find(key);
    return it == temporaryFlags_.end() ? PlistValue() : it->second;
}

void DataManager::setOtherFlag(const std::string& key, int value) {
    tk::log("その他フラグ key:%s value:%d", key.c_str(), value);
    otherFlags_[key] = PlistValue(keyForID(value));
    saveOtherFlagData();
}

// A flag that was never set gives a null value, which callers can tell from one set to 0, stored
// as "0".
PlistValue DataManager::getOtherFlag(const std::string& key) {
    auto it = otherFlags_.find(key);
    return it == otherFlags_.end() ? PlistValue() : it->second;
}

void DataManager::appendPasscode(const std::string& text) {
    // Input adds up until resetPasscode: "1" followed by "23" gives "123".
    passcode_ += text;
}
void DataManager::resetPasscode() {
    passcode_.clear();
}
std::string DataManager::getPasscode() {
    return passcode_;
}

int DataManager::getNowBack() {
    return nowBack_;
}

void DataManager::setNowBack(int backID, ReplaceType type) {
    // Must come before the event: a listener that asks for getBackData or another getter of the
    // current back should get the new one. The event carries the kind of transition as an integer.
    nowBack_ = backID;
    GameEvents::dispatch("willChangeBack", PlistValue(static_cast<int>(type)));
}

int DataManager::getSelectedItemID() {
    return selectedItemID_;
}
void DataManager::setSelectedItemID(int itemID) {
    selectedItemID_ = itemID;
}
int DataManager::getShowingItemID() {
    return showingItemID_;
}
void DataManager::setShowingItemID(int itemID) {
    showingItemID_ = itemID;
}

// Returns the state to a new game on back 1. With removeFiles false only the memory is cleared,
// and the save files stay until a later save overwrites them.
void DataManager::resetAllData(bool removeFiles) {
    const SaveTransaction oneSave;
    resetPasscode();
    setNowBack(1, ReplaceType::None);
    selectedItemID_ = 0;
    showingItemID_ = 0;
    items_.clear();
    flags_.clear();
    temporaryFlags_.clear();
    minigameData_.clear();
    otherFlags_.clear();
    if (removeFiles) {
        flagSave_.remove();
        itemSave_.remove();
        minigameSave_.remove();
        otherFlagSave_.remove();
    }
}

// --- Minigame ----------------------------------------------------------------------------------

void DataManager::foundMystery() {
    // The new count is stored and saved before the event, so a listener that calls
    // getFoundMysteryCount already sees this find.
    minigameData_["count"] = PlistValue(getFoundMysteryCount() + 1);
    saveMinigameData();
    GameEvents::dispatch("foundMystery");
}

int DataManager::getFoundMysteryCount() {
    auto it = minigameData_.find("count");
    return it == minigameData_.end() ? 0 : it->second.asInt();
}

void DataManager::loadMinigameData() {
    const PlistValue saved = minigameSave_.read(PlistValue::Type::Map);
    PlistMap progress;
    size_t skipped = 0;
    for (const auto& [key, value] : saved.asMap()) {
        // The saved file has a single valid entry, "count"; every other key is skipped and
        // reported.
        if (key != "count" || value.getType() != PlistValue::Type::Integer) {
            tk::log("%s: skipped entry \"%s\" of type %s, expected \"count\" as an integer",
                    minigameSave_.getFileName().c_str(), key.c_str(), tk::plistTypeName(value.getType()));
            ++skipped;
            continue;
        }
        // No find makes a negative count, and one more find must still fit.
        if (value.asInt64() < 0 || value.asInt64() >= INT32_MAX) {
            tk::log("%s: skipped \"count\" %s, which no finds can make", minigameSave_.getFileName().c_str(),
                    value.asString().c_str());
            ++skipped;
            continue;
        }
        // The range check above makes this narrowing to int exact. The largest count accepted is
        // 2147483646, and one more find makes 2147483647, which still fits.
        progress.emplace(key, PlistValue(value.asInt()));
    }
    minigameData_ = std::move(progress);
    if (skipped > 0) minigameSave_.keepCopyAside();
}

void DataManager::saveMinigameData() {
    minigameSave_.write(PlistValue(minigameData_), "minigameのデータを%sに書き出しました。");
}

// The minigame counts as running once the flag named by startFlagID in its content file is set.
bool DataManager::isPlayingMinigame() {
    return getEnableFlagWithFlagID(minigameFile_.entry("startFlagID").asInt());
}

void DataManager::resetMinigameData() {
    const SaveTransaction oneSave;
    minigameData_.clear();
    minigameSave_.remove();
    const int64_t startFlagID = minigameFile_.entry("startFlagID").asInt64();
    // The keys are collected first and erased afterwards, because erasing inside a loop over
    // flags_ would invalidate its iterator.
    std::vector<std::string> minigameFlags;
    for (const auto& entry : flags_) {
        // The start flag itself stays, so isPlayingMinigame keeps its answer. With a startFlagID
        // of 100, flags 99 and 100 remain, while 101 and 130 are erased.
        if (numericKey(entry.first) > startFlagID) minigameFlags.push_back(entry.first);
    }
    for (const std::string& key : minigameFlags) {
        tk::log("flagけします %s", key.c_str());
        flags_.erase(key);
    }
    saveFlagData();
}

PlistMap DataManager::getMysteryMap(int mysteryID) {
    // Mysteries are keyed by decimal number under "mystery". The reference points into the content
    // file's map; the caller gets a copy.
    const PlistValue& record = minigameFile_.entry("mystery")[keyForID(mysteryID)];
    if (record.getType() != PlistValue::Type::Map) {
        tk::log("minigame.plist has no mystery %d", mysteryID);
    }
    return record.asMap();
}

std::string DataManager::getMysteryCorrectSupName(int mysteryID) {
    const PlistValue record(getMysteryMap(mysteryID));
    // The right answer may differ from back to back: on back 12 this reads the entry "12" of
    // supName_correct.
    return record["supName_correct"][keyForID(nowBack_)].asString();
}

// --- Hints -------------------------------------------------------------------------------------

int DataManager::getHintIndex() {
    // Finds the lowest flag that has a record and is not set: with records 1, 2 and 5 and flags 1
    // and 2 set, the result is 5. If every recorded flag is set, the result is the largest number
    // in the file, and for an empty file it is 0.
    const PlistMap flagFile = ContentFile::readUncached("flag.plist", &ContentShape::flagFile());
    int64_t maxID = 0;
    // The flags that have a record, in order: the walk goes over them, not over every number below
    // the largest (a key near 2^31 took minutes and gigabytes of log).
    std::vector<int> recorded;
    for (const auto& entry : flagFile) {
        const int64_t id = numericKey(entry.first);
        maxID = std::max(maxID, id);
        // Takes only keys in the form keyForID writes, because getHintMessage looks the record up
        // that way. A key "07" could not be found as "7", so it is not recorded, though it still
        // counts towards maxID.
        if (id >= 1 && id <= INT32_MAX && entry.first == keyForID(static_cast<int>(id)))
            recorded.push_back(static_cast<int>(id));
    }
    // maxID is 64 bits wide, so that maxID + 1 below cannot overflow even at this limit.
    if (maxID > INT32_MAX) maxID = INT32_MAX;
    std::sort(recorded.begin(), recorded.end());

    // The unset IDs without a record are logged one by one as before, up to a limit.
    constexpr int64_t kMissingLogged = 32;
    int64_t logged = 0;
    int64_t missing = 0;
    // Handles the gap between two records as the range from `from` up to but not including `to`;
    // neighbouring records give an empty range.
    auto logMissing = [this, &logged, &missing](int64_t from, int64_t to) {
        if (to <= from) return;
        // Set flags are few: the loop ends after the limit and those.
        for (int64_t id = from; id < to && logged < kMissingLogged; ++id) {
            if (getEnableFlagWithFlagID(static_cast<int>(id))) continue;
            tk::log("flag%dは存在しません", static_cast<int>(id));
            ++logged;
        }
        // Counts by walking flags_ instead of the range, so even a huge gap is cheap. For records
        // 2 and 5 the range is 3 to 5; with flag 3 set, missing grows by 5 - 3 - 1 = 1.
        int64_t set = 0;
        for (const auto& entry : flags_) {
            const int64_t id = numericKey(entry.first);
            if (id >= from && id < to && entry.first == keyForID(static_cast<int>(id))) ++set;
        }
        missing += to - from - set;
    };
    // Sums up what the limit held back: with 100 missing and 32 logged, it reports 68 more.
    auto logTheRest = [&logged, &missing](int64_t upTo) {
        if (missing > logged)
            tk::log("flag.plist: %lld more flag IDs up to %lld have no record",
                    static_cast<long long>(missing - logged), static_cast<long long>(upTo));
    };
    int64_t previous = 0;
    for (const int id : recorded) {
        // With records 1 and 4 and only flag 1 set, the first pass has an empty range and moves
        // on; the second logs 2 and 3 as missing and returns 4.
        logMissing(previous + 1, id);
        previous = id;
        if (!getEnableFlagWithFlagID(id)) {
            logTheRest(id);
            return id;
        }
    }
    // Covers the numbers after the last record. The range is empty when the largest key is itself
    // recorded, and holds something only when maxID came from a key that was left out above.
    logMissing(previous + 1, maxID + 1);
    logTheRest(maxID);
    return static_cast<int>(maxID);
}

// Reads the file from disk on each call, as getHintIndex does, so an edited hint shows without a
// reload.
std::string DataManager::getHintMessage() {
    const PlistMap flagFile = ContentFile::readUncached("flag.plist", &ContentShape::flagFile());
    const int hintIndex = getHintIndex();
    auto it = flagFile.find(keyForID(hintIndex));
    // Happens for an empty file, where the index is 0, or when the largest number came from a key
    // in another form, such as "07".
    if (it == flagFile.end()) {
        tk::log("flag.plist has no hint for flag %d", hintIndex);
        return "";
    }
    const PlistValue& record = it->second;
    // localize is given the language codes themselves, so its result can be compared to choose the
    // key. Anything but ja, ch and ko keeps the English key set below.
    const std::string language = Common::localize("en", "ja", "ch", "ko");
    const char* key = "hint_en";
    if (language == "ja") {
        key = "hint_ja";
    } else if (language == "ch") {
        key = "hint_ch";
    } else if (language == "ko") {
        key = "hint_ko";
    }
    std::string text = record[key].asString();
    // A hint whose translation is empty falls back to English; if that is empty too, the caller
    // gets an empty text.
    if (text.empty()) {
        tk::log("ヒントtextが空なので英語版を仮に入れます");
        text = record["hint_en"].asString();
    }
    return text;
}
