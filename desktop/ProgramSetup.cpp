#include "ProgramSetup.h"

#include <filesystem>
#include <system_error>

#include "ProgramOptions.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/GameApp.h"
#include "data/DataManager.h"
#include "data/PlayerPreferences.h"
#include "platform/FileUtils.h"
#include "platform/SaveFolderLock.h"

bool ProgramSetup::apply(const ProgramOptions& options, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(options.saveFolder, failure);
    if (!std::filesystem::is_directory(options.saveFolder, failure)) {
        error = "the save folder \"" + options.saveFolder + "\" cannot be made";
        return false;
    }
    // Before anything of the folder is touched: a second game on it would remove the first one's
    // writes in flight.
    if (tk::SaveFolderLock::take(options.saveFolder, error) != tk::SaveFolderLock::Result::Taken) return false;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    // The game adds "res" to the search path itself, relative to this root.
    files->setDefaultResourceRootPath(options.resourcesFolder);
    files->setSearchPaths({options.resourcesFolder});
    files->addOwnedFileNames(DataManager::saveFileNames());
    files->setWritablePath(options.saveFolder);
    files->setReadableFolders({options.gameFolder});
    GameApp::setGameFolder(options.gameFolder);

    // A desktop window may lie on its side; the game keeps its upright layout in the middle of it.
    GameApp::setWidestDesignShape(GameApp::kUprightTabletShape);

    // The information layer offers the desktop's settings; a headless run keeps them without a
    // window or a sound to apply them to (the window program installs its own host).
    PlayerPreferences::setHost({[](float, float) {}, [](bool) {}, [] { return false; }});

    DesktopSettings& settings = DesktopSettings::current();
    if (options.testAds) settings.testAds = *options.testAds;
    if (options.tablet) settings.tablet = *options.tablet;
    if (options.interstitialReady) settings.interstitialReady = *options.interstitialReady;
    if (options.admobRewardReady) settings.admobRewardReady = *options.admobRewardReady;
    if (options.adfurikunRewardReady) settings.adfurikunRewardReady = *options.adfurikunRewardReady;
    if (options.rewardVideoSeconds) settings.rewardVideoSeconds = *options.rewardVideoSeconds;
    return true;
}
