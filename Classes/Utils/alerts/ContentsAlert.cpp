/*
 * Builds an alert whose message area holds a scaled picture above a caption. The init overloads
 * defined here all end in the longest one, which sets up the base alert with an empty message,
 * stores the caption and calls setSubContentsSprite. That method rebuilds the contents, gives the
 * message label their height so that arrange() can lay out the panel, then places the contents at
 * the label's position. Changing the caption later runs the same rebuild with the stored picture
 * and crop size.
 */
#include "Utils/alerts/ContentsAlert.h"

#include "Utils/Common.h"
#include "base/Log.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kTextColor = "475355";
constexpr float kPictureWidth = 0.8f;
constexpr float kCaptionWidth = 0.9f;

tk::Sprite* pictureFromFile(const std::string& file) {
    // An empty file name means no picture, without trying to load one.
    return file.empty() ? nullptr : tk::Sprite::create(file);
}

}  // namespace

ContentsAlert* ContentsAlert::create(tk::Sprite* picture, const std::string& title,
                                     const std::string& contentsMessage,
                                     const std::vector<std::string>& buttonTitles, const Callback& callback) {
    auto* alert = new ContentsAlert();
    if (alert->init(picture, title, contentsMessage, buttonTitles, false, tk::Size::ZERO, callback,
                    nullptr)) {
        return static_cast<ContentsAlert*>(alert->autorelease());
    }
    delete alert;
    return nullptr;
}

ContentsAlert::~ContentsAlert() {
    tk::log("ContentsAlertが解放されました。");
}

bool ContentsAlert::init(const std::string& pictureFile, const std::string& title,
                         const std::string& contentsMessage, const std::vector<std::string>& buttonTitles,
                         const Callback& callback) {
    return init(pictureFromFile(pictureFile), title, contentsMessage, buttonTitles, false, tk::Size::ZERO,
                callback, nullptr);
}

bool ContentsAlert::init(const std::string& pictureFile, const std::string& title,
                         const std::string& contentsMessage, const std::vector<std::string>& buttonTitles,
                         const Callback& callback, const Callback& secondCallback) {
    return init(pictureFromFile(pictureFile), title, contentsMessage, buttonTitles, false, tk::Size::ZERO,
                callback, secondCallback);
}

bool ContentsAlert::init(tk::Sprite* picture, const std::string& title, const std::string& contentsMessage,
                         const std::vector<std::string>& buttonTitles, const Callback& callback,
                         const Callback& secondCallback) {
    return init(picture, title, contentsMessage, buttonTitles, false, tk::Size::ZERO, callback,
                secondCallback);
}

bool ContentsAlert::init(tk::Sprite* picture, const std::string& title, const std::string& contentsMessage,
                         const std::vector<std::string>& buttonTitles, bool option, const tk::Size& cropSize,
                         const Callback& callback, const Callback& secondCallback) {
    // The base must succeed first: the title label, message label and panel used afterwards come
    // from it.
    if (!CustomAlert::init(title, "", buttonTitles, callback)) return false;
    option_ = option;
    secondCallback_ = secondCallback;
    // Stored before setSubContentsSprite, which makes the caption from it.
    contentsMessage_ = contentsMessage;
    getTitleLabel()->setTextColor(tk::Color4B(Common::getColorFromHex(kTextColor), 255));
    setSubContentsSprite(picture, cropSize);
    return true;
}

void ContentsAlert::setSubContentsSprite(tk::Sprite* picture, const tk::Size& cropSize) {
    // Keep the picture alive while it moves out of the old contents.
    tk::RefPtr<tk::Sprite> keep(picture);
    picture_ = picture;
    cropSize_ = cropSize;
    // On a rebuild the same picture still sits in the old contents or their clip, and must leave
    // before it is added again.
    if (picture && picture->getParent()) picture->removeFromParent();

    tk::Sprite* panel = getMainSprite();
    tk::Label* messageLabel = getMessageLabel();
    const float width = panel->getContentSize().width;
    if (contentsSprite_) {
        contentsSprite_->removeAllChildren();
    } else {
        contentsSprite_ = tk::Sprite::create();
        contentsSprite_->setCascadeOpacityEnabled(true);
        panel->addChild(contentsSprite_);
    }
    contentsSprite_->setTextureRect(tk::Rect(0.f, 0.f, width, messageLabel->getContentSize().height));
    contentsSprite_->setColor(panel->getDisplayedColor());

    tk::Sprite* shown = picture ? picture : tk::Sprite::create();
    shown->setAnchorPoint(tk::Vec2::ANCHOR_MIDDLE);
    const float pictureWidth = shown->getContentSize().width;
    // The picture is scaled to 80% of the panel width: on a panel 500 wide, a picture 200 wide
    // gets 500 * 0.8 / 200 = 2. Zero width keeps scale 1, avoiding a division by zero.
    const float scale = pictureWidth > 0.f ? width * kPictureWidth / pictureWidth : 1.f;
    shown->setScale(scale);

    tk::Node* placed = shown;
    float pictureHeight = shown->getContentSize().height * scale;
    if (cropSize.width > 0.f) {
        // The clip node itself is not scaled, so the crop is: at scale 2 a 100 x 50 crop gives the
        // rectangle (-100, -50, 200, 100), centred on the picture.
        const tk::Size crop = cropSize * scale;
        auto* clip = tk::ClippingRectangleNode::create(
            tk::Rect(-crop.width / 2.f, -crop.height / 2.f, crop.width, crop.height));
        clip->setName("clip");
        clip->addChild(shown);
        shown->setPosition(tk::Vec2::ZERO);
        placed = clip;
        pictureHeight = crop.height;
    }
    contentsSprite_->addChild(placed);

    tk::Label* caption = tk::Label::createWithTTF(
        contentsMessage_, getFontPath(), messageLabel->getFontSize(), tk::Size(width * kCaptionWidth, 0.f));
    if (caption) {
        caption->setTextColor(tk::Color4B(Common::getColorFromHex(kTextColor), 255));
        caption->setTag(kCaptionTag);
        contentsSprite_->addChild(caption);
    }
    // Without a caption its height counts as 0, but the margin is still added to the total.
    const float captionHeight = caption ? caption->getContentSize().height : 0.f;

    const float height = captionHeight + pictureHeight + getMargin();
    contentsSprite_->setTextureRect(tk::Rect(0.f, 0.f, width, height));
    // With caption 40, picture 200 and margin 20 the height is 260. The picture centre is at 160,
    // filling 60 to 260; the caption centre is 160 - 100 - 20 - 10 = 30, filling 10 to 50. Half
    // the margin thus lies between the two and half below the caption.
    const float pictureCentre = height - pictureHeight / 2.f;
    placed->setPosition(width / 2.f, pictureCentre);
    if (caption) {
        caption->setPosition(width / 2.f,
                             (pictureCentre - pictureHeight / 2.f - captionHeight / 2.f) - getMargin() / 2.f);
    }

    messageLabel->setDimensions(messageLabel->getContentSize().width, height);
    arrange();
    // Comes after arrange(), which may move the label.
    contentsSprite_->setPosition(messageLabel->getPosition());
}

void ContentsAlert::setContentsMessage(const std::string& text) {
    contentsMessage_ = text;
    // Before init there are no contents, so only the text is stored.
    if (contentsSprite_) setSubContentsSprite(picture_.get(), cropSize_);
}
