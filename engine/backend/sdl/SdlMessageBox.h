#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace tk {

// The desktop's native message box, for the host's alert dialogs.
class SdlMessageBox {
public:
    // Shows a modal box over `parent` (may be null) and waits for the player. Buttons stand left to
    // right in the order given; Return picks the first, Escape and closing the box the last. Returns
    // the index of the button picked, or -1 when there are no buttons or no box can be shown (logged).
    static int show(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, SDL_Window* parent = nullptr);
};

}  // namespace tk
