#pragma once

#include <string>

// Links in the browser: the desktop host's check (DesktopLinkPolicy: http, https and mailto only),
// then a new tab that cannot reach back into the game's page.
class WebLinkOpener {
public:
    // Makes open() the engine's way to open links (Device::openURL).
    static void install();
    // False (logged) when the link is refused or the browser blocked the new tab.
    static bool open(const std::string& url);
};
