// Content files written by mistake or by malice: each is refused or read as absent, with a log line
// that names the file, and nothing crashes. The time each read takes is printed (the game needs it
// well under 100 ms); it is not asserted, because a test must not depend on the machine's speed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "data/DataManager.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/SpriteFrameCache.h"

namespace {

namespace fs = std::filesystem;
using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

// What a reader needs at one place of a file: a path of keys and indices, "*" for any.
enum class Kind { Map, Array, String, Integer, Number, Bool };
struct Place {
    const char* path;
    Kind kind;
};

// Number takes an integer or a double, since a plist may write 3 or 3.0 for the same quantity.
// Integer is strict and turns down a double.
bool accepts(Kind kind, PlistValue::Type type) {
    switch (kind) {
        case Kind::Map:
            return type == PlistValue::Type::Map;
        case Kind::Array:
            return type == PlistValue::Type::Array;
        case Kind::String:
            return type == PlistValue::Type::String;
        case Kind::Integer:
            return type == PlistValue::Type::Integer;
        case Kind::Number:
            return type == PlistValue::Type::Integer || type == PlistValue::Type::Double;
        case Kind::Bool:
            return type == PlistValue::Type::Bool;
    }
    // Reached only by a value outside the enumerators; each named kind returns from the switch.
    return false;
}

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
        segments.push_back(path.substr(start, slash - start));
    }
    segments.push_back(path.substr(start));
    return segments;
}

// The first pattern that matches wins, and null means that no reader is listed for this path. The
// result points into `places`, so it lasts only as long as that vector is unchanged.
const Place* placeOf(const std::vector<Place>& places, const std::vector<std::string>& path) {
    for (const Place& place : places) {
        const std::vector<std::string> pattern = split(place.path);
        // Equal lengths are needed before the segments are compared, which also keeps the index
        // below within both vectors.
        if (pattern.size() != path.size()) continue;
        bool match = true;
        for (size_t i = 0; match && i < path.size(); ++i) match = pattern[i] == "*" || pattern[i] == path[i];
        if (match) return &place;
    }
    return nullptr;
}

// The reverse of split for ordinary paths: {"4", "supplements"} becomes "4/supplements". Used for
// messages only.
std::string joined(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& segment : path) text += (text.empty() ? "" : "/") + segment;
    return text;
}

// Calls `visit` for every value below the top, with its path.
void walk(const PlistValue& value, std::vector<std::string>& path,
          const std::function<void(const std::vector<std::string>&, const PlistValue&)>& visit) {
    // A parent is visited before its children. The same path vector is extended and cut back
    // throughout the walk, so a visitor that wants to keep a path must copy it.
    if (!path.empty()) visit(path, value);
    if (value.getType() == PlistValue::Type::Map) {
        for (const auto& [key, child] : value.asMap()) {
            path.push_back(key);
            walk(child, path, visit);
            path.pop_back();
        }
    } else if (value.getType() == PlistValue::Type::Array) {
        for (size_t i = 0; i < value.asArray().size(); ++i) {
            path.push_back(std::to_string(i));
            walk(value.asArray()[i], path, visit);
            path.pop_back();
        }
    }
}

// Follows a path that walk() reported for an equal tree, so each key and index is expected to
// exist; nothing here checks that. The pointer leads into `root`, and writing through it changes
// that tree.
PlistValue* valueAt(PlistValue& root, const std::vector<std::string>& path) {
    PlistValue* value = &root;
    for (const std::string& segment : path) {
        value = value->getType() == PlistValue::Type::Array ? &value->asArray()[std::stoul(segment)]
                                                            : &value->asMap()[segment];
    }
    return value;
}

// The decimal keys of a dictionary, as the game looks them up ("012" is not one).
std::vector<int> idsOf(const PlistValue& file) {
    std::vector<int> ids;
    for (const auto& [key, value] : file.asMap()) {
        const int id = PlistValue(key).asInt();
        // Turning the number back into text and comparing it rejects spellings the game would
        // never ask for: "012" gives 12, whose text is "12". Zero and negative keys are dropped
        // too.
        if (id > 0 && std::to_string(id) == key) ids.push_back(id);
    }
    return ids;
}

