// The custom actions that step the room view's puzzle widgets and check their answers against the
// passcode buffer. A solved puzzle lets the rest of the tap's chain run; every other outcome ends it.
#include <cctype>
#include <string>

#include "Utils/Common.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlistMapLookup.h"
#include "puzzles/CountUpLabel.h"
#include "puzzles/DragableSprite.h"
#include "puzzles/OrderSprite.h"
#include "puzzles/RotateSprite.h"
#include "puzzles/SliderSprite.h"
#include "puzzles/SwitchSprite.h"
#include "room/CustomActionKey.h"
#include "room/MainSprite.h"
#include "scene/LayerColor.h"

using tk::PlistMap;
using tk::PlistValue;

namespace {

// The widget index of a key such as "switch_2", when it names one of `count` widgets.
std::optional<size_t> widgetIndex(const std::string& key, size_t start, size_t count, const char* kind) {
    // A missing number and one out of range end alike, with a log line and nullopt. With three
    // widgets 2 is accepted and 3 refused. A negative number turns into a huge size_t in the cast,
    // so the same comparison refuses it.
    const std::optional<int> number = CustomActionKey::numberAt(key, start);
    if (!number || static_cast<size_t>(*number) >= count) {
        tk::log("\"%s\" names no %s of this back (there are %zu); the tap's effects end here", key.c_str(),
                kind, count);
        return std::nullopt;
    }
    return static_cast<size_t>(*number);
}

}  // namespace

// Closes a solved puzzle. A layer goes up at once; half a second later the sound plays, the flag
// is queued, the layer goes and the tap's chain runs on through `callback`. The flag is just
// appended to pendingFlagIDs_ here, so code that runs in between must not count on it being set in
// DataManager.
void MainSprite::solvePuzzle(const PlistValue& answer, const Callback& callback) {
    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    // The closure runs after this function has returned, so it holds references that keep the view
    // and the layer alive until then.
    const tk::RefPtr<MainSprite> self(this);
    const tk::RefPtr<tk::LayerColor> held(layer);
    // Copied out now because `answer` may refer into a local map of the calling action, which is
    // gone when the delay ends.
    const std::string sound = answer["playSE"].asString();
    const int flagID = answer["enFlagID"].asInt();
    runAction(tk::Sequence::create(tk::DelayTime::create(0.5f),
                                   tk::CallFunc::create([self, held, sound, flagID, callback]() {
                                       // Both effects are optional: an empty name plays nothing,
                                       // and an id of 0 or less is not queued.
                                       if (!sound.empty()) Common::playSE(sound.c_str());
                                       if (flagID > 0) self->pendingFlagIDs_.push_back(flagID);
                                       held->removeFromParent();
                                       if (callback) callback(nullptr);
                                   }),
                                   nullptr));
}

// Steps one label, rebuilds the passcode from the text of all labels and compares it with the
// group's answer. A key that names no label does not end the action, unlike in the switch and
// slider actions: the passcode is then compared as it stands. Returning without `callback` is what
// ends the tap's chain.
void MainSprite::labelAction(const std::string& key, const Callback& callback) {
    DataManager* data = DataManager::sharedManager();
    const PlistMap group = data->getLabelSupplementsMap();
    if (data->getEnableFlagWithFlagID(valueFor(group, "disableFlagID").asInt())) return;

    // Only the last character counts: label12 steps label 2.
    const char last = key.back();
    if (!std::isdigit(static_cast<unsigned char>(last))) {
        tk::log("\"%s\" ends in no label number; no label steps", key.c_str());
    } else if (static_cast<size_t>(last - '0') >= labels_.size()) {
        tk::log("\"%s\" names no label of this back (there are %zu); no label steps", key.c_str(),
                labels_.size());
    } else {
        // The step comes before the rebuild, so the passcode contains the new text. Labels that
        // now read 4, 0 and 7 are appended in that order, which makes the order of labels_ part of
        // the answer.
        labels_[static_cast<size_t>(last - '0')]->countUp();
        data->resetPasscode();
        for (const auto& label : labels_) data->appendPasscode(label->getString());
    }

    const PlistValue& answer = valueFor(group, "answer");
    // A group without an answer map still steps its labels, but it cannot be solved.
    if (answer.getType() != PlistValue::Type::Map) return;
    // Checked after the step: with a flag missing the label has already moved on and the passcode
    // is rebuilt, and just the comparison is left out.
    if (!answer["needFlagIDs"].isNull() && !allFlagsSet(answer["needFlagIDs"])) {
        tk::log("label::必要フラグ不足");
        return;
    }
    if (data->getPasscode() == answer["answer"].asString()) solvePuzzle(answer, callback);
}

