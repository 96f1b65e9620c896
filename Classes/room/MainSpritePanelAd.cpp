// The native panel advertisement placed in a blank area of the current back.
#include <string>

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlistMapLookup.h"
#include "room/MainSprite.h"
#include "scene/Scene.h"

using tk::PlistMap;
using tk::PlistValue;

// Works out where the current back's panel lies on the screen and asks for a native advertisement
// there. Nothing is requested when the back has no panel data or one of its needFlags is not set.
void MainSprite::showPanelAd() {
    const PlistMap panel = DataManager::sharedManager()->getPanelData();
    if (panel.empty()) return;
    const PlistValue& needFlags = valueFor(panel, "needFlags");
    if (!needFlags.isNull() && !allFlagsSet(needFlags)) {
        tk::log("必要フラグ不足によるパネル広告表示不可");
        return;
    }
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float s = getScaleX();
    const float width = valueFor(panel, "width").asFloat();
    // The panel's width is a share of the view's width, and its height is 0.6 of the result: a
    // view 600 wide with 0.5 at scale 1 gives 300 by 180.
    const tk::Size size(w * width * s, w * width * 0.6f * s);

    const tk::Vec2 scenePoint =
        convertToWorldSpace(tk::Vec2(w * valueFor(panel, "x").asFloat(), h * valueFor(panel, "y").asFloat()));
    tk::Director* director = tk::Director::getInstance();
    const float sceneHeight = director->getRunningScene()
                                  ? director->getRunningScene()->getContentSize().height
                                  : director->getWinSize().height;
    // The y axis is turned over: 300 up in a scene 1000 high becomes 700.
    const tk::Vec2 position(scenePoint.x, sceneHeight - scenePoint.y);

    const PlistValue& ids = valueFor(panel, "ID");
    const bool japanese = Common::localize("", "ja") == "ja";
    // The panel's own ID is used when the language is Japanese; otherwise the general one applies.
    const std::string id =
        !ids.isNull() && japanese ? ids["android"].asString() : GameSettings::NativeVideoAppID;
    AdfurikunNativeManager::showNativeAd(id.c_str(), position, size);
}
