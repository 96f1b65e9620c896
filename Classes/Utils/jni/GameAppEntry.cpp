// The host's start-up call: it makes the game's one application object before the engine starts.
#include <jni.h>

#include "app/GameApp.h"

extern "C" JNIEXPORT void JNICALL tamarku_app_init(JNIEnv*) {
    // Lives as long as the process; the engine calls it through tk::Application::getInstance().
    static GameApp* application = nullptr;
    if (!application) application = new GameApp();
}
