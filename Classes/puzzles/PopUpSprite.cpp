/*
 * Shows one item as a picture in a square and turns taps on it into game progress. init copies the
 * item's record from DataManager, builds the square, picture and labels from it and registers the
 * touch listener. onTouchBegan matches a tap against the record's "touches" and either starts
 * runEffectChain or turns the picture. The chain runs label step, animation, message and data
 * change in that order, each started by the callback of the one before, so a step that does not
 * call back ends it. itemData_, angle_ and labels_ belong to the same item, so manageDataByTouch
 * renews them together.
 */
#include "puzzles/PopUpSprite.h"

#include <algorithm>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlayCoverage.h"
#include "data/SaveTransaction.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "puzzles/CountLabelType.h"
#include "puzzles/CountUpLabel.h"
#include "room/AnimateLayer.h"
#include "room/CustomActionKey.h"
#include "room/Message.h"
#include "room/StoryLayer.h"
#include "scene/LayerColor.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

// An empty list matches nothing, so a condition list that is present but has no entries fails for
// any value.
bool contains(const PlistValue& list, int value) {
    const PlistArray& entries = list.asArray();
    return std::any_of(entries.begin(), entries.end(),
                       [value](const PlistValue& v) { return v.asInt() == value; });
}

// An empty list counts as all set; otherwise the first flag that is not set decides the result.
bool allFlagsSet(const PlistValue& flagIDs) {
    DataManager* data = DataManager::sharedManager();
    for (const PlistValue& id : flagIDs.asArray()) {
        if (!data->getEnableFlagWithFlagID(id.asInt())) return false;
    }
    return true;
}

}  // namespace

PopUpSprite* PopUpSprite::create(const tk::Rect& rect) {
    return tk::createAutoreleased<PopUpSprite>(rect);
}

PopUpSprite::~PopUpSprite() {
    tk::log("PopUp解放");
}

bool PopUpSprite::init(const tk::Rect& rect) {
    if (!Sprite::init()) return false;
    setTextureRect(rect);
    setColor(tk::Color3B::BLACK);
    setOpacity(100);
    angle_ = 0;
    setName("popup");
    // The record has to be loaded before showItemImage, which takes the picture's name from it,
    // and the labels come last because they are children of the picture.
    loadData();
    addEventListner();
    showItemImage();
    addSupplements();
    if (PlayCoverage* coverage = PlayCoverage::active())
        coverage->reachedAngle(DataManager::sharedManager()->getShowingItemID(), 0);
    return true;
}

void PopUpSprite::loadData() {
    itemData_ = DataManager::sharedManager()->getItemData(DataManager::sharedManager()->getShowingItemID());
    // In init there is no picture yet, so this does nothing and init calls addSupplements itself
    // later. When manageDataByTouch reloads the record the picture exists, and the labels are made
    // here.
    if (itemImage_) addSupplements();
}

void PopUpSprite::showItemImage() {
    const tk::Size size = getContentSize();
    // The sizes follow from the close-up's width: at 500 wide the square's side is 400, a picture
    // 200 wide is scaled by 2, and the close button becomes 80 wide.
    const float side = size.width * 0.8f;

    frame_ = tk::Sprite::create();
    frame_->setTextureRect(tk::Rect(0, 0, side, side));
    frame_->setCascadeOpacityEnabled(true);
    frame_->setColor(tk::Color3B(240, 240, 240));
    frame_->setPosition(size.width / 2, size.height / 2);
    addChild(frame_);

    const std::string name = itemValue("name").asString();
    itemImage_ = tk::Sprite::createWithSpriteFrameName(name);
    // An empty sprite takes the place of a missing picture, because addSupplements and changeAngle
    // use itemImage_ without a null check.
    if (!itemImage_) {
        tk::log("the close-up of item %d has no picture \"%s\"",
                DataManager::sharedManager()->getShowingItemID(), name.c_str());
        itemImage_ = tk::Sprite::create();
    }
    const float imageWidth = itemImage_->getContentSize().width;
    // Guards the division for a picture without width. The one factor applies to both axes, so a
    // picture that is not square keeps its proportions and does not match the square's height.
    if (imageWidth > 0) itemImage_->setScale(side / imageWidth);
    itemImage_->setPosition(side / 2, side / 2);
    frame_->addChild(itemImage_);

    tk::Sprite* normal = tk::Sprite::createWithSpriteFrameName("close.png");
    tk::Sprite* selected = tk::Sprite::createWithSpriteFrameName("close.png");
    // Without the button's picture closeMenu_ stays null, which is why runEffectChain tests it
    // before each use.
    if (!normal || !selected) return;
    selected->setOpacity(125);
    tk::MenuItemSprite* closeItem = tk::MenuItemSprite::create(normal, selected, [this](tk::Ref*) {
        // The shown item is reset before close, so DataManager no longer names an item as shown
        // once the close-up has left the room.
        DataManager::sharedManager()->setShowingItemID(0);
        close();
    });
    closeItem->setScale(side * 0.2f / normal->getContentSize().width);
    closeItem->setPosition(0, 0);
    closeMenu_ = tk::Menu::create(closeItem);
    // The menu's origin is the square's upper-left corner, and the button sits on that point.
    closeMenu_->setPosition(0, frame_->getContentSize().height);
    frame_->addChild(closeMenu_);
}

