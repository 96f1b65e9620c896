/*
 * Walks a room's model and lists what a run can reach, each with the text line that stands for it
 * in a coverage file. coverageTargets makes one pass per kind, and add() builds the line from the
 * kind's word and a key. runCoverage finds targets by comparing whole lines, so a change to a word
 * or key format here stops existing coverage files from matching.
 */
#include "CoverageTarget.h"

namespace roomcoverage {

const char* kindWord(CoverageKind kind) {
    switch (kind) {
        case CoverageKind::Area:
            return "area";
        case CoverageKind::Message:
            return "message";
        case CoverageKind::Animation:
            return "animation";
        case CoverageKind::Angle:
            return "angle";
        case CoverageKind::Combine:
            return "combine";
        case CoverageKind::Mystery:
            return "mystery";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new kind lacks a case.
    return "";
}

const char* kindPlural(CoverageKind kind) {
    switch (kind) {
        case CoverageKind::Area:
            return "touch areas";
        case CoverageKind::Message:
            return "messages";
        case CoverageKind::Animation:
            return "animations";
        case CoverageKind::Angle:
            return "item angles";
        case CoverageKind::Combine:
            return "combines";
        case CoverageKind::Mystery:
            return "mysteries";
    }
    return "";
}

namespace {

void add(std::vector<CoverageTarget>& out, CoverageKind kind, const std::string& key,
         roomkit::Location where) {
    out.push_back({kind, std::string(kindWord(kind)) + " " + key, std::move(where)});
}

// A record without this message adds no target. The key is the message's place in the room's
// files, not its text.
void addMessage(std::vector<CoverageTarget>& out, const std::optional<roomkit::MessageRecord>& message) {
    if (message) add(out, CoverageKind::Message, message->where.str(), message->where);
}

}  // namespace

std::vector<CoverageTarget> coverageTargets(const roomkit::RoomModel& model) {
    std::vector<CoverageTarget> all;
    for (const auto& [id, back] : model.backs()) {
        for (const roomkit::TouchRecord& touch : back.touches)
            add(all, CoverageKind::Area, std::to_string(id) + "[" + std::to_string(touch.index) + "]",
                touch.where);
    }
    // The touch records are walked a second time so that the messages follow all the areas,
    // keeping the list in the order of the kinds.
    for (const auto& [id, back] : model.backs()) {
        for (const roomkit::TouchRecord& touch : back.touches) {
            addMessage(all, touch.showMessage);
            addMessage(all, touch.showMessageDisable);
        }
    }
    for (const auto& [id, item] : model.items()) {
        for (const roomkit::PopupTouch& touch : item.touches) addMessage(all, touch.showMessage);
    }
    for (const auto& [id, animation] : model.animations())
        add(all, CoverageKind::Animation, std::to_string(id), animation.where);
    for (const auto& [id, item] : model.items()) {
        const std::string prefix = std::to_string(id) + " ";
        // Angle 0 is the item's own picture, so the images of the list are shifted by one: for
        // item 3 the first of them is "angle 3 1".
        add(all, CoverageKind::Angle, prefix + "0", item.where.child("name"));
        for (size_t k = 0; k < item.angleImages.size(); ++k)
            add(all, CoverageKind::Angle, prefix + std::to_string(k + 1), item.angleImages[k].first);
    }
    for (const auto& [id, item] : model.items()) {
        for (const roomkit::PopupTouch& touch : item.touches) {
            // Only a change that both asks for items and gives one is a combine; the second test
            // also guards front() against an empty list.
            if (!touch.change || !touch.change->needItemIDs || touch.change->getItemIDs.empty()) continue;
            const int result = touch.change->getItemIDs.front();
            // Each accepted item is a target of its own. On item 3, needing 0, 3 or 1 and giving
            // 4, only 1 is left: "combine 3+1->4".
            for (int selected : *touch.change->needItemIDs) {
                // "No selection or the item itself" only guards a tap of the close-up's own item.
                if (selected == 0 || selected == id) continue;
                add(all, CoverageKind::Combine,
                    std::to_string(id) + "+" + std::to_string(selected) + "->" + std::to_string(result),
                    touch.change->where);
            }
        }
    }
    for (const auto& [id, mystery] : model.minigame().mysteries)
        add(all, CoverageKind::Mystery, std::to_string(id), mystery.where);
    return all;
}

}  // namespace roomcoverage
