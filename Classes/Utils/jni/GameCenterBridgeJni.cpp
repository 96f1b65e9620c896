// GameCenterBridge over JNI: the host class "RankingBridge".
#include "Utils/bridges/GameCenterBridge.h"
#include "Utils/jni/JavaStaticMethod.h"

namespace {
constexpr const char* kClass = "RankingBridge";
}

void GameCenterBridge::authenticateLocalPlayer() {
    // The Java names differ from the C++ ones here and in showRanking, so a search for one name
    // will not find the other side.
    JavaStaticMethod method(kClass, "authenticateGameCenter", "()V", JavaMethodNeed::Required);
    method.callVoid();
}

void GameCenterBridge::reportFloatScore(const std::string& boardID, float score, int type) {
    JavaStaticMethod method(kClass, "reportFloatScore", "(Ljava/lang/String;FI)V", JavaMethodNeed::Required);
    if (!method) return;
    method.callVoid(method.string(boardID).get(), static_cast<jfloat>(score), static_cast<jint>(type));
}

void GameCenterBridge::showRanking() {
    JavaStaticMethod method(kClass, "showLeaderBoard", "()V", JavaMethodNeed::Required);
    method.callVoid();
}
