/*
 * Builds a black bar holding three arrows and moves the game to another back when one of them is
 * activated. The name each arrow gets in createArrows is also a key in the back's record, so the
 * record decides in reloadArrows which arrows show and in onArrow what an arrow does. The bar
 * works from its own copy of the record, backData_, so after a change of back loadData has to run
 * before reloadArrows. The move itself is left to DataManager, which announces it with an event.
 */
#include "bars/UnderMenuSprite.h"

#include <array>
#include <string>

#include "Utils/Common.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/ReplaceType.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"

namespace {

struct Arrow {
    const char* image;
    const char* key;
    ReplaceType defaultType;
};

// The order is the order on screen, and a position here is the index that createArrows hands to
// onArrow.
constexpr std::array<Arrow, 3> kArrows{{
    {"left_arrow.png", "arrow_left", ReplaceType::SlideFromLeft},
    {"center_arrow.png", "arrow_center", ReplaceType::Fade},
    {"right_arrow.png", "arrow_right", ReplaceType::SlideFromRight},
}};

// Returns a reference into the map, so the result must not outlive the entry; a missing key gives
// the shared null value instead.
const tk::PlistValue& lookUp(const tk::PlistMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? tk::PlistValue::Null : found->second;
}

}  // namespace

UnderMenuSprite* UnderMenuSprite::create(const tk::Rect& rect) {
    UnderMenuSprite* bar = new UnderMenuSprite();
    if (bar->initWithRect(rect)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

UnderMenuSprite::~UnderMenuSprite() {
    tk::log("Under解放");
}

bool UnderMenuSprite::initWithRect(const tk::Rect& rect) {
    if (!tk::Sprite::init()) return false;
    setTextureRect(tk::Rect(tk::Vec2::ZERO, rect.size));
    setPosition(rect.origin);
    setColor(tk::Color3B::BLACK);
    enable_ = true;
    // The record must be loaded before createArrows, which ends by reading it in reloadArrows.
    loadData();
    createArrows();
    return true;
}

void UnderMenuSprite::loadData() {
    backData_ = DataManager::sharedManager()->getBackData();
}

void UnderMenuSprite::createArrows() {
    const tk::Size size = getContentSize();
    const float arrowHeight = size.height * 0.8f;
    std::vector<tk::MenuItem*> items;
    for (size_t i = 0; i < kArrows.size(); ++i) {
        tk::Sprite* image = tk::Sprite::createWithSpriteFrameName(kArrows[i].image);
        if (!image) {
            // A plain square keeps the arrow usable when its picture is missing from the atlases.
            tk::warn("arrow picture %s is missing; a plain square stands in", kArrows[i].image);
            image = tk::Sprite::create();
            image->setTextureRect(tk::Rect(0, 0, arrowHeight, arrowHeight));
        }
        const int index = static_cast<int>(i);
        tk::MenuItemSprite* item =
            tk::MenuItemSprite::create(image, image, [this, index](tk::Ref*) { onArrow(index); });
        // The arrow is hidden through its opacity, which must reach its picture.
        item->setCascadeOpacityEnabled(true);
        // Scales any picture to the same height: with a bar 100 high, arrowHeight is 80 and a
        // picture 160 high gets 0.5. The test avoids a division by zero.
        if (image->getContentSize().height > 0) item->setScale(arrowHeight / image->getContentSize().height);
        item->setName(kArrows[i].key);
        arrows_.emplace_back(item);
        items.push_back(item);
    }
    tk::Menu* menu = tk::Menu::createWithArray(items);
    menu->setPosition(size.width / 2, size.height / 2);
    // Shares the width left by three square arrows between the two gaps: 640 wide with arrows of
    // 80 gives (640 - 240) / 2 = 200.
    menu->alignItemsHorizontallyWithPadding((size.width - 3 * arrowHeight) / 2);
    addChild(menu);
    reloadArrows();
}

void UnderMenuSprite::reloadArrows() {
    for (const tk::RefPtr<tk::MenuItemSprite>& arrow : arrows_) {
        const bool shown = !lookUp(backData_, arrow->getName()).isNull();
        arrow->setOpacity(shown ? 255 : 0);
        arrow->setEnabled(shown);
    }
}

void UnderMenuSprite::onArrow(int index) {
    if (!enable_) return;
    const Arrow& arrow = kArrows[static_cast<size_t>(index)];
    // A copy: the move below reloads the record this entry lives in.
    const tk::PlistValue entry = lookUp(backData_, arrow.key);

    int type = static_cast<int>(arrow.defaultType);
    if (!entry["animate"].isNull()) type = entry["animate"].asInt();

    DataManager* data = DataManager::sharedManager();
    // The flags are stored before setNowBack, so they are in place when the change of back is
    // announced.
    if (!entry["setTemporaryFlags"].isNull()) {
        for (const tk::PlistValue& flag : entry["setTemporaryFlags"].asArray()) {
            data->setTemporaryFlag(flag["key"].asString(), flag["value"].asInt());
        }
    }

    if (!entry["playSE"].isNull()) {
        Common::playSE(entry["playSE"].asString().c_str());
    } else {
        Common::playSE("cha.mp3");
    }

    data->setNowBack(entry["warpID"].asInt(), static_cast<ReplaceType>(type));
}
