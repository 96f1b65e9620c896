#include "Linter.h"

#include "GeometryCheck.h"
#include "ReferenceCheck.h"
#include "SchemaCheck.h"

namespace roomlint {

roomkit::Diagnostics Linter::run(const roomkit::Room& room, const roomkit::RoomModel& model,
                                 const LintOptions& options) {
    roomkit::Diagnostics out;
    SchemaCheck::run(room, out);
    ReferenceCheck references(room, model, out);
    references.run();
    GeometryCheck(model, out).run();
    TextCheck texts(room, model, options.screen, out);
    texts.setLayoutListener(options.layouts);
    texts.run();

    // Every flag the room sets needs its hint in the four languages (the hint layer may show any of
    // them); hints of flags nothing sets only warn. The solver tells which flags a way out needs.
    std::set<int> required;
    for (const auto& [flag, where] : references.flagsSet()) {
        if (flag != model.minigame().startFlagID) required.insert(flag);
    }
    for (int flag : required) {
        auto record = model.flagRecords().find(flag);
        if (record == model.flagRecords().end()) {
            out.error({"flag.plist", ""},
                      "flag " + std::to_string(flag) + " is set by the room but has no hints (a record \"" + std::to_string(flag) + "\")");
            continue;
        }
        for (int language = 0; language < 4; ++language) texts.hint(record->second, language, true);
    }
    for (const auto& [flag, record] : model.flagRecords()) {
        if (required.count(flag)) continue;
        for (int language = 0; language < 4; ++language) texts.hint(record, language, false);
    }
    return out;
}

}  // namespace roomlint
