#include <gtest/gtest.h>

#include "SystemFaces.h"
#include "scene/FontFaceCache.h"
#include "scene/TextLayout.h"

namespace {

TEST(SystemFaces, ACharacterNoFaceOfTheLabelHasComesFromAnInstalledFont) {
    const tk::FontStack::FaceFinder find = systemFaceFinder();
    // Georgian: none of the game's rounded, Korean or Latin faces has it; DejaVu Sans does.
    const std::shared_ptr<tk::FontFace> found = find(U'\u10D0', 20.f);
    ASSERT_TRUE(found) << "fonts-dejavu-core is installed with the play packages";
    EXPECT_TRUE(found->hasGlyph(U'\u10D0'));
    EXPECT_EQ(find(U'\u10D0', 20.f), found);  // asked once, kept
    EXPECT_FALSE(find(U'\U000F0000', 20.f));  // a private-use character no font has

    tk::TextStyle style;
    style.font = tk::FontFaceCache::getInstance().getSystemFace(20.f);
    ASSERT_TRUE(style.font);
    ASSERT_FALSE(style.font->hasGlyph(U'\u10D0'));
    EXPECT_EQ(tk::TextLayout("a\u10D0", style).getMissingCharacters(), U"\u10D0");
    style.findFace = find;
    const tk::TextLayout layout("a\u10D0", style);
    EXPECT_TRUE(layout.getMissingCharacters().empty());
    EXPECT_EQ(layout.getLines().at(0).glyphs.at(1).face, found.get());
}

}  // namespace
