#pragma once

#include <string>

// Opens a link with the desktop's own handler: xdg-open started directly (no shell) with the link
// as its one argument. The window program installs it as the engine's open-URL hook unless its
// window backend offers its own.
class DesktopUrlOpener {
public:
    static bool open(const std::string& url);
    static void install();
};
