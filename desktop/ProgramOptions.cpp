/*
 * Turns the program's arguments and a snapshot of its environment into one ParsedOptions. The
 * command-line library first writes plain values straight into the options and keeps the numeric
 * ones as text; after a successful read these are converted, the headless-only options are
 * checked, and folders and language get their defaults. Each problem found sets the error text and
 * returns at once, so the options may be half filled whenever that text is not empty. Help and
 * version requests return before a folder is looked for, which lets them work without resources or
 * a home folder.
 */
#include "ProgramOptions.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CommandLine.h"
#include "ResourceFolder.h"
#include "platform/Device.h"

namespace {

// These limits are repeated as plain words in the refusal messages of parseProgramOptions, so a
// changed number has to be changed there too.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr float kMaxDpi = 2000.f;
constexpr float kMaxRewardSeconds = 600.f;

// The whole text must be one finite number: strtod stops at the first character it cannot use, so
// "240dpi" leaves `end` short of the text's end and is refused, as are "inf" and "nan". `out` is
// written only on success. Ranges are left to the callers.
bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool parseSide(const std::string& text, int& out) {
    // At most five characters keeps the number far inside an int, so atoi below cannot overflow.
    // Five are allowed although the largest side has four digits; "00540" therefore still reads as
    // 540.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // `out` is set before the range is tested, so a caller may use it only when the result is
    // true.
    out = std::atoi(text.c_str());
    return out >= kMinWindowSide && out <= kMaxWindowSide;
}

bool parseWindowSize(const std::string& text, tk::Size& out) {
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    // For "540x960" the x is at 3, giving "540" and "960". "540x" leaves an empty height, and
    // "540x960x2" leaves "960x2", whose second x is no digit; both are refused. Only a lower-case
    // x separates the sides, and signs or spaces fail in parseSide.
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
    // An empty $HOME counts as none. The empty result that follows is the caller's sign that no
    // folder can be worked out, which it reports as an error unless --save was given.
    if (!environment.home.empty()) return environment.home + "/.local/share/tamarku";
    return "";
}

// Follows the same order as defaultSaveFolder, but an empty result is no error here:
// parseProgramOptions passes it on in stateFolder.
std::string defaultStateFolder(const ProgramEnvironment& environment) {
    if (!environment.xdgStateHome.empty() && environment.xdgStateHome.front() == '/')
        return environment.xdgStateHome + "/tamarku";
    if (!environment.home.empty()) return environment.home + "/.local/state/tamarku";
    return "";
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, which a std::string must not be built from. Unset
    // and empty variables become the same "", and the callers treat them alike.
    return value ? value : "";
}

}  // namespace

float ProgramOptions::defaultDpiFor(const tk::Size& windowSize) {
    // Only the height counts: a window 960 high gets 480 * 960 / 1920 = 240, whatever its width.
    return 480.f * windowSize.height / kHeadlessHeight;
}

// Gathers everything the defaults depend on in one go, so that parseProgramOptions works from
// values handed to it and can be given a made-up environment.
ProgramEnvironment ProgramEnvironment::fromProcess() {
    ProgramEnvironment environment;
    environment.executableFolder = ResourceFolder::executableFolder();
#ifdef TAMARKU_INSTALLED_RESOURCES
    // Without this build setting the path stays empty, and findBundled goes straight to the search
    // above the program.
    environment.installedResources = TAMARKU_INSTALLED_RESOURCES;
#endif
    environment.xdgDataHome = environmentValue("XDG_DATA_HOME");
    environment.xdgStateHome = environmentValue("XDG_STATE_HOME");
    environment.home = environmentValue("HOME");
    // The order is the precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. An empty
    // variable is passed over, so LC_ALL="" with LANG="ja_JP.UTF-8" gives the latter. When none
    // has a value the locale stays empty.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        environment.locale = environmentValue(name);
        if (!environment.locale.empty()) break;
    }
    return environment;
}

std::string languageForLocale(const std::string& locale) {
    const std::string code = tk::Device::languageFromLocale(locale);
    // A code other than these three, whatever the locale was, falls back to English, so the result
    // is one of the four languages the options know.
    return code == "ja" || code == "zh" || code == "ko" ? code : "en";
}

