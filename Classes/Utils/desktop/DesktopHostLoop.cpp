#include "Utils/desktop/DesktopHostLoop.h"

#include <vector>

#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "app/Director.h"
#include "app/Scheduler.h"

namespace {

std::vector<std::function<void()>>& posted() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

// The scheduler target of the frame update.
int loopTarget;

}  // namespace

void DesktopHostLoop::post(std::function<void()> task) {
    posted().push_back(std::move(task));
    attach();
}

void DesktopHostLoop::runPosted() {
    std::vector<std::function<void()>> tasks;
    tasks.swap(posted());
    for (auto& task : tasks) task();
}

size_t DesktopHostLoop::getPostedCount() {
    return posted().size();
}

void DesktopHostLoop::attach() {
    if (!tk::Director::isAlive()) return;
    tk::Director* director = tk::Director::getInstance();
    // A new scene needs the overlay moved onto it. The director keeps the hook for the process.
    static const bool hooked = (director->setSceneChangeHook([] { attach(); }), true);
    (void)hooked;
    tk::Scheduler* scheduler = director->getScheduler();
    if (!scheduler->hasUpdate(&loopTarget)) {
        scheduler->scheduleUpdate(&loopTarget, 0, [](float dt) { update(dt); });
    }
}

void DesktopHostLoop::update(float dt) {
    runPosted();
    DesktopAds::getInstance().update(dt);
    DesktopOverlay::refresh();
    // Nothing left to do: the frames may stop until something is posted, shown or the scene changes.
    if (posted().empty() && !DesktopAds::getInstance().needsClock() && DesktopOverlay::isUpToDate())
        tk::Director::getInstance()->getScheduler()->unscheduleUpdate(&loopTarget);
}

void DesktopHostLoop::reset() {
    posted().clear();
}
