#pragma once

#include <string>
#include <vector>

#include "data/ContentFile.h"
#include "data/ReplaceType.h"
#include "data/SaveFile.h"
#include "plist/PlistValue.h"

// The one owner of the room's content lookups and of the player's progress. Every change of the
// progress that is kept is written to its save file at once; item changes, moves and finds are
// announced with custom events, dispatched after the store has changed.
class DataManager final {
public:
    static DataManager* sharedManager();
    // Drops the singleton with its content caches and progress, so that the next sharedManager()
    // starts from nothing, as after a restart. The game never calls it; tests do.
    static void destroyInstance();
    // The names of the four save files in the writable folder.
    static const std::vector<std::string>& saveFileNames();

    // --- Content -------------------------------------------------------------------------------
    tk::PlistMap getBackData();
    tk::PlistArray getTouchDataArray();
    tk::PlistValue getAnimationData(int animationID);
    tk::PlistMap getItemData(int itemID);
    tk::PlistMap getPanelData();
    tk::PlistMap getMiniGameData();
    // Reads the content files again (an author's hot reload); the progress stays. A file that cannot
    // be read keeps its old content and is logged; the names of those files are returned.
    std::vector<std::string> reloadContent();
    // Puts an author's edit of "back.plist" or "touch.plist" in place of the file's content, without
    // writing it; false for any other file.
    bool replaceContent(const std::string& fileName, tk::PlistMap entries);

    tk::PlistMap getSupplementsMap();
    tk::PlistMap getRemoveSupplementsMap();
    tk::PlistArray getCoverNames();
    tk::PlistArray getTemporarySupplementsVec();
    tk::PlistArray getOtherFlagSupplementsVec();
    tk::PlistMap getLabelSupplementsMap();
    tk::PlistValue getLabelsAnswer();
    tk::PlistMap getSwitchSpritesMap();
    tk::PlistValue getSwitchSpriteAnswer();
    bool getSwitchUseOrder();
    tk::PlistMap getDragableSupplementsMap();
    tk::PlistMap getSliderSupplementsMap();
    tk::PlistMap getRotateSupplementsMap();
    tk::PlistMap getOrderSupplementsMap();
    tk::PlistArray getParticleVector();
    tk::PlistMap getInputMap();

    // --- Saved progress ------------------------------------------------------------------------
    void loadAllData();
    bool isExistItemData();
    bool isExistFlagData();
    void loadItemData();
    void saveItemData();
    void loadFlagData();
    void saveFlagData();
    void loadOtherFlagData();
    void saveOtherFlagData();

    void setEnableFlag(int flagID);
    bool getEnableFlagWithFlagID(int flagID);

    void addNewItem(int itemID);
    std::vector<int> getItems();
    bool findItemWithItemID(int itemID);
    void changeItemWithIDs(int fromItemID, int toItemID);
    void separateItemWithIDs(int fromItemID, const tk::PlistArray& newItemIDs);
    void removeItemWithID(int itemID);

    void setTemporaryFlag(const std::string& key, int value);
    tk::PlistValue getTemporaryFlag(const std::string& key);
    void setOtherFlag(const std::string& key, int value);
    tk::PlistValue getOtherFlag(const std::string& key);
    // Copies of the flags and the other flags as they are saved, for tools that check the files.
    tk::PlistMap getFlagData() const { return flags_; }
    tk::PlistMap getOtherFlagData() const { return otherFlags_; }

    void appendPasscode(const std::string& text);
    void resetPasscode();
    std::string getPasscode();

    // The progress as it stands, for reports: flag IDs (as text) to true, and the temporary and
    // other flags by key.
    const tk::PlistMap& getFlagMap() const { return flags_; }
    const tk::PlistMap& getTemporaryFlagMap() const { return temporaryFlags_; }
    const tk::PlistMap& getOtherFlagMap() const { return otherFlags_; }

    int getNowBack();
    void setNowBack(int backID, ReplaceType type);

    virtual int getSelectedItemID();
    virtual void setSelectedItemID(int itemID);
    virtual int getShowingItemID();
    virtual void setShowingItemID(int itemID);

    void resetAllData(bool removeFiles);

    // --- Minigame ------------------------------------------------------------------------------
    void foundMystery();
    int getFoundMysteryCount();
    void loadMinigameData();
    void saveMinigameData();
    bool isPlayingMinigame();
    void resetMinigameData();
    tk::PlistMap getMysteryMap(int mysteryID);
    std::string getMysteryCorrectSupName(int mysteryID);

    // --- Hints ---------------------------------------------------------------------------------
    int getHintIndex();
    std::string getHintMessage();

private:
    DataManager();
    ~DataManager() = default;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    static std::string keyForID(int id);
    tk::PlistValue backDataValue(const char* key);
    void logFlags();
    void dispatchReloadItems();
    void logAbsurdItemCount();

    std::vector<int> items_;
    tk::PlistMap flags_;
    tk::PlistMap minigameData_;
    tk::PlistMap temporaryFlags_;
    tk::PlistMap otherFlags_;
    int nowBack_ = 1;
    std::string passcode_;
    int selectedItemID_ = 0;
    int showingItemID_ = 0;

    ContentFile backFile_{"back.plist", &ContentShape::backFile()};
    ContentFile touchFile_{"touch.plist", &ContentShape::touchFile()};
    // An animation entry is handed on whatever its type.
    ContentFile animationFile_{"animation.plist", nullptr};
    ContentFile itemFile_{"item.plist", &ContentShape::itemFile()};
    ContentFile minigameFile_{"minigame.plist", &ContentShape::minigameFile()};
    ContentFile panelAdFile_{"panelAd.plist", &ContentShape::panelAdFile()};

    SaveFile itemSave_{saveFileNames()[0]};
    SaveFile flagSave_{saveFileNames()[1]};
    SaveFile otherFlagSave_{saveFileNames()[2]};
    SaveFile minigameSave_{saveFileNames()[3]};
};
