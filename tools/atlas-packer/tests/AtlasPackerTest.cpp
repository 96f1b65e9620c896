/*
 * Checks trimming, packing and the property list text on small pictures made in memory. picture()
 * draws the raw pixels, box() turns them into a frame that trimming leaves whole, and the packer
 * tests feed such frames to AtlasPacker. Placements are then checked against the frames through
 * their image index, or through the writer's text where two packings must match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "TrimmedImage.h"

namespace {

// An RGBA picture, transparent but for one opaque rectangle.
std::vector<uint8_t> picture(int w, int h, int rx, int ry, int rw, int rh) {
    // The zero fill leaves alpha at 0, which makes the surroundings transparent; the rectangle
    // gets some red and an alpha of 255.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = ry; y < ry + rh; ++y) {
        for (int x = rx; x < rx + rw; ++x) {
            rgba[(static_cast<size_t>(y) * w + x) * 4 + 0] = 200;
            rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 255;
        }
    }
    return rgba;
}

atlas::TrimmedImage box(const std::string& name, int w, int h) {
    auto rgba = picture(w, h, 0, 0, w, h);
    return atlas::TrimmedImage::trim(name, w, h, rgba.data());
}

// True when two frames of one atlas come closer than the padding on both axes. With 60 wide frames
// and padding 2, x 0 and x 62 are far enough apart, since 62 < 0 + 60 + 2 is false; x 61 overlaps
// if the rows meet too.
bool overlap(const atlas::Placement& a, const atlas::TrimmedImage& ia, const atlas::Placement& b,
             const atlas::TrimmedImage& ib, int padding) {
    if (a.atlas != b.atlas) return false;
    return a.x < b.x + ib.width + padding && b.x < a.x + ia.width + padding && a.y < b.y + ib.height + padding &&
           b.y < a.y + ia.height + padding;
}

}  // namespace

TEST(TrimmedImage, KeepsTheOpaqueRectangleAndItsPlaceInTheWholePicture) {
    auto rgba = picture(100, 80, 30, 10, 20, 5);
    atlas::TrimmedImage image = atlas::TrimmedImage::trim("sup.png", 100, 80, rgba.data());
    EXPECT_EQ(image.sourceWidth, 100);
    EXPECT_EQ(image.sourceHeight, 80);
    EXPECT_EQ(image.trimX, 30);
    EXPECT_EQ(image.trimY, 10);
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.pixels[3], 255);  // the first kept pixel is the rectangle's corner
}

TEST(TrimmedImage, AnEmptyPictureKeepsOneTransparentPixel) {
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    atlas::TrimmedImage image = atlas::TrimmedImage::trim("empty.png", 16, 16, rgba.data());
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.sourceWidth, 16);
    EXPECT_EQ(image.pixels[3], 0);
}

TEST(AtlasPacker, FramesThatDoNotFitGoToTheNextAtlasWithoutOverlapping) {
    std::vector<atlas::TrimmedImage> images;
    // Two frames with their padding take 124 of the 128 pixels and a third would reach 186, so an
    // atlas holds two rows of two. Seven frames give four, three and none.
    for (int i = 0; i < 7; ++i) images.push_back(box("f" + std::to_string(i) + ".png", 60, 60));
    const int padding = 2;
    atlas::PackResult pack = atlas::AtlasPacker(3, 128, padding).pack(images);
    ASSERT_TRUE(pack.error.empty()) << pack.error;
    // The sizes are asserted, not just expected, because the checks below index by them.
    ASSERT_EQ(pack.placements.size(), images.size());
    ASSERT_EQ(pack.widths.size(), 3u);
    int inSecond = 0;
    for (size_t i = 0; i < pack.placements.size(); ++i) {
        // A placement names its frame by index, so the test does not depend on the order of the
        // placements.
        const auto& p = pack.placements[i];
        EXPECT_LE(p.x + images[p.image].width, pack.widths[static_cast<size_t>(p.atlas)]);
        EXPECT_LE(p.y + images[p.image].height, pack.heights[static_cast<size_t>(p.atlas)]);
        inSecond += p.atlas == 1;
        // overlap() gives the same answer for both orders of a pair, so each pair is tried once.
        for (size_t j = i + 1; j < pack.placements.size(); ++j) {
            const auto& q = pack.placements[j];
            EXPECT_FALSE(overlap(p, images[p.image], q, images[q.image], padding)) << i << " and " << j;
        }
    }
    EXPECT_EQ(inSecond, 3);  // four of 62 x 62 fill a 128 x 128 atlas
    EXPECT_EQ(pack.widths[2], 4);  // an unused atlas is a tiny picture
}

TEST(AtlasPacker, WithoutACountBeginsAtlasesUntilEveryFrameIsPacked) {
    std::vector<atlas::TrimmedImage> images;
    for (int i = 0; i < 9; ++i) images.push_back(box("f" + std::to_string(i) + ".png", 60, 60));
    const atlas::PackResult pack = atlas::AtlasPacker(0, 128, 2).pack(images);
    ASSERT_TRUE(pack.error.empty()) << pack.error;
    EXPECT_EQ(pack.placements.size(), images.size());
    EXPECT_EQ(pack.widths.size(), 3u);  // four an atlas: no empty atlas after the last frame
    // Packing no frames at all still gives one atlas.
    EXPECT_EQ(atlas::AtlasPacker(0, 128, 2).pack({}).widths.size(), 1u);
    // The frame alone is exactly as wide as the limit of 64, so this holds only if the padding
    // counts against the limit too.
    EXPECT_FALSE(atlas::AtlasPacker(0, 64, 2).pack({box("big.png", 64, 10)}).error.empty());
}

TEST(AtlasPacker, ReportsFramesThatFitNowhere) {
    EXPECT_FALSE(atlas::AtlasPacker(2, 64, 2).pack({box("big.png", 64, 10)}).error.empty());
    // Two frames of 60 do not fit side by side in 64, so two atlases can take only two of the
    // five.
    std::vector<atlas::TrimmedImage> many(5, box("f.png", 60, 60));
    EXPECT_FALSE(atlas::AtlasPacker(2, 64, 2).pack(many).error.empty());
}

TEST(AtlasPacker, TheOrderOfTheInputDoesNotChangeTheResult) {
    std::vector<atlas::TrimmedImage> images = {box("a.png", 30, 50), box("b.png", 70, 20), box("c.png", 40, 40),
                                               box("d.png", 10, 90)};
    std::vector<atlas::TrimmedImage> reversed(images.rbegin(), images.rend());
    atlas::AtlasWriter writer("atlas");
    // The same frame has a different index in each packing, so the results are compared as text,
    // where frames go by name.
    atlas::PackResult one = atlas::AtlasPacker(1, 256, 2).pack(images);
    atlas::PackResult two = atlas::AtlasPacker(1, 256, 2).pack(reversed);
    EXPECT_EQ(writer.plistText(0, images, one), writer.plistText(0, reversed, two));
}

TEST(AtlasWriter, ListsEachFrameWithItsTrimAndTheWholeSize) {
    auto rgba = picture(100, 80, 30, 10, 20, 5);
    std::vector<atlas::TrimmedImage> images = {atlas::TrimmedImage::trim("sup_&.png", 100, 80, rgba.data())};
    atlas::PackResult pack = atlas::AtlasPacker(1, 64, 2).pack(images);
    const std::string text = atlas::AtlasWriter("atlas").plistText(0, images, pack);
    // The ampersand of the file name has to be escaped, or the property list would not be valid
    // XML.
    EXPECT_NE(text.find("<key>sup_&amp;.png</key>"), std::string::npos);
    EXPECT_NE(text.find("<key>sourceSize</key><dict><key>width</key><integer>100</integer><key>height</key>"
                        "<integer>80</integer></dict>"),
              std::string::npos);
    EXPECT_NE(text.find("<key>trim</key><dict><key>x</key><integer>30</integer><key>y</key><integer>10</integer>"),
              std::string::npos);
    EXPECT_NE(text.find("<key>texture</key><string>atlas0.png</string>"), std::string::npos);
    EXPECT_NE(text.find("<key>formatVersion</key><integer>1</integer>"), std::string::npos);
}
