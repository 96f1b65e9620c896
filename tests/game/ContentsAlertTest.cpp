/*
 * Checks the layout of the alert that shows a picture above a caption, and the callback and
 * release when it closes. show() builds an alert and puts it into the scene, and expectLaidOut()
 * works out the expected positions from the measured caption and a given picture height. The same
 * check therefore serves a whole picture, a cropped one, none at all and a changed caption. The
 * last test uses the public create() instead and follows a button tap to the end.
 */
#include <string>

#include "DialogTest.h"
#include "Utils/Common.h"
#include "Utils/alerts/ContentsAlert.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

constexpr float kEps = 0.01f;
// These repeat the alert's proportions of the window, so a change to its layout has to be made
// here as well.
constexpr float kMargin = DialogTest::H * 0.04f;
constexpr float kMainWidth = DialogTest::W * 0.8f;
constexpr float kBaseHeight = DialogTest::H * 0.3f;
const tk::Color4B kTextColor(0x47, 0x53, 0x55, 255);

class ContentsAlertTest : public DialogTest {
protected:
    // houseAd0.png is 200 x 100.
    ContentsAlert* show(tk::Sprite* picture, const tk::Size& crop = tk::Size::ZERO,
                        const std::string& caption = "See our other rooms") {
        // Made with new instead of create() so that the crop size can be passed to init().
        auto* alert = new ContentsAlertProbe();
        if (!alert->init(picture, "Information", caption, {"Open store", "NO"}, false, crop, nullptr,
                         nullptr)) {
            // The alert isn't in the autorelease pool yet, so a failed init has to be followed by
            // a delete.
            delete alert;
            return nullptr;
        }
        alert->autorelease();
        scene->addChild(alert);
        advance(0.3);
        return alert;
    }

    static tk::Label* captionOf(ContentsAlert* alert) {
        // Gives null both when there is no child with the tag and when it isn't a label.
        return dynamic_cast<tk::Label*>(
            alert->getContentsSprite()->getChildByTag(ContentsAlert::kCaptionTag));
    }

    // Checks the contents box against the picture height it should lay out and the panel around it.
    static void expectLaidOut(ContentsAlert* alert, float pictureHeight) {
        tk::Sprite* contents = alert->getContentsSprite();
        tk::Label* caption = captionOf(alert);
        ASSERT_NE(caption, nullptr);
        const float captionHeight = caption->getContentSize().height;
        // The single margin is split: half lies below the caption and half between caption and
        // picture, which reaches the top edge.
        const float height = captionHeight + pictureHeight + kMargin;
        EXPECT_NEAR(contents->getContentSize().width, kMainWidth, kEps);
        EXPECT_NEAR(contents->getContentSize().height, height, kEps);
        EXPECT_NEAR(caption->getPositionY(), captionHeight / 2 + kMargin / 2, kEps);
        EXPECT_NEAR(caption->getPositionX(), kMainWidth / 2, kEps);
        const float panelHeight = alert->getMainSprite()->getContentSize().height;
        // The panel keeps its base height until the contents plus four margins need more.
        EXPECT_NEAR(panelHeight, std::max(kBaseHeight, height + 4 * kMargin), kEps);
        // The contents sit a quarter of a margin above the middle of the panel.
        EXPECT_NEAR(contents->getPositionY(), panelHeight / 2 + kMargin / 4, kEps);
        EXPECT_NEAR(contents->getPositionX(), kMainWidth / 2, kEps);
    }

private:
    // Adds nothing; its implicit constructor is what show() calls.
    class ContentsAlertProbe : public ContentsAlert {};
};

TEST_F(ContentsAlertTest, ThePictureFillsFourFifthsOfThePanelWidthAboveItsCaption) {
    ContentsAlert* alert = show(tk::Sprite::create("houseAd0.png"));
    ASSERT_NE(alert, nullptr);
    tk::Sprite* picture = alert->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), alert->getContentsSprite());
    const tk::Rect box = picture->getBoundingBox();
    EXPECT_NEAR(box.size.width, kMainWidth * 0.8f, kEps);
    // The picture is twice as wide as it is high. Its width is 0.8 × 0.8 = 0.64 of the window's,
    // and its height half of that, 0.32.
    EXPECT_NEAR(box.size.height, kMainWidth * 0.8f / 2, kEps);
    EXPECT_NEAR(box.getMidX(), kMainWidth / 2, kEps);
    EXPECT_NEAR(box.getMaxY(), alert->getContentsSprite()->getContentSize().height, kEps);
    expectLaidOut(alert, box.size.height);

    tk::Label* caption = captionOf(alert);
    EXPECT_EQ(caption->getString(), "See our other rooms");
    EXPECT_EQ(caption->getTextColor(), kTextColor);
    EXPECT_NEAR(caption->getWidth(), kMainWidth * 0.9f, kEps);
    EXPECT_EQ(caption->getFontSize(), alert->getMessageLabel()->getFontSize());
    EXPECT_EQ(alert->getTitleLabel()->getTextColor(), kTextColor);
    // The text goes into the contents box, so the alert's own message stays empty. Its label still
    // exists and sets the caption's font size.
    EXPECT_EQ(alert->getMessageLabel()->getString(), "");
    // Needed for the picture and the caption to fade together with the box.
    EXPECT_TRUE(alert->getContentsSprite()->isCascadeOpacityEnabled());
}