// One content file with its good fixture, how the game reads it, and the places its readers read.
struct ContentTarget {
    // The name under which a test installs the bytes in the content directory, and the name that
    // log lines must contain.
    const char* fileName;
    const char* fixture;  // relative to the test data
    // Places not listed here may hold any type without a log line being demanded.
    std::vector<Place> places;
    // The one call that makes the game read the file (timed).
    std::function<void()> readOnce;
    // Reads the file as the game does, every place of it; false when nothing was found at all.
    std::function<bool(const PlistValue& fixture)> read;
    // What the game's getters give for the whole file; empty for readers that keep no dictionary.
    std::function<PlistValue(const PlistValue& fixture)> seen;
};

// Starts over with a new manager, so that nothing held by the previous one can answer in place of
// the installed file. Pointers to the old manager must not be used afterwards.
DataManager* freshGameData() {
    DataManager::destroyInstance();
    return DataManager::sharedManager();
}

// The back records, one back at a time, as the room view asks for them.
PlistValue seenBacks(const PlistValue& fixture) {
    // The getters' results are dropped on purpose: calling them makes the game look at each place
    // of the record, which is where a wrong type has to be logged. What is kept is the record from
    // getBackData(). Empty records are left out, so a refused file yields an empty map.
    DataManager* data = freshGameData();
    PlistMap seen;
    for (int id : idsOf(fixture)) {
        // The getters below take no ID and work on the current back, so it has to be set first.
        data->setNowBack(id, ReplaceType::None);
        data->getSupplementsMap();
        data->getRemoveSupplementsMap();
        data->getCoverNames();
        data->getTemporarySupplementsVec();
        data->getOtherFlagSupplementsVec();
        data->getLabelSupplementsMap();
        data->getLabelsAnswer();
        data->getSwitchSpritesMap();
        data->getSwitchSpriteAnswer();
        data->getSwitchUseOrder();
        data->getDragableSupplementsMap();
        data->getSliderSupplementsMap();
        data->getRotateSupplementsMap();
        data->getOrderSupplementsMap();
        data->getParticleVector();
        data->getInputMap();
        const PlistMap record = data->getBackData();
        if (!record.empty()) seen[std::to_string(id)] = record;
    }
    return seen;
}

// For files whose getters depend on the current back. Asks `get` once for each ID of the good
// fixture and keeps the answers that hold something.
PlistValue seenPerBack(const PlistValue& fixture, const std::function<PlistValue(DataManager*)>& get) {
    DataManager* data = freshGameData();
    PlistMap seen;
    for (int id : idsOf(fixture)) {
        data->setNowBack(id, ReplaceType::None);
        const PlistValue value = get(data);
        // The answer is a map for one file and an array for another; adding both sizes covers
        // either kind with one test.
        if (value.asMap().size() + value.asArray().size() > 0) seen[std::to_string(id)] = value;
    }
    return seen;
}

// Each item is added and combined before its record is fetched, so the places read along those
// ways are covered as well as the plain lookup.
PlistValue seenItems(const PlistValue& fixture) {
    DataManager* data = freshGameData();
    PlistMap seen;
    for (int id : idsOf(fixture)) {
        // Combining reads "notRemoveByCombine".
        data->addNewItem(id);
        data->changeItemWithIDs(id, 99);
        const PlistMap record = data->getItemData(id);
        if (!record.empty()) seen[std::to_string(id)] = record;
    }
    return seen;
}

PlistValue seenAnimations(const PlistValue& fixture) {
    DataManager* data = freshGameData();
    PlistMap seen;
    for (int id : idsOf(fixture)) {
        const PlistValue animation = data->getAnimationData(id);
        // The getter hands out a general value and not a map, so a missing record shows as null
        // here.
        if (!animation.isNull()) seen[std::to_string(id)] = animation;
    }
    return seen;
}

// Asks the questions that lead through the mystery records first, and returns the whole dictionary
// for the type check at the end. The mystery IDs come from the good fixture, so they stay the same
// when the installed file is damaged.
PlistValue seenMinigame(const PlistValue& fixture) {
    DataManager* data = freshGameData();
    data->isPlayingMinigame();
    for (int mystery : idsOf(fixture["mystery"])) {
        data->getMysteryMap(mystery);
        for (int back : {4, 5}) {
            // getMysteryCorrectSupName() is given the mystery but not the back, so the back is set
            // before each call.
            data->setNowBack(back, ReplaceType::None);
            data->getMysteryCorrectSupName(mystery);
        }
    }
    return data->getMiniGameData();
}