// Appends to labels_ without clearing it, so removeLabels has to run first when labels already
// exist; otherwise the old ones would stay on the picture and keep their places in the passcode.
void PopUpSprite::addSupplements() {
    const PlistValue& group = itemValue("labelSupplements");
    if (group.isNull()) return;
    DataManager* data = DataManager::sharedManager();
    for (const PlistValue& params : group["labels"].asArray()) {
        if (!params["needFlagID"].isNull() && !data->getEnableFlagWithFlagID(params["needFlagID"].asInt()))
            continue;
        if (!params["disableFlagID"].isNull() &&
            data->getEnableFlagWithFlagID(params["disableFlagID"].asInt())) {
            continue;
        }
        // The label's number is its place in labels_, so entries skipped by a flag take no number:
        // if the first of three is skipped, the second becomes 0 and the third 1. The size passed
        // is the unscaled one, since the label is a child of the picture and is scaled with it.
        CountUpLabel* label =
            CountUpLabel::create(params.asMap(), group["answer"], itemImage_->getContentSize(),
                                 CountLabelType::PopUp, static_cast<int>(labels_.size()));
        if (!label) continue;
        itemImage_->addChild(label);
        labels_.emplace_back(label);
    }
}

// The result may refer into itemData_, so it must not be used after loadData has replaced the map.
const PlistValue& PopUpSprite::itemValue(const std::string& key) const {
    auto it = itemData_.find(key);
    return it == itemData_.end() ? PlistValue::Null : it->second;
}

void PopUpSprite::addEventListner() {
    tk::EventListenerTouchOneByOne* listener = tk::EventListenerTouchOneByOne::create();
    // With swallowing on, the result of onTouchBegan decides who gets the touch: true keeps it
    // here, false lets it go on to other listeners.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tk::Touch* touch, tk::Event*) {
        return onTouchBegan(touch->getLocation());
    };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool PopUpSprite::onTouchBegan(const tk::Vec2& location) {
    tk::Node* room = getParent();
    if (!room || !frame_) return true;
    // The tap comes in world coordinates, so the room's position is converted too. The square is
    // then laid around that point at the room's scale: with the centre at (320, 480), a square of
    // 400 and a scale of 0.5, it covers x 220 to 420 and y 380 to 580.
    const tk::Vec2 roomCentre =
        room->getParent() ? room->getParent()->convertToWorldSpace(room->getPosition()) : room->getPosition();
    const tk::Rect frameBox = frame_->getBoundingBox();
    const float w = frameBox.size.width * room->getScaleX();
    const float h = frameBox.size.height * room->getScaleY();
    const tk::Rect frameRect(roomCentre.x - w / 2, roomCentre.y - h / 2, w, h);

    if (!frameRect.containsPoint(location)) {
        // The item boxes of the top bar stay usable above the room.
        const float roomTop = roomCentre.y + room->getBoundingBox().size.height / 2;
        // With the centre at y 480 and a room 600 high the top is at 780: a tap at 800 is passed
        // on, while one at 700 beside the square is kept and does nothing. getBoundingBox already
        // includes the room's scale, so none is applied here.
        return !(roomTop < location.y);
    }
    const PlistValue& touches = itemValue("touches");
    if (touches.isNull()) return true;

    // The record list is copied: a tap may change the shown item, and with it the record.
    const PlistArray records = touches.asArray();
    // Records are tried in list order and the first area hit normally ends the search. With
    // "touchThrough" a record that did not start the chain lets the search go on, and later
    // records are then checked against an angle that changeAngle may just have raised.
    for (size_t i = 0; i < records.size(); ++i) {
        const PlistValue& record = records[i];
        // The area is given in fractions of the square, measured from its lower-left corner: with
        // the left edge at 220 and a width of 200, an "x" of 0.25 starts at 270.
        const tk::Rect area(frameRect.origin.x + w * record["x"].asFloat(),
                            frameRect.origin.y + h * record["y"].asFloat(), w * record["width"].asFloat(),
                            h * record["height"].asFloat());
        if (!area.containsPoint(location)) continue;
        if (checkTouchEnable(record["change"])) {
            runEffectChain(record.asMap(), i);
            return true;
        }
        if (record["changeAngle"].asBool()) changeAngle();
        if (!record["touchThrough"].asBool()) return true;
        tk::log("タッチ検索を続行");
    }
    return true;
}