TEST_F(ContentsAlertTest, ACropSizeShowsThePictureThroughAClipOfThatSize) {
    ContentsAlert* alert = show(tk::Sprite::create("houseAd0.png"), tk::Size(100, 40));
    ASSERT_NE(alert, nullptr);
    auto* clip = dynamic_cast<tk::ClippingRectangleNode*>(alert->getContentsSprite()->getChildByName("clip"));
    ASSERT_NE(clip, nullptr);
    // The scale comes from the full picture width of 200, not from the crop. A crop 100 wide
    // therefore shows at half the width the whole picture would have.
    const float scale = kMainWidth * 0.8f / 200;
    EXPECT_EQ(alert->getPicture()->getParent(), clip);
    EXPECT_NEAR(alert->getPicture()->getScale(), scale, 1e-5f);
    const tk::Rect region = clip->getClippingRegion();
    EXPECT_NEAR(region.size.width, 100 * scale, kEps);
    EXPECT_NEAR(region.size.height, 40 * scale, kEps);
    // The region is centred on the clip's origin, so the clip's position is the middle of the
    // visible part. That is why it lies 20 × scale, half the crop's height, below the top edge.
    EXPECT_NEAR(region.getMidX(), 0, kEps);
    EXPECT_NEAR(region.getMidY(), 0, kEps);
    EXPECT_NEAR(clip->getPositionY(), alert->getContentsSprite()->getContentSize().height - 20 * scale, kEps);
    expectLaidOut(alert, 40 * scale);
}

TEST_F(ContentsAlertTest, WithoutAPictureOnlyTheCaptionIsLaidOut) {
    ContentsAlert* alert = show(nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getPicture(), nullptr);
    // The margin stays even without a picture, so the box is the caption plus one margin high.
    expectLaidOut(alert, 0);
}

TEST_F(ContentsAlertTest, ALongerCaptionLaysTheContentsOutAgain) {
    ContentsAlert* alert = show(tk::Sprite::create("houseAd1.png"));
    ASSERT_NE(alert, nullptr);
    const float before = alert->getMainSprite()->getContentSize().height;
    std::string caption;
    // Twelve sentences wrap over enough lines to push the panel past the height it had.
    for (int i = 0; i < 12; ++i) caption += "A lighthouse keeper left a riddle behind. ";
    alert->setContentsMessage(caption);
    EXPECT_EQ(alert->getContentsMessage(), caption);
    EXPECT_EQ(captionOf(alert)->getString(), caption);
    EXPECT_GT(alert->getMainSprite()->getContentSize().height, before);
    // The picture and the caption, nothing left over from before.
    EXPECT_EQ(alert->getContentsSprite()->getChildrenCount(), 2u);
    expectLaidOut(alert, alert->getPicture()->getBoundingBox().size.height);
}

TEST_F(ContentsAlertTest, TheHouseAdFormTakesThePictureAndCallsBack) {
    // No button has this number, so a callback that never came can't pass for a choice.
    int selected = -1;
    ContentsAlert* alert = ContentsAlert::create(
        tk::Sprite::create("houseAd0.png"), "Information", "Caption", {"Open store", "NO"},
        [&](CustomAlert* sender) { selected = sender->getSelectedButtonNum(); });
    ASSERT_NE(alert, nullptr);
    scene->addChild(alert);
    advance(0.3);
    EXPECT_EQ(alert->getContentsSprite()->getChildByName("clip"), nullptr);
    // Opened before the tap so that the line written on release is caught.
    tk::LogCapture log;
    tapNode(alert->getButtons()[1]);
    // One more frame lets the closed alert be released. The pointer must not be used after this.
    runner->step();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(countLines(log, "ContentsAlertが解放されました。"), 1);
}

}  // namespace
