#pragma once

#include <string>
#include <string_view>

namespace tk {

// Standard base64 (RFC 4648 alphabet, '=' padding) as used by <data> in property lists.
std::string base64Encode(std::string_view bytes);
// Decodes into `out`; XML whitespace is skipped and missing padding is accepted. Returns false on
// any other character or on text after the padding.
bool base64Decode(std::string_view text, std::string& out);

}  // namespace tk
