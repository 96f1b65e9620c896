/*
 * Picks message lines by language, falling back to Japanese, then to a shared empty list that
 * keeps the returned reference valid.
 */
#include "MessageRecord.h"

namespace roomkit {

namespace {
const std::vector<MessageLine> kNone;
}

const std::vector<MessageLine>& MessageRecord::roomSequence(const std::string& language) const {
    if (language == "en" && en) return *en;
    if (language == "ko" && ko) return *ko;
    if (language == "ch" && ch) return *ch;
    return ja ? *ja : kNone;
}

const std::vector<MessageLine>& MessageRecord::popupSequence(const std::string& language) const {
    // Korean and Chinese players get English here, even when their own sequences exist.
    if (language != "ja" && en) return *en;
    return ja ? *ja : kNone;
}

}  // namespace roomkit
