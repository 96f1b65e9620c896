// The message and animation overlays that a tap's chain shows over the room.
#include <vector>

#include "Utils/Common.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlistMapLookup.h"
#include "room/AnimateLayer.h"
#include "room/MainSprite.h"
#include "room/Message.h"
#include "room/StoryLayer.h"

using tk::PlistValue;

// Lays a message or an animation over the room by adding a layer to the view's parent, and passes
// the chain's call-back to that layer. When there is nothing to show, no parent or no layer, the
// call-back runs at once, so the chain is not held up by a missing overlay.
void MainSprite::showMessageLayer(const PlistValue& message, const Callback& callback) {
    if (message.isNull()) {
        callback(nullptr);
        return;
    }
    // One insertType serves all entries of the record; without it the type is 1.
    const int type = message["insertType"].isNull() ? 1 : message["insertType"].asInt();
    const std::string language = Common::localize("en", "ja", "ch", "ko");
    const char* key = "messages";
    // A translation is used when its list is present and matches the language; "ko" without
    // messages_ko falls back to messages.
    if (!message["messages_en"].isNull() && language == "en") {
        key = "messages_en";
    } else if (!message["messages_ko"].isNull() && language == "ko") {
        key = "messages_ko";
    } else if (!message["messages_ch"].isNull() && language == "ch") {
        key = "messages_ch";
    }
    std::vector<Message> messages;
    for (const PlistValue& entry : message[key].asArray()) {
        messages.push_back(
            Message{type, entry["text"].asString(), entry["backColorCode"].asString(), "", ""});
    }
    if (messages.empty()) {
        tk::log("message record without messages in \"%s\"; the chain goes on", key);
        callback(nullptr);
        return;
    }
    tk::Node* parent = getParent();
    if (!parent) {
        tk::log("the room view has no parent to show messages over; the chain goes on");
        callback(nullptr);
        return;
    }
    StoryLayer* layer = StoryLayer::create(messages, [callback](tk::Node*) { callback(nullptr); });
    if (!layer) {
        callback(nullptr);
        return;
    }
    parent->addChild(layer);
}

void MainSprite::showAnimateLayer(const PlistValue& animation, const Callback& callback) {
    if (animation.isNull()) {
        callback(nullptr);
        return;
    }
    // Unmet flags skip the animation, not the steps after it.
    if (!animation["needFlagIDs"].isNull() && !allFlagsSet(animation["needFlagIDs"])) {
        callback(nullptr);
        return;
    }
    tk::Node* parent = getParent();
    if (!parent) {
        tk::log("the room view has no parent to show the animation over; the chain goes on");
        callback(nullptr);
        return;
    }
    const tk::Rect box = getBoundingBox();
    // The origin is the view's position, not the box's corner, while the size comes from the box
    // and so includes the view's scale.
    const tk::Rect rect(getPositionX(), getPositionY(), box.size.width, box.size.height);
    AnimateLayer* layer =
        AnimateLayer::create(animation.asMap(), rect, [callback](tk::Node*) { callback(nullptr); });
    if (!layer) {
        callback(nullptr);
        return;
    }
    layer->setLocalZOrder(999);
    parent->addChild(layer);
}
