/*
 * Declares stateless converters: static functions that each take a Located value, some with an ID
 * or index beside it, and hand back a typed record by value, so no reader instance is needed.
 */
#pragma once

#include "BackRecord.h"
#include "ContentRecords.h"
#include "ItemRecord.h"
#include "Located.h"

namespace roomkit {

// Turns located content values into typed records, converting as the game does.
class RoomModelReader {
public:
    static BackRecord back(int id, const Located& record, const Located& touches);
    static TouchRecord touch(int back, size_t index, const Located& record);
    static ItemRecord item(int id, const Located& record);
    static AnimationRecord animation(int id, const Located& record);
    static MinigameRecord minigame(const Located& file);
    static FlagRecord flag(int id, const Located& record);
    static MessageRecord message(const Located& record);
    static LabelGroup labels(const Located& group);
    // The one converter that can return nothing, so a caller has to test the result before using
    // it.
    static std::optional<WidgetAnswer> answer(const Located& value);
    static Area area(const Located& record);
};

}  // namespace roomkit
