/*
 * Checks that a texture's pixels come out right when worker threads decode them, whatever happens
 * to the texture, its file or the renderer's copy meanwhile. The test thread plays the game's
 * thread: it asks for a background decode, then either takes the whole image from the texture or
 * steps the runner, which passes finished bands on to the renderer. A recording renderer keeps the
 * bands so they can be compared with a plain load of the same file. Since workers run at their own
 * pace, the tests wait for a known state before they interfere.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "FileTestFolder.h"
#include "PngFixtures.h"
#include "base/Log.h"
#include "base/WorkerPool.h"
#include "platform/FileUtils.h"
#include "render/BandedDecode.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "headless/HeadlessRunner.h"
#include "app/Director.h"
#include "render/Renderer.h"

namespace {

class TextureDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA});
        // An emptied cache makes the next addImage build a new texture, not hand out one already
        // decoded by an earlier test.
        tk::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
    }
    // The cache and the pool hold the texture, not the caller: the pointer is no longer good once
    // both have let go.
    static tk::Texture* atlas() { return tk::TextureCache::getInstance().addImage("atlas/test_atlas.png"); }
    // The reference pixels, loaded straight from the file without the texture cache or the worker
    // pool.
    static tk::Image decodedOnThisThread() {
        return tk::Image::load(tk::FileUtils::getInstance()->fullPathForFilename("atlas/test_atlas.png"));
    }
};

TEST_F(TextureDecodingTest, ABackgroundDecodeGivesTheSamePixelsAsOneOnTheGamesThread) {
    tk::Texture* texture = atlas();
    ASSERT_TRUE(texture);
    texture->decodeInBackground();
    texture->decodeInBackground();  // one decode is enough
    // Asked for at once, while the worker may still be busy or not have begun; the result must be
    // complete all the same.
    const tk::Image* image = texture->getImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixels(), decodedOnThisThread().getPixels());
    EXPECT_TRUE(texture->isDecoded());
}

TEST_F(TextureDecodingTest, ATextureMayDieWhileItsPixelsAreDecoded) {
    // How far the worker has got when the texture dies differs from round to round, so the test
    // repeats it.
    for (int i = 0; i < 20; ++i) {
        tk::Texture* texture = atlas();
        ASSERT_TRUE(texture);
        texture->decodeInBackground();
        tk::TextureCache::getInstance().removeAllTextures();
        // Removing the texture from the cache is not enough; the pool's reference has to go too
        // before the texture dies.
        tk::AutoreleasePool::current().drain();
    }
    // Still decodes afterwards.
    EXPECT_TRUE(atlas()->getImage());
}

TEST_F(TextureDecodingTest, ReleasedPixelsAreDecodedAgainWhenAskedForButMadeOnesStay) {
    tk::Texture* texture = atlas();
    ASSERT_TRUE(texture->getImage());
    // Drops the pixels but not the texture, which can read its file again on the next request.
    texture->releaseDecodedPixels();
    EXPECT_FALSE(texture->isDecoded());
    const tk::Image* again = texture->getImage();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getPixels(), decodedOnThisThread().getPixels());

    tk::Texture* made = tk::Texture::createWithImage(tk::Image(2, 2), "made");
    made->releaseDecodedPixels();
    made->decodeInBackground();
    ASSERT_TRUE(made->isDecoded()) << "a texture made from pixels has no file to decode them from";
    EXPECT_EQ(made->getImage()->getWidth(), 2);
}

TEST_F(TextureDecodingTest, AFileThatCannotBeDecodedInTheBackgroundIsLoggedOnTheGamesThread) {
    FileTestFolder folder;
    const std::string whole =
        FileTestFolder::read(tk::FileUtils::getInstance()->fullPathForFilename("atlas/test_atlas.png"));
    const std::string path = folder.write("cut.png", whole);
    // Created while the file is whole. The decode reads the file again, so cutting it before
    // decodeInBackground is what makes the decode fail.
    tk::Texture* texture = tk::Texture::createWithFile(path);
    ASSERT_TRUE(texture);
    // Cut after the header: the size can be read, the pixels not.
    folder.write("cut.png", whole.substr(0, 64));
    tk::LogCapture log;
    texture->decodeInBackground();
    EXPECT_EQ(texture->getImage(), nullptr);
    EXPECT_TRUE(log.contains(path)) << "the log line names the file";
    // A second request gives null as well.
    EXPECT_EQ(texture->getImage(), nullptr);
}

// Without threads (the browser build) nothing else runs a queued decode: the texture that needs
// its pixels runs it.
TEST_F(TextureDecodingTest, AQueuedDecodeIsRunByTheOneWhoNeedsIt) {
    std::mutex gate;
    std::unique_lock<std::mutex> closed(gate);
    // Keep every worker busy, so that the decode stays queued.
    std::atomic<bool> started{false};
    // The threads are counted after one task has run, so the pool is known to be working by then.
    tk::WorkerPool::getInstance().post([&]() { started = true; });
    while (!started) std::this_thread::yield();
    std::atomic<size_t> waiting{0};
    std::atomic<size_t> released{0};
    const size_t workers = tk::WorkerPool::getInstance().getThreadCount();
    // One task per worker. Each counts itself before it blocks on the gate, so once waiting equals
    // the number of workers none is left to take the decode.
    for (size_t i = 0; i < workers; ++i) {
        tk::WorkerPool::getInstance().post([&]() {
            ++waiting;
            const std::lock_guard<std::mutex> wait(gate);
            ++released;
        });
    }
    while (waiting < workers) std::this_thread::yield();
    tk::Texture* texture = atlas();
    ASSERT_TRUE(texture);
    texture->decodeInBackground();
    // The gate is still closed, so this call has to run the queued decode itself; merely waiting
    // for a worker would hang the test.
    const tk::Image* image = texture->getImage();
    // Opened before the pixels are checked, followed by a wait until each task has passed the
    // gate, because the tasks use locals of this function by reference.
    closed.unlock();
    while (released < workers) std::this_thread::yield();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixels(), decodedOnThisThread().getPixels());
}

TEST(WorkerPool, RunsEveryTaskOffTheCallersThreadOnAFewThreads) {
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    std::atomic<bool> offThread{true};
    const std::thread::id caller = std::this_thread::get_id();
    constexpr int kTasks = 50;
    for (int i = 0; i < kTasks; ++i) {
        tk::WorkerPool::getInstance().post([&]() {
            if (std::this_thread::get_id() == caller) offThread = false;
            const std::lock_guard<std::mutex> lock(mutex);
            ++finished;
            // Notifies while holding the lock. Otherwise the test could see the count reach 50,
            // return and destroy the condition variable before the last task notifies it.
            done.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is tested before sleeping, so it does not matter if the tasks have finished
    // already.
    done.wait(lock, [&]() { return finished == kTasks; });
    EXPECT_TRUE(offThread);
    EXPECT_GE(tk::WorkerPool::getInstance().getThreadCount(), 1u);
    EXPECT_LE(tk::WorkerPool::getInstance().getThreadCount(), tk::WorkerPool::kMaxThreads);
}

}  // namespace

namespace {

// Keeps its own copy of each texture, as a GPU renderer does, filled from the bands it is given.
class BandTakingRenderer : public tk::NullRenderer {
public:
    // The picture at full size, filled bit by bit, and the rectangles in the order they came.
    struct Copy {
        tk::Image pixels;
        std::vector<tk::TexelRect> bands;
    };
    bool needsPixels() const override { return true; }
    bool createTexture(tk::Texture& texture) override {
        auto* copy = new Copy{tk::Image(texture.getPixelsWide(), texture.getPixelsHigh()), {}};
        ++made;
        ++alive;
        // The texture owns the copy and calls the deleter when it lets the handle go. The deleter
        // uses this renderer, which must therefore outlive the handles; TearDown empties the
        // texture cache before the members are destroyed.
        texture.setRendererHandle(this, copy, [this](void* handle) {
            delete static_cast<Copy*>(handle);
            --alive;
        });
        return true;
    }
    // Copies row by row, since the pitch, the bytes from one source row to the next, need not
    // equal the band's width. In a picture 16 wide, a band at y = 32 starts at byte 32 * 16 * 4 =
    // 2048. Returns false if the texture has no copy here.
    bool updateTexture(tk::Texture& texture, const tk::TexelRect& rect, const uint8_t* rgba, int pitch) override {
        auto* copy = static_cast<Copy*>(texture.getRendererHandle(this));
        if (!copy) return false;
        copy->bands.push_back(rect);
        ++bandsThisFrame;
        for (int row = 0; row < rect.height; ++row) {
            std::memcpy(copy->pixels.getPixels().data() + (static_cast<size_t>(rect.y + row) * copy->pixels.getWidth() +
                                                             static_cast<size_t>(rect.x)) * 4,
                        rgba + static_cast<size_t>(row) * static_cast<size_t>(pitch), static_cast<size_t>(rect.width) * 4);
        }
        return true;
    }
    Copy* copyOf(tk::Texture& texture) { return static_cast<Copy*>(texture.getRendererHandle(this)); }

    // Counts the copies ever created, while alive falls again when one is deleted. The test resets
    // bandsThisFrame before each step.
    int made = 0;
    int alive = 0;
    size_t bandsThisFrame = 0;
};

class TextureBandsTest : public TextureDecodingTest {
protected:
    void SetUp() override {
        TextureDecodingTest::SetUp();
        // Must follow the base SetUp, which points the search path at the shared test data.
        tk::FileUtils::getInstance()->setSearchPaths({folder_.path()});
        // 16 x 400: thirteen bands, the last of 16 rows.
        ASSERT_TRUE(png_fixtures::write(path_, png_fixtures::kinds()[0], 16, 400, false));
        tk::Director::getInstance()->setRenderer(&renderer_);
    }
    void TearDown() override {
        // The director has to let go of the renderer before the fixture's member is destroyed.
        if (tk::Director::isAlive()) tk::Director::getInstance()->setRenderer(nullptr);
        TextureDecodingTest::TearDown();
    }
    tk::Texture* picture() { return tk::TextureCache::getInstance().addImage("tall.png"); }
    tk::Image whole() const { return tk::Image::load(path_); }

    // Declared before path_, which is built from it. Members are destroyed in reverse order, so
    // the folder outlasts the renderer and the runner.
    FileTestFolder folder_;
    const std::string path_ = folder_.path() + "tall.png";
    tk::HeadlessRunner runner_{tk::Size(64, 64)};
    BandTakingRenderer renderer_;
};

TEST_F(TextureBandsTest, ABackgroundDecodeReachesTheRendererBandByBandAndNeverWhole) {
    tk::Texture* texture = picture();
    ASSERT_TRUE(texture);
    texture->decodeInBackground();
    // The worker stops a few bands ahead of the game's thread.
    while (texture->getBandsWaiting() < tk::BandedDecode::kMaxBandsWaiting) std::this_thread::yield();
    // Gives a worker that ignored the limit time to go past it, which the next check would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(texture->getBandsWaiting(), tk::BandedDecode::kMaxBandsWaiting);
    EXPECT_EQ(tk::Director::getInstance()->getTimeUntilNextWork(), 0.0) << "the first band posted a wake-up";

    // Frames until every band has come (the worker gets the processor when the machine gives it).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The time limit turns a decode that hangs into a failed check after the loop.
    while (texture->isDecodingInBackground() && std::chrono::steady_clock::now() < giveUp) {
        renderer_.bandsThisFrame = 0;
        // Waiting bands reach the renderer during a step, so the limit on waiting bands also
        // bounds the work of one frame.
        runner_.step();
        EXPECT_LE(renderer_.bandsThisFrame, tk::BandedDecode::kMaxBandsWaiting);
        EXPECT_FALSE(texture->isDecoded()) << "no whole decoded copy beside the renderer's";
        std::this_thread::yield();
    }
    ASSERT_FALSE(texture->isDecodingInBackground());
    BandTakingRenderer::Copy* copy = renderer_.copyOf(*texture);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->bands.size(), 13u);
    for (size_t i = 0; i < copy->bands.size(); ++i) {
        // Bands are 32 rows high: twelve cover 384 of the 400 rows and the thirteenth starts there
        // with the last 16.
        EXPECT_EQ(copy->bands[i].y, static_cast<int>(i) * 32);
        EXPECT_EQ(copy->bands[i].height, i + 1 < copy->bands.size() ? 32 : 16);
        EXPECT_EQ(copy->bands[i].width, 16);
    }
    EXPECT_EQ(copy->pixels.getPixels(), whole().getPixels());
    EXPECT_FALSE(texture->isHandingBands());
    EXPECT_EQ(renderer_.made, 1);
}

TEST_F(TextureBandsTest, ATextureFreedWhileItsBandsArriveTakesItsCopyAlong) {
    for (int i = 0; i < 10; ++i) {
        tk::Texture* texture = picture();
        ASSERT_TRUE(texture);
        texture->decodeInBackground();
        while (texture->getBandsWaiting() == 0) std::this_thread::yield();
        // Hands over at least one band, so the texture dies with a copy that is begun but not
        // full.
        runner_.step();
        ASSERT_TRUE(texture->isHandingBands());
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
        EXPECT_EQ(renderer_.alive, 0) << "its half-filled copy went with it";
    }
    // The decodes left behind stop; a new texture of the file still gets all of it.
    tk::Texture* texture = picture();
    // Fills the copy before it returns; no step is needed before the comparison.
    ASSERT_TRUE(texture->handPixelsTo(renderer_, true));
    EXPECT_EQ(renderer_.copyOf(*texture)->pixels.getPixels(), whole().getPixels());
}

TEST_F(TextureBandsTest, ACopyLetGoMidwayStopsTheBandsAndIsMadeAgainWhole) {
    tk::Texture* texture = picture();
    texture->decodeInBackground();
    while (texture->getBandsWaiting() == 0) std::this_thread::yield();
    runner_.step();
    ASSERT_TRUE(texture->isHandingBands());
    texture->releaseRendererHandle();  // as when the renderer goes
    EXPECT_FALSE(texture->isHandingBands());
    EXPECT_FALSE(texture->isDecodingInBackground());
    // Starts over with a new copy from the first row, since the half-filled one was deleted with
    // its handle.
    ASSERT_TRUE(texture->handPixelsTo(renderer_, true));
    EXPECT_EQ(renderer_.copyOf(*texture)->pixels.getPixels(), whole().getPixels());
    // Someone asking for the pixels themselves gets them decoded apart.
    ASSERT_TRUE(texture->getImage());
    EXPECT_EQ(texture->getImage()->getPixels(), whole().getPixels());
}

TEST_F(TextureBandsTest, APictureCutShortLetsItsHalfFilledCopyGoAndSaysWhy) {
    const std::string bytes = FileTestFolder::read(path_);
    tk::Texture* texture = picture();
    ASSERT_TRUE(texture);
    // Three quarters of the file still decode into some bands before the data runs out. The
    // texture was created earlier, from the whole file.
    folder_.write("tall.png", bytes.substr(0, bytes.size() * 3 / 4));
    tk::LogCapture log;
    EXPECT_FALSE(texture->handPixelsTo(renderer_, true));
    EXPECT_EQ(renderer_.made, 1) << "bands came before the cut";
    // The copy was deleted as soon as the decode failed, so a half-filled picture does not stay
    // with the renderer.
    EXPECT_EQ(renderer_.alive, 0);
    EXPECT_TRUE(log.contains(path_));
    EXPECT_FALSE(texture->handPixelsTo(renderer_, true)) << "not tried again";
    EXPECT_EQ(texture->getImage(), nullptr);
}

}  // namespace
