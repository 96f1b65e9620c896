#pragma once

#include <string>

#include "plist/PlistValue.h"

namespace tk {

// Serialises a dictionary or an array to a standard XML property list (XML declaration, the Apple
// DOCTYPE, <plist version="1.0">, tab indentation) that Apple's tools and Python's plistlib read.
//
// Integers become <integer>, reals the shortest text that reads back to the same value (a float
// as a float: 0.119f is "0.119"), bools <true/>/<false/>, integer-keyed dictionaries <dict> with
// decimal keys. A string that is not valid XML text (bytes that are not UTF-8, control
// characters) is written as <data>, so no byte is lost; PlistReader reads it back as the same string.
// Null values have no XML form: a null inside a dictionary is left out (reading the key back gives
// null again); a null inside an array, a key that is not valid XML text, a non-container top level
// and nesting deeper than PlistReader::kMaxDepth fail the whole serialisation.
class PlistWriter {
public:
    // On success `xml` holds the document; on failure `reason` says why and `xml` is unspecified.
    [[nodiscard]] static bool serialize(const PlistValue& root, std::string& xml, std::string& reason);
    [[nodiscard]] static bool serialize(const PlistMap& root, std::string& xml, std::string& reason);
    [[nodiscard]] static bool serialize(const PlistArray& root, std::string& xml, std::string& reason);
};

}  // namespace tk
