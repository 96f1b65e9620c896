#pragma once

#include <string>
#include <string_view>

namespace tk {

// Standard UTF-8 to UTF-16, for handing texts to Java as they are. (JNI's own "UTF" calls use
// modified UTF-8, in which a 4-byte character such as an emoji is not valid and arrives mangled.)
// Each ill-formed part of the input (a stray or missing continuation byte, an overlong form, an
// encoded surrogate, a value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// UTF-16 to standard UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace tk
