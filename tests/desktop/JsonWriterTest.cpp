/*
 * Pins the exact text JsonWriter returns for nested containers and for single numbers: both tests
 * compare whole strings, so a change of indentation, separators or the closing newline fails them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "JsonWriter.h"

TEST(JsonWriter, LaysOutObjectsOneMemberALine) {
    JsonWriter json;
    json.beginObject();
    json.key("name").value("tamarku");
    json.key("numbers").beginArray(JsonWriter::Layout::OneLine).value(1).value(-2).endArray();
    json.key("empty").beginObject().endObject();
    json.key("none").beginArray().endArray();
    json.key("list").beginArray();
    json.beginObject().key("ok").value(true).key("x").value(0.5).endObject();
    json.value("last");
    json.endArray();
    // JSON has no NaN, so the writer must put null for the document to stay readable.
    json.key("bad").value(std::nan(""));
    json.endObject();
    EXPECT_EQ(json.str(), R"({
  "name": "tamarku",
  "numbers": [1, -2],
  "empty": {},
  "none": [],
  "list": [
    {
      "ok": true,
      "x": 0.5
    },
    "last"
  ],
  "bad": null
}
)");
}

TEST(JsonWriter, WritesTheShortestNumberThatReadsBack) {
    // One third needs sixteen digits to read back as the same double, and -0.0 must keep its sign.
    const struct {
        double number;
        const char* text;
    } cases[] = {
        {0.1, "0.1"}, {3.8, "3.8"}, {1e21, "1e+21"}, {-0.0, "-0"}, {1.0 / 3.0, "0.3333333333333333"}};
    for (const auto& c : cases) {
        JsonWriter json;
        json.value(c.number);
        EXPECT_EQ(json.str(), std::string(c.text) + "\n");
    }
}
