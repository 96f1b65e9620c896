/*
 * Describes, as trees of Shape nodes, which keys and value types each content plist may hold. The
 * small builders scalar, map, array and keyed make single nodes; message, answer, labels, back,
 * touch and item combine them into records, and ContentSchema::file hands out the finished tree
 * for a file name. Nothing here reads a plist or compares one with its shape. Nodes are shared
 * between trees, so a shape must not be altered once it is built.
 */
#include "ContentSchema.h"

#include <initializer_list>
#include <map>

namespace roomlint {

namespace {

using Kind = Shape::Kind;
using Keys = Shape::Keys;
using Fields = std::initializer_list<std::pair<std::string, ShapePtr>>;

// Makes a leaf: only the kind is set, and the other members keep their defaults.
ShapePtr scalar(Kind kind) {
    auto s = std::make_shared<Shape>();
    s->kind = kind;
    return s;
}

// One node for each plain type, reused wherever that type occurs. They are set during static
// initialisation, so ContentSchema::file must not be called from another file's static
// initialiser, where they may not exist yet.
const ShapePtr INT = scalar(Kind::Int);
const ShapePtr FLOAT = scalar(Kind::Float);
const ShapePtr BOOL = scalar(Kind::Bool);
const ShapePtr STR = scalar(Kind::String);

// A map with a fixed set of named keys. The pairs are copied in the order written, because an
// initializer list does not outlive the call. No field is marked as required, and a name given
// twice stays in the list twice.
ShapePtr map(Fields fields) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Map;
    s->fields.assign(fields.begin(), fields.end());
    return s;
}

// One shape stands for every element, and no length is recorded. Nesting gives lists of lists, as
// array(array(STR)) does for animation images.
ShapePtr array(ShapePtr each) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::Array;
    s->each = std::move(each);
    return s;
}

// For maps whose keys are data rather than fixed names. The Keys value tells what sort of key is
// expected, and one shape covers all the values: keyed(Keys::Flag, array(STR)) means flag keys,
// each with a list of strings.
ShapePtr keyed(Keys keys, ShapePtr each) {
    auto s = std::make_shared<Shape>();
    s->kind = Kind::KeyedMap;
    s->keys = keys;
    s->each = std::move(each);
    return s;
}

// All the language lists share one line shape, so a change to a line reaches every language. A
// further language needs its own row here.
ShapePtr message() {
    const ShapePtr line = map({{"text", STR}, {"backColorCode", STR}});
    return map({{"insertType", INT},
                {"messages", array(line)},
                {"messages_en", array(line)},
                {"messages_ch", array(line)},
                {"messages_ko", array(line)}});
}

// The flag only decides whether "needFlagIDs" belongs to the shape; the other fields must be kept
// the same in both branches. The sliderSprites and useInput answers in back() are written out
// separately with fewer fields, so a field added here does not reach them.
ShapePtr answer(bool needFlags) {
    if (!needFlags) return map({{"answer", STR}, {"playSE", STR}, {"enFlagID", INT}, {"secure", BOOL}});
    return map(
        {{"answer", STR}, {"playSE", STR}, {"enFlagID", INT}, {"needFlagIDs", array(INT)}, {"secure", BOOL}});
}

// Serves both back(), with room true, and item(), with room false. The flag that takes a label
// away is keyed "removeFlagID" in a room but "disableFlagID" in an item, and only the one that
// applies is put in the shape.
ShapePtr labels(bool room) {
    const ShapePtr label = map({{"fontSize", FLOAT},
                                {"fontPath", STR},
                                {"x", FLOAT},
                                {"y", FLOAT},
                                {"textColor", STR},
                                {"strings", array(STR)},
                                {"stringsWithFlag", map({{"flag", INT}, {"values", array(STR)}})},
                                {"secure", map({{"flag", INT}, {"text", STR}})},
                                {"memory", BOOL},
                                {"needFlagID", INT},
                                {room ? "removeFlagID" : "disableFlagID", INT},
                                {"zOrder", INT}});
    if (!room) {
        return map({{"labels", array(label)}, {"answer", answer(false)}, {"playSE", STR}});
    }
    // In a room "disableFlagID" belongs to the whole block, beside "labels", and not to a single
    // label. The answer may also list "needFlagIDs" here, which an item's may not.
    return map({{"labels", array(label)}, {"answer", answer(true)}, {"playSE", STR}, {"disableFlagID", INT}});
}

