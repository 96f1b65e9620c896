#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Types.h"

// What the program was asked to do, from its command line, with the defaults filled in from the
// environment. Nothing here opens a window or starts the game.
struct ProgramOptions {
    std::string resourcesFolder;  // the room: its atlases and, in "res/", its content
    std::string gameFolder;       // the game's own atlases: "game" in the bundled Resources ("" if none)
    std::string saveFolder;       // the player's progress and settings
    std::string language;         // "ja", "en", "zh" or "ko"
    bool languageGiven = false;   // by --language, not from the locale
    std::optional<tk::Size> windowSize;
    std::optional<float> dpi;
    bool fullScreen = false;
    bool softwareRenderer = false;  // SDL's software renderer in the window, not the accelerated one
    bool redrawEveryFrame = false;  // draw the window every frame even while nothing changes

    // The desktop host's test ads (DesktopSettings); unset ones keep "desktopHost.plist" or the default.
    std::optional<bool> testAds;  // off: player mode
    std::optional<bool> tablet;
    std::optional<bool> interstitialReady;
    std::optional<bool> admobRewardReady;
    std::optional<bool> adfurikunRewardReady;
    std::optional<float> rewardVideoSeconds;

    bool headless = false;
    std::string scriptFile;
    std::string shotsFolder;
    std::string stateOutFile;
    std::string logFile;
    std::string coverageFile;  // what the run reached, merged into the file (PlayCoverage)
    bool debugView = false;    // the touch areas and the progress drawn over the room (F3)
    bool edit = false;         // the room editor over the play scene (F4)
    bool verbose = false;      // every log line on standard error, not only the warnings
    // Where the window program keeps the logs of its last runs ($XDG_STATE_HOME/tamarku); empty
    // when neither that nor HOME is known.
    std::string stateFolder;
    bool help = false;
    bool version = false;

    // The window of a headless run when none is given: the phone the layout is made for.
    static constexpr float kHeadlessWidth = 1080.f;
    static constexpr float kHeadlessHeight = 1920.f;
    // A window without a DPI of its own gets the density of that phone scaled to its height
    // (480 DPI at 1920 high), so bars and banners keep their share of the screen.
    static float defaultDpiFor(const tk::Size& windowSize);
    // The window asked for, or that phone's.
    tk::Size headlessWindowSize() const {
        return windowSize.value_or(tk::Size(kHeadlessWidth, kHeadlessHeight));
    }
};

// Where the defaults come from: the process's environment and the folder of the executable.
struct ProgramEnvironment {
    std::string executableFolder;
    // Where an installed program's room lies, from its folder ("../share/tamarku/Resources").
    std::string installedResources;
    std::string xdgDataHome;
    std::string xdgStateHome;
    std::string home;
    std::string locale;  // the first of LC_ALL, LC_MESSAGES and LANG that is set

    static ProgramEnvironment fromProcess();
};

// Exit status of tamarku (its --help says the same).
enum ProgramExit { kExitPlayed = 0, kExitScriptFailed = 1, kExitUsage = 2, kExitNoWindow = 3 };

struct ParsedOptions {
    ProgramOptions options;
    std::string error;  // set when the command line cannot be followed (the program exits with 2)
};

// Reads the arguments after the program's name.
ParsedOptions parseProgramOptions(const std::vector<std::string>& arguments,
                                  const ProgramEnvironment& environment);

// "ja", "zh" or "ko" when the locale names one of them, else "en".
std::string languageForLocale(const std::string& locale);

std::string programHelpText();
