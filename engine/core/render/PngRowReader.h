#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tk {

// Reads a PNG file a few rows at a time as 8-bit RGBA with straight alpha, rows from the top, the
// same pixels Image::load gives: 16-bit samples keep their high byte, grey becomes RGB, a palette
// or a transparent colour becomes alpha, and a picture without alpha is opaque. Only the file's
// bytes still to be inflated and a row or two of the reader are held, never the whole picture.
// An interlaced picture cannot be read that way (its passes each cover the whole picture): open()
// tells, and the caller decodes it whole. Any thread; one reader is used by one thread at a time.
class PngRowReader {
public:
    PngRowReader();
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    enum class Opened { Rows, Interlaced, NotPng, Failed };
    // Reads the header. After Failed or NotPng, `reason` says why; after Interlaced nothing more
    // can be read.
    Opened open(const std::string& path, std::string& reason);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getRowsRead() const { return rowsRead_; }

    // The next `rows` rows (at most those left) into `rgba`, width x 4 bytes a row. False with the
    // reason when the file is damaged or ends early; nothing more can be read then.
    bool readRows(uint8_t* rgba, int rows, std::string& reason);

    // libpng's objects and the open file (PngRowReader.cpp).
    struct State;

private:
    void close();

    std::unique_ptr<State> state_;
    int width_ = 0;
    int height_ = 0;
    int rowsRead_ = 0;
};

}  // namespace tk
