// The game's five performance figures, each measured against its floor in the same run:
//
//   tamarku_bench [--room DIR] [--walkthrough FILE] [--cores N] [--runs N]
//
// 1. start-up: process start to the first drawn frame of the logo scene (a child process on N cores,
//    2 unless told), against decoding the atlases one after another into textures;
// 2. a frame of the busiest screen (the room view of back 40 with its overlays and particles, a
//    close-up open, both bars, the minigame's counter) updated and drawn at 1080 x 1920 offscreen,
//    against a plain SDL program drawing the same textured quads into the same kind of picture;
// 3. a move: touch end on an arrow to the new room view built, against building that view alone;
// 4. a tap that sets a flag and gives an item, with the saves written off the game's thread: the
//    longest frame of the game's thread across it (99th percentile) against one frame at 60 Hz, and
//    touch end to every save file durable on disk against one durable write of a small file;
// 5. peak resident memory (VmHWM) of a child process drawn from the logo through the walkthrough
//    to the busiest screen, against the texture bytes of the loaded atlases plus 40 MB.
// The window's figures (idle, moving, cold start) are bench/window/window_figures.py's.
// See docs/performance.md.
#include <SDL.h>
#include <sched.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BusiestScreen.h"
#include "ChildProcess.h"
#include "CommandPlayer.h"
#include "FrameRecorder.h"
#include "platform/ProcessMemory.h"
#include "PlainSdlFrame.h"
#include "RoomSession.h"
#include "ScreenProbe.h"
#include "app/Director.h"
#include "bars/UnderMenuSprite.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "platform/AtomicFileWriter.h"
#include "scene/AtlasManifest.h"
#include "platform/CommitQueue.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "room/MainSprite.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "scenes/GameScene.h"
#include "sdl/SdlOffscreenTarget.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kMemoryAllowance = 40.0 * 1024 * 1024;

struct Settings {
    std::string room = TAMARKU_BUNDLED_ROOM;
    std::string walkthrough = TAMARKU_BUNDLED_WALKTHROUGH;
    int cores = 2;
    int runs = 5;
    bool accelerated = false;  // the busiest frame drawn with SDL's GL renderer
    std::string shot;          // a PNG of the busiest screen, when named
    // The figures to measure: start-up, frame, move, tap, memory; all when empty.
    std::vector<std::string> only;
    bool wants(const std::string& figure) const {
        return only.empty() || std::find(only.begin(), only.end(), figure) != only.end();
    }
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

uint64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

// Keeps the process on the first `cores` processors it may use.
void pinToCores(int cores) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof chosen, &chosen);
}

// The pictures of the game's own atlases and of the room's, as the game loads them.
std::vector<std::string> atlasPictures(const std::string& room) {
    std::vector<std::string> pictures = tk::AtlasManifest::pictureFiles(room + "/game");
    for (std::string& picture : tk::AtlasManifest::pictureFiles(room)) pictures.push_back(std::move(picture));
    return pictures;
}

std::string selfPath() {
    return fs::read_symlink("/proc/self/exe").string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A "key value" line of a child's output.
double valueOf(const std::string& output, const std::string& key) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key + " ", 0) == 0) return std::stod(line.substr(key.size() + 1));
    }
    return -1.0;
}

struct Figure {
    std::string name;
    double measured = 0.0;
    std::string unit;
    double floor = 0.0;
    std::string floorWhat;
    std::string goalText;
    bool met = false;
    std::string note;
};

void printFigure(const Figure& f) {
    const double ratio = f.floor > 0.0 ? f.measured / f.floor : 0.0;
    std::printf("%-22s %9.2f %-3s | floor %9.2f %-3s (%s) | ratio %5.2f | goal %s: %s\n", f.name.c_str(),
                f.measured, f.unit.c_str(), f.floor, f.unit.c_str(), f.floorWhat.c_str(), ratio,
                f.goalText.c_str(), f.met ? "met" : "NOT MET");
    if (!f.note.empty()) std::printf("%24s%s\n", "", f.note.c_str());
}

// --- 1. Start-up ---------------------------------------------------------------------------------

