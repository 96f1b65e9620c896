/*
 * Keeps one place's piece number, its picture and its stored value in step. init chooses the
 * starting piece and stores it; change and useItem then replace it and store it again, while up
 * and down only move the picture. The resting position and the sound are not read by init: they
 * come through the setters, and the position must be set before up, down or change uses it.
 */
#include "puzzles/OrderSprite.h"

#include <cstdio>

#include "Utils/Common.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SaveTransaction.h"

using tk::PlistMap;
using tk::PlistValue;

namespace {

std::string pieceFrameName(const std::string& nodeName, int index) {
    char name[256];
    std::snprintf(name, sizeof name, "%s_%d.png", nodeName.c_str(), index);
    return name;
}

}  // namespace

OrderSprite* OrderSprite::create(const PlistMap& params, const PlistValue& answer, const std::string& name,
                                 int number, const tk::Size& roomSize) {
    return tk::createAutoreleased<OrderSprite>(params, answer, name, number, roomSize);
}

// Later sources override earlier ones: the default index, the flagged index, the stored index,
// then the digit of a solved answer.
bool OrderSprite::init(const PlistMap& params, const PlistValue& answer, const std::string& name, int number,
                       const tk::Size& roomSize) {
    const PlistValue map(params);
    DataManager* data = DataManager::sharedManager();

    int initial = map["index"]["default"].asInt();
    const PlistValue& withFlag = map["index"]["withFlag"];
    if (!withFlag.isNull() && data->getEnableFlagWithFlagID(withFlag["flag"].asInt())) {
        initial = withFlag["index"].asInt();
    }

    // Read before the stored index is looked up, since getTemporaryKey depends on it.
    custumFlagKey_ = map["temporaryFlagKey"].asString();
    char nodeName[256];
    std::snprintf(nodeName, sizeof nodeName, "%s_%d", name.c_str(), number);

    const PlistValue stored = data->getTemporaryFlag(getTemporaryKey(nodeName));
    if (!stored.isNull()) initial = stored.asInt();

    if (answer.getType() == PlistValue::Type::Map && answer["secure"].asBool() &&
        data->getEnableFlagWithFlagID(answer["enFlagID"].asInt())) {
        const std::string solution = answer["answer"].asString();
        if (number >= 0 && static_cast<size_t>(number) < solution.size()) {
            // One digit per place: with the answer "3120", place 0 starts with piece 3 and place 3
            // starts empty.
            initial = PlistValue(solution.substr(static_cast<size_t>(number), 1)).asInt();
        } else {
            tk::log("order %s: the solved answer \"%s\" has no digit for it; it keeps piece %d", nodeName,
                    solution.c_str(), initial);
        }
    }

    // Piece 0 has no picture to load, so an empty place starts as a bare sprite and gets its first
    // frame from showPiece.
    if (initial != 0) {
        if (!initWithSpriteFrameName(pieceFrameName(nodeName, initial))) return false;
    } else if (!Sprite::init()) {
        return false;
    }

    index_ = initial;
    setName(nodeName);
    number_ = number;
    // Without a "distance" the piece rises straight up by a tenth of the room's height, 64 in a
    // room 640 high.
    distance_ = tk::Vec2(0.f, roomSize.height * 0.1f);
    const PlistValue& distance = map["distance"];
    if (!distance.isNull()) {
        distance_ =
            tk::Vec2(roomSize.width * distance["x"].asFloat(), roomSize.height * distance["y"].asFloat());
    }
    // Needs index_ and the node's name set above, as the key is built from the name. A solved
    // digit thereby replaces an older stored index.
    saveIndex();
    return true;
}

void OrderSprite::playMoveSound() const {
    if (!playSE_.empty()) Common::playSE(playSE_.c_str());
}

void OrderSprite::showPiece(int index) {
    setSpriteFrame(pieceFrameName(getName(), index));
    // Undoes the zero opacity that change(0) leaves behind.
    setOpacity(255);
}

void OrderSprite::up() {
    if (index_ == 0) return;
    isSelected_ = true;
    setLocalZOrder(selectedZOrder_);
    // Counted from the resting position, not the current one, so a repeated call does not lift the
    // piece further.
    setPosition(defaultPos_ + distance_);
    playMoveSound();
}

void OrderSprite::down() {
    isSelected_ = false;
    setPosition(defaultPos_);
    setLocalZOrder(0);
    playMoveSound();
}

void OrderSprite::change(int index) {
    isSelected_ = false;
    setPosition(defaultPos_);
    setLocalZOrder(0);
    if (index != 0) {
        showPiece(index);
        playMoveSound();
    } else {
        // The old frame stays on the sprite, merely invisible; index_ 0 is what marks the place as
        // empty. Emptying makes no sound.
        setOpacity(0);
    }
    index_ = index;
    saveIndex();
}

bool OrderSprite::useItem(const PlistValue& setItem) {
    // Lives until the function returns, so the flag, the item's removal and the new index all fall
    // within its scope.
    const SaveTransaction oneSave;
    if (setItem.isNull() || index_ != 0) return false;
    DataManager* data = DataManager::sharedManager();
    const int selected = data->getSelectedItemID();
    // With nothing selected no entry matches, not even one that names no item.
    if (selected <= 0) return false;
    // The first entry naming the selected item is used and ends the search. Without a match
    // nothing is changed and the item stays.
    for (const PlistValue& entry : setItem.asArray()) {
        if (entry["needItemID"].asInt() != selected) continue;
        playMoveSound();
        const int flagID = entry["enFlagID"].asInt();
        if (flagID > 0) data->setEnableFlag(flagID);
        data->removeItemWithID(selected);
        const int piece = entry["setIndex"].asInt();
        showPiece(piece);
        index_ = piece;
        saveIndex();
        return true;
    }
    return false;
}

void OrderSprite::saveIndex() {
    DataManager::sharedManager()->setTemporaryFlag(getTemporaryKey(getName()), index_);
}

std::string OrderSprite::getTemporaryKey(const std::string& name) const {
    // A key from the parameters is used as it stands, without the name. Otherwise place 2 of group
    // "book" is stored under "order_book_2".
    return custumFlagKey_.empty() ? "order_" + name : custumFlagKey_;
}
