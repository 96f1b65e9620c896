/*
 * Checks the information layer by opening it on the fixture's scene, tapping its controls and
 * comparing the stored settings, opened URLs, layout and touch handling. Children are found by the
 * names that InfoLayer exports, through small helpers shared by the tests. Settings live in shared
 * managers, so a test that needs a certain starting state stores it before the layer opens. A
 * derived fixture registers a PlayerPreferences host that records what it is handed, and removes
 * it afterwards, because the extra rows depend on a host being there.
 */
#include <string>
#include <vector>

#include "DialogTest.h"
#include "Utils/GameSettings.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "bars/CustomSwitch.h"
#include "bars/InfoLayer.h"
#include "data/PlayerPreferences.h"
#include "data/SettingDataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"

namespace {

constexpr float kEps = 0.01f;

class InfoLayerTest : public DialogTest {
protected:
    // Returns null if the layer can't be created, which callers assert on before going further.
    // The 0.3 seconds let the layer settle, so the tests see it at its final scale and position.
    InfoLayer* open() {
        InfoLayer* layer = InfoLayer::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        advance(0.3);
        return layer;
    }

    static tk::Node* inner(InfoLayer* layer) {
        return layer->getMainSprite()->getChildByName(InfoLayer::kInnerName);
    }
    // Gives null when the child is missing or is of another type. The layer, its panel and the
    // inner node are used unchecked, so they must exist.
    static CustomSwitch* switchNamed(InfoLayer* layer, const char* name) {
        return dynamic_cast<CustomSwitch*>(inner(layer)->getChildByName(name));
    }
    static CustomSwitch* soundSwitch(InfoLayer* layer) {
        return switchNamed(layer, InfoLayer::kSoundSwitchName);
    }
    static CustomSwitch* tapImageSwitch(InfoLayer* layer) {
        return switchNamed(layer, InfoLayer::kTapImageSwitchName);
    }
    // Taps the item inside the switch, then lets 0.3 seconds pass so that a second tap on the same
    // switch starts from a settled state.
    void tapSwitch(CustomSwitch* customSwitch) {
        tapNode(customSwitch->getSwitchItem());
        advance(0.3);
    }

    static SettingDataManager* settings() { return SettingDataManager::sharedManager(); }
};

TEST_F(InfoLayerTest, SwitchesOpenInTheStoredStates) {
    struct Case {
        bool stopSe;
        bool showTapImage;
    };
    // Covers the four combinations, so a switch wired to the other one's setting would show up in
    // the mixed cases.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.stopSe) + std::to_string(c.showTapImage));
        settings()->setStopSe(c.stopSe);
        settings()->setShowTapImage(c.showTapImage);
        InfoLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        // The setting says "stop" while the switch says "on", so the two are opposites: a stored
        // true must open as off.
        EXPECT_EQ(soundSwitch(layer)->isOn(), !c.stopSe);
        EXPECT_EQ(tapImageSwitch(layer)->isOn(), c.showTapImage);
        scene->removeAllChildren();
    }
}

TEST_F(InfoLayerTest, SoundSwitchStoresBothSoundSettingsAndLeavesPlayingMusicAlone) {
    // Both sound settings start as stopped, so the first tap has to turn both off and the second
    // has to turn both back on.
    settings()->setStopSe(true);
    settings()->setStopBgm(true);
    tk::Audio::getInstance()->playBackgroundMusic("room.mp3", true);
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    CustomSwitch* sound = soundSwitch(layer);
    ASSERT_FALSE(sound->isOn());

    tapSwitch(sound);
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(settings()->getStopSe());
    EXPECT_FALSE(settings()->getStopBgm());
    tapSwitch(sound);
    EXPECT_TRUE(settings()->getStopSe());
    EXPECT_TRUE(settings()->getStopBgm());
    // The last tap stored "stop music", yet the track started before the layer opened still plays:
    // the switch changes settings and leaves the player alone.
    EXPECT_TRUE(tk::Audio::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(settings()->getShowTapImage());
}

TEST_F(InfoLayerTest, TapImageSwitchStoresItsSetting) {
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapSwitch(tapImageSwitch(layer));
    EXPECT_TRUE(settings()->getShowTapImage());
    tapSwitch(tapImageSwitch(layer));
    EXPECT_FALSE(settings()->getShowTapImage());
    // Guards against the two switches sharing a setting.
    EXPECT_FALSE(settings()->getStopSe());
}

TEST_F(InfoLayerTest, PanelRowsAndButtonsWhereTheyBelong) {
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const float panelWidth = W * 0.8f;
    const float panelHeight = H * 0.4f;
    tk::Sprite* panel = layer->getMainSprite();
    EXPECT_NEAR(panel->getContentSize().width, panelWidth, kEps);
    EXPECT_NEAR(panel->getContentSize().height, panelHeight, kEps);
    EXPECT_NEAR(centreOf(panel).x, W / 2, kEps);
    EXPECT_NEAR(centreOf(panel).y, H / 2, kEps);
    // The layer itself is the half-transparent dimming, 127 of 255, behind the panel.
    EXPECT_EQ(layer->getOpacity(), 127);
    // Opening must end at full scale, or the sizes measured here would not be those on the screen.
    EXPECT_EQ(panel->getScale(), 1.f);

    std::vector<std::string> texts;
    // The panel is walked before its inner node, so the title comes first and the row labels
    // follow in child order. The exact comparison also rules out further labels directly under
    // either node when there is no host.
    for (tk::Node* node : {static_cast<tk::Node*>(panel), inner(layer)}) {
        for (tk::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<tk::Label*>(child)) texts.push_back(label->getString());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"INFORMATION", "SOUND", "TAP IMAGE"}));

    const tk::Size innerSize = inner(layer)->getContentSize();
    EXPECT_NEAR(innerSize.width, panelWidth * 0.55f, kEps);
    EXPECT_EQ(inner(layer)->getOpacity(), 0);
    for (CustomSwitch* row : {soundSwitch(layer), tapImageSwitch(layer)}) {
        // Both switches sit at the right edge of the inner node, whose width is 0.55 of the
        // panel's.
        EXPECT_NEAR(row->getPositionX(), innerSize.width, kEps);
        EXPECT_EQ(row->getOnColor(), tk::Color3B(0x36, 0xad, 0xe0));
        EXPECT_EQ(row->getOffColor(), tk::Color3B(166, 166, 166));
    }
    // Y grows upwards, so the larger value means that the sound row is the upper one.
    EXPECT_GT(soundSwitch(layer)->getPositionY(), tapImageSwitch(layer)->getPositionY());

    auto* closeMenu = dynamic_cast<tk::Menu*>(panel->getChildByName(InfoLayer::kCloseMenuName));
    ASSERT_NE(closeMenu, nullptr);
    const tk::Rect close = closeMenu->getChildren().at(0)->getBoundingBox();
    EXPECT_NEAR(close.getMidX(), panelWidth / 2, kEps);
    EXPECT_NEAR(close.getMidY(), panelHeight * 0.1f, kEps);
    EXPECT_NEAR(close.size.width, panelWidth * 0.4f, kEps);
    EXPECT_NEAR(close.size.height, panelHeight * 0.15f, kEps);
}

