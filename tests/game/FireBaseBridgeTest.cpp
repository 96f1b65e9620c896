// Remote configuration, house alerts and house icons (host-independent logic, fed by the desktop host).
#include <algorithm>
#include <random>
#include <set>

#include "DesktopHostTest.h"
#include "Utils/IconStripLayout.h"
#include "Utils/PriorityShuffle.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/Director.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using FireBaseBridgeTest = DesktopHostTest;

// An upper-case first letter marks a priority item in these tests. The cast matters because
// std::isupper is undefined for a negative char.
bool isPriority(const std::string& name) {
    return std::isupper(static_cast<unsigned char>(name[0])) != 0;
}

// Each pick is an index into what is left. Index 1 takes B, 0 takes a, 1 takes D out of c, D, e,
// and then c and e follow. Priority items are put in front of those already placed, so the later D
// stands before B: B, then B a, then D B a, then D B a c e.
TEST(PriorityShuffleTest, PriorityPicksGoToTheFrontOthersToTheBack) {
    const std::vector<std::string> items{"a", "B", "c", "D", "e"};
    // Picks B, a, D, c, e out of what remains each time.
    std::vector<size_t> picks{1, 0, 1, 0, 0};
    auto scripted = [&picks, next = size_t{0}](size_t) mutable { return picks[next++]; };
    EXPECT_EQ(priorityShuffle(items, items.size(), isPriority, scripted),
              (std::vector<std::string>{"D", "B", "a", "c", "e"}));
    // A new closure starts its counter at 0 again, so the same script is replayed. With a limit of
    // 3 it stops after B, a and D, which gives the first three entries of the full result.
    auto again = [&picks, next = size_t{0}](size_t) mutable { return picks[next++]; };
    EXPECT_EQ(priorityShuffle(items, 3, isPriority, again), (std::vector<std::string>{"D", "B", "a"}));
    EXPECT_TRUE(priorityShuffle(std::vector<std::string>{}, 4, isPriority, again).empty());
}

TEST(PriorityShuffleTest, EveryOrderComesOutWithPriorityFirst) {
    // The seed keeps the run repeatable with one standard library, though the distribution may
    // give other numbers with another. There are 12 possible orders, about 167 rounds for each in
    // 2000, so missing one is very unlikely whatever the sequence.
    std::mt19937 random(7);
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const std::vector<std::string> items{"a", "B", "c", "D", "e"};
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::vector<std::string> order = priorityShuffle(items, items.size(), isPriority, pick);
        // B and D are the only priority items, so looking at the first two places is enough.
        EXPECT_TRUE(isPriority(order[0]) && isPriority(order[1]));
        seen.insert(order);
    }
    EXPECT_EQ(seen.size(), 2u * 6u) << "2 orders of the priority items times 6 of the others";
}

// An icon's side is 0.9 of the smaller of the strip's height and its width per icon. For four
// icons in 1080 x 150 that is 0.9 × 150 = 135, which leaves 540 for five gaps of 108. A position
// is the icon's left edge at the strip's middle height: the last icon starts at 837 and ends at
// 972, one gap before the strip's end.
TEST(IconStripLayoutTest, IconsShareTheStripWithEqualGaps) {
    const IconStripLayout four(tk::Size(1080, 150), 4);
    EXPECT_FLOAT_EQ(four.getIconSide(), 135.f);  // 0.9 × min(150, 270)
    EXPECT_FLOAT_EQ(four.getGap(), (1080.f - 4 * 135.f) / 5.f);
    EXPECT_EQ(four.getIconPosition(0), tk::Vec2(108, 75));
    EXPECT_EQ(four.getIconPosition(3), tk::Vec2(3 * (135 + 108) + 108, 75));
    const IconStripLayout six(tk::Size(600, 150), 6);
    EXPECT_FLOAT_EQ(six.getIconSide(), 90.f);  // 0.9 × min(150, 100)
    // A strip can be laid out before there are icons, so a count of 0 has to be accepted although
    // the width is shared out by the count.
    EXPECT_EQ(IconStripLayout(tk::Size(600, 150), 0).getCount(), 0);
}

