// The overlays and widgets of the room view, built from the back record and the progress.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlistMapLookup.h"
#include "puzzles/CountUpLabel.h"
#include "puzzles/DragableSprite.h"
#include "puzzles/OrderSprite.h"
#include "puzzles/RotateSprite.h"
#include "puzzles/SliderSprite.h"
#include "puzzles/SwitchSprite.h"
#include "room/MainSprite.h"
#include "scene/ParticleSystem.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

// Turns the current back's record and the player's progress into children of the room view.
// addSupplements is the entry: it adds the plain overlays first and then calls one method per kind
// of widget, so at equal z-order the later ones are drawn above. Flags decide what appears, and a
// widget that cannot be made is logged and skipped. The widgets are also kept in member vectors,
// whose current size gives the next widget its index; nothing here empties them, so they must be
// empty beforehand for the numbers to start at 0.
bool isFlagSet(int flagID) {
    return DataManager::sharedManager()->getEnableFlagWithFlagID(flagID);
}

// A picture of the view's own size, laid over the back; null (logged) when the frame is missing.
tk::Sprite* createOverlay(const std::string& frameName, const tk::Size& viewSize) {
    tk::Sprite* sprite = tk::Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) {
        tk::log("overlay \"%s\" is not a sprite frame; skipped", frameName.c_str());
        return nullptr;
    }
    sprite->setPosition(viewSize.width / 2.f, viewSize.height / 2.f);
    return sprite;
}

}  // namespace

void MainSprite::addSupplements() {
    DataManager* data = DataManager::sharedManager();
    const tk::Size& size = getContentSize();

    // Collected in full before an overlay is made, so a name removed by one flag stays away under
    // whichever flag it is listed.
    std::vector<std::string> removed;
    for (const auto& [key, names] : data->getRemoveSupplementsMap()) {
        if (!isFlagSet(PlistValue(key).asInt())) continue;
        for (const PlistValue& name : names.asArray()) removed.push_back(name.asString());
    }

    // Overlays of higher flag IDs are drawn above those of lower ones whatever the key order.
    const PlistValue coverNames(data->getCoverNames());
    // The sprites have no parent until the sorting is done; the references keep them alive until
    // then.
    std::vector<std::pair<int, tk::RefPtr<tk::Sprite>>> sorted;
    for (const auto& [key, names] : data->getSupplementsMap()) {
        const int flagID = PlistValue(key).asInt();
        // Key 0 stands for no condition: its overlays are shown whatever the progress.
        if (flagID != 0 && !isFlagSet(flagID)) continue;
        for (const PlistValue& value : names.asArray()) {
            const std::string name = value.asString();
            if (std::find(removed.begin(), removed.end(), name) != removed.end()) continue;
            tk::Sprite* sprite = createOverlay(name, size);
            if (!sprite) continue;
            sprite->setName(name);
            if (std::any_of(coverNames.asArray().begin(), coverNames.asArray().end(),
                            [&name](const PlistValue& cover) { return cover.asString() == name; })) {
                // Covers are lifted above everything left at z-order 0, including overlays and
                // widgets that are added after them.
                sprite->setLocalZOrder(1);
            }
            // upper_bound finds the place behind entries with the same ID, so those keep the order
            // in which they are read. With the keys read as 1, 10, 2, the last one is put before
            // 10 and the result is 1, 2, 10.
            auto after = std::upper_bound(sorted.begin(), sorted.end(), flagID,
                                          [](int f, const auto& entry) { return f < entry.first; });
            sorted.insert(after, {flagID, sprite});
        }
    }
    for (const auto& entry : sorted) addChild(entry.second);

    // These overlays depend on the value of a temporary flag, not only on whether a flag is set.
    // An entry must pass both optional flag conditions, and the value must be among its listed
    // `values`.
    for (const PlistValue& entry : data->getTemporarySupplementsVec()) {
        const int value = data->getTemporaryFlag(entry["key"].asString()).asInt();
        if (!entry["disableFlagID"].isNull() && isFlagSet(entry["disableFlagID"].asInt())) continue;
        if (!entry["needFlagID"].isNull() && !isFlagSet(entry["needFlagID"].asInt())) continue;
        if (!containsNumber(entry["values"], value)) continue;
        std::string name = entry["name"].asString();
        // A dynamic entry names only the stem, and the value picks the picture: "door" with value
        // 3 becomes "door_3.png". Otherwise `name` must already be the complete frame name.
        if (entry["dynamic"].asBool()) {
            // Large enough for any 32-bit value: the longest suffix, "_-2147483648.png", takes 17
            // bytes with its terminator.
            char suffix[24];
            std::snprintf(suffix, sizeof suffix, "_%d.png", value);
            name += suffix;
        }
        if (tk::Sprite* sprite = createOverlay(name, size)) {
            sprite->setName(name);
            addChild(sprite);
        }
    }

    for (const PlistValue& entry : data->getOtherFlagSupplementsVec()) {
        // Here a single value has to match exactly; there is no list of values and no further flag
        // condition.
        if (data->getOtherFlag(entry["key"].asString()).asInt() != entry["value"].asInt()) continue;
        const std::string name = entry["name"].asString();
        if (tk::Sprite* sprite = createOverlay(name, size)) {
            sprite->setName(name);
            addChild(sprite);
        }
    }

    // The order of these calls is the drawing order among children of equal z-order, so moving one
    // changes what covers what.
    addMysterySupplements();
    addLabelSupplements();
    addSwitchSupplements();
    addDragSupplements();
    addSliderSupplements();
    addRotateSupplements();
    addOrderSupplements();
    addParticle();
}

