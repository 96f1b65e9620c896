/*
 * Draws a number, 0 or 1, that picks the ad's picture and, when the dialog is answered, the store
 * page as well. The two tables in PromotionSettings therefore have to keep the same order. The
 * number is copied into the button callback, because that runs after the method has returned.
 */
#include "dialogs/HouseAd.h"

#include <random>
#include <string>
#include <vector>

#include "Utils/Common.h"
#include "Utils/alerts/ContentsAlert.h"
#include "Utils/bridges/NativeBridge.h"
#include "dialogs/PromotionSettings.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace {

// Seeded from the system's random source on first use and then shared by later draws; seedRandom()
// restarts this same engine.
std::mt19937& pictureDraw() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void HouseAd::seedRandom(unsigned seed) {
    pictureDraw().seed(seed);
}

void HouseAd::showHouseAlert(tk::Node* parent) {
    if (!parent) return;
    const int choice = std::uniform_int_distribution<int>(0, 1)(pictureDraw());
    tk::Sprite* picture = tk::Sprite::create(PromotionSettings::HouseAdPictureFiles[choice]);

    const std::string invitation = Common::localize(
        "Would you like to see our recommended escape games?", "おすすめの脱出ゲームを見てみませんか？",
        "要看看我们推荐的密室逃脱游戏吗？", "추천하는 탈출 게임을 보시겠습니까?");
    const std::vector<std::string> buttons = {Common::localize("Open store", "ストアを開く"), "NO"};
    ContentsAlert* alert =
        ContentsAlert::create(picture, Common::localize("Information", "お知らせ", "通知", "알림"), invitation, buttons, [choice](CustomAlert* sender) {
            // Button 0 is the first entry of the list, "Open store"; another answer opens nothing.
            if (sender->getSelectedButtonNum() == 0) {
                NativeBridge::openUrl(PromotionSettings::HouseAdStoreURLs[choice]);
            }
        });
    if (alert) parent->addChild(alert);
}
