/*
 * Turns a dialog type into button titles and passes them to the inherited init with a fixed title.
 */
#include "Utils/alerts/ConfirmAlertLayer.h"

#include "base/Log.h"

ConfirmAlertLayer* ConfirmAlertLayer::create(ConfirmAlertType type, const std::string& message,
                                             const Callback& callback) {
    std::vector<std::string> buttonTitles;
    switch (type) {
        case ConfirmAlertType::Close:
            buttonTitles = {"CLOSE"};
            break;
        case ConfirmAlertType::CloseAndOk:
            buttonTitles = {"CLOSE", "OK"};
            break;
        // Reached by an integer cast to the enum that matches neither type.
        default:
            tk::log("confirmation type %d is unknown: only \"CLOSE\" is offered", static_cast<int>(type));
            buttonTitles = {"CLOSE"};
            break;
    }
    auto* alert = new ConfirmAlertLayer();
    // A successful alert is returned autoreleased; a failed one is deleted here and the caller
    // gets null.
    if (alert->init("INFORMATION", message, buttonTitles, callback)) {
        return static_cast<ConfirmAlertLayer*>(alert->autorelease());
    }
    delete alert;
    return nullptr;
}

ConfirmAlertLayer::~ConfirmAlertLayer() {
    tk::log("Customレイヤーを解放する。");
}
