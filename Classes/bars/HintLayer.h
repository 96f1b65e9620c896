#pragma once

#include <string>

#include "Utils/alerts/CustomAlert.h"

// The hint for the player's current progress, in an alert titled "HINT" with one "CLOSE" button.
// Every opening is reported to analytics.
class HintLayer : public CustomAlert {
public:
    static HintLayer* create();
private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using CustomAlert::init;

public:
    bool init() override;

    // Replaces the message and lays the alert out again.
    void setHintText(const std::string& text);

protected:
    HintLayer() = default;
    ~HintLayer() override;
};
