#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Diagnostics.h"
#include "Room.h"
#include "RoomModel.h"
#include "scene/FontFace.h"
#include "scene/TextLayout.h"

namespace roomlint {

// The screen the texts are measured on: a 5.5-inch phone of 1080 x 1920 pixels unless told.
struct ScreenSize {
    float width = 1080, height = 1920;
};

// Checks every text a player reads: that it exists in the four languages, fits its box when laid out
// with the shipped fonts at the sizes the game uses (message bands, full-screen messages, the hint
// alert), laid out by the game's own text layout with the game's faces, and that the shipped faces
// have a glyph for each of its characters.
class TextCheck {
public:
    TextCheck(const roomkit::Room& room, const roomkit::RoomModel& model, ScreenSize screen,
              roomkit::Diagnostics& out);
    void run();

    // The font a text of that language is drawn with ("ja", "en", "ch", "ko").
    static const char* fontFor(const std::string& language);
    // Lays a text out as the story layer does; its height in pixels.
    float messageHeight(const std::string& text, const std::string& language) const;
    float hintPanelHeight(const std::string& text, const std::string& language) const;
    // The text as the story layer and the hint alert draw it.
    tk::TextLayout layOutMessage(const std::string& text, const std::string& language) const;
    tk::TextLayout layOutHint(const std::string& text, const std::string& language) const;

    // Told of each message and hint as it is drawn (the tests audit the line breaks with it).
    using LayoutListener =
        std::function<void(const roomkit::Location& where, const std::string& language, const tk::TextLayout&)>;
    void setLayoutListener(LayoutListener listener) { listener_ = std::move(listener); }

    // Checks one hint text; `required` makes a missing or empty one an error.
    void hint(const roomkit::FlagRecord& record, int language, bool required);

private:
    void message(const roomkit::MessageRecord& m, bool popup);
    void line(const roomkit::MessageLine& l, int insertType, const std::string& language);
    // The faces the game draws a text of that font and language with (the shipped ones only).
    tk::TextStyle styleFor(const std::string& fontName, float pixelSize, const std::string& language) const;
    void glyphs(const roomkit::Location& where, const std::string& text, const std::string& fontName,
                const std::string& language);
    void labelTexts(const roomkit::LabelGroup& group);

    const roomkit::Room& room_;
    const roomkit::RoomModel& model_;
    ScreenSize screen_;
    roomkit::Diagnostics& out_;
    LayoutListener listener_;
};

}  // namespace roomlint
