// The desktop host has no leaderboard service: the calls only log.
#include "Utils/bridges/GameCenterBridge.h"

#include "base/Log.h"

void GameCenterBridge::authenticateLocalPlayer() {
    tk::log("desktop host: no leaderboard service");
}

void GameCenterBridge::reportFloatScore(const std::string& boardID, float score, int type) {
    tk::log("desktop host: score %f (type %d) for board %s", score, type, boardID.c_str());
}

void GameCenterBridge::showRanking() {
    tk::log("desktop host: no leaderboard service");
}
