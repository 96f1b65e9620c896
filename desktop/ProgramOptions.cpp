#include "ProgramOptions.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "ResourceFolder.h"
#include "platform/Device.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr float kMaxDpi = 2000.f;
constexpr float kMaxRewardSeconds = 600.f;

bool parseYesNo(const std::string& text, bool& out) {
    if (text == "yes" || text == "true" || text == "1") {
        out = true;
    } else if (text == "no" || text == "false" || text == "0") {
        out = false;
    } else {
        return false;
    }
    return true;
}

bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool parseSide(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    out = std::atoi(text.c_str());
    return out >= kMinWindowSide && out <= kMaxWindowSide;
}

bool parseWindowSize(const std::string& text, tk::Size& out) {
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !parseSide(text.substr(0, x), width) ||
        !parseSide(text.substr(x + 1), height))
        return false;
    out = tk::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

std::string defaultSaveFolder(const ProgramEnvironment& environment) {
    // The XDG rule: a relative $XDG_DATA_HOME is to be ignored.
    if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/')
        return environment.xdgDataHome + "/tamarku";
    if (!environment.home.empty()) return environment.home + "/.local/share/tamarku";
    return "";
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

float ProgramOptions::defaultDpiFor(const tk::Size& windowSize) {
    return 480.f * windowSize.height / kHeadlessHeight;
}

ProgramEnvironment ProgramEnvironment::fromProcess() {
    ProgramEnvironment environment;
    environment.executableFolder = ResourceFolder::executableFolder();
#ifdef TAMARKU_INSTALLED_RESOURCES
    environment.installedResources = TAMARKU_INSTALLED_RESOURCES;
#endif
    environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
    environment.home = environmentValue("HOME");
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        environment.locale = environmentValue(name);
        if (!environment.locale.empty()) break;
    }
    return environment;
}

std::string languageForLocale(const std::string& locale) {
    const std::string code = tk::Device::languageFromLocale(locale);
    return code == "ja" || code == "zh" || code == "ko" ? code : "en";
}

ParsedOptions parseProgramOptions(const std::vector<std::string>& arguments,
                                  const ProgramEnvironment& environment) {
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    std::string& error = parsed.error;

    // Options that take a value, as "--name VALUE" or "--name=VALUE". Each returns false when the
    // value will not do, having said why.
    using ValueReader = std::function<bool(const std::string& value)>;
    const auto text = [](std::string& field) -> ValueReader {
        return [&field](const std::string& value) {
            field = value;
            return true;
        };
    };
    const std::map<std::string, ValueReader> valued = {
        {"--resources", text(o.resourcesFolder)},
        {"--save", text(o.saveFolder)},
        {"--language",
         [&](const std::string& v) {
             if (v != "ja" && v != "en" && v != "zh" && v != "ko") {
                 error = "--language takes ja, en, zh or ko, not \"" + v + "\"";
                 return false;
             }
             o.language = v;
             return true;
         }},
        {"--window",
         [&](const std::string& v) {
             tk::Size size;
             if (!parseWindowSize(v, size)) {
                 error =
                     "--window takes WIDTHxHEIGHT in pixels, each from 64 to 8192 (such as 540x960), not \"" +
                     v + "\"";
                 return false;
             }
             o.windowSize = size;
             return true;
         }},
        {"--dpi",
         [&](const std::string& v) {
             float dpi = 0.f;
             if (!parseNumber(v, dpi) || dpi <= 0.f || dpi > kMaxDpi) {
                 error = "--dpi takes a number above 0 and at most 2000, not \"" + v + "\"";
                 return false;
             }
             o.dpi = dpi;
             return true;
         }},
        {"--reward-seconds",
         [&](const std::string& v) {
             float seconds = 0.f;
             if (!parseNumber(v, seconds) || seconds <= 0.f || seconds > kMaxRewardSeconds) {
                 error = "--reward-seconds takes seconds above 0 and at most 600, not \"" + v + "\"";
                 return false;
             }
             o.rewardVideoSeconds = seconds;
             return true;
         }},
        {"--script", text(o.scriptFile)},
        {"--shots", text(o.shotsFolder)},
        {"--state-out", text(o.stateOutFile)},
        {"--log", text(o.logFile)},
        {"--coverage", text(o.coverageFile)},
    };
    // Switches: "--name" is yes, "--name=yes" or "--name=no" say it outright.
    const std::map<std::string, std::function<void(bool)>> switches = {
        {"--fullscreen", [&](bool v) { o.fullScreen = v; }},
        {"--headless", [&](bool v) { o.headless = v; }},
        {"--debug-view", [&](bool v) { o.debugView = v; }},
        {"--edit", [&](bool v) { o.edit = v; }},
        {"--test-ads", [&](bool v) { o.testAds = v; }},
        {"--tablet", [&](bool v) { o.tablet = v; }},
        {"--interstitial-ready", [&](bool v) { o.interstitialReady = v; }},
        {"--admob-reward-ready", [&](bool v) { o.admobRewardReady = v; }},
        {"--adfurikun-reward-ready", [&](bool v) { o.adfurikunRewardReady = v; }},
    };

    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            o.help = true;
            return parsed;
        }
    }
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (auto it = valued.find(name); it != valued.end()) {
            std::string value;
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                error = name + " needs a value";
                return parsed;
            }
            if (value.empty()) {
                error = name + " needs a value";
                return parsed;
            }
            if (!it->second(value)) return parsed;
            continue;
        }
        if (auto it = switches.find(name); it != switches.end()) {
            bool on = true;
            if (equals != std::string::npos && !parseYesNo(argument.substr(equals + 1), on)) {
                error = name + " takes =yes or =no, not \"" + argument.substr(equals + 1) + "\"";
                return parsed;
            }
            it->second(on);
            continue;
        }
        error = argument.rfind("-", 0) == 0 ? "unknown option " + argument
                                            : "unexpected argument \"" + argument + "\"";
        return parsed;
    }

    if (!o.headless) {
        for (const auto& [given, name] : {std::pair{&o.scriptFile, "--script"},
                                          {&o.shotsFolder, "--shots"},
                                          {&o.stateOutFile, "--state-out"},
                                          {&o.coverageFile, "--coverage"}}) {
            if (!given->empty()) {
                error = std::string(name) + " is for headless play: add --headless";
                return parsed;
            }
        }
    }

    if (o.resourcesFolder.empty()) {
        o.resourcesFolder =
            ResourceFolder::findBundled(environment.executableFolder, environment.installedResources);
        if (o.resourcesFolder.empty()) {
            error =
                "the game's Resources folder was not found beside the program; name one with --resources DIR";
            return parsed;
        }
    } else if (!ResourceFolder::holdsRoom(o.resourcesFolder)) {
        error = "\"" + o.resourcesFolder + "\" holds no room (no back.plist in it or in its res folder)";
        return parsed;
    }

    if (o.saveFolder.empty()) {
        o.saveFolder = defaultSaveFolder(environment);
        if (o.saveFolder.empty()) {
            error =
                "no folder for the saved game: neither XDG_DATA_HOME nor HOME is set; name one with --save "
                "DIR";
            return parsed;
        }
    }
    if (o.language.empty()) o.language = languageForLocale(environment.locale);
    // The engine resolves relative search paths against its own root: give it whole paths.
    std::error_code ignored;
    for (std::string* folder : {&o.resourcesFolder, &o.saveFolder})
        *folder = std::filesystem::absolute(*folder, ignored).lexically_normal().string();
    return parsed;
}

