/*
 * Fills the alert with the hint DataManager holds at the moment of opening; a later change of hint
 * reaches it only through setHintText, which has to lay the alert out again for the new height.
 */
#include "bars/HintLayer.h"

#include <string>

#include "Utils/bridges/FireBaseBridge.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "scene/Label.h"

HintLayer* HintLayer::create() {
    auto* layer = new HintLayer();
    if (layer->init()) return static_cast<HintLayer*>(layer->autorelease());
    delete layer;
    return nullptr;
}

HintLayer::~HintLayer() {
    tk::log("Hintレイヤーを解放する。");
}

bool HintLayer::init() {
    DataManager* data = DataManager::sharedManager();
    const std::string message = data->getHintMessage();
    if (!CustomAlert::init("HINT", message, {"CLOSE"}, nullptr)) return false;
    // The first event tells the hints apart, index 3 giving "HintMovie3"; the second counts them
    // together.
    const std::string event = "HintMovie" + std::to_string(data->getHintIndex());
    FireBaseBridge::analyticsWithName(event.c_str());
    FireBaseBridge::analyticsWithName("TotalHintMovie");
    return true;
}

void HintLayer::setHintText(const std::string& text) {
    getMessageLabel()->setString(text);
    tk::log("ヒントラベルのサイズは%f", getMessageLabel()->getContentSize().height);
    arrange();
}
