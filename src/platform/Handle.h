#pragma once
// Handles name scene objects across frames without owning them: an index into the engine's
// object table plus the generation of that slot. A destroyed object's slot gets a new generation,
// so an old handle simply stops resolving.
#include <cstdint>

namespace eng {

struct ObjectHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return index == UINT32_MAX; }
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace eng