// Flips one switch and checks the answer when its animation is over. The early returns come before
// the layer is added, since the layer is removed in the completion handler alone and would
// otherwise stay.
void MainSprite::switchAction(const std::string& key, const Callback& callback) {
    DataManager* data = DataManager::sharedManager();
    const PlistMap group = data->getSwitchSpritesMap();
    if (data->getEnableFlagWithFlagID(valueFor(group, "disableFlagID").asInt())) return;
    // 7 is the length of "switch_", so the number is read from the character after the underscore.
    const std::optional<size_t> index = widgetIndex(key, 7, switches_.size(), "switch");
    if (!index) return;
    SwitchSprite* widget = switches_[*index];
    if (widget->getMaxCount() < 1) {
        tk::log("switch %zu has no states (count %d); the tap's effects end here", *index,
                widget->getMaxCount());
        return;
    }

    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    const tk::RefPtr<MainSprite> self(this);
    const tk::RefPtr<tk::LayerColor> held(layer);
    const size_t pressed = *index;
    // `group` is captured by value: the handler can run after this function has returned, and
    // `answer` below refers into that copy.
    widget->switching([self, held, group, pressed, callback](tk::Node*) {
        held->removeFromParent();
        DataManager* data = DataManager::sharedManager();
        // With "useOrder" the sequence of presses is the code: pressing 2, 0, 1 appends those
        // numbers one by one, and nothing is reset here in between. Otherwise the code is the
        // present state: the buffer is rebuilt from the switches that are on, in the order of
        // switches_, whichever was pressed first.
        if (valueFor(group, "useOrder").asBool()) {
            data->appendPasscode(std::to_string(pressed));
        } else {
            data->resetPasscode();
            for (const auto& each : self->switches_) {
                if (each->getEnabled()) data->appendPasscode(std::to_string(each->getIndex()));
            }
        }
        tk::log("入力中スイッチパスコード  %s", data->getPasscode().c_str());

        const PlistValue& answer = valueFor(group, "answer");
        if (answer.getType() != PlistValue::Type::Map) return;
        if (!answer["needFlagIDs"].isNull() && !allFlagsSet(answer["needFlagIDs"])) {
            tk::log("switch::必要フラグ不足");
            return;
        }
        if (data->getPasscode() == answer["answer"].asString()) self->solvePuzzle(answer, callback);
    });
}

// Judges the drop of the back's first draggable piece; further pieces are not looked at. A counted
// drop inside the goal continues the chain, and any other drop puts the piece back at its default
// position. No passcode is involved.
void MainSprite::dragAction(const Callback& callback) {
    if (drags_.empty()) {
        tk::log("\"drag\" on a back without a draggable piece; the tap's effects end here");
        return;
    }
    DragableSprite* piece = drags_.front();
    if (piece->isDropCounted()) {
        tk::log("終点チェック！");
        // The piece's position is tested, not its outline, so a piece that merely overlaps the
        // goal with an edge does not count.
        if (piece->getGoalRect().containsPoint(piece->getPosition())) {
            tk::log("終点です！");
            if (!piece->getPlaySEName().empty()) Common::playSE(piece->getPlaySEName().c_str());
            // A goal picture takes the place of the piece, centred in the view. Without one the
            // piece stays where it was dropped. The piece is removed even if the picture's frame
            // can't be found.
            if (!piece->getGoalSupplement().empty()) {
                if (tk::Sprite* done = tk::Sprite::createWithSpriteFrameName(piece->getGoalSupplement())) {
                    done->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
                    addChild(done);
                }
                piece->removeFromParent();
            }
            tk::LayerColor* layer = createDisableLayer();
            addChild(layer);
            const tk::RefPtr<tk::LayerColor> held(layer);
            // A wait of its own instead of solvePuzzle(): one second rather than half, and no flag
            // is queued.
            runAction(tk::Sequence::create(tk::DelayTime::create(1.f),
                                           tk::CallFunc::create([held, callback]() {
                                               held->removeFromParent();
                                               if (callback) callback(nullptr);
                                           }),
                                           nullptr));
            // Leaves before the line that would send the piece back.
            return;
        }
    }
    piece->setPosition(piece->getDefaultPos());
}

