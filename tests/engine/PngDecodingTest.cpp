// The PNG decode a band of rows at a time (PngRowReader, BandedDecode) against stb's whole decode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileTestFolder.h"
#include "PngFixtures.h"
#include "base/Log.h"
#include "render/BandedDecode.h"
#include "render/Image.h"
#include "render/PngRowReader.h"
#include "render/Texture.h"

namespace {

using tk::BandedDecode;
using tk::PngRowReader;

// 70 rows: two whole bands of 32 and one of 6.
constexpr int kWidth = 37;
// The tests expect bands at rows 0, 32 and 64 from this height; another value means new expected
// lists.
constexpr int kHeight = 70;

// Takes every band, waiting for each; the rows they cover go to `rows`, their pixels to `rgba`.
BandedDecode::Taken takeAll(BandedDecode& decode, std::vector<int>& rows, std::vector<uint8_t>& rgba) {
    // Bands are collected before the end flags are looked at, because the last batch can carry
    // bands and the flag together. The loop ends only on complete or failed.
    BandedDecode::Taken last;
    for (;;) {
        BandedDecode::Taken taken = decode.take(true);
        for (const BandedDecode::Band& band : taken.bands) {
            // Two entries per band, its top row and its row count, so the uninterlaced picture
            // gives 0, 32, 32, 32, 64, 6.
            rows.push_back(band.top);
            rows.push_back(band.rows);
            // Four bytes per pixel whatever the file's colour type, since bands hold RGBA.
            const size_t bytes = static_cast<size_t>(band.rows) * static_cast<size_t>(taken.width) * 4;
            rgba.insert(rgba.end(), band.rgba.data(), band.rgba.data() + bytes);
        }
        if (taken.complete || taken.failed) return taken;
    }
}

// Writes each kind twice, plain and interlaced, and holds the joined bands against a whole decode
// of the same file.
TEST(PngDecoding, EveryKindDecodesInBandsAsTheWholeDecoderDoes) {
    FileTestFolder folder;
    for (const png_fixtures::Kind& kind : png_fixtures::kinds()) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (interlaced ? ", interlaced" : ""));
            const std::string path = folder.path() + kind.name + (interlaced ? "-i" : "") + ".png";
            ASSERT_TRUE(png_fixtures::write(path, kind, kWidth, kHeight, interlaced));
            const tk::Image whole = tk::Image::load(path);
            ASSERT_EQ(whole.getHeight(), kHeight);

            PngRowReader reader;
            std::string reason;
            // Asks the row reader directly how it classes the file, apart from what BandedDecode
            // then makes of it.
            EXPECT_EQ(reader.open(path, reason),
                      interlaced ? PngRowReader::Opened::Interlaced : PngRowReader::Opened::Rows);

            BandedDecode decode(path);
            std::vector<int> rows;
            std::vector<uint8_t> rgba;
            const BandedDecode::Taken end = takeAll(decode, rows, rgba);
            ASSERT_TRUE(end.complete) << end.reason;
            EXPECT_EQ(end.width, kWidth);
            EXPECT_EQ(end.height, kHeight);
            // An interlaced picture cannot come in bands: it is decoded whole, as one.
            EXPECT_EQ(rows, interlaced ? std::vector<int>({0, 70}) : std::vector<int>({0, 32, 32, 32, 64, 6}));
            // The sizes are compared first, so memcmp does not run past the shorter buffer.
            EXPECT_TRUE(rgba.size() == whole.getPixels().size() &&
                        std::memcmp(rgba.data(), whole.getPixels().data(), rgba.size()) == 0)
                << "the pixels differ from the whole decode";
        }
    }
}

