#pragma once

// The player's three settings switches, kept in the engine's key-value store, so they survive
// restarts and are untouched by a new game.
class SettingDataManager final {
public:
    static SettingDataManager* sharedManager();
    // Drops the singleton; the stored values stay. The game never calls it; tests do.
    static void destroyInstance();

    void setStopBgm(bool stop);
    bool getStopBgm();
    void setStopSe(bool stop);
    bool getStopSe();
    void setShowTapImage(bool show);
    bool getShowTapImage();

private:
    SettingDataManager() = default;
    void repairSwitches();
    ~SettingDataManager() = default;
    SettingDataManager(const SettingDataManager&) = delete;
    SettingDataManager& operator=(const SettingDataManager&) = delete;

    // The last values written; the getters always read the store.
    bool stopBgm_ = false;
    bool stopSe_ = false;
};