ParsedOptions parseProgramOptions(const std::vector<std::string>& arguments,
                                  const ProgramEnvironment& environment) {
    ParsedOptions parsed;
    // Both names refer into `parsed`, so each early return below carries what has been filled in
    // up to that point.
    ProgramOptions& o = parsed.options;
    std::string& error = parsed.error;

    // Checks of values, as CLI11 validators: each says what the option takes.
    const auto check = [](std::function<bool(const std::string&)> accepts, std::string takes) {
        return CLI::Validator(
            [accepts, takes](std::string& value) {
                // A CLI11 validator answers with an empty string to accept and with a message to
                // refuse. The two captures are copies because the validator is called later, from
                // line.read, when check's own parameters are gone.
                return accepts(value) ? std::string() : takes + ", not \"" + value + "\"";
            },
            "");
    };
    // These three are read as text because their fields are optionals that must stay unset when
    // the option is absent. An empty text means just that further down: an empty value given by
    // the player is refused by the validators. CLI11 holds references to them, so they have to
    // live until line.read returns.
    std::string window, dpi, rewardSeconds;
    cli::CommandLine line("tamarku", programHelpText());
    CLI::App& app = line.app();
    // Each pair holds a pointer to a field, so the loop binds the option to the field itself and
    // not to a copy. In these fields an empty string later stands for "not given".
    for (auto [name, field] : {std::pair{"--resources", &o.resourcesFolder},
                               {"--save", &o.saveFolder},
                               {"--script", &o.scriptFile},
                               {"--shots", &o.shotsFolder},
                               {"--state-out", &o.stateOutFile},
                               {"--log", &o.logFile},
                               {"--coverage", &o.coverageFile}})
        app.add_option(name, *field)->check(cli::notEmpty());
    app.add_option("--language", o.language)->check(cli::languageName());
    app.add_option("--window", window)
        ->check(check([](const std::string& v) { tk::Size size; return parseWindowSize(v, size); },
                      "takes WIDTHxHEIGHT in pixels, each from 64 to 8192 (such as 540x960)"));
    app.add_option("--dpi", dpi)->check(check(
        [](const std::string& v) { float n = 0.f; return parseNumber(v, n) && n > 0.f && n <= kMaxDpi; },
        "takes a number above 0 and at most 2000"));
    app.add_option("--reward-seconds", rewardSeconds)
        ->check(check([](const std::string& v) {
                          float n = 0.f;
                          return parseNumber(v, n) && n > 0.f && n <= kMaxRewardSeconds;
                      },
                      "takes seconds above 0 and at most 600"));
    // Switches: "--name" is yes; "--name=yes" or "--name=no" say it outright.
    app.add_flag("--fullscreen", o.fullScreen);
    app.add_flag("--software-renderer", o.softwareRenderer);
    app.add_flag("--redraw-every-frame", o.redrawEveryFrame);
    app.add_flag("--headless", o.headless);
    app.add_flag("--debug-view", o.debugView);
    app.add_flag("--edit", o.edit);
    app.add_flag("--verbose", o.verbose);
    // Switches left unset when not given, so that desktopHost.plist or the default decides.
    struct OptionalSwitch {
        std::optional<bool>* field;
        bool value = false;
        CLI::Option* option = nullptr;
    };
    // CLI11 keeps a reference to each `value`, so the elements must stay where they are until the
    // arguments are read; a fixed array sees to that, where a growing vector could move them.
    std::array<OptionalSwitch, 5> optionalSwitches = {{{&o.testAds},
                                                       {&o.tablet},
                                                       {&o.interstitialReady},
                                                       {&o.admobRewardReady},
                                                       {&o.adfurikunRewardReady}}};
    // Names and fields are matched by position alone. A new switch needs an entry at the same
    // index in both lists and a larger array size.
    const char* optionalSwitchNames[] = {"--test-ads", "--tablet", "--interstitial-ready", "--admob-reward-ready",
                                         "--adfurikun-reward-ready"};
    for (size_t i = 0; i < optionalSwitches.size(); ++i)
        optionalSwitches[i].option = app.add_flag(optionalSwitchNames[i], optionalSwitches[i].value);

    // Nothing has been written to the fields before this call; everything after the switch may
    // rely on the validators having accepted the values.
    switch (line.read(arguments)) {
        case cli::CommandLine::Outcome::Help:
            o.help = true;
            return parsed;
        case cli::CommandLine::Outcome::Version:
            o.version = true;
            return parsed;
        case cli::CommandLine::Outcome::Error:
            error = line.error();
            return parsed;
        case cli::CommandLine::Outcome::Go:
            break;
    }
    if (!window.empty()) {
        tk::Size size;
        // The result needs no test, since the validator ran the same function on the same text.
        parseWindowSize(window, size);
        o.windowSize = size;
    }
    float number = 0.f;
    // An unset DPI is left unset here rather than computed, so that defaultDpiFor can be applied
    // once the window's size is known.
    if (!dpi.empty() && parseNumber(dpi, number)) o.dpi = number;
    if (!rewardSeconds.empty() && parseNumber(rewardSeconds, number)) o.rewardVideoSeconds = number;
    for (const OptionalSwitch& given : optionalSwitches) {
        // The count tells "not given" from "given as no": --tablet=no has a count of 1 and a value
        // of false, so the field holds false, while without the switch it holds nothing.
        if (given.option->count()) *given.field = given.value;
    }

    // Such an option without --headless is refused rather than ignored, so the player learns why
    // no file would appear. --log is not in the list because it serves window runs too. With
    // several of them given, the first in the list's order is named.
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

    // Looked up even when --resources names another room, because the game's own atlases come from
    // the bundled folder: a room from elsewhere is still played with them.
    const std::string bundled =
        ResourceFolder::findBundled(environment.executableFolder, environment.installedResources);
    if (!bundled.empty()) o.gameFolder = ResourceFolder::gameFolderOf(bundled);
    // A bundled folder has already passed holdsRoom inside findBundled, so only a folder named by
    // the player is tested in the else branch.
    if (o.resourcesFolder.empty()) {
        o.resourcesFolder = bundled;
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
    o.stateFolder = defaultStateFolder(environment);
    // Has to come before the next line, which fills the language in from the locale and would make
    // it look given every time.
    o.languageGiven = !o.language.empty();
    if (o.language.empty()) o.language = languageForLocale(environment.locale);
    // The engine resolves relative search paths against its own root: give it whole paths.
    std::error_code ignored;
    // With /work/play as the current folder, "../room" becomes /work/play/../room and then
    // /work/room. The game folder is left out because gameFolderOf has already made it absolute.
    for (std::string* folder : {&o.resourcesFolder, &o.saveFolder})
        *folder = std::filesystem::absolute(*folder, ignored).lexically_normal().string();
    return parsed;
}

// The defaults, the number of logs kept and the exit statuses are written out here by hand. A
// change to ProgramOptions, RunLog::kRunsKept or ProgramExit has to be carried into this text as
// well.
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
  --software-renderer draws the window with SDL's software renderer (for a broken GL)
  --redraw-every-frame
                      draws the window 60 times a second even while nothing changes
                      (by default a still screen is not drawn again; for measuring)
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
  --coverage FILE     writes what the run reached (touch areas, messages, animations,
                      close-up angles, combines, mysteries) into FILE, adding to what it
                      holds already; tamarku-coverage ROOM FILE... lists what was missed

The log (every line, in a window or headless):
  --log FILE          writes the whole log to FILE. Without it the window program keeps it
                      in $XDG_STATE_HOME/tamarku (else ~/.local/state/tamarku), one file a
                      run, the last 5 runs; a headless run keeps none
  --verbose           prints every log line to standard error, not only the warnings

  -h, --help          shows this text
  --version           shows the version

Exit status: 0 when the game ran (and the script passed), 1 when an expectation or a command
of the script failed, 2 when the command line, the resources or the script cannot be used,
3 when no window can be opened (no display: play headless).
)";
}