// Each label is given the answer of the whole group together with its own index.
void MainSprite::addLabelSupplements() {
    DataManager* data = DataManager::sharedManager();
    const PlistMap group = data->getLabelSupplementsMap();
    if (group.empty()) return;
    const PlistValue& answer = valueFor(group, "answer");
    const std::string playSE = valueFor(group, "playSE").asString();
    for (const PlistValue& entry : valueFor(group, "labels").asArray()) {
        if (!entry["needFlagID"].isNull() && !isFlagSet(entry["needFlagID"].asInt())) continue;
        if (!entry["removeFlagID"].isNull() && isFlagSet(entry["removeFlagID"].asInt())) continue;
        // The index counts the labels that were made, not the entries. If the second of three
        // entries is held back by its flag, the first gets 0 and the third gets 1, so `answer` has
        // to be read with that numbering in mind.
        CountUpLabel* label = CountUpLabel::create(entry.asMap(), answer, getContentSize(),
                                                   CountLabelType::Back, static_cast<int>(labels_.size()));
        if (!label) {
            tk::warn("count-up label %zu of back %d cannot be made; skipped", labels_.size(),
                    data->getNowBack());
            continue;
        }
        label->setPlaySE(playSE);
        if (!entry["zOrder"].isNull()) {
            const int z = entry["zOrder"].asInt();
            tk::log("zOrderが指定されていたので%dをセットします。", z);
            // Set before addChild, which places the label by the z-order it already has.
            label->setLocalZOrder(z);
        }
        addChild(label);
        labels_.push_back(label);
    }
}

void MainSprite::addSwitchSupplements() {
    DataManager* data = DataManager::sharedManager();
    const PlistMap group = data->getSwitchSpritesMap();
    // The flag takes away the whole group at once; single switches have no condition here.
    if (group.empty() || isFlagSet(valueFor(group, "removeFlagID").asInt())) return;
    const PlistValue& answer = valueFor(group, "answer");
    const std::string prefix = valueFor(group, "name").asString();
    const std::string playSE = valueFor(group, "playSE").asString();
    const tk::Size& size = getContentSize();
    for (const PlistValue& entry : valueFor(group, "sprites").asArray()) {
        // One number serves both the name and the index, so they cannot drift apart: the prefix
        // "lever" gives lever_0, lever_1 and so on. An entry that fails does not use up its
        // number; the next one takes it.
        const size_t n = switches_.size();
        char name[256];
        std::snprintf(name, sizeof name, "%s_%zu", prefix.c_str(), n);
        SwitchSprite* widget = SwitchSprite::create(entry.asMap(), answer, name, static_cast<int>(n));
        if (!widget) {
            tk::warn("switch %s cannot be made; skipped", name);
            continue;
        }
        widget->setPosition(size.width / 2.f, size.height / 2.f);
        widget->setPlaySE(playSE);
        addChild(widget);
        switches_.push_back(widget);
    }
}

// Unlike the other groups this one has no list of sprites: the group itself describes a single
// piece. The drag handling in the touch code moves the first element of `drags_`.
void MainSprite::addDragSupplements() {
    const PlistMap group = DataManager::sharedManager()->getDragableSupplementsMap();
    if (group.empty()) return;
    const PlistValue& removeFlagID = valueFor(group, "removeFlagID");
    // The flag is looked up only if the group names one; a group without it keeps its piece for
    // good.
    if (!removeFlagID.isNull() && isFlagSet(removeFlagID.asInt())) return;
    DragableSprite* piece = DragableSprite::create(group);
    if (!piece) {
        tk::warn("the draggable piece cannot be made; skipped");
        return;
    }
    addChild(piece);
    drags_.push_back(piece);
}

void MainSprite::addSliderSupplements() {
    const PlistMap group = DataManager::sharedManager()->getSliderSupplementsMap();
    if (group.empty()) return;
    const std::string playSE = valueFor(group, "playSE").asString();
    const float duration = valueFor(group, "duration").asFloat();
    // As with the switches, one flag removes all the sliders of the back together.
    if (isFlagSet(valueFor(group, "removeFlagID").asInt())) return;
    for (const PlistValue& entry : valueFor(group, "sprites").asArray()) {
        SliderSprite* slider = SliderSprite::create(entry.asMap(), static_cast<int>(sliders_.size()));
        if (!slider) {
            tk::warn("slider %zu cannot be made; skipped", sliders_.size());
            continue;
        }
        addChild(slider);
        slider->setSE(playSE);
        // A duration of 0 or less is not passed on, so the slider keeps the one it has by itself.
        if (duration > 0.f) slider->setDuration(duration);
        sliders_.push_back(slider);
    }
}

