/*
 * Reads a whole font file into memory, finds the table directory of the requested face, and checks
 * each table's range and then its checksum, stopping at the first mismatch with a sentence in
 * `problem`. The helpers index the bytes without testing bounds, so checkFontFile has to prove a
 * range before it calls them.
 */
#include "scene/FontFileCheck.h"

#include <cstdint>
#include <cstdio>

#include "platform/RegularFile.h"

namespace tk {

namespace {

constexpr size_t kMaxFontBytes = 256u * 1024u * 1024u;

// Big-endian, as font files store their numbers. The casts to unsigned char keep bytes from 0x80
// up from being sign-extended where char is signed.
uint32_t u32(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Adds the table up as 32-bit words, wrapping at 2^32. A tail shorter than a word is filled with
// zero bytes: with length 6, bytes 4 and 5 become the high half of the last word.
uint32_t checksum(const std::string& bytes, size_t offset, size_t length) {
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 4 <= length; i += 4) sum += u32(bytes, offset + i);
    if (i < length) {
        uint32_t last = 0;
        for (size_t k = 0; k < 4; ++k)
            last = last << 8 | (i + k < length ? static_cast<unsigned char>(bytes[offset + i + k]) : 0u);
        sum += last;
    }
    return sum;
}

// The highest byte comes first: 0x68656164 gives "head".
std::string tag(uint32_t value) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i) & 0xff);
    return text;
}

}  // namespace

bool checkFontFile(const std::string& path, int faceIndex, std::string& problem) {
    std::string bytes;
    if (RegularFile::read(path, kMaxFontBytes, false, bytes, problem) != RegularFile::Status::Ok)
        return false;
    size_t directory = 0;
    if (bytes.size() >= 12 && bytes.compare(0, 4, "ttcf") == 0) {
        const uint32_t faces = u32(bytes, 8);
        // The faces' offsets follow a 12-byte header, four bytes each: face 2 is read at 12 + 4 *
        // 2 = 20.
        const size_t entry = 12 + 4 * static_cast<size_t>(faceIndex);
        if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= faces || entry + 4 > bytes.size()) {
            problem = "the collection has no face " + std::to_string(faceIndex);
            return false;
        }
        directory = u32(bytes, entry);
    }
    if (directory + 12 > bytes.size()) {
        problem = "cut before its table directory (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    const size_t tables = static_cast<size_t>(static_cast<unsigned char>(bytes[directory + 4])) << 8 |
                          static_cast<unsigned char>(bytes[directory + 5]);
    // A 12-byte header and 16 bytes a table: 10 tables need 172 bytes from the start of the
    // directory.
    if (directory + 12 + 16 * tables > bytes.size()) {
        problem = "cut inside its table directory";
        return false;
    }
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = directory + 12 + 16 * i;
        const uint32_t name = u32(bytes, record);
        const uint32_t expected = u32(bytes, record + 4);
        const size_t offset = u32(bytes, record + 8);
        const size_t length = u32(bytes, record + 12);
        // Subtracting, once offset is known to fit, avoids a sum of offset and length that could
        // overflow where size_t has 32 bits.
        if (offset > bytes.size() || length > bytes.size() - offset) {
            problem = "table '" + tag(name) + "' ends past the end of the file (" +
                      std::to_string(bytes.size()) + " bytes): the file is cut";
            return false;
        }
        uint32_t sum = checksum(bytes, offset, length);
        // The whole file's adjustment sits in 'head' and is left out of that table's own sum.
        if (tag(name) == "head" && length >= 12) sum -= u32(bytes, offset + 8);
        if (sum != expected) {
            char text[96];
            std::snprintf(text, sizeof text,
                          "table '%s' does not match its checksum (%08x, not %08x): it is damaged",
                          tag(name).c_str(), sum, expected);
            problem = text;
            return false;
        }
    }
    return true;
}

}  // namespace tk