ShapePtr back() {
    // Flag keys, each with a list of plain names. Used for both supplement maps of the record and
    // for the sliders.
    const ShapePtr flagNames = keyed(Keys::Flag, array(STR));
    // The "supplements" here go one level deeper than flagNames: a number key, then a flag key,
    // then a list of maps with "name" and "removeFlagID". A list of plain strings does not fit.
    const ShapePtr switchEntry =
        map({{"index", INT},
             {"defaultEmpty", BOOL},
             {"count", INT},
             {"temporaryFlagKey", STR},
             {"secure", map({{"flag", INT}, {"index", INT}})},
             {"zOrder", INT},
             {"noReverse", BOOL},
             {"memory", BOOL},
             {"animate", map({{"duration", FLOAT}, {"playSE", STR}})},
             {"needFlagID", INT},
             {"supplements",
              keyed(Keys::Number, keyed(Keys::Flag, array(map({{"name", STR}, {"removeFlagID", INT}}))))}});
    const ShapePtr sliderEntry = map(
        {{"name", STR}, {"positions", array(map({{"x", FLOAT}, {"y", FLOAT}}))}, {"supplements", flagNames}});
    // "autoReverse" is a map although it holds only "delay", so a bare number or boolean does not
    // fit.
    const ShapePtr rotateEntry = map({{"name", STR},
                                      {"duration", FLOAT},
                                      {"playSE", STR},
                                      {"angle", FLOAT},
                                      {"autoReverse", map({{"delay", FLOAT}})},
                                      {"anchor_x", FLOAT},
                                      {"anchor_y", FLOAT},
                                      {"angleWithFlag", map({{"flag", INT}, {"angle", FLOAT}})},
                                      {"removeFlagID", INT},
                                      {"needFlagID", INT}});
    // Unlike a switch entry, "index" is a map here. Where a switch has index 2, an order entry has
    // index {default 2}, with an optional "withFlag" pair beside the default.
    const ShapePtr orderEntry =
        map({{"index", map({{"default", INT}, {"withFlag", map({{"flag", INT}, {"index", INT}})}})},
             {"temporaryFlagKey", STR},
             {"distance", map({{"x", FLOAT}, {"y", FLOAT}})}});
    // One shape for all three arrows. "setTemporaryFlags" is a list of key and value pairs, while
    // a touch record has a single pair under "setTemporaryFlag".
    const ShapePtr arrow = map({{"warpID", INT},
                                {"animate", INT},
                                {"setTemporaryFlags", array(map({{"key", STR}, {"value", INT}}))},
                                {"playSE", STR}});
    // The keys must match the data letter for letter, so a spelling such as "dragableSprite" is
    // part of the format. Near twins differ in type: "supplements_temporary" takes a list under
    // "values", "supplements_other" one number under "value". Both "mysteryID" and "mysteryIDs"
    // are allowed, and the shape cannot say that one excludes the other.
    return map(
        {{"supplements", flagNames},
         {"supplements_remove", flagNames},
         {"coverNames", array(STR)},
         {"supplements_temporary", array(map({{"key", STR},
                                              {"values", array(INT)},
                                              {"disableFlagID", INT},
                                              {"needFlagID", INT},
                                              {"name", STR},
                                              {"dynamic", BOOL}}))},
         {"supplements_other", array(map({{"key", STR}, {"value", INT}, {"name", STR}}))},
         {"labelSupplements", labels(true)},
         {"switchSprites", map({{"name", STR},
                                {"sprites", array(switchEntry)},
                                {"playSE", STR},
                                {"removeFlagID", INT},
                                {"disableFlagID", INT},
                                {"useOrder", BOOL},
                                {"answer", answer(true)}})},
         {"dragableSprite", map({{"name", STR},
                                 {"posX", FLOAT},
                                 {"posY", FLOAT},
                                 {"goalX", FLOAT},
                                 {"goalY", FLOAT},
                                 {"goalWidth", FLOAT},
                                 {"goalHeight", FLOAT},
                                 {"borderLeft", FLOAT},
                                 {"borderRight", FLOAT},
                                 {"borderTop", FLOAT},
                                 {"borderBottom", FLOAT},
                                 {"needFlagID", INT},
                                 {"playSE", STR},
                                 {"goalSupplement", STR},
                                 {"removeFlagID", INT}})},
         {"sliderSprites", map({{"sprites", array(sliderEntry)},
                                {"playSE", STR},
                                {"duration", FLOAT},
                                {"removeFlagID", INT},
                                {"answer", map({{"answer", STR}, {"playSE", STR}, {"enFlagID", INT}})}})},
         {"rotateSprites", map({{"sprites", array(rotateEntry)}})},
         {"orderSprites",
          map({{"name", STR},
               {"sprites", array(orderEntry)},
               {"playSE", STR},
               {"selectedZorder", INT},
               {"removeFlagID", INT},
               {"disableFlagID", INT},
               {"setItem", array(map({{"needItemID", INT}, {"enFlagID", INT}, {"setIndex", INT}}))},
               {"answer", answer(true)}})},
         {"particles", array(map({{"name", STR},
                                  {"disableFlagID", INT},
                                  {"needFlagID", INT},
                                  {"x", FLOAT},
                                  {"y", FLOAT},
                                  {"max", INT},
                                  {"startSize", FLOAT},
                                  {"finishSize", FLOAT},
                                  {"lifeSpan", FLOAT},
                                  {"speed", FLOAT},
                                  {"var_x", FLOAT},
                                  {"var_y", FLOAT},
                                  {"startColorRed", FLOAT},
                                  {"startColorGreen", FLOAT},
                                  {"startColorBlue", FLOAT},
                                  {"startColorAlpha", FLOAT}}))},
         {"useInput",
          map({{"disableFlagID", INT},
               {"playSE", STR},
               {"maxLength", INT},
               {"animateSupplements", keyed(Keys::Any, STR)},
               {"answer",
                map({{"answer", STR}, {"enFlagID", INT}, {"needFlagIDs", array(INT)}, {"playSE", STR}})}})},
         {"mysteryID", INT},
         {"mysteryIDs", array(INT)},
         {"playSE", STR},
         {"playSEWithFlag", map({{"flag", INT}, {"name", STR}})},
         {"customActionKey", STR},
         {"arrow_left", arrow},
         {"arrow_center", arrow},
         {"arrow_right", arrow}});
}