std::string programHelpText() {
    return R"(Usage: tamarku [OPTION]...
Plays Tamarku, the escape game, in a window, or headless from a play script.

  --resources DIR     the room to play (default: the installed Resources folder,
                      or the source tree's Resources above the program)
  --save DIR          where the progress and the settings are kept
                      (default: $XDG_DATA_HOME/tamarku, else ~/.local/share/tamarku)
  --language LANG     ja, en, zh or ko (default: from LC_ALL, LC_MESSAGES or LANG;
                      English unless they name ja, zh or ko)
  --window WxH        the window size in pixels, such as 540x960 (default: a phone-shaped
                      window that fits the screen; 1080x1920 when headless)
  --dpi N             the screen's dots per inch (default: 480 for 1920 pixels high,
                      in proportion to the window's height)
  --fullscreen        starts in full screen (F11 toggles it, Esc goes back)
  --debug-view        starts with the debug view on: the touch areas of the view and the
                      progress drawn over the room (F3 toggles it, F5 reloads the room)
  --edit              starts with the room editor on: the touch areas of the view can be
                      selected, moved, resized, drawn and deleted; Ctrl+S saves touch.plist
                      (F4 toggles it; see docs/authoring.md)

Ads: without --test-ads the banner areas show the maker's other games, there are no
interstitials and a hint's video is granted at once, as players get it.
  --test-ads[=yes|no]                the labelled test ads of a device's host instead, for
                                     testing the ad flows (the options below tune them;
                                     they override desktopHost.plist)
  --tablet[=yes|no]                  the host answers as a tablet
  --interstitial-ready=yes|no        loaded interstitials can be shown (default yes)
  --admob-reward-ready=yes|no        the AdMob rewarded video is ready (default yes)
  --adfurikun-reward-ready=yes|no    the Adfurikun rewarded video is ready (default yes)
  --reward-seconds S                 the length of a test rewarded video (default 5)

Headless play (no window, no sound, a virtual clock of 1/60 s frames):
  --headless          plays without a window
  --script FILE       the play script to run (see docs/play-scripts.md)
  --shots DIR         where "shot NAME" writes NAME.png (every frame is then drawn offscreen)
  --state-out FILE    writes the final state as JSON
  --log FILE          the game's log lines go to FILE instead of standard error
  --coverage FILE     writes what the run reached (touch areas, messages, animations,
                      close-up angles, combines, mysteries) into FILE, adding to what it
                      holds already; tamarku-coverage ROOM FILE... lists what was missed

  -h, --help          shows this text

Exit status: 0 when the game ran (and the script passed), 1 when an expectation or a command
of the script failed, 2 when the command line, the resources or the script cannot be used.
)";
}