// In the child: the game as the desktop starts it, drawing offscreen, until its first frame.
int startupChild(const Settings& settings, bool followToTitle) {
    pinToCores(settings.cores);
    tk::setLogSink([](const std::string&) {});
    auto target = tk::SdlOffscreenTarget::create(kWidth, kHeight);
    if (!target) return 2;
    const std::string save =
        (fs::temp_directory_path() / ("tamarku-bench-start-" + std::to_string(getpid()))).string();
    RoomSession::Options options{settings.room, save};
    options.renderer = &target->getRenderer();
    RoomSession session(options);
    if (!session.start()) return 2;
    std::printf("first-frame-ns %llu\n", static_cast<unsigned long long>(monotonicNanoseconds()));
    if (followToTitle) {
        // The logo and its fade to the title at the real pace of 60 frames a second: how long the
        // frames take that meet the atlases first.
        double longest = 0.0;
        double titleFirst = -1.0;
        const auto frame = std::chrono::microseconds(16667);
        auto next = Clock::now() + frame;
        for (int i = 0; i < 60 * 5 && titleFirst < 0.0; ++i) {
            const auto start = Clock::now();
            session.frame();
            const double took = millisecondsSince(start);
            longest = std::max(longest, took);
            if (ScreenProbe::sceneName(session.runningScene()) == "title") titleFirst = took;
            std::this_thread::sleep_until(next);
            next += frame;
        }
        std::printf("longest-frame-ms %.3f\ntitle-first-frame-ms %.3f\n", longest, titleFirst);
    }
    std::fflush(stdout);
    session.stop();
    std::error_code ignored;
    fs::remove_all(save, ignored);
    return 0;
}

// The floor: the atlases decoded one after another and made into textures.
double sequentialDecode(const Settings& settings) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const auto start = Clock::now();
    for (const std::string& picture : atlasPictures(settings.room)) {
        const tk::Image image = tk::Image::load(picture);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 image.getWidth(), image.getHeight());
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getWidth() * 4);
            SDL_DestroyTexture(texture);
        }
    }
    const double took = millisecondsSince(start);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return took;
}