// Moves one slider and, when it has arrived, builds the passcode from the positions of all
// sliders. As with the switches, everything that can refuse the tap is tested before the layer
// goes up.
void MainSprite::sliderAction(const std::string& key, const Callback& callback) {
    const std::optional<size_t> index = widgetIndex(key, 7, sliders_.size(), "slider");
    if (!index) return;
    SliderSprite* slider = sliders_[*index];
    if (slider->getPositions().empty()) {
        tk::log("slider %zu has no positions; the tap's effects end here", *index);
        return;
    }

    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    // A copy, not a reference, because the handler reads it after this function may have returned.
    const PlistValue answer = valueFor(DataManager::sharedManager()->getSliderSupplementsMap(), "answer");
    const tk::RefPtr<MainSprite> self(this);
    const tk::RefPtr<tk::LayerColor> held(layer);
    slider->slide([self, held, answer, callback](tk::Node*) {
        held->removeFromParent();
        const std::string code = answer["answer"].asString();
        // Without a code to compare with, the handler stops before it touches the passcode buffer.
        if (code.empty()) return;
        DataManager* data = DataManager::sharedManager();
        data->resetPasscode();
        // Sliders standing at 1, 0 and 2 append "1", "0" and "2", in the order of sliders_.
        for (const auto& each : self->sliders_) data->appendPasscode(std::to_string(each->getPosIndex()));
        tk::log("入力中パス %s", data->getPasscode().c_str());
        if (data->getPasscode() == code) self->solvePuzzle(answer, callback);
    });
}

// Turns one part and continues the chain when the turn is over. No answer is checked here, so each
// completed turn calls back.
void MainSprite::rotateAction(const std::string& key, const Callback& callback) {
    const std::optional<size_t> index = widgetIndex(key, 7, rotates_.size(), "rotating part");
    if (!index) return;
    tk::LayerColor* layer = createDisableLayer();
    addChild(layer);
    const tk::RefPtr<tk::LayerColor> held(layer);
    rotates_[*index]->rotate([held, callback](tk::Node*) {
        held->removeFromParent();
        if (callback) callback(nullptr);
    });
}

// Lifts, lowers or swaps pieces among the order places, then checks the whole row. With nothing
// lifted a tap uses an item or lifts the piece; a second tap on the same place lowers it, and one
// on another place swaps the two. No layer is put up for the move itself.
void MainSprite::orderAction(const std::string& key, const Callback& callback) {
    if (orders_.empty()) {
        tk::log("\"%s\" on a back without order places; the tap's effects end here", key.c_str());
        return;
    }
    DataManager* data = DataManager::sharedManager();
    const PlistMap group = data->getOrderSupplementsMap();
    const std::optional<size_t> index = widgetIndex(key, 6, orders_.size(), "order place");
    if (!index) return;
    OrderSprite* slot = orders_[*index];
    // -1 stands for no lifted piece; the first selected place counts.
    int lifted = -1;
    for (size_t i = 0; i < orders_.size(); ++i) {
        if (orders_[i]->getIsSelected()) {
            lifted = static_cast<int>(i);
            break;
        }
    }
    if (data->getEnableFlagWithFlagID(valueFor(group, "disableFlagID").asInt())) return;

    if (lifted < 0) {
        // The item is tried first, and the piece is lifted only if useItem() reports that it did
        // nothing with it.
        if (!slot->useItem(valueFor(group, "setItem"))) slot->up();
    } else if (static_cast<size_t>(lifted) == *index) {
        slot->down();
    } else {
        OrderSprite* from = orders_[static_cast<size_t>(lifted)];
        // Both numbers are read before either place changes; otherwise the second place would be
        // given its own piece back. With 3 in the lifted place and 5 in the tapped one, the calls
        // are change(5) and change(3).
        const int fromPiece = from->getIndex();
        const int toPiece = slot->getIndex();
        from->change(toPiece);
        slot->change(fromPiece);
    }

    const PlistValue& answer = valueFor(group, "answer");
    if (answer.getType() != PlistValue::Type::Map) return;
    // Here the flags are checked before the buffer is rebuilt, so a missing flag leaves the
    // passcode as it was, although the pieces have moved.
    if (!answer["needFlagIDs"].isNull() && !allFlagsSet(answer["needFlagIDs"])) {
        tk::log("order::必要フラグ不足");
        return;
    }
    data->resetPasscode();
    // The row is read after any move, a mere lift included, so the comparison runs on every tap
    // that gets this far.
    for (const auto& each : orders_) data->appendPasscode(std::to_string(each->getIndex()));
    tk::log("入力中パス %s", data->getPasscode().c_str());
    if (data->getPasscode() == answer["answer"].asString()) solvePuzzle(answer, callback);
}
