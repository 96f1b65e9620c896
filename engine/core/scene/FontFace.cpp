#include "scene/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <utility>

#include "base/Log.h"
#include "platform/RegularFile.h"
#include "scene/FontFileCheck.h"

namespace tk {

namespace {

using LibraryHandle = std::shared_ptr<FT_LibraryRec_>;

LibraryHandle freeTypeLibrary() {
    static std::weak_ptr<FT_LibraryRec_> shared;
    if (LibraryHandle alive = shared.lock()) return alive;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        warn("FreeType could not be initialised");
        return nullptr;
    }
    LibraryHandle handle(library, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = handle;
    return handle;
}

// A FreeType size of a CFF face holds hinting data for each of its sub-fonts: about 24 KB for Noto
// Sans CJK, and a room's labels come in dozens of sizes. A file keeps the sizes of only its faces
// used last; a face whose size was let go makes it again when it next measures or draws a glyph.
constexpr size_t kLiveSizes = 6;

// One opened face of a file; every size of it shares the glyph outlines.
struct FontFile {
    LibraryHandle library;
    FT_Face face = nullptr;
    hb_face_t* shapingFace = nullptr;  // reads its tables through `face`
    std::list<FontFace::Impl*> liveSizes;  // the faces whose FreeType size exists, used last first
    ~FontFile() {
        if (shapingFace) hb_face_destroy(shapingFace);
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<FontFile> openFontFile(const std::string& path, int faceIndex) {
    static std::map<std::pair<std::string, int>, std::weak_ptr<FontFile>> files;
    auto key = std::make_pair(path, faceIndex);
    if (auto alive = files[key].lock()) return alive;
    // Only a file: a FIFO would block FreeType's read.
    std::string problem;
    RegularFile::Status status = RegularFile::Status::Ok;
    const int fd = RegularFile::open(path, O_RDONLY, false, problem, &status);
    if (fd < 0) {
        // A missing font is the caller's to say.
        if (status != RegularFile::Status::NotFound) warn("font \"%s\" cannot be opened: %s", path.c_str(), problem.c_str());
        return nullptr;
    }
    ::close(fd);
    // A damaged file still opens, and loses glyphs later without a word: said here, once a file.
    if (!checkFontFile(path, faceIndex, problem))
        warn("font \"%s\" (face %d): %s", path.c_str(), faceIndex, problem.c_str());
    auto file = std::make_shared<FontFile>();
    file->library = freeTypeLibrary();
    if (!file->library) return nullptr;
    if (FT_New_Face(file->library.get(), path.c_str(), faceIndex, &file->face) != 0) {
        file->face = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(file->face)) return nullptr;
    FT_Select_Charmap(file->face, FT_ENCODING_UNICODE);
    file->shapingFace = hb_ft_face_create_referenced(file->face);
    files[key] = file;
    return file;
}

float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.f;
}

}  // namespace

struct FontFace::Impl {
    std::shared_ptr<FontFile> file;
    FT_F26Dot6 charSize = 0;
    FT_Size size = nullptr;  // made when needed (kLiveSizes)
    // HarfBuzz's own OpenType functions at the face's scale: shaping does not depend on which
    // FreeType size of the file is active.
    hb_font_t* shapingFont = nullptr;
    ~Impl() {
        if (shapingFont) hb_font_destroy(shapingFont);
        dropSize();
    }
    void dropSize() {
        if (!size) return;
        FT_Done_Size(size);
        size = nullptr;
        file->liveSizes.remove(this);
    }
    // Makes this face's size the one FreeType measures and draws with.
    bool activate() {
        std::list<Impl*>& live = file->liveSizes;
        if (size) {
            live.splice(live.begin(), live, std::find(live.begin(), live.end(), this));
            return FT_Activate_Size(size) == 0;
        }
        while (live.size() >= kLiveSizes) live.back()->dropSize();
        if (FT_New_Size(file->face, &size) != 0) {
            size = nullptr;
            return false;
        }
        live.push_front(this);
        return FT_Activate_Size(size) == 0 && FT_Set_Char_Size(file->face, 0, charSize, 72, 72) == 0;
    }
};

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int faceIndex, float pixelSize) {
    auto impl = std::make_unique<Impl>();
    impl->file = openFontFile(path, faceIndex);
    if (!impl->file) return nullptr;
    FT_Face face = impl->file->face;
    const auto charSize = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.f));
    impl->charSize = charSize;
    if (!impl->activate()) return nullptr;
    impl->shapingFont = hb_font_create(impl->file->shapingFace);
    hb_font_set_scale(impl->shapingFont, static_cast<int>(charSize), static_cast<int>(charSize));
    std::shared_ptr<FontFace> result(new FontFace(path, faceIndex, pixelSize, std::move(impl)));
    const FT_Size_Metrics& metrics = face->size->metrics;
    result->ascender_ = fromFixed(metrics.ascender);
    result->descender_ = fromFixed(metrics.descender);
    result->lineHeight_ = fromFixed(metrics.height);
    if (result->lineHeight_ <= 0.f) result->lineHeight_ = result->ascender_ - result->descender_;
    return result;
}

FontFace::FontFace(std::string path, int faceIndex, float pixelSize, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), faceIndex_(faceIndex), pixelSize_(pixelSize), impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

uint32_t FontFace::getGlyphIndex(char32_t character) const {
    auto found = glyphIndices_.find(character);
    if (found != glyphIndices_.end()) return found->second;
    const uint32_t index = FT_Get_Char_Index(impl_->file->face, static_cast<FT_ULong>(character));
    glyphIndices_.emplace(character, index);
    return index;
}

hb_font_t* FontFace::getShapingFont() const {
    return impl_->shapingFont;
}

float FontFace::getAdvance(uint32_t glyphIndex) {
    auto found = advances_.find(glyphIndex);
    if (found != advances_.end()) return found->second;
    float advance = 0.f;
    FT_Face face = impl_->file->face;
    if (impl_->activate() && FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0) {
        advance = fromFixed(face->glyph->advance.x);
    }
    advances_.emplace(glyphIndex, advance);
    return advance;
}

bool FontFace::renderGlyph(uint32_t glyphIndex, GlyphBitmap& out) {
    FT_Face face = impl_->file->face;
    if (!impl_->activate() || FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.pitch = bitmap.pitch;
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.monochrome = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    out.buffer = bitmap.buffer;
    return true;
}

}  // namespace tk
