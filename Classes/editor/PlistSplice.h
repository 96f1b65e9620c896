#pragma once

#include <string>
#include <string_view>

#include "plist/PlistValue.h"

// Writes an edited content file so that what the editor did not change keeps its bytes: the records
// (the dictionaries in a top-level key's array) that changed are written in place of their old text
// with the engine's property-list writer, at the indentation they had; a back whose array grew,
// shrank or was reordered is written whole the same way. Whatever the result, it is read back and
// must give the edited value; when it does not, or the file is not laid out as a dictionary of
// arrays (or the top-level keys changed), the whole file is written by the writer instead.
namespace PlistSplice {

// `original` is the file's text, `before` its value, `after` the edit. false, with the reason,
// when even the whole file cannot be written.
bool write(std::string_view original, const tk::PlistMap& before, const tk::PlistMap& after,
           std::string& bytes, std::string& why);

}  // namespace PlistSplice
