/*
 * Builds the text by appending to one string, while a stack of open levels decides commas, line
 * breaks and indentation. Keys, values and opening brackets all pass through beforeItem first. The
 * caller must balance its begin and end calls, because the end calls take the top level without
 * checking that there is one.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "Utils/JsonString.h"
#include "base/RealText.h"

void JsonWriter::newLine() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeItem() {
    // A value right after its key belongs on the same line and takes no comma; key already did the
    // separating.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) out_ += level.oneLine ? ", " : ",";
    if (!level.oneLine) newLine();
    level.empty = false;
}

JsonWriter& JsonWriter::beginObject() {
    beforeItem();
    out_ += '{';
    levels_.push_back(Level{false, false, true});
    return *this;
}

JsonWriter& JsonWriter::beginArray(Layout layout) {
    // An array inside a one-line array is kept on one line too, whatever layout was asked for.
    const bool oneLine = layout == Layout::OneLine || (!levels_.empty() && levels_.back().oneLine);
    beforeItem();
    out_ += '[';
    levels_.push_back(Level{true, oneLine, true});
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    const bool empty = levels_.back().empty;
    // Popped before the line break, so the brace lines up with its parent: closing the second
    // level indents by two spaces, not four.
    levels_.pop_back();
    if (!empty) newLine();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.empty && !level.oneLine) newLine();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeItem();
    out_ += JsonString::quote(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeItem();
    out_ += JsonString::quote(text);
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    beforeItem();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeItem();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    beforeItem();
    if (!std::isfinite(number)) {
        out_ += "null";
        return *this;
    }
    // The shortest text that reads back as the same number.
    out_ += tk::shortestRealText(number);
    return *this;
}

std::string JsonWriter::str() const {
    return out_ + "\n";
}