ShapePtr touch() {
    // Conditions compare with a list of values, while setters write a single one; hence the two
    // nearly equal shapes.
    const ShapePtr keyValues = map({{"key", STR}, {"values", array(INT)}});
    const ShapePtr keyValue = map({{"key", STR}, {"value", INT}});
    // Singular and plural keys are separate fields with separate types: "disableFlagID" takes 12,
    // "disableFlagIDs" takes a list such as [12, 15]. Swapping the two forms does not fit the
    // shape.
    return map({{"x", FLOAT},
                {"y", FLOAT},
                {"width", FLOAT},
                {"height", FLOAT},
                {"priorityWarp", map({{"flag", INT}, {"warp", INT}, {"replaceType", INT}, {"playSE", STR}})},
                {"disableFlagID", INT},
                {"disableFlagIDs", array(INT)},
                {"needFlagIDs", array(INT)},
                {"needItemIDs", array(INT)},
                {"needTemporaryFlag", keyValues},
                {"needOtherFlag", keyValues},
                {"mysteryID", INT},
                {"disableSE", STR},
                {"disableSupplement", STR},
                {"showMessage_disable", message()},
                {"touchThrough", BOOL},
                {"customActionKey", STR},
                {"customActionKey_1", STR},
                {"customActionKey_2", STR},
                {"playSE", STR},
                {"animationID", INT},
                {"showMessage", message()},
                {"enFlagID", INT},
                {"enFlagIDWithOtherFlag",
                 map({{"enFlagID", INT}, {"flagIDs", array(INT)}, {"getItemID", INT}, {"playSE", STR}})},
                {"setTemporaryFlag", keyValue},
                {"setOtherFlag", keyValue},
                {"retainItemWithFlag", map({{"flagIDs", array(INT)}, {"itemIDs", array(INT)}})},
                {"retainItemAfterUse", BOOL},
                {"removeItemIDs", array(INT)},
                {"needReload", BOOL},
                {"getItemID", INT},
                {"warpID", INT},
                {"warpWithFlags", map({{"flags", array(INT)}, {"warp", INT}, {"playSE", STR}})},
                {"replaceType", INT},
                {"showInterStitial", BOOL}});
}

