#pragma once

#include "Utils/bridges/AlertBridgeDelegate.h"
#include "scene/LayerColor.h"
#include "scenes/ClearType.h"

// The panel over the clear scene after an escape. On the first escape it releases the minigame and
// offers to play it; after later ones it asks for a review and leads back to the title. Creating it
// records the escape with analytics and resets the progress in memory (the save files stay).
class ReviewLayer : public tk::LayerColor, public native_plugin::AlertBridgeDelegate {
public:
    static ReviewLayer* create();
    bool init() override;

    virtual ClearType getClearType() const { return clearType_; }
    virtual void setClearType(ClearType type) { clearType_ = type; }

    // The answer of the native alert that offers another of the maker's games.
    void alertDismissed(int tag, int buttonIndex) override;

    // Button tags.
    static constexpr int kReviewTag = 0;
    static constexpr int kPlayGameTag = 1;  // first escape
    static constexpr int kTitleTag = 1;     // later escapes
    static constexpr int kOtherEscapeTag = 2;
    static constexpr int kOfferTag = 3;
    static constexpr int kStickerTag = 4;
    // The tag of the native alert of the offer.
    static constexpr int kOfferAlertTag = 1;
    // Names of the rows (menus), from the bottom.
    static constexpr const char* kRowNames[3] = {"row1", "row2", "row3"};

protected:
    ReviewLayer() = default;
    ~ReviewLayer() override = default;

    void createListener();
    void createLabel();
    void createMenu();

private:
    void playGame();
    void backToTitle();

    ClearType clearType_ = ClearType::FirstEscape;
};
