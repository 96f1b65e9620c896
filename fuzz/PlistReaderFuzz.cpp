// Any bytes through the property-list reader. Whatever it accepts must be writable by the writer
// and read back to the same document, so that a file the game loads is a file it can save.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plist/PlistReader.h"
#include "plist/PlistWriter.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "plist reader: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tk::PlistReadResult read = tk::PlistReader::parse(bytes);
    if (!read.ok()) {
        if (read.reason.empty()) fault("a refusal without a reason", "");
        if (!read.value.isNull()) fault("a refusal with a value", read.reason);
        return 0;
    }
    const tk::PlistValue::Type top = read.value.getType();
    if (top != tk::PlistValue::Type::Map && top != tk::PlistValue::Type::Array) {
        fault("accepted a scalar top level", tk::plistTypeName(top));
    }
    std::string written;
    std::string reason;
    if (!tk::PlistWriter::serialize(read.value, written, reason))
        fault("accepted what cannot be written", reason);
    const tk::PlistReadResult again = tk::PlistReader::parse(written);
    if (!again.ok()) fault("cannot read what was written", again.reason);
    // Serialised texts compare NaN reals as equal, which PlistValue's == does not.
    std::string rewritten;
    if (!tk::PlistWriter::serialize(again.value, rewritten, reason) || rewritten != written) {
        fault("the document changed on the way through the writer", reason);
    }
    return 0;
}
