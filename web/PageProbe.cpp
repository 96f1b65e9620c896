#include "PageProbe.h"

#include "GameScreen.h"
#include "JsonWriter.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "bars/UnderMenuSprite.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scenes/GameScene.h"

namespace {

std::string error(const std::string& message) {
    JsonWriter json;
    json.beginObject().key("error").value(message).endObject();
    return json.str();
}

std::string centreOf(const tk::Node* node) {
    const tk::Rect box = GameScreen::worldBox(node);
    const tk::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    const tk::Vec2 frame = tk::Director::getInstance()->getOpenGLView()->convertDesignToFrame(centre);
    JsonWriter json;
    json.beginObject().key("x").value(static_cast<double>(frame.x)).key("y").value(static_cast<double>(frame.y)).endObject();
    return json.str();
}

}  // namespace

std::string PageProbe::find(const std::string& what) {
    if (what.rfind("button ", 0) == 0) {
        std::string offered;
        const tk::MenuItem* item = GameScreen::findButton(what.substr(7), offered);
        return item ? centreOf(item) : error(offered);
    }
    if (what.rfind("arrow ", 0) == 0) {
        const std::string direction = what.substr(6);
        GameScene* game = GameScreen::gameScene();
        if (!game || !game->getUnderMenu()) return error("not in the play scene");
        const size_t index = direction == "left" ? 0 : direction == "center" ? 1 : 2;
        const auto& arrows = game->getUnderMenu()->getArrows();
        if (index >= arrows.size() || !arrows[index] || !arrows[index]->isVisible() || !arrows[index]->isEnabled())
            return error("the " + direction + " arrow is not shown");
        return centreOf(arrows[index].get());
    }
    return error("nothing is called \"" + what + "\"");
}

std::string PageProbe::busy() {
    JsonWriter json;
    json.beginObject().key("busy").value(GameScreen::busyReason()).endObject();
    return json.str();
}
