/*
 * Counts the live objects, textures and sprite frames before and after a tour of the room's backs,
 * so that a caller can see what the tour left behind. run() starts only from a quiet screen, moves
 * to one back after another and returns to the first before it counts again. Both counts are thus
 * taken at the same back after the same settling frames.
 */
#include "MemoryCycle.h"

#include <string>
#include <vector>

#include "CommandPlayer.h"
#include "RoomSession.h"
#include "ScreenProbe.h"
#include "Utils/alerts/CustomAlert.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "bars/HintLayer.h"
#include "bars/InfoLayer.h"
#include "base/Ref.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "platform/FileUtils.h"
#include "plist/PlistValue.h"
#include "render/TextureCache.h"
#include "room/StoryLayer.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"
#include "scenes/GameScene.h"

namespace {

constexpr unsigned kSettleFrames = 3;

}  // namespace

std::string MemoryCycle::Counts::toText() const {
    return std::to_string(objects) + " objects, " + std::to_string(textures) + " textures, " +
           std::to_string(frames) + " sprite frames";
}

MemoryCycle::Counts MemoryCycle::now() {
    // Objects waiting in the pool are still alive and would be counted as left behind.
    tk::AutoreleasePool::current().drain();
    return Counts{tk::Ref::getLiveCount(), tk::TextureCache::getInstance().getTextureCount(),
                  tk::SpriteFrameCache::getInstance().getSpriteFrameCount()};
}

std::vector<int> MemoryCycle::backsToVisit() {
    std::vector<int> backs;
    for (const auto& [key, record] : tk::FileUtils::getInstance()->getValueMapFromFile("back.plist")) {
        // Backs with a custom action are left out of the tour, and so are keys that do not give a
        // positive number.
        if (!record["customActionKey"].asString().empty()) continue;
        const int id = tk::PlistValue(key).asInt();
        if (id > 0) backs.push_back(id);
    }
    return backs;
}

// Something open over the room has objects of its own, which would blur the comparison if it
// closed during the tour.
bool MemoryCycle::isQuiet(const RoomSession& session) {
    GameScene* game = session.game();
    if (!game || !ScreenProbe::blocker(session.runningScene()).empty()) return false;
    if (ScreenProbe::closeUpOf(game->getMainSprite())) return false;
    const DesktopAds& ads = DesktopAds::getInstance();
    if (ads.getShownInterstitial() || ads.getRewardVideo() || DesktopDialogs::getInstance().getTopDialog()) {
        return false;
    }
    bool layerOpen = false;
    ScreenProbe::visit(session.runningScene(), [&layerOpen](tk::Node* node) {
        layerOpen = layerOpen || dynamic_cast<CustomAlert*>(node) || dynamic_cast<StoryLayer*>(node) ||
                    dynamic_cast<HintLayer*>(node) || dynamic_cast<InfoLayer*>(node);
    });
    return !layerOpen;
}

// On false, after is not written, though before may be, and the game stays at the back it had
// reached.
bool MemoryCycle::run(RoomSession& session, Counts& before, Counts& after) {
    if (!isQuiet(session)) return false;
    DataManager* data = DataManager::sharedManager();
    const int start = data->getNowBack();
    session.runner().advanceFrames(kSettleFrames);
    before = now();
    // Each move as an arrow makes it: a new view fades in over the old one, which then goes.
    CommandPlayer player(session);
    for (int back : backsToVisit()) {
        data->setNowBack(back, ReplaceType::Fade);
        // Settling lets the fade finish before the next move. The second test catches a move that
        // led out of the game scene.
        if (!player.settle() || !session.game()) return false;
    }
    data->setNowBack(start, ReplaceType::Fade);
    if (!player.settle()) return false;
    session.runner().advanceFrames(kSettleFrames);
    after = now();
    return true;
}