// Here the flags belong to each entry, so single widgets of a group can come and go with the
// progress. Those that remain are numbered without gaps.
void MainSprite::addRotateSupplements() {
    const PlistMap group = DataManager::sharedManager()->getRotateSupplementsMap();
    if (group.empty()) return;
    for (const PlistValue& entry : valueFor(group, "sprites").asArray()) {
        if (isFlagSet(entry["removeFlagID"].asInt())) continue;
        const int needFlagID = entry["needFlagID"].asInt();
        // A needed flag of 0 means that the entry has no such condition.
        if (needFlagID != 0 && !isFlagSet(needFlagID)) continue;
        RotateSprite* widget = RotateSprite::create(entry.asMap(), static_cast<int>(rotates_.size()));
        if (!widget) {
            tk::warn("rotating widget %zu cannot be made; skipped", rotates_.size());
            continue;
        }
        addChild(widget);
        rotates_.push_back(widget);
    }
}

void MainSprite::addOrderSupplements() {
    const PlistMap group = DataManager::sharedManager()->getOrderSupplementsMap();
    if (group.empty()) return;
    const int removeFlagID = valueFor(group, "removeFlagID").asInt();
    // The ID 0 means that no flag removes the group, so flag 0 is not even asked for.
    if (removeFlagID != 0 && isFlagSet(removeFlagID)) return;
    const std::string playSE = valueFor(group, "playSE").asString();
    const std::string name = valueFor(group, "name").asString();
    const int selectedZOrder = valueFor(group, "selectedZorder").asInt();
    const PlistValue& answer = valueFor(group, "answer");
    const tk::Size& size = getContentSize();
    const tk::Vec2 centre(size.width / 2.f, size.height / 2.f);
    for (const PlistValue& entry : valueFor(group, "sprites").asArray()) {
        // Each slot gets the whole answer, the shared name and the view's size; only its entry and
        // its index tell it apart from the others.
        OrderSprite* slot =
            OrderSprite::create(entry.asMap(), answer, name, static_cast<int>(orders_.size()), size);
        if (!slot) {
            tk::warn("order slot %zu cannot be made; skipped", orders_.size());
            continue;
        }
        slot->setPosition(centre);
        // The default position is set to the same centre as the current one, so both agree from
        // the start.
        slot->setDefaultPos(centre);
        slot->setPlaySE(playSE);
        slot->setSelectedZOrder(selectedZOrder);
        addChild(slot);
        orders_.push_back(slot);
    }
}

// Both flag conditions are optional and treat the ID 0 as no condition. An effect that cannot be
// loaded is passed over, and the others are still added.
void MainSprite::addParticle() {
    const tk::Size& size = getContentSize();
    const float w = size.width;
    for (const PlistValue& entry : DataManager::sharedManager()->getParticleVector()) {
        const int disableFlagID = entry["disableFlagID"].asInt();
        if (disableFlagID != 0 && isFlagSet(disableFlagID)) continue;
        const int needFlagID = entry["needFlagID"].asInt();
        if (needFlagID != 0 && !isFlagSet(needFlagID)) continue;
        const std::string name = entry["name"].asString();
        tk::log("add %s", name.c_str());
        tk::ParticleSystem* particle = tk::ParticleSystem::create(name);
        if (!particle) continue;
        // An effect that comes to an end takes itself off the view; no list of particles is kept
        // here.
        particle->setAutoRemoveOnFinish(true);
        particle->resetSystem();
        // Positions are fractions of the view, and sizes and speed are fractions of its width, so
        // an effect scales with the room. At a width of 640, an `x` of 0.5 becomes 320 and a
        // `startSize` of 0.1 becomes 64.
        particle->setPosition(entry["x"].asFloat() * w, entry["y"].asFloat() * size.height);
        // From here on an entry only overrides: a key that is absent leaves the value from the
        // particle file.
        if (!entry["max"].isNull()) particle->setTotalParticles(entry["max"].asInt());
        if (!entry["startSize"].isNull()) particle->setStartSize(entry["startSize"].asFloat() * w);
        if (!entry["finishSize"].isNull()) particle->setEndSize(entry["finishSize"].asFloat() * w);
        if (!entry["lifeSpan"].isNull()) particle->setLife(entry["lifeSpan"].asFloat());
        if (!entry["speed"].isNull()) particle->setSpeed(entry["speed"].asFloat() * w);
        if (!entry["var_x"].isNull()) {
            particle->setPosVar(tk::Vec2(entry["var_x"].asFloat() * w, entry["var_y"].asFloat() * w));
        }
        // The alpha key switches the whole colour on: the other three channels are read only along
        // with it, so a record that gives red, green or blue alone changes nothing.
        if (!entry["startColorAlpha"].isNull()) {
            particle->setStartColor(
                tk::Color4F(entry["startColorRed"].asFloat(), entry["startColorGreen"].asFloat(),
                            entry["startColorBlue"].asFloat(), entry["startColorAlpha"].asFloat()));
        }
        addChild(particle);
    }
}