bool PopUpSprite::checkTouchEnable(const PlistValue& change) {
    // A record without "change" never starts the chain. That is how a record that only has
    // "changeAngle" reaches the turning code in onTouchBegan.
    if (change.isNull()) return false;
    if (!change["needItemIDs"].isNull() &&
        !contains(change["needItemIDs"], DataManager::sharedManager()->getSelectedItemID())) {
        tk::log("アイテム選択不良");
        return false;
    }
    if (!change["needAngles"].isNull() && !contains(change["needAngles"], angle_)) {
        tk::log("選択アングルが不正");
        return false;
    }
    return true;
}

void PopUpSprite::changeAngle() {
    const PlistValue& angles = itemValue("angles");
    if (angles.isNull()) return;
    // Angle 0 is the picture from "name", so images[a] is the picture for angle a + 1. With two
    // images the angle goes 0, 1, 2; at 2 the index is past the end and the method returns before
    // any sound.
    const PlistArray& images = angles["images"].asArray();
    const int a = angle_;
    if (a < 0 || static_cast<size_t>(a) >= images.size()) return;
    const PlistValue& sounds = angles["ses"];
    // The sound list may be shorter than the image list; an angle without an entry turns silently.
    if (!sounds.isNull() && static_cast<size_t>(a) < sounds.asArray().size()) {
        Common::playSE(sounds.asArray()[static_cast<size_t>(a)].asString().c_str());
    }
    itemImage_->setSpriteFrame(images[static_cast<size_t>(a)].asString());
    angle_ = a + 1;
    if (PlayCoverage* coverage = PlayCoverage::active())
        coverage->reachedAngle(DataManager::sharedManager()->getShowingItemID(), angle_);
}

void PopUpSprite::runEffectChain(const PlistMap& touch, size_t index) {
    // The steps may finish long after this method has returned, so the lambdas below hold copies
    // of the record and its parts instead of references to the caller's data.
    const PlistValue record(touch);
    const PlistValue animation =
        DataManager::sharedManager()->getAnimationData(record["animationID"].asInt());
    const PlistValue message = record["showMessage"];
    if (PlayCoverage* coverage = PlayCoverage::active()) {
        const int shown = DataManager::sharedManager()->getShowingItemID();
        if (!animation.isNull()) coverage->reachedAnimation(record["animationID"].asInt());
        if (!message.isNull())
            coverage->reachedMessage(
                "item.plist", std::to_string(shown) + ".touches[" + std::to_string(index) + "].showMessage");
    }
    // Each step holds the close-up, so a step that ends after it was closed finds it still there.
    tk::RefPtr<PopUpSprite> self(this);
    manageCustomAction(touch, [self, touch, animation, message](tk::Node*) {
        // The button is hidden only once the custom action has called back. A tap that ends there,
        // such as a label step that does not solve the puzzle, leaves it visible.
        if (self->closeMenu_) self->closeMenu_->setOpacity(0);
        self->showAnimateLayer(animation, [self, touch, message](tk::Node*) {
            self->showMessageLayer(message, [self, touch](tk::Node*) {
                if (self->closeMenu_) self->closeMenu_->setOpacity(255);
                self->manageDataByTouch(touch);
            });
        });
    });
}

