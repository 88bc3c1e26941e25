#pragma once
// What the "Level N is not available" notice says under its title: the level file (its last part
// when the path is long) and why it was refused, cut and broken so that the popup can wrap them
// into its panel.
#include <string>
#include <string_view>

// Lengths in bytes; every cut falls on a character boundary and is marked "...".
inline constexpr size_t kNoticeFileChars = 48;
inline constexpr size_t kNoticeFaultChars = 160;
// A run without spaces longer than this is broken into lines (a quoted value, a long name).
inline constexpr size_t kNoticeWordChars = 28;

std::string UnavailableLevelText(std::string_view file, std::string_view fault);
