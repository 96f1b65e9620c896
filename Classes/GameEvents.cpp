/*
 * Both dispatch overloads have empty bodies, so a call has no effect.
 */
#include "GameEvents.h"

void GameEvents::dispatch(const std::string& name) {}
void GameEvents::dispatch(const std::string& name, const tk::PlistValue& userData) {}
