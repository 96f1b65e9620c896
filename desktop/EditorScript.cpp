/*
 * Turns one script line into an EditCommand and either acts on the live editor or compares its
 * state with what the line expects. Parsing comes first, then the on/off switch, then the verbs
 * that need an EditorLayer on the play scene. Those verbs share the current RoomEditSession, which
 * holds the mode, the status and the selection for each back, while the layer supplies items and
 * panel rows. No state is kept here between lines, so each line sees what the earlier ones left
 * behind.
 */
#include "EditorScript.h"

#include <cmath>
#include <cstdio>

#include "EditCommand.h"
#include "GameScreen.h"
#include "RoomEditorControl.h"
#include "data/DataManager.h"
#include "editor/EditorLayer.h"
#include "editor/RoomEditSession.h"

namespace EditorScript {

namespace {

// A negative index means that nothing is selected, so it reads "none" rather than "-1".
std::string selectedText(int index) {
    return index < 0 ? "none" : std::to_string(index);
}

std::string boxText(const AreaBox& box) {
    char text[96];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f", box.x, box.y, box.width, box.height);
    return text;
}

}  // namespace

std::string run(const std::string& line) {
    EditCommand command;
    std::string why;
    if (!EditCommand::parse(line, command, why)) return why;
    using Verb = EditCommand::Verb;
    // On and Off must come before the layer lookup: "edit on" is given while there is no editor
    // layer yet.
    if (command.verb == Verb::On || command.verb == Verb::Off) {
        RoomEditorControl::setEditing(command.verb == Verb::On);
        return "";
    }
    if (!EditorLayer::find(GameScreen::gameScene())) return "the editor is not on the play scene (edit on)";
    RoomEditSession& session = RoomEditSession::current();
    const int back = DataManager::sharedManager()->getNowBack();
    EditorLayer* layer = EditorLayer::find(GameScreen::gameScene());
    // Built only when called, so the count and the mode are those at the moment of failure, for
    // example "back 3 has 2 areas" when item 2 is asked for (indexes start at 0).
    const auto tooFew = [&] {
        return "back " + std::to_string(back) + " has " + std::to_string(layer->itemCount()) +
               (session.mode() == RoomEditSession::Mode::Areas ? " areas" : " placements");
    };
    switch (command.verb) {
        case Verb::Mode:
            // The mode decides which items the layer lists, hence the refresh right after it.
            session.setMode(command.placements ? RoomEditSession::Mode::Placements
                                               : RoomEditSession::Mode::Areas);
            layer->refresh();
            return "";
        case Verb::Select:
            if (command.index >= layer->itemCount()) return tooFew();
            session.select(back, command.index);
            layer->refresh();
            return "";
        case Verb::Key:
            // A key the editor does nothing with (undo with nothing to undo) is no failure.
            RoomEditorControl::pressKey(command.key, command.shift);
            return "";
        case Verb::Set:
            if (!layer->setItemKey(session.selected(back), command.name, command.value, why)) return why;
            return "";
        case Verb::ExpectSelected:
            return session.selected(back) == command.index
                       ? ""
                       : "selected " + selectedText(session.selected(back));
        case Verb::ExpectArea: {
            if (command.index >= layer->itemCount()) return tooFew();
            const AreaBox box = layer->itemBox(command.index);
            const double wanted[] = {box.x, box.y, box.width, box.height};
            for (int i = 0; i < 4; ++i) {
                // boxText prints four decimals, so a number copied from its output can be off by
                // up to 0.00005: 0.33333 is printed as 0.3333. The tolerance lets such a copy
                // match. The first side that is off ends the check and reports the whole box as it
                // is.
                if (std::abs(wanted[i] - command.box[i]) > 0.00011) return "area " + boxText(box);
            }
            return "";
        }
        case Verb::Row: {
            // The cast makes a negative index huge, so this one comparison turns away both ends of
            // the range.
            if (static_cast<size_t>(command.index) >= layer->rowCount())
                return "the panel has " + std::to_string(layer->rowCount()) + " rows";
            if (!layer->clickRow(command.index))
                return "row " + std::to_string(command.index) + ": " + session.status();
            return "";
        }
        case Verb::Type:
            return EditorLayer::find(GameScreen::gameScene())->typeText(command.name)
                       ? ""
                       : "no row of the panel is typed in";
        case Verb::ExpectPanel: {
            const std::string panel = layer->panelText();
            return panel.find(command.name) != std::string::npos ? "" : "the panel shows:\n" + panel;
        }
        case Verb::ExpectStatus:
            return session.status().find(command.name) != std::string::npos ? ""
                                                                            : "status: " + session.status();
        // Both have returned before the switch; the cases keep the list of verbs complete.
        case Verb::On:
        case Verb::Off:
            break;
    }
    return "";
}

}  // namespace EditorScript
