/*
 * Shows the picture of the current back, stretched to the room's rectangle, and fills it with that
 * back's content. init and reloadSprite both go through loadData, which reads the touch records,
 * resets the passcode, adds the supplements and then runs the back's custom action. A reload
 * either refills this view in place or asks the delegate to replace it. The helpers at the end
 * test and set flags by number.
 */
#include "room/MainSprite.h"

#include <cstdio>

#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/RewardMovieManager.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "puzzles/CountUpLabel.h"
#include "puzzles/DragableSprite.h"
#include "puzzles/OrderSprite.h"
#include "puzzles/RotateSprite.h"
#include "puzzles/SliderSprite.h"
#include "puzzles/SwitchSprite.h"
#include "scene/Scene.h"
#include "scenes/ClearScene.h"

namespace {

// Back 12 gives "back_12.png". The longest int needs 21 characters with the closing zero, so 32
// are enough.
std::string backFrameName() {
    char name[32];
    std::snprintf(name, sizeof name, "back_%d.png", DataManager::sharedManager()->getNowBack());
    return name;
}

}  // namespace

MainSprite* MainSprite::create(const tk::Rect& rect) {
    return tk::createAutoreleased<MainSprite>(rect);
}

MainSprite::~MainSprite() {
    tk::log("mainを解放");
}

bool MainSprite::init(const tk::Rect& rect) {
    if (!initWithSpriteFrameName(backFrameName())) return false;
    setPosition(rect.origin);
    enable_ = true;
    const tk::Size& size = getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        // Each axis has its own scale: a 640 x 800 frame in a 1280 x 1200 rectangle gets 2 and
        // 1.5.
        setScale(rect.size.width / size.width, rect.size.height / size.height);
    }
    setCascadeOpacityEnabled(true);
    loadData(true);
    addEventListner();
    return true;
}

void MainSprite::didCloseRewardMovie(bool rewarded) {
    // Unregisters whether or not the reward was earned.
    RewardMovieManager::setDelegate(nullptr);
}

void MainSprite::loadData(bool withSound) {
    DataManager* data = DataManager::sharedManager();
    touchRecords_ = data->getTouchDataArray();
    data->resetPasscode();
    addSupplements();
    backCustomAction(withSound);
}

void MainSprite::reloadSprite(bool withSound, ReplaceType type) {
    if (type != ReplaceType::None) {
        if (delegate_) {
            delegate_->changeMainSprite(type);
        } else {
            tk::log("room view without a delegate: the view of back %d is not replaced",
                    DataManager::sharedManager()->getNowBack());
        }
    } else {
        // A copy, because removeChild changes the view's own list during the loop. An open
        // close-up is spared and survives the reload.
        const std::vector<tk::Node*> children = getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->getName() != "popup") removeChild(*it);
        }
        // The lists would still name the removed children, so they are emptied before loadData
        // sets up the new content.
        clearWidgets();
        loadData(withSound);
        setSpriteFrame(backFrameName());
    }
    AdfurikunNativeManager::hideNativeAd();
}

void MainSprite::clearWidgets() {
    labels_.clear();
    switches_.clear();
    drags_.clear();
    sliders_.clear();
    rotates_.clear();
    orders_.clear();
}

// Flashes a red rectangle for 0.3 s. The sizes are divided by the scale because the sprite is a
// child: at scale 2, a width of 100 becomes 50. A zero scale is turned away before the division.
void MainSprite::addDebugSprite(const tk::Rect& rect) {
    const float s = getScaleX();
    if (s == 0.f) return;
    tk::Sprite* sprite = tk::Sprite::create();
    sprite->setTextureRect(tk::Rect(0.f, 0.f, rect.size.width / s, rect.size.height / s));
    sprite->setPosition((rect.origin.x + rect.size.width / 2.f) / s,
                        (rect.origin.y + rect.size.height / 2.f) / s);
    sprite->setColor(tk::Color3B::RED);
    sprite->setOpacity(150);
    addChild(sprite);
    sprite->runAction(tk::Sequence::create(tk::FadeOut::create(0.3f), tk::RemoveSelf::create(), nullptr));
}

tk::Scene* MainSprite::createClearScene() { return ClearScene::createScene(); }

// Stops at the first flag that is not set; an empty list counts as all set.
bool MainSprite::allFlagsSet(const tk::PlistValue& flagIDs) {
    DataManager* data = DataManager::sharedManager();
    for (const tk::PlistValue& id : flagIDs.asArray()) {
        if (!data->getEnableFlagWithFlagID(id.asInt())) return false;
    }
    return true;
}

// An empty list contains nothing and gives false, unlike allFlagsSet.
bool MainSprite::containsNumber(const tk::PlistValue& numbers, int number) {
    for (const tk::PlistValue& value : numbers.asArray()) {
        if (value.asInt() == number) return true;
    }
    return false;
}

// Zero and negative ids are ignored, so a caller may pass 0 when there is no flag to set.
void MainSprite::setFlag(int flagID) {
    if (flagID > 0) DataManager::sharedManager()->setEnableFlag(flagID);
}
