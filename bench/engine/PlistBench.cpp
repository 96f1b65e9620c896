/*
 * Times plist reading and writing: parsing a large generated content plist, serialising a small
 * save, saving it through FileUtils, and overwriting a file plainly for comparison. The last three
 * work on the same map, so their results can be set side by side. The two that touch the disk use
 * a temporary folder of their own, removed when the benchmark function returns.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"
#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

namespace {

// A room's content in the shape of "back.plist" and "touch.plist": records keyed by back ID with
// overlays, positions, Japanese messages, flags and touch areas.
PlistMap contentLike(int backs) {
    PlistMap content;
    // Names and numbers are derived from back and i, so that records differ: back 3 gets the
    // overlays back_3_sup0.png to back_3_sup5.png, and its touch area 2 gets enFlagID 32. With i
    // below 10, no enFlagID repeats between backs.
    for (int back = 1; back <= backs; ++back) {
        PlistMap supplements;
        for (int i = 0; i < 6; ++i) {
            supplements["back_" + std::to_string(back) + "_sup" + std::to_string(i) + ".png"] =
                PlistMap{{"x", 120 + i * 37}, {"y", 340.5 + i}, {"needFlagIDs", PlistArray{back, back + i}}};
        }
        PlistArray touches;
        for (int i = 0; i < 4; ++i) {
            touches.push_back(PlistMap{
                {"rect", PlistArray{10 * i, 20.25, 150, 90.5}},
                {"messages_ja", PlistArray{"引き出しには鍵がかかっている。", "何かを差し込めそうだ。"}},
                {"messages_en", PlistArray{"The drawer is locked.", "Something might fit in here."}},
                {"enFlagID", back * 10 + i},
                {"warpWithFlags", PlistMap{{"warpID", back + 1}, {"fade", true}}},
            });
        }
        content[std::to_string(back)] = PlistMap{{"supplements", supplements},
                                                 {"touches", touches},
                                                 {"playSE", "door_open.mp3"},
                                                 {"scale", 0.119}};
    }
    return content;
}

std::string xmlOf(const PlistMap& map) {
    std::string xml;
    std::string reason;
    // A failed serialisation gives an empty string; the reason is dropped.
    if (!tk::PlistWriter::serialize(map, xml, reason)) xml.clear();
    return xml;
}

// About 300 KB of XML.
const std::string& contentXml() {
    static const std::string xml = xmlOf(contentLike(72));
    return xml;
}

// A save of about 1 KB, like "flagData.plist" in the middle of a game.
const PlistMap& smallSave() {
    // The lambda runs on the first call alone. Later calls return the same map, so the timed loops
    // don't pay for building it again.
    static const PlistMap save = [] {
        PlistMap flags;
        for (int i = 1; i <= 36; ++i) flags[std::to_string(i)] = true;
        return flags;
    }();
    return save;
}

class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp replaces the six X's in place, so it needs this writable string. The slash added
        // at the end lets callers append a file name directly.
        std::string pattern = (std::filesystem::temp_directory_path() / "tamarku-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor. An empty path_ means that no folder was made.
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_ParseContentPlist(benchmark::State& state) {
    // Fetched before the loop, so that generating the XML is not timed.
    const std::string& xml = contentXml();
    for (auto _ : state) {
        tk::PlistReadResult result = tk::PlistReader::parse(xml);
        if (!result.ok()) state.SkipWithError(result.reason.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.counters["file_KB"] = static_cast<double>(xml.size()) / 1024.0;
}
BENCHMARK(BM_ParseContentPlist)->Unit(benchmark::kMillisecond);

void BM_SerializeSmallSave(benchmark::State& state) {
    // Declared outside the loop because the size of the last result is reported after it.
    std::string xml;
    std::string reason;
    for (auto _ : state) {
        if (!tk::PlistWriter::serialize(smallSave(), xml, reason)) state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(xml);
    }
    state.counters["file_bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_SerializeSmallSave)->Unit(benchmark::kMicrosecond);

// The whole save as the game does it: serialise, temporary file, fsync, rename, fsync of the folder.
void BM_AtomicSaveSmallPlist(benchmark::State& state) {
    BenchFolder folder;
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setWritablePath(folder.path());
    const std::string path = files->getWritablePath() + "flagData.plist";
    for (auto _ : state) {
        if (!files->writeValueMapToFile(smallSave(), path)) state.SkipWithError("save failed");
    }
}
// Waiting for the disk uses hardly any CPU time, so the wall clock has to decide the result and
// the number of iterations.
BENCHMARK(BM_AtomicSaveSmallPlist)->Unit(benchmark::kMillisecond)->UseRealTime();

// For scale: the same bytes written over the file in place, with no temporary file and no fsync.
void BM_PlainOverwriteSmallPlist(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.path() + "flagData.plist";
    const std::string xml = xmlOf(smallSave());
    for (auto _ : state) {
        // The stream is a temporary: it is flushed and closed at the end of the statement, inside
        // the timed iteration.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << xml;
    }
}
BENCHMARK(BM_PlainOverwriteSmallPlist)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
