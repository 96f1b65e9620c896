/*
 * Settles a label's text from its plist map and the game's flags, then steps it through a list. A
 * solved puzzle gives a fixed text and leaves the list empty, so countUp changes nothing
 * afterwards. Otherwise init picks a list, and with "memory" set, countUp stores the list index
 * that checkMemory reads back when the label is next built.
 */
#include "puzzles/CountUpLabel.h"

#include <cstdio>

#include "Utils/Common.h"
#include "base/Log.h"
#include "data/DataManager.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

const char* const kDefaultFont = "fonts/DiruruVoded.ttf";

std::vector<std::string> textsOf(const PlistArray& array) {
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (const PlistValue& value : array) texts.push_back(value.asString());
    return texts;
}

}  // namespace

CountUpLabel* CountUpLabel::create(const PlistMap& params, const PlistValue& answer,
                                   const tk::Size& parentSize, CountLabelType type, int number) {
    return tk::createAutoreleased<CountUpLabel>(params, answer, parentSize, type, number);
}

bool CountUpLabel::init(const PlistMap& params, const PlistValue& answer, const tk::Size& parentSize,
                        CountLabelType type, int number) {
    const PlistValue map(params);
    const float width = parentSize.width;
    const std::string fontPath = map["fontPath"].isNull() ? kDefaultFont : map["fontPath"].asString();
    // The font size is a fraction of the parent's width: 0.1 on a parent 640 wide gives 64.
    if (!initWithTTF("0", fontPath, width * map["fontSize"].asFloat(), tk::Size::ZERO,
                     tk::TextHAlignment::LEFT, tk::TextVAlignment::TOP)) {
        return false;
    }
    // Both coordinates are fractions of the parent's width.
    setPosition(width * map["x"].asFloat(), width * map["y"].asFloat());
    // Type and number must be set before checkMemory runs below, because the store key is made
    // from both.
    countLabelType_ = type;
    number_ = number;
    setTextColor(map["textColor"].asString() == "white" ? tk::Color4B::WHITE : tk::Color4B::BLACK);

    DataManager* data = DataManager::sharedManager();
    // The label's own "secure" text is tried before the group's answer, so it wins when both flags
    // are set.
    const PlistValue& secure = map["secure"];
    if (!secure.isNull() && data->getEnableFlagWithFlagID(secure["flag"].asInt())) {
        setString(secure["text"].asString());
        return true;
    }
    if (answer.getType() == PlistValue::Type::Map && answer["secure"].asBool() &&
        data->getEnableFlagWithFlagID(answer["enFlagID"].asInt())) {
        const std::string solution = answer["answer"].asString();
        // Each label shows one character of the answer: with "4071", number 2 shows "7". Size and
        // position count bytes, so the answer needs single-byte characters.
        if (number >= 0 && static_cast<size_t>(number) < solution.size()) {
            setString(solution.substr(static_cast<size_t>(number), 1));
        } else {
            tk::log("label %d: the solved answer \"%s\" has no character for it; it shows nothing", number,
                    solution.c_str());
            setString("");
        }
        return true;
    }

    std::vector<std::string> strings;
    const PlistValue& withFlag = map["stringsWithFlag"];
    if (!withFlag.isNull() && data->getEnableFlagWithFlagID(withFlag["flag"].asInt())) {
        strings = textsOf(withFlag["values"].asArray());
    }
    // Reached with no flagged list, its flag unset, or a flagged list without texts. With no
    // "strings" either, the label becomes a digit dial, "0" to "9".
    if (strings.empty()) {
        if (map["strings"].isNull()) {
            for (int digit = 0; digit < 10; ++digit) strings.push_back(std::to_string(digit));
        } else {
            strings = textsOf(map["strings"].asArray());
        }
    }
    // The list goes in before the memory is read: checkMemory tests the stored index against it,
    // and setStrings would put the first text back.
    setStrings(strings);

    memory_ = map["memory"].asBool();
    if (memory_) checkMemory();
    return true;
}

void CountUpLabel::setStrings(const std::vector<std::string>& strings) {
    strings_ = strings;
    setString(strings_.empty() ? std::string() : strings_.front());
}

void CountUpLabel::countUp() {
    if (strings_.empty()) {
        tk::log("label %d has no texts to step through; it keeps \"%s\"", number_, getString().c_str());
        return;
    }
    // No position is kept in the label; it is found again as the first list entry equal to the
    // shown text. With "0" to "9" showing "9", current is 9 and next is (9 + 1) % 10 = 0.
    size_t current = 0;
    while (current < strings_.size() && strings_[current] != getString()) ++current;
    const size_t next = (current + 1) % strings_.size();
    setString(strings_[next]);
    if (!playSE_.empty()) Common::playSE(playSE_.c_str());
    // The index is stored, not the text, so a stored 3 later shows the fourth text of whichever
    // list init has chosen by then.
    if (memory_) DataManager::sharedManager()->setTemporaryFlag(getTemporaryKey(), static_cast<int>(next));
}

void CountUpLabel::checkMemory() {
    const PlistValue stored = DataManager::sharedManager()->getTemporaryFlag(getTemporaryKey());
    if (stored.isNull()) return;
    const int index = stored.asInt();
    // The list can be shorter than when the index was stored, so the range is checked before use.
    if (index < 0 || static_cast<size_t>(index) >= strings_.size()) {
        tk::log("label %d: the remembered index %d is not in its %zu texts; it starts from the first",
                number_, index, strings_.size());
        return;
    }
    setString(strings_[static_cast<size_t>(index)]);
}

// Number 1 on back 3 gives "label_0_3_1"; in the close-up of item 12 it gives "label_1_12_1". With
// "memory" set, init already asks for this key, so the right back or item must be current when the
// label is created.
std::string CountUpLabel::getTemporaryKey() const {
    DataManager* data = DataManager::sharedManager();
    const int place = countLabelType_ == CountLabelType::Back ? data->getNowBack() : data->getShowingItemID();
    char key[64];
    std::snprintf(key, sizeof key, "label_%d_%d_%d", static_cast<int>(countLabelType_), place, number_);
    return key;
}
