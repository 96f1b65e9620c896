#pragma once

#include "scene/MenuItemImage.h"

// A menu item that grows to 1.1 times its resting scale while pressed and shrinks back when let go;
// a tap puts it back at its resting scale at once and then runs the call-back.
class MenuItemScale : public tk::MenuItemImage {
public:
    // One node may serve as both images.
    static MenuItemScale* create(tk::Node* normalImage, tk::Node* pressedImage, const Callback& callback);
    // Without a second file the pressed image is a second sprite of the first file, tinted darker.
    static MenuItemScale* create(const char* normalFile, const char* pressedFile, const Callback& callback);

    void selected() override;
    void unselected() override;
    void activate() override;

    virtual int getSeNo() const { return seNo_; }
    virtual void setSeNo(int seNo) { seNo_ = seNo; }

    // The scale the item returns to; the item's scale when it was first pressed.
    float getRestingScale() const;

    static constexpr int kZoomActionTag = 0x5C41;
    static constexpr float kZoomDuration = 0.1f;
    static constexpr float kZoomFactor = 1.1f;

protected:
    MenuItemScale() = default;

private:
    void zoomTo(float scale);

    float restingScale_ = 1.f;
    bool pressedOnce_ = false;
    int seNo_ = 0;
};
