#pragma once
// How deep a JSON text nests, found without parsing it: a text nested thousands deep is refused
// before anything recurses over it (printing a parsed value recurses once per level).
#include <string_view>

namespace rules {

// The deepest nesting of arrays and objects. Brackets inside strings do not count; the text need
// not be valid (the parser judges that).
int JsonNestingDepth(std::string_view text);

}  // namespace rules