Figure startUp(const Settings& settings, std::string& readiness) {
    const fs::path work = fs::temp_directory_path() / ("tamarku-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<double> firsts;
    for (int run = 0; run < settings.runs; ++run) {
        const bool follow = run == 0;
        std::vector<std::string> argv{selfPath(),    "--startup-child", "--room",
                                      settings.room, "--cores",         std::to_string(settings.cores)};
        if (follow) argv.push_back("--to-title");
        ChildProcess child;
        const uint64_t started = monotonicNanoseconds();
        if (!child.start(argv, (work / "out.txt").string(), (work / "err.txt").string())) break;
        child.wait();
        const std::string out = readFile((work / "out.txt").string());
        const double first = valueOf(out, "first-frame-ns");
        if (first < 0) {
            std::fprintf(stderr, "the start-up run failed:\n%s\n",
                         readFile((work / "err.txt").string()).c_str());
            break;
        }
        firsts.push_back((first - static_cast<double>(started)) / 1e6);
        if (follow) {
            char text[200];
            std::snprintf(
                text, sizeof text,
                "logo to title at 60 frames a second: longest frame %.1f ms, the title's first %.1f ms",
                valueOf(out, "longest-frame-ms"), valueOf(out, "title-first-frame-ms"));
            readiness = text;
        }
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    std::vector<double> floors;
    for (int run = 0; run < 3; ++run) floors.push_back(sequentialDecode(settings));
    Figure f;
    f.name = "start-up";
    f.measured = median(firsts);
    f.unit = "ms";
    f.floor = median(floors);
    f.floorWhat = "the atlases decoded one after another";
    f.goalText = "< 0.3 of the floor on " + std::to_string(settings.cores) + " cores";
    f.met = !firsts.empty() && f.measured < 0.3 * f.floor;
    return f;
}

// --- 2. A frame of the busiest screen ------------------------------------------------------------

// Reads one pixel back, so that a GL renderer has really drawn the frame.
void finishDrawing(tk::SdlOffscreenTarget& target) {
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(target.getRenderer().getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

Figure busiestFrame(RoomSession& session, tk::SdlOffscreenTarget& target, int frames) {
    tk::HeadlessRunner& runner = session.runner();
    std::vector<double> engine;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        runner.step();
        finishDrawing(target);
        engine.push_back(millisecondsSince(start));
    }
    FrameRecorder recorder;
    tk::Director::getInstance()->setRenderer(&recorder);
    runner.step();
    tk::Director::getInstance()->setRenderer(&target.getRenderer());
    auto plainTarget = tk::SdlOffscreenTarget::create(kWidth, kHeight, target.getKind());
    std::vector<double> replay;
    size_t calls = 0;
    if (plainTarget) {
        SDL_Renderer* renderer = plainTarget->getRenderer().getSdlRenderer();
        PlainSdlFrame plain(renderer, kWidth, kHeight);
        recorder.replay(plain);
        calls = plain.getBatchCount();
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            plain.draw();
            finishDrawing(*plainTarget);
            replay.push_back(millisecondsSince(start));
        }
    }
    Figure f;
    f.name = "busiest frame";
    f.measured = median(engine);
    f.unit = "ms";
    f.floor = median(replay);
    f.floorWhat = "plain SDL, " + std::to_string(recorder.getTriangleCount()) + " triangles in " +
                  std::to_string(calls) + " calls";
    f.goalText = "<= 1.2 x the floor";
    f.met = !replay.empty() && f.measured <= 1.2 * f.floor;
    return f;
}

// --- 3. A move -----------------------------------------------------------------------------------

tk::Vec2 centreOf(tk::Node* node) {
    const tk::Size size = node->getContentSize();
    return node->convertToWorldSpace(tk::Vec2(size.width / 2, size.height / 2));
}

Figure move(RoomSession& session, int moves) {
    tk::HeadlessRunner& runner = session.runner();
    CommandPlayer player(session);
    std::vector<double> taken;
    std::vector<double> built;
    for (int i = -4; i < moves; ++i) {
        GameScene* game = session.game();
        if (!game) break;
        // Between the north and the east wall: right from 4, left from 5.
        const int back = DataManager::sharedManager()->getNowBack();
        tk::Node* arrow = game->getUnderMenu()->getArrows()[back == 4 ? 2 : 0].get();
        const tk::Vec2 at = centreOf(arrow);
        runner.touchDownAt(at);
        runner.step();
        const auto start = Clock::now();
        runner.touchUpAt(at);
        const double took = millisecondsSince(start);
        if (i >= 0) taken.push_back(took);
        player.settle();

        // The floor: the same view built alone.
        MainSprite* view = game->getMainSprite();
        const tk::Rect rect(view->getPosition(), view->getBoundingBox().size);
        const auto alone = Clock::now();
        MainSprite* copy = MainSprite::create(rect);
        const double buildTook = millisecondsSince(alone);
        (void)copy;
        tk::AutoreleasePool::current().drain();
        if (i >= 0) built.push_back(buildTook);
    }
    Figure f;
    f.name = "move";
    f.measured = median(taken);
    f.unit = "ms";
    f.floor = median(built);
    f.floorWhat = "the new view built alone";
    f.goalText = "< 2 ms";
    f.met = !taken.empty() && f.measured < 2.0;
    char note[160];
    std::snprintf(note, sizeof note, "99th percentile %.2f ms over %zu moves between backs 4 and 5",
                  percentile(taken, 0.99), taken.size());
    f.note = note;
    return f;
}

// --- 4. A tap that saves -------------------------------------------------------------------------

const char* filesystemName(const std::string& folder) {
    struct statfs info {};
    if (statfs(folder.c_str(), &info) != 0) return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x01021994UL:
            return "tmpfs (no real disk: the figure says little)";
        case 0xEF53UL:
            return "ext4";
        case 0x9123683EUL:
            return "btrfs";
        case 0x58465342UL:
            return "xfs";
        default:
            return "another file system";
    }
}

// Two figures: the longest frame of the game's thread across the tap (the touch end and the frames
// after it until its saves are durable), and the time until they are.
std::vector<Figure> savingTap(RoomSession& session, int taps) {
    tk::HeadlessRunner& runner = session.runner();
    DataManager* data = DataManager::sharedManager();
    const std::string folder = session.options().saveFolder;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    tk::CommitQueue& writer = tk::CommitQueue::getInstance();
    writer.setBackground(true);
    // The game's own work of each frame: the drawing is the renderer's and is measured above.
    tk::Renderer* drawing = tk::Director::getInstance()->getRenderer();
    tk::Director::getInstance()->setRenderer(nullptr);
    // The remote in the cabinet (back 29): with the calendar read and the dials set (flags 2 and 3),
    // a tap sets a flag and gives item 1.
    const tk::PlistMap before{{"1", tk::PlistValue(true)}, {"2", tk::PlistValue(true)}, {"3", tk::PlistValue(true)}};
    std::vector<double> longest;
    std::vector<double> touchEnd;
    std::vector<double> durable;
    std::vector<double> floor;
    const std::string small(1024, 'x');
    size_t commitsBefore = writer.getCommitCount();
    for (int i = 0; i < taps; ++i) {
        data->resetAllData(false);
        writer.flush();
        (void)files->writeValueMapToFile(before, folder + "/flagData.plist");
        files->removeFile(folder + "/itemData.plist");
        data->loadAllData();
        data->setNowBack(29, ReplaceType::None);
        runner.step();
        GameScene* game = session.game();
        if (!game) break;
        const tk::Rect box = ScreenProbe::roomBox(game->getMainSprite());
        const tk::Vec2 at(box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.42f);
        runner.touchDownAt(at);
        runner.step();
        if (i == 0) commitsBefore = writer.getCommitCount();
        const auto start = Clock::now();
        runner.touchUpAt(at);
        double worst = millisecondsSince(start);
        touchEnd.push_back(worst);
        // Frames at the display's pace, as a player's machine runs them, until the saves are on disk.
        double landed = -1.0;
        for (int frame = 0; frame < 120 && (frame < 3 || landed < 0.0); ++frame) {
            const auto frameStart = Clock::now();
            runner.step();
            worst = std::max(worst, millisecondsSince(frameStart));
            // The rest of the frame is idle time; the writer's end is looked for every 0.2 ms of it.
            const auto frameEnd = frameStart + std::chrono::microseconds(16667);
            do {
                if (landed < 0.0 && !writer.hasPending()) landed = millisecondsSince(start);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } while (Clock::now() < frameEnd);
        }
        writer.flush();
        if (landed < 0.0) landed = millisecondsSince(start);
        longest.push_back(worst);
        durable.push_back(landed);
        if (!data->findItemWithItemID(1)) {
            std::fprintf(stderr, "the tap on the remote did not take it\n");
            break;
        }
        game->getMainSprite()->removeChildByName("popup");
        data->setShowingItemID(0);

        std::string reason;
        const auto bare = Clock::now();
        (void)tk::AtomicFileWriter::write(folder + "/floor.bin", small, reason);
        floor.push_back(millisecondsSince(bare));
    }
    const size_t commits = writer.getCommitCount() - commitsBefore;
    writer.setBackground(false);
    tk::Director::getInstance()->setRenderer(drawing);
    files->removeFile(folder + "/floor.bin");

    Figure frame;
    frame.name = "saving tap, frame";
    frame.measured = percentile(longest, 0.99);
    frame.unit = "ms";
    frame.floor = 1000.0 / 60.0;
    frame.floorWhat = "one frame at 60 Hz";
    frame.goalText = "<= 16.7 ms";
    frame.met = !longest.empty() && frame.measured <= frame.floor;
    char note[240];
    std::snprintf(note, sizeof note,
                  "p99 of the longest game-thread frame across each of %zu taps (touch end and the frames until "
                  "durable; drawing not counted); the touch end alone: median %.2f ms, p99 %.2f ms",
                  longest.size(), median(touchEnd), percentile(touchEnd, 0.99));
    frame.note = note;

    Figure disk;
    disk.name = "saving tap, durable";
    disk.measured = percentile(durable, 0.99);
    disk.unit = "ms";
    disk.floor = percentile(floor, 0.99);
    disk.floorWhat = "one durable 1 KB write, p99";
    disk.goalText = "< 8 ms";
    disk.met = !durable.empty() && disk.measured < 8.0;
    std::snprintf(note, sizeof note,
                  "touch end to both save files durable, p99; median %.2f ms (floor %.2f ms); %zu commits for %zu "
                  "taps; saves on %s",
                  median(durable), median(floor), commits, durable.size(), filesystemName(folder));
    disk.note = note;
    return {frame, disk};
}

// --- 5. Memory -----------------------------------------------------------------------------------

// The peak resident set of the process so far (VmHWM), and the current one (VmRSS).
double statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) * 1024.0;
    }
    return -1.0;
}

