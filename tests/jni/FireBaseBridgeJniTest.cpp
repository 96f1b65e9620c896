// Remote configuration deliveries from Java code into the exported natives.
#include "JniHelper.h"
#include "RecordingHostTest.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/jni/JavaLocalRef.h"
#include "render/Image.h"
#include "scene/Sprite.h"

namespace {

// Each test starts and ends without a FireBaseBridge instance, because alerts, strings or icons
// delivered in one test could otherwise still be there in the next.
class FireBaseBridgeJniTest : public RecordingHostTest {
protected:
    void SetUp() override {
        RecordingHostTest::SetUp();
        FireBaseBridge::destroyInstance();
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of SetUp, so the instance goes while the
        // recording host fixture is still up.
        FireBaseBridge::destroyInstance();
        RecordingHostTest::TearDown();
    }

    static void deliverAlerts(const std::vector<std::string>& links, const std::vector<std::string>& contents,
                              const std::vector<bool>& priorities) {
        // The arrays are temporaries that live until the end of this full expression, so the raw
        // handles from get() stay valid for the whole Java call.
        JavaHostCalls::callStatic("Deliver", "alerts", "([Ljava/lang/String;[Ljava/lang/String;[Z)V",
                                  JavaHostCalls::strings(links).get(), JavaHostCalls::strings(contents).get(),
                                  JavaHostCalls::booleans(priorities).get());
    }
};

}  // namespace

TEST_F(FireBaseBridgeJniTest, ThePriorityAlertIsShownAndItsLinkFollowed) {
    FireBaseBridge::loadingAlertHouseAd(true);
    deliverAlerts({"https://a.example", "https://b.example", "https://c.example"}, {"A", "B", "C"},
                  {false, true, false});
    ASSERT_EQ(FireBaseBridge::getHouseAlerts().size(), 3u);
    // B was delivered second but carries the priority flag, so it moves to the front; its text is
    // then shown and its link opened.
    EXPECT_EQ(FireBaseBridge::getHouseAlerts().front().link, "https://b.example");
    // A click reported with false opens nothing; the single openUrl expected below belongs to the
    // true one.
    JavaHostCalls::callStatic("Deliver", "houseAlertClicked", "(Z)V", JNI_FALSE);
    JavaHostCalls::callStatic("Deliver", "houseAlertClicked", "(Z)V", JNI_TRUE);
    EXPECT_EQ(JavaHostCalls::take(), (std::vector<JavaCall>{{"FireBaseBridge.loadingAlertHouseAd"},
                                                            {"FireBaseBridge.showHouseAlert", "B"},
                                                            {"NativeBridge.openUrl", "https://b.example"}}));
}

TEST_F(FireBaseBridgeJniTest, ShorterArraysThanAnnouncedShowNothing) {
    FireBaseBridge::loadingAlertHouseAd(true);
    // Discards the recorded loading request, so that the empty checks below speak for the
    // deliveries alone.
    JavaHostCalls::take();
    // Two links and two flags but one text: the delivery is dropped whole, not cut down to its one
    // complete entry.
    deliverAlerts({"https://a.example", "https://b.example"}, {"A"}, {false, false});
    EXPECT_TRUE(FireBaseBridge::getHouseAlerts().empty());
    EXPECT_TRUE(JavaHostCalls::take().empty());
    JavaHostCalls::callStatic("Deliver", "alerts", "([Ljava/lang/String;[Ljava/lang/String;[Z)V", nullptr,
                              nullptr, nullptr);
    EXPECT_TRUE(JavaHostCalls::take().empty()) << "null arrays read as an empty delivery";
}

TEST_F(FireBaseBridgeJniTest, StringValuesArriveIntact) {
    // This call passes no text, so the emoji starts on the Java side; the second value below
    // starts in C++ and travels through Java.
    JavaHostCalls::callStatic("Deliver", "emojiStringValue", "()V");
    EXPECT_EQ(FireBaseBridge::getStringValue("emoji"), "絵文字😀");
    JNIEnv* env = testEnv();
    JavaLocalRef<jstring> key(env, tk::JniHelper::newString(env, "キー"));
    JavaLocalRef<jstring> value(env, tk::JniHelper::newString(env, "値 ✓"));
    JavaHostCalls::callStatic("Deliver", "stringValue", "(Ljava/lang/String;Ljava/lang/String;)V", key.get(),
                              value.get());
    EXPECT_EQ(FireBaseBridge::getStringValue("キー"), "値 ✓");
    EXPECT_EQ(FireBaseBridge::getStringValue("never sent"), "");
}

TEST_F(FireBaseBridgeJniTest, IconsArriveAsPicturesWithTheirLinks) {
    const std::vector<uint8_t> png = tk::Image(8, 6).encodePng();
    // byteArrays takes its blobs as std::string, and building one from the iterator range keeps
    // zero bytes inside the PNG.
    const std::string picture(png.begin(), png.end());
    JavaHostCalls::callStatic("Deliver", "icons", "([Ljava/lang/String;[[B[Z)V",
                              JavaHostCalls::strings({"https://a.example", "https://b.example"}).get(),
                              JavaHostCalls::byteArrays({picture, "broken"}).get(),
                              JavaHostCalls::booleans({false, true}).get());
    const std::vector<HouseIcon>& icons = FireBaseBridge::getHouseIcons();
    // The unreadable second picture must not shorten the list: its entry keeps its place and its
    // flag.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].link, "https://a.example");
    EXPECT_FALSE(icons[0].priority);
    ASSERT_NE(icons[0].sprite, nullptr);
    EXPECT_EQ(icons[0].sprite->getContentSize(), tk::Size(8, 6));
    EXPECT_TRUE(icons[1].priority);
    EXPECT_NE(icons[1].sprite, nullptr) << "a picture that cannot be read becomes a placeholder";
}
