/*
 * Keeps what the host delivers (remote strings, house alerts and house icons) in one lazily
 * created State, and passes requests on to FireBaseHost. Answers come back through gotStringValue,
 * gotAlerts and gotIcons. Alerts are reordered by priority on arrival, and the front one is shown
 * and opened. Icons go into a strip that getIconBanner creates and addIconOnBanner fills; gotIcons
 * refills an existing strip, so the icons and the request for the strip may come in either order.
 */
#include "Utils/bridges/FireBaseBridge.h"

#include <algorithm>
#include <map>
#include <random>

#include "Utils/GameSettings.h"
#include "Utils/IconStripLayout.h"
#include "Utils/PriorityShuffle.h"
#include "Utils/bridges/FireBaseHost.h"
#include "Utils/bridges/NativeBridge.h"
#include "base/Log.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"

struct FireBaseBridge::State {
    int showCount = 0;
    bool cancelled = false;
    bool showWhenLoaded = false;
    std::vector<HouseAlert> alerts;
    std::vector<HouseIcon> icons;
    // Retained, so that icons arriving after the strip's scene has gone meet a live node.
    tk::RefPtr<tk::Sprite> strip;
    tk::Size stripSize;
    int maxIcons = 0;
    std::map<std::string, std::string> stringValues;
    std::mt19937 random{std::random_device{}()};

    size_t pickIndex(size_t remaining) {
        // Both bounds are inclusive, so remaining = 5 yields 0 to 4. remaining must be at least 1,
        // since 0 - 1 wraps to the largest size_t.
        return std::uniform_int_distribution<size_t>(0, remaining - 1)(random);
    }
};

namespace {

FireBaseBridge* instance = nullptr;

constexpr float kPlaceholderSide = 100.f;

// An icon whose picture cannot be shown still takes its place in the strip, labelled.
tk::Sprite* createPlaceholderIcon() {
    tk::Sprite* sprite = tk::Sprite::create();
    sprite->setTextureRect(tk::Rect(0.f, 0.f, kPlaceholderSide, kPlaceholderSide));
    sprite->setColor(tk::Color3B(150, 150, 150));
    // The text is optional: without a label the plain grey square is still returned.
    if (tk::Label* label = tk::Label::createWithSystemFont("HOUSE AD", "", kPlaceholderSide * 0.16f)) {
        label->setPosition(kPlaceholderSide / 2.f, kPlaceholderSide / 2.f);
        sprite->addChild(label);
    }
    return sprite;
}

tk::Sprite* createIconSprite(const std::string& imageBytes, const std::string& link) {
    tk::Image image = tk::Image::decode(imageBytes, "house icon " + link);
    // A picture that fails to decode costs only the picture; the icon keeps its link and its
    // place.
    if (image.isEmpty()) return createPlaceholderIcon();
    tk::Texture* texture = tk::Texture::createWithImage(std::move(image), "house icon " + link);
    tk::Sprite* sprite = tk::Sprite::createWithTexture(texture);
    return sprite ? sprite : createPlaceholderIcon();
}

// A new sprite showing the same picture as the icon's own (a node can sit in one place only).
tk::Sprite* copyIconSprite(const HouseIcon& icon) {
    // An icon with no sprite or no texture gets a fresh placeholder instead of a copy.
    tk::Texture* texture = icon.sprite ? icon.sprite->getTexture() : nullptr;
    tk::Sprite* sprite = texture ? tk::Sprite::createWithTexture(texture) : nullptr;
    return sprite ? sprite : createPlaceholderIcon();
}

}  // namespace

FireBaseBridge* FireBaseBridge::getInstance() {
    // There is no locking around the creation or the state, so callers have to stay on one thread.
    if (!instance) instance = new FireBaseBridge();
    return instance;
}

void FireBaseBridge::destroyInstance() {
    // References handed out by getHouseAlerts and getHouseIcons end here; the next static call
    // that needs the state starts with an empty one.
    delete instance;
    instance = nullptr;
}

FireBaseBridge::FireBaseBridge() : state_(std::make_unique<State>()) {}

// Defined here because unique_ptr can delete State only where its full definition is visible.
FireBaseBridge::~FireBaseBridge() = default;

void FireBaseBridge::setUp() {
    FireBaseHost::setUpFirebase(GameSettings::StorageBucketAddress);
}

