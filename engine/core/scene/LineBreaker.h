#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tk {

// The line-breaking classes of the Unicode line breaking algorithm, after its first rule has
// resolved the ambiguous ones. OPW and CPW are opening and closing punctuation of East Asian width;
// HG, the game's own, is Hangul set as Korean is (see findLineBreaks).
enum class LineBreakClass : uint8_t {
    AL, B2, BA, BB, BK, CB, CJ, CL, CM, CP, CPW, CR, EB, EM, EX, GL, H2, H3, HG, HL, HY, ID, IN, IS, JL,
    JT, JV, LF, NL, NS, NU, OP, OPW, PO, PR, QU, RI, SP, SY, WJ, ZW, ZWJ,
};

LineBreakClass lineBreakClass(char32_t c);

// Where a line may end, by the Unicode line breaking algorithm with the rules of Japanese, Chinese
// and Korean typesetting on top:
// - small kana, the prolonged sound mark and the iteration marks never start a line (the strict
//   line-start prohibitions), as closing punctuation, full stops and commas do not; opening
//   punctuation never ends one;
// - text with Hangul breaks only at spaces, as Korean is set (not after punctuation either);
// - quotes stay with the text beside them, a zero-width space is a break opportunity, and a
//   combining mark or joiner stays with the character before it.
// `breaks[i]` tells whether a line may end before text[i]; breaks[0] is always false.
enum class LineBreak : uint8_t { NONE, ALLOWED, MANDATORY };
std::vector<LineBreak> findLineBreaks(std::u32string_view text);

}  // namespace tk
