#pragma once

#include <string>

#include "plist/PlistValue.h"

// A place inside a record, as the editor names it: keys and array indices joined by dots,
// "showMessage.messages_en.0.text".
namespace KeyPath {

// The value there, or null when the record has none.
const tk::PlistValue* find(const tk::PlistMap& record, const std::string& path);
// Puts the value there (a null value removes it). Missing dictionaries on the way are made; an
// array index must exist, or be the array's length to append. false, with the reason, otherwise.
bool set(tk::PlistMap& record, const std::string& path, const tk::PlistValue& value, std::string& why);
// The first key of the path ("showMessage").
std::string head(const std::string& path);

}  // namespace KeyPath
