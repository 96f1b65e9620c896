#pragma once

#include <string>

#include "Utils/alerts/ConfirmAlertType.h"
#include "Utils/alerts/CustomAlert.h"

// The standard information dialog: title "INFORMATION", the message, and "CLOSE" or "CLOSE" and
// "OK". In the call-back, getSelectedButtonNum() == 1 means "OK".
class ConfirmAlertLayer : public CustomAlert {
public:
    static ConfirmAlertLayer* create(ConfirmAlertType type, const std::string& message,
                                     const Callback& callback);

protected:
    ConfirmAlertLayer() = default;
    ~ConfirmAlertLayer() override;
};
