#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

// A picture with its fully transparent border cut away. The kept rectangle is remembered by its
// offset inside the original picture, so the frame can still stand for the whole picture.
struct TrimmedImage {
    std::string name;  // the frame name: the file name, e.g. "back_4.png"
    int sourceWidth = 0;
    int sourceHeight = 0;
    int trimX = 0;  // the kept rectangle's top-left corner in the original, y down
    int trimY = 0;
    int width = 0;  // the kept rectangle's size; at least 1 x 1 even for an empty picture
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, width x height

    // Null when the file cannot be read as a picture; the reason goes to error.
    static std::optional<TrimmedImage> load(const std::string& path, std::string& error);
    // Cuts the border of an RGBA picture held in memory.
    static TrimmedImage trim(std::string name, int width, int height, const uint8_t* rgba);
};

}  // namespace atlas
