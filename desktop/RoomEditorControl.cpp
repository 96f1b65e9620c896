/*
 * Connects the window's keys and the play scripts to the editor layer of the current scene, and
 * hangs linting and reloading on each save. Calls look the layer up anew and answer false when
 * there is none. After a save the lint may run on a worker, but its findings return to the game's
 * thread.
 */
#include "RoomEditorControl.h"

#include <string>
#include <thread>
#include <vector>

#include "EditorLint.h"
#include "GameScreen.h"
#include "HotReload.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "editor/EditorLayer.h"
#include "editor/RoomEditSession.h"

namespace RoomEditorControl {

void setEditing(bool on) {
    // The layer offers a toggle, so it is called only on a difference; setting the same state
    // twice changes nothing.
    if (EditorLayer::isWanted() != on) EditorLayer::toggle(GameScreen::gameScene());
}

bool isEditing() {
    return EditorLayer::isWanted();
}

bool pressKey(EditorKey key, bool shift) {
    EditorLayer* layer = EditorLayer::find(GameScreen::gameScene());
    return layer && layer->pressKey(key, shift);
}

bool isTyping() {
    const EditorLayer* layer = EditorLayer::find(GameScreen::gameScene());
    return layer && layer->isTyping();
}

bool typeText(const std::string& text) {
    EditorLayer* layer = EditorLayer::find(GameScreen::gameScene());
    return layer && layer->typeText(text);
}

namespace {

std::thread& linting() {
    static std::thread worker;
    return worker;
}

void showFindings(std::vector<std::string> findings) {
    for (const std::string& line : findings) tk::log("editor: lint: %s", line.c_str());
    RoomEditSession::current().setFindings(std::move(findings));
    tk::log("editor: %s", HotReload::describe(HotReload::run()).c_str());
}

}  // namespace

void installSaveHook(std::function<void(std::function<void()>)> post) {
    RoomEditSession::setSaveObserver([post](const std::string& path) {
        // Read here, before the worker starts, so that the worker does not touch the game's data.
        const int back = DataManager::sharedManager()->getNowBack();
        if (!post) {
            showFindings(EditorLint::findingsAfterSave(path, back));
            return;
        }
        // Assigning to a thread that is still joinable ends the program, so the previous lint is
        // waited for first. At most one runs at a time.
        if (linting().joinable()) linting().join();
        linting() = std::thread([post, path, back] {
            std::vector<std::string> findings = EditorLint::findingsAfterSave(path, back);
            post([findings = std::move(findings)]() mutable { showFindings(std::move(findings)); });
        });
    });
}

void removeSaveHook() {
    if (linting().joinable()) linting().join();
    RoomEditSession::setSaveObserver(nullptr);
}

}  // namespace RoomEditorControl
