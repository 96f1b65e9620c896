/*
 * Decides whether a link may be opened: refusal returns the reason against it, or an empty string
 * when it is accepted. Only http, https and mailto pass, after a check for spaces and control
 * characters.
 */
#include "Utils/desktop/DesktopLinkPolicy.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerScheme(const std::string& url) {
    const size_t colon = url.find(':');
    // No colon gives an empty scheme, and so does a colon in first place; both are refused as
    // having no scheme.
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

std::string DesktopLinkPolicy::refusal(const std::string& url) {
    if (url.empty()) return "the link is empty";
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "the link holds a space or a control character";
    }
    const std::string scheme = lowerScheme(url);
    if (scheme == "http" || scheme == "https") {
        const std::string rest = url.substr(scheme.size() + 1);
        if (rest.size() < 3 || rest.compare(0, 2, "//") != 0 || rest[2] == '/')
            return "the link names no host";
        return {};
    }
    if (scheme == "mailto") {
        if (url.size() == scheme.size() + 1) return "the link names no address";
        return {};
    }
    return scheme.empty() ? "the link has no scheme"
                          : "links of the scheme \"" + scheme + "\" are not opened";
}
