#pragma once

#include <string>

// Which links the desktop host hands to the system: http, https and mailto only, with no control
// characters or spaces (a link is given to the opener as one argument, never through a shell).
class DesktopLinkPolicy {
public:
    // Why the link is refused, or "" when it may be opened.
    static std::string refusal(const std::string& url);
};
