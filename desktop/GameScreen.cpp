/*
 * Answers questions about the screen by walking the scene graph afresh on each call; nothing is
 * cached, so returned node pointers are good only while the game keeps those nodes. Two walks
 * carry most of the work: one follows drawing order and skips hidden branches, the other visits
 * the whole tree. Dialogs, button lookup and the check for blocking layers rely on drawing order,
 * where a later node lies in front. The taps are the only part that acts on the game, and they
 * enter through the view as a touch would.
 */
#include "GameScreen.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <typeinfo>

#include "Utils/alerts/CustomAlert.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "bars/InfoLayer.h"
#include "bars/TopMenuSprite.h"
#include "dialogs/ReviewLayer.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemLabel.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"
#include "scenes/ClearScene.h"
#include "scenes/CorporationScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

namespace {

using NodeVisitor = std::function<void(tk::Node*)>;

// The scenes on screen: the running one, or both sides of a transition.
std::vector<tk::Scene*> scenesOnScreen() {
    tk::Scene* running = tk::Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, so the two real scenes are
    // taken from it, the outgoing one first. Either may be null and is then left out.
    if (auto* transition = dynamic_cast<tk::TransitionScene*>(running)) {
        std::vector<tk::Scene*> scenes;
        if (transition->getOutScene()) scenes.push_back(transition->getOutScene());
        if (transition->getInScene()) scenes.push_back(transition->getInScene());
        return scenes;
    }
    return running ? std::vector<tk::Scene*>{running} : std::vector<tk::Scene*>{};
}

// Every node that draws (it and its parents visible), in drawing order: the children below it, the
// node, then the others. The desktop host's overlay is the scene's last child and draws last.
void forEachDrawn(tk::Node* node, const NodeVisitor& each) {
    if (!node || !node->isVisible()) return;
    const std::vector<tk::Node*>& children = node->getChildren();
    size_t i = 0;
    // This relies on the children being sorted by local z-order: the loop stops at the first one
    // that is not negative. With children at -1, 0 and 2, the one at -1 comes before the node
    // itself, those at 0 and 2 after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) forEachDrawn(children[i], each);
    each(node);
    for (; i < children.size(); ++i) forEachDrawn(children[i], each);
}

void forEachDrawnOnScreen(const NodeVisitor& each) {
    for (tk::Scene* scene : scenesOnScreen()) forEachDrawn(scene, each);
}

// Every node of the tree, drawn or not.
void forEachNode(tk::Node* node, const NodeVisitor& each) {
    if (!node) return;
    each(node);
    for (tk::Node* child : node->getChildren()) forEachNode(child, each);
}

// Looks only at the scene's direct children and returns the first that is a T or derives from it.
template <typename T>
T* layerOfScene(tk::Scene* scene) {
    if (!scene) return nullptr;
    for (tk::Node* child : scene->getChildren()) {
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

// Gives a readable class name for messages, from the object's real type rather than the pointer's.
// If demangling fails, the raw name is used. The demangled buffer comes from malloc, so it is
// copied into the string and then freed; free accepts null.
std::string typeName(const tk::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// The overlay's full-screen parts that take the player's taps.
bool isHostCard(const tk::Node* node) {
    const DesktopOverlay* overlay = DesktopOverlay::getCurrent();
    // The names count only directly under the overlay, so a game node that happens to be called
    // "dialog" is not taken for a host card.
    if (!overlay || node->getParent() != overlay) return false;
    return node->getName() == "interstitial" || node->getName() == "rewardVideo" ||
           node->getName() == "dialog";
}

// The menu items a player can press inside `root`, in drawing order.
std::vector<tk::MenuItem*> pressableItems(tk::Node* root) {
    std::vector<tk::MenuItem*> items;
    forEachDrawn(root, [&](tk::Node* node) {
        auto* item = dynamic_cast<tk::MenuItem*>(node);
        if (!item || !item->isEnabled()) return;
        auto* menu = dynamic_cast<tk::Menu*>(item->getParent());
        // A disabled menu takes no taps even when its items are enabled. An item whose parent is
        // not a Menu is judged by its own state alone.
        if (menu && !menu->isEnabled()) return;
        items.push_back(item);
    });
    return items;
}

std::vector<std::string> buttonTexts(tk::Node* root) {
    std::vector<std::string> texts;
    for (tk::MenuItem* item : pressableItems(root)) texts.push_back(GameScreen::buttonText(item));
    return texts;
}

std::string joinQuoted(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "\"" : ", \"") + text + "\"";
    return joined.empty() ? "none" : joined;
}

}  // namespace

std::string GameScreen::sceneName() {
    tk::Scene* running = tk::Director::getInstance()->getRunningScene();
    if (!running) return "none";
    // This test has to come first, since the scenes' own layers are not direct children of the
    // transition's scene.
    if (dynamic_cast<tk::TransitionScene*>(running)) return "transition";
    if (layerOfScene<CorporationScene>(running)) return "logo";
    if (layerOfScene<TitleScene>(running)) return "title";
    if (layerOfScene<GameScene>(running)) return "game";
    if (ClearScene* clear = layerOfScene<ClearScene>(running)) {
        bool review = false;
        // The review layer may sit at any depth below the clear scene's layer, so the whole
        // subtree is searched, hidden nodes included.
        forEachNode(clear,
                    [&review](tk::Node* node) { review = review || dynamic_cast<ReviewLayer*>(node); });
        return review ? "review" : "clear";
    }
    return "none";
}

GameScene* GameScreen::gameScene() {
    tk::Scene* running = tk::Director::getInstance()->getRunningScene();
    // Null during a fade too, even when the play scene is one of its two sides, so callers don't
    // act on a scene that is coming or going.
    if (dynamic_cast<tk::TransitionScene*>(running)) return nullptr;
    return layerOfScene<GameScene>(running);
}

std::string GameScreen::whatHides(const tk::Node* node) {
    const tk::Rect box = worldBox(node);
    const tk::Size screen = tk::Director::getInstance()->getVisibleSize();
    // Half a unit of slack absorbs rounding in the world transform: a left edge at -0.4 passes,
    // one at -0.6 counts as cut off.
    constexpr float kSlack = 0.5f;
    if (box.getMinX() < -kSlack || box.getMinY() < -kSlack || box.getMaxX() > screen.width + kSlack ||
        box.getMaxY() > screen.height + kSlack)
        return "is cut off by the edge of the screen";
    DesktopOverlay* overlay = DesktopOverlay::getCurrent();
    if (!overlay) return "";
    // A node inside the overlay, or the overlay itself, is not hidden by the overlay's own parts.
    for (const tk::Node* up = node; up; up = up->getParent()) {
        if (up == overlay) return "";
    }
    for (const tk::Node* part : overlay->getChildren()) {
        const std::string& name = part->getName();
        // rfind with position 0 tests for a prefix. Only banners, panels and native videos are
        // considered; other children of the overlay are passed over.
        if (name.rfind("banner:", 0) != 0 && name.rfind("panel:", 0) != 0 &&
            name.rfind("nativeVideo:", 0) != 0)
            continue;
        // A partial overlap is enough, since the question is whether the node can be seen whole.
        if (worldBox(part).intersectsRect(box)) return "lies under " + name;
    }
    return "";
}

// The root must not be null. A hidden node ends its branch, so items below it are left out even if
// they are visible themselves.
std::vector<tk::MenuItem*> GameScreen::enabledItems(tk::Node* root) {
    std::vector<tk::MenuItem*> items;
    std::function<void(tk::Node*)> walk = [&](tk::Node* node) {
        if (!node->isVisible()) return;
        if (auto* item = dynamic_cast<tk::MenuItem*>(node); item && item->isEnabled()) items.push_back(item);
        for (tk::Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return items;
}

tk::Node* GameScreen::hintButton() {
    GameScene* game = gameScene();
    TopMenuSprite* bar = game ? game->getTopMenu() : nullptr;
    if (!bar) return nullptr;
    // The bar's first menu is the hint button's; the item boxes have their own.
    for (tk::Node* child : bar->getChildren()) {
        auto* menu = dynamic_cast<tk::Menu*>(child);
        if (!menu || menu == bar->getItemMenu() || menu->getChildren().empty()) continue;
        return menu->getChildren().front();
    }
    return nullptr;
}

void GameScreen::tapWithKey(const tk::Node* node) {
    if (!node) return;
    const tk::Rect box = worldBox(node);
    // The centre of the box around the node, which for a rotated node is still the centre of its
    // content.
    tapWithKeyAt(tk::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
}

void GameScreen::tapWithKeyAt(const tk::Vec2& point) {
    constexpr int kKeyTouchID = 7;
    tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Began and ended follow each other in one call at the same point, so the finger never moves
    // and is never left down.
    view->handleDesignTouchBegan(kKeyTouchID, point);
    view->handleDesignTouchEnded(kKeyTouchID, point);
}

tk::Rect GameScreen::worldBox(const tk::Node* node) {
    const tk::Size size = node->getContentSize();
    // All four corners are needed because a rotated or flipped node can have any of them leftmost
    // or lowest. A 10 by 20 node turned by 90 degrees gives a box 20 wide and 10 high.
    const tk::Vec2 corners[4] = {node->convertToWorldSpace(tk::Vec2(0, 0)),
                                 node->convertToWorldSpace(tk::Vec2(size.width, 0)),
                                 node->convertToWorldSpace(tk::Vec2(0, size.height)),
                                 node->convertToWorldSpace(tk::Vec2(size.width, size.height))};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const tk::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return tk::Rect(left, bottom, right - left, top - bottom);
}

std::vector<std::string> GameScreen::textsOnScreen() {
    const tk::Size visible = tk::Director::getInstance()->getVisibleSize();
    std::vector<std::string> texts;
    forEachDrawnOnScreen([&](tk::Node* node) {
        auto* label = dynamic_cast<tk::Label*>(node);
        if (!label || label->getString().empty() || label->getDisplayedOpacity() == 0) return;
        const tk::Rect box = worldBox(label);
        // Any overlap with the screen counts. A label 100 wide at x = -100 ends exactly at 0 and
        // is left out; at x = -99 it is included.
        const bool onScreen = box.origin.x < visible.width && box.origin.x + box.size.width > 0 &&
                              box.origin.y < visible.height && box.origin.y + box.size.height > 0;
        if (onScreen) texts.push_back(label->getString());
    });
    return texts;
}

std::string GameScreen::buttonText(const tk::Node* item) {
    if (const auto* labelItem = dynamic_cast<const tk::MenuItemLabel*>(item)) {
        // A label item answers with its own label's text even when that is empty; the search below
        // is for other items, or for one whose label is not a tk::Label.
        if (const auto* label = dynamic_cast<const tk::Label*>(labelItem->getLabel()))
            return label->getString();
    }
    std::string text;
    // Depth first, starting with the item itself, and it stops at the first label with text. An
    // item made only of images yields "". The item must not be null.
    std::function<bool(const tk::Node*)> find = [&](const tk::Node* node) {
        if (const auto* label = dynamic_cast<const tk::Label*>(node); label && !label->getString().empty()) {
            text = label->getString();
            return true;
        }
        for (const tk::Node* child : node->getChildren()) {
            if (find(child)) return true;
        }
        return false;
    };
    find(item);
    return text;
}

std::vector<GameScreen::Dialog> GameScreen::openDialogs() {
    std::vector<Dialog> dialogs;
    // The host's alerts share a single card on the overlay, so their texts come from this list and
    // not from nodes.
    const std::vector<DesktopDialog>& hostDialogs = DesktopDialogs::getInstance().getOpenDialogs();
    forEachDrawnOnScreen([&](tk::Node* node) {
        Dialog dialog;
        dialog.node = node;
        if (auto* alert = dynamic_cast<CustomAlert*>(node)) {
            dialog.kind = "alert";
            dialog.title = alert->getTitle();
            dialog.message = alert->getMessage();
            dialog.buttons = alert->getButtonTitles();
        } else if (dynamic_cast<InfoLayer*>(node)) {
            dialog.kind = "info";
            dialog.buttons = buttonTexts(node);
        } else if (dynamic_cast<ReviewLayer*>(node)) {
            dialog.kind = "review";
            dialog.buttons = buttonTexts(node);
        } else if (auto* story = dynamic_cast<StoryLayer*>(node)) {
            dialog.kind = "story";
            if (const tk::Label* label = story->getMessageLabel()) dialog.message = label->getString();
        } else if (isHostCard(node)) {
            if (node->getName() == "dialog") {
                // The overlay shows the host's alert opened last; the others wait behind it.
                for (size_t i = 0; i + 1 < hostDialogs.size(); ++i) {
                    dialogs.push_back(Dialog{"native", hostDialogs[i].title, hostDialogs[i].message,
                                             hostDialogs[i].buttons, nullptr});
                }
                // The card can still be on the overlay when the list is empty; it is then not
                // reported as a dialog.
                if (hostDialogs.empty()) return;
                dialog.kind = "native";
                dialog.title = hostDialogs.back().title;
                dialog.message = hostDialogs.back().message;
                dialog.buttons = hostDialogs.back().buttons;
            } else {
                dialog.kind = node->getName();
                dialog.buttons = buttonTexts(node);
            }
        } else {
            return;
        }
        dialogs.push_back(std::move(dialog));
    });
    return dialogs;
}

tk::MenuItem* GameScreen::findButton(const std::string& text, std::string& offered) {
    const std::vector<Dialog> dialogs = openDialogs();
    const Dialog* front = nullptr;
    // The last entry with a node wins, as it is in front. Once there is one, buttons outside it
    // are not considered, even if it has none of its own.
    for (const Dialog& dialog : dialogs) {
        if (dialog.node) front = &dialog;
    }
    std::vector<tk::MenuItem*> items;
    std::string where;
    if (front) {
        items = pressableItems(front->node);
        where = "the front-most dialog (" + front->kind + ")";
    } else {
        for (tk::Scene* scene : scenesOnScreen()) {
            const std::vector<tk::MenuItem*> more = pressableItems(scene);
            items.insert(items.end(), more.begin(), more.end());
        }
        where = "the menus on screen";
    }
    tk::MenuItem* byText = nullptr;
    tk::MenuItem* byName = nullptr;
    std::vector<std::string> texts;
    for (tk::MenuItem* item : items) {
        const std::string shown = buttonText(item);
        // A button without text is listed by its name in brackets, so that the message shows what
        // can be asked for instead.
        texts.push_back(shown.empty() && !item->getName().empty() ? "(" + item->getName() + ")" : shown);
        // Each match overwrites the one before, so among buttons with equal texts the last drawn
        // is chosen.
        if (shown == text) byText = item;
        if (item->getName() == text) byName = item;
    }
    // Text beats name wherever the two stand in the order. `offered` is written only when both
    // fail.
    if (byText || byName) return byText ? byText : byName;
    offered = "no such button in " + where + "; there are " + joinQuoted(texts);
    return nullptr;
}

std::string GameScreen::busyReason() {
    tk::Director* director = tk::Director::getInstance();
    // The first reason found is returned, so the order here decides which one a caller sees when
    // several hold.
    if (director->isInTransition()) return "a scene transition runs";
    if (const size_t posted = DesktopHostLoop::getPostedCount())
        return "the desktop host has " + std::to_string(posted) + " call-back(s) to deliver";
    if (DesktopAds::getInstance().getRewardVideo())
        return "a rewarded video plays (" +
               std::to_string(DesktopAds::getInstance().getRewardVideoRemaining()) + " s left)";

    // A map keeps the types sorted, so the same state gives the same text, for example "actions
    // run on 2 tk::Label 1 tk::Menu".
    std::map<std::string, int> acting;
    for (tk::Scene* scene : scenesOnScreen()) {
        forEachNode(scene, [&](tk::Node* node) {
            // Hidden nodes count too, since their actions can still change the game. The number is
            // of nodes, not of actions: a node with three actions adds one.
            if (node->isRunning() && node->getNumberOfRunningActions() > 0) ++acting[typeName(node)];
        });
    }
    if (!acting.empty()) {
        std::string reason = "actions run on";
        for (const auto& [type, count] : acting) {
            reason += ' ';
            reason += std::to_string(count);
            reason += ' ';
            reason += type;
        }
        return reason;
    }
    // A layer that blocks touches for the time of an effect, unless a dialog in front of it (the
    // ending's stories, say) waits for the player.
    bool blocked = false;
    const std::vector<Dialog> dialogs = openDialogs();
    forEachDrawnOnScreen([&](tk::Node* node) {
        // Later nodes are in front, so the last word wins: a blocking layer followed by a story
        // leaves `blocked` false, a story followed by a blocking layer leaves it true. Alerts
        // without a node match nothing here.
        if (node->getName() == "disableLayer") blocked = true;
        for (const Dialog& dialog : dialogs) {
            if (dialog.node == node) blocked = false;
        }
    });
    return blocked ? "a layer that blocks touches is up" : "";
}
