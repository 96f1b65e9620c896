#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "bars/MenuItemScale.h"
#include "base/Log.h"
#include "base/Types.h"
#include "headless/HeadlessRunner.h"
#include "headless/RecordingAudio.h"
#include "scene/Node.h"
#include "scene/Scene.h"

// Game data as in GameDataTest, plus a 640 x 960 headless director with an empty scene running,
// the dialogs' pictures on the search path, a recording audio backend, a fresh desktop host, and a
// record of the links opened (the host's and the engine's open-URL both end there).
class DialogTest : public GameDataTest {
public:
    static constexpr float W = 640.f;
    static constexpr float H = 960.f;

protected:
    void SetUp() override;
    void TearDown() override;

    void advance(double seconds) { runner->advance(seconds); }
    // The centre of the node's content box, in world coordinates.
    static tk::Vec2 centreOf(const tk::Node* node);
    // Down on the node's centre, one frame, up.
    void tapNode(const tk::Node* node) { runner->tapAt(centreOf(node)); }

    // The names of the analytics events sent so far, in order.
    std::vector<std::string> analyticsEvents() const;
    static int countLines(const tk::LogCapture& log, const std::string& line);

    std::unique_ptr<tk::HeadlessRunner> runner;
    tk::Scene* scene = nullptr;  // kept by the director
    std::vector<std::string> openedURLs;
    tk::RecordingAudio* audio = nullptr;  // installed for the test
};
