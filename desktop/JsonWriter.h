#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes JSON text: objects one member a line, indented by two spaces; arrays either the same or,
// when asked, on one line. Strings are quoted as JsonString::quote does.
class JsonWriter {
public:
    enum class Layout { Lines, OneLine };

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray(Layout layout = Layout::Lines);
    JsonWriter& endArray();
    // The name of the next member of the object being written.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(bool flag);
    // Non-finite numbers have no JSON form and are written as null.
    JsonWriter& value(double number);

    // The text so far; complete once every object and array is closed. Ends with a line break.
    std::string str() const;

private:
    struct Level {
        bool array = false;
        bool oneLine = false;
        bool empty = true;
    };
    // The separator, line break and indentation before a value or key.
    void beforeItem();
    void newLine();

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};
