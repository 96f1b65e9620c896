#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Location.h"

namespace roomkit {

struct MessageLine {
    Location where;
    std::string text;
    std::string backColorCode;
};

// A message sequence ("showMessage", "showMessage_disable"): "messages" is the Japanese one and the
// fallback; the others are the sequences of English, Chinese and Korean players.
struct MessageRecord {
    Location where;
    int insertType = 1;
    std::optional<std::vector<MessageLine>> ja, en, ch, ko;

    // The sequence the room view shows a player of that language ("ja", "en", "ch", "ko").
    const std::vector<MessageLine>& roomSequence(const std::string& language) const;
    // The close-up shows "messages_en" to everyone but Japanese players.
    const std::vector<MessageLine>& popupSequence(const std::string& language) const;
};

}  // namespace roomkit
