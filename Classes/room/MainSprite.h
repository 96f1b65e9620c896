#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Utils/ads/RewardMovieManagerDelegate.h"
#include "Utils/bridges/AlertBridgeDelegate.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "data/ReplaceType.h"
#include "plist/PlistValue.h"
#include "room/MainSpriteDelegate.h"
#include "scene/Sprite.h"

namespace tk {
class LayerColor;
class Scene;
class Touch;
}  // namespace tk
class CountUpLabel;
class DragableSprite;
class OrderSprite;
class RotateSprite;
class SliderSprite;
class SwitchSprite;

// The room view: the picture of the current back with its overlays and puzzle widgets. A tap is
// matched against the back's touch records; the chosen record's effects run as a chain of steps
// that hand over through call-backs (custom actions, an animation, a message, the mystery check)
// and end in the data step, which changes the progress and rebuilds the view or moves to another
// back.
class MainSprite : public tk::Sprite,
                   public RewardMovieManagerDelegate,
                   public native_plugin::AlertBridgeDelegate {
public:
    // Called once when an asynchronous step has finished; the room view passes a null sender.
    using Callback = std::function<void(tk::Node* sender)>;

    // rect: its origin is the view's centre in its parent, its size the size the view covers. Null
    // when the current back has no picture.
    static MainSprite* create(const tk::Rect& rect);
    ~MainSprite() override;

private:
    // The base's other forms of init, hidden on purpose by the one below: they stay private.
    using tk::Sprite::init;

public:
    virtual bool init(const tk::Rect& rect);
    virtual bool getEnable() const { return enable_; }
    virtual void setEnable(bool enable) { enable_ = enable; }
    void didCloseRewardMovie(bool rewarded) override;
    void alertDismissed(int tag, int buttonIndex) override;

    void setDelegate(MainSpriteDelegate* delegate) { delegate_ = delegate; }
    MainSpriteDelegate* getDelegate() const { return delegate_; }

    // --- Building the view -----------------------------------------------------------------------
    void loadData(bool withSound);
    void addSupplements();
    void addMysterySupplements();
    void addLabelSupplements();
    void addSwitchSupplements();
    void addDragSupplements();
    void addSliderSupplements();
    void addRotateSupplements();
    void addOrderSupplements();
    void addParticle();
    // Rebuilds the view for the current back: in place for ReplaceType::None, otherwise through the
    // delegate with the type's transition.
    void reloadSprite(bool withSound, ReplaceType type);
    // A development aid: flashes a translucent red rectangle over rect (parent units).
    void addDebugSprite(const tk::Rect& rect);

    // --- Taps --------------------------------------------------------------------------------------
    void addEventListner();
    // Whether the record's conditions hold; most refusals also run the refusal feedback.
    bool checkTouchEnable(const tk::PlistMap& record);
    void disableAction(const tk::PlistMap& record);
    // An invisible layer that takes every touch while it is on screen. The caller adds it where it
    // needs it and removes it again.
    tk::LayerColor* createDisableLayer();
    void addTapParticle(const tk::Vec2& point);

    // --- Effects -----------------------------------------------------------------------------------
    void manageCustomAction(const std::string& key, const Callback& callback);
    void backCustomAction(bool withSound);
    // Flashes a picture over the view for `delay` seconds, then calls back (an empty name calls
    // back at once).
    void animateSupplement(const std::string& frameName, float delay, const Callback& callback);
    void showAnimateLayer(const tk::PlistValue& animation, const Callback& callback);
    void showMessageLayer(const tk::PlistValue& message, const Callback& callback);
    void manageMysteryAction(const tk::PlistValue& mysteryID, const Callback& callback);
    void manageDataByTouch(tk::PlistMap record);
    void addNewItem(int itemID);
    void warp(int backID, ReplaceType type);
    void showPopUp();
    void showPanelAd();

    // --- State -------------------------------------------------------------------------------------
    const tk::PlistMap& getCurrentTouchRecord() const { return currentTouchRecord_; }
    const std::vector<tk::RefPtr<CountUpLabel>>& getLabels() const { return labels_; }
    const std::vector<tk::RefPtr<SwitchSprite>>& getSwitches() const { return switches_; }
    const std::vector<tk::RefPtr<DragableSprite>>& getDrags() const { return drags_; }
    const std::vector<tk::RefPtr<SliderSprite>>& getSliders() const { return sliders_; }
    const std::vector<tk::RefPtr<RotateSprite>>& getRotates() const { return rotates_; }
    const std::vector<tk::RefPtr<OrderSprite>>& getOrders() const { return orders_; }

    // The scene the game leaves for when the player has escaped or found every mystery.
    static tk::Scene* createClearScene();

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    MainSprite() = default;

private:
    // Touch handling.
    tk::Vec2 tapPoint(const tk::Vec2& location) const;
    bool onTouchBegan(tk::Touch* touch);
    void onTouchMoved(tk::Touch* touch);
    void onTouchEnded(tk::Touch* touch);
    void onTouchCancelled(tk::Touch* touch);
    void runEffectChain();
    void clearWidgets();
    // Whether every flag of the array is set (true for an empty or absent array).
    static bool allFlagsSet(const tk::PlistValue& flagIDs);
    static bool containsNumber(const tk::PlistValue& numbers, int number);
    // Sets the flag when it is a real one (above 0).
    static void setFlag(int flagID);

    // Custom actions: the keypad and the "house" alerts (MainSpriteCustomAction.cpp), the widget
    // steps (MainSpriteWidgetActions.cpp), the staged scenes and the ending (MainSpriteStagedScenes.cpp).
    void inputAction(const std::string& key, const Callback& callback);
    void houseAction(const std::string& key);
    void labelAction(const std::string& key, const Callback& callback);
    void switchAction(const std::string& key, const Callback& callback);
    void dragAction(const Callback& callback);
    void sliderAction(const std::string& key, const Callback& callback);
    void rotateAction(const std::string& key, const Callback& callback);
    void orderAction(const std::string& key, const Callback& callback);
    // A solved puzzle: after 0.5 s its sound, its flag queued for the data step, then the call-back.
    void solvePuzzle(const tk::PlistValue& answer, const Callback& callback);
    void airconScene(const Callback& callback);
    void pcScene(const Callback& callback);
    void pigRunScene(const Callback& callback);
    void messageScene(const Callback& callback);
    void cloudScene(const Callback& callback);
    void runEnding();
    // A picture of a staged scene, centred on `parent`; an empty stand-in (logged) when the frame
    // is missing, so the scene still runs to its end.
    tk::Sprite* addScenePicture(tk::Node* parent, const std::string& frameName, bool hidden);

    MainSpriteDelegate* delegate_ = nullptr;  // not owned
    bool enable_ = true;
    tk::PlistArray touchRecords_;
    tk::PlistMap currentTouchRecord_;
    // Where the current record lies in "touch.plist": its back and index (-1 for none).
    int currentTouchBack_ = 0;
    int currentTouchIndex_ = -1;
    std::vector<tk::RefPtr<CountUpLabel>> labels_;
    std::vector<tk::RefPtr<SwitchSprite>> switches_;
    std::vector<tk::RefPtr<DragableSprite>> drags_;
    std::vector<tk::RefPtr<SliderSprite>> sliders_;
    std::vector<tk::RefPtr<RotateSprite>> rotates_;
    std::vector<tk::RefPtr<OrderSprite>> orders_;
    std::vector<int> pendingFlagIDs_;
    std::vector<int> pendingItemIDs_;
    bool mysteryFound_ = false;
    bool dragging_ = false;
    tk::Vec2 dragStart_;
    // The finger the view has taken, -1 when none: one tap at a time reaches the chain.
    int touchID_ = -1;
};
