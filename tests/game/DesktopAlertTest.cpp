/*
 * Checks that the game's alerts become host dialogs and that their answers come back to a
 * delegate. showAlert opens a dialog, and an answer arrives by index, by button title, from a
 * queue filled beforehand or by a tap on the overlay. The direct calls reach the delegate at once,
 * while a queued answer waits for a frame. The recorder keeps pairs of tag and button index, so a
 * test sees which alert was answered, how, in what order and how often.
 */
#include <memory>

#include "DesktopHostTest.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "base/Log.h"

namespace {

struct AnswerRecorder : native_plugin::AlertBridgeDelegate {
    std::vector<std::pair<int, int>> answers;
    void alertDismissed(int tag, int buttonIndex) override { answers.emplace_back(tag, buttonIndex); }
};

using Answers = std::vector<std::pair<int, int>>;

class DesktopAlertTest : public DesktopHostTest {
protected:
    DesktopDialogs& dialogs() { return DesktopDialogs::getInstance(); }
};

// Button titles are read up to the first null. The second alert therefore has one button, "Only",
// and the title after the null is dropped.
TEST_F(DesktopAlertTest, TheAlertIsADialogWithItsButtons) {
    AnswerRecorder delegate;
    native_plugin::AlertBridge::showAlert(&delegate, 7, "Title", "Message", "Yes", "No", nullptr);
    native_plugin::AlertBridge::showAlert(&delegate, 8, "T", "M", "Only", nullptr, "ignored");
    ASSERT_EQ(dialogs().getOpenDialogs().size(), 2u);
    const DesktopDialog& first = dialogs().getOpenDialogs()[0];
    EXPECT_EQ(first.title, "Title");
    EXPECT_EQ(first.message, "Message");
    EXPECT_EQ(first.buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(dialogs().getOpenDialogs()[1].buttons, std::vector<std::string>{"Only"});
}

// Button indices start at 0, so with two buttons 2 is refused and the dialog stays open for the
// valid answer 1. Once answered, later calls return false, and the extra second shows that no late
// duplicate follows.
TEST_F(DesktopAlertTest, AnAnswerReachesTheDelegateExactlyOnce) {
    AnswerRecorder delegate;
    native_plugin::AlertBridge::showAlert(&delegate, 7, "T", "M", "Yes", "No", nullptr);
    EXPECT_FALSE(dialogs().answer(2)) << "no third button";
    EXPECT_TRUE(delegate.answers.empty());
    EXPECT_TRUE(dialogs().answer(1));
    EXPECT_FALSE(dialogs().answer(1));
    EXPECT_FALSE(dialogs().answer(0));
    advance(1.0);
    EXPECT_EQ(delegate.answers, (Answers{{7, 1}}));
}

TEST_F(DesktopAlertTest, AScriptAnswersByTheButtonsTitle) {
    AnswerRecorder delegate;
    native_plugin::AlertBridge::showAlert(&delegate, 6, "T", "M", "Yes", "No", nullptr);
    EXPECT_FALSE(dialogs().answerWithButton("Maybe"));
    EXPECT_TRUE(dialogs().answerWithButton("No"));
    EXPECT_FALSE(dialogs().answerWithButton("No"));
    EXPECT_EQ(delegate.answers, (Answers{{6, 1}}));
}

// The answer is queued before the alert exists. Calling the delegate from inside showAlert would
// re-enter the game before the call has returned, so it waits for the next frame. The first alert
// uses the queued answer up, and the second stays unanswered.
TEST_F(DesktopAlertTest, AQueuedAnswerIsGivenOnceInTheFrameAfterTheAlertOpens) {
    AnswerRecorder delegate;
    dialogs().queueAnswer(0);
    native_plugin::AlertBridge::showAlert(&delegate, 3, "T", "M", "OK", nullptr);
    EXPECT_TRUE(delegate.answers.empty()) << "never from inside showAlert";
    frame();
    EXPECT_EQ(delegate.answers, (Answers{{3, 0}}));
    advance(1.0);
    native_plugin::AlertBridge::showAlert(&delegate, 4, "T", "M", "OK", nullptr);
    advance(1.0);
    EXPECT_EQ(delegate.answers, (Answers{{3, 0}})) << "one queued answer answers one alert";
}

TEST_F(DesktopAlertTest, ThePlayerAnswersByTappingAButton) {
    AnswerRecorder delegate;
    native_plugin::AlertBridge::showAlert(&delegate, 5, "T", "M", "Yes", "No", nullptr);
    frame();
    ASSERT_NE(overlayPart("dialog"), nullptr);
    tap(overlayPart("button:1"));
    frame();
    EXPECT_EQ(delegate.answers, (Answers{{5, 1}}));
    EXPECT_EQ(overlayPart("dialog"), nullptr);
}

// The newest dialog is answered first, and the latest delegate receives both answers. Each answer
// still carries the tag of its own alert, hence {2, 1} and then {1, 0}.
TEST_F(DesktopAlertTest, BothAnswersOfTwoAlertsGoToTheSecondDelegate) {
    AnswerRecorder first;
    AnswerRecorder second;
    native_plugin::AlertBridge::showAlert(&first, 1, "T", "M", "Yes", "No", nullptr);
    native_plugin::AlertBridge::showAlert(&second, 2, "T", "M", "Yes", "No", nullptr);
    EXPECT_TRUE(dialogs().answer(1));  // the dialog on top: the second
    EXPECT_TRUE(dialogs().answer(0));
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, (Answers{{2, 1}, {1, 0}}));
}

TEST_F(DesktopAlertTest, AnAnswerAfterTheDelegateDiedReachesNobody) {
    auto delegate = std::make_unique<AnswerRecorder>();
    native_plugin::AlertBridge::showAlert(delegate.get(), 9, "T", "M", "OK", nullptr);
    // The delegate dies while its dialog is open. The answer still counts and returns true, but it
    // must end in a log line and not in a call through the dead pointer.
    delegate.reset();
    tk::LogCapture log;
    EXPECT_TRUE(dialogs().answer(0));
    EXPECT_TRUE(log.contains("its delegate is gone"));
}

}  // namespace