// Every hint in every language, setting the flags one after another.
bool readHints(const PlistValue& fixture) {
    DataManager* data = freshGameData();
    bool found = false;
    for (int id : idsOf(fixture)) {
        for (const char* language : {"en", "ja", "zh", "ko"}) {
            tk::Device::setLanguageCode(language);
            // The call stands to the left of ||, so the file is still queried after a hint has
            // been found.
            found = data->getHintIndex() > 0 || found;
            data->getHintMessage();
        }
        // Set only after all four languages were asked, so that each flag has its turn as an open
        // one before the hint moves on.
        data->setEnableFlag(id);
    }
    // The language outlives the manager; leaving it at "ko" would change what later reads see.
    tk::Device::setLanguageCode("en");
    return found;
}

bool readAtlas(const PlistValue&) {
    tk::SpriteFrameCache& cache = tk::SpriteFrameCache::getInstance();
    // Frames from an earlier read would make the count below positive even if this file is
    // refused, so both caches are emptied first.
    cache.removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
    cache.addSpriteFramesWithFile("atlas0.plist");
    // Taken before the frames are removed again, since the cleanup below would bring the count to
    // 0.
    const bool found = cache.getSpriteFrameCount() > 0;
    cache.removeSpriteFrames();
    tk::AutoreleasePool::current().drain();
    return found;
}

// Loads the effect and lets it run and draw for a second.
bool readParticles(const PlistValue&) {
    tk::ParticleSystem* system = tk::ParticleSystem::create("particle_tap.plist");
    // A refused file gives null and skips the run. An accepted one is also updated and drawn, so
    // that odd but well-typed numbers reach the simulation and not just the parser.
    if (system) {
        tk::NullRenderer renderer;
        // 20 steps of 0.05 make up the second.
        for (int step = 0; step < 20; ++step) {
            system->update(0.05f);
            system->draw(renderer, tk::AffineTransform::IDENTITY);
        }
    }
    // Draining lets go of autoreleased objects, so from here on `system` is only compared with
    // null and not used.
    tk::AutoreleasePool::current().drain();
    tk::TextureCache::getInstance().removeAllTextures();
    return system != nullptr;
}

// Turns a function that collects what the game sees into a yes-or-no reader. It says false when
// the collected dictionary is empty, which is how a refused file shows up.
template <PlistValue (*Seen)(const PlistValue&)>
bool readsSomething(const PlistValue& fixture) {
    return !Seen(fixture).asMap().empty();
}

PlistValue seenTouches(const PlistValue& fixture) {
    return seenPerBack(fixture, [](DataManager* data) { return PlistValue(data->getTouchDataArray()); });
}
PlistValue seenPanels(const PlistValue& fixture) {
    return seenPerBack(fixture, [](DataManager* data) { return PlistValue(data->getPanelData()); });
}

// Just the load, without the clearing that readAtlas() does, so that the timing covers nothing
// else. The frames it leaves behind are removed by the next readAtlas() or by TearDown().
void readAtlasOnce() {
    tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas0.plist");
}

// The returned system is ignored: only the time of the load and its log lines matter here.
void readParticlesOnce() {
    tk::ParticleSystem::create("particle_tap.plist");
}

