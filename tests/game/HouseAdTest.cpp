/*
 * Opens the house-ad dialog repeatedly and checks its random picture, its buttons and its texts in
 * three languages. show() puts the dialog on the fixture's scene, keeps the alert in a member and
 * returns the index of its picture, which the tests use to pick the expected store page or to
 * count. Seeding comes before the first show() wherever a test depends on which pictures turn up.
 */
#include <string>
#include <vector>

#include "DialogTest.h"
#include "Utils/alerts/ContentsAlert.h"
#include "dialogs/HouseAd.h"
#include "dialogs/PromotionSettings.h"
#include "platform/Device.h"
#include "render/Texture.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

class HouseAdTest : public DialogTest {
protected:
    // Shows the dialog and says which picture it shows (0 or 1; -1 for none).
    int show() {
        HouseAd::showHouseAlert(scene);
        // The dialog just shown is taken to be the scene's last child; any other type there gives
        // a null alert and so -1.
        alert =
            scene->getChildrenCount() ? dynamic_cast<ContentsAlert*>(scene->getChildren().back()) : nullptr;
        if (!alert || !alert->getPicture() || !alert->getPicture()->getTexture()) return -1;
        const std::string& key = alert->getPicture()->getTexture()->getKey();
        for (int i = 0; i < 2; ++i) {
            // A substring match, so a folder in front of the file name in the texture key does no
            // harm.
            if (key.find(PromotionSettings::HouseAdPictureFiles[i]) != std::string::npos) return i;
        }
        return -1;
    }

    // Set anew by each show() and not retained here, so it must not be used once the dialog has
    // left the scene.
    ContentsAlert* alert = nullptr;
};

TEST_F(HouseAdTest, BothPicturesAreShownAboutHalfOfTheTime) {
    HouseAd::seedRandom(7);
    int shown[2] = {0, 0};
    for (int visit = 0; visit < 400; ++visit) {
        const int picture = show();
        ASSERT_GE(picture, 0);
        ++shown[picture];
        scene->removeAllChildren();
        if (visit % 50 == 0) runner->step();
    }
    // An even pick gives about 200 of 400 with a standard deviation of 10, so 160 lies four
    // deviations below.
    EXPECT_GT(shown[0], 160);
    EXPECT_GT(shown[1], 160);
}

TEST_F(HouseAdTest, OpenStoreOpensThePageOfThePictureShown) {
    HouseAd::seedRandom(11);
    bool seen[2] = {false, false};
    for (int visit = 0; visit < 12; ++visit) {
        const int picture = show();
        ASSERT_GE(picture, 0);
        seen[picture] = true;
        advance(0.3);
        // Cleared so that the comparison below sees only the URL opened by this tap.
        openedURLs.clear();
        tapNode(alert->getButtons().at(0));
        EXPECT_EQ(openedURLs, std::vector<std::string>{PromotionSettings::HouseAdStoreURLs[picture]});
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    // Without both pictures among the 12 visits, one picture's link would have gone unchecked.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(HouseAdTest, NoClosesWithoutOpeningAnything) {
    ASSERT_GE(show(), 0);
    advance(0.3);
    tapNode(alert->getButtons().at(1));
    EXPECT_TRUE(openedURLs.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(HouseAdTest, TitleInvitationAndButtonsByLanguage) {
    struct Case {
        const char* language;
        std::string openStore;
        std::string title;
    };
    // Korean has a title of its own but shares the English button text.
    for (const Case& c : {Case{"en", "Open store", "Information"}, Case{"ja", "ストアを開く", "お知らせ"},
                          Case{"ko", "Open store", "알림"}}) {
        SCOPED_TRACE(c.language);
        tk::Device::setLanguageCode(c.language);
        ASSERT_GE(show(), 0);
        EXPECT_EQ(alert->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(alert->getButtonTitles(), (std::vector<std::string>{c.openStore, "NO"}));
        EXPECT_FALSE(alert->getContentsMessage().empty());
        scene->removeAllChildren();
    }
    tk::Device::setLanguageCode("en");
    ASSERT_GE(show(), 0);
    const std::string english = alert->getContentsMessage();
    tk::Device::setLanguageCode("ja");
    ASSERT_GE(show(), 0);
    EXPECT_NE(alert->getContentsMessage(), english);
}

}  // namespace
