/*
 * Compares what SdlRenderer draws with what SDL makes of the same triangles when they are handed
 * over batch by batch. One scene is drawn twice on one offscreen target: first through the
 * target's own renderer, then through a plain reference renderer set on the director in its place,
 * and the two read-back images must agree in red, green and blue. Both renderers share one
 * SDL_Renderer, so clip and blend state carries over between them, and the reference must be gone
 * before the target is.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "OffscreenScene.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace tk::testing {
namespace {

using Kind = SdlOffscreenTarget::Kind;

// Hands every draw to SDL_RenderGeometry as it comes, blended, with no shortcut: the pixels SDL
// itself makes of the triangles, which SdlRenderer's fills, copies and left-out steps must match.
class TrianglesAsTheyCome : public Renderer {
public:
    // Borrows the target's SDL_Renderer without owning it, so the target must outlive this object.
    // The height is kept because vertices and clips have to be turned over from y up to y down.
    explicit TrianglesAsTheyCome(SdlOffscreenTarget& target)
        : renderer_(target.getRenderer().getSdlRenderer()) {
        target.getRenderer().getOutputSize(width_, height_);
    }
    // Frees just the copies made by textureFor; they belong to the SDL_Renderer, which must still
    // exist here.
    ~TrianglesAsTheyCome() override {
        for (auto& [texture, copy] : textures_) SDL_DestroyTexture(copy);
    }

    void beginFrame(const Color4B& clear) override {
        // Drops a clip that an earlier frame may have left on the shared SDL_Renderer.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
    }
    void drawTriangles(Texture* texture, const Vertex* vertices, int count) override {
        std::vector<SDL_Vertex> pixels;
        for (int i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            // SDL counts y downwards: in an output 100 pixels high, y 78 becomes 22. Texture
            // coordinates go through unchanged.
            pixels.push_back(SDL_Vertex{{v.position.x, static_cast<float>(height_) - v.position.y},
                                        {v.color.r, v.color.g, v.color.b, v.color.a},
                                        {v.texCoord.x, v.texCoord.y}});
        }
        const SDL_BlendMode mode = blend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        SDL_Texture* copy = textureFor(texture);
        // SDL_RenderGeometry takes the blend mode from the texture if there is one, and from the
        // renderer's draw state otherwise, so it is set on whichever applies.
        if (copy) {
            SDL_SetTextureBlendMode(copy, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, copy, pixels.data(), count, nullptr, 0);
    }
    void setBlendMode(BlendMode mode) override { blend_ = mode; }
    void pushClipRect(const Rect& r) override {
        // The rectangle's top edge becomes its y: Rect(5, 40, 33, 25) in a height of 100 starts at
        // 100 - 65 = 35 and covers rows 35 to 59.
        clips_.push_back(SDL_Rect{static_cast<int>(r.getMinX()), height_ - static_cast<int>(r.getMaxY()),
                                  static_cast<int>(r.size.width), static_cast<int>(r.size.height)});
        // A nested clip can only shrink the one below it. Storing the intersection lets
        // popClipRect restore the outer clip by taking the new last entry.
        if (clips_.size() > 1) SDL_IntersectRect(&clips_[clips_.size() - 2], &clips_.back(), &clips_.back());
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
    void popClipRect() override {
        clips_.pop_back();
        SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
    }
    void endFrame() override {}

private:
    SDL_Texture* textureFor(Texture* texture) {
        if (!texture) return nullptr;
        // One copy per texture for this object's whole life, keyed by address, so later changes to
        // a picture would not be seen.
        if (auto it = textures_.find(texture); it != textures_.end()) return it->second;
        const Image* image = texture->getImage();
        SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              image->getWidth(), image->getHeight());
        SDL_UpdateTexture(copy, nullptr, image->getPixels().data(), image->getWidth() * 4);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        textures_[texture] = copy;
        return copy;
    }

    SDL_Renderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<SDL_Rect> clips_;
    std::unordered_map<Texture*, SDL_Texture*> textures_;
};

// An opaque picture of w x h with a gradient, framed by a transparent texel on every side, as an
// atlas frame is.
Texture* framedPicture(int width, int height) {
    // Two texels more each way, and the loops start at 1, so the border keeps what a new Image
    // holds. A 40 x 30 picture sits in 42 x 32, and its red runs from 6 at x 1 to 255 at x 40.
    Image image(width + 2, height + 2);
    auto& pixels = image.getPixels();
    for (int y = 1; y <= height; ++y) {
        for (int x = 1; x <= width; ++x) {
            uint8_t* p = pixels.data() + (y * (width + 2) + x) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / width);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = 90;
            p[3] = 255;
        }
    }
    return Texture::createWithImage(std::move(image));
}

Sprite* pictureOf(Texture* texture, const Rect& texels) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setTextureRect(texels);
    return sprite;
}

Sprite* box(float width, float height, const Color3B& color, uint8_t opacity) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    sprite->setColor(color);
    sprite->setOpacity(opacity);
    return sprite;
}

// What a frame of the game holds, at positions that fall between pixels: a full opaque layer, then
// things drawn over it that a later opaque picture hides, translucent layers and boxes, opaque and
// translucent pictures drawn larger and at their size, one at alpha 0, and a clip.
void buildScene(Scene* scene) {
    scene->addChild(LayerColor::create(Color4B(20, 40, 60, 255)));
    Texture* picture = framedPicture(40, 30);
    const Rect whole(1, 1, 40, 30);
    // Spans x 40.3 to 80.3 and y 35.6 to 65.6, well inside the enlarged picture drawn later (18.8
    // to 104 and 25.65 to 78.75), so leaving it out must not change a pixel.
    Sprite* hidden = pictureOf(picture, whole);
    hidden->setPosition(60.3f, 50.6f);
    scene->addChild(hidden);
    // Exactly under the enlarged picture: its edge may show where GL's smoothing reaches past it.
    Sprite* under = box(40.f * 2.13f, 30.f * 1.77f, Color3B(250, 20, 200), 255);
    under->setPosition(61.4f, 52.2f);
    scene->addChild(under);
    Sprite* enlarged = pictureOf(picture, whole);
    enlarged->setScale(2.13f, 1.77f);
    enlarged->setPosition(61.4f, 52.2f);
    scene->addChild(enlarged);
    // Much enlarged, GL's smoothing reaches a few pixels into it from the transparent texels around;
    // what lies under that edge must stay drawn.
    Sprite* insideTheEdge = box(48.f - 4.f, 36.f - 4.f, Color3B(0, 255, 0), 255);
    insideTheEdge->setPosition(30.f, 45.f);
    scene->addChild(insideTheEdge);
    Sprite* magnified = pictureOf(framedPicture(8, 6), Rect(1, 1, 8, 6));
    magnified->setScale(6.f);
    magnified->setPosition(30.f, 45.f);
    scene->addChild(magnified);
    Sprite* asItIs = pictureOf(picture, whole);
    asItIs->setPosition(30.f, 20.f);
    scene->addChild(asItIs);
    Sprite* faded = pictureOf(picture, whole);
    faded->setOpacity(140);
    faded->setPosition(95.5f, 70.25f);
    scene->addChild(faded);
    Sprite* gone = pictureOf(picture, whole);
    gone->setOpacity(0);
    gone->setPosition(20.f, 80.f);
    scene->addChild(gone);
    Sprite* withItsFrame = pictureOf(picture, Rect(0, 0, 42, 32));  // reaches the transparent texels
    withItsFrame->setScale(1.5f);
    withItsFrame->setPosition(30.7f, 75.3f);
    scene->addChild(withItsFrame);
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 127), 97.4f, 40.6f);
    shade->setPosition(10.6f, 30.3f);
    scene->addChild(shade);
    LayerColor* panel = LayerColor::create(Color4B(230, 230, 230, 255), 50.5f, 20.25f);
    panel->setPosition(35.7f, 5.7f);
    scene->addChild(panel);
    Sprite* solid = box(21.6f, 13.3f, Color3B(54, 173, 224), 255);
    solid->setPosition(80.3f, 15.8f);
    scene->addChild(solid);
    Sprite* glass = box(30.f, 9.5f, Color3B(255, 196, 0), 235);
    glass->setPosition(60.f, 92.6f);
    scene->addChild(glass);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(5.f, 40.f, 33.f, 25.f));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    // Reaches past the clip on all four sides, so the clip alone decides where the shade ends.
    LayerColor* clippedShade = LayerColor::create(Color4B(255, 255, 255, 90), 60.f, 60.f);
    clippedShade->setPosition(0.5f, 20.5f);
    clip->addChild(clippedShade);
    scene->addChild(clip);
    // The top band: an opaque layer over everything drawn there before.
    LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 255), 120.f, 12.f);
    band->setPosition(0.f, 78.f);
    scene->addChild(band);
}

size_t differingPixels(const Image& a, const Image& b) {
    // Images of different sizes cannot be compared; the largest count makes the caller's check for
    // 0 fail.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return SIZE_MAX;
    size_t count = 0;
    for (size_t i = 0; i < a.getPixels().size(); i += 4) {
        // Alpha is left out: only red, green and blue decide.
        count += a.getPixels()[i] != b.getPixels()[i] || a.getPixels()[i + 1] != b.getPixels()[i + 1] ||
                 a.getPixels()[i + 2] != b.getPixels()[i + 2];
    }
    return count;
}

void expectTheSamePixelsAsSdlsTriangles(Kind kind) {
    OffscreenScene offscreen(120, 100, kind);
    if (!offscreen.isReady()) GTEST_SKIP() << "no such renderer here";
    buildScene(offscreen.scene());
    const Image drawn = offscreen.draw();
    // Declared after offscreen, so it is destroyed first, while the SDL_Renderer its textures
    // belong to still exists.
    TrianglesAsTheyCome plain(offscreen.target());
    Director::getInstance()->setRenderer(&plain);
    offscreen.runner().step(0.f);
    const Image reference = offscreen.target().readPixels();
    // The director must not keep a pointer to plain, which ends with this function.
    Director::getInstance()->setRenderer(&offscreen.target().getRenderer());
    EXPECT_EQ(differingPixels(drawn, reference), 0u);
}

TEST(SdlRendererShortcuts, SoftwareGivesTheSamePixelsAsSdlsOwnTriangles) {
    expectTheSamePixelsAsSdlsTriangles(Kind::Software);
}

TEST(SdlRendererShortcuts, AcceleratedGivesTheSamePixelsAsSdlsOwnTriangles) {
    expectTheSamePixelsAsSdlsTriangles(Kind::Accelerated);
}

}  // namespace
}  // namespace tk::testing
