// Every text the game shows, in the four languages at the sizes it draws them: the bundled room's
// messages, hints and labels as the lint lays them out, and every label the code makes while the
// walkthrough plays. None may break a line inside a Korean word, against the Japanese line-start
// and line-end rules, or lack a glyph in the shipped faces. The counts are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "HeadlessPlay.h"
#include "Linter.h"
#include "ProgramOptions.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "platform/Device.h"
#include "scene/FontStack.h"
#include "scene/Label.h"
#include "scene/TextLayout.h"

namespace fs = std::filesystem;

namespace {

// JIS X 4051: characters that may not start a line (closing brackets and quotes, hyphens, dividing
// and middle punctuation, full stops and commas, iteration marks, the prolonged sound mark, small
// kana) and that may not end one (opening brackets and quotes). Written out here, apart from the
// line breaker's tables, so that the test does not check the breaker against itself.
const std::u32string kNoLineStart =
    U"、。，．,.）〕］｝〉》」』】〙〗〟’”｠»)]}‐゠–〜～？！‼⁇⁈⁉?!・：；:;ヽヾゝゞ々〻ー"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
const std::u32string kNoLineEnd = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";

bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool isSpace(char32_t c) {
    return c == U' ' || c == 0x3000;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) tk::utf8::append(out, c);
    return out;
}

struct Audit {
    int texts = 0;
    std::set<std::string> distinct;  // a text laid out again, unchanged, counts once
    int wraps = 0;
    int koreanWordBreaks = 0;
    int kinsokuBreaks = 0;
    int missingGlyphs = 0;
    std::string faults;

    void check(const std::string& where, const tk::TextLayout& layout, const std::u32string& missing) {
        ++texts;
        distinct.insert(where);
        const auto& lines = layout.getLines();
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            if (!lines[k].wrapped || lines[k].text.empty() || lines[k + 1].text.empty()) continue;
            ++wraps;
            const char32_t last = lines[k].text.back();
            const char32_t first = lines[k + 1].text.front();
            const std::string at = where + ": \"" + utf8(lines[k].text) + "|" + utf8(lines[k + 1].text) + "\"\n";
            if (!isSpace(last) && !isSpace(first) && (isHangul(last) || isHangul(first))) {
                ++koreanWordBreaks;
                faults += "inside a Korean word at " + at;
            }
            if (kNoLineStart.find(first) != std::u32string::npos || kNoLineEnd.find(last) != std::u32string::npos) {
                ++kinsokuBreaks;
                faults += "against the line-start or line-end rules at " + at;
            }
        }
        missingGlyphs += static_cast<int>(missing.size());
        if (!missing.empty()) faults += "no glyph for \"" + utf8(missing) + "\" in " + where + "\n";
    }
    void print(const char* what) const {
        std::printf("%s: %d texts (%zu different), %d wrapped lines, %d breaks inside a Korean word, %d kinsoku "
                    "violations, %d missing glyphs\n",
                    what, texts, distinct.size(), wraps, koreanWordBreaks, kinsokuBreaks, missingGlyphs);
    }
};

const char* const kLanguages[] = {"ja", "en", "zh", "ko"};

TEST(ShownTexts, TheBundledRoomsTextsBreakAndDrawRight) {
    Audit audit;
    roomkit::Diagnostics opened;
    auto room = roomkit::Room::open(std::string(TAMARKU_SOURCE_DIR) + "/Resources", opened);
    ASSERT_TRUE(room);
    const roomkit::RoomModel model(*room);
    roomlint::LintOptions options;
    options.layouts = [&](const roomkit::Location& where, const std::string& language, const tk::TextLayout& layout) {
        audit.check(language + " " + where.str(), layout, layout.getMissingCharacters());
    };
    roomlint::Linter::run(*room, model, options);
    audit.print("the bundled room's texts");
    EXPECT_GT(audit.texts, 250);
    EXPECT_GT(audit.wraps, 100);
    EXPECT_EQ(audit.koreanWordBreaks + audit.kinsokuBreaks + audit.missingGlyphs, 0) << audit.faults;
}

TEST(ShownTexts, EveryLabelOfTheWalkthroughBreaksAndDrawsRight) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("tamarku-texts-" + std::to_string(random()));
    Audit audit;
    std::string language;
    tk::Label::setLayoutListener([&](const tk::Label& label) {
        const tk::FontLocation own =
            label.isSystemFont() ? tk::FontLocation() : tk::FontLocation{label.getFontFile(), label.getFontFaceIndex()};
        const tk::TextStyle shipped =
            tk::FontStack::getInstance().styleFor(own, label.getFontSize(), language, tk::FontStack::Faces::SHIPPED);
        const std::u32string missing =
            shipped.font ? tk::TextLayout(label.getString(), shipped).getMissingCharacters() : std::u32string();
        audit.check(language + " \"" + label.getString().substr(0, 40) + "\"", label.getLayout(), missing);
    });
    // The walkthrough's own expectations are the English texts; the button names are the screen's.
    std::ifstream in(std::string(TAMARKU_SOURCE_DIR) + "/scripts/playtests/walkthrough.play");
    std::stringstream whole;
    whole << in.rdbuf();
    std::string script = std::regex_replace(whole.str(), std::regex("expect text [^\n]*\n"), "");
    // A hint after the opening story: the confirmation and the hint alert are the code's texts.
    std::smatch story;
    ASSERT_TRUE(std::regex_search(script, story, std::regex("expect no-flag [0-9]+\n")));
    script.insert(static_cast<size_t>(story.position(0) + story.length(0)),
                  "hint\nsettle\nbutton OK\nsettle\nbutton CLOSE\nsettle\n");
    for (const char* code : kLanguages) {
        language = code;
        ProgramOptions options;
        options.headless = true;
        options.language = code;
        options.resourcesFolder = std::string(TAMARKU_SOURCE_DIR) + "/Resources";
        options.saveFolder = (folder / code / "save").string();
        options.scriptFile = (folder / code / "walkthrough.play").string();
        fs::create_directories(folder / code);
        std::ofstream(options.scriptFile)
            << (language == "ja" ? std::regex_replace(script, std::regex("\"Play Game\""), "\"PLAY GAME\"") : script);
        std::ostringstream err;
        tk::LogCapture quiet;
        EXPECT_EQ(HeadlessPlay::run(options, nullptr, err), 0) << code << ": " << err.str();
    }
    tk::Label::setLayoutListener(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    audit.print("the labels of the walkthrough in four languages");
    EXPECT_GT(audit.distinct.size(), 250u);
    EXPECT_EQ(audit.koreanWordBreaks + audit.kinsokuBreaks + audit.missingGlyphs, 0) << audit.faults;
}

}  // namespace
