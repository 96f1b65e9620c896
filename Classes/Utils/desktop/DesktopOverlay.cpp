/*
 * Builds one tree of nodes from the state of DesktopAds and DesktopDialogs and keeps it on the
 * running scene. refresh() compares the revision numbers of both sources with those the tree was
 * built from; when one differs or the scene has changed, the whole tree is dropped and built anew,
 * and within a standing tree just the countdown text is rewritten. The buttons do not touch the
 * tree: they call DesktopAds or DesktopDialogs, and the picture follows at a refresh() that finds
 * a new revision. The variables below describe the one tree in use and have to change together
 * with it.
 */
#include "Utils/desktop/DesktopOverlay.h"

#include <algorithm>
#include <cmath>

#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "Utils/desktop/DesktopPromotions.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Menu.h"
#include "scene/MenuItemLabel.h"
#include "scene/Scene.h"

namespace {

// Being set does not mean being on show: after a scene change it can still hold the overlay of the
// former scene, so its parent is compared with the running scene before use.
tk::RefPtr<DesktopOverlay> current;
// Compared for equality only. The starting value 0 does no harm to the first build, which happens
// anyway because there is no `current` yet.
unsigned builtAdsRevision = 0;
unsigned builtDialogsRevision = 0;
DesktopAds::Shown builtAds;  // what `current` was built from

// The fourth number is the opacity: at 170 a placeholder lets the scene shine through, at 240 the
// full-screen card nearly hides it.
const tk::Color4B kStripColour{255, 196, 0, 235};
const tk::Color4B kPlaceholderColour{255, 196, 0, 170};
const tk::Color4B kCardColour{20, 20, 28, 240};
const tk::Color4B kDialogColour{236, 236, 240, 250};
const tk::Color4B kNoticeColour{0, 0, 0, 200};

// Turns a rectangle given top-down (y from the top edge to the rectangle's top) into scene space.
tk::Rect fromTopDown(const tk::Vec2& position, const tk::Size& size, float sceneHeight) {
    // Scene space counts y upwards from the bottom and a node is placed by its lower edge: in a
    // scene 1000 high, a rectangle 50 high that starts 100 below the top gets y = 1000 - 100 - 50
    // = 850.
    return {position.x, sceneHeight - position.y - size.height, size.width, size.height};
}

// A wrapWidth of 0 sets no line width. Sizes below 8 are raised to 8, and the result can be null,
// which the callers check.
tk::Label* makeLabel(const std::string& text, float fontSize, const tk::Color4B& colour,
                     float wrapWidth = 0.f) {
    tk::Label* label = tk::Label::createWithSystemFont(text, "", std::max(fontSize, 8.f),
                                                       tk::Size(wrapWidth, 0.f), tk::TextHAlignment::CENTER);
    if (label) label->setTextColor(colour);
    return label;
}

// Claims every touch that begins inside the node's box (the whole screen for a full-screen card), so
// that nothing below an ad or a dialog reacts to it.
void blockTouches(tk::Node* node) {
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [node](tk::Touch* touch, tk::Event*) {
        // Compared in the node's own coordinates, so the node's place on the screen needs no
        // separate sum.
        const tk::Vec2 local = node->convertToNodeSpace(touch->getLocation());
        const tk::Size& size = node->getContentSize();
        return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
    };
    // The listener is tied to the node, which the callback holds as a bare pointer: it must not be
    // used beyond the node's life.
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// The box comes back without a parent, so the caller has to add it. With an empty text no label is
// made and fontSize and textColour go unused, as addDialog() does for its shade.
tk::LayerColor* makeBox(const std::string& name, const tk::Rect& rect, const tk::Color4B& colour,
                        const std::string& text, float fontSize, const tk::Color4B& textColour) {
    tk::LayerColor* box = tk::LayerColor::create(colour, rect.size.width, rect.size.height);
    box->setName(name);
    box->setPosition(rect.origin);
    if (!text.empty()) {
        if (tk::Label* label = makeLabel(text, fontSize, textColour, rect.size.width * 0.95f)) {
            label->setPosition(rect.size.width / 2.f, rect.size.height / 2.f);
            // A long ad unit wraps into more lines than a banner strip is high: shrink it to fit.
            const float height = label->getContentSize().height;
            // For a strip 100 high the limit is 90: a label 180 high is scaled by 90 / 180 = 0.5,
            // in width as well as in height.
            if (height > rect.size.height * 0.9f) label->setScale(rect.size.height * 0.9f / height);
            box->addChild(label);
        }
    }
    blockTouches(box);
    return box;
}

// Null when the label cannot be made; makeMenu() accepts that null, but the callers must test it
// before they set a position.
tk::MenuItemLabel* makeButton(const std::string& name, const std::string& text, float fontSize,
                              const tk::Color4B& colour, const tk::MenuItem::Callback& callback) {
    tk::Label* label = makeLabel(text, fontSize, colour);
    if (!label) return nullptr;
    tk::MenuItemLabel* item = tk::MenuItemLabel::create(label, callback);
    item->setName(name);
    return item;
}

// The menu sits at the zero point of its parent, so an item's position can be given in the
// parent's coordinates. A null item gives an empty menu, to which addDialog() adds its buttons
// itself.
tk::Menu* makeMenu(tk::MenuItem* item) {
    tk::Menu* menu = tk::Menu::create();
    menu->setPosition(tk::Vec2::ZERO);
    if (item) menu->addChild(item);
    return menu;
}

// The order is set on each node by itself, hence the walk through all descendants. A node added
// after init() has to be raised separately.
void raise(tk::Node* node) {
    node->setGlobalZOrder(DesktopOverlay::kGlobalZOrder);
    for (tk::Node* child : node->getChildren()) raise(child);
}

// Read from the settings at each build. It is not part of the revisions, so switching it does not
// cause a rebuild by itself.
bool testAds() {
    return DesktopSettings::current().testAds;
}

const char* bannerKind(BannerType type) {
    return type == BannerType::Adx ? "AdX banner" : "AdMob banner";
}

}  // namespace

bool DesktopOverlay::init() {
    if (!Node::init()) return false;
    setName("desktopHostOverlay");
    build();
    // Has to come after build(), since it reaches only the children that exist by now.
    raise(this);
    return true;
}

DesktopOverlay* DesktopOverlay::getCurrent() {
    tk::Scene* scene = tk::Director::getInstance()->getRunningScene();
    return current && scene && current->getParent() == scene ? current.get() : nullptr;
}

// Looks at the revision numbers alone: after ad changes that undid each other it answers false
// until refresh() has taken over the new number.
bool DesktopOverlay::isUpToDate() {
    if (!tk::Director::getInstance()->getRunningScene()) return true;
    return getCurrent() && builtAdsRevision == DesktopAds::getInstance().getRevision() &&
           builtDialogsRevision == DesktopDialogs::getInstance().getRevision();
}

// The built revisions may keep their old values, because refresh() builds anew whenever `current`
// is null.
void DesktopOverlay::reset() {
    if (current) current->removeFromParent();
    current.reset();
}

void DesktopOverlay::refresh() {
    tk::Scene* scene = tk::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const DesktopAds& ads = DesktopAds::getInstance();
    // Both numbers are read before the build, so a change made while it runs leaves them different
    // from the source and the next refresh() builds again.
    const unsigned adsRevision = ads.getRevision();
    const unsigned dialogsRevision = DesktopDialogs::getInstance().getRevision();
    const bool placed = current && current->getParent() == scene;
    // If the ads go from revision 7 to 9 but show the same again, 9 is noted and the tree stays.
    // With a changed dialog this is pointless, as a rebuild is due anyway.
    if (placed && adsRevision != builtAdsRevision && dialogsRevision == builtDialogsRevision &&
        ads.getShown() == builtAds) {
        // Changes that undid each other: the labels and boxes on show are still right.
        builtAdsRevision = adsRevision;
    }
    if (!placed || adsRevision != builtAdsRevision || dialogsRevision != builtDialogsRevision) {
        if (current) current->removeFromParent();
        builtAds = ads.getShown();
        current = tk::createAutoreleased<DesktopOverlay>();
        builtAdsRevision = adsRevision;
        builtDialogsRevision = dialogsRevision;
        // If the creation failed, `current` is null and the next refresh() tries again, although
        // the revisions are already noted.
        if (current) scene->addChild(current, kLocalZOrder);
    }
    // Runs on each call with a running scene, rebuilt or not, so that the seconds can go down
    // within one and the same tree.
    if (current) current->updateCountdown();
}

// The local orders set who covers whom: banners and placeholders at the default, then the notice
// (1), the interstitial (2), the rewarded video (3) and on top the dialog (4).
void DesktopOverlay::build() {
    const tk::Size visible = tk::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    addBanners(visible);
    addPlaceholders(visible);
    addNotice(visible);
    addInterstitial(visible);
    addRewardVideo(visible);
    addDialog(visible);
}

void DesktopOverlay::addBanners(const tk::Size& visible) {
    const float height = DesktopAds::getBannerHeight();
    for (const DesktopAds::Banner& banner : DesktopAds::getInstance().getBanners()) {
        // With a visible height of 1000 and banners 100 high, a top strip starts at y = 900 and a
        // bottom one at 0.
        const float y = banner.position == BannerPosition::Bottom ? 0.f : visible.height - height;
        if (!testAds()) {
            // The maker's other games: the top strip shows the first, the bottom one the second.
            const int game = banner.position == BannerPosition::Top ? 0 : 1;
            // Null when there are no games to promote; the strip's area then stays as the scene
            // draws it.
            if (tk::Node* strip = DesktopPromotions::makeBanner(
                    "banner:" + banner.unit, tk::Rect(0.f, y, visible.width, height), game))
                addChild(strip);
            continue;
        }
        addChild(makeBox("banner:" + banner.unit, tk::Rect(0.f, y, visible.width, height), kStripColour,
                         std::string("TEST AD · ") + bannerKind(banner.type) + " · " + banner.unit,
                         height * 0.3f, tk::Color4B::BLACK));
    }
}

void DesktopOverlay::addPlaceholders(const tk::Size& visible) {
    if (!testAds()) {
        // A panel spot shows one of the maker's games, or nothing.
        int game = 0;
        // The game number runs on through both loops and hidden spots use none up; makePicture()
        // wraps it, so with two games three shown panels get games 0, 1 and 0.
        for (const auto& [id, panel] : DesktopAds::getInstance().getPanels()) {
            if (!panel.shown) continue;
            const tk::Rect rect = fromTopDown(panel.position, panel.size, visible.height);
            if (tk::Node* picture = DesktopPromotions::makePicture("panel:" + id, rect, game++))
                addChild(picture);
        }
        for (const auto& [appID, video] : DesktopAds::getInstance().getNativeVideos()) {
            // Tested before the call, as makePicture() would refuse an empty size too, but only
            // after game++ had used up a number.
            if (!video.shown || video.size.width <= 0.f || video.size.height <= 0.f) continue;
            const tk::Rect rect = fromTopDown(video.position, video.size, visible.height);
            if (tk::Node* picture = DesktopPromotions::makePicture("nativeVideo:" + appID, rect, game++))
                addChild(picture);
        }
        return;
    }
    for (const auto& [id, panel] : DesktopAds::getInstance().getPanels()) {
        if (!panel.shown) continue;
        const tk::Rect rect = fromTopDown(panel.position, panel.size, visible.height);
        // The text takes 12 percent of the height but at least 10: a panel 250 high gets 30, one
        // 50 high gets 10 instead of 6.
        addChild(makeBox("panel:" + id, rect, kPlaceholderColour, "TEST AD · panel ad · " + id,
                         std::max(rect.size.height * 0.12f, 10.f), tk::Color4B::BLACK));
    }
    for (const auto& [appID, video] : DesktopAds::getInstance().getNativeVideos()) {
        if (!video.shown || video.size.width <= 0.f || video.size.height <= 0.f) continue;
        const tk::Rect rect = fromTopDown(video.position, video.size, visible.height);
        addChild(makeBox("nativeVideo:" + appID, rect, kPlaceholderColour,
                         "TEST AD · native video · " + appID, std::max(rect.size.height * 0.12f, 10.f),
                         tk::Color4B::BLACK));
    }
}

void DesktopOverlay::addNotice(const tk::Size& visible) {
    const std::string& notice = DesktopAds::getInstance().getNotice();
    if (notice.empty()) return;
    const float height = visible.height * 0.08f;
    // Leaves room for a bottom banner: with strips 100 high the notice starts at 120, a gap of 20.
    const float bottom = DesktopAds::getBannerHeight() * 1.2f;
    tk::LayerColor* box =
        makeBox("notice", tk::Rect(visible.width * 0.05f, bottom, visible.width * 0.9f, height),
                kNoticeColour, notice, height * 0.22f, tk::Color4B::WHITE);
    addChild(box, 1);
}

void DesktopOverlay::addInterstitial(const tk::Size& visible) {
    const auto& unit = DesktopAds::getInstance().getShownInterstitial();
    if (!unit) return;
    const float fontSize = visible.width * 0.05f;
    tk::LayerColor* card =
        makeBox("interstitial", tk::Rect(0.f, 0.f, visible.width, visible.height), kCardColour,
                "TEST AD\nInterstitial\n" + *unit, fontSize, tk::Color4B::WHITE);
    // Closing only reports to DesktopAds; the card itself goes with the next rebuild.
    tk::MenuItemLabel* close = makeButton("close", "Close ×", fontSize, tk::Color4B::WHITE,
                                          [](tk::Ref*) { DesktopAds::getInstance().closeInterstitial(); });
    if (close)
        close->setPosition(visible.width - close->getContentSize().width, visible.height - fontSize * 2.f);
    card->addChild(makeMenu(close));
    addChild(card, 2);
}

void DesktopOverlay::addRewardVideo(const tk::Size& visible) {
    const auto& video = DesktopAds::getInstance().getRewardVideo();
    // In player mode the video is granted at once: there is nothing to watch.
    if (!video || !testAds()) return;
    const float fontSize = visible.width * 0.05f;
    // A source other than Admob is labelled Adfurikun, so a new source needs its own case here.
    const char* source = video->source == DesktopAds::VideoSource::Admob ? "AdMob" : "Adfurikun";
    tk::LayerColor* card =
        makeBox("rewardVideo", tk::Rect(0.f, 0.f, visible.width, visible.height), kCardColour,
                std::string("TEST AD\nRewarded video (") + source + ")\nThe reward comes at 0", fontSize,
                tk::Color4B::WHITE);
    // Created empty, since updateCountdown() writes the number. The pointer owns nothing and is
    // good for as long as this overlay keeps the card; a new overlay starts with null.
    countdown_ = makeLabel("", fontSize * 3.f, tk::Color4B::WHITE);
    if (countdown_) {
        countdown_->setName("countdown");
        countdown_->setPosition(visible.width / 2.f, visible.height * 0.25f);
        card->addChild(countdown_);
    }
    tk::MenuItemLabel* close = makeButton("close", "Close (no reward) ×", fontSize, tk::Color4B::WHITE,
                                          [](tk::Ref*) { DesktopAds::getInstance().closeRewardVideo(); });
    if (close) {
        close->setPosition(visible.width - close->getContentSize().width * 0.6f,
                           visible.height - fontSize * 2.f);
    }
    card->addChild(makeMenu(close));
    addChild(card, 3);
    // No number has been written yet; with -1 even a first value of 0 differs and is shown.
    shownSeconds_ = -1;
}

// Does nothing without a countdown label, that is when no video plays or in player mode.
void DesktopOverlay::updateCountdown() {
    if (!countdown_) return;
    // Rounded up, so 4.2 seconds show as 5 and 0.3 as 1, and 0 appears only when no time is left,
    // as the card's text promises.
    const int seconds = static_cast<int>(std::ceil(DesktopAds::getInstance().getRewardVideoRemaining()));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    countdown_->setString(std::to_string(seconds));
}

void DesktopOverlay::addDialog(const tk::Size& visible) {
    const DesktopDialog* dialog = DesktopDialogs::getInstance().getTopDialog();
    if (!dialog) return;
    const float fontSize = visible.width * 0.04f;
    // The shade covers the whole screen and claims its touches, so the panel inside it needs no
    // listener of its own and taps beside the panel do not reach the game.
    tk::LayerColor* shade =
        makeBox("dialog", tk::Rect(0.f, 0.f, visible.width, visible.height), {0, 0, 0, 120}, "", 0.f, {});
    const tk::Rect panel(visible.width * 0.1f, visible.height * 0.3f, visible.width * 0.8f,
                         visible.height * 0.4f);
    tk::LayerColor* box = tk::LayerColor::create(kDialogColour, panel.size.width, panel.size.height);
    box->setPosition(panel.origin);
    shade->addChild(box);
    if (tk::Label* text = makeLabel(dialog->title + "\n\n" + dialog->message, fontSize, tk::Color4B::BLACK,
                                    panel.size.width * 0.9f)) {
        text->setPosition(panel.size.width / 2.f, panel.size.height * 0.62f);
        box->addChild(text);
    }
    tk::Menu* menu = makeMenu(nullptr);
    // The callbacks take the id and the index by value and not the dialog pointer, because the
    // dialog may no longer exist when a button is tapped.
    const int id = dialog->id;
    const size_t count = dialog->buttons.size();
    for (size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        tk::MenuItemLabel* button =
            makeButton("button:" + std::to_string(i), dialog->buttons[i], fontSize, {30, 90, 200, 255},
                       [id, index](tk::Ref*) { DesktopDialogs::getInstance().answer(id, index); });
        // A button without a label is left out, but the others keep their index and place, so
        // answer() still gets the right number.
        if (!button) continue;
        // Spreads the buttons evenly: two stand at 1/3 and 2/3 of the panel's width, three at 1/4,
        // 1/2 and 3/4.
        button->setPosition(
            panel.size.width * (static_cast<float>(i) + 1.f) / (static_cast<float>(count) + 1.f),
            panel.size.height * 0.15f);
        menu->addChild(button);
    }
    box->addChild(menu);
    addChild(shade, 4);
}
