/*
 * Drives the alert bridge in both directions through the recording Java host. Calls to showAlert
 * go out and are compared with the texts the host recorded, while hostAnswers sends a closing
 * answer in through Java's Deliver class, from where it ends in the delegate's alertDismissed. The
 * bridge remembers a single delegate, so the order of the showAlert calls and the lifetime of that
 * delegate decide who hears an answer.
 */
#include <memory>

#include "RecordingHostTest.h"
#include "Utils/bridges/AlertBridge.h"
#include "base/Log.h"

namespace {

struct AnswerRecorder : native_plugin::AlertBridgeDelegate {
    std::vector<std::pair<int, int>> answers;
    void alertDismissed(int tag, int buttonIndex) override { answers.emplace_back(tag, buttonIndex); }
};

void hostAnswers(int tag, int buttonIndex) {
    JavaHostCalls::callStatic("Deliver", "alertClosed", "(II)V", static_cast<jint>(tag),
                              static_cast<jint>(buttonIndex));
}

}  // namespace

using AlertBridgeJniTest = RecordingHostTest;

TEST_F(AlertBridgeJniTest, AbsentButtonsArriveAsNull) {
    using native_plugin::AlertBridge;
    AnswerRecorder delegate;
    AlertBridge::showAlert(&delegate, 1, "T", "M", "One", nullptr);
    AlertBridge::showAlert(&delegate, 2, "T", "M", "One", "Two", nullptr);
    AlertBridge::showAlert(&delegate, 3, "T", "M", "One", "Two", "Three", nullptr);
    // The first null ends the button list, so "Three" behind it is dropped and both open slots
    // arrive as null.
    AlertBridge::showAlert(&delegate, 4, "T", "M", "One", nullptr, "Three");
    AlertBridge::showAlert(&delegate, 5, "T", "M", "One");
    EXPECT_EQ(JavaHostCalls::take(),
              (std::vector<JavaCall>{{"AlertBridge.showAlert", "1", "T", "M", "One", "<null>", "<null>"},
                                     {"AlertBridge.showAlert", "2", "T", "M", "One", "Two", "<null>"},
                                     {"AlertBridge.showAlert", "3", "T", "M", "One", "Two", "Three"},
                                     {"AlertBridge.showAlert", "4", "T", "M", "One", "<null>", "<null>"},
                                     {"AlertBridge.showAlert", "5", "T", "M", "One", "<null>", "<null>"}}));
}

TEST_F(AlertBridgeJniTest, TheAnswerGoesToTheDelegateOfTheAlertShownLast) {
    using native_plugin::AlertBridge;
    AnswerRecorder first;
    AnswerRecorder second;
    tk::LogCapture log;
    AlertBridge::showAlert(&first, 10, "T", "M", "Yes", "No", nullptr);
    AlertBridge::showAlert(&second, 11, "T", "M", "Yes", "No", nullptr);
    EXPECT_TRUE(log.contains("アラートを作るデーー"));
    EXPECT_TRUE(log.contains("アラートを表示デーー"));
    // Tag 10 was shown for first, yet its answer goes to second: the tag is passed along but does
    // not select the delegate.
    hostAnswers(10, 1);
    hostAnswers(11, 0);
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(second.answers, (std::vector<std::pair<int, int>>{{10, 1}, {11, 0}}));
}

TEST_F(AlertBridgeJniTest, ALateAnswerForADestroyedDelegateReachesNobody) {
    auto delegate = std::make_unique<AnswerRecorder>();
    native_plugin::AlertBridge::showAlert(delegate.get(), 3, "T", "M", "OK", nullptr);
    // Capturing starts after the alert is shown, so the release message has to come from reset(),
    // which must also clear the bridge's pointer.
    tk::LogCapture log;
    delegate.reset();
    EXPECT_TRUE(log.contains("アラートを解放します"));
    EXPECT_EQ(native_plugin::AlertBridge::getDelegate(), nullptr);
    hostAnswers(3, 0);  // would call through a dangling pointer (AddressSanitizer reports it)
}
