package com.tamarku.game;

public final class RankingBridge {
    private RankingBridge() {}

    public static void authenticateGameCenter() {
        Calls.record("RankingBridge.authenticateGameCenter");
    }

    public static void reportFloatScore(String boardID, float score, int type) {
        Calls.record("RankingBridge.reportFloatScore", boardID, score, type);
    }

    public static void showLeaderBoard() {
        Calls.record("RankingBridge.showLeaderBoard");
    }
}
