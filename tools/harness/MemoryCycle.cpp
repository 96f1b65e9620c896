#include "MemoryCycle.h"

#include <string>
#include <vector>

#include "DataManager.h"
#include "GameScene.h"
#include "RoomSession.h"
#include "ScreenInspector.h"
#include "base/Ref.h"
#include "headless/HeadlessRunner.h"
#include "platform/FileUtils.h"
#include "plist/PlistValue.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"

namespace {

constexpr unsigned kSettleFrames = 3;

}  // namespace

std::string MemoryCycle::Counts::toText() const {
    return std::to_string(objects) + " objects, " + std::to_string(textures) + " textures, " +
           std::to_string(frames) + " sprite frames";
}

MemoryCycle::Counts MemoryCycle::now() {
    tk::AutoreleasePool::current().drain();
    return Counts{tk::Ref::getLiveCount(), tk::TextureCache::getInstance().getTextureCount(),
                  tk::SpriteFrameCache::getInstance().getSpriteFrameCount()};
}

std::vector<int> MemoryCycle::backsToVisit() {
    std::vector<int> backs;
    for (const auto& [key, record] : tk::FileUtils::getInstance()->getValueMapFromFile("back.plist")) {
        if (!record["customActionKey"].asString().empty()) continue;
        const int id = tk::PlistValue(key).asInt();
        if (id > 0) backs.push_back(id);
    }
    return backs;
}

bool MemoryCycle::run(RoomSession& session, Counts& before, Counts& after) {
    if (!session.game() || !ScreenInspector::blocker(session.runningScene()).empty()) return false;
    DataManager* data = DataManager::sharedManager();
    const int start = data->getNowBack();
    session.runner().advanceFrames(kSettleFrames);
    before = now();
    for (int back : backsToVisit()) {
        data->setNowBack(back, ReplaceType::None);
        session.frame();
        if (!session.game()) return false;
    }
    data->setNowBack(start, ReplaceType::None);
    session.runner().advanceFrames(kSettleFrames);
    after = now();
    return true;
}