ShapePtr item() {
    // What a change needs and what it gives sit together under "change", whereas a touch record
    // has such keys at its top level. Items gained are a list here, "getItemIDs", against the
    // single "getItemID" there.
    const ShapePtr popupTouch = map({{"x", FLOAT},
                                     {"y", FLOAT},
                                     {"width", FLOAT},
                                     {"height", FLOAT},
                                     {"change", map({{"needItemIDs", array(INT)},
                                                     {"needAngles", array(INT)},
                                                     {"needRemoveFlagIDs", array(INT)},
                                                     {"enFlagID", INT},
                                                     {"getItemIDs", array(INT)}})},
                                     {"changeAngle", BOOL},
                                     {"touchThrough", BOOL},
                                     {"animationID", INT},
                                     {"showMessage", message()},
                                     {"customActionKey", STR},
                                     {"removeAfterUse", BOOL}});
    // "images" and "ses" are independent lists; the shape does not tie their lengths together.
    return map({{"name", STR},
                {"angles", map({{"images", array(STR)}, {"ses", array(STR)}})},
                {"touches", array(popupTouch)},
                {"labelSupplements", labels(false)},
                {"needRemoveFlagIDs", array(INT)},
                {"notRemoveByCombine", BOOL}});
}

}  // namespace

// The name is matched exactly and without a folder: "back.plist" is found, "room/back.plist" or
// "Back.plist" is not. An unknown name gives null, which the caller has to test before use.
ShapePtr ContentSchema::file(const std::string& name) {
    // The lambda runs once, on the first call, and the language makes that safe across threads.
    // Later calls return the same trees. The std:: prefix matters, since plain map is the builder
    // above.
    static const std::map<std::string, ShapePtr> files = [] {
        std::map<std::string, ShapePtr> f;
        f["back.plist"] = keyed(Keys::Id, back());
        // Each id holds a list of touch records, while the back and item files hold one map for an
        // id.
        f["touch.plist"] = keyed(Keys::Id, array(touch()));
        f["item.plist"] = keyed(Keys::Id, item());
        f["animation.plist"] = keyed(Keys::Id, map({{"images", array(array(STR))},
                                                    {"ses", array(STR)},
                                                    {"duration", FLOAT},
                                                    {"fullScreen", BOOL},
                                                    {"whiteBack", BOOL},
                                                    {"needFlagIDs", array(INT)},
                                                    {"onPopUp", BOOL}}));
        // The one file here with fixed names at its top level; the others are keyed by id from the
        // start. Ids appear further down, for each mystery and again inside it.
        f["minigame.plist"] = map(
            {{"startFlagID", INT},
             {"mysteryCount", INT},
             {"mystery",
              keyed(Keys::Id,
                    map({{"supName_correct", keyed(Keys::Id, STR)},
                         {"enFlagID", INT},
                         {"supplements",
                          keyed(Keys::Id, map({{"name", STR}, {"zOrder", INT}, {"correctName", STR}}))}}))}});
        // "ID" is a map by platform with one entry, so a second platform needs a field here.
        f["panelAd.plist"] = keyed(Keys::Id, map({{"x", FLOAT},
                                                  {"y", FLOAT},
                                                  {"width", FLOAT},
                                                  {"needFlags", array(INT)},
                                                  {"ID", map({{"android", STR}})}}));
        // Every hint key carries a language ending, "hint_ja" included, whereas message() has a
        // plain "messages" beside its suffixed lists.
        f["flag.plist"] =
            keyed(Keys::Id, map({{"hint_ja", STR},
                                 {"hint_en", STR},
                                 {"hint_ch", STR},
                                 {"hint_ko", STR},
                                 {"clueFlagIDs", array(INT)}}));
        return f;
    }();
    auto it = files.find(name);
    return it == files.end() ? nullptr : it->second;
}

}  // namespace roomlint
