// The stored level-star record (a JSON list of "level_stars" texts): any stored text loads
// without harm, and the record the game writes back reads as the same stars.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PrefsStore* const store = &FuzzStore();
    store->SetString(Config::LEVEL_STAR,
                     std::string_view(reinterpret_cast<const char*>(data), size));
    Config::GetLevelStar();
    const LevelStarMap loaded = Config::currDic_LevelStars;
    Config::SetLevelStar(1, 3);  // rewrites the whole record
    Config::GetLevelStar();
    FUZZ_CHECK(Config::LevelStar(1) >= 3);
    for (const auto& [level, stars] : loaded)
        if (level != 1) FUZZ_CHECK(Config::LevelStar(level) == stars);
    return 0;
}