TEST_F(InfoLayerTest, SwitchesAreNeverLowerThanFortyFive) {
    struct Case {
        tk::Size window;
        float height;
    };
    // The row font is 0.4 × 0.55 / 6 of the screen height.
    const Case cases[] = {{{320, 480}, 45.f}, {{640, 960}, 45.f}, {{1080, 1920}, 1920 * 0.4f * 0.55f / 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.height);
        // The window has to change before open(), because the layer takes its measures from the
        // screen as it is built.
        runner->setWindowSize(c.window);
        // Capturing starts before open(), as the line is logged while the layer is being set up.
        tk::LogCapture log;
        InfoLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        EXPECT_NEAR(soundSwitch(layer)->getSwitchSize().height, c.height, kEps);
        EXPECT_NEAR(tapImageSwitch(layer)->getSwitchSize().height, c.height, kEps);
        EXPECT_TRUE(log.contains("スイッチの高さ")) << "logged with the row font";
        scene->removeAllChildren();
    }
}

TEST_F(InfoLayerTest, TheLinkRowOpensTheGamesPageOfTheLanguage) {
    struct Case {
        const char* language;
        std::string url;
    };
    const std::string base = GameSettings::MoreGamesURL;
    // Japanese uses the base address as it is; the other two languages add their code as a suffix.
    for (const Case& c : {Case{"en", base + "-en"}, Case{"ja", base}, Case{"ko", base + "-ko"}}) {
        tk::Device::setLanguageCode(c.language);
        InfoLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        auto* menu = dynamic_cast<tk::Menu*>(inner(layer)->getChildByName(InfoLayer::kLinkMenuName));
        ASSERT_NE(menu, nullptr);
        openedURLs.clear();
        tapNode(menu->getChildren().at(0));
        EXPECT_EQ(openedURLs, std::vector<std::string>{c.url});
        // Following the link leaves the layer open, unlike the close button.
        EXPECT_EQ(layer->getParent(), scene);
        scene->removeAllChildren();
    }
}

TEST_F(InfoLayerTest, CloseRemovesTheLayerAndNothingBelowIsTouched) {
    int below = 0;
    // An invisible layer beneath the panel counts the touches that get through to it.
    tk::LayerColor* under = tk::LayerColor::create(tk::Color4B(0, 0, 0, 0));
    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](tk::Touch*, tk::Event*) {
        ++below;
        return true;
    };
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              under);
    scene->addChild(under);

    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // One tap in the corner, outside the panel, and one on the panel itself: neither may reach the
    // layer below or close this one.
    runner->tapAt(tk::Vec2(5, 5));
    runner->tapAt(centreOf(layer->getMainSprite()));
    EXPECT_EQ(below, 0);
    EXPECT_EQ(layer->getParent(), scene);

    auto* closeMenu =
        dynamic_cast<tk::Menu*>(layer->getMainSprite()->getChildByName(InfoLayer::kCloseMenuName));
    // Starts before the tap so that the release message is caught whether it comes during the tap
    // or in the frame after it.
    tk::LogCapture log;
    tapNode(closeMenu->getChildren().at(0));
    // The one child left is the counting layer.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    runner->step();
    // Exactly one line shows that the layer was really freed, and not just taken off the scene and
    // kept alive by a leftover reference.
    EXPECT_EQ(countLines(log, "Infoレイヤーを解放する。"), 1);
    // The same spot now reaches the layer below, which also proves that its listener worked and
    // that the earlier zero meant something.
    runner->tapAt(tk::Vec2(5, 5));
    EXPECT_EQ(below, 1);
}

