#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions speak a modified
// UTF-8 that differs for characters outside the basic plane (an emoji in a price or a product
// name), so the bridge converts itself. Malformed input never fails: it becomes
// U+FFFD, the replacement character (one for every byte that begins no valid sequence, one for
// every lone half of a surrogate pair).
#include <string>
#include <string_view>

namespace eng {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace eng
