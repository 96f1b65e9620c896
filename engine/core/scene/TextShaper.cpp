/*
 * Turns one paragraph into positioned glyphs in three passes: every character is given a script,
 * then a face, and then each stretch with the same face and script is shaped by HarfBuzz on its
 * own. Results are kept per character index of the whole paragraph, so cluster starts and advances
 * line up with the text the caller passed in. Faces obtained from the style's finder go into the
 * caller's vector, which has to outlive the raw face pointers stored in the glyphs.
 */
#include "scene/TextShaper.h"

#include <hb.h>

#include "scene/TextLayout.h"

namespace tk {

namespace {

hb_unicode_funcs_t* unicode() {
    static hb_unicode_funcs_t* const funcs = hb_unicode_funcs_get_default();
    return funcs;
}

bool isMark(char32_t c) {
    switch (hb_unicode_general_category(unicode(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// Invisible characters (joiners, zero-width space, variation selectors): the shaper hides them,
// so they go with the character before them and are never missing.
bool isInvisible(char32_t c) {
    // Variation selectors and U+034F are marks by Unicode category, not format characters, so they
    // need their own tests here.
    return hb_unicode_general_category(unicode(), c) == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F;
}

bool isNeutralScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Digits, spaces and punctuation take the script of the text before them (at the start, after
// them); a text of nothing else counts as Latin.
std::vector<hb_script_t> resolveScripts(std::u32string_view text) {
    // In "(あ) B" the bracket waits until あ is reached and is then filled in as Hiragana, the
    // closing bracket and the space inherit Hiragana, and B starts Latin.
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t current = HB_SCRIPT_COMMON;
    size_t leading = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const hb_script_t own = hb_unicode_script(unicode(), text[i]);
        if (!isNeutralScript(own)) {
            if (isNeutralScript(current)) {
                // Runs at most once: after the first real script, current is never neutral again.
                for (size_t k = leading; k < i; ++k) scripts[k] = own;
            }
            current = own;
        } else if (isNeutralScript(current)) {
            continue;
        }
        scripts[i] = current;
    }
    if (isNeutralScript(current)) {
        for (hb_script_t& script : scripts) script = HB_SCRIPT_LATIN;
    }
    return scripts;
}

// Picks a face per character by a fixed order of preference. It returns raw pointers, owned either
// by the style or by the found vector. The style's main font must not be null, since it is used
// without a check.
class FaceChooser {
public:
    FaceChooser(const TextStyle& style, std::vector<std::shared_ptr<FontFace>>& found)
        : style_(style), found_(found) {}

    FontFace* choose(char32_t c, hb_script_t script) const {
        FontFace* latin = style_.latin.get();
        if (script == HB_SCRIPT_LATIN && latin && latin->hasGlyph(c)) return latin;
        if (style_.font->hasGlyph(c)) return style_.font.get();
        for (const auto& face : style_.fallbacks) {
            if (face && face->hasGlyph(c)) return face.get();
        }
        // The Latin face is preferred only for Latin script, but for other scripts it still serves
        // as a late resort, ahead of the found faces.
        if (latin && latin->hasGlyph(c)) return latin;
        // Faces found earlier are tried before the finder is asked again, so one found face can
        // serve many characters.
        for (const auto& face : found_) {
            if (face->hasGlyph(c)) return face.get();
        }
        if (style_.findFace) {
            if (std::shared_ptr<FontFace> face = style_.findFace(c, style_.font->getPixelSize())) {
                if (face->hasGlyph(c)) {
                    // The vector's shared pointer keeps the face alive once the local one goes;
                    // without it the returned pointer could dangle.
                    found_.push_back(face);
                    return face.get();
                }
            }
        }
        return nullptr;
    }

    // A mark stays in its base's face when that face has it or the two composed.
    FontFace* chooseMark(char32_t base, FontFace* baseFace, char32_t mark, hb_script_t script) const {
        // For "e" followed by U+0301, a face without the accent still qualifies if it has the
        // composed U+00E9. Staying in one face matters because a change of face ends the run, and
        // the mark could then not be placed on its base.
        hb_codepoint_t composed = 0;
        if (baseFace && (baseFace->hasGlyph(mark) ||
                         (hb_unicode_compose(unicode(), base, mark, &composed) && baseFace->hasGlyph(composed)))) {
            return baseFace;
        }
        FontFace* own = choose(mark, script);
        // When no face has the mark, it stays with its base instead of splitting the run. The
        // result is null only if the base has no face either.
        return own ? own : baseFace;
    }

private:
    const TextStyle& style_;
    std::vector<std::shared_ptr<FontFace>>& found_;
};

}  // namespace

ShapedParagraph::ShapedParagraph(std::u32string_view text, const TextStyle& style,
                                 std::vector<std::shared_ptr<FontFace>>& faces)
    : clusterStarts_(text.size(), false), advances_(text.size(), 0.f) {
    // Without text or a main font the paragraph has no glyphs, every advance is 0 and no cluster
    // starts.
    if (text.empty() || !style.font) return;
    const std::vector<hb_script_t> scripts = resolveScripts(text);
    const FaceChooser chooser(style, faces);
    std::vector<FontFace*> chosen(text.size(), nullptr);
    std::vector<bool> invisible(text.size(), false);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        FontFace* previous = i > 0 ? chosen[i - 1] : nullptr;
        invisible[i] = isInvisible(c);
        // The order of these tests matters: variation selectors count as marks too, and have to
        // follow the previous face before the mark rule sees them. When the previous character
        // found no face, previous is null and the later tests decide.
        if (invisible[i] && previous) {
            chosen[i] = previous;
        } else if (previous && isNeutralScript(hb_unicode_script(unicode(), c)) && !isMark(c) &&
                   previous->hasGlyph(c)) {
            // Spaces, digits and punctuation stay in the face of the text they stand in, so a
            // Korean sentence in a Japanese label keeps the Korean face's spaces.
            chosen[i] = previous;
        } else if (isMark(c) && i > 0) {
            chosen[i] = chooser.chooseMark(text[i - 1], previous, c, scripts[i]);
        } else {
            chosen[i] = chooser.choose(c, scripts[i]);
        }
    }
    // A character no face has is drawn (as the missing-glyph box) by the face around it.
    FontFace* last = style.font.get();
    // Afterwards no entry is null, which the shaping loop relies on. Characters without a face at
    // the start of the text get the main font.
    for (FontFace*& face : chosen) {
        if (!face) face = last;
        last = face;
    }

    hb_buffer_t* buffer = hb_buffer_create();
    const hb_language_t language =
        style.language.empty() ? HB_LANGUAGE_INVALID : hb_language_from_string(style.language.c_str(), -1);
    const auto* codes = reinterpret_cast<const uint32_t*>(text.data());
    const int length = static_cast<int>(text.size());
    for (size_t start = 0; start < text.size();) {
        // A run grows while both face and script stay the same, because HarfBuzz shapes a buffer
        // with one font and one script.
        size_t end = start + 1;
        while (end < text.size() && chosen[end] == chosen[start] && scripts[end] == scripts[start]) ++end;
        FontFace* face = chosen[start];
        // Clearing also resets direction, script and language, so they are set again for each run.
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with the run's offset and length. HarfBuzz can then see the
        // neighbouring characters as context, and the cluster values it returns are indices into
        // the whole paragraph, not into the run.
        hb_buffer_add_utf32(buffer, codes, length, static_cast<unsigned>(start), static_cast<int>(end - start));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, scripts[start]);
        if (language != HB_LANGUAGE_INVALID) hb_buffer_set_language(buffer, language);
        hb_shape(face->getShapingFont(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // A run's first character begins a cluster even if shaping returns no glyph for it.
        clusterStarts_[start] = true;
        for (unsigned g = 0; g < count; ++g) {
            const uint32_t cluster = infos[g].cluster;
            // After shaping, codepoint holds a glyph index, and 0 is the font's missing-glyph box.
            if (infos[g].codepoint == 0 && !invisible[cluster]) missing_.push_back(text[cluster]);
            clusterStarts_[cluster] = true;
            // Positions are in 64ths of a unit: an x_advance of 640 becomes 10.
            const float advance = static_cast<float>(positions[g].x_advance) / 64.f;
            // A cluster may have several glyphs, so their advances add up at its first character.
            // The other characters of a ligature keep 0 and are not marked as starts.
            advances_[cluster] += advance;
            glyphs_.push_back({face, infos[g].codepoint, cluster, advance,
                               static_cast<float>(positions[g].x_offset) / 64.f,
                               static_cast<float>(positions[g].y_offset) / 64.f});
        }
        start = end;
    }
    hb_buffer_destroy(buffer);
}

}  // namespace tk
