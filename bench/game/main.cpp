// The game's benchmarks, with the ratios they are run for printed at the end:
//   game_bench [benchmark options]
// TAMARKU_BENCH_ROOM=DIR plays another room than the bundled one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "BenchRoom.h"
#include "FirstFrameChild.h"
#include "base/Log.h"

namespace {

// The console report, keeping each benchmark's real time per iteration (in its time unit).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if ((run.run_type == Run::RT_Iteration && !times.count(name)) ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                times[name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* what, const std::string& a, const std::string& b) {
    const auto x = reporter.times.find(a);
    const auto y = reporter.times.find(b);
    if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0) return;
    std::printf("%-58s %6.2f  (%.2f / %.2f ms)\n", what, x->second / y->second, x->second, y->second);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], FirstFrameChild::kOption) == 0)
        FirstFrameChild::run(argv[2], argv[3]);
    tk::setLogSink([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("room: %s\n", benchRoomFolder().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios\n");
    for (const char* kind : {"software", "accelerated"}) {
        const std::string k = kind;
        printRatio(reporter, ("busiest screen frame / plain SDL, same quads (" + k + ")").c_str(),
                   "BM_BusiestScreenFrame/" + k, "BM_SameQuadsPlainSdl/" + k);
    }
    for (const char* kind : {"software", "accelerated"}) {
        const std::string k = kind;
        printRatio(reporter, ("start to first logo frame / decoding 8 atlases (" + k + ")").c_str(),
                   "BM_StartToFirstFrame/" + k + "/iterations:10/manual_time",
                   "BM_DecodeEightAtlases/iterations:5");
    }
    benchmark::Shutdown();
    return 0;
}
