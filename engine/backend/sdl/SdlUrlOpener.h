#pragma once

#include <string>

namespace tk {

// Opens links with the desktop's own handler (browser, mail program). Only http, https and mailto
// links are opened: the game's links come from content and remote configuration, and a "file:" or
// custom-scheme link must not start programs on the player's machine.
class SdlUrlOpener {
public:
    // An http://, https:// or mailto: link (scheme in any case) with something after the scheme and
    // no spaces or control characters.
    static bool isAllowed(const std::string& url);
    // Opens an allowed link; refuses (false, logged) the rest.
    static bool open(const std::string& url);
    // Makes open() the engine's way to open links (Device::openURL).
    static void install();
};

}  // namespace tk
