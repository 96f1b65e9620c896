/*
 * Builds and clears the surroundings in which each desktop host test runs, and gives the tests
 * their ways to reach files and overlay nodes. SetUp makes the folder, then the runner, then
 * resets the host, and last starts a scene, so a test body begins with a running scene and one
 * frame done.
 */
#include "DesktopHostTest.h"

#include <fstream>
#include <random>
#include <sstream>

#include "Utils/bridges/AlertBridge.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "Utils/desktop/DesktopSettings.h"
#include "Utils/desktop/ProcessReset.h"
#include "app/Director.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "scene/Scene.h"

namespace {

// The singletons are renewed first and the settings laid over them: test ads on, DPI 160, English.
// Tests that need other values change them after SetUp.
void resetHost() {
    ProcessReset::host();
    DesktopSettings::current() = DesktopSettings::withTestAds();
    tk::Device::setDPI(160);
    tk::Device::setLanguageCode("en");
}

// Depth first, the node itself included. Null gives null, so overlayPart works when no overlay
// exists.
tk::Node* findByName(tk::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (tk::Node* child : node->getChildren()) {
        if (tk::Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void DesktopHostTest::SetUp() {
    std::random_device random;
    // Two random numbers keep test processes that run at the same time out of each other's
    // folders.
    writable_ = std::filesystem::temp_directory_path() /
                ("tamarku-desktop-host-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(writable_);
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setWritablePath(writable_.string());
    files->setSearchPaths({writable_.string()});
    runner_ = std::make_unique<tk::HeadlessRunner>(tk::Size(1080, 1920));
    resetHost();
    tk::Device::setOpenURLHook([this](const std::string& url) {
        openedLinks_.push_back(url);
        return true;
    });
    tk::Director::getInstance()->runWithScene(tk::Scene::create());
    frame();
}

void DesktopHostTest::TearDown() {
    resetHost();
    runner_.reset();
    std::error_code error;
    // With an error code this does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(writable_, error);
}

void DesktopHostTest::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(writable_ / name, std::ios::binary);
    out << bytes;
}

// A file that is missing reads as an empty string, the same as an empty file.
std::string DesktopHostTest::readFile(const std::string& name) const {
    std::ifstream in(writable_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

tk::Node* DesktopHostTest::overlayPart(const std::string& name) {
    return findByName(DesktopOverlay::getCurrent(), name);
}

void DesktopHostTest::tap(tk::Node* node) {
    // Ends this function but not the calling test, which goes on with the failure recorded.
    ASSERT_NE(node, nullptr);
    const tk::Size& size = node->getContentSize();
    runner_->tapAt(node->convertToWorldSpace(tk::Vec2(size.width / 2.f, size.height / 2.f)));
}

std::string pngBytes(int width, int height) {
    const std::vector<uint8_t> png = tk::Image(width, height).encodePng();
    return std::string(png.begin(), png.end());
}