// The desktop's rows: shown only when a host can apply them, each change stored and handed over.
class DesktopSettingsRowsTest : public InfoLayerTest {
protected:
    void SetUp() override {
        InfoLayerTest::SetUp();
        // The first two callbacks record their arguments in this fixture; the third always answers
        // false.
        PlayerPreferences::setHost({[this](float music, float effects) { levels_.push_back({music, effects}); },
                                    [this](bool on) { fullScreen_.push_back(on); }, [] { return false; }});
    }
    void TearDown() override {
        // The callbacks hold this fixture's pointer, so the host has to go before the fixture
        // does. It would otherwise also add rows to layers opened by later tests.
        PlayerPreferences::removeHost();
        InfoLayerTest::TearDown();
    }
    // Finds a menu's entry by name, or its first entry when no name is given. Null means that the
    // menu is absent or empty, or that the entry is missing or no menu item.
    tk::MenuItem* item(InfoLayer* layer, const char* menu, const char* name = nullptr) {
        tk::Node* found = inner(layer)->getChildByName(menu);
        if (!found || found->getChildren().empty()) return nullptr;
        return dynamic_cast<tk::MenuItem*>(name ? found->getChildByName(name) : found->getChildren().front());
    }
    // Music level first, effects level second, one pair for each call to the host.
    std::vector<std::pair<float, float>> levels_;
    std::vector<bool> fullScreen_;
};

TEST_F(DesktopSettingsRowsTest, LevelsAndFullScreenAreStoredAndApplied) {
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tk::MenuItem* musicDown = item(layer, InfoLayer::kMusicMenuName, "down");
    tk::MenuItem* effectsUp = item(layer, InfoLayer::kEffectsMenuName, "up");
    ASSERT_TRUE(musicDown && effectsUp);
    tapNode(musicDown);
    tapNode(musicDown);
    tapNode(effectsUp);  // already at the top
    EXPECT_EQ(PlayerPreferences::getMusicLevel(), PlayerPreferences::kMaxLevel - 2);
    EXPECT_EQ(PlayerPreferences::getEffectsLevel(), PlayerPreferences::kMaxLevel);
    ASSERT_FALSE(levels_.empty());
    // Two steps below the top arrive as 0.8 and the top as 1.0, so the host is given fractions
    // while the preferences store whole steps.
    EXPECT_FLOAT_EQ(levels_.back().first, 0.8f);
    EXPECT_FLOAT_EQ(levels_.back().second, 1.f);

    tapSwitch(switchNamed(layer, InfoLayer::kFullScreenSwitchName));
    // Comparing the whole list also checks that one tap makes one call.
    EXPECT_EQ(fullScreen_, std::vector<bool>{true});
    EXPECT_TRUE(PlayerPreferences::getFullScreen());

    PlayerPreferences::WindowPlace place{10, 20, 540, 960, true};
    PlayerPreferences::setWindowPlace(place);
    // A new run reads them back from the store.
    tk::UserDefault::destroyInstance();
    EXPECT_EQ(PlayerPreferences::getMusicLevel(), PlayerPreferences::kMaxLevel - 2);
    EXPECT_TRUE(PlayerPreferences::getFullScreen());
    const PlayerPreferences::WindowPlace read = PlayerPreferences::getWindowPlace();
    EXPECT_TRUE(read.known);
    EXPECT_EQ(read.x, 10);
    EXPECT_EQ(read.height, 960);
    EXPECT_FALSE(settings()->getStopSe()) << "the switches are untouched";
}

TEST_F(DesktopSettingsRowsTest, TheLanguageStepsToTheNextAndIsKept) {
    tk::Device::setLanguageCode("en");
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tk::MenuItem* language = item(layer, InfoLayer::kLanguageMenuName);
    ASSERT_NE(language, nullptr);
    tapNode(language);
    // One tap moves from English to Japanese, both in the stored preference and in the language
    // the device reports.
    EXPECT_EQ(PlayerPreferences::getLanguage(), "ja");
    EXPECT_EQ(tk::Device::getLanguageCode(), "ja");
    tk::UserDefault::destroyInstance();
    EXPECT_EQ(PlayerPreferences::getLanguage(), "ja");
}

// Uses the base fixture, which registers no host, so the language and full-screen rows must not be
// built.
TEST_F(InfoLayerTest, WithoutAHostOnlyTheSwitches) {
    InfoLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(inner(layer)->getChildByName(InfoLayer::kLanguageMenuName), nullptr);
    EXPECT_EQ(inner(layer)->getChildByName(InfoLayer::kFullScreenSwitchName), nullptr);
}

}  // namespace
