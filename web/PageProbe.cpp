/*
 * Answers the page's questions about the running game with small JSON objects. A query is matched
 * by its prefix, resolved to a node or a point in the scene, and converted from design to frame
 * coordinates by the render view. When something can't be found or placed, the answer is an object
 * with an "error" text instead of coordinates.
 */
#include "PageProbe.h"

#include <cstdio>
#include <optional>

#include "GameScreen.h"
#include "JsonWriter.h"
#include "TapFreeSpot.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "bars/UnderMenuSprite.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scene/MenuItemSprite.h"
#include "room/MainSprite.h"
#include "scenes/GameScene.h"

namespace {

std::string error(const std::string& message) {
    JsonWriter json;
    json.beginObject().key("error").value(message).endObject();
    return json.str();
}

std::string frameJson(const tk::Vec2& designPoint) {
    const tk::Vec2 frame = tk::Director::getInstance()->getOpenGLView()->convertDesignToFrame(designPoint);
    JsonWriter json;
    json.beginObject().key("x").value(static_cast<double>(frame.x)).key("y").value(static_cast<double>(frame.y)).endObject();
    return json.str();
}

std::string centreOf(const tk::Node* node) {
    const tk::Rect box = GameScreen::worldBox(node);
    return frameJson(tk::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
}

// The last node of that name in drawing order among the visible ones: the one in front.
const tk::Node* findShown(const tk::Node* node, const std::string& name) {
    // A hidden node ends the search of its whole branch, so a visible child under a hidden parent
    // is not found.
    if (!node || !node->isVisible()) return nullptr;
    const tk::Node* found = node->getName() == name ? node : nullptr;
    for (const tk::Node* child : node->getChildren()) {
        // A later match replaces an earlier one, and a match inside a node replaces the node
        // itself.
        if (const tk::Node* inside = findShown(child, name)) found = inside;
    }
    return found;
}

// Searches depth first, starting with the node itself, which must not be null.
const tk::Node* firstMenuItem(const tk::Node* node) {
    if (dynamic_cast<const tk::MenuItem*>(node)) return node;
    for (const tk::Node* child : node->getChildren()) {
        if (const tk::Node* item = firstMenuItem(child)) return item;
    }
    return nullptr;
}

}  // namespace

std::string PageProbe::find(const std::string& what) {
    if (what.rfind("button ", 0) == 0) {
        std::string offered;
        const tk::MenuItem* item = GameScreen::findButton(what.substr(7), offered);
        // When no button matches, the text that findButton left in offered becomes the error
        // message.
        return item ? centreOf(item) : error(offered);
    }
    if (what.rfind("arrow ", 0) == 0) {
        const std::string direction = what.substr(6);
        GameScene* game = GameScreen::gameScene();
        if (!game || !game->getUnderMenu()) return error("not in the play scene");
        const size_t index = direction == "left" ? 0 : direction == "center" ? 1 : 2;
        const auto& arrows = game->getUnderMenu()->getArrows();
        // The size is tested first, so a shorter arrow list gives the error below instead of an
        // access past its end.
        if (index >= arrows.size() || !arrows[index] || !arrows[index]->isVisible() || !arrows[index]->isEnabled())
            return error("the " + direction + " arrow is not shown");
        return centreOf(arrows[index].get());
    }
    if (what.rfind("room ", 0) == 0) {
        GameScene* game = GameScreen::gameScene();
        if (!game || !game->getMainSprite()) return error("not in the play scene");
        float x = 0.f, y = 0.f;
        // Both numbers must parse; the 5 skips the prefix "room ".
        if (std::sscanf(what.c_str() + 5, "%f %f", &x, &y) != 2) return error("room needs X Y as fractions");
        const tk::Rect box = GameScreen::worldBox(game->getMainSprite());
        // The fractions scale the box from its origin: with an origin x of 100 and a width of 400,
        // an x of 0.25 gives 200.
        return frameJson(tk::Vec2(box.origin.x + box.size.width * x, box.origin.y + box.size.height * y));
    }
    if (what.rfind("node ", 0) == 0) {
        const tk::Node* node = findShown(tk::Director::getInstance()->getRunningScene(), what.substr(5));
        if (!node) return error("no node \"" + what.substr(5) + "\" shows");
        // A menu of one item (a switch, say) is tapped on its item.
        const tk::Node* item = firstMenuItem(node);
        // A node without a menu item inside is answered with its own centre.
        return centreOf(item ? item : node);
    }
    return error("nothing is called \"" + what + "\"");
}

std::string PageProbe::buttonSpot(float side, float gap) {
    const tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    // Taking the difference of two converted points cancels any offset of the view and leaves only
    // the scale, in CSS pixels per design unit.
    const float cssPerUnit =
        view->convertDesignToFrame(tk::Vec2(1.f, 0.f)).x - view->convertDesignToFrame(tk::Vec2::ZERO).x;
    // Written as a negation so that NaN is turned down along with zero and negative scales, before
    // the divisions below.
    if (!(cssPerUnit > 0.f)) return error("the game has no size yet");
    // The spot is searched in design units: at a scale of 0.5, a side of 48 CSS pixels is 96
    // units, and the answer multiplies the found width back to CSS pixels.
    const std::optional<tk::Rect> spot = TapFreeSpot::atRightEdge(side / cssPerUnit, gap / cssPerUnit);
    if (!spot) return error("every place at the right edge is taken");
    // Design y grows upwards, so the top-left corner is the smallest x with the largest y.
    const tk::Vec2 corner = view->convertDesignToFrame(tk::Vec2(spot->getMinX(), spot->getMaxY()));
    JsonWriter json;
    json.beginObject()
        .key("x").value(static_cast<double>(corner.x))
        .key("y").value(static_cast<double>(corner.y))
        .key("side").value(static_cast<double>(spot->size.width * cssPerUnit))
        .endObject();
    return json.str();
}

std::string PageProbe::busy() {
    JsonWriter json;
    json.beginObject().key("busy").value(GameScreen::busyReason()).endObject();
    return json.str();
}
