#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Director.h"
#include "headless/HeadlessRunner.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace tk::testing {

// A node that counts its destruction and records its life-cycle calls into a shared journal.
class ProbeNode : public Node {
public:
    static ProbeNode* create(const std::string& name, std::vector<std::string>* journal = nullptr,
                             int* deaths = nullptr) {
        auto* node = new ProbeNode();
        node->setName(name);
        node->journal_ = journal;
        node->deaths_ = deaths;
        node->autorelease();
        return node;
    }
    ~ProbeNode() override {
        if (deaths_) ++*deaths_;
    }
    // Each call is noted before it reaches the children, so the journal shows the order of calls.
    void onEnter() override {
        note("enter");
        if (onEnterHook) onEnterHook(this);
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("didFinish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        if (onExitHook) onExitHook(this);
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }

    std::function<void(Node*)> onEnterHook;
    std::function<void(Node*)> onExitHook;

private:
    void note(const char* what) {
        if (journal_) journal_->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
    int* deaths_ = nullptr;
};

// Keeps what each frame drew: one entry per triangle pair, its first vertex colour.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override {
        ++frames;
        quads.clear();
    }
    void drawTriangles(Texture*, const Vertex* vertices, int count) override {
        for (int i = 0; i < count; i += 6) quads.push_back(vertices[i].color);
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void endFrame() override {}

    int frames = 0;
    std::vector<Color4B> quads;
};

// A 320 x 480 headless director with an empty scene already running.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<HeadlessRunner>(Size(320, 480));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runner->step();
    }
    void TearDown() override { runner.reset(); }

    void frames(unsigned count, float dt = HeadlessRunner::FRAME) { runner->advanceFrames(count, dt); }

    std::unique_ptr<HeadlessRunner> runner;
    Scene* scene = nullptr;  // kept by the director
};

}  // namespace tk::testing
