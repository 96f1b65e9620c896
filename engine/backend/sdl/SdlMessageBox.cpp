/*
 * Turns a list of captions into SDL's button records, each with its index as its id, so that the
 * id SDL reports is already the answer to return.
 */
#include "sdl/SdlMessageBox.h"

#include <SDL.h>

#include "base/Log.h"

namespace tk {

int SdlMessageBox::show(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, SDL_Window* parent) {
    if (buttons.empty()) {
        log("message box \"%s\" has no buttons; it is not shown", title.c_str());
        return -1;
    }
    const int last = static_cast<int>(buttons.size()) - 1;
    std::vector<SDL_MessageBoxButtonData> data;
    for (int i = 0; i <= last; ++i) {
        Uint32 flags = 0;
        // Separate tests, not either-or: a lone button is both first and last and so answers
        // Return and Escape alike.
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, i, buttons[static_cast<size_t>(i)].c_str()});
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 parent,
                                 title.c_str(),
                                 message.c_str(),
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    // SDL leaves -1 when the box is closed without a button. The return below turns that into the
    // last one, so with three buttons closing gives 2, and -1 remains the sign of failure.
    int picked = -1;
    if (SDL_ShowMessageBox(&box, &picked) != 0) {
        log("message box \"%s\" cannot be shown: %s", title.c_str(), SDL_GetError());
        return -1;
    }
    return picked >= 0 && picked <= last ? picked : last;
}

}  // namespace tk
