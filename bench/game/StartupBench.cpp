// From the start of a process to the first drawn frame of the logo scene (the game's own start:
// the view, the eight atlases' frames, the content, the host's services), against decoding the
// eight atlas pictures one after another. The game decodes a picture only when it is first drawn.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchRoom.h"
#include "FirstFrameChild.h"
#include "render/Image.h"
#include "scene/AtlasManifest.h"

extern char** environ;

namespace {

using Kind = tk::SdlOffscreenTarget::Kind;

// Runs this program again as a child that starts the game, draws its first frame and exits at once.
bool spawnFirstFrame(Kind kind, const std::string& saveFolder) {
    const std::string program = "/proc/self/exe";
    std::vector<std::string> arguments{program, FirstFrameChild::kOption,
                                       kind == Kind::Software ? "software" : "accelerated", saveFolder};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstFrame(benchmark::State& state, Kind kind) {
    std::random_device random;
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("tamarku-bench-start-" + std::to_string(random()));
    for (auto _ : state) {
        std::filesystem::remove_all(save);
        const auto start = std::chrono::steady_clock::now();
        const bool drawn = spawnFirstFrame(kind, save.string());
        const auto end = std::chrono::steady_clock::now();
        if (!drawn) {
            state.SkipWithError("the child did not draw its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(save);
}

void BM_DecodeEightAtlases(benchmark::State& state) {
    const std::string room = benchRoomFolder();
    std::vector<std::string> pictures = tk::AtlasManifest::pictureFiles(room + "/game");
    for (std::string& picture : tk::AtlasManifest::pictureFiles(room)) pictures.push_back(std::move(picture));
    for (auto _ : state) {
        for (const std::string& picture : pictures) {
            const tk::Image image = tk::Image::load(picture);
            if (image.isEmpty()) {
                state.SkipWithError("an atlas cannot be decoded");
                return;
            }
            benchmark::DoNotOptimize(image.getPixels().data());
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_StartToFirstFrame, software, Kind::Software)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, accelerated, Kind::Accelerated)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_DecodeEightAtlases)->Unit(benchmark::kMillisecond)->Iterations(5);