TEST(PngDecoding, RowsReadInAnyCountAreTheSame) {
    FileTestFolder folder;
    const std::string path = folder.path() + "rgba.png";
    // The reader hands out rows only for uninterlaced files, hence the false.
    ASSERT_TRUE(png_fixtures::write(path, png_fixtures::kinds()[0], kWidth, kHeight, false));
    const tk::Image whole = tk::Image::load(path);
    PngRowReader reader;
    std::string reason;
    ASSERT_EQ(reader.open(path, reason), PngRowReader::Opened::Rows);
    std::vector<uint8_t> rgba(whole.getPixels().size());
    // 7 rows at a time, the last call asking for more rows than are left.
    for (int top = 0; top < kHeight; top += 7) {
        // Ten calls start at rows 0 to 63. Each writes at top * 37 * 4 bytes, so the second begins
        // at byte 1036, and a call that wrote too few or too many rows would spoil the comparison.
        ASSERT_TRUE(reader.readRows(rgba.data() + static_cast<size_t>(top) * kWidth * 4, 7, reason)) << reason;
    }
    EXPECT_EQ(reader.getRowsRead(), kHeight);
    EXPECT_EQ(std::memcmp(rgba.data(), whole.getPixels().data(), rgba.size()), 0);
    // Success here does not mean a row arrived; a caller has to count with getRowsRead.
    EXPECT_TRUE(reader.readRows(rgba.data(), 1, reason)) << "nothing is left to read, which is no error";
}

TEST(PngDecoding, DamagedFilesFailWithAReasonAfterTheBandsThatCouldBeRead) {
    FileTestFolder folder;
    const std::string good = folder.path() + "good.png";
    // Several data chunks: a cut after the first ones still leaves whole bands.
    ASSERT_TRUE(png_fixtures::write(good, png_fixtures::kinds()[0], 300, 200, false));
    const std::string bytes = FileTestFolder::read(good);
    std::string flipped = bytes;
    // XOR with a value other than zero is certain to change the byte. The middle of the file lies
    // in the compressed data, far from the header.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5a);
    struct Case {
        const char* name;
        std::string bytes;
        bool someBands;  // whether bands from the top come before the failure
    };
    // The first 8 bytes are the PNG signature. Cutting at 20 adds the header chunk's length, type
    // and width, 4 bytes each, but loses the height, so no band can be laid out.
    const Case cases[] = {
        {"empty", "", false},
        {"not a picture", "hello, I am text", false},
        {"the signature alone", bytes.substr(0, 8), false},
        {"the header cut", bytes.substr(0, 20), false},
        {"the last quarter cut", bytes.substr(0, bytes.size() * 3 / 4), true},
        {"a changed byte in the data", flipped, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(std::string(c.name) + ".png", c.bytes);
        BandedDecode decode(path);
        std::vector<int> rows;
        std::vector<uint8_t> rgba;
        const BandedDecode::Taken end = takeAll(decode, rows, rgba);
        EXPECT_TRUE(end.failed);
        EXPECT_FALSE(end.complete);
        EXPECT_FALSE(end.reason.empty());
        EXPECT_EQ(!rows.empty(), c.someBands);
        // Entries come in pairs, so i / 2 is the band's number: i = 4 is the third band and must
        // start at row 64.
        for (size_t i = 0; i < rows.size(); i += 2) EXPECT_EQ(rows[i], static_cast<int>(i / 2) * 32) << "from the top, no gap";
        // Taking again after the end must report the failure once more and must not wait for bands
        // that will not come.
        EXPECT_TRUE(decode.take(true).failed) << "and stays failed";
    }
}

TEST(PngDecoding, APictureLargerThanAllowedIsRefusedFromItsHeader) {
    FileTestFolder folder;
    const std::string path = folder.path() + "tall.png";
    // One pixel wide and 8-bit grey, so the file stays tiny although its height is one past the
    // limit. The refusal must come from open, before a row is read.
    ASSERT_TRUE(png_fixtures::write(path, png_fixtures::kinds()[3], 1, tk::Image::kMaxSide + 1, false));
    PngRowReader reader;
    std::string reason;
    EXPECT_EQ(reader.open(path, reason), PngRowReader::Opened::Failed);
    EXPECT_NE(reason.find("8192"), std::string::npos) << reason;
}

}  // namespace