void PopUpSprite::manageCustomAction(const PlistMap& touch, const Callback& callback) {
    const std::string key = PlistValue(touch)["customActionKey"].asString();
    if (key.empty()) {
        tk::log("カスタム無し");
        if (callback) callback(nullptr);
        return;
    }
    if (!CustomActionKey::hasPrefix(key, "label")) {
        // Returning without the callback ends the whole chain: no animation, message or data
        // change follows.
        tk::log("the close-up has no custom action \"%s\"; the tap ends", key.c_str());
        return;
    }
    DataManager* data = DataManager::sharedManager();
    // One separator follows "label", as in label_2.
    const std::optional<int> number = CustomActionKey::numberAt(key, 6);
    if (!number) {
        tk::log("the close-up key \"%s\" names no label", key.c_str());
    } else if (*number < 0 || static_cast<size_t>(*number) >= labels_.size()) {
        tk::log("the close-up key \"%s\" names no label: there are %zu", key.c_str(), labels_.size());
    } else {
        labels_[static_cast<size_t>(*number)]->countUp();
        // The passcode is rebuilt from all labels in creation order, so the answer must be written
        // in that order. If "label_2" brings the third label to 5 and the first two read 3 and 1,
        // the parts appended are 3, 1 and 5, to be compared with an answer of "315".
        data->resetPasscode();
        for (const auto& label : labels_) data->appendPasscode(label->getString());
    }

    const PlistValue& group = itemValue("labelSupplements");
    const std::string stepSound = group["playSE"].asString();
    if (!stepSound.empty()) Common::playSE(stepSound.c_str());

    const PlistValue& answer = group["answer"];
    // Until the labels match the answer the callback is not called, so the record's "change" waits
    // for the solving tap. The type test keeps an item without an answer map from counting as
    // solved.
    if (answer.getType() != PlistValue::Type::Map || data->getPasscode() != answer["answer"].asString())
        return;
    tk::log("正解");
    const int flagID = answer["enFlagID"].asInt();
    // The flag is only noted here; manageDataByTouch sets it at the end of the chain, after the
    // item has been changed.
    if (flagID > 0) pendingFlagIDs_.push_back(flagID);
    // Takes the touches during the 0.75 seconds of delays below, so that no further tap can step a
    // label between the right answer and the rest of the chain. It is removed just before the
    // chain goes on.
    tk::LayerColor* disableLayer = createDisableLayer();
    addChild(disableLayer);
    const std::string answerSound = answer["playSE"].asString();
    tk::RefPtr<tk::LayerColor> layer(disableLayer);
    runAction(tk::Sequence::create(tk::DelayTime::create(0.5f), tk::CallFunc::create([answerSound]() {
                                       if (!answerSound.empty()) Common::playSE(answerSound.c_str());
                                   }),
                                   tk::DelayTime::create(0.25f), tk::CallFunc::create([layer, callback]() {
                                       layer->removeFromParent();
                                       if (callback) callback(nullptr);
                                   }),
                                   nullptr));
}

void PopUpSprite::showAnimateLayer(const PlistValue& animation, const Callback& callback) {
    tk::Node* room = getParent();
    // Having nothing to play is not an error: this path and the failed creation below still call
    // back, or the message and the data change would be lost.
    if (animation.isNull() || !room || !room->getParent() || !frame_) {
        if (callback) callback(nullptr);
        return;
    }
    tk::Size size(frame_->getContentSize().width * room->getScaleX(),
                  frame_->getBoundingBox().size.height * room->getScaleY());
    // Only an explicit false widens the animation to the whole room; a missing "onPopUp" keeps it
    // to the square. For a room of 500 by 600 at scale 0.5 and a square of 400, that is 250 by 300
    // instead of 200 by 200.
    if (!animation["onPopUp"].isNull() && !animation["onPopUp"].asBool()) {
        tk::log("POPUPフルで表示");
        size = tk::Size(room->getContentSize().width * room->getScaleX(),
                        room->getContentSize().height * room->getScaleY());
    }
    AnimateLayer* layer =
        AnimateLayer::create(animation.asMap(), tk::Rect(room->getPosition(), size), [callback](tk::Node*) {
            if (callback) callback(nullptr);
        });
    if (!layer) {
        if (callback) callback(nullptr);
        return;
    }
    // The layer goes beside the room, not into it, because its rectangle uses the room's position
    // in the parent and sizes already multiplied by the room's scale.
    room->getParent()->addChild(layer);
}

