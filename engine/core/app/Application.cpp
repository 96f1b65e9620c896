/*
 * Keeps the live application object in one file-wide pointer.
 */
#include "app/Application.h"

#include "base/Log.h"

namespace tk {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
    if (current) log("Application: a second application object replaces the first");
    current = this;
}

Application::~Application() {
    // A replaced application must not clear the pointer to its successor.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::initGLContextAttrs() {}

}  // namespace tk
