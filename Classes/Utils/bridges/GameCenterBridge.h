/*
 * Declares stateless static entry points for leaderboards, where integer scores go through the
 * float report.
 */
#pragma once

#include <string>

// Rankings on the host's leaderboard service.
class GameCenterBridge {
public:
    static void authenticateLocalPlayer();
    static void reportIntScore(const std::string& boardID, int score);
    static void reportFloatScore(const std::string& boardID, float score, int type);
    static void showRanking();
};