// Draws one frame in kDrawEvery into the offscreen picture and drops the others' triangles, so that
// a walkthrough of thousands of frames is drawn as a player sees it (every screen, every texture
// the renderer takes) in seconds. Pictures are handed to the renderer whenever they are ready.
class SometimesDrawn : public tk::Renderer {
public:
    static constexpr unsigned kDrawEvery = 30;
    explicit SometimesDrawn(tk::Renderer& inner) : inner_(inner) {}
    void beginFrame(const tk::Color4B& clear) override {
        drawing_ = frame_++ % kDrawEvery == 0;
        if (drawing_) inner_.beginFrame(clear);
    }
    void drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) override {
        if (drawing_) inner_.drawTriangles(texture, vertices, count);
    }
    void setBlendMode(tk::BlendMode mode) override {
        if (drawing_) inner_.setBlendMode(mode);
    }
    void pushClipRect(const tk::Rect& rect) override {
        if (drawing_) inner_.pushClipRect(rect);
    }
    void popClipRect() override {
        if (drawing_) inner_.popClipRect();
    }
    void endFrame() override {
        if (drawing_) inner_.endFrame();
    }
    void setGlobalZOrder(float z) override {
        if (drawing_) inner_.setGlobalZOrder(z);
    }
    bool createTexture(tk::Texture& texture) override { return inner_.createTexture(texture); }
    bool updateTexture(tk::Texture& texture, const tk::TexelRect& rect, const uint8_t* rgba, int pitch) override {
        return inner_.updateTexture(texture, rect, rgba, pitch);
    }
    unsigned drawn() const { return (frame_ + kDrawEvery - 1) / kDrawEvery; }

