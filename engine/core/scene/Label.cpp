/*
 * Keeps a text, its layout and its rasterised texture in step. The setters that affect the layout
 * store their value and call relayout, which asks FontStack for the faces, builds a new
 * TextLayout, resizes the node and drops the texture; getTexture makes the picture again when it
 * is next needed. Colour and opacity stay out of that path and are applied to the quad in draw.
 */
#include "scene/Label.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "base/Log.h"
#include "platform/Device.h"
#include "platform/FontLocator.h"
#include "render/Renderer.h"
#include "scene/FontFaceCache.h"
#include "scene/FontStack.h"
#include "scene/TexturedQuad.h"

namespace tk {

namespace {

// Zero, negative, infinite and NaN sizes all become 1, so the layout gets a positive, finite size.
float saneFontSize(float size) {
    if (std::isfinite(size) && size > 0.f) return size;
    log("label font size %g is not positive: 1 is used", static_cast<double>(size));
    return 1.f;
}

Label::LayoutListener& layoutListener() {
    static Label::LayoutListener listener;
    return listener;
}

// Treats 255 as 1 and rounds to the nearest step: 100 and 150 give (15000 + 127) / 255 = 59, where
// plain division would give 58. With 255 on one side the other value comes back unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

}  // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    // The label joins the autorelease pool only after it is set up; on failure it is not in the
    // pool yet and is deleted here.
    if (label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& /*fontName*/, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    auto* label = new Label();
    if (label->initWithSystemFont(text, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

void Label::setSystemFontPath(const std::string& path, int faceIndex) {
    FontFaceCache::getInstance().setSystemFont(path, faceIndex);
}

const std::string& Label::getSystemFontPath() {
    return FontFaceCache::getInstance().getSystemFontPath();
}

void Label::setLayoutListener(LayoutListener listener) {
    layoutListener() = std::move(listener);
}

// Lays nothing out: a bare label keeps an empty layout until a setter or an initWith method calls
// relayout.
bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    text_ = text;
    fontFile_ = fontFile;
    // Located once; later relayouts reuse this path and index. fontFile_ keeps the name as given
    // for the message in relayout.
    const FontLocation font = FontLocator::getInstance().locate(fontFile);
    fontPath_ = font.path;
    fontFaceIndex_ = font.faceIndex;
    systemFont_ = false;
    fontSize_ = saneFontSize(fontSize);
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    return relayout();
}

bool Label::initWithSystemFont(const std::string& text, float fontSize, const Size& dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!init()) return false;
    text_ = text;
    systemFont_ = true;
    fontSize_ = saneFontSize(fontSize);
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    return relayout();
}

bool Label::relayout() {
    const std::string language = Device::getLanguageCode();
    const FontLocation own = systemFont_ ? FontLocation() : FontLocation{fontPath_, fontFaceIndex_};
    TextStyle style = FontStack::getInstance().styleFor(own, fontSize_, language);
    if (!systemFont_ && style.font && style.font->getPath() != fontPath_) {
        static std::set<std::string> reported;
        if (reported.insert(fontFile_).second) {
            log("font \"%s\" not found: the system font stands in", fontFile_.c_str());
        }
    }
    // A fixed width wins over the maximum: width 200 with maximum 120 wraps at 200, width 0 with
    // maximum 120 wraps at 120.
    style.wrapWidth = dimensions_.width > 0.f ? dimensions_.width : maxLineWidth_;
    style.box = dimensions_;
    style.hAlignment = hAlignment_;
    style.vAlignment = vAlignment_;
    style.lineHeight = lineHeight_;
    layout_ = style.font ? TextLayout(text_, style) : TextLayout();
    texture_.reset();
    setContentSize(style.font ? layout_.getSize() : dimensions_);
    // Comes last so that the listener sees the new layout and size. It is called even when no font
    // was opened, with an empty layout.
    if (layoutListener()) layoutListener()(*this);
    return style.font != nullptr;
}

void Label::setString(const std::string& text) {
    // Equal text skips the shaping and keeps the texture.
    if (text == text_) return;
    text_ = text;
    relayout();
}

// Needs no relayout: draw multiplies the colour in, so layout and texture stay valid.
void Label::setTextColor(const Color4B& color) {
    textColor_ = color;
}

void Label::setFontSize(float size) {
    fontSize_ = saneFontSize(size);
    relayout();
}

void Label::setDimensions(float width, float height) {
    // A negative side becomes 0, which means not fixed.
    dimensions_ = Size(std::max(width, 0.f), std::max(height, 0.f));
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(width, 0.f);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    hAlignment_ = hAlignment;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(hAlignment_, vAlignment);
}

void Label::setLineHeight(float height) {
    lineHeight_ = std::max(height, 0.f);
    relayout();
}

Texture* Label::getTexture() {
    if (!texture_) {
        TextLayout::Raster raster = layout_.rasterize();
        if (raster.image.isEmpty()) return nullptr;
        // Set along with the texture, so draw reads it only after getTexture has returned one.
        textureOrigin_ = Vec2(static_cast<float>(raster.left), static_cast<float>(raster.top));
        texture_ = Texture::createWithImage(std::move(raster.image), "label:" + text_.substr(0, 32));
    }
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* texture = getTexture();
    if (!texture) return;
    // The picture is one pixel a unit and may reach out of the box (its origin is from the box's
    // top-left corner, y down); the text hangs from the top of the content box when the box was
    // resized by hand.
    const Size size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    const float left = textureOrigin_.x;
    // Turns the y-down origin into the node's y-up space. With a content height of 40, an origin
    // of 5 and a picture 30 high, bottom is 40 - 5 - 30 = 5; at height 60 it is 25, still 5 below
    // the top.
    const float bottom = getContentSize().height - textureOrigin_.y - size.height;
    const Color3B& tint = getDisplayedColor();
    const Color4B color(multiply(textColor_.r, tint.r), multiply(textColor_.g, tint.g),
                        multiply(textColor_.b, tint.b), multiply(textColor_.a, getDisplayedOpacity()));
    TexturedQuad quad;
    quad.area = Rect(left, bottom, size.width, size.height);
    quad.color = color;
    std::vector<Vertex> vertices;
    quad.appendTo(vertices, nodeToWorld);
    renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()));
}

}  // namespace tk
