#pragma once

#include <functional>

namespace tk {
class Scene;
}

// Makes the scenes that the dialogs lead to. The application points it at the game and title
// scenes when it starts; until then a request is logged and yields null.
class SceneMaker {
public:
    using Maker = std::function<tk::Scene*()>;

    static void setGameSceneMaker(Maker maker);
    static void setTitleSceneMaker(Maker maker);

    static tk::Scene* createGameScene();
    static tk::Scene* createTitleScene();
};
