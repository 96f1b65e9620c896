#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "base/Types.h"
#include "headless/HeadlessRunner.h"

namespace tk {
class Node;
class Scene;
}  // namespace tk

// Game data as in GameDataTest, plus a 640 x 960 headless director with an empty scene running,
// the dialogs' pictures on the search path, and a record of the links the engine was asked to open.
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

    // What the desktop host was asked to do: the rest of each log line that starts with
    // "desktop host: " + what (such as "open ", "analytics ").
    static std::vector<std::string> hostCalls(const tk::LogCapture& log, const std::string& what);
    static int countLines(const tk::LogCapture& log, const std::string& line);

    std::unique_ptr<tk::HeadlessRunner> runner;
    tk::Scene* scene = nullptr;  // kept by the director
    std::vector<std::string> engineOpenedURLs;
};