// One row for each content file. `read` and `seen` share one function where the game keeps a
// dictionary; the rows for hints, atlas and particles have their own reader and a null `seen`,
// which the type test has to check before calling it. A reader that starts to use another place
// should get an entry in `places`, or a wrong type there goes unnoticed.
const ContentTarget kTargets[] = {
    {.fileName = "back.plist",
     .fixture = "game/back.plist",
     .places = {{"*", Kind::Map},
                {"*/supplements", Kind::Map},
                {"*/supplements_remove", Kind::Map},
                {"*/coverNames", Kind::Array},
                {"*/supplements_temporary", Kind::Array},
                {"*/supplements_other", Kind::Array},
                {"*/labelSupplements", Kind::Map},
                {"*/switchSprites", Kind::Map},
                {"*/dragableSprite", Kind::Map},
                {"*/sliderSprites", Kind::Map},
                {"*/rotateSprites", Kind::Map},
                {"*/orderSprites", Kind::Map},
                {"*/particles", Kind::Array},
                {"*/useInput", Kind::Map},
                {"*/mysteryID", Kind::Integer},
                {"*/mysteryIDs", Kind::Array},
                {"*/mysteryIDs/*", Kind::Integer},
                {"*/playSE", Kind::String},
                {"*/playSEWithFlag", Kind::Map},
                {"*/customActionKey", Kind::String},
                {"*/arrow_left", Kind::Map},
                {"*/arrow_right", Kind::Map},
                {"*/arrow_center", Kind::Map}},
     .readOnce = [] { freshGameData()->getBackData(); },
     .read = readsSomething<seenBacks>,
     .seen = seenBacks},
    {.fileName = "touch.plist",
     .fixture = "game/touch.plist",
     .places = {{"*", Kind::Array}, {"*/*", Kind::Map}},
     .readOnce = [] { freshGameData()->getTouchDataArray(); },
     .read = readsSomething<seenTouches>,
     .seen = seenTouches},
    {.fileName = "item.plist",
     .fixture = "game/item.plist",
     .places = {{"*", Kind::Map}, {"*/notRemoveByCombine", Kind::Bool}},
     .readOnce = [] { freshGameData()->getItemData(1); },
     .read = readsSomething<seenItems>,
     .seen = seenItems},
    {.fileName = "animation.plist",
     .fixture = "game/animation.plist",
     .places = {},
     .readOnce = [] { freshGameData()->getAnimationData(1); },
     .read = readsSomething<seenAnimations>,
     .seen = seenAnimations},
    {.fileName = "minigame.plist",
     .fixture = "game/minigame.plist",
     .places = {{"startFlagID", Kind::Integer},
                {"mysteryCount", Kind::Integer},
                {"mystery", Kind::Map},
                {"mystery/*", Kind::Map},
                {"mystery/*/supName_correct", Kind::Map},
                {"mystery/*/supName_correct/*", Kind::String},
                {"mystery/*/enFlagID", Kind::Integer},
                {"mystery/*/supplements", Kind::Map}},
     .readOnce = [] { freshGameData()->getMiniGameData(); },
     .read = readsSomething<seenMinigame>,
     .seen = seenMinigame},
    {.fileName = "panelAd.plist",
     .fixture = "game/panelAd.plist",
     .places = {{"*", Kind::Map}},
     .readOnce = [] { freshGameData()->getPanelData(); },
     .read = readsSomething<seenPanels>,
     .seen = seenPanels},
    {.fileName = "flag.plist",
     .fixture = "hostile/flag.plist",
     .places = {{"*", Kind::Map},
                {"*/hint_ja", Kind::String},
                {"*/hint_en", Kind::String},
                {"*/hint_ch", Kind::String},
                {"*/hint_ko", Kind::String}},
     .readOnce = [] { freshGameData()->getHintIndex(); },
     .read = readHints,
     .seen = nullptr},
    {.fileName = "atlas0.plist",
     .fixture = "hostile/atlas.plist",
     .places = {{"metadata", Kind::Map},
                {"metadata/formatVersion", Kind::Number},
                {"metadata/texture", Kind::String},
                {"metadata/size", Kind::Map},
                {"metadata/size/width", Kind::Number},
                {"metadata/size/height", Kind::Number},
                {"frames", Kind::Map},
                {"frames/*", Kind::Map},
                {"frames/*/frame", Kind::Map},
                {"frames/*/frame/x", Kind::Number},
                {"frames/*/frame/y", Kind::Number},
                {"frames/*/frame/width", Kind::Number},
                {"frames/*/frame/height", Kind::Number},
                {"frames/*/trim", Kind::Map},
                {"frames/*/trim/x", Kind::Number},
                {"frames/*/trim/y", Kind::Number},
                {"frames/*/sourceSize", Kind::Map},
                {"frames/*/sourceSize/width", Kind::Number},
                {"frames/*/sourceSize/height", Kind::Number},
                {"frames/*/rotated", Kind::Bool}},
     .readOnce = readAtlasOnce,
     .read = readAtlas,
     .seen = nullptr},
    {.fileName = "particle_tap.plist",
     .fixture = "hostile/particle.plist",
     .places = {{"formatVersion", Kind::Number},
                {"maxParticles", Kind::Number},
                {"duration", Kind::Number},
                {"emissionRate", Kind::Number},
                {"life", Kind::Number},
                {"lifeVariance", Kind::Number},
                {"startSize", Kind::Number},
                {"startSizeVariance", Kind::Number},
                {"endSize", Kind::Number},
                {"endSizeVariance", Kind::Number},
                {"speed", Kind::Number},
                {"speedVariance", Kind::Number},
                {"angle", Kind::Number},
                {"angleVariance", Kind::Number},
                {"gravity", Kind::Map},
                {"gravity/*", Kind::Number},
                {"positionVariance", Kind::Map},
                {"positionVariance/*", Kind::Number},
                {"startColor", Kind::Map},
                {"startColor/*", Kind::Number},
                {"startColorVariance", Kind::Map},
                {"startColorVariance/*", Kind::Number},
                {"endColor", Kind::Map},
                {"endColor/*", Kind::Number},
                {"endColorVariance", Kind::Map},
                {"endColorVariance/*", Kind::Number},
                {"texture", Kind::String},
                {"additiveBlending", Kind::Bool}},
     .readOnce = readParticlesOnce,
     .read = readParticles,
     .seen = nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// ContentTarget. Without it a failing test would print the struct as raw bytes.
void PrintTo(const ContentTarget& target, std::ostream* out) {
    *out << target.fileName;
}

// The slowest read of a test, printed at its end.
class SlowestRead {
public:
    explicit SlowestRead(std::string fileName) : fileName_(std::move(fileName)) {}
    // Printing in the destructor gives the line even when a fatal assertion leaves the test early.
    ~SlowestRead() {
        std::printf("[   time   ] %s: %d reads, the slowest %.2f ms (%s)\n", fileName_.c_str(), reads_,
                    slowest_, what_.c_str());
    }
    // Times just the call to `read`, on a clock that can't be set back. The caller builds and
    // installs the file beforehand, so that work isn't counted.
    void operator()(const std::string& what, const std::function<void()>& read) {
        const auto start = std::chrono::steady_clock::now();
        read();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++reads_;
        // Strictly greater, so of two equal times the first one keeps its label.
        if (ms > slowest_) {
            slowest_ = ms;
            what_ = what;
        }
    }

private:
    std::string fileName_;
    int reads_ = 0;
    double slowest_ = 0.0;
    std::string what_;
};

// Bytes this process has read from files so far (Linux), or -1.
long long bytesReadSoFar() {
    // The file holds pairs such as "rchar: 4096", which the loop reads as a name and a number. If
    // it can't be opened, as on other systems, the loop ends at once and the result is -1.
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
        // rchar counts what read calls returned, even if the data came from the page cache, so a
        // read shows up whether or not the disk was touched.
        if (name == "rchar:") return value;
    }
    return -1;
}

class HostileContentFilesTest : public GameDataTest, public ::testing::WithParamInterface<ContentTarget> {
protected:
    void SetUp() override {
        // The base goes first, as the rest builds on the environment it prepares.
        GameDataTest::SetUp();
        // The game's saves play no part here; failing them at once spares the disk.
        tk::setAtomicWriteFailure(tk::AtomicWriteStep::CreateTemporary);
        // Lets the atlas and particle fixtures find their textures, which lie in the test data and
        // not in the content directory.
        tk::FileUtils::getInstance()->addSearchPath(std::string(TAMARKU_TEST_DATA) + "/atlas");
        goodText_ = FileTestRead(std::string(TAMARKU_TEST_DATA) + "/" + GetParam().fixture);
        const tk::PlistReadResult parsed = tk::PlistReader::parse(goodText_);
        // A fatal failure in SetUp() keeps the test body from running, so no test works with an
        // empty `good_`.
        ASSERT_TRUE(parsed.ok()) << parsed.reason;
        good_ = parsed.value;
    }
    void TearDown() override {
        // The failure setting is global; left in place it would make the saves of later tests
        // fail.
        tk::setAtomicWriteFailure(std::nullopt);
        tk::SpriteFrameCache::getInstance().removeSpriteFrames();
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
        GameDataTest::TearDown();
    }

    // Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
    // which the parse check in SetUp() then catches.
    static std::string FileTestRead(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void install(const std::string& bytes) { writeContent(GetParam().fileName, bytes); }
    // The IDs to ask for come from the good fixture, not from the installed file, so a damaged
    // file faces the same questions as a good one.
    bool read() { return GetParam().read(good_); }

    // The good file with one more entry before its last closing tag.
    std::string goodWith(const std::string& entry) const {
        // The last "</dict>" closes the top dictionary, so the entry lands at the top level. The
        // fixture must contain that tag: with none found, the second substr() would throw.
        const size_t end = goodText_.rfind("</dict>");
        return goodText_.substr(0, end) + entry + goodText_.substr(end);
    }

    std::string goodText_;
    PlistValue good_;
};

// The counterpart to the refusals below: it shows that the fixture and reader work, so that a
// false from read() there can be put down to the damage.
TEST_P(HostileContentFilesTest, TheGoodFileIsReadWithoutComplaint) {
    install(goodText_);
    tk::LogCapture log;
    EXPECT_TRUE(read());
    for (const std::string& line : log.lines()) {
        // Lines about other files are allowed, as the readers may touch more than the installed
        // one.
        EXPECT_EQ(line.find(GetParam().fileName), std::string::npos) << line;
    }
}

TEST_P(HostileContentFilesTest, HostileFilesAreRefused) {
    // Each entity after the first names the one before it ten times. From b to i that is eight
    // steps, so a single &i; would expand to 10^8 copies of a.
    const std::string laughs =
        "<!ENTITY a \"lollollollollollollollollollol\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
        "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">";
    // Adds an entry that uses the entity, then swaps the whole DOCTYPE for one that declares it.
    // The fixture's own DOCTYPE has to end at its first ">", because the cut stops there.
    auto withDoctype = [this](const std::string& subset, const std::string& reference) {
        std::string text = goodWith("<key>zz</key><string>" + reference + "</string>");
        const size_t start = text.find("<!DOCTYPE");
        const size_t end = text.find('>', start);
        return text.replace(start, end - start + 1, "<!DOCTYPE plist [" + subset + "]>");
    };
    std::string deep;
    // As many closing tags as opening ones, so the text is well formed and depth alone is the
    // ground for refusal.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    // Apart from the last three, each case is the good file with one bad entry or declaration, so
    // the damage sits beside records that would read well. The integer cases lie just or far
    // outside 64 bits: 18446744073709551616 is one more than the largest unsigned value.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nesting 100,000 deep", goodWith("<key>zz</key>" + deep)},
        {"an external entity", withDoctype("<!ENTITY x SYSTEM \"file:///etc/passwd\">", "&x;")},
        {"billion laughs", withDoctype(laughs, "&i;")},
        {"an integer of 2^64", goodWith("<key>zz</key><integer>18446744073709551616</integer>")},
        {"an integer of 40 digits",
         goodWith("<key>zz</key><integer>-1234567890123456789012345678901234567890</integer>")},
        {"a hex integer beyond 64 bits", goodWith("<key>zz</key><integer>0x1ffffffffffffffff</integer>")},
        {"invalid UTF-8 in a string", goodWith("<key>zz</key><string>\xff\xfe</string>")},
        {"invalid UTF-8 in a key", goodWith("<key>\xc3(</key><string>x</string>")},
        {"an overlong form", goodWith("<key>zz</key><string>\xc0\xaf</string>")},
        {"a truncated file", goodText_.substr(0, goodText_.size() / 2)},
        {"an empty file", ""},
        {"the other top level", "<plist><array><dict/></array></plist>"},
    };
    SlowestRead timer(GetParam().fileName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.bytes);
        // Opened before the timed call, so a message from either of the two reads counts, even if
        // the second one stays silent.
        tk::LogCapture log;
        timer(c.what, GetParam().readOnce);
        // One bad entry costs the whole file: the good records around it must not be used either.
        EXPECT_FALSE(read()) << "read as absent";
        EXPECT_TRUE(log.contains(GetParam().fileName)) << "a log line names the file";
    }
}

