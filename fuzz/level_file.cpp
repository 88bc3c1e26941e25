// The level reader: any text is either refused with a message naming the file or gives a level
// within the bounds the board relies on.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "board/LevelFile.h"
#include "platform/Log.h"
#include "rules/LevelLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Level 1 has rules of its own (its tutorial floor): the first byte picks it now and then.
    const int number = size > 0 && data[0] % 4 == 0 ? 1 : 2;
    const LevelLoad load = ParseLevelFile(text, "fuzz.json", number);
    if (!load) {
        FUZZ_CHECK(load.error.starts_with("fuzz.json: "));
        FUZZ_CHECK(load.error.size() < 400);  // a message never repeats unbounded input
        return 0;
    }
    const LevelFile& level = *load.level;
    const int tiles = level.CellCount();
    FUZZ_CHECK(tiles >= 3 && tiles <= rules::kMaxLevelTiles && tiles % 3 == 0);
    FUZZ_CHECK(!level.items.empty() && level.items.size() <= rules::kMaxItemKinds);
    FUZZ_CHECK(!level.floors.empty() && level.floors.size() <= rules::kMaxFloors);
    FUZZ_CHECK(level.scale >= rules::kMinScale && level.scale <= rules::kMaxScale);
    const auto& stars = level.config.listScrore_Stars;
    for (size_t i = 1; i < stars.size(); ++i) FUZZ_CHECK(stars[i - 1] <= stars[i]);
    return 0;
}
