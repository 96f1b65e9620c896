// The eight atlases are decoded on worker threads while the logo shows, when the frames are drawn.
#include <string>
#include <vector>

#include "SceneTest.h"
#include "app/Director.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scenes/TitleScene.h"

namespace {

// Draws nothing, but reads pixels as a real renderer does.
class PixelReadingRenderer : public tk::NullRenderer {
public:
    bool needsPixels() const override { return true; }
};

class AtlasDecodingTest : public SceneTest {
protected:
    // Textures live for the process: another test may have decoded them.
    void SetUp() override {
        SceneTest::SetUp();
        tk::TextureCache::getInstance().removeAllTextures();
    }

    static std::vector<tk::Texture*> atlases() {
        std::vector<tk::Texture*> textures;
        for (int i = 0; i < 8; ++i) {
            textures.push_back(
                tk::TextureCache::getInstance().addImage("atlas" + std::to_string(i) + ".png"));
        }
        return textures;
    }
};

TEST_F(AtlasDecodingTest, StartsAfterTheLogosFirstFrameAndIsReadyWhenAsked) {
    PixelReadingRenderer renderer;
    tk::Director::getInstance()->setRenderer(&renderer);
    startGame();
    for (tk::Texture* atlas : atlases()) {
        ASSERT_TRUE(atlas);
        EXPECT_FALSE(atlas->isDecodingInBackground() || atlas->isDecoded())
            << "the first frame has the processor";
    }
    frame();
    for (tk::Texture* atlas : atlases()) {
        EXPECT_TRUE(atlas->isDecodingInBackground()) << atlas->getKey();
        ASSERT_TRUE(atlas->getImage()) << atlas->getKey();
        EXPECT_EQ(atlas->getImage()->getWidth(), atlas->getPixelsWide());
    }
    tk::Director::getInstance()->setRenderer(nullptr);
}

TEST_F(AtlasDecodingTest, HeadlessRunsDecodeNothing) {
    startGame();
    advance(3.5);
    ASSERT_NE(running<TitleScene>(), nullptr);
    for (tk::Texture* atlas : atlases()) {
        EXPECT_FALSE(atlas->isDecodingInBackground() || atlas->isDecoded()) << atlas->getKey();
    }
}

}  // namespace
