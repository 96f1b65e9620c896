#include "DialogTest.h"

#include <algorithm>

#include "FireBaseBridge.h"
#include "SceneMaker.h"
#include "app/Director.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "scene/Node.h"
#include "scene/Scene.h"

void DialogTest::SetUp() {
    GameDataTest::SetUp();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(std::string(TAMARKU_TEST_DATA) + "/dialogs");
    files->setSearchPaths(paths);
    tk::Device::setOpenURLHook([this](const std::string& url) {
        engineOpenedURLs.push_back(url);
        return true;
    });
    runner = std::make_unique<tk::HeadlessRunner>(tk::Size(W, H));
    scene = tk::Scene::create();
    tk::Director::getInstance()->runWithScene(scene);
    runner->step();
}

void DialogTest::TearDown() {
    runner.reset();
    tk::Device::setOpenURLHook(nullptr);
    SceneMaker::setGameSceneMaker(nullptr);
    SceneMaker::setTitleSceneMaker(nullptr);
    FireBaseBridge::destroyInstance();
    GameDataTest::TearDown();
}

tk::Vec2 DialogTest::centreOf(const tk::Node* node) {
    const tk::Size size = node->getContentSize();
    return node->convertToWorldSpace(tk::Vec2(size.width / 2.f, size.height / 2.f));
}

std::vector<std::string> DialogTest::hostCalls(const tk::LogCapture& log, const std::string& what) {
    const std::string prefix = "desktop host: " + what;
    std::vector<std::string> calls;
    for (const std::string& line : log.lines()) {
        if (line.rfind(prefix, 0) == 0) calls.push_back(line.substr(prefix.size()));
    }
    return calls;
}

int DialogTest::countLines(const tk::LogCapture& log, const std::string& line) {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}