TEST_P(HostileContentFilesTest, AHundredMegabyteFileIsRefusedBeforeItIsRead) {
    // The inner block closes the stream, so the text is on disk before the file is resized. The
    // file begins with good content, followed by zeros up to the new size.
    const fs::path file = contentDir_ / GetParam().fileName;
    { std::ofstream(file, std::ios::binary) << goodText_; }
    fs::resize_file(file, 100u * 1024u * 1024u);  // sparse: no disk is spent on it
    // Taken after the file is written and just before the first read, so the difference covers the
    // reads under test.
    const long long before = bytesReadSoFar();
    tk::LogCapture log;
    SlowestRead timer(GetParam().fileName);
    timer("100 MB", GetParam().readOnce);
    EXPECT_FALSE(read());
    if (before >= 0) {
        // The limit is 1 MiB for both reads together, against 104857600 bytes in the file. That
        // leaves room for other small reads but not for loading this one. Where the counter isn't
        // available the check is left out.
        EXPECT_LT(bytesReadSoFar() - before, 1 << 20) << "the file was read";
    }
    EXPECT_TRUE(log.contains(GetParam().fileName));
    // The readers word their refusal differently, and either wording will do.
    EXPECT_TRUE(log.contains("too large") || log.contains("over the cap"));
}

// Every value of the good file in turn replaced by a value of each other type. Where a reader reads
// that place, a log line names the file; what the game's getters give never has the wrong type.
TEST_P(HostileContentFilesTest, AWrongTypeAtEveryPlace) {
    const ContentTarget& target = GetParam();
    // One value of each type that a slot can be changed to. A type missing from this list would
    // never be tried.
    const PlistValue replacements[] = {PlistValue("x"),
                                       PlistValue(7),
                                       PlistValue(2.5),
                                       PlistValue(true),
                                       PlistValue(PlistArray{PlistValue("x")}),
                                       PlistValue(PlistMap{{"x", PlistValue("x")}})};
    std::vector<std::vector<std::string>> paths;
    std::vector<std::string> path;
    // The visitor copies each path, because walk() goes on changing the one it passes. Collecting
    // the paths first also keeps the walk apart from the changes made below.
    walk(good_, path, [&paths](const std::vector<std::string>& p, const PlistValue&) { paths.push_back(p); });
    SlowestRead timer(target.fileName);
    int wrongAtReadPlaces = 0;
    for (const std::vector<std::string>& place : paths) {
        for (const PlistValue& replacement : replacements) {
            // A new copy for each replacement, so that each installed file differs from the good
            // one in a single place.
            PlistValue mutated = good_;
            PlistValue* slot = valueAt(mutated, place);
            // The same type would be no damage, so a string slot is tried with the other five
            // replacements only.
            if (slot->getType() == replacement.getType()) continue;
            *slot = replacement;
            std::string xml;
            std::string reason;
            // The damaged tree goes through the writer, so the game gets a well-formed plist in
            // which only the type is wrong.
            ASSERT_TRUE(tk::PlistWriter::serialize(mutated, xml, reason)) << reason;
            const std::string what = joined(place) + " = " + tk::plistTypeName(replacement.getType());
            SCOPED_TRACE(what);
            install(xml);

            tk::LogCapture log;
            timer(what, target.readOnce);
            // Must come before the next line, where a local variable also called `read` hides this
            // method.
            read();
            const Place* read = placeOf(target.places, place);
            // Not each change is wrong for the reader: at a Number place that held 3, the value
            // 2.5 is accepted and needs no log line, while "x" does.
            if (read && !accepts(read->kind, replacement.getType())) {
                ++wrongAtReadPlaces;
                EXPECT_TRUE(log.contains(target.fileName)) << "no log line names the file";
            }
            // Readers without a `seen` function hand out no dictionary whose types could be
            // checked.
            if (!target.seen) continue;
            std::vector<std::string> at;
            // Walks what the getters return for the damaged file; `good_` only supplies the IDs. A
            // getter may leave out a wrong value, but at a listed place it must not pass it on.
            walk(target.seen(good_), at, [&target](const std::vector<std::string>& p, const PlistValue& v) {
                const Place* need = placeOf(target.places, p);
                EXPECT_TRUE(!need || accepts(need->kind, v.getType()))
                    << "the game was given a " << tk::plistTypeName(v.getType()) << " at " << joined(p);
            });
        }
    }
    if (!target.places.empty()) {
        // Guards against a test that passes because it checked nothing, for instance after the
        // fixture lost the keys named in `places`. A target without places is exempt.
        EXPECT_GT(wrongAtReadPlaces, 0) << "the fixture reaches no place the readers read";
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the extension is cut
// off: "particle_tap.plist" becomes "particle_tap". The shortened names must stay unique within
// the table.
std::string targetName(const ::testing::TestParamInfo<ContentTarget>& info) {
    std::string name = info.param.fileName;
    return name.substr(0, name.find('.'));
}

// Runs the four tests above for each of the nine rows, 36 in all, so a new row in kTargets is
// covered without further code.
INSTANTIATE_TEST_SUITE_P(EveryContentFile, HostileContentFilesTest, ::testing::ValuesIn(kTargets),
                         targetName);

}  // namespace