void FireBaseBridge::analyticsWithName(const char* name) {
    FireBaseHost::analyticsWithName(name);
}

void FireBaseBridge::analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                             const std::vector<std::string>& values) {
    std::vector<std::string> matched = values;
    if (matched.size() != keys.size()) {
        tk::log("analytics %s: %zu parameter names but %zu values", name ? name : "", keys.size(),
                values.size());
        // Keys decide the length: three keys with two values send an empty third value, and two
        // keys with three values drop the last one.
        matched.resize(keys.size());
    }
    FireBaseHost::analyticsWithParameters(name, keys, matched);
}

void FireBaseBridge::loadingStringValue(const char* key) {
    FireBaseHost::loadingStringValue(key);
}

std::string FireBaseBridge::getStringValue(const char* key) {
    // The null check matters because a std::string key cannot be built from a null pointer.
    return getInstance()->state_->stringValues[key ? key : ""];
}

void FireBaseBridge::loadingBoolKey(const char*) {}

bool FireBaseBridge::getBoolKey(const char*) {
    return false;
}

void FireBaseBridge::gotStringValue(const std::string& key, const std::string& value) {
    tk::log("callback::string型を取得 %s %s", key.c_str(), value.c_str());
    getInstance()->state_->stringValues[key] = value;
    tk::log("string型を保存 %s", key.c_str());
}

void FireBaseBridge::loadingAlertHouseAd(bool showWhenLoaded) {
    // Stored before the request goes out, because gotAlerts reads it when the answer arrives.
    getInstance()->state_->showWhenLoaded = showWhenLoaded;
    FireBaseHost::loadingAlertHouseAd();
}

void FireBaseBridge::showHouseAlert() {
    State& s = *getInstance()->state_;
    if (s.alerts.empty() || s.cancelled) return;
    // clickedHouseAlert also takes the front entry, so the link matches the text shown as long as
    // the list keeps its order in between.
    FireBaseHost::showHouseAlert(s.alerts.front().content);
}

void FireBaseBridge::cancelShowAlertHouseAd() {
    // Nothing in this class clears the flag again, so house alerts stay suppressed until the
    // instance is destroyed, including those due to show on loading.
    getInstance()->state_->cancelled = true;
}

int FireBaseBridge::getShowCount() {
    return getInstance()->state_->showCount;
}

void FireBaseBridge::clickedHouseAlert() {
    State& s = *getInstance()->state_;
    if (s.alerts.empty()) {
        tk::log("house alert link chosen, but no house alert is stored");
        return;
    }
    NativeBridge::openUrl(s.alerts.front().link.c_str());
}

const std::vector<HouseAlert>& FireBaseBridge::getHouseAlerts() {
    return getInstance()->state_->alerts;
}

void FireBaseBridge::gotAlerts(const std::vector<std::string>& links,
                               const std::vector<std::string>& contents,
                               const std::vector<bool>& priorities) {
    State& s = *getInstance()->state_;
    tk::log("アラートロード終了");
    const size_t expected = links.size();
    tk::log("アラート%zu個取得しました。", expected);
    // A delivery is taken whole or not at all.
    if (contents.size() < expected || priorities.size() < expected) {
        tk::log(
            "house alert delivery is shorter than announced (%zu links, %zu contents, %zu priorities): "
            "nothing stored",
            expected, contents.size(), priorities.size());
        return;
    }
    for (size_t i = 0; i < expected; ++i) s.alerts.push_back({links[i], contents[i], priorities[i]});
    tk::log("Alert格納終了");
    // Read before the call, because the order of argument evaluation is unspecified and the size
    // could otherwise be taken after the move.
    const size_t count = s.alerts.size();
    // Deliveries accumulate, so the alerts stored earlier are reordered together with the new
    // ones.
    s.alerts = priorityShuffle(
        std::move(s.alerts), count, [](const HouseAlert& a) { return a.priority; },
        [&s](size_t n) { return s.pickIndex(n); });
    if (s.showWhenLoaded) showHouseAlert();
}

void FireBaseBridge::clickHouseAlertUrl(bool followLink) {
    if (followLink) clickedHouseAlert();
}

void FireBaseBridge::loadingHouseIcons() {
    FireBaseHost::loadingIconHouseAd();
}

