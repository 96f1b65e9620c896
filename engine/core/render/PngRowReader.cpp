/*
 * Reads a PNG through libpng a few rows at a time, as 8-bit RGBA. open() checks the signature, has
 * readHeader() set up the conversion and accepts only pictures whose rows come in order;
 * readRows() then goes on from the last row read. State keeps the file and libpng's structures
 * between the calls, and close() frees them after a failure, after the last row or with the
 * reader. An error in libpng jumps back into readHeader() or readRowsInto(), which return false
 * with the text left in State.
 */
#include "render/PngRowReader.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "render/Image.h"

namespace tk {

// libpng reports an error by a long jump back to the call that set it up. The functions that set
// one up below hold no object with a destructor, so the jump skips nothing.
struct PngRowReader::State {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Kept here because the text must outlast the jump; snprintf cuts it to 159 characters.
    char message[160] = {};
};

namespace {

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngRowReader::State*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "damaged");
    // libpng does not allow an error handler to return, so control leaves by the jump.
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad checksum, an odd colour profile) do not stop the pixels.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    // png_error() does not return, so a short read is not taken for a full one.
    if (std::fread(out, 1, count, file) != count) png_error(png, "the file ends before the picture does");
}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int interlace = PNG_INTERLACE_NONE;
    size_t rowBytes = 0;
};

// Reads the header and sets up the conversion to 8-bit RGBA.
bool readHeader(PngRowReader::State& state, Header& header) {
    // Comes back here with a nonzero value when a call below fails. Each function sets its own
    // jump point, since jumping into one that has returned is undefined.
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_set_read_fn(state.png, state.file, readBytes);
    // open() has already read the 8 signature bytes from the file.
    png_set_sig_bytes(state.png, 8);
    png_read_info(state.png, state.info);
    int depth = 0, colour = 0;
    png_get_IHDR(state.png, state.info, &header.width, &header.height, &depth, &colour, &header.interlace,
                 nullptr, nullptr);
    const bool transparentColour = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    // These steps bring each kind of PNG to four bytes a texel. Grey of 2 bits without a tRNS
    // chunk is widened to 8 bits, turned into RGB and given a filler of 255 as alpha; a palette
    // with tRNS becomes RGB and takes its alpha from that chunk.
    if (depth == 16) png_set_strip_16(state.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(state.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(state.png);
    if (transparentColour) png_set_tRNS_to_alpha(state.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(state.png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparentColour) png_set_filler(state.png, 0xff, PNG_FILLER_AFTER);
    // Makes `info` describe the converted rows, so the row size read next is the one after
    // conversion: 400 bytes for 100 texels.
    png_read_update_info(state.png, state.info);
    header.rowBytes = png_get_rowbytes(state.png, state.info);
    return true;
}

bool readRowsInto(PngRowReader::State& state, uint8_t* rgba, int rows, size_t rowBytes) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    for (int row = 0; row < rows; ++row) png_read_row(state.png, rgba + static_cast<size_t>(row) * rowBytes, nullptr);
    return true;
}

}  // namespace

PngRowReader::PngRowReader() = default;

PngRowReader::~PngRowReader() {
    close();
}

void PngRowReader::close() {
    if (!state_) return;
    // Either pointer can be null when open() ran out of memory halfway.
    if (state_->png) png_destroy_read_struct(&state_->png, state_->info ? &state_->info : nullptr, nullptr);
    if (state_->file) std::fclose(state_->file);
    state_.reset();
}

PngRowReader::Opened PngRowReader::open(const std::string& path, std::string& reason) {
    // A reader can be used again: whatever an earlier open() left is let go first.
    close();
    width_ = height_ = rowsRead_ = 0;
    state_ = std::make_unique<State>();
    state_->file = std::fopen(path.c_str(), "rb");
    if (!state_->file) {
        reason = std::string("cannot be read: ") + std::strerror(errno);
        close();
        return Opened::Failed;
    }
    png_byte signature[8] = {};
    // A file shorter than 8 bytes counts as no PNG too. BandedDecode answers NotPng by trying the
    // whole-picture decoder, which also reads JPEG.
    if (std::fread(signature, 1, sizeof signature, state_->file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        reason = "is no PNG file";
        close();
        return Opened::NotPng;
    }
    state_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state_.get(), onError, onWarning);
    if (state_->png) state_->info = png_create_info_struct(state_->png);
    if (!state_->png || !state_->info) {
        reason = "cannot be decoded: out of memory";
        close();
        return Opened::Failed;
    }
    Header header;
    if (!readHeader(*state_, header)) {
        // The message lives in state_, so it is copied before close() frees it.
        reason = std::string("cannot be decoded: ") + state_->message;
        close();
        return Opened::Failed;
    }
    // Checked while still unsigned, so the casts to int below cannot overflow.
    if (header.width == 0 || header.height == 0 || header.width > Image::kMaxSide ||
        header.height > Image::kMaxSide) {
        reason = "is refused: " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                 " is larger than " + std::to_string(Image::kMaxSide) + " a side";
        close();
        return Opened::Failed;
    }
    // readRows() puts rows width x 4 bytes apart; longer rows would run past the caller's buffer.
    if (header.rowBytes != static_cast<size_t>(header.width) * 4) {
        reason = "cannot be decoded: its rows do not become RGBA";
        close();
        return Opened::Failed;
    }
    // Interlaced rows are spread over several passes, so one pass from the top does not give
    // finished rows.
    if (header.interlace != PNG_INTERLACE_NONE) {
        close();
        return Opened::Interlaced;
    }
    width_ = static_cast<int>(header.width);
    height_ = static_cast<int>(header.height);
    return Opened::Rows;
}

bool PngRowReader::readRows(uint8_t* rgba, int rows, std::string& reason) {
    // A request past the end is cut to what is left: with 96 of 100 rows read, 32 become 4.
    if (rows > height_ - rowsRead_) rows = height_ - rowsRead_;
    // After the last row state_ is gone, yet asking again succeeds and writes nothing. height_ is
    // 0 unless open() returned Rows, so a reader without a picture goes on to the error below.
    if (rows <= 0 && height_ > 0) return true;
    if (!state_) {
        reason = "cannot be decoded: nothing is open";
        return false;
    }
    if (!readRowsInto(*state_, rgba, rows, static_cast<size_t>(width_) * 4)) {
        reason = std::string("cannot be decoded: ") + state_->message;
        // rowsRead_ stays as it was, so a further call finds nothing open and fails as well.
        close();
        return false;
    }
    rowsRead_ += rows;
    // The last row is in: the file and libpng's buffers go now, not when the reader does.
    if (rowsRead_ == height_) close();
    return true;
}

}  // namespace tk
