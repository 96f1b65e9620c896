/*
 * Reads the content again through the play scene when there is one, which also rebuilds its view,
 * and otherwise directly through DataManager. describe then words the outcome as one line, naming
 * the files that failed only when there are some.
 */
#include "HotReload.h"

#include "GameScreen.h"
#include "data/DataManager.h"
#include "scenes/GameScene.h"

HotReload::Outcome HotReload::run() {
    Outcome outcome;
    if (GameScene* game = GameScreen::gameScene()) {
        outcome.failedFiles = game->reloadContent();
        outcome.viewRebuilt = true;
    } else {
        outcome.failedFiles = DataManager::sharedManager()->reloadContent();
    }
    return outcome;
}

std::string HotReload::describe(const Outcome& outcome) {
    std::string text = "the content files were read again";
    if (!outcome.failedFiles.empty()) {
        text += "; these cannot be read and keep their old content:";
        for (const std::string& file : outcome.failedFiles) text += " " + file;
    }
    text += outcome.viewRebuilt ? "; the view was rebuilt" : "; the play scene is not on screen";
    return text;
}
