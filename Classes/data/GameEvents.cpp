#include "data/GameEvents.h"

#include "app/Director.h"
#include "events/EventDispatcher.h"

void GameEvents::dispatch(const std::string& name) {
    tk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

void GameEvents::dispatch(const std::string& name, const tk::PlistValue& userData) {
    // Listeners read the value during the dispatch and never write to it.
    tk::PlistValue value = userData;
    tk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
}
