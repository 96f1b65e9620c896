/*
 * Converts property list values into the record types, one function for each kind of record, with
 * the smaller groups built by helpers that the larger records share. Each record keeps the
 * location it was read from, so that later messages can point at it. No function reports a
 * problem: a value is converted as it stands, and checking it is left to the users of the records.
 * Where the difference matters, a missing key is kept apart from an empty or zero value. Numbers
 * used as flag or state keys are converted leniently, while mystery and back keys of the minigame
 * must pass `RoomModel::idOfKey`.
 */
#include "RoomModelReader.h"

#include "RoomModel.h"

namespace roomkit {

namespace {

// No value means the key is missing; a list that is there but has no elements gives an empty
// vector instead. `message` uses this to tell a language that was left out from one with no lines.
std::optional<std::vector<MessageLine>> sequence(const Located& list) {
    if (!list.present()) return std::nullopt;
    std::vector<MessageLine> lines;
    for (const Located& element : list.elements()) {
        lines.push_back({element.where(), element["text"].asString(), element["backColorCode"].asString()});
    }
    return lines;
}

// For conditions that accept several values under one key; `keyValue` below is the form with a
// single value, used where a flag is set.
std::optional<FlagKeyValues> keyValues(const Located& value) {
    if (!value.present()) return std::nullopt;
    return FlagKeyValues{value["key"].asString(), value["values"].intList()};
}

std::optional<FlagKeyValue> keyValue(const Located& value) {
    if (!value.present()) return std::nullopt;
    return FlagKeyValue{value["key"].asString(), value["value"].asInt()};
}

// Shared by the "secure" entry of a switch and the "withFlag" entry of an order piece, which have
// the same two fields.
std::optional<FlagIndex> flagIndex(const Located& value) {
    if (!value.present()) return std::nullopt;
    return FlagIndex{value["flag"].asInt(), value["index"].asInt()};
}

// Pairs each name with its own place in the list, so a message about one wrong name can point at
// that element rather than at the whole list.
std::vector<std::pair<Location, std::string>> names(const Located& list) {
    std::vector<std::pair<Location, std::string>> out;
    for (const Located& element : list.elements()) out.emplace_back(element.where(), element.asString());
    return out;
}

// Groups located names by flag number. Keys are converted as numbers rather than checked with
// `idOfKey`, so "12" and "012" both land in bucket 12, and their lists are joined instead of one
// replacing the other. A key with an empty list still makes a bucket.
std::map<int, std::vector<std::pair<Location, std::string>>> flagKeyedNames(const Located& map) {
    std::map<int, std::vector<std::pair<Location, std::string>>> out;
    for (const auto& [key, list] : map.entries()) {
        auto& bucket = out[tk::PlistValue(key).asInt()];
        for (auto& name : names(list)) bucket.push_back(std::move(name));
    }
    return out;
}

SwitchGroup switches(const Located& group) {
    SwitchGroup out;
    out.where = group.where();
    // An empty dictionary counts as no group at all, just like a missing key. The same test sets
    // `present` in the other groups, the drag piece and the keypad. Users must look at it first,
    // because the remaining fields are filled in either way.
    out.present = !group.value().asMap().empty();
    out.name = group["name"].asString();
    out.removeFlagID = group["removeFlagID"].asInt();
    out.disableFlagID = group["disableFlagID"].asInt();
    out.useOrder = group["useOrder"].asBool();
    out.answer = RoomModelReader::answer(group["answer"]);
    for (const Located& entry : group["sprites"].elements()) {
        SwitchEntry s;
        s.where = entry.where();
        s.index = entry["index"].asInt();
        s.defaultEmpty = entry["defaultEmpty"].asBool();
        s.count = entry["count"].asInt();
        s.temporaryFlagKey = entry["temporaryFlagKey"].asString();
        s.secure = flagIndex(entry["secure"]);
        s.noReverse = entry["noReverse"].asBool();
        s.memory = entry["memory"].asBool();
        s.needFlagID = entry["needFlagID"].asInt();
        // Flattens two levels of dictionaries, state and then flag, into one list for each state,
        // with the flag stored in every overlay. For example, state "1" with one overlay under
        // flag "0" and two under "5" gives `supplements[1]` three overlays, with the flags 0, 5
        // and 5.
        for (const auto& [state, byFlag] : entry["supplements"].entries()) {
            auto& overlays = s.supplements[tk::PlistValue(state).asInt()];
            for (const auto& [flag, list] : byFlag.entries()) {
                for (const Located& overlay : list.elements()) {
                    // The location is that of the overlay's "name" value, not of the overlay, so a
                    // message about a missing picture points straight at the name.
                    overlays.push_back({overlay["name"].where(), tk::PlistValue(flag).asInt(),
                                        overlay["name"].asString(), overlay["removeFlagID"].asInt()});
                }
            }
        }
        out.sprites.push_back(std::move(s));
    }
    return out;
}

SliderGroup sliders(const Located& group) {
    SliderGroup out;
    out.where = group.where();
    out.present = !group.value().asMap().empty();
    out.removeFlagID = group["removeFlagID"].asInt();
    out.answer = RoomModelReader::answer(group["answer"]);
    for (const Located& entry : group["sprites"].elements()) {
        SliderEntry s;
        s.where = entry.where();
        s.name = entry["name"].asString();
        // Positions keep the order of the file, so an index into this vector is the place of the
        // entry in "positions".
        for (const Located& p : entry["positions"].elements())
            s.positions.emplace_back(p["x"].asFloat(), p["y"].asFloat());
        // Assigned rather than appended: if two keys convert to the same flag, the later one
        // replaces the earlier, unlike in `flagKeyedNames`. The names are plain strings here, so
        // only the slider entry has a location.
        for (const auto& [flag, list] : entry["supplements"].entries()) {
            s.supplements[tk::PlistValue(flag).asInt()] = list.stringList();
        }
        out.sprites.push_back(std::move(s));
    }
    return out;
}

OrderGroup orders(const Located& group) {
    OrderGroup out;
    out.where = group.where();
    out.present = !group.value().asMap().empty();
    out.name = group["name"].asString();
    out.removeFlagID = group["removeFlagID"].asInt();
    out.disableFlagID = group["disableFlagID"].asInt();
    out.answer = RoomModelReader::answer(group["answer"]);
    for (const Located& entry : group["sprites"].elements()) {
        OrderEntry o;
        o.where = entry.where();
        // "index" is a dictionary here, unlike the plain number of a switch entry. It holds the
        // default index and, optionally, a flag with another index; without "withFlag", `withFlag`
        // has no value.
        o.defaultIndex = entry["index"]["default"].asInt();
        o.withFlag = flagIndex(entry["index"]["withFlag"]);
        o.temporaryFlagKey = entry["temporaryFlagKey"].asString();
        out.sprites.push_back(std::move(o));
    }
    // These entries sit beside "sprites" in the group, not inside a piece: each one links an item
    // and a flag to an index.
    for (const Located& entry : group["setItem"].elements()) {
        out.setItems.push_back({entry.where(), entry["needItemID"].asInt(), entry["enFlagID"].asInt(),
                                entry["setIndex"].asInt()});
    }
    return out;
}

DragPiece drag(const Located& map) {
    DragPiece d;
    d.where = map.where();
    d.present = !map.value().asMap().empty();
    d.name = map["name"].asString();
    d.posX = map["posX"].asFloat();
    d.posY = map["posY"].asFloat();
    d.goalX = map["goalX"].asFloat();
    d.goalY = map["goalY"].asFloat();
    d.goalWidth = map["goalWidth"].asFloat();
    d.goalHeight = map["goalHeight"].asFloat();
    // A border is set only when its key is there, so a missing one keeps the default of DragPiece
    // and is not mistaken for a border at 0. An explicit 0 is stored as 0.
    if (map["borderLeft"].present()) d.borderLeft = map["borderLeft"].asFloat();
    if (map["borderRight"].present()) d.borderRight = map["borderRight"].asFloat();
    if (map["borderTop"].present()) d.borderTop = map["borderTop"].asFloat();
    if (map["borderBottom"].present()) d.borderBottom = map["borderBottom"].asFloat();
    d.needFlagID = map["needFlagID"].asInt();
    d.goalSupplement = map["goalSupplement"].asString();
    // Read as an optional number, unlike "needFlagID" above, so a missing key can be told from a
    // stored 0.
    d.removeFlagID = map["removeFlagID"].optInt();
    return d;
}

Keypad keypad(const Located& map) {
    Keypad k;
    k.where = map.where();
    k.present = !map.value().asMap().empty();
    k.disableFlagID = map["disableFlagID"].asInt();
    // Without the key, the length keeps the default that Keypad gives it; reading it regardless
    // would overwrite that default.
    if (map["maxLength"].present()) k.maxLength = map["maxLength"].asInt();
    for (const auto& [key, name] : map["animateSupplements"].entries())
        k.animateSupplements[key] = name.asString();
    const Located answer = map["answer"];
    // Only a dictionary counts as an answer; a bare string or number leaves `answer` unset. This
    // answer has fewer fields than a WidgetAnswer, which is why `RoomModelReader::answer` is not
    // used.
    if (answer.isMap()) {
        k.answer = KeypadAnswer{answer.where(), answer["answer"].asString(), answer["enFlagID"].asInt(),
                                answer["needFlagIDs"].optIntList()};
    }
    return k;
}

}  // namespace

// Used for the touches of backs and of item close-ups alike. Numbers are taken over unchecked, so
// an area can have a zero or negative size.
Area RoomModelReader::area(const Located& record) {
    return {record["x"].asFloat(), record["y"].asFloat(), record["width"].asFloat(),
            record["height"].asFloat()};
}

MessageRecord RoomModelReader::message(const Located& record) {
    MessageRecord m;
    m.where = record.where();
    // A missing type means 1, not 0. An explicit 0 stays 0, which is why presence is tested before
    // the number is read.
    m.insertType = record["insertType"].present() ? record["insertType"].asInt() : 1;
    // The key without a suffix is the Japanese text. Each language is read on its own and no
    // fallback is filled in here, so a caller can see which translations are missing.
    m.ja = sequence(record["messages"]);
    m.en = sequence(record["messages_en"]);
    m.ch = sequence(record["messages_ch"]);
    m.ko = sequence(record["messages_ko"]);
    return m;
}

// Shared by switches, sliders, order pieces and labels. Anything but a dictionary gives no value,
// so a group without an answer differs from one whose answer is the empty string.
std::optional<WidgetAnswer> RoomModelReader::answer(const Located& value) {
    if (!value.isMap()) return std::nullopt;
    WidgetAnswer a;
    a.where = value.where();
    a.answer = value["answer"].asString();
    a.playSE = value["playSE"].asString();
    a.enFlagID = value["enFlagID"].asInt();
    a.needFlagIDs = value["needFlagIDs"].optIntList();
    a.secure = value["secure"].asBool();
    return a;
}

// Serves both backs and items, so a change here affects the labels in a view and in a close-up.
LabelGroup RoomModelReader::labels(const Located& group) {
    LabelGroup out;
    out.where = group.where();
    out.present = !group.value().asMap().empty();
    out.answer = answer(group["answer"]);
    out.playSE = group["playSE"].asString();
    out.disableFlagID = group["disableFlagID"].asInt();
    for (const Located& entry : group["labels"].elements()) {
        LabelEntry l;
        l.where = entry.where();
        l.fontSize = entry["fontSize"].asFloat();
        l.x = entry["x"].asFloat();
        l.y = entry["y"].asFloat();
        l.fontPath = entry["fontPath"].asString();
        // `strings` and `stringsWithFlag` are read independently, and a label may have both, one
        // or neither; nothing is chosen between them here. Testing for presence keeps a missing
        // list apart from an empty one.
        if (entry["strings"].present()) l.strings = entry["strings"].stringList();
        if (entry["stringsWithFlag"].present()) {
            l.stringsWithFlag = FlagStrings{entry["stringsWithFlag"]["flag"].asInt(),
                                            entry["stringsWithFlag"]["values"].stringList()};
        }
        if (entry["secure"].present()) {
            l.secure = FlagText{entry["secure"]["flag"].asInt(), entry["secure"]["text"].asString()};
        }
        l.memory = entry["memory"].asBool();
        // These three flags are optional numbers, while the "disableFlagID" of the whole group is
        // a plain one, in which a missing key is not marked as such.
        l.needFlagID = entry["needFlagID"].optInt();
        l.removeFlagID = entry["removeFlagID"].optInt();
        l.disableFlagID = entry["disableFlagID"].optInt();
        out.labels.push_back(std::move(l));
    }
    return out;
}

// `back` and `index` are not in the record itself; they come from the caller and tell which touch
// of which back this is. The fields up to `touchThrough` are mainly conditions and what happens
// when they are not met; the later ones are mainly the effects of the tap.
TouchRecord RoomModelReader::touch(int back, size_t index, const Located& record) {
    TouchRecord t;
    t.where = record.where();
    t.back = back;
    t.index = index;
    t.area = area(record);
    if (record["priorityWarp"].present()) {
        const Located pw = record["priorityWarp"];
        // Inside a priority warp a missing "replaceType" becomes 1, whereas the touch's own
        // "replaceType" further down stays without a value when it is missing.
        t.priorityWarp = PriorityWarp{pw["flag"].asInt(), pw["warp"].asInt(),
                                      pw["replaceType"].present() ? pw["replaceType"].asInt() : 1,
                                      pw["playSE"].asString()};
    }
    // The single flag and the list are separate keys and are kept in separate fields. A touch may
    // use both, so code that asks what disables it has to look at each.
    t.disableFlagID = record["disableFlagID"].asInt();
    t.disableFlagIDs = record["disableFlagIDs"].optIntList();
    t.needFlagIDs = record["needFlagIDs"].optIntList();
    t.needItemIDs = record["needItemIDs"].optIntList();
    t.needTemporaryFlag = keyValues(record["needTemporaryFlag"]);
    t.needOtherFlag = keyValues(record["needOtherFlag"]);
    t.mysteryID = record["mysteryID"].optInt();
    t.disableSE = record["disableSE"].asString();
    t.disableSupplement = record["disableSupplement"].asString();
    if (record["showMessage_disable"].present())
        t.showMessageDisable = message(record["showMessage_disable"]);
    t.touchThrough = record["touchThrough"].asBool();

    t.playSE = record["playSE"].asString();
    // The first key has no number and the next ones end in "_1" and "_2", so slot 1 holds
    // "customActionKey_1". An unused slot stays in place, and later keys do not move up.
    t.customActionKeys[0] = record["customActionKey"].asString();
    t.customActionKeys[1] = record["customActionKey_1"].asString();
    t.customActionKeys[2] = record["customActionKey_2"].asString();
    t.animationID = record["animationID"].asInt();
    if (record["showMessage"].present()) t.showMessage = message(record["showMessage"]);
    t.enFlagID = record["enFlagID"].asInt();
    // Has its own item and sound besides the flag, apart from the touch's "getItemID" and
    // "playSE"; both sets are kept, without merging.
    if (record["enFlagIDWithOtherFlag"].present()) {
        const Located e = record["enFlagIDWithOtherFlag"];
        t.enFlagIDWithOtherFlag = FlagWithOther{e["enFlagID"].asInt(), e["flagIDs"].intList(),
                                                e["getItemID"].asInt(), e["playSE"].asString()};
    }
    t.setTemporaryFlag = keyValue(record["setTemporaryFlag"]);
    t.setOtherFlag = keyValue(record["setOtherFlag"]);
    if (record["retainItemWithFlag"].present()) {
        t.retainItemWithFlag = RetainWithFlag{record["retainItemWithFlag"]["flagIDs"].intList(),
                                              record["retainItemWithFlag"]["itemIDs"].intList()};
    }
    t.retainItemAfterUse = record["retainItemAfterUse"].asBool();
    t.removeItemIDs = record["removeItemIDs"].optIntList();
    t.needReload = record["needReload"].asBool();
    t.getItemID = record["getItemID"].optInt();
    t.warpID = record["warpID"].asInt();
    if (record["warpWithFlags"].present()) {
        const Located w = record["warpWithFlags"];
        t.warpWithFlags = WarpWithFlags{w["flags"].intList(), w["warp"].asInt(), w["playSE"].asString()};
    }
    t.replaceType = record["replaceType"].optInt();
    // The key has a capital S in the middle, unlike the field. Keys are matched as text, so it
    // must stay spelled as in the content files.
    t.showInterstitial = record["showInterStitial"].asBool();
    return t;
}

// `touches` is the list found under the same key in "touch.plist", not a part of `record`. When
// that file has no such key, the back simply ends up with no touches.
BackRecord RoomModelReader::back(int id, const Located& record, const Located& touches) {
    BackRecord b;
    b.where = record.where();
    b.id = id;
    b.supplements = flagKeyedNames(record["supplements"]);
    b.supplementsRemove = flagKeyedNames(record["supplements_remove"]);
    b.coverNames = record["coverNames"].stringList();
    for (const Located& entry : record["supplements_temporary"].elements()) {
        b.temporarySupplements.push_back({entry.where(), entry["key"].asString(), entry["values"].intList(),
                                          entry["disableFlagID"].optInt(), entry["needFlagID"].optInt(),
                                          entry["name"].asString(), entry["dynamic"].asBool()});
    }
    for (const Located& entry : record["supplements_other"].elements()) {
        b.otherSupplements.push_back(
            {entry.where(), entry["key"].asString(), entry["value"].asInt(), entry["name"].asString()});
    }
    b.labels = labels(record["labelSupplements"]);
    b.switches = switches(record["switchSprites"]);
    b.drag = drag(record["dragableSprite"]);
    b.sliders = sliders(record["sliderSprites"]);
    // Only the "sprites" list of this group is read; unlike the other sprite groups, it has no
    // answer and no `present` mark, so an empty `rotates` means there are none.
    for (const Located& entry : record["rotateSprites"]["sprites"].elements()) {
        b.rotates.push_back({entry.where(), entry["name"].asString(), entry["removeFlagID"].asInt(),
                             entry["needFlagID"].asInt()});
    }
    b.orders = orders(record["orderSprites"]);
    for (const Located& entry : record["particles"].elements()) {
        b.particles.push_back({entry.where(), entry["name"].asString(), entry["disableFlagID"].asInt(),
                               entry["needFlagID"].asInt()});
    }
    b.keypad = keypad(record["useInput"]);
    b.mysteryID = record["mysteryID"].optInt();
    b.mysteryIDs = record["mysteryIDs"].optIntList();
    b.playSE = record["playSE"].asString();
    // The pair is made only when the key is there; `playSE` above is read either way, so a back
    // can have both sounds.
    if (record["playSEWithFlag"].present()) {
        b.playSEWithFlag = std::make_pair(record["playSEWithFlag"]["flag"].asInt(),
                                          record["playSEWithFlag"]["name"].asString());
    }
    b.customActionKey = record["customActionKey"].asString();
    // The slot number is the argument of `arrowKey`, so slots keep their meaning when an arrow is
    // missing: with only the third one given, slots 0 and 1 stay as they were and slot 2 is
    // filled.
    for (int i = 0; i < 3; ++i) {
        const Located arrow = record[arrowKey(i)];
        if (!arrow.present()) continue;
        ArrowRecord a;
        a.where = arrow.where();
        a.warpID = arrow["warpID"].asInt();
        a.animate = arrow["animate"].optInt();
        for (const Located& flag : arrow["setTemporaryFlags"].elements()) {
            a.setTemporaryFlags.push_back({flag["key"].asString(), flag["value"].asInt()});
        }
        a.playSE = arrow["playSE"].asString();
        b.arrows[i] = std::move(a);
    }
    // Numbers the touches from 0 in file order, so `index` equals the touch's position in
    // `b.touches`.
    size_t index = 0;
    for (const Located& touch : touches.elements())
        b.touches.push_back(RoomModelReader::touch(id, index++, touch));
    return b;
}

ItemRecord RoomModelReader::item(int id, const Located& record) {
    ItemRecord it;
    it.where = record.where();
    it.id = id;
    it.name = record["name"].asString();
    // Images keep their locations while the sounds of the angles are plain strings. The two lists
    // are read separately and may differ in length.
    it.angleImages = names(record["angles"]["images"]);
    it.angleSes = record["angles"]["ses"].stringList();
    it.labels = labels(record["labelSupplements"]);
    it.needRemoveFlagIDs = record["needRemoveFlagIDs"].optIntList();
    it.notRemoveByCombine = record["notRemoveByCombine"].asBool();
    size_t index = 0;
    for (const Located& touch : record["touches"].elements()) {
        PopupTouch p;
        p.where = touch.where();
        p.index = index++;
        p.area = area(touch);
        const Located change = touch["change"];
        // The key alone makes a change, even with nothing in it. Without it `p.change` has no
        // value, and the touch can still turn the item, play an animation or show a message.
        if (change.present()) {
            PopupChange c;
            c.where = change.where();
            c.needItemIDs = change["needItemIDs"].optIntList();
            c.needAngles = change["needAngles"].optIntList();
            c.needRemoveFlagIDs = change["needRemoveFlagIDs"].optIntList();
            c.enFlagID = change["enFlagID"].optInt();
            c.getItemIDs = change["getItemIDs"].intList();
            p.change = std::move(c);
        }
        p.changeAngle = touch["changeAngle"].asBool();
        p.touchThrough = touch["touchThrough"].asBool();
        p.animationID = touch["animationID"].asInt();
        if (touch["showMessage"].present()) p.showMessage = message(touch["showMessage"]);
        p.customActionKey = touch["customActionKey"].asString();
        p.removeAfterUse = touch["removeAfterUse"].asBool();
        it.touches.push_back(std::move(p));
    }
    return it;
}

AnimationRecord RoomModelReader::animation(int id, const Located& record) {
    AnimationRecord a;
    a.where = record.where();
    a.id = id;
    // Kept because a record that is not a dictionary would otherwise look just like an animation
    // with no images.
    a.isMap = record.isMap();
    // One inner list for each step, so `images[2]` holds the names of the third step. A step
    // without names still takes its place, and the later steps keep their numbers.
    for (const Located& step : record["images"].elements()) a.images.push_back(names(step));
    if (record["ses"].present()) a.ses = record["ses"].stringList();
    a.needFlagIDs = record["needFlagIDs"].optIntList();
    return a;
}

// Reads the whole file rather than one entry of it. `mysteryCount` is the number written in the
// file, not the size of `mysteries`, so the two can differ.
MinigameRecord RoomModelReader::minigame(const Located& file) {
    MinigameRecord m;
    m.where = file.where();
    m.startFlagID = file["startFlagID"].asInt();
    m.mysteryCount = file["mysteryCount"].asInt();
    for (const auto& [key, record] : file["mystery"].entries()) {
        // The strict key check applies to mysteries and to the backs inside them: "7" is kept,
        // while "07" and "+7" are passed over without a message.
        const std::optional<int> id = RoomModel::idOfKey(key);
        if (!id) continue;
        MysteryRecord r;
        r.where = record.where();
        r.id = *id;
        r.enFlagID = record["enFlagID"].asInt();
        for (const auto& [backKey, sup] : record["supplements"].entries()) {
            const std::optional<int> back = RoomModel::idOfKey(backKey);
            if (!back) continue;
            r.supplements[*back] = {sup.where(), sup["name"].asString(), sup["zOrder"].asInt(),
                                    sup["correctName"].asString()};
        }
        // A second dictionary by back, held apart from the "correctName" inside "supplements"; a
        // back may appear in one and not in the other.
        for (const auto& [backKey, name] : record["supName_correct"].entries()) {
            const std::optional<int> back = RoomModel::idOfKey(backKey);
            if (back) r.supNameCorrect[*back] = name.asString();
        }
        m.mysteries[*id] = std::move(r);
    }
    return m;
}

FlagRecord RoomModelReader::flag(int id, const Located& record) {
    // The order fixes the index into `hints`: 0 for Japanese, 1 for English, 2 for Chinese, 3 for
    // Korean. Reordering the keys would hand users the wrong language.
    static const char* keys[] = {"hint_ja", "hint_en", "hint_ch", "hint_ko"};
    FlagRecord f;
    f.where = record.where();
    f.id = id;
    for (int i = 0; i < 4; ++i) {
        // A hint that is missing leaves its slot unset, so it can be told from one that is there
        // but empty.
        if (record[keys[i]].present()) f.hints[i] = record[keys[i]].asString();
    }
    if (record["clueFlagIDs"].present()) f.clueFlagIDs = record["clueFlagIDs"].intList();
    return f;
}

}  // namespace roomkit