void PopUpSprite::showMessageLayer(const PlistValue& message, const Callback& callback) {
    tk::Node* room = getParent();
    if (message.isNull() || !room || !room->getParent()) {
        if (callback) callback(nullptr);
        return;
    }
    const int insertType = message["insertType"].isNull() ? 1 : message["insertType"].asInt();
    // The English texts need both a "messages_en" entry and a language choice other than "ja"; in
    // the other cases "messages" is used.
    const bool english = !message["messages_en"].isNull() && Common::localize("en", "ja") != "ja";
    std::vector<Message> messages;
    for (const PlistValue& entry : message[english ? "messages_en" : "messages"].asArray()) {
        Message m;
        m.type = insertType;
        m.text = entry["text"].asString();
        m.backColor = entry["backColorCode"].asString();
        messages.push_back(m);
    }
    if (messages.empty()) {
        tk::log("the close-up's message has no texts; nothing is shown");
        // Without this call the close button would stay hidden and the tap's data change would
        // never be applied.
        if (callback) callback(nullptr);
        return;
    }
    StoryLayer* layer = StoryLayer::create(messages, [callback](tk::Node*) {
        if (callback) callback(nullptr);
    });
    if (!layer) {
        if (callback) callback(nullptr);
        return;
    }
    room->getParent()->addChild(layer);
}

void PopUpSprite::manageDataByTouch(const PlistMap& touch) {
    // It needs a name: an unnamed object would be destroyed at the end of this statement instead
    // of spanning the data changes below.
    const SaveTransaction oneSave;
    const PlistValue record(touch);
    const PlistValue& change = record["change"];
    DataManager* data = DataManager::sharedManager();
    const PlistArray& newItems = change["getItemIDs"].asArray();
    if (newItems.empty()) {
        tk::log("the close-up change of item %d gives no item (\"getItemIDs\"); nothing changes",
                data->getShowingItemID());
        return;
    }

    // Decided before "enFlagID" is set below, so a flag that this same tap sets does not count
    // yet. With "needRemoveFlagIDs" of 7 and 8 and only 7 set, the shown item is kept and the new
    // one is added beside it, even if this change sets 8.
    const bool replaceShown =
        change["needRemoveFlagIDs"].isNull() || allFlagsSet(change["needRemoveFlagIDs"]);

    const int selected = data->getSelectedItemID();
    if (PlayCoverage* coverage = PlayCoverage::active();
        coverage && selected != 0 && !change["needItemIDs"].isNull())
        coverage->reachedCombine(data->getShowingItemID(), selected, newItems.front().asInt());
    if (selected != 0) {
        // The selected item's own record decides whether it is used up, again by the flags as they
        // were before this change. The selection is cleared in both cases.
        const PlistValue selectedRecord(data->getItemData(selected));
        const bool consumeSelected =
            selectedRecord["needRemoveFlagIDs"].isNull() || allFlagsSet(selectedRecord["needRemoveFlagIDs"]);
        if (consumeSelected) {
            data->removeItemWithID(selected);
        } else {
            tk::log("表示アイテムを削除しない");
        }
        data->setSelectedItemID(0);
    }

    const int flagID = change["enFlagID"].asInt();
    if (flagID > 0) data->setEnableFlag(flagID);
    Common::playSE("p.mp3");

    // Just the first entry of "getItemIDs" is given; it also becomes the shown item.
    const int newItem = newItems.front().asInt();
    if (replaceShown) {
        data->changeItemWithIDs(data->getShowingItemID(), newItem);
    } else {
        tk::log("表示アイテムを削除しない");
        data->addNewItem(newItem);
    }

    data->setShowingItemID(newItem);
    angle_ = 0;
    if (PlayCoverage* coverage = PlayCoverage::active()) coverage->reachedAngle(newItem, 0);
    // The order matters: loadData reads the shown item's ID set above and appends new labels, so
    // the old ones must be gone by then.
    removeLabels();
    loadData();
    if (itemImage_) itemImage_->setSpriteFrame(itemValue("name").asString());

    for (int pending : pendingFlagIDs_) data->setEnableFlag(pending);

    if (record["removeAfterUse"].asBool()) {
        // The shown item is already the new one at this point, so it is the item just received
        // that is removed.
        data->removeItemWithID(data->getShowingItemID());
        data->setShowingItemID(0);
        close();
    }
}

tk::LayerColor* PopUpSprite::createDisableLayer() {
    tk::LayerColor* layer = tk::LayerColor::create(tk::Color4B(0, 0, 0, 0));
    layer->setName("disableLayer");
    tk::EventListenerTouchOneByOne* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tk::Touch*, tk::Event*) { return true; };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              layer);
    return layer;
}

void PopUpSprite::removeLabels() {
    // labels_ still holds a reference to each label while it leaves its parent; clearing the list
    // afterwards drops that reference.
    for (const auto& label : labels_) label->removeFromParent();
    labels_.clear();
}

void PopUpSprite::close() {
    // Closing may happen inside the close-up's own touch handling; the pool keeps it to the frame's end.
    retain();
    autorelease();
    removeFromParent();
}