// The request only starts the delivery. The alert opens by itself when the entries arrive in the
// next frame, with no call to showHouseAlert(). B is the middle entry, so neither the first nor
// the last place can explain why it is chosen.
TEST_F(FireBaseBridgeTest, ThePriorityAlertIsShownAndFollowed) {
    writeFile("remoteConfig.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>houseAlerts</key><array>
    <dict><key>link</key><string>https://a.example</string><key>content</key><string>A</string></dict>
    <dict><key>link</key><string>https://b.example</string><key>content</key><string>B</string>
          <key>priority</key><true/></dict>
    <dict><key>link</key><string>https://c.example</string><key>content</key><string>C</string></dict>
  </array>
</dict></plist>)");
    FireBaseBridge::setUp();
    FireBaseBridge::loadingAlertHouseAd(true);
    EXPECT_TRUE(DesktopDialogs::getInstance().getOpenDialogs().empty()) << "delivered in a later frame";
    frame();
    ASSERT_EQ(FireBaseBridge::getHouseAlerts().size(), 3u);
    const DesktopDialog* dialog = DesktopDialogs::getInstance().getTopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message, "B");
    EXPECT_TRUE(DesktopDialogs::getInstance().answer(0));
    EXPECT_EQ(openedLinks_, std::vector<std::string>{"https://b.example"});

    // After the cancel, even an explicit request to show an alert opens no dialog, and the show
    // count reads 0.
    FireBaseBridge::cancelShowAlertHouseAd();
    FireBaseBridge::showHouseAlert();
    EXPECT_EQ(DesktopDialogs::getInstance().getTopDialog(), nullptr);
    EXPECT_EQ(FireBaseBridge::getShowCount(), 0);
}

// Links, texts and priorities are parallel lists. Two links with one text are refused as a whole:
// not even the first entry, which is complete, is kept, and the alert asked for beforehand does
// not open.
TEST_F(FireBaseBridgeTest, ADeliveryShorterThanAnnouncedStoresNothing) {
    FireBaseBridge::loadingAlertHouseAd(true);
    FireBaseBridge::gotAlerts({"https://a.example", "https://b.example"}, {"A"}, {false, true});
    EXPECT_TRUE(FireBaseBridge::getHouseAlerts().empty());
    FireBaseBridge::gotIcons({"https://a.example"}, {}, {true});
    EXPECT_TRUE(FireBaseBridge::getHouseIcons().empty());
    EXPECT_EQ(DesktopDialogs::getInstance().getTopDialog(), nullptr);
}

// The strip is handed out empty and filled when the icons arrive later, so the caller can place it
// at once. Its own opacity is 0, and cascading is off so that this does not hide the icons inside
// it.
TEST_F(FireBaseBridgeTest, FourIconsFillTheStripEvenly) {
    tk::Sprite* strip = FireBaseBridge::getIconBanner(tk::Size(1080, 150), 6);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getOpacity(), 0);
    EXPECT_FALSE(strip->isCascadeOpacityEnabled());
    EXPECT_TRUE(strip->getChildren().empty()) << "no icons yet";
    std::vector<std::string> links;
    for (int i = 0; i < 4; ++i) links.push_back("https://game" + std::to_string(i) + ".example");
    FireBaseBridge::gotIcons(links, std::vector<std::string>(4, pngBytes(64, 64)),
                             {false, false, false, false});
    ASSERT_EQ(strip->getChildrenCount(), 4u);
    const float side = 135.f;
    // The gap is worked out from the four icons that came, not the six asked for: 108 here, where
    // six icons would give 270 / 7, about 38.6.
    const float gap = (1080.f - 4 * side) / 5.f;
    std::vector<float> lefts;
    for (tk::Node* menu : strip->getChildren()) {
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        const tk::Rect box = menu->getChildren()[0]->getBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, side);
        EXPECT_FLOAT_EQ(box.getMidY(), 75.f);
        lefts.push_back(box.getMinX());
    }
    // Sorting makes the check independent of the order in which the icons were added. The expected
    // left edges are 108, 351, 594 and 837.
    std::sort(lefts.begin(), lefts.end());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(lefts[static_cast<size_t>(i)], (side + gap) * i + gap);
}

