#pragma once

#include <string>
#include <vector>

#include "Utils/alerts/CustomAlert.h"
#include "base/Ref.h"

// An alert that shows a picture with a caption in place of the message (the house ads).
class ContentsAlert : public CustomAlert {
public:
    // No crop size and no second call-back.
    static ContentsAlert* create(tk::Sprite* picture, const std::string& title,
                                 const std::string& contentsMessage,
                                 const std::vector<std::string>& buttonTitles, const Callback& callback);

    using CustomAlert::init;
    // The forms with an image file make the picture from it; a file that cannot be read leaves the
    // picture out.
    virtual bool init(const std::string& pictureFile, const std::string& title,
                      const std::string& contentsMessage, const std::vector<std::string>& buttonTitles,
                      const Callback& callback);
    virtual bool init(const std::string& pictureFile, const std::string& title,
                      const std::string& contentsMessage, const std::vector<std::string>& buttonTitles,
                      const Callback& callback, const Callback& secondCallback);
    virtual bool init(tk::Sprite* picture, const std::string& title, const std::string& contentsMessage,
                      const std::vector<std::string>& buttonTitles, const Callback& callback,
                      const Callback& secondCallback);
    // The picture may be null. With a crop size of positive width the picture is shown through a
    // rectangle of that size (in the picture's own units) centred on it. The switch and the second
    // call-back are kept with the alert for the caller; the dialog itself neither reads nor calls them.
    virtual bool init(tk::Sprite* picture, const std::string& title, const std::string& contentsMessage,
                      const std::vector<std::string>& buttonTitles, bool option, const tk::Size& cropSize,
                      const Callback& callback, const Callback& secondCallback);

    // Builds the contents (picture and caption) anew and lays the alert out around them.
    virtual void setSubContentsSprite(tk::Sprite* picture, const tk::Size& cropSize);
    // Replaces the caption; the contents and the panel are laid out again to fit it.
    virtual void setContentsMessage(const std::string& text);

    const std::string& getContentsMessage() const { return contentsMessage_; }
    tk::Sprite* getContentsSprite() const { return contentsSprite_; }
    tk::Sprite* getPicture() const { return picture_.get(); }
    bool getOption() const { return option_; }
    const Callback& getSecondCallback() const { return secondCallback_; }

    static constexpr int kCaptionTag = 1;

protected:
    ContentsAlert() = default;
    ~ContentsAlert() override;

private:
    std::string contentsMessage_;
    tk::RefPtr<tk::Sprite> picture_;
    tk::Size cropSize_;
    bool option_ = false;
    Callback secondCallback_;
    tk::Sprite* contentsSprite_ = nullptr;  // a child of the main panel
};
