/*
 * Writes an event as one log line and reads it back: a verb with its numbers, then the frames and
 * settle words, then an optional remark after a #. Fields are read by position, so both functions
 * must keep the same order.
 */
#include "MonkeyEvent.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string MonkeyEvent::toLine() const {
    char text[160];
    switch (kind) {
        case Kind::Tap:
            std::snprintf(text, sizeof text, "tap %.2f %.2f", from.x, from.y);
            break;
        case Kind::Drag:
            std::snprintf(text, sizeof text, "drag %.2f %.2f %.2f %.2f", from.x, from.y, to.x, to.y);
            break;
        case Kind::Background:
            std::snprintf(text, sizeof text, "background %.3f", seconds);
            break;
        case Kind::Wait:
            std::snprintf(text, sizeof text, "wait %.3f", seconds);
            break;
        case Kind::Replant:
            std::snprintf(text, sizeof text, "replant %d", commands);
            break;
    }
    std::string line = text;
    line += " frames=" + std::to_string(frames) + " settle=" + (settle ? "1" : "0");
    if (!why.empty()) line += " # " + why;
    return line;
}

bool MonkeyEvent::fromLine(const std::string& line, MonkeyEvent& event) {
    event = MonkeyEvent();
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
        const size_t start = line.find_first_not_of(' ', hash + 1);
        if (start != std::string::npos) event.why = line.substr(start);
    }
    // Without a # the position is npos and substr() takes the whole line. A line that opens with #
    // leaves no verb and is refused.
    std::istringstream words(line.substr(0, hash));
    std::string verb;
    if (!(words >> verb)) return false;
    if (verb == "tap") {
        event.kind = Kind::Tap;
        words >> event.from.x >> event.from.y;
    } else if (verb == "drag") {
        event.kind = Kind::Drag;
        words >> event.from.x >> event.from.y >> event.to.x >> event.to.y;
    } else if (verb == "replant") {
        event.kind = Kind::Replant;
        words >> event.commands;
    } else if (verb == "background" || verb == "wait") {
        event.kind = verb == "wait" ? Kind::Wait : Kind::Background;
        words >> event.seconds;
    } else {
        return false;
    }
    std::string frames;
    std::string settle;
    // A number that could not be read has already failed the stream, so "tap 540 frames=3
    // settle=0" is refused here: the second coordinate fails on "frames=3".
    if (!(words >> frames >> settle) || frames.rfind("frames=", 0) != 0 || settle.rfind("settle=", 0) != 0) {
        return false;
    }
    // Skips the seven characters of "frames=", so "frames=12" gives 12.
    event.frames = std::atoi(frames.c_str() + 7);
    event.settle = settle == "settle=1";
    return !words.fail();
}
