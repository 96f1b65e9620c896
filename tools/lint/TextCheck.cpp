/*
 * Lays out the room's texts with the shipped fonts and reports missing translations, missing
 * glyphs and texts too high for their box. The run method goes through the messages and labels of
 * backs and items; hints are checked one at a time through hint, which the caller invokes.
 * Messages pass from message to line, once for each language that reads them, and line, hint and
 * labelTexts share glyphs for the character check. Every layout takes its font from styleFor, and
 * sizes are fractions of the screen given to the constructor. A listener, if set, must be in place
 * before the checks to receive their layouts.
 */
#include "TextCheck.h"

#include <cctype>
#include <cstdio>
#include <set>

#include "Utils/GameFonts.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "scene/FontStack.h"
#include "scene/TextLayout.h"

namespace roomlint {

using roomkit::Location;
using roomkit::MessageLine;

namespace {

const char* kLanguageNames[] = {"Japanese", "English", "Chinese", "Korean"};
const char* kMessageKeys[] = {"messages", "messages_en", "messages_ch", "messages_ko"};
const char* kHintKeys[] = {"hint_ja", "hint_en", "hint_ch", "hint_ko"};

// Takes exactly six hexadecimal digits of either case: "ff8800" passes, "#ff8800" fails on its
// length.
bool isColourCode(const std::string& code) {
    if (code.size() != 6) return false;
    for (char c : code) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The language tag the faces' regional forms are picked by.
std::string languageTag(const std::string& language) {
    return language == "ch" ? "zh" : language;
}

}  // namespace

// The room, model and diagnostics are held by reference and must outlive this object; the screen
// size is copied.
TextCheck::TextCheck(const roomkit::Room& room, const roomkit::RoomModel& model, ScreenSize screen,
                     roomkit::Diagnostics& out)
    : room_(room), model_(model), screen_(screen), out_(out) {
    GameFonts::use();
}

// Returns a style without a font when the room cannot locate the named one, so callers test
// style.font before they lay anything out.
tk::TextStyle TextCheck::styleFor(const std::string& fontName, float pixelSize, const std::string& language) const {
    const tk::FontLocation own = room_.fontLocation(fontName);
    if (!own.found()) return {};
    tk::LogCapture quiet;
    return tk::FontStack::getInstance().styleFor(own, pixelSize, languageTag(language), tk::FontStack::Faces::SHIPPED);
}

const char* TextCheck::fontFor(const std::string& language) {
    return language == "ch" || language == "ko" ? GameFonts::kChineseKorean : GameFonts::kRounded;
}

// On the default 1080 x 1920 screen the text is 57.6 pixels in size (1920 * 0.03) and wraps at 918
// (1080 * 0.85). These factors must match the story layer's, or the measured heights say nothing
// about the game.
tk::TextLayout TextCheck::layOutMessage(const std::string& text, const std::string& language) const {
    tk::TextStyle style = styleFor(fontFor(language), screen_.height * 0.03f, language);
    if (!style.font) return {};
    style.wrapWidth = screen_.width * 0.85f;
    return tk::TextLayout(text, style);
}

// On the default screen this gives a size of about 43 pixels (1920 * 0.032 * 0.7) and a wrap width
// of 691.2 (1080 * 0.8 * 0.8).
tk::TextLayout TextCheck::layOutHint(const std::string& text, const std::string& language) const {
    tk::TextStyle style = styleFor(fontFor(language), screen_.height * 0.032f * 0.7f, language);
    if (!style.font) return {};
    style.wrapWidth = screen_.width * 0.8f * 0.8f;
    return tk::TextLayout(text, style);
}

float TextCheck::messageHeight(const std::string& text, const std::string& language) const {
    return layOutMessage(text, language).getSize().height;
}

// The panel is at least 0.3 of the screen height and grows once the label and four margins need
// more. At 1920 high the minimum is 576 and the margins take 307.2, so a label above 268.8 pixels
// makes it grow: a label of 400 gives 707.2.
float TextCheck::hintPanelHeight(const std::string& text, const std::string& language) const {
    const float label = layOutHint(text, language).getSize().height;
    return std::max(screen_.height * 0.3f, label + 4 * screen_.height * 0.04f);
}

void TextCheck::run() {
    for (const auto& [id, back] : model_.backs()) {
        for (const roomkit::TouchRecord& t : back.touches) {
            if (t.showMessage) message(*t.showMessage, false);
            if (t.showMessageDisable) message(*t.showMessageDisable, false);
        }
        labelTexts(back.labels);
    }
    for (const auto& [id, item] : model_.items()) {
        for (const roomkit::PopupTouch& t : item.touches) {
            if (t.showMessage) message(*t.showMessage, true);
        }
        labelTexts(item.labels);
    }
}

// The four lists stand in the same order as kMessageKeys, kLanguageNames and kLanguages, since one
// index picks from all of them. With popup set, only Japanese and English are required.
void TextCheck::message(const roomkit::MessageRecord& m, bool popup) {
    const std::optional<std::vector<MessageLine>>* lists[] = {&m.ja, &m.en, &m.ch, &m.ko};
    if (m.insertType != 0 && m.insertType != 1) {
        out_.warning(m.where.child("insertType"), "not a message type (0 full screen, 1 cut-in band)");
    }
    size_t length = 0;
    bool lengthsDiffer = false;
    for (int i = 0; i < 4; ++i) {
        const Location where = m.where.child(kMessageKeys[i]);
        const auto& list = *lists[i];
        // Skipped before the missing-list check, so a close-up without these two lists is no
        // error, while one that has them gets a warning.
        if (popup && (i == 2 || i == 3)) {
            if (list) {
                out_.warning(where, std::string("a close-up shows no ") + kLanguageNames[i] +
                                        " messages: Chinese and Korean players read \"messages_en\"");
            }
            continue;
        }
        if (!list || list->empty()) {
            const char* fallback = popup || i == 0 ? "" : ": they read the Japanese \"messages\"";
            out_.error(where,
                       std::string("no ") + kLanguageNames[i] + " messages" +
                           (i == 0 ? ", which every player without a list of their own reads" : fallback));
            continue;
        }
        // Each list is compared with the last non-empty one before it, which is enough to notice
        // any difference: sizes 3, 3, 2, 2 set the mark at the third. Missing and empty lists
        // never get here, so they do not count as a different length.
        if (length != 0 && list->size() != length) lengthsDiffer = true;
        length = list->size();
        // Chinese and Korean players read a close-up's English text in the Korean font.
        const std::vector<std::string> readers = popup && i == 1
                                                     ? std::vector<std::string>{"en", "ch", "ko"}
                                                     : std::vector<std::string>{roomkit::kLanguages[i]};
        for (const MessageLine& l : *list) {
            for (const std::string& reader : readers) line(l, m.insertType, reader);
        }
    }
    if (lengthsDiffer) out_.warning(m.where, "the languages' message lists have different lengths");
}

void TextCheck::line(const MessageLine& l, int insertType, const std::string& language) {
    const Location text = l.where.child("text");
    // An empty text ends the check here, so its colour code is not looked at.
    if (l.text.empty()) {
        out_.warning(text, "an empty message");
        return;
    }
    if (!l.backColorCode.empty() && !isColourCode(l.backColorCode)) {
        out_.error(l.where.child("backColorCode"),
                   "\"" + l.backColorCode + "\" is no colour code of six hexadecimal digits");
    }
    const char* font = fontFor(language);
    glyphs(text, l.text, font, language);
    const tk::TextLayout layout = layOutMessage(l.text, language);
    if (listener_) listener_(text, language, layout);
    const float height = layout.getSize().height;
    // A type other than 0 is measured against the cut-in band, a quarter of the screen height: 480
    // pixels of 1920. A text exactly as high as its box still fits.
    const float box = insertType == 0 ? screen_.height : screen_.height * 0.25f;
    if (height > box) {
        char message[240];
        std::snprintf(
            message, sizeof message,
            "the text is %.0f pixels high in %s at %.0f pixels on a %.0f x %.0f screen, but its %s is %.0f",
            static_cast<double>(height), font, static_cast<double>(screen_.height * 0.03f),
            static_cast<double>(screen_.width), static_cast<double>(screen_.height),
            insertType == 0 ? "screen" : "cut-in band", static_cast<double>(box));
        out_.error(text, message);
    }
}

// Lays the text out once and reports the characters the layout found no glyph for, all in one
// finding. Without a usable font it returns silently.
void TextCheck::glyphs(const Location& where, const std::string& text, const std::string& fontName,
                       const std::string& language) {
    const tk::TextStyle style = styleFor(fontName, 32.f, language);
    if (!style.font) return;
    const std::u32string drawnWithout = tk::TextLayout(text, style).getMissingCharacters();
    // The set lists each character once, in code point order, however often the text repeats it.
    const std::set<char32_t> missing(drawnWithout.begin(), drawnWithout.end());
    if (missing.empty()) return;
    std::string list;
    for (char32_t c : missing) {
        char code[16];
        // Pads to at least four digits, so é is written as U+00E9.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        std::string character;
        tk::utf8::append(character, c);
        list += (list.empty() ? "" : ", ") + std::string(code) + " \"" + character + "\"";
    }
    out_.error(where, "no shipped font has a glyph for " + list);
}

// Labels are checked for glyphs only, not for size, and with an empty language, as their strings
// are not split by language. A label without a font path falls back to the rounded font.
void TextCheck::labelTexts(const roomkit::LabelGroup& group) {
    for (const roomkit::LabelEntry& l : group.labels) {
        const std::string font = l.fontPath.empty() ? GameFonts::kRounded : l.fontPath;
        const auto check = [&](const Location& where, const std::string& text) {
            glyphs(where, text, font, "");
            if (listener_) listener_(where, "", tk::TextLayout(text, styleFor(font, 32.f, "")));
        };
        if (l.strings) {
            for (size_t i = 0; i < l.strings->size(); ++i) check(l.where.child("strings").index(i), (*l.strings)[i]);
        }
        if (l.stringsWithFlag) {
            for (size_t i = 0; i < l.stringsWithFlag->values.size(); ++i) {
                check(l.where.child("stringsWithFlag").child("values").index(i), l.stringsWithFlag->values[i]);
            }
        }
        if (l.secure) check(l.where.child("secure").child("text"), l.secure->text);
    }
}

// The language is an index from 0 to 3 into the hint keys, the record's hints and kLanguages
// alike. A missing or empty hint is reported and ends the check, as there is nothing to lay out.
void TextCheck::hint(const roomkit::FlagRecord& record, int language, bool required) {
    const Location where = record.where.child(kHintKeys[language]);
    const std::optional<std::string>& text = record.hints[language];
    if (!text || text->empty()) {
        const std::string message =
            std::string("no ") + kLanguageNames[language] + " hint for flag " + std::to_string(record.id) +
            (language == 1 ? ": the hint alert opens empty" : ": the English hint is shown instead");
        if (required) {
            out_.error(where, message);
        } else {
            out_.warning(where, message);
        }
        return;
    }
    const char* lang = roomkit::kLanguages[language];
    glyphs(where, *text, fontFor(lang), lang);
    if (listener_) listener_(where, lang, layOutHint(*text, lang));
    const float panel = hintPanelHeight(*text, lang);
    // With the default screen this takes a label higher than 1612.8 pixels, since the margins add
    // 307.2.
    if (panel > screen_.height) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "the hint alert grows to %.0f pixels, higher than the %.0f x %.0f screen",
                      static_cast<double>(panel), static_cast<double>(screen_.width),
                      static_cast<double>(screen_.height));
        out_.error(where, message);
    }
}

}  // namespace roomlint
