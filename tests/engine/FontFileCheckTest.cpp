// A font cut short or with a flipped bit opened without a word and then lost glyphs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "scene/FontFace.h"
#include "scene/FontFileCheck.h"

namespace {

// The collection is optional: where it is missing its check is left out, while a missing DejaVu
// skips the whole test.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

TEST(FontFileCheck, WholeFontsPassAndDamagedOnesAreSaid) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu Sans";
    std::string problem;
    EXPECT_TRUE(tk::checkFontFile(kFont, 0, problem)) << problem;
    if (std::filesystem::exists(kCollection)) {
        EXPECT_TRUE(tk::checkFontFile(kCollection, 2, problem)) << problem;
    }

    const std::string whole = FileTestFolder::read(kFont);
    FileTestFolder folder;
    // Nine tenths of the bytes keep the table directory at the front of the file readable, but
    // leave it naming data beyond the new end.
    const std::string cut = folder.write("cut.ttf", whole.substr(0, whole.size() * 9 / 10));
    std::string flipped = whole;
    // The XOR changes one bit and not the length, so no size check can notice it.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
    const std::string damaged = folder.write("flipped.ttf", flipped);
    const std::string fifo = folder.path() + "fifo.ttf";
    // A plain open of a FIFO for reading waits for a writer, and there is none here: it has to be
    // refused before that.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Damage is logged but the face still opens; the FIFO gives no face at all.
    const struct {
        std::string path;
        const char* says;
        bool opens;
    } cases[] = {
        {cut, "past the end of the file", true},
        {damaged, "does not match its checksum", true},
        {fifo, "a FIFO, not a file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        tk::LogCapture log;
        EXPECT_EQ(tk::FontFace::open(c.path, 0, 20.f) != nullptr, c.opens);
        EXPECT_TRUE(log.contains(c.says));
    }
}

}  // namespace
