/*
 * Makes clickable house ads from the tables in PromotionSettings: a strip with picture, texts and
 * store button, or a picture alone. Both makers wrap the game number, refuse an empty rectangle,
 * build the node and finally hand it to opensLink(), which sends a tap to NativeBridge with the
 * address from link(). The nodes come back without a parent, and the caller adds them. No state is
 * kept between calls.
 */
#include "Utils/desktop/DesktopPromotions.h"

#include <algorithm>
#include <iterator>

#include "Utils/Common.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "dialogs/PromotionSettings.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kFont = "fonts/DiruruVoded.ttf";
// The colours of the two house-ad pictures' frames, and the game's warm paper and ink.
const tk::Color4B kAccents[] = {{224, 122, 95, 255}, {63, 143, 224, 255}};
const tk::Color4B kPaper{253, 246, 236, 255};
const tk::Color4B kInk{74, 55, 40, 255};

// The double remainder also brings negative numbers into range: with two games, -1 gives (-1 + 2)
// % 2 = 1, and 5 gives 1. Without games it returns 0, which is no valid index, so callers check
// count() first.
int wrap(int index) {
    const int games = DesktopPromotions::count();
    return games > 0 ? ((index % games) + games) % games : 0;
}

// Needs a node with a content size. Points on the edge count as inside.
bool inside(tk::Node* node, tk::Touch* touch) {
    const tk::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    const tk::Size& size = node->getContentSize();
    return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
}

// Takes the touches that begin on the node; a tap that ends on it opens the game's store page.
void opensLink(tk::Node* node, int index) {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a touch that begins inside is claimed; others pass on to what lies below.
    listener->onTouchBegan = [node](tk::Touch* touch, tk::Event*) { return inside(node, touch); };
    listener->onTouchEnded = [node, index](tk::Touch* touch, tk::Event*) {
        // Tested again at the end, so a player can cancel by sliding off the node. The string from
        // link() lives until the call returns, which keeps the c_str() pointer valid for
        // openUrl().
        if (inside(node, touch)) NativeBridge::openUrl(DesktopPromotions::link(index).c_str());
    };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// Does not wrap the index: the caller must pass one that went through wrap().
std::string gameName(int index) {
    const PromotionSettings::GameName& name = PromotionSettings::HouseAdGameNames[index];
    return Common::localize(name.english, name.japanese, name.chinese, name.korean);
}

tk::Label* text(const std::string& string, float size, const tk::Color4B& colour) {
    tk::Label* label = tk::Label::createWithTTF(string, Common::getUsableFontPath(kFont), size);
    if (label) label->setTextColor(colour);
    return label;
}

// Shrinks the label to the width it may take.
void fitWidth(tk::Node* label, float width) {
    // Only ever shrinks: a label 300 wide is scaled by 2/3 for a width of 200, one 150 wide keeps
    // its size.
    const float own = label->getContentSize().width;
    if (own > width && own > 0.f) label->setScale(width / own);
}

}  // namespace

// The number of pictures decides for all tables: the store addresses and names are read with the
// same index, so each needs an entry for every picture.
int DesktopPromotions::count() {
    return static_cast<int>(std::size(PromotionSettings::HouseAdPictureFiles));
}

std::string DesktopPromotions::link(int index) {
    return count() > 0 ? PromotionSettings::HouseAdStoreURLs[wrap(index)] : "";
}