// The reverse order of events: the icons are there before the strip, which is then filled on
// creation. Icons 0, 3 and 6 have priority. Asking for a strip of six also cuts the stored list
// from nine to six.
TEST_F(FireBaseBridgeTest, NineIconsForSixPlacesKeepSixPriorityFirst) {
    std::vector<std::string> links;
    std::vector<bool> priorities;
    for (int i = 0; i < 9; ++i) {
        links.push_back("https://game" + std::to_string(i) + ".example");
        priorities.push_back(i % 3 == 0);
    }
    FireBaseBridge::gotIcons(links, std::vector<std::string>(9, pngBytes(32, 32)), priorities);
    EXPECT_EQ(FireBaseBridge::getHouseIcons().size(), 9u) << "all kept until a strip is filled";
    tk::Sprite* strip = FireBaseBridge::getIconBanner(tk::Size(1080, 150), 6);
    ASSERT_EQ(FireBaseBridge::getHouseIcons().size(), 6u);
    EXPECT_EQ(strip->getChildrenCount(), 6u);
    const auto& icons = FireBaseBridge::getHouseIcons();
    // At most three of the six chosen icons can have priority, so a first icon without it is
    // always found. From there on no priority icon may follow.
    const auto firstOther =
        std::find_if(icons.begin(), icons.end(), [](const HouseIcon& i) { return !i.priority; });
    EXPECT_TRUE(std::none_of(firstOther, icons.end(), [](const HouseIcon& i) { return i.priority; }))
        << "the chosen priority icons come first";
    std::set<std::string> chosen;
    for (const HouseIcon& icon : icons) chosen.insert(icon.link);
    EXPECT_EQ(chosen.size(), 6u) << "six different icons";
}

TEST_F(FireBaseBridgeTest, TappingAnIconOpensItsLinkAndABrokenPictureStillTakesItsPlace) {
    tk::Sprite* strip = FireBaseBridge::getIconBanner(tk::Size(1080, 150), 6);
    // The strip has to be in the running scene for the tap to reach its icon.
    runner_->getDirector()->getRunningScene()->addChild(strip);
    FireBaseBridge::gotIcons({"https://broken.example"}, {"not a picture"}, {false});
    ASSERT_EQ(strip->getChildrenCount(), 1u);
    tk::Node* item = strip->getChildren()[0]->getChildren()[0];
    auto* picture = dynamic_cast<tk::MenuItemSprite*>(item);
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->getChildren().empty());
    // The item's first child is its picture, and the label is the first child of that picture.
    // Bytes that cannot be decoded therefore still give an item with a size to tap and a link to
    // open.
    const auto& placeholder = picture->getChildren()[0]->getChildren();
    ASSERT_FALSE(placeholder.empty());
    auto* label = dynamic_cast<tk::Label*>(placeholder[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "HOUSE AD");
    frame();
    tap(item);
    EXPECT_EQ(openedLinks_, std::vector<std::string>{"https://broken.example"});
}

// A value has to be requested by key before it can be read, and it arrives a frame later. Until
// then, and for a key the file lacks, the result is an empty string, so callers cannot tell the
// two cases apart. A switch that is not in the file reads as false.
TEST_F(FireBaseBridgeTest, StringValuesComeFromTheLocalFile) {
    writeFile("remoteConfig.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>stringValues</key><dict><key>greeting</key><string>こんにちは</string></dict>
</dict></plist>)");
    FireBaseBridge::setUp();
    EXPECT_EQ(FireBaseBridge::getStringValue("greeting"), "") << "not asked for yet";
    FireBaseBridge::loadingStringValue("greeting");
    FireBaseBridge::loadingStringValue("missing");
    frame();
    EXPECT_EQ(FireBaseBridge::getStringValue("greeting"), "こんにちは");
    EXPECT_EQ(FireBaseBridge::getStringValue("missing"), "");
    EXPECT_FALSE(FireBaseBridge::getBoolKey("HiddenHint"));
}

}  // namespace