private:
    tk::Renderer& inner_;
    unsigned frame_ = 0;
    bool drawing_ = false;
};

int memoryChild(const Settings& settings) {
    tk::setLogSink([](const std::string&) {});
    auto target = tk::SdlOffscreenTarget::create(kWidth, kHeight);
    if (!target) return 2;
    const std::string save =
        (fs::temp_directory_path() / ("tamarku-bench-memory-" + std::to_string(getpid()))).string();
    // Drawn from the logo on, as in a window: the atlases are decoded while the logo shows and go to
    // the renderer as they are ready; then the walkthrough to the busiest screen.
    SometimesDrawn drawn(target->getRenderer());
    RoomSession::Options options{settings.room, save};
    options.renderer = &drawn;
    RoomSession session(options);
    std::string problem;
    if (!session.start() || !BusiestScreen::reach(session, settings.walkthrough, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    tk::Director::getInstance()->setRenderer(&target->getRenderer());
    session.runner().advanceFrames(60);
    double atlases = 0.0;
    for (const std::string& picture : atlasPictures(settings.room)) {
        if (tk::Texture* texture = tk::TextureCache::getInstance().getTextureForKey(picture)) {
            atlases += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
        }
    }
    std::printf("peak-bytes %.0f\nresident-bytes %.0f\natlas-bytes %.0f\ndrawn-frames %u\n", statusBytes("VmHWM"),
                statusBytes("VmRSS"), atlases, drawn.drawn() + 60);
    std::fflush(stdout);
    session.stop();
    std::error_code ignored;
    fs::remove_all(save, ignored);
    return 0;
}

Figure memory(const Settings& settings) {
    const fs::path work = fs::temp_directory_path() / ("tamarku-bench-m-" + std::to_string(getpid()));
    fs::create_directories(work);
    ChildProcess child;
    child.start(
        {selfPath(), "--memory-child", "--room", settings.room, "--walkthrough", settings.walkthrough},
        (work / "out.txt").string(), (work / "err.txt").string());
    child.wait();
    const std::string out = readFile((work / "out.txt").string());
    if (valueOf(out, "peak-bytes") < 0) {
        std::fprintf(stderr, "the memory run failed:\n%s\n", readFile((work / "err.txt").string()).c_str());
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    Figure f;
    f.name = "memory, peak";
    f.measured = valueOf(out, "peak-bytes") / 1048576.0;
    f.unit = "MB";
    f.floor = (valueOf(out, "atlas-bytes") + kMemoryAllowance) / 1048576.0;
    f.floorWhat = "atlas texture bytes + 40 MB";
    f.goalText = "<= the floor";
    f.met = f.measured > 0.0 && f.measured <= f.floor;
    char note[200];
    std::snprintf(note, sizeof note,
                  "VmHWM of a run drawn from the logo to the busiest screen (%.0f frames drawn); %.1f MB "
                  "resident at its end",
                  valueOf(out, "drawn-frames"), valueOf(out, "resident-bytes") / 1048576.0);
    f.note = note;
    return f;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: tamarku_bench [--room DIR] [--walkthrough FILE] [--cores N] [--runs N]\n"
        "                     [--accelerated] [--shot FILE] [--only start-up|frame|move|tap|memory]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does (desktop/main.cpp).
    tk::ProcessMemory::giveBackLargeBlocks();
    Settings settings;
    bool startupMode = false;
    bool memoryMode = false;
    bool toTitle = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--room") && hasValue) {
            settings.room = argv[++i];
        } else if (!std::strcmp(argv[i], "--walkthrough") && hasValue) {
            settings.walkthrough = argv[++i];
        } else if (!std::strcmp(argv[i], "--cores") && hasValue) {
            settings.cores = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--runs") && hasValue) {
            settings.runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--shot") && hasValue) {
            settings.shot = argv[++i];
        } else if (!std::strcmp(argv[i], "--accelerated")) {
            settings.accelerated = true;
        } else if (!std::strcmp(argv[i], "--only") && hasValue) {
            settings.only.push_back(argv[++i]);
        } else if (!std::strcmp(argv[i], "--startup-child")) {
            startupMode = true;
        } else if (!std::strcmp(argv[i], "--to-title")) {
            toTitle = true;
        } else if (!std::strcmp(argv[i], "--memory-child")) {
            memoryMode = true;
        } else {
            return usage();
        }
    }
    settings.room = fs::absolute(settings.room).string();
    settings.walkthrough = fs::absolute(settings.walkthrough).string();
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (startupMode) return startupChild(settings, toTitle);
    if (memoryMode) return memoryChild(settings);

    std::printf("Tamarku benchmarks: room %s, offscreen %s drawing at %d x %d\n", settings.room.c_str(),
                settings.accelerated ? "accelerated (GL)" : "software", kWidth, kHeight);
    std::fflush(stdout);
    std::vector<Figure> figures;
    std::string readiness;
    if (settings.wants("start-up")) figures.push_back(startUp(settings, readiness));

    tk::setLogSink([](const std::string&) {});
    auto target =
        tk::SdlOffscreenTarget::create(kWidth, kHeight,
                                       settings.accelerated ? tk::SdlOffscreenTarget::Kind::Accelerated
                                                            : tk::SdlOffscreenTarget::Kind::Software);
    if (!target) {
        std::fprintf(stderr, "no offscreen target\n");
        return 2;
    }
    const std::string save =
        (fs::temp_directory_path() / ("tamarku-bench-play-" + std::to_string(getpid()))).string();
    if (settings.wants("frame") || settings.wants("move") || settings.wants("tap")) {
        // The way there is played without drawing (software drawing of thousands of frames at full
        // size would take minutes); from the busiest screen on, every frame is drawn.
        RoomSession session({settings.room, save});
        std::string problem;
        if (!session.start() || !BusiestScreen::reach(session, settings.walkthrough, problem)) {
            std::fprintf(stderr, "the busiest screen cannot be reached: %s\n", problem.c_str());
            return 2;
        }
        tk::Director::getInstance()->setRenderer(&target->getRenderer());
        session.runner().advanceFrames(10);
        if (!settings.shot.empty() && !target->savePng(settings.shot)) {
            std::fprintf(stderr, "cannot write %s\n", settings.shot.c_str());
        }
        if (settings.wants("frame")) figures.push_back(busiestFrame(session, *target, 120));
        if (!BusiestScreen::leaveForTheWalls(session, problem)) {
            std::fprintf(stderr, "cannot go on from the busiest screen: %s\n", problem.c_str());
            return 2;
        }
        if (settings.wants("move")) figures.push_back(move(session, 100));
        if (settings.wants("tap")) {
            for (Figure& f : savingTap(session, 300)) figures.push_back(std::move(f));
        }
    }
    std::error_code ignored;
    fs::remove_all(save, ignored);
    if (settings.wants("memory")) figures.push_back(memory(settings));

    for (const Figure& f : figures) printFigure(f);
    if (!readiness.empty()) std::printf("%24s%s\n", "", readiness.c_str());
    const bool all = std::all_of(figures.begin(), figures.end(), [](const Figure& f) { return f.met; });
    std::printf("%s\n",
                all ? "every goal is met" : "goals not met are named above; docs/performance.md says why");
    return 0;
}
