/*
 * Follows the names and IDs in the room's content and reports those that lead nowhere: frames,
 * sounds, particle files, fonts, backs, items, animations, mysteries and flags. The small checks
 * look up one name each; the passes over backs, items, animations and the minigame call them with
 * the place where the name stands. Along the way reads() and sets() note which flags are used and
 * which are set, and flags() compares the two at the end. Findings go to the shared Diagnostics,
 * so one bad name does not stop the rest.
 */
#include "ReferenceCheck.h"

#include <algorithm>

#include "GameFrames.h"
#include "RoomRules.h"
#include "platform/FileUtils.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "platform/FontLocator.h"
#include "scene/ParticleSystem.h"

namespace roomlint {

using roomkit::BackRecord;
using roomkit::Location;
using roomkit::TouchRecord;

namespace {

// Stands in for a label's empty "fontPath", and is checked by codeNames() even when no label uses
// it.
const char* kDefaultFont = "fonts/DiruruVoded.ttf";
const char* kCjkFont = "fonts/NotoSansCJKkr-DemiLight.otf";

// Pictures each staged scene of the game takes from the frame cache.
const std::map<std::string, std::vector<std::string>>& stagedSceneFrames() {
    // Keyed by custom action key, and customKey() takes any key listed here as known. "message"
    // has no pictures but must stay in the list, or the key would be reported as no custom action.
    static const std::map<std::string, std::vector<std::string>> frames = {
        {"aircon",
         {"sup_32_on.png", "anim_32_0.png", "anim_32_sweat.png", "anim_32_left.png", "anim_32_right.png",
          "anim_32_cover.png", "anim_32_1.png", "back_26.png", "sup_26_screen.png"}},
        {"pc", {"sup_26_screen_1.png", "sup_26_roulette.png", "sup_26_needle.png"}},
        {"pig_run", {"back_47.png", "anim_47_run_0.png", "anim_47_run_1.png", "sup_47_screen_1.png"}},
        {"cloud", {"cloud_0.png", "cloud_1.png", "cloud_2.png"}},
        {"message", {}},
    };
    return frames;
}

// Joins a stem and a state or piece number: "sw_1" and 2 give "sw_1_2.png".
std::string frameOf(const std::string& stem, int k) {
    return stem + "_" + std::to_string(k) + ".png";
}

}  // namespace

ReferenceCheck::ReferenceCheck(const roomkit::Room& room, const roomkit::RoomModel& model,
                               roomkit::Diagnostics& out)
    : room_(room), model_(model), out_(out) {}

// flags() must come last, because it compares the flags that the passes before it have read and
// set. A new pass that touches flags belongs above it.
void ReferenceCheck::run() {
    backs();
    items();
    animations();
    minigame();
    codeNames();
    flags();
}

// --- Small checks -----------------------------------------------------------------------------

void ReferenceCheck::frame(const Location& where, const std::string& name, const char* what) {
    // An empty name gets its own message, as a lookup could only say that \"\" is in no atlas.
    if (name.empty()) {
        out_.error(where, std::string("the ") + what + " name is empty");
    } else if (!room_.hasFrame(name)) {
        out_.error(where, std::string(what) + " \"" + name + "\" is in no atlas");
    }
}

void ReferenceCheck::sound(const Location& where, const std::string& name) {
    // An empty name means no sound was asked for and is no finding.
    if (!name.empty() && !room_.fileExists(name))
        out_.error(where, "sound \"" + name + "\" is not in the room");
}

// Tests three things in turn: the file exists, a particle system can be made from it, and its
// picture was found. Each failure has its own message, and the last is only a warning.
void ReferenceCheck::particle(const Location& where, const std::string& name) {
    if (!room_.fileExists(name)) {
        out_.error(where, "particle file \"" + name + "\" is not in the room");
        return;
    }
    // Must exist before the system is created, so that the messages of loading end up in it and
    // can be quoted below.
    tk::LogCapture log;
    tk::ParticleSystem* system = tk::ParticleSystem::create(name);
    // Empties the pool so that systems do not pile up over a whole room. The pointer may be stale
    // afterwards, so below it is only compared with null.
    tk::AutoreleasePool::current().drain();
    if (!system) {
        out_.error(where, "particle file \"" + name + "\" cannot be read" +
                              (log.lines().empty() ? std::string() : ": " + log.lines().back()));
    } else if (log.contains("not found")) {
        // The game's own particles take their pictures from the game's atlases.
        const tk::PlistMap particle = tk::FileUtils::getInstance()->getValueMapFromFile(name);
        const auto texture = particle.find("texture");
        // A picture named by the file and known among the game's frames is no finding, though this
        // room lacks it; no "texture" key or an unknown name is.
        if (texture == particle.end() || !roomkit::GameFrames::find(texture->second.asString()))
            out_.warning(where, "particle file \"" + name + "\": " + log.lines().back());
    }
}

// Finding the font and opening it are separate steps, so a missing file and a file that is no font
// give different messages.
void ReferenceCheck::font(const Location& where, const std::string& name) {
    if (!room_.fontLocation(name).found()) {
        out_.error(where, "font \"" + name + "\" is neither in the room nor an installed face its " +
                              tk::FontLocator::kFaceTable + " names");
    } else if (!room_.font(name, 20.f)) {
        out_.error(where, "font \"" + name + "\" cannot be opened as a font");
    }
}

// An ID of 0 or less is an error here, so callers for which 0 means "no warp" must test that
// before they call.
void ReferenceCheck::toBack(const Location& where, int back, const char* what) {
    if (back <= 0) {
        out_.error(where, std::string(what) + " names no back to go to");
    } else if (!model_.back(back)) {
        out_.error(where, std::string(what) + " leads to back " + std::to_string(back) +
                              ", which is not in back.plist");
    }
}

// An ID of 0 or less counts as no item and passes, so optional fields can be handed over without a
// test.
void ReferenceCheck::item(const Location& where, int id) {
    if (id > 0 && !model_.item(id)) out_.error(where, "item " + std::to_string(id) + " is not in item.plist");
}

// Keeps every place that reads the flag, because flags() points at the first and counts the
// others. A flag of 0 or less means no condition and is not noted.
void ReferenceCheck::reads(const Location& where, int flag) {
    if (flag > 0) read_[flag].push_back(where);
}

// Notes each element under its own index, so a warning points at the one flag in the list and not
// at the whole list.
void ReferenceCheck::reads(const Location& where, const std::vector<int>& flags) {
    for (size_t i = 0; i < flags.size(); ++i) reads(where.index(i), flags[i]);
}

// The first place is enough, since flags() only asks whether anything sets the flag. Leaving out 0
// and below keeps unset fields from counting as set flags.
void ReferenceCheck::sets(const Location& where, int flag) {
    if (flag > 0 && !set_.count(flag)) set_[flag] = where;
}

// --- Backs ------------------------------------------------------------------------------------

void ReferenceCheck::backs() {
    // The pass goes on after this error, so the other backs are still checked.
    if (!model_.back(roomkit::RoomModel::kStartBack)) {
        out_.error({"back.plist", ""}, "there is no back 4, where every game starts");
    }
    for (const auto& [id, b] : model_.backs()) back(b);
    for (const auto& [id, where] : model_.orphanTouchLists()) {
        out_.warning(where, "touch areas of back " + std::to_string(id) + ", which is not in back.plist");
    }
}

// Checks one back from its background picture to its touch areas, with the widgets handed to
// widgets() and each area to touch(). The picture's name comes from the ID alone: back 12 needs
// "back_12.png".
void ReferenceCheck::back(const BackRecord& b) {
    frame(b.where, "back_" + std::to_string(b.id) + ".png", "background frame");
    // Holds the names under "supplements" only; "coverNames" is compared with it below.
    std::set<std::string> shown;
    // Both groups need their frames, but names from "supplementsRemove" are not collected, so a
    // cover name found only there is still reported.
    for (const auto* group : {&b.supplements, &b.supplementsRemove}) {
        for (const auto& [flag, names] : *group) {
            for (const auto& [where, name] : names) {
                frame(where, name);
                if (group == &b.supplements) shown.insert(name);
            }
            // Noted once per flag, at the first picture: a flag that shows five pictures counts as
            // one place. Flag 0 is a valid key here and is no condition to be met.
            if (flag > 0 && !names.empty()) reads(names.front().first, flag);
        }
    }
    // Only a warning, since a cover name without a match costs the drawing order and no picture.
    for (size_t i = 0; i < b.coverNames.size(); ++i) {
        if (!shown.count(b.coverNames[i])) {
            out_.warning(b.where.child("coverNames").index(i),
                         "\"" + b.coverNames[i] +
                             "\" is no name of \"supplements\"; nothing is drawn above the others");
        }
    }
    for (const roomkit::TemporarySupplement& t : b.temporarySupplements) {
        // A dynamic supplement has one frame per value: the name "sup_9" with the values 1 and 2
        // needs "sup_9_1.png" and "sup_9_2.png". Otherwise the name is looked up as it stands and
        // must carry its own extension.
        if (t.dynamic) {
            for (int v : t.values) frame(t.where.child("name"), t.name + "_" + std::to_string(v) + ".png");
        } else {
            frame(t.where.child("name"), t.name);
        }
        if (t.needFlagID) reads(t.where.child("needFlagID"), *t.needFlagID);
        if (t.disableFlagID) reads(t.where.child("disableFlagID"), *t.disableFlagID);
    }
    for (const roomkit::OtherSupplement& o : b.otherSupplements) frame(o.where.child("name"), o.name);
    for (const roomkit::ParticleRecord& p : b.particles) {
        particle(p.where.child("name"), p.name);
        // These flags are plain numbers and not optional ones; reads() drops the 0 of a missing
        // key.
        reads(p.where.child("needFlagID"), p.needFlagID);
        reads(p.where.child("disableFlagID"), p.disableFlagID);
    }
    widgets(b);
    if (b.mysteryID && b.mysteryIDs) {
        out_.warning(b.where.child("mysteryIDs"), "ignored: \"mysteryID\" is present and wins");
    }
    // Follows the same precedence as above, so that an error points at the key that is in force.
    const Location mysteryWhere = b.where.child(b.mysteryID ? "mysteryID" : "mysteryIDs");
    // A mystery and its back must name each other: the back lists the mystery, and the mystery has
    // a supplement for the back. This looks from the back's side; minigame() looks from the
    // mystery's.
    for (int m : b.shownMysteries()) {
        const roomkit::MysteryRecord* mystery = model_.mystery(m);
        if (!mystery) {
            out_.error(mysteryWhere, "mystery " + std::to_string(m) + " is not in minigame.plist");
        } else if (!mystery->supplements.count(b.id)) {
            out_.error(mysteryWhere, "mystery " + std::to_string(m) +
                                         " has no \"supplements\" entry for back " + std::to_string(b.id));
        }
    }
    sound(b.where.child("playSE"), b.playSE);
    if (b.playSEWithFlag) {
        sound(b.where.child("playSEWithFlag").child("name"), b.playSEWithFlag->second);
        reads(b.where.child("playSEWithFlag").child("flag"), b.playSEWithFlag->first);
    }
    if (!b.customActionKey.empty() && b.customActionKey != "clear") {
        out_.warning(b.where.child("customActionKey"),
                     "\"" + b.customActionKey + "\" does nothing on entry; only \"clear\" has an effect");
    }
    // Tells whether the back has a way out at all. A way to a missing back counts too, as toBack()
    // already reports that one and a second finding would add nothing.
    bool leaves = false;
    for (int a = 0; a < 3; ++a) {
        if (!b.arrows[a]) continue;
        const roomkit::ArrowRecord& arrow = *b.arrows[a];
        leaves = true;
        toBack(arrow.where.child("warpID"), arrow.warpID, "the arrow");
        if (arrow.warpID == b.id)
            out_.warning(arrow.where.child("warpID"), "the arrow leads to its own back");
        sound(arrow.where.child("playSE"), arrow.playSE);
        // Only a value that is present is judged; a missing "animate" is fine.
        if (arrow.animate && (*arrow.animate < 0 || *arrow.animate > 4)) {
            out_.warning(arrow.where.child("animate"), "not a transition (0 to 4)");
        }
    }
    for (const TouchRecord& t : b.touches) {
        touch(b, t);
        // The three kinds of warp count alike, whatever flags they depend on, so a back left only
        // by a conditional warp gets no warning.
        if (t.warpID > 0 || t.priorityWarp || t.warpWithFlags) leaves = true;
    }
    if (!leaves) out_.warning(b.where, "no arrow and no touch area leads out of this back");
}

// Goes through the kinds of widget in turn and skips those the back lacks. Flags in conditions go
// to reads() and the flag of an answer to sets(); a widget that solves something must do the
// latter, or flags() will claim that nothing sets its flag.
void ReferenceCheck::widgets(const BackRecord& b) {
    if (b.labels.present) {
        for (const roomkit::LabelEntry& l : b.labels.labels) {
            // A label without a font is checked with the default one, at the place where its own
            // would stand.
            font(l.where.child("fontPath"), l.fontPath.empty() ? kDefaultFont : l.fontPath);
            if (l.needFlagID) reads(l.where.child("needFlagID"), *l.needFlagID);
            if (l.removeFlagID) reads(l.where.child("removeFlagID"), *l.removeFlagID);
            if (l.secure) reads(l.where.child("secure").child("flag"), l.secure->flag);
            if (l.stringsWithFlag)
                reads(l.where.child("stringsWithFlag").child("flag"), l.stringsWithFlag->flag);
            // A missing list is accepted; a list that is present but has no entries is not.
            if (l.strings && l.strings->empty())
                out_.error(l.where.child("strings"), "a label needs at least one text");
        }
        reads(b.labels.where.child("disableFlagID"), b.labels.disableFlagID);
        if (b.labels.answer) {
            sets(b.labels.answer->where.child("enFlagID"), b.labels.answer->enFlagID);
            sound(b.labels.answer->where.child("playSE"), b.labels.answer->playSE);
            if (b.labels.answer->needFlagIDs)
                reads(b.labels.answer->where.child("needFlagIDs"), *b.labels.answer->needFlagIDs);
        }
        sound(b.labels.where.child("playSE"), b.labels.playSE);
    }
    const roomkit::SwitchGroup& sw = b.switches;
    if (sw.present) {
        for (size_t n = 0; n < sw.sprites.size(); ++n) {
            const roomkit::SwitchEntry& e = sw.sprites[n];
            // The number is the switch's place in the list, so the first state of the second
            // switch of "sw" is "sw_1_0.png". Moving a switch in the list therefore changes the
            // frames it needs.
            const std::string stem = sw.name + "_" + std::to_string(n);
            // Without states there are no frames to look for, and the rest of this switch is
            // skipped until its count is right.
            if (e.count < 1) {
                out_.error(e.where.child("count"), "a switch needs \"count\" of at least 1 state");
                continue;
            }
            // A switch that starts empty has no picture for state 0: with a count of 3 only states
            // 1 and 2 need frames.
            for (int k = e.defaultEmpty ? 1 : 0; k < e.count; ++k)
                frame(e.where, frameOf(stem, k), "switch frame");
            // Overlays are noted with their own places, so a wrong name or flag is shown at the
            // overlay and not at the switch.
            for (const auto& [state, overlays] : e.supplements) {
                for (const roomkit::SwitchOverlay& o : overlays) {
                    frame(o.where, o.name);
                    reads(o.where, o.flag);
                }
            }
            reads(e.where.child("needFlagID"), e.needFlagID);
            if (e.secure) reads(e.where.child("secure").child("flag"), e.secure->flag);
        }
        reads(sw.where.child("removeFlagID"), sw.removeFlagID);
        reads(sw.where.child("disableFlagID"), sw.disableFlagID);
        if (sw.answer) {
            sets(sw.answer->where.child("enFlagID"), sw.answer->enFlagID);
            sound(sw.answer->where.child("playSE"), sw.answer->playSE);
            if (sw.answer->needFlagIDs) reads(sw.answer->where.child("needFlagIDs"), *sw.answer->needFlagIDs);
        }
    }
    const roomkit::DragPiece& d = b.drag;
    if (d.present) {
        frame(d.where.child("name"), d.name, "piece frame");
        if (!d.goalSupplement.empty()) frame(d.where.child("goalSupplement"), d.goalSupplement);
        reads(d.where.child("needFlagID"), d.needFlagID);
        if (d.removeFlagID) reads(d.where.child("removeFlagID"), *d.removeFlagID);
        // The piece stays inside its limits: the goal must overlap them.
        const float left = d.borderLeft, right = d.borderRight, bottom = d.borderBottom, top = d.borderTop;
        // Without a picture size the limits cannot be worked out; a frame in no atlas was already
        // reported above.
        const tk::Size size = room_.frameSize(d.name);
        if (size.width > 0 && size.height > 0) {
            const float h = size.height, w = size.width;
            // The goal is measured in the picture's width across and its height upwards, while all
            // four limits are multiples of the height. Everything is turned into pixels before it
            // is compared.
            const float gx0 = w * d.goalX, gx1 = w * (d.goalX + d.goalWidth);
            const float gy0 = h * d.goalY, gy1 = h * (d.goalY + d.goalHeight);
            // The goal is out of reach when it lies wholly beyond one limit. With a picture of 100
            // x 200, a goal at 0.5 of the width starts at 50; a right limit of 0.2 lies at 200 x
            // 0.2 = 40, so it is an error. A goal that just touches a limit passes.
            if (gx1 < h * left || gx0 > h * right || gy1 < h * bottom || gy0 > h * top) {
                out_.error(d.where,
                           "the goal lies outside the limits the piece can be dragged in; it can never be "
                           "dropped there");
            }
        }
    }
    const roomkit::SliderGroup& sl = b.sliders;
    if (sl.present) {
        for (const roomkit::SliderEntry& e : sl.sprites) {
            frame(e.where.child("name"), e.name, "slider frame");
            if (e.positions.empty())
                out_.error(e.where.child("positions"), "a slider needs at least one position");
            for (const auto& [flag, names] : e.supplements) {
                // Each name is reported under its flag's key, while the flag itself is noted once
                // for the whole group.
                for (const std::string& name : names)
                    frame(e.where.child("supplements").child(std::to_string(flag)), name);
                reads(e.where.child("supplements"), flag);
            }
        }
        reads(sl.where.child("removeFlagID"), sl.removeFlagID);
        if (sl.answer) {
            sets(sl.answer->where.child("enFlagID"), sl.answer->enFlagID);
            sound(sl.answer->where.child("playSE"), sl.answer->playSE);
        }
    }
    // A plain list without a "present" mark; an empty one means the back has no rotating parts,
    // and customKey() tests it the same way.
    for (const roomkit::RotateEntry& r : b.rotates) {
        frame(r.where.child("name"), r.name, "rotating frame");
        reads(r.where.child("removeFlagID"), r.removeFlagID);
        reads(r.where.child("needFlagID"), r.needFlagID);
    }
    const roomkit::OrderGroup& o = b.orders;
    if (o.present) {
        // Collects each piece number that can turn up in a slot: the starting ones, those chosen
        // by a flag, those placed with an item and those of the answer. As a set it holds each
        // number once, so a missing frame is not reported again for each source.
        std::set<int> pieces;
        for (const roomkit::OrderEntry& e : o.sprites) {
            pieces.insert(e.defaultIndex);
            if (e.withFlag) {
                pieces.insert(e.withFlag->index);
                reads(e.where.child("index").child("withFlag").child("flag"), e.withFlag->flag);
            }
        }
        for (const roomkit::SetItem& s : o.setItems) {
            pieces.insert(s.setIndex);
            item(s.where.child("needItemID"), s.needItemID);
            sets(s.where.child("enFlagID"), s.enFlagID);
        }
        if (o.answer) {
            // Each digit of the answer is one piece, so "120" adds 1, 2 and 0; other characters
            // are passed over.
            for (char c : o.answer->answer) {
                if (c >= '0' && c <= '9') pieces.insert(c - '0');
            }
            sets(o.answer->where.child("enFlagID"), o.answer->enFlagID);
            sound(o.answer->where.child("playSE"), o.answer->playSE);
            if (o.answer->needFlagIDs) reads(o.answer->where.child("needFlagIDs"), *o.answer->needFlagIDs);
        }
        // Any piece may end up in any slot, so the check covers each pair: three slots and the
        // pieces 0, 1 and 2 need 3 x 2 = 6 frames. Piece 0 needs none.
        for (size_t n = 0; n < o.sprites.size(); ++n) {
            for (int k : pieces) {
                if (k != 0)
                    frame(o.sprites[n].where, frameOf(o.name + "_" + std::to_string(n), k), "piece frame");
            }
        }
        reads(o.where.child("removeFlagID"), o.removeFlagID);
        reads(o.where.child("disableFlagID"), o.disableFlagID);
    }
    const roomkit::Keypad& k = b.keypad;
    if (k.present) {
        for (const auto& [key, name] : k.animateSupplements) {
            // An empty name is allowed here and means no picture for that key, so it must not
            // reach frame(), which would report it.
            if (!name.empty()) frame(k.where.child("animateSupplements").child(key), name);
        }
        reads(k.where.child("disableFlagID"), k.disableFlagID);
        if (k.answer) {
            sets(k.answer->where.child("enFlagID"), k.answer->enFlagID);
            if (k.answer->needFlagIDs) reads(k.answer->where.child("needFlagIDs"), *k.answer->needFlagIDs);
            // Input stops at "maxLength", so with a limit of 4 the code "12345" can never be
            // entered and its flag never set.
            if (static_cast<int>(k.answer->answer.size()) > k.maxLength) {
                out_.error(k.answer->where.child("answer"), "the code is longer than \"maxLength\" " +
                                                                std::to_string(k.maxLength) +
                                                                ": it can never be typed");
            }
            if (k.answer->answer.empty())
                out_.error(k.answer->where.child("answer"), "the keypad's code is empty");
        } else {
            out_.warning(k.where, "a keypad without \"answer\" opens nothing");
        }
    }
}

// Follows one touch area's record key by key. Conditions are noted as read flags, effects as set
// flags, and each finding names the key it comes from, so that the line shown is the one to edit.
void ReferenceCheck::touch(const BackRecord& b, const TouchRecord& t) {
    const Location& at = t.where;
    if (t.priorityWarp) {
        toBack(at.child("priorityWarp").child("warp"), t.priorityWarp->warp, "the priority warp");
        reads(at.child("priorityWarp").child("flag"), t.priorityWarp->flag);
        sound(at.child("priorityWarp").child("playSE"), t.priorityWarp->playSE);
    }
    // Plain numbers pass straight to reads(), which ignores 0; optional lists must be tested
    // first, as there may be none to read.
    reads(at.child("disableFlagID"), t.disableFlagID);
    if (t.disableFlagIDs) reads(at.child("disableFlagIDs"), *t.disableFlagIDs);
    if (t.needFlagIDs) reads(at.child("needFlagIDs"), *t.needFlagIDs);
    if (t.needItemIDs) {
        for (size_t i = 0; i < t.needItemIDs->size(); ++i)
            item(at.child("needItemIDs").index(i), (*t.needItemIDs)[i]);
    }
    // Loops over pointers to the two optional fields, so that comparing the pointer tells which
    // key to name. The field must be present, and its list empty, to be reported.
    for (const auto* need : {&t.needTemporaryFlag, &t.needOtherFlag}) {
        if (*need && (*need)->values.empty()) {
            out_.warning(at.child(need == &t.needTemporaryFlag ? "needTemporaryFlag" : "needOtherFlag"),
                         "\"values\" is empty: the area is always refused");
        }
    }
    // Three things must agree: the mystery exists, it has a supplement for this back, and the back
    // lists it. The first failure has its own message, as the other two cannot be judged without
    // the mystery.
    if (t.mysteryID) {
        const roomkit::MysteryRecord* m = model_.mystery(*t.mysteryID);
        const std::vector<int> shown = b.shownMysteries();
        if (!m) {
            out_.error(at.child("mysteryID"),
                       "mystery " + std::to_string(*t.mysteryID) + " is not in minigame.plist");
        } else if (!m->supplements.count(b.id) ||
                   std::find(shown.begin(), shown.end(), *t.mysteryID) == shown.end()) {
            out_.error(at.child("mysteryID"),
                       "back " + std::to_string(b.id) + " does not show mystery " +
                           std::to_string(*t.mysteryID) +
                           " (its \"mysteryID\" or \"mysteryIDs\" and the mystery's \"supplements\"): "
                           "finding it would blink an overlay that is not there");
        }
    }
    sound(at.child("disableSE"), t.disableSE);
    if (!t.disableSupplement.empty()) frame(at.child("disableSupplement"), t.disableSupplement);
    sound(at.child("playSE"), t.playSE);
    static const char* keyNames[] = {"customActionKey", "customActionKey_1", "customActionKey_2"};
    // An area can hold up to three custom keys; each is checked under its own name, and empty ones
    // return at once.
    for (int i = 0; i < 3; ++i) customKey(b, at.child(keyNames[i]), t.customActionKeys[i]);
    // An ID of 0 means no animation, so only positive ones are looked up.
    if (t.animationID > 0 && !model_.animation(t.animationID)) {
        out_.error(at.child("animationID"),
                   "animation " + std::to_string(t.animationID) + " is not in animation.plist");
    }
    sets(at.child("enFlagID"), t.enFlagID);
    // This variant both reads and sets: its "flagIDs" are conditions, while its own "enFlagID"
    // counts as set by the room like the plain one above.
    if (t.enFlagIDWithOtherFlag) {
        const Location e = at.child("enFlagIDWithOtherFlag");
        reads(e.child("flagIDs"), t.enFlagIDWithOtherFlag->flagIDs);
        item(e.child("getItemID"), t.enFlagIDWithOtherFlag->getItemID);
        sets(e.child("enFlagID"), t.enFlagIDWithOtherFlag->enFlagID);
        sound(e.child("playSE"), t.enFlagIDWithOtherFlag->playSE);
    }
    if (t.retainItemWithFlag) {
        reads(at.child("retainItemWithFlag").child("flagIDs"), t.retainItemWithFlag->flagIDs);
        for (size_t i = 0; i < t.retainItemWithFlag->itemIDs.size(); ++i) {
            item(at.child("retainItemWithFlag").child("itemIDs").index(i), t.retainItemWithFlag->itemIDs[i]);
        }
    }
    if (t.removeItemIDs) {
        for (size_t i = 0; i < t.removeItemIDs->size(); ++i)
            item(at.child("removeItemIDs").index(i), (*t.removeItemIDs)[i]);
    }
    if (t.getItemID) item(at.child("getItemID"), *t.getItemID);
    // The test is needed because toBack() treats 0 as an error, while here it means that the area
    // does not warp.
    if (t.warpID > 0) toBack(at.child("warpID"), t.warpID, "the warp");
    if (t.warpWithFlags) {
        // No test for 0 here: the record exists only to warp, so a missing target is an error.
        toBack(at.child("warpWithFlags").child("warp"), t.warpWithFlags->warp, "the warp");
        reads(at.child("warpWithFlags").child("flags"), t.warpWithFlags->flags);
        sound(at.child("warpWithFlags").child("playSE"), t.warpWithFlags->playSE);
    }
    if (t.replaceType && (*t.replaceType < 0 || *t.replaceType > 4)) {
        out_.warning(at.child("replaceType"), "not a transition (0 to 4)");
    }
}

// Sorts a key by its prefix, then checks that the back has the widget and that the number in the
// key is one of its parts. An unknown key ends in the last branch, so a new custom action needs a
// branch of its own here or an entry in stagedSceneFrames().
void ReferenceCheck::customKey(const BackRecord& b, const Location& where, const std::string& key) {
    using roomkit::keyHasPrefix;
    using roomkit::keyNumber;
    if (key.empty()) return;
    // Reports a missing widget and hands the answer back, so the number is checked only when there
    // is a widget to count; otherwise one mistake would give two findings.
    auto needs = [&](bool present, const char* what) {
        if (!present)
            out_.error(where, "\"" + key + "\" steps " + what + ", which back " + std::to_string(b.id) +
                                  " does not have");
        return present;
    };
    // Parts are counted from 0: with 3 switches, "switch_2" is the last valid key and "switch_3"
    // is reported. A negative number is out of range too.
    auto index = [&](int n, size_t count, const char* what) {
        if (n < 0 || static_cast<size_t>(n) >= count) {
            out_.error(where, "\"" + key + "\" names " + what + " " + std::to_string(n) + ", but back " +
                                  std::to_string(b.id) + " has " + std::to_string(count));
        }
    };
    if (keyHasPrefix(key, "input")) {
        needs(b.keypad.present, "a keypad (\"useInput\")");
    } else if (keyHasPrefix(key, "label")) {
        if (needs(b.labels.present, "count-up labels")) {
            // Reads from the last character on, so "label_12" steps label 2. Keys in a close-up
            // read the whole number instead; see items().
            const int n = keyNumber(key, key.size() - 1);
            if (n < 0 || static_cast<size_t>(n) >= b.labels.labels.size()) {
                out_.warning(
                    where,
                    "\"" + key +
                        "\" steps no label (only its last digit counts); the answer is still compared");
            }
        }
    } else if (keyHasPrefix(key, "switch")) {
        // The number starts after the six letters and one sign, at position 7; "slider" and
        // "rotate" are as long, while "order" and "house" are one letter shorter and use 6.
        if (needs(b.switches.present, "switches"))
            index(keyNumber(key, 7), b.switches.sprites.size(), "switch");
    } else if (key == "drag") {
        needs(b.drag.present, "a draggable piece");
    } else if (keyHasPrefix(key, "slider")) {
        if (needs(b.sliders.present, "sliders")) index(keyNumber(key, 7), b.sliders.sprites.size(), "slider");
    } else if (keyHasPrefix(key, "rotate")) {
        if (needs(!b.rotates.empty(), "rotating parts"))
            index(keyNumber(key, 7), b.rotates.size(), "rotating part");
    } else if (keyHasPrefix(key, "order")) {
        if (needs(b.orders.present, "order slots"))
            index(keyNumber(key, 6), b.orders.sprites.size(), "order slot");
    } else if (stagedSceneFrames().count(key)) {
        // Each missing picture is reported on its own at the key that starts the scene, as the
        // content does not name these frames itself.
        for (const std::string& name : stagedSceneFrames().at(key)) {
            if (!room_.hasFrame(name))
                out_.error(where,
                           "the scene \"" + key + "\" shows frame \"" + name + "\", which is in no atlas");
        }
    } else if (keyHasPrefix(key, "house")) {
        const int n = keyNumber(key, 6);
        if (n < 0 || n > 2)
            out_.warning(where, "the game has three other games to offer: house_0 to house_2");
    } else {
        // A warning and not an error, since the effects before the key still take place.
        out_.warning(where, "\"" + key + "\" names no custom action; the tap's effects end there");
    }
}

// --- Items, animations, minigame --------------------------------------------------------------

void ReferenceCheck::items() {
    // Checks each item with its close-up: pictures and sounds of its angles, its labels with their
    // answer, and its touch areas. The rules resemble those of a back but differ in details, such
    // as which key hides a label.
    for (const auto& [id, it] : model_.items()) {
        frame(it.where.child("name"), it.name, "item frame");
        for (const auto& [where, name] : it.angleImages) frame(where, name);
        for (size_t i = 0; i < it.angleSes.size(); ++i)
            sound(it.where.child("angles").child("ses").index(i), it.angleSes[i]);
        if (it.needRemoveFlagIDs) reads(it.where.child("needRemoveFlagIDs"), *it.needRemoveFlagIDs);
        for (const roomkit::LabelEntry& l : it.labels.labels) {
            font(l.where.child("fontPath"), l.fontPath.empty() ? kDefaultFont : l.fontPath);
            if (l.needFlagID) reads(l.where.child("needFlagID"), *l.needFlagID);
            if (l.disableFlagID) reads(l.where.child("disableFlagID"), *l.disableFlagID);
            // On a back this key does have a reader, so it is easily copied into a close-up, where
            // "disableFlagID" does the work.
            if (l.removeFlagID)
                out_.warning(l.where.child("removeFlagID"),
                             "a close-up's label reads \"disableFlagID\", not this key");
        }
        if (it.labels.answer) {
            sets(it.labels.answer->where.child("enFlagID"), it.labels.answer->enFlagID);
            sound(it.labels.answer->where.child("playSE"), it.labels.answer->playSE);
        }
        sound(it.labels.where.child("playSE"), it.labels.playSE);
        for (const roomkit::PopupTouch& t : it.touches) {
            if (t.change) {
                const Location c = t.change->where;
                for (const auto* list : {&t.change->needItemIDs}) {
                    if (*list) {
                        for (size_t i = 0; i < (*list)->size(); ++i)
                            item(c.child("needItemIDs").index(i), (**list)[i]);
                    }
                }
                if (t.change->needRemoveFlagIDs)
                    reads(c.child("needRemoveFlagIDs"), *t.change->needRemoveFlagIDs);
                if (t.change->enFlagID) sets(c.child("enFlagID"), *t.change->enFlagID);
                // An empty list is an error, and the test also guards the call of front() below,
                // which needs an entry.
                if (t.change->getItemIDs.empty()) {
                    out_.error(c.child("getItemIDs"),
                               "a change must give an item: \"getItemIDs\" needs at least one entry");
                } else {
                    item(c.child("getItemIDs").index(0), t.change->getItemIDs.front());
                }
                if (t.change->needAngles) {
                    for (size_t i = 0; i < t.change->needAngles->size(); ++i) {
                        const int a = (*t.change->needAngles)[i];
                        // Angles run from 0 up to and including the number of angle images, so an
                        // item with two images has the angles 0, 1 and 2; hence the comparison is
                        // ">" and not ">=".
                        if (a < 0 || a > static_cast<int>(it.angleImages.size())) {
                            out_.warning(c.child("needAngles").index(i),
                                         "the item has no angle " + std::to_string(a));
                        }
                    }
                }
            }
            if (t.animationID > 0 && !model_.animation(t.animationID)) {
                out_.error(t.where.child("animationID"),
                           "animation " + std::to_string(t.animationID) + " is not in animation.plist");
            }
            const std::string& key = t.customActionKey;
            // Keys that work on a back, such as "switch_0", do nothing here, so they get their own
            // message before any number is read.
            if (!key.empty() && !roomkit::keyHasPrefix(key, "label")) {
                out_.warning(t.where.child("customActionKey"),
                             "a close-up knows only \"label\" keys; the tap's effects end here");
            } else if (!key.empty()) {
                // Reads all digits after "label" and one sign, so "label_12" means label 12 here,
                // unlike on a back.
                const int n = roomkit::keyNumber(key, 6);
                if (n < 0 || static_cast<size_t>(n) >= it.labels.labels.size()) {
                    out_.warning(
                        t.where.child("customActionKey"),
                        "\"" + key +
                            "\" steps no label of the close-up (the number follows \"label\" and one sign)");
                }
            }
        }
    }
}

void ReferenceCheck::animations() {
    for (const auto& [id, a] : model_.animations()) {
        // Nothing inside can be read when the entry is no dictionary, so the other checks would
        // only repeat the error.
        if (!a.isMap) {
            out_.error(a.where, "an animation must be a dictionary");
            continue;
        }
        if (a.images.empty())
            out_.error(a.where.child("images"), "an animation needs at least one step of images");
        for (const auto& step : a.images) {
            for (const auto& [where, name] : step) frame(where, name);
        }
        if (a.ses) {
            for (size_t i = 0; i < a.ses->size(); ++i) sound(a.where.child("ses").index(i), (*a.ses)[i]);
            // One sound per step, and one more for the end, are both fine: with 3 steps, 3 or 4
            // sounds pass, while 2 or 5 give a warning.
            if (a.ses->size() < a.images.size()) {
                out_.warning(a.where.child("ses"), "fewer sounds than steps: give every step its sound");
            } else if (a.ses->size() > a.images.size() + 1) {
                out_.warning(a.where.child("ses"), "more sounds than steps and one for the end");
            }
        }
        if (a.needFlagIDs) reads(a.where.child("needFlagIDs"), *a.needFlagIDs);
    }
}

void ReferenceCheck::minigame() {
    const roomkit::MinigameRecord& m = model_.minigame();
    // A room without mysteries has no minigame, and its start flag and count are then not looked
    // at. The start flag is then not noted as set either.
    if (m.mysteries.empty()) return;
    const Location file{"minigame.plist", ""};
    if (m.startFlagID <= 0) out_.error(file.child("startFlagID"), "the minigame needs a start flag above 0");
    sets(file.child("startFlagID"), m.startFlagID);
    // More to find than there are is an error, because the count can never be reached. Fewer is
    // only a warning: the game ends early but can be finished.
    if (m.mysteryCount > static_cast<int>(m.mysteries.size())) {
        out_.error(file.child("mysteryCount"), "more mysteries to find (" + std::to_string(m.mysteryCount) +
                                                   ") than there are (" + std::to_string(m.mysteries.size()) +
                                                   ")");
    } else if (m.mysteryCount < static_cast<int>(m.mysteries.size())) {
        out_.warning(file.child("mysteryCount"), "the minigame ends after " + std::to_string(m.mysteryCount) +
                                                     " of " + std::to_string(m.mysteries.size()) +
                                                     " mysteries");
    }
    // Gathers the mysteries' flags to find doubles: insert() tells whether the flag was new, so
    // the second mystery with the same flag is the one reported.
    std::set<int> flags;
    for (const auto& [id, mystery] : m.mysteries) {
        const Location en = mystery.where.child("enFlagID");
        sets(en, mystery.enFlagID);
        // With a start flag of 100 a mystery may use 101 but not 100 or 99.
        if (mystery.enFlagID <= m.startFlagID) {
            out_.error(en, "a mystery's flag must be above \"startFlagID\" " + std::to_string(m.startFlagID) +
                               ", or the end of the minigame keeps it set and it counts as found next time");
        }
        if (!flags.insert(mystery.enFlagID).second) out_.error(en, "another mystery has the same flag");
        if (mystery.supplements.empty())
            out_.error(mystery.where.child("supplements"), "the mystery is shown on no back");
        for (const auto& [back, sup] : mystery.supplements) {
            frame(sup.where.child("name"), sup.name);
            if (!sup.correctName.empty()) frame(sup.where.child("correctName"), sup.correctName);
            const BackRecord* b = model_.back(back);
            if (!b) {
                out_.error(sup.where, "back " + std::to_string(back) + " is not in back.plist");
                // The two checks that follow look into the back's record, so they need one that
                // exists.
                continue;
            }
            const std::vector<int> shown = b->shownMysteries();
            if (std::find(shown.begin(), shown.end(), id) == shown.end()) {
                // Only a warning, while a mystery that no area finds is an error below.
                out_.warning(sup.where, "back " + std::to_string(back) + " does not list mystery " +
                                            std::to_string(id) +
                                            " in \"mysteryID\" or \"mysteryIDs\"; it is never drawn there");
            }
            // The ID is copied into a named capture because C++17 does not let a lambda capture a
            // structured binding directly. An area without a mystery compares unequal and is
            // passed over.
            const bool found = std::any_of(b->touches.begin(), b->touches.end(),
                                           [mystery = id](const TouchRecord& t) { return t.mysteryID == mystery; });
            if (!found)
                out_.error(sup.where, "no touch area of back " + std::to_string(back) + " finds mystery " +
                                          std::to_string(id));
        }
    }
}

// Checks what the game uses by itself, whatever the content names. No content key mentions these
// files, so most findings are placed at back.plist. Missing arrows, close button, particles and
// ending pictures are errors; missing title pictures, image files and sounds are warnings.
void ReferenceCheck::codeNames() {
    const Location code{"back.plist", ""};
    for (const std::string& atlas : room_.atlases()) {
        const tk::PlistMap plist = tk::FileUtils::getInstance()->getValueMapFromFile(atlas);
        // An atlas file without "frames" gives an empty map and so no findings, instead of failing
        // in at().
        for (const auto& [name, frame] : plist.count("frames") ? plist.at("frames").asMap() : tk::PlistMap()) {
            // A room may restyle the arrows, the close button and its own pictures; the staged scenes show
            // the game's own room.
            const roomkit::GameFrame* game = roomkit::GameFrames::find(name);
            // Names unknown to the game cannot clash with anything, and some known ones are meant
            // to be replaced; both pass.
            if (!game || game->roomMayReplace) continue;
            out_.warning(Location{atlas, "frames"}.child(name),
                         "the game shows its frame \"" + name + "\" in " + game->shownBy +
                             "; this room's frame of that name replaces it there (see tamarku-room frames)");
        }
    }
    for (const char* name : {"left_arrow.png", "center_arrow.png", "right_arrow.png", "close.png"}) {
        if (!room_.hasFrame(name))
            out_.error(code, std::string("the game's own frame \"") + name + "\" is in no atlas");
    }
    for (const char* name : {"particle_tap.plist", "particle_texture.plist"}) {
        if (!room_.fileExists(name)) {
            out_.error(code, std::string("the game's own particle file \"") + name + "\" is not in the room");
        } else {
            // The file's presence is tested first for a message that says the game itself needs
            // it; particle() then checks its contents.
            particle(code, name);
        }
    }
    // The title's and the clear scene's pictures; the others are image files of their own.
    for (const char* name : {"room_image.png", "room_image_1.png"}) {
        if (!room_.hasFrame(name))
            out_.warning(code, std::string("the game shows frame \"") + name + "\", which is in no atlas");
    }
    for (const char* name :
         {"logo.png", "info.png", "switchBack.png", "thumb.png", "twitter.png", "facebook.png", "line.png"}) {
        if (!room_.fileExists(name))
            out_.warning(code, std::string("the game shows \"") + name + "\", which is not in the room");
    }
    for (const char* name : {"cha.mp3", "p.mp3", "pinpon.mp3", "bgm.mp3", "ending.mp3"}) {
        if (!room_.fileExists(name))
            out_.warning(code, std::string("the game plays \"") + name + "\", which is not in the room");
    }
    // The font file itself serves as the place, as no content key asks for it.
    font({kDefaultFont, ""}, kDefaultFont);
    font({kCjkFont, ""}, kCjkFont);
    bool clear = false;
    for (const auto& [id, b] : model_.backs()) clear = clear || b.customActionKey == "clear";
    if (!clear) {
        out_.error(code, "no back has the \"customActionKey\" \"clear\" whose ending leads to the escape");
        // The ending's pictures are shown only after a "clear" back, so without one there is no
        // need to look for them.
        return;
    }
    for (int k = 0; k < 4; ++k) {
        const std::string name = "ending_" + std::to_string(k) + ".png";
        if (!room_.hasFrame(name))
            out_.error(code, "the ending shows frame \"" + name + "\", which is in no atlas");
    }
}

// Compares what the other passes noted: flags read but not set, and hints for flags not set. It
// relies on read_ and set_ being complete, and adds the hints' clue flags to the first before
// using it.
void ReferenceCheck::flags() {
    for (const auto& [id, record] : model_.flagRecords()) {
        if (record.clueFlagIDs) reads(record.where.child("clueFlagIDs"), *record.clueFlagIDs);
    }
    bool clear = false;
    for (const auto& [id, b] : model_.backs()) clear = clear || b.customActionKey == "clear";
    if (clear) {
        // Without a "clear" back the ending cannot start, and codeNames() has already reported
        // that.
        for (int f : roomkit::RoomModel::kEndingFlags) {
            if (!set_.count(f)) {
                out_.error({"back.plist", ""},
                           "the ending of a \"clear\" back needs flags 37 and 38, but nothing sets flag " +
                               std::to_string(f));
            }
        }
    }
    for (const auto& [flag, places] : read_) {
        // One warning per flag and not per place: a flag read in three places is shown at the
        // first, "and at 2 other places".
        if (set_.count(flag)) continue;
        std::string message = "flag " + std::to_string(flag) + " is read here";
        if (places.size() > 1) message += " and at " + std::to_string(places.size() - 1) + " other places";
        message += ", but nothing in the room sets it";
        out_.warning(places.front(), message);
    }
    // The map is sorted by flag, so its last key is the highest. With no flag set the value is 0,
    // and any hint with a positive ID counts as above it.
    const int highestSet = set_.empty() ? 0 : set_.rbegin()->first;
    for (const auto& [id, record] : model_.flagRecords()) {
        if (set_.count(id)) continue;
        // Two messages for the same lack: if 38 is the highest flag set, a hint for 380 is likely
        // a slip in the key, while an unset 20 falls within the range in use and gets the plain
        // one.
        if (id > highestSet) {
            // Hints follow the flags in order: one above every flag the room sets comes last.
            out_.warning(record.where, "a hint for flag " + std::to_string(id) +
                                           ", above every flag the room sets (the highest is " +
                                           std::to_string(highestSet) +
                                           "): nothing sets it, so it is shown only once every other hint's "
                                           "flag is set, in place of the last hint; a typo in the key?");
        } else {
            out_.warning(record.where, "a hint for flag " + std::to_string(id) + ", which nothing sets");
        }
    }
}

}  // namespace roomlint
