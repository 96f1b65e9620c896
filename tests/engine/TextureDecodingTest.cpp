#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "base/WorkerPool.h"
#include "platform/FileUtils.h"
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
        tk::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
    }
    static tk::Texture* atlas() { return tk::TextureCache::getInstance().addImage("atlas/test_atlas.png"); }
    static tk::Image decodedOnThisThread() {
        return tk::Image::load(tk::FileUtils::getInstance()->fullPathForFilename("atlas/test_atlas.png"));
    }
};

TEST_F(TextureDecodingTest, ABackgroundDecodeGivesTheSamePixelsAsOneOnTheGamesThread) {
    tk::Texture* texture = atlas();
    ASSERT_TRUE(texture);
    texture->decodeInBackground();
    texture->decodeInBackground();  // one decode is enough
    const tk::Image* image = texture->getImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixels(), decodedOnThisThread().getPixels());
    EXPECT_TRUE(texture->isDecoded());
}

TEST_F(TextureDecodingTest, ATextureMayDieWhileItsPixelsAreDecoded) {
    for (int i = 0; i < 20; ++i) {
        tk::Texture* texture = atlas();
        ASSERT_TRUE(texture);
        texture->decodeInBackground();
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
    }
    // Still decodes afterwards.
    EXPECT_TRUE(atlas()->getImage());
}

TEST_F(TextureDecodingTest, ReleasedPixelsAreDecodedAgainWhenAskedForButMadeOnesStay) {
    tk::Texture* texture = atlas();
    ASSERT_TRUE(texture->getImage());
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
    tk::Texture* texture = tk::Texture::createWithFile(path);
    ASSERT_TRUE(texture);
    // Cut after the header: the size can be read, the pixels not.
    folder.write("cut.png", whole.substr(0, 64));
    tk::LogCapture log;
    texture->decodeInBackground();
    EXPECT_EQ(texture->getImage(), nullptr);
    EXPECT_TRUE(log.contains(path)) << "the log line names the file";
    EXPECT_EQ(texture->getImage(), nullptr);
}

// Without threads (the browser build) nothing else runs a queued decode: the texture that needs
// its pixels runs it.
TEST_F(TextureDecodingTest, AQueuedDecodeIsRunByTheOneWhoNeedsIt) {
    std::mutex gate;
    std::unique_lock<std::mutex> closed(gate);
    // Keep every worker busy, so that the decode stays queued.
    std::atomic<bool> started{false};
    tk::WorkerPool::getInstance().post([&]() { started = true; });
    while (!started) std::this_thread::yield();
    std::atomic<size_t> waiting{0};
    std::atomic<size_t> released{0};
    const size_t workers = tk::WorkerPool::getInstance().getThreadCount();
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
    const tk::Image* image = texture->getImage();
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
            done.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&]() { return finished == kTasks; });
    EXPECT_TRUE(offThread);
    EXPECT_GE(tk::WorkerPool::getInstance().getThreadCount(), 1u);
    EXPECT_LE(tk::WorkerPool::getInstance().getThreadCount(), tk::WorkerPool::kMaxThreads);
}

}  // namespace

namespace {

// Takes a texture's pixels as a GPU renderer would and lets the decoded copy go.
class KeepingRenderer : public tk::NullRenderer {
public:
    bool needsPixels() const override { return true; }
    void prepareTexture(tk::Texture& texture) override {
        if (const tk::Image* image = texture.getImage()) kept.push_back(image->getPixels().size());
        texture.releaseDecodedPixels();
    }
    std::vector<size_t> kept;
};

TEST_F(TextureDecodingTest, AFinishedDecodeWakesTheGameAndGoesToTheRendererInTheNextFrame) {
    tk::HeadlessRunner runner(tk::Size(64, 64));
    KeepingRenderer renderer;
    tk::Director::getInstance()->setRenderer(&renderer);
    tk::Texture* texture = atlas();
    texture->decodeInBackground();
    while (!texture->isBackgroundDecodeFinished()) std::this_thread::yield();
    EXPECT_EQ(tk::Director::getInstance()->getTimeUntilNextWork(), 0.0) << "the decode posted its wake-up";
    runner.step();
    ASSERT_EQ(renderer.kept.size(), 1u) << "handed over before anything drew it";
    EXPECT_EQ(renderer.kept[0], static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4);
    EXPECT_FALSE(texture->isDecoded()) << "the decoded copy is let go once the renderer holds its own";
    EXPECT_FALSE(texture->isDecodingInBackground());
    runner.step();
    EXPECT_EQ(renderer.kept.size(), 1u) << "only once";
    tk::Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
