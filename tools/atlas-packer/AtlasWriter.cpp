/*
 * Turns a pack result into files, one picture and one property list for each atlas. For every
 * atlas, write copies the placed images onto an RGBA canvas, encodes it as PNG and then stores the
 * text that plistText builds. Both need the same image list that was packed, because placements
 * hold indices into it. Writing stops at the first failure, and files already written stay.
 */
#include "AtlasWriter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stb_image_write.h"

namespace atlas {
namespace {

// Works character by character, so the ampersand of an inserted entity is not escaped again.
// Quotes pass unchanged, which is enough because the text goes between tags and not into
// attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

// Writes the value only; the caller has to write its key first.
void sizeDict(std::ostringstream& out, int w, int h) {
    out << "<dict><key>width</key><integer>" << w << "</integer><key>height</key><integer>" << h
        << "</integer></dict>\n";
}

}  // namespace

AtlasWriter::AtlasWriter(std::string prefix) : prefix_(std::move(prefix)) {}

// The index must be one of the pack's atlases, as it is used unchecked to look up the size.
std::string AtlasWriter::plistText(int atlasIndex, const std::vector<TrimmedImage>& images,
                                   const PackResult& pack) const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Placement& p : pack.placements) {
        // Skipping the other atlases' placements keeps the order of the pack, which is by name.
        if (p.atlas != atlasIndex) continue;
        const TrimmedImage& image = images[p.image];
        out << "<key>" << escaped(image.name) << "</key>\n<dict>\n<key>frame</key><dict><key>x</key><integer>" << p.x
            << "</integer><key>y</key><integer>" << p.y << "</integer><key>width</key><integer>" << image.width
            << "</integer><key>height</key><integer>" << image.height << "</integer></dict>\n";
        // The frame above has the trimmed size. The source size and the trim offset let a reader
        // put it back where it was in the untrimmed picture.
        out << "<key>sourceSize</key>";
        sizeDict(out, image.sourceWidth, image.sourceHeight);
        out << "<key>trim</key><dict><key>x</key><integer>" << image.trimX << "</integer><key>y</key><integer>"
            << image.trimY << "</integer></dict>\n</dict>\n";
    }
    out << "</dict>\n<key>metadata</key>\n<dict>\n<key>formatVersion</key><integer>1</integer>\n<key>size</key>";
    sizeDict(out, pack.widths[static_cast<size_t>(atlasIndex)], pack.heights[static_cast<size_t>(atlasIndex)]);
    // Must stay the same name that write gives the picture. It has no folder, so the two files are
    // expected side by side.
    out << "<key>texture</key><string>" << escaped(prefix_ + std::to_string(atlasIndex) + ".png")
        << "</string>\n</dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool AtlasWriter::write(const std::string& folder, const std::vector<TrimmedImage>& images, const PackResult& pack,
                        std::string& error) const {
    for (size_t a = 0; a < pack.widths.size(); ++a) {
        const int w = pack.widths[a];
        const int h = pack.heights[a];
        // Starts as all zeros, so padding and unused space stay fully transparent.
        std::vector<uint8_t> canvas(static_cast<size_t>(w) * h * 4, 0);
        for (const Placement& p : pack.placements) {
            if (p.atlas != static_cast<int>(a)) continue;
            const TrimmedImage& image = images[p.image];
            for (int y = 0; y < image.height; ++y) {
                // Copies one row of pixels, 4 bytes each. On a canvas 8 wide, the first row of a
                // frame at x 2, y 1 starts at byte (1 * 8 + 2) * 4 = 40. The frame must lie inside
                // the canvas, which holds because the pack's sizes cover its placements.
                std::copy(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width * 4,
                          image.pixels.begin() + static_cast<ptrdiff_t>(y + 1) * image.width * 4,
                          canvas.begin() + (static_cast<ptrdiff_t>(p.y + y) * w + p.x) * 4);
            }
        }
        const std::string base = (std::filesystem::path(folder) / (prefix_ + std::to_string(a))).string();
        std::string png;
        // Captures nothing, so that it converts to the plain function pointer stb takes; the
        // string arrives through context. It appends because stb may deliver the data in several
        // pieces.
        const auto append = [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        };
        std::ofstream picture(base + ".png", std::ios::binary | std::ios::trunc);
        if (!stbi_write_png_to_func(append, &png, w, h, 4, canvas.data(), w * 4) || !(picture << png)) {
            error = "cannot write " + base + ".png";
            return false;
        }
        std::ofstream plist(base + ".plist", std::ios::binary);
        plist << plistText(static_cast<int>(a), images, pack);
        // A failed open also leaves the stream in a failed state, so this check covers it too.
        if (!plist) {
            error = "cannot write " + base + ".plist";
            return false;
        }
    }
    return true;
}

}  // namespace atlas