tk::Sprite* FireBaseBridge::getIconBanner(const tk::Size& size, int maxIcons) {
    State& s = *getInstance()->state_;
    s.stripSize = size;
    s.maxIcons = maxIcons;
    deleteIconBanner();
    tk::Sprite* strip = tk::Sprite::create();
    strip->setTextureRect(tk::Rect(0.f, 0.f, size.width, size.height));
    strip->setOpacity(0);
    // The strip itself is fully transparent; without this its opacity of 0 would pass down and
    // hide the icons too.
    strip->setCascadeOpacityEnabled(false);
    s.strip = strip;
    // Uses the icons received so far; with none yet, the strip stays empty until gotIcons fills
    // it.
    addIconOnBanner();
    return strip;
}

void FireBaseBridge::addIconOnBanner() {
    State& s = *getInstance()->state_;
    if (!s.strip) return;
    // The strip is rebuilt from nothing on each call, otherwise a refill would stack new icons on
    // the old ones.
    s.strip->removeAllChildren();
    // Clamped at 0 before the cast, since a negative maximum would turn into a huge size_t. A
    // maximum of 4 with six icons gives 4, and -1 gives 0.
    const size_t count = std::min(static_cast<size_t>(std::max(s.maxIcons, 0)), s.icons.size());
    s.icons = priorityShuffle(
        std::move(s.icons), count, [](const HouseIcon& icon) { return icon.priority; },
        [&s](size_t n) { return s.pickIndex(n); });
    // The shuffled result has replaced the stored icons, and its size decides how many places are
    // laid out.
    const IconStripLayout layout(s.strip->getContentSize(), static_cast<int>(s.icons.size()));
    for (int i = 0; i < layout.getCount(); ++i) {
        const HouseIcon& icon = s.icons[static_cast<size_t>(i)];
        // The lambda owns a copy of the link, because the stored icons can be reordered or
        // replaced while the item is still on screen.
        const std::string link = icon.link;
        tk::MenuItemSprite* item =
            tk::MenuItemSprite::create(copyIconSprite(icon), copyIconSprite(icon),
                                       [link](tk::Ref*) { NativeBridge::openUrl(link.c_str()); });
        // The position depends on i, so a skipped icon leaves its place empty and the others do
        // not move.
        if (!item) continue;
        const float width = item->getContentSize().width;
        // One factor from the width keeps the picture's proportions: a side of 50 and a width of
        // 100 give 0.5. A width of 0 is left unscaled to avoid the division.
        if (width > 0.f) item->setScale(layout.getIconSide() / width);
        // The layout's position is applied to the middle of the icon's left edge, so the anchor
        // and getIconPosition have to change together.
        item->setAnchorPoint(tk::Vec2(0.f, 0.5f));
        item->setPosition(layout.getIconPosition(i));
        tk::Menu* menu = tk::Menu::createWithItem(item);
        menu->setPosition(tk::Vec2::ZERO);
        s.strip->addChild(menu);
    }
}

void FireBaseBridge::deleteIconBanner() {
    // Drops only this reference; a strip still attached to a scene stays there but receives no
    // more icons.
    getInstance()->state_->strip.reset();
}

const std::vector<HouseIcon>& FireBaseBridge::getHouseIcons() {
    return getInstance()->state_->icons;
}

void FireBaseBridge::gotIcons(const std::vector<std::string>& links, const std::vector<std::string>& images,
                              const std::vector<bool>& priorities) {
    State& s = *getInstance()->state_;
    tk::log("アイコンロード終了");
    const size_t expected = links.size();
    // A delivery is taken whole or not at all.
    if (images.size() < expected || priorities.size() < expected) {
        tk::log(
            "house icon delivery is shorter than announced (%zu links, %zu images, %zu priorities): "
            "nothing stored",
            expected, images.size(), priorities.size());
        return;
    }
    for (size_t i = 0; i < expected; ++i) {
        // The HouseIcon's RefPtr keeps the new sprite alive, although it is never placed in a
        // scene itself and serves as the source for copies.
        s.icons.push_back({createIconSprite(images[i], links[i]), priorities[i], links[i]});
    }
    tk::log("IconSprite格納終了 %zu", s.icons.size());
    if (s.strip) addIconOnBanner();
}
