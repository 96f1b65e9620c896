// Runs every host call and every call-back many times in one native frame. A leaked local reference
// piles up here until the VM's check (-Xcheck:jni, on in one CTest run) warns about the local
// reference capacity; CTest fails that run on the warning.
#include "HostCallTable.h"
#include "RecordingHostTest.h"
#include "Utils/bridges/FireBaseBridge.h"

using LocalReferenceTest = RecordingHostTest;

TEST_F(LocalReferenceTest, NoOperationLeavesLocalReferencesBehind) {
    const std::vector<HostCallCase> cases = hostCallCases();
    for (int round = 0; round < 40; ++round) {
        for (const HostCallCase& c : cases) c.run();
        JavaHostCalls::take();
    }
    std::vector<std::string> links(40, "https://example.com");
    std::vector<std::string> contents(40, "content");
    std::vector<bool> priorities(40, false);
    FireBaseBridge::loadingAlertHouseAd(false);
    JavaHostCalls::callStatic("Deliver", "alerts", "([Ljava/lang/String;[Ljava/lang/String;[Z)V",
                              JavaHostCalls::strings(links).get(), JavaHostCalls::strings(contents).get(),
                              JavaHostCalls::booleans(priorities).get());
    EXPECT_EQ(FireBaseBridge::getHouseAlerts().size(), 40u);
    FireBaseBridge::destroyInstance();
}
