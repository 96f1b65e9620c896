// atlas_packer: packs the PNG frames of a folder into the game's sprite atlases.
//
//   atlas_packer --in FRAMES_DIR --out OUT_DIR [--count 8] [--max 2048] [--padding 2] [--prefix atlas]
//
// --count 0 makes as many atlases as the frames need.
// Every *.png of FRAMES_DIR becomes a frame named after its file, trimmed of its transparent border.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "TrimmedImage.h"

namespace {

// Returns 2, so main can end with its result; failures while reading, packing or writing end with
// 1 instead.
int usage() {
    std::fprintf(stderr,
                 "usage: atlas_packer --in FRAMES_DIR --out OUT_DIR [--count 8] [--max 2048] [--padding 2] "
                 "[--prefix atlas]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string in;
    std::string out;
    std::string prefix = "atlas";
    int count = 8;
    int maxSize = 2048;
    int padding = 2;
    // Arguments are read in pairs of key and value, so a lone last argument never enters the loop.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--in") {
            in = value;
        } else if (key == "--out") {
            out = value;
        } else if (key == "--prefix") {
            prefix = value;
        } else if (key == "--count") {
            count = std::atoi(value.c_str());
        } else if (key == "--max") {
            maxSize = std::atoi(value.c_str());
        } else if (key == "--padding") {
            padding = std::atoi(value.c_str());
        } else {
            return usage();
        }
    }
    // Full pairs plus the program name make argc odd; "--in A --out" gives argc 4, which is even
    // and refused here. A --max that is no number reads as 0 through atoi and falls below 4.
    if (in.empty() || out.empty() || count < 0 || maxSize < 4 || padding < 0 || argc % 2 == 0) return usage();

    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an iterator already at its end, so the loop
    // is skipped and the check after it reports the reason.
    for (const auto& entry : std::filesystem::directory_iterator(in, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path().string());
    }
    if (ec) {
        std::fprintf(stderr, "atlas_packer: cannot read %s: %s\n", in.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting gives the frames the same order, and so the same
    // indices, on each run.
    std::sort(files.begin(), files.end());
    std::vector<atlas::TrimmedImage> images;
    for (const std::string& file : files) {
        std::string error;
        auto image = atlas::TrimmedImage::load(file, error);
        if (!image) {
            std::fprintf(stderr, "atlas_packer: %s\n", error.c_str());
            return 1;
        }
        images.push_back(std::move(*image));
    }

    // Packing comes before the output folder is made, so frames that cannot be packed end the run
    // without creating it.
    const atlas::PackResult pack = atlas::AtlasPacker(count, maxSize, padding).pack(images);
    if (!pack.error.empty()) {
        std::fprintf(stderr, "atlas_packer: %s\n", pack.error.c_str());
        return 1;
    }
    std::filesystem::create_directories(out, ec);
    std::string error;
    if (!atlas::AtlasWriter(prefix).write(out, images, pack, error)) {
        std::fprintf(stderr, "atlas_packer: %s\n", error.c_str());
        return 1;
    }
    // RGBA takes 4 bytes a pixel: one 2048 x 2048 atlas is 16777216 bytes, printed as 16.0 MB. 4LL
    // makes the product at least 64 bits wide.
    long long bytes = 0;
    for (size_t a = 0; a < pack.widths.size(); ++a) {
        bytes += 4LL * pack.widths[a] * pack.heights[a];
        std::printf("%s%zu: %d x %d\n", prefix.c_str(), a, pack.widths[a], pack.heights[a]);
    }
    std::printf("%zu frames, texture memory %.1f MB\n", images.size(), static_cast<double>(bytes) / (1024.0 * 1024.0));
    return 0;
}
