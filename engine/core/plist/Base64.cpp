/*
 * Converts between bytes and base64 text through one alphabet and a reverse table derived from it
 * at compile time, so the two directions cannot disagree. Encoding takes three bytes at a time as
 * a 24-bit number and cuts it into four 6-bit indexes; decoding gathers four characters back into
 * 24 bits. Both treat the incomplete last group apart.
 */
#include "plist/Base64.h"

#include <array>
#include <cstdint>

namespace tk {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both marks are negative, so they cannot collide with the values 0 to 63.
constexpr int8_t kSkip = -2;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    table[' '] = table['\t'] = table['\n'] = table['\r'] = kSkip;
    return table;
}
constexpr auto kDecode = makeDecodeTable();
}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep a byte of 0x80 or more from being sign-extended where char is signed,
        // which would set bits of its neighbours.
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) |
                           (static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // One byte left over gives two characters and "==", two bytes give three characters and
        // "=".
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64Decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (const char c : text) {
        const int8_t v = kDecode[static_cast<uint8_t>(c)];
        if (v == kSkip) continue;
        // Tested before kInvalid, because the table marks '=' as invalid too.
        if (c == '=') {
            // Padding may only complete a group that already holds two or three characters.
            if (!padded && count < 2) return false;
            padded = true;
            continue;
        }
        if (v == kInvalid || padded) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((bits >> 16) & 0xff);
            out += static_cast<char>((bits >> 8) & 0xff);
            out += static_cast<char>(bits & 0xff);
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries 6 bits, too few for a byte.
    if (count == 1) return false;
    // Two characters hold 12 bits, of which the low 4 are filler: "QQ" is 16 and 16, so 1040, and
    // 1040 >> 4 is 65, 'A'.
    if (count == 2) {
        out += static_cast<char>((bits >> 4) & 0xff);
    } else if (count == 3) {
        // Three characters hold 18 bits, the low 2 of them filler, hence the shifts by 10 and 2.
        out += static_cast<char>((bits >> 10) & 0xff);
        out += static_cast<char>((bits >> 2) & 0xff);
    }
    return true;
}

}  // namespace tk