tk::Node* DesktopPromotions::makeBanner(const std::string& name, const tk::Rect& rect, int index) {
    if (count() == 0 || rect.size.width <= 0.f || rect.size.height <= 0.f) return nullptr;
    const int game = wrap(index);
    const float w = rect.size.width;
    const float h = rect.size.height;
    // The colours repeat when there are more games than colours: game 2 gets that of game 0 again.
    const tk::Color4B accent = kAccents[game % std::size(kAccents)];
    tk::LayerColor* strip = tk::LayerColor::create(kPaper, w, h);
    strip->setName(name);
    strip->setPosition(rect.origin);
    // A thin line of the game's colour along the edges that meet the game.
    const float line = std::max(2.f, h * 0.04f);
    // For a strip 100 high the lines are 4 high and the upper one starts at 96; below a height of
    // 50 the minimum of 2 applies.
    for (float y : {0.f, h - line}) {
        tk::LayerColor* edge = tk::LayerColor::create(accent, w, line);
        edge->setPosition(0.f, y);
        strip->addChild(edge);
    }

    const float pad = h * 0.12f;
    // Stays at the left margin when the picture cannot be loaded, so the texts take over its room.
    float textLeft = pad;
    if (tk::Sprite* picture = tk::Sprite::create(PromotionSettings::HouseAdPictureFiles[game])) {
        const tk::Size own = picture->getContentSize();
        if (own.width > 0.f && own.height > 0.f) {
            // Example for h = 100: pad is 12, so the picture gets 76 in height. One of 152 by 152
            // is scaled by 0.5, its centre lies at x = 12 + 38 = 50, and the texts start at 24 +
            // 76 = 100.
            const float scale = (h - 2.f * pad) / own.height;
            picture->setScale(scale);
            picture->setPosition(pad + own.width * scale / 2.f, h / 2.f);
            strip->addChild(picture);
            textLeft = pad * 2.f + own.width * scale;
        }
    }

    // The store button on the right, a pill of the game's colour.
    const float buttonHeight = h * 0.5f;
    // On a strip of 800 by 100 the height decides (50 * 2.6 = 130, less than 176); at a width of
    // 500 the share of the width does (110).
    const float buttonWidth = std::min(w * 0.22f, buttonHeight * 2.6f);
    tk::LayerColor* button = tk::LayerColor::create(accent, buttonWidth, buttonHeight);
    button->setPosition(w - pad - buttonWidth, (h - buttonHeight) / 2.f);
    if (tk::Label* caption =
            text(Common::localize("Store", "ストア", "商店", "스토어"), buttonHeight * 0.5f, tk::Color4B::WHITE)) {
        caption->setPosition(buttonWidth / 2.f, buttonHeight / 2.f);
        fitWidth(caption, buttonWidth * 0.9f);
        button->addChild(caption);
    }
    strip->addChild(button);

    // The room between picture and button. On a narrow strip the difference can fall below zero,
    // which would give fitWidth() a negative scale; hence at least 1.
    const float textWidth = std::max(1.f, w - pad - buttonWidth - pad - textLeft);
    if (tk::Label* title = text(gameName(game), h * 0.26f, kInk)) {
        // Anchored at its left edge, so a title that fitWidth() shrinks still starts at textLeft.
        title->setAnchorPoint(tk::Vec2(0.f, 0.5f));
        title->setPosition(textLeft, h * 0.62f);
        fitWidth(title, textWidth);
        strip->addChild(title);
    }
    if (tk::Label* line2 = text(Common::localize("Our next escape game", "わたしたちの次の脱出ゲーム",
                                                 "我们的下一款逃脱游戏", "저희의 다음 탈출 게임"),
                                h * 0.18f, accent)) {
        line2->setAnchorPoint(tk::Vec2(0.f, 0.5f));
        line2->setPosition(textLeft, h * 0.3f);
        fitWidth(line2, textWidth);
        strip->addChild(line2);
    }
    // The whole strip reacts to a tap; the store button is only drawn and has no listener.
    opensLink(strip, game);
    return strip;
}

tk::Node* DesktopPromotions::makePicture(const std::string& name, const tk::Rect& rect, int index) {
    if (count() == 0 || rect.size.width <= 0.f || rect.size.height <= 0.f) return nullptr;
    const int game = wrap(index);
    tk::Sprite* picture = tk::Sprite::create(PromotionSettings::HouseAdPictureFiles[game]);
    if (!picture) return nullptr;
    const tk::Size own = picture->getContentSize();
    // Guards the divisions below against a picture without size.
    if (own.width <= 0.f || own.height <= 0.f) return nullptr;
    tk::Node* spot = tk::Node::create();
    spot->setName(name);
    // The spot takes the full rectangle, and inside() relies on this size; so the free margins
    // beside the picture open the link too.
    spot->setContentSize(rect.size);
    spot->setPosition(rect.origin);
    // The smaller ratio keeps the whole picture visible and undistorted: 200 by 200 in a spot of
    // 300 by 100 gives min(1.5, 0.5) = 0.5, so 100 by 100 in the middle.
    const float scale = std::min(rect.size.width / own.width, rect.size.height / own.height);
    picture->setScale(scale);
    picture->setPosition(rect.size.width / 2.f, rect.size.height / 2.f);
    spot->addChild(picture);
    opensLink(spot, game);
    return spot;
}
