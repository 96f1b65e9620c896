/*
 * Decides for each position of a text whether a line may, must or must not end before it. Each
 * character is looked up in a sorted table of ranges, the class is adjusted to the game's
 * typesetting, and one pass from left to right applies the rules. The pass itself settles line
 * ends, spaces, zero-width spaces, joiners and combining marks, and hands the remaining pairs to
 * mayBreak. Since spaces and marks can separate the characters that matter, the pass carries a
 * small state that must be updated after each judged character.
 */
#include "scene/LineBreaker.h"

#include <algorithm>
#include <iterator>

namespace tk {

namespace {

// Both ends belong to the range.
struct ClassRange {
    char32_t first;
    char32_t last;
    LineBreakClass value;
};

// The ranges must be sorted by first and must not overlap, because lineBreakClass searches them by
// halving.
constexpr ClassRange kClassRanges[] = {
#include "LineBreakTable.inc"
};

using C = LineBreakClass;

// How the game tailors the classes: strict Japanese line starts, and Hangul as letters of its own
// kind that break only at spaces.
C tailored(C value) {
    switch (value) {
        case C::CJ:
            return C::NS;
        // The jamo and both kinds of syllable become one class, so mayBreak needs a single Hangul
        // test.
        case C::H2:
        case C::H3:
        case C::JL:
        case C::JV:
        case C::JT:
            return C::HG;
        default:
            return value;
    }
}

bool isOpening(C c) { return c == C::OP || c == C::OPW; }
bool isClosingParenthesis(C c) { return c == C::CP || c == C::CPW; }
bool isLetter(C c) { return c == C::AL || c == C::HL || c == C::HG; }
bool endsLine(C c) { return c == C::BK || c == C::CR || c == C::LF || c == C::NL; }

// Rules 11 to 31 of the algorithm for the pair (before, after), where `beforeSpaces` is the class
// before any spaces that precede `after` and `spaced` tells whether there are such spaces.
bool mayBreak(C before, C after, C beforeSpaces, bool spaced, int regionalRun) {
    // The first rule that matches decides, so the order matters: a closing bracket after a space
    // is refused by rule 13 before the space could allow a break.
    if (after == C::WJ || before == C::WJ) return false;                                  // 11
    if (before == C::GL) return false;                                                    // 12
    if (after == C::GL && before != C::SP && before != C::BA && before != C::HY) return false;  // 12a
    if (after == C::CL || isClosingParenthesis(after) || after == C::EX || after == C::IS ||
        after == C::SY) {
        return false;                                                                     // 13
    }
    // Looks through the spaces: for OP SP AL, `before` is SP but `beforeSpaces` is still OP, so
    // the letter stays with the bracket.
    if (isOpening(beforeSpaces)) return false;                                            // 14
    if (beforeSpaces == C::QU && isOpening(after)) return false;                          // 15
    if ((beforeSpaces == C::CL || isClosingParenthesis(beforeSpaces)) && after == C::NS) return false;  // 16
    if (beforeSpaces == C::B2 && after == C::B2) return false;                            // 17
    // Hangul relies on this line standing above its own rule: HG SP HG returns true here and never
    // reaches the refusal further down.
    if (spaced) return true;                                                              // 18
    if (after == C::QU || before == C::QU) return false;                                  // 19
    if (after == C::CB || before == C::CB) return true;                                   // 20
    if (after == C::BA || after == C::HY || after == C::NS || before == C::BB) return false;  // 21
    if (before == C::SY && after == C::HL) return false;                                  // 21b
    if (after == C::IN) return false;                                                     // 22
    if ((isLetter(before) && after == C::NU) || (before == C::NU && isLetter(after))) return false;  // 23
    if (before == C::PR && (after == C::ID || after == C::EB || after == C::EM)) return false;  // 23a
    if ((before == C::ID || before == C::EB || before == C::EM) && after == C::PO) return false;
    if ((before == C::PR || before == C::PO) && isLetter(after)) return false;            // 24
    if (isLetter(before) && (after == C::PR || after == C::PO)) return false;
    if ((before == C::CL || isClosingParenthesis(before) || before == C::NU) &&
        (after == C::PO || after == C::PR)) {
        return false;                                                                     // 25
    }
    if ((before == C::PO || before == C::PR) && (isOpening(after) || after == C::NU)) return false;
    if ((before == C::HY || before == C::IS || before == C::NU || before == C::SY) && after == C::NU) {
        return false;
    }
    if (isLetter(before) && isLetter(after)) return false;                                // 28
    if (before == C::IS && isLetter(after)) return false;                                 // 29
    // The wide OPW is left out on purpose of the pair: AL before OP is refused, while AL before
    // OPW falls through to the end and may break.
    if ((isLetter(before) || before == C::NU) && after == C::OP) return false;            // 30
    if (before == C::CP && (isLetter(after) || after == C::NU)) return false;
    // `regionalRun` counts the indicators up to and including `before`, which keeps them in pairs.
    // With four in a row the counts are 1, 2 and 3, so only the middle position, with count 2, may
    // break.
    if (before == C::RI && after == C::RI && regionalRun % 2 == 1) return false;          // 30a
    if (before == C::EB && after == C::EM) return false;                                  // 30b
    // One Hangul side is enough: HG beside ID is refused, although ID beside ID may break.
    if (before == C::HG || after == C::HG) return false;  // Korean: only at spaces (rule 18)
    return true;                                                                          // 31
}

}  // namespace

LineBreakClass lineBreakClass(char32_t c) {
    // Syllables come in blocks of 28, the first of each having no final consonant. 0xAC00 gives
    // remainder 0 and H2, 0xAC01 gives 1 and H3, and 0xAC1C gives 0 and H2 again.
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? C::H2 : C::H3;
    // Finds the first range that starts after `c`; the one before it is the only range that can
    // hold `c`. A code point before the first range or in a gap between ranges counts as AL.
    const auto found = std::upper_bound(std::begin(kClassRanges), std::end(kClassRanges), c,
                                        [](char32_t value, const ClassRange& range) { return value < range.first; });
    if (found == std::begin(kClassRanges)) return C::AL;
    const ClassRange& range = *std::prev(found);
    return c <= range.last ? range.value : C::AL;
}

std::vector<LineBreak> findLineBreaks(std::u32string_view text) {
    // Entry 0 is never written again, so it stays NONE.
    std::vector<LineBreak> breaks(text.size(), LineBreak::NONE);
    if (text.empty()) return breaks;
    // `previous` is the class the rules see before position i: a combining mark takes its base's.
    C previous = tailored(lineBreakClass(text[0]));
    // A mark at the very start has no base to join, so it acts as a letter.
    if (previous == C::CM || previous == C::ZWJ) previous = C::AL;                       // 10
    C beforeSpaces = previous;
    bool spaced = false;
    bool afterZeroWidthSpace = previous == C::ZW;
    // The class is looked up again because `previous` may already have been turned from ZWJ into
    // AL.
    bool afterJoiner = lineBreakClass(text[0]) == C::ZWJ;
    int regionalRun = previous == C::RI ? 1 : 0;
    for (size_t i = 1; i < text.size(); ++i) {
        C current = tailored(lineBreakClass(text[i]));
        LineBreak verdict = LineBreak::NONE;
        // Has to be tested before the general line-end case, which would otherwise force a break
        // between CR and LF.
        if (previous == C::CR && current == C::LF) {
            verdict = LineBreak::NONE;                                                   // 5
        } else if (endsLine(previous)) {
            // The break is recorded at the character after the line end, so a line end that closes
            // the text leaves no MANDATORY entry.
            verdict = LineBreak::MANDATORY;                                              // 4, 5
        } else if (endsLine(current) || current == C::SP || current == C::ZW) {
            // The chance to break lies after a run of spaces, not before it.
            verdict = LineBreak::NONE;                                                   // 6, 7
        } else if (afterZeroWidthSpace) {
            verdict = LineBreak::ALLOWED;                                                // 8
        } else if (afterJoiner) {
            verdict = LineBreak::NONE;                                                   // 8a
        } else if ((current == C::CM || current == C::ZWJ) && previous != C::SP && previous != C::ZW) {
            // 9: the mark is part of the character before it and adds nothing to the state.
            afterJoiner = current == C::ZWJ;
            // Skipping the update leaves `previous` on the base, so AL CM NU is judged as AL NU,
            // and a mark between regional indicators does not restart their count.
            continue;
        } else {
            if (current == C::CM || current == C::ZWJ) current = C::AL;                  // 10
            verdict = mayBreak(previous, current, beforeSpaces, spaced, regionalRun) ? LineBreak::ALLOWED
                                                                                     : LineBreak::NONE;
        }
        breaks[i] = verdict;
        // Catches a mark that was judged by an earlier branch, such as one right after a line end:
        // the next character sees it as AL.
        if (current == C::CM || current == C::ZWJ) current = C::AL;
        afterJoiner = lineBreakClass(text[i]) == C::ZWJ;
        // A space leaves the flag as it was, so in ZW SP AL the break is still allowed before AL.
        if (current == C::ZW) {
            afterZeroWidthSpace = true;
        } else if (current != C::SP) {
            afterZeroWidthSpace = false;
        }
        // `beforeSpaces` stands still during a run of spaces and so keeps the class in front of
        // the run.
        if (current == C::SP) {
            spaced = true;
        } else {
            spaced = false;
            beforeSpaces = current;
        }
        regionalRun = current == C::RI ? regionalRun + 1 : 0;
        previous = current;
    }
    return breaks;
}

}  // namespace tk
