// The rewarded video through RewardMovieManager on the desktop host: a count-down card whose end
// grants the reward and whose early close does not.
#include "DesktopHostTest.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/RewardMovieManager.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "scene/Label.h"

namespace {

// Records each close with whether the reward was granted. It takes itself off as delegate inside
// the callback, so the manager must cope with that, and a test has to set the delegate again
// before a second video.
struct CloseRecorder : RewardMovieManagerDelegate {
    std::vector<bool> closes;
    void didCloseRewardMovie(bool rewarded) override {
        closes.push_back(rewarded);
        RewardMovieManager::setDelegate(nullptr);  // as the top bar does
    }
};

class DesktopRewardVideoTest : public DesktopHostTest {
protected:
    void SetUp() override {
        DesktopHostTest::SetUp();
        // After the base SetUp, which replaces the settings. The advance() times in the tests are
        // chosen around these three seconds.
        DesktopSettings::current().rewardVideoSeconds = 3.f;
    }
    // Loads a video, waits a frame for it to be prepared, then plays it. The delegate is set just
    // before playing because a recorded close clears it. A failed assertion leaves this helper
    // only, not the test.
    void play() {
        RewardMovieManager::loading();
        frame();
        ASSERT_TRUE(RewardMovieManager::isPrepared());
        RewardMovieManager::setDelegate(&delegate_);
        RewardMovieManager::play();
        frame();
    }
    // Both flags matter: a paused director or a stopped animation would each leave the game frozen
    // after a video.
    static bool gameRuns() {
        const tk::Director* director = tk::Director::getInstance();
        return !director->isPaused() && !director->isAnimationStopped();
    }

    CloseRecorder delegate_;
};

// Either source can supply a video, so both are switched off.
TEST_F(DesktopRewardVideoTest, NoVideoIsReadyWhenTheSettingsSaySo) {
    DesktopSettings::current().admobRewardReady = false;
    DesktopSettings::current().adfurikunRewardReady = false;
    RewardMovieManager::loading();
    frame();
    EXPECT_FALSE(RewardMovieManager::isPrepared());
}

TEST_F(DesktopRewardVideoTest, AnAdmobVideoWatchedToItsEndGrantsTheReward) {
    play();
    ASSERT_NE(overlayPart("rewardVideo"), nullptr);
    EXPECT_TRUE(gameRuns()) << "the card counts down in the game's own frame loop";
    auto* countdown = dynamic_cast<tk::Label*>(overlayPart("countdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "3");
    // The seconds left are rounded up: with about 0.1 left the label still says "1", and no close
    // has come. A further 0.2 passes the three seconds and grants the reward. The label pointer is
    // used again here, so the count must change the text of the same node.
    advance(2.9);
    EXPECT_EQ(countdown->getString(), "1");
    EXPECT_TRUE(delegate_.closes.empty());
    advance(0.2);
    EXPECT_EQ(delegate_.closes, std::vector<bool>{true});
    frame();
    EXPECT_EQ(overlayPart("rewardVideo"), nullptr);
    EXPECT_TRUE(gameRuns());
    EXPECT_TRUE(RewardMovieManager::isPrepared()) << "the next video is loaded";
}

TEST_F(DesktopRewardVideoTest, AnAdmobVideoClosedEarlyGrantsNothing) {
    play();
    advance(1.0);
    tap(overlayPart("close"));
    frame();
    EXPECT_EQ(delegate_.closes, std::vector<bool>{false});
    EXPECT_EQ(overlayPart("rewardVideo"), nullptr);
    // Runs well past the three seconds, when the abandoned countdown would have ended, to show
    // that no second close or late reward follows.
    advance(5.0);
    EXPECT_EQ(delegate_.closes.size(), 1u);
    EXPECT_TRUE(gameRuns());
}

TEST_F(DesktopRewardVideoTest, TheAdfurikunVideoPlaysWhenAdmobHasNone) {
    DesktopSettings::current().admobRewardReady = false;
    play();
    // The manager itself is the plugin's delegate for this app ID and passes the result on to the
    // game's delegate.
    EXPECT_EQ(AdfurikunPlugin::getRewardDelegate(GameSettings::RewardVideoAppID),
              RewardMovieManager::sharedManager());
    advance(3.1);
    EXPECT_EQ(delegate_.closes, std::vector<bool>{true});
    EXPECT_FALSE(RewardMovieManager::isRewarded()) << "the next video starts from false";

    // The recorder removed itself at the first close, so without this line the second close would
    // go unrecorded.
    RewardMovieManager::setDelegate(&delegate_);
    RewardMovieManager::play();
    advance(1.0);
    DesktopAds::getInstance().closeRewardVideo();
    EXPECT_EQ(delegate_.closes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(gameRuns()) << "a video closed early must not leave the game frozen";
}

TEST_F(DesktopRewardVideoTest, ACloseAfterTheDelegateDiedReachesNobody) {
    {
        // Lives in an inner block so that it dies while the video is still running. play() is not
        // used, as it would set the fixture's longer lived recorder.
        CloseRecorder shortLived;
        RewardMovieManager::loading();
        RewardMovieManager::setDelegate(&shortLived);
        RewardMovieManager::play();
        frame();
    }
    EXPECT_EQ(RewardMovieManager::getDelegate(), nullptr);
    advance(4.0);  // the close finds no delegate (AddressSanitizer would report a call through a dead one)
    EXPECT_TRUE(gameRuns());
}

}  // namespace
