// Any bytes as a play script. Every command the parser gives back must be one the runner can carry
// out as it stands: numbers finite and in range, lines in order, names safe.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "PlayScript.h"

namespace {

// Aborting is what makes the fuzzer count the input as a crash and keep it; the script line tells
// which command was wrong.
[[noreturn]] void fault(const playscript::Command& command, const char* what) {
    std::fprintf(stderr, "play script, line %d: %s\n", command.line, what);
    std::abort();
}

// Looks at the first count numbers, both ends of 0..1 included. The negated form makes a NaN fail,
// which a test for "below 0 or above 1" would let through.
bool fractions(const playscript::Command& command, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(command.numbers[i] >= 0.0 && command.numbers[i] <= 1.0)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using playscript::CommandKind;
    const playscript::Script script =
        playscript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    int previousLine = 0;
    for (const playscript::Command& command : script.commands) {
        // Starting from 0, this demands lines that count from 1 and at most one command on each
        // line.
        if (command.line <= previousLine) fault(command, "lines out of order");
        previousLine = command.line;
        // All the numbers are checked, also those the command's kind does not use.
        for (double number : command.numbers) {
            if (!std::isfinite(number)) fault(command, "a number that is not finite");
        }
        switch (command.kind) {
            case CommandKind::Wait:
                if (!(command.numbers[0] >= 0.0 && command.numbers[0] <= playscript::kMaxWaitSeconds)) {
                    fault(command, "a wait out of range");
                }
                break;
            case CommandKind::Touch:
            case CommandKind::Room:
            case CommandKind::Popup:
                if (!fractions(command, 2)) fault(command, "a position outside 0..1");
                break;
            case CommandKind::DragRoom:
                if (!fractions(command, 4)) fault(command, "a drag outside 0..1");
                break;
            case CommandKind::Item:
                if (command.integer < 0) fault(command, "a negative item box");
                break;
            case CommandKind::Arrow:
                if (command.text != "left" && command.text != "center" && command.text != "right") {
                    fault(command, "an unknown arrow");
                }
                break;
            case CommandKind::Shot:
                // A shot's name becomes a file name in the shots folder, so a slash or ".." could
                // lead out of it. Even "a..b" counts as a fault.
                if (command.text.empty() || command.text.find('/') != std::string::npos ||
                    command.text.find("..") != std::string::npos) {
                    fault(command, "a shot name that is no plain file name");
                }
                break;
            default:
                break;
        }
    }
    if (script.error) {
        if (script.error->line <= previousLine) std::abort();
        if (script.error->message.empty()) std::abort();
    }
    return 0;
}
