#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "base/Log.h"
#include "base/Types.h"
#include "headless/HeadlessRunner.h"
#include "headless/RecordingAudio.h"

namespace tk {
class Node;
class Scene;
}  // namespace tk

// The fixture room of tests/data/game/scenes on a 1080 x 1920 screen of density 3 (banners 150 high),
// in English, with an empty writable folder, new singletons, a fresh desktop host, recorded sound and
// the engine's links recorded instead of opened. startGame() starts the application as the host does.
class SceneTest : public ::testing::Test {
public:
    static constexpr float W = 1080.f;
    static constexpr float H = 1920.f;

protected:
    void SetUp() override;
    void TearDown() override;

    // The application's start; the logo scene is on screen after it.
    void startGame();
    // A bare scene to put one node in, with the atlases but without the application.
    tk::Scene* runBareScene();

    void frame() { runner_->step(); }
    void advance(double seconds) { runner_->advance(seconds); }

    // The layer of the running scene (its first child) when it is of type T; null during a
    // transition or when another kind of scene runs.
    template <typename T>
    T* running() const {
        return dynamic_cast<T*>(runningLayer());
    }
    tk::Node* runningLayer() const;

    // Every node of the tree under root (root included) of type T that passes the test, in drawing
    // order of the children.
    template <typename T>
    static std::vector<T*> findAll(tk::Node* root, const std::function<bool(T*)>& test = nullptr) {
        std::vector<T*> found;
        visit(root, [&](tk::Node* node) {
            if (T* typed = dynamic_cast<T*>(node); typed && (!test || test(typed))) found.push_back(typed);
        });
        return found;
    }
    template <typename T>
    static T* findFirst(tk::Node* root, const std::function<bool(T*)>& test = nullptr) {
        const std::vector<T*> all = findAll<T>(root, test);
        return all.empty() ? nullptr : all.front();
    }
    static void visit(tk::Node* node, const std::function<void(tk::Node*)>& each);
    tk::Scene* runningScene() const;

    // The centre of the node's content box, in world coordinates.
    static tk::Vec2 centreOf(const tk::Node* node);
    void tapNode(const tk::Node* node);
    // Taps the button of the alert opened last in the running scene whose title is `title`.
    void tapAlertButton(const std::string& title);

    // Leaves the title's house-ad dialog with "NO" and closes a test interstitial the title showed.
    void clearTitleDialogs();
    // Taps through every message of the story layers on screen.
    void finishStories();

    // The rest of each log line that starts with "desktop host: " + what.
    static std::vector<std::string> hostCalls(const tk::LogCapture& log, const std::string& what);
    static int countLines(const tk::LogCapture& log, const std::string& fragment);
    size_t countAudio(tk::RecordingAudio::Call::Kind kind, const std::string& path = "") const;

    void writeSave(const std::string& name, const std::string& plistBody) const;
    bool saveExists(const std::string& name) const;
    std::vector<std::string> analyticsEvents() const;

    std::unique_ptr<tk::HeadlessRunner> runner_;
    std::unique_ptr<GameApp> app_;
    tk::RecordingAudio* audio_ = nullptr;  // owned by tk::Audio
    std::filesystem::path writable_;
    std::vector<std::string> openedLinks_;
};

// The progress of a player who has begun: flag 1 set (so "flagData.plist" exists).
std::string flagsBody(const std::vector<int>& flags);
