/*
 * Reports integer scores as float scores of type 0, exact up to 16,777,216.
 */
#include "Utils/bridges/GameCenterBridge.h"

void GameCenterBridge::reportIntScore(const std::string& boardID, int score) {
    reportFloatScore(boardID, static_cast<float>(score), 0);
}
