/*
 * Holds two fixed lists, built on first use and kept for the rest of the run: frames that come
 * with the game, and file names a room has to supply. A lookup by name scans the frame list and
 * hands back a pointer into it, so a result stays valid after the call and nobody has to free it.
 * The file list is separate and is not consulted by that lookup.
 */
#include "GameFrames.h"

#include <algorithm>

namespace roomkit {

const std::vector<GameFrame>& GameFrames::all() {
    // The lambda runs once, on the first call. The vector is const afterwards, so pointers to its
    // elements are never moved by a reallocation.
    static const std::vector<GameFrame> frames = [] {
        std::vector<GameFrame> list = {
            {"left_arrow.png", "the bottom bar's left arrow", true},
            {"center_arrow.png", "the bottom bar's centre arrow", true},
            {"right_arrow.png", "the bottom bar's right arrow", true},
            {"close.png", "the close button of the close-up and the dialogs", true},
            {"room_image.png", "the title scene's picture of the room", true},
            {"room_image_1.png", "the clear scene's picture of the room", true},
            {"particle_dot.png", "the sparks of a tap (particle_tap.plist)", true},
            {"particle_confetti.png", "the confetti of the clear scene (particle_texture.plist)", true},
        };
        // Adds ending_0.png to ending_3.png.
        for (int k = 0; k < 4; ++k)
            list.push_back({"ending_" + std::to_string(k) + ".png", "the ending after the escape", true});
        // Each pair is the scene first, then the frame; the loop below swaps them, since the frame
        // name is the key.
        const char* staged[][2] = {
            {"aircon", "sup_32_on.png"},       {"aircon", "anim_32_0.png"},    {"aircon", "anim_32_1.png"},
            {"aircon", "anim_32_sweat.png"},   {"aircon", "anim_32_left.png"}, {"aircon", "anim_32_right.png"},
            {"aircon", "anim_32_cover.png"},   {"aircon", "back_26.png"},      {"aircon", "sup_26_screen.png"},
            {"pc", "sup_26_screen_1.png"},     {"pc", "sup_26_roulette.png"},  {"pc", "sup_26_needle.png"},
            {"pig_run", "back_47.png"},        {"pig_run", "anim_47_run_0.png"}, {"pig_run", "anim_47_run_1.png"},
            {"pig_run", "sup_47_screen_1.png"}, {"cloud", "cloud_0.png"},      {"cloud", "cloud_1.png"},
            {"cloud", "cloud_2.png"},
        };
        // These get false: a room's picture under such a name, say cloud_0.png, would alter the
        // staged scene.
        for (const auto& [scene, name] : staged)
            list.push_back({name, std::string("the staged scene \"") + scene + "\" of the game's own room", false});
        return list;
    }();
    return frames;
}

const std::vector<std::string>& GameFiles::roomMustBring() {
    static const std::vector<std::string> files = {
        "cha.mp3", "p.mp3", "pinpon.mp3", "pig.mp3", "pig_1.mp3", "clap.mp3", "bgm.mp3", "ending.mp3",
        "gatagata.mp3", "weeen.mp3", "keyboard.mp3", "keyboard_1.mp3", "drumroll.mp3", "manager_sigh.mp3",
        "particle_tap.plist", "particle_texture.plist",
        "logo.png", "info.png", "switchBack.png", "thumb.png", "twitter.png", "facebook.png", "line.png",
        "test_banner.png", "test_interstitial.png", "test_panel.png", "test_video.png", "houseAd0.png", "houseAd1.png",
        "fonts/faces.plist",
    };
    return files;
}

const GameFrame* GameFrames::find(const std::string& name) {
    const std::vector<GameFrame>& frames = all();
    // The match is exact, extension included, so "close" does not find "close.png". If a name were
    // listed twice, the first entry would win.
    auto it = std::find_if(frames.begin(), frames.end(), [&](const GameFrame& f) { return f.name == name; });
    return it == frames.end() ? nullptr : &*it;
}

}  // namespace roomkit
