#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/TextLayout.h"

namespace tk {

// A text. Its content size is the laid-out text measured with the real font (or the fixed
// dimensions when set), and it draws exactly that layout, rasterised the first time it is drawn
// after a change; ink that hangs out of the lines (a descender of the Latin face under a rounded
// line) is drawn where it lies, outside the content box.
//
// Font: a TrueType/OpenType file from the search paths or the installed face the room's
// "fonts/faces.plist" names for it (FontLocator), or the system font (see setSystemFontPath). A font file that cannot be found or opened is logged once and the system font
// stands in; characters a font lacks are taken from the next face of the font stack (FontStack), and
// the text is shaped and broken into lines as docs/text.md tells.
//
// Size: with dimensions of width 0 the text is as wide as its widest line and wraps only at "\n"
// (or at the maximum line width when one is set); with a width the text wraps at it. With a height
// the text is placed in the box by the vertical alignment; otherwise the box is as high as the lines.
class Label : public Node {
public:
    static Label* create();
    // Null only when neither the font file nor the system font can be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The font name is the platform's (such as "Arial"); every name draws with the system font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    // The font file of system-font labels: by default the first of the usual platform fonts found
    // (Noto Sans CJK, then DejaVu Sans). `faceIndex` picks a face of a font collection.
    static void setSystemFontPath(const std::string& path, int faceIndex = 0);
    static const std::string& getSystemFontPath();

    // Told of each label whenever its text is laid out anew (the tests audit every text the game
    // shows with it); empty for none.
    using LayoutListener = std::function<void(const Label&)>;
    static void setLayoutListener(LayoutListener listener);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return static_cast<int>(layout_.getLineCount()); }

    // The glyphs' colour (white unless set); the node's colour and opacity tint it further.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // The resolved font file, or empty for system-font labels; the face's index in it.
    const std::string& getFontFile() const { return fontPath_; }
    int getFontFaceIndex() const { return fontFaceIndex_; }
    bool isSystemFont() const { return systemFont_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    float getWidth() const { return dimensions_.width; }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getHeight() const { return dimensions_.height; }
    // Wraps lines longer than this without fixing the label's width; 0 turns it off.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // 0 (the default) uses the font's own line spacing.
    void setLineHeight(float height);
    float getLineHeight() const { return layout_.getLineHeight(); }

    const TextLayout& getLayout() const { return layout_; }
    // The rasterised text (made now if needed); null for an empty label.
    Texture* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Label() = default;

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    // Lays the text out again and resizes the label; false when no font could be opened.
    bool relayout();

    std::string text_;
    std::string fontFile_;  // as given
    std::string fontPath_;  // resolved through the search paths or the room's installed faces
    int fontFaceIndex_ = 0;
    bool systemFont_ = true;
    float fontSize_ = 12.f;
    Size dimensions_;
    float maxLineWidth_ = 0.f;
    float lineHeight_ = 0.f;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    TextLayout layout_;
    RefPtr<Texture> texture_;
    Vec2 textureOrigin_;  // the picture's top-left corner from the box's, y down
};

}  // namespace tk
